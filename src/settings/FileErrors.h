#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace morvane {

// A file that could not be opened or created; the text names the file and the system's reason.
class FileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

FileError CannotOpenFile(std::string_view path, int errorNumber);
FileError CannotCreateFile(std::string_view path, int errorNumber);

inline constexpr std::string_view kCanNotSaveToIniFile = "Can not save to IniFile";
inline constexpr std::string_view kCanNotLoadFromIniFile = "Can not load from IniFile";

// A settings file that could not be read or written. The user first sees storeMessage() (one of
// the two texts above) and then what(), the file error that names the file.
class SettingsStoreError : public std::runtime_error {
 public:
  SettingsStoreError(std::string_view storeMessage, const FileError& cause)
      : std::runtime_error(cause.what()), storeMessage_(storeMessage) {}
  const std::string& storeMessage() const { return storeMessage_; }

 private:
  std::string storeMessage_;
};

}  // namespace morvane
