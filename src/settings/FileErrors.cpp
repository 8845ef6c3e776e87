/*
 * Builds the messages for files that cannot be opened or created. Both public functions hand their
 * wording to one helper, which puts the path between the two parts and ends with the system's text
 * for the error number.
 */
#include "settings/FileErrors.h"

#include <cstring>

#include "text/FileNames.h"

namespace morvane {

namespace {

FileError fileError(std::string_view before, std::string_view path, std::string_view after,
                    int errorNumber) {
  std::string text(before);
  text.append(NameInMessage(path)).append(after).append(std::strerror(errorNumber));
  return FileError(text);
}

}  // namespace

FileError CannotOpenFile(std::string_view path, int errorNumber) {
  return fileError("ファイル \"", path, "\" を開けません。", errorNumber);
}

FileError CannotCreateFile(std::string_view path, int errorNumber) {
  return fileError("ファイル \"", path, "\" を作成できません。", errorNumber);
}

}  // namespace morvane
