#pragma once

#include <stdexcept>
#include <string>

namespace morvane {

inline constexpr const char* kUnsupportedClipboardData = "未対応のクリップボード データです";
inline constexpr const char* kStreamWriteError = "ストリームへの書き込みエラー";

// "ファイル "<fileName>" を作成できません。<the system's text for errorNumber>"
std::runtime_error CannotCreateFileError(const std::string& fileName, int errorNumber);
// "JPEG エラー #<messageCode>"
std::runtime_error JpegError(int messageCode);

}  // namespace morvane
