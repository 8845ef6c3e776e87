#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace morvane {

// A new image file, written under a temporary name in its target folder and moved to its own
// name only once complete, so no half-written image ever stands under a capture's name. The
// move never replaces an existing file. An uncommitted file is removed when destroyed.
class CaptureFile {
 public:
  // Fails with "ファイル "<fileName>" を作成できません。<reason>".
  explicit CaptureFile(std::string fileName);
  ~CaptureFile();
  CaptureFile(const CaptureFile&) = delete;
  CaptureFile& operator=(const CaptureFile&) = delete;

  // Appends after the last byte written by write(). Fails with "ストリームへの書き込みエラー".
  void write(std::span<const std::uint8_t> bytes);
  // Writes at a given offset, so parts of a file can be written in any order.
  void writeAt(std::uint64_t offset, std::span<const std::uint8_t> bytes);
  // Moves the file to its name; fails like the constructor, also when the name is taken.
  void commit();

 private:
  void closeFile();

  std::string fileName_;
  std::string tempName_;
  int fd_ = -1;
  std::uint64_t end_ = 0;
  bool committed_ = false;
};

}  // namespace morvane
