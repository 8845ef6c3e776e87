#pragma once

#include <stdexcept>
#include <string>

namespace morvane {

inline constexpr const char* kUnsupportedClipboardData = "未対応のクリップボード データです";
inline constexpr const char* kStreamWriteError = "ストリームへの書き込みエラー";

// "ファイル "<fileName>" を作成できません。<the system's text for errorNumber>"
class CannotCreateFileError : public std::runtime_error {
 public:
  CannotCreateFileError(const std::string& fileName, int errorNumber);
};

// The name was free when it was chosen and another program took it before the file reached it.
// The text is that of CannotCreateFileError for EEXIST; a caller may catch this one alone and
// try the next free name, since nothing was written under the taken one.
class NameTakenError : public CannotCreateFileError {
 public:
  explicit NameTakenError(const std::string& fileName);
};

// "ストリームへの書き込みエラー (ファイル "<fileName>")。<the system's text for errorNumber>"
std::runtime_error StreamWriteError(const std::string& fileName, int errorNumber);
// "JPEG エラー #<messageCode>"
std::runtime_error JpegError(int messageCode);

}  // namespace morvane
