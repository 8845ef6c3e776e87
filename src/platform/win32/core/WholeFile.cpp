// The settings file on Windows: read whole, replaced whole with ReplaceFileW, which keeps the old
// file's owner, permissions and attributes on the new one.
#include "settings/WholeFile.h"

#include <atomic>

#include "platform/win32/core/WindowsFiles.h"
#include "settings/FileErrors.h"

namespace morvane {

namespace {

// The temporary file goes away unless it was moved into place.
class TemporaryFile {
 public:
  explicit TemporaryFile(std::wstring name) : name_(std::move(name)) {}
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  ~TemporaryFile() {
    if (!kept_) DeleteFileW(name_.c_str());
  }
  const std::wstring& name() const { return name_; }
  void keep() { kept_ = true; }

 private:
  std::wstring name_;
  bool kept_ = false;
};

bool isMissing(DWORD error) {
  return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

// A new file beside `target` under a name no other save uses; false with the last error set.
bool createBeside(const std::wstring& target, std::wstring& name, WindowsHandle& file) {
  static std::atomic<unsigned> attempts = 0;
  const std::wstring process = std::to_wstring(GetCurrentProcessId());
  do {
    name = target + L"." + process + L"-" + std::to_wstring(attempts++) + L".tmp";
    file.reset(CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                           FILE_ATTRIBUTE_NORMAL, nullptr));
  } while (!file.valid() && GetLastError() == ERROR_FILE_EXISTS);
  return file.valid();
}

bool writeWhole(WindowsHandle& file, std::string_view content) {
  return WriteAllAt(file.get(), content.data(), content.size(), 0) && FlushFileBuffers(file.get());
}

bool moveInPlace(const std::wstring& temporary, const std::wstring& target) {
  return MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH);
}

// Moves the finished file over `target`; a target that appeared meanwhile is replaced too. Where
// the old file went away but the new one could not take its name, the new one is moved once more,
// and kept beside it when even that fails, so the settings are never lost.
bool putInPlace(TemporaryFile& temporary, const std::wstring& target, bool exists) {
  if (!exists && moveInPlace(temporary.name(), target)) return true;
  if (!exists && GetLastError() != ERROR_ALREADY_EXISTS && GetLastError() != ERROR_FILE_EXISTS) {
    return false;
  }
  if (ReplaceFileW(target.c_str(), temporary.name().c_str(), nullptr,
                   REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr)) {
    return true;
  }
  if (GetLastError() != ERROR_UNABLE_TO_MOVE_REPLACEMENT) return false;
  if (moveInPlace(temporary.name(), target)) return true;
  temporary.keep();
  return false;
}

}  // namespace

std::optional<std::string> ReadWholeFile(const std::string& path) {
  // Backup semantics open a folder too, so that it is told apart from a missing file.
  WindowsHandle file(CreateFileW(WideName(path).c_str(), GENERIC_READ,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                 OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  if (!file.valid()) {
    if (isMissing(GetLastError())) return std::nullopt;
    throw CannotOpenFile(path, LastErrorNumber());
  }
  BY_HANDLE_FILE_INFORMATION information{};
  if (!GetFileInformationByHandle(file.get(), &information)) {
    // Pipes and devices have no such information.
    throw CannotOpenFile(path,
                         GetFileType(file.get()) == FILE_TYPE_DISK ? LastErrorNumber() : EINVAL);
  }
  if (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) throw CannotOpenFile(path, EISDIR);
  const std::uint64_t size =
      (std::uint64_t(information.nFileSizeHigh) << 32) | information.nFileSizeLow;
  if (size > kMaxWholeFileBytes) throw CannotOpenFile(path, EFBIG);
  std::string content;
  char buffer[65536];
  for (;;) {
    DWORD got = 0;
    if (!ReadFile(file.get(), buffer, sizeof buffer, &got, nullptr)) {
      throw CannotOpenFile(path, LastErrorNumber());
    }
    if (got == 0) return content;
    content.append(buffer, got);
    // The file may grow while it is read.
    if (content.size() > kMaxWholeFileBytes) throw CannotOpenFile(path, EFBIG);
  }
}

void ReplaceWholeFile(const std::string& path, std::string_view content) {
  const std::wstring target = WideName(path);
  const DWORD attributes = GetFileAttributesW(target.c_str());
  const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
  if (!exists && !isMissing(GetLastError())) throw CannotCreateFile(path, LastErrorNumber());
  if (exists && (attributes & FILE_ATTRIBUTE_DIRECTORY)) throw CannotCreateFile(path, EISDIR);
  // A file that may not be written stays as it is, although replacing it might succeed.
  if (exists && (attributes & FILE_ATTRIBUTE_READONLY)) throw CannotCreateFile(path, EACCES);
  std::wstring temporaryName;
  WindowsHandle file(INVALID_HANDLE_VALUE);
  if (!createBeside(target, temporaryName, file)) throw CannotCreateFile(path, LastErrorNumber());
  TemporaryFile temporary(temporaryName);
  if (!writeWhole(file, content)) throw CannotCreateFile(path, LastErrorNumber());
  file.reset();
  if (!putInPlace(temporary, target, exists)) throw CannotCreateFile(path, LastErrorNumber());
  temporary.keep();
}

// The read-only attribute of a folder says nothing about who may write in it (Program Files has
// none), so the answer is a file created there and gone again when its handle closes.
bool MayCreateFilesIn(const std::string& folder) {
  std::wstring name = WideName(folder);
  if (!name.empty() && name.back() != L'\\' && name.back() != L'/') name += L'\\';
  name += L".morvane-" + std::to_wstring(GetCurrentProcessId()) + L"-probe.tmp";
  WindowsHandle probe(CreateFileW(name.c_str(), GENERIC_WRITE | DELETE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_TEMPORARY | FILE_ATTRIBUTE_HIDDEN |
                                      FILE_FLAG_DELETE_ON_CLOSE,
                                  nullptr));
  return probe.valid() || GetLastError() == ERROR_FILE_EXISTS;
}

}  // namespace morvane
