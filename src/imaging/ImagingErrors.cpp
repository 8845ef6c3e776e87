/*
 * Builds the texts of the imaging errors: file errors join the name as NameInMessage gives it with
 * the system's text for the error number, JPEG errors carry only a message code.
 */
#include "imaging/ImagingErrors.h"

#include <cerrno>
#include <cstring>

#include "text/FileNames.h"

namespace morvane {

CannotCreateFileError::CannotCreateFileError(const std::string& fileName, int errorNumber)
    : std::runtime_error("ファイル \"" + NameInMessage(fileName) + "\" を作成できません。" +
                         std::strerror(errorNumber)) {}

NameTakenError::NameTakenError(const std::string& fileName)
    : CannotCreateFileError(fileName, EEXIST) {}

// Returns the exception without throwing it, so the caller must write `throw`.
std::runtime_error StreamWriteError(const std::string& fileName, int errorNumber) {
  return std::runtime_error(std::string(kStreamWriteError) + " (ファイル \"" +
                            NameInMessage(fileName) + "\")。" + std::strerror(errorNumber));
}

std::runtime_error JpegError(int messageCode) {
  return std::runtime_error("JPEG エラー #" + std::to_string(messageCode));
}

}  // namespace morvane
