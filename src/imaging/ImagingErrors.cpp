#include "imaging/ImagingErrors.h"

#include <cstring>

namespace morvane {

std::runtime_error CannotCreateFileError(const std::string& fileName, int errorNumber) {
  return std::runtime_error("ファイル \"" + fileName + "\" を作成できません。" +
                            std::strerror(errorNumber));
}

std::runtime_error JpegError(int messageCode) {
  return std::runtime_error("JPEG エラー #" + std::to_string(messageCode));
}

}  // namespace morvane
