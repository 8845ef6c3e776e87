#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace morvane {

// What the file system under the target folder offers for putting a finished file in place.
// A missing ability is also found out at run time; narrowing it here reaches the fallbacks on any
// file system.
struct FileSystemAbilities {
  bool unnamedFiles = true;  // a file with no name until it is linked into the folder
  bool links = true;         // a rename that never replaces, or a hard link
};

// A new image file that stands under its own name only once complete, so no half-written image
// ever stands under a capture's name, and that never replaces an existing file. It is written
// as a file with no name and linked to its name at the end; where the file system has no such
// files, under a hidden temporary name ".morvane-<pid>-<n>.tmp" moved into place at the end
// (temporary files of programs that died on the way are removed first); where it can neither
// rename without replacing nor link, the finished file is copied into a newly created file of
// its name. An uncommitted file leaves nothing behind.
class CaptureFile {
 public:
  // Fails with CannotCreateFileError.
  explicit CaptureFile(std::string fileName, FileSystemAbilities abilities = {});
  ~CaptureFile();
  CaptureFile(const CaptureFile&) = delete;
  CaptureFile& operator=(const CaptureFile&) = delete;

  // Appends after the last byte written by write(). Fails with StreamWriteError.
  void write(std::span<const std::uint8_t> bytes);
  // Writes at a given offset, so parts of a file can be written in any order.
  void writeAt(std::uint64_t offset, std::span<const std::uint8_t> bytes);
  // Puts the file under its name. Fails with NameTakenError when another file took the name in
  // the meantime, otherwise like the constructor or write().
  void commit();

 private:
  bool openUnnamed();
  void openNamed();
  void linkUnnamed();
  void moveNamed();
  void copyToOwnName();
  void closeFile();

  std::string fileName_;
  FileSystemAbilities abilities_;
  std::string tempName_;  // empty while the file has no name
  int fd_ = -1;
  std::uint64_t end_ = 0;
  bool committed_ = false;
};

}  // namespace morvane
