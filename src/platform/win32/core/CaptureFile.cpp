// A capture file on Windows: written under a hidden temporary name in the target folder and moved
// to its own name with MoveFileExW, which never replaces a file without being told to. Windows has
// no files without a name, so every capture takes the temporary name.
#include "imaging/CaptureFile.h"

#include <io.h>

#include <atomic>
#include <cwchar>
#include <utility>

#include "imaging/ImagingErrors.h"
#include "platform/win32/core/WindowsFiles.h"

namespace morvane {

namespace {

constexpr std::wstring_view kTemporaryPrefix = L".morvane-";
constexpr std::wstring_view kTemporarySuffix = L".tmp";

// The folder part of a name with its separator, or nothing for a name in the current folder.
std::wstring folderOf(const std::wstring& name) {
  const std::size_t separator = name.find_last_of(L"\\/");
  return separator == std::wstring::npos ? std::wstring() : name.substr(0, separator + 1);
}

std::wstring temporaryName(const std::wstring& folder, unsigned attempt) {
  return folder + std::wstring(kTemporaryPrefix) + std::to_wstring(GetCurrentProcessId()) + L"-" +
         std::to_wstring(attempt) + std::wstring(kTemporarySuffix);
}

// The process that wrote a temporary file of ours, or 0 for any other name.
DWORD writerOf(std::wstring_view name) {
  if (!name.starts_with(kTemporaryPrefix) || !name.ends_with(kTemporarySuffix)) return 0;
  name.remove_prefix(kTemporaryPrefix.size());
  DWORD process = 0;
  std::size_t digits = 0;
  for (; digits < name.size() && name[digits] >= L'0' && name[digits] <= L'9'; ++digits) {
    process = process * 10 + DWORD(name[digits] - L'0');
  }
  return digits > 0 && digits < name.size() && name[digits] == L'-' ? process : 0;
}

bool isRunning(DWORD process) {
  WindowsHandle handle(OpenProcess(SYNCHRONIZE, FALSE, process));
  if (!handle.get()) return GetLastError() != ERROR_INVALID_PARAMETER;
  return WaitForSingleObject(handle.get(), 0) == WAIT_TIMEOUT;
}

// A capture killed while writing leaves its temporary file behind; nobody else will remove it.
void removeStaleTemporaries(const std::wstring& folder) {
  WIN32_FIND_DATAW entry;
  const std::wstring pattern = folder + std::wstring(kTemporaryPrefix) + L"*";
  HANDLE search = FindFirstFileW(pattern.c_str(), &entry);
  if (search == INVALID_HANDLE_VALUE) return;
  do {
    const DWORD writer = writerOf(entry.cFileName);
    if (writer > 0 && writer != GetCurrentProcessId() && !isRunning(writer)) {
      DeleteFileW((folder + entry.cFileName).c_str());
    }
  } while (FindNextFileW(search, &entry));
  FindClose(search);
}

// A new file for writing, as a C library descriptor; -1 with the last error set.
int createNew(const std::wstring& name) {
  const HANDLE file =
      CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE,
                  nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return -1;
  const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(file), 0);
  if (fd < 0) {
    CloseHandle(file);
    SetLastError(ERROR_TOO_MANY_OPEN_FILES);
  }
  return fd;
}

HANDLE handleOf(int fd) {
  return reinterpret_cast<HANDLE>(_get_osfhandle(fd));
}

// The file system cannot rename (some network and virtual machines' shared folders).
bool lacksRename(DWORD error) {
  return error == ERROR_NOT_SUPPORTED || error == ERROR_INVALID_FUNCTION;
}

[[noreturn]] void throwPlacementError(const std::string& fileName, DWORD error) {
  if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS) throw NameTakenError(fileName);
  throw CannotCreateFileError(fileName, ErrorNumberOf(error));
}

// Copies the whole of `from` to the start of `to`; false with the last error set.
bool copyAll(HANDLE from, HANDLE to) {
  char buffer[65536];
  std::uint64_t copied = 0;
  for (;;) {
    DWORD got = 0;
    if (!ReadFile(from, buffer, sizeof buffer, &got, nullptr)) return false;
    if (got == 0) return true;
    if (!WriteAllAt(to, buffer, got, copied)) return false;
    copied += got;
  }
}

}  // namespace

CaptureFile::CaptureFile(std::string fileName, FileSystemAbilities abilities)
    : fileName_(std::move(fileName)), abilities_(abilities) {
  openNamed();
}

CaptureFile::~CaptureFile() {
  closeFile();
  if (!committed_ && !tempName_.empty()) DeleteFileW(WideName(tempName_).c_str());
}

void CaptureFile::openNamed() {
  static std::atomic<unsigned> attempts = 0;
  const std::wstring folder = folderOf(WideName(fileName_));
  removeStaleTemporaries(folder);
  std::wstring name;
  do {
    name = temporaryName(folder, attempts++);
    fd_ = createNew(name);
  } while (fd_ < 0 && GetLastError() == ERROR_FILE_EXISTS);
  if (fd_ < 0) throw CannotCreateFileError(fileName_, LastErrorNumber());
  tempName_ = NarrowName(name);
}

void CaptureFile::write(std::span<const std::uint8_t> bytes) {
  writeAt(end_, bytes);
  end_ += bytes.size();
}

void CaptureFile::writeAt(std::uint64_t offset, std::span<const std::uint8_t> bytes) {
  if (!WriteAllAt(handleOf(fd_), bytes.data(), bytes.size(), offset)) {
    throw StreamWriteError(fileName_, LastErrorNumber());
  }
}

void CaptureFile::commit() {
  moveNamed();
  committed_ = true;
}

void CaptureFile::moveNamed() {
  closeFile();
  const std::wstring from = WideName(tempName_);
  const std::wstring to = WideName(fileName_);
  if (abilities_.links && MoveFileExW(from.c_str(), to.c_str(), 0)) return;
  const DWORD error = abilities_.links ? GetLastError() : ERROR_NOT_SUPPORTED;
  if (!lacksRename(error)) throwPlacementError(fileName_, error);
  copyToOwnName();
}

// Creating the name exclusively still never replaces a file; what stands under it is removed
// again unless the copy is complete.
void CaptureFile::copyToOwnName() {
  const std::wstring from = WideName(tempName_);
  const std::wstring to = WideName(fileName_);
  WindowsHandle source(CreateFileW(from.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                   OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!source.valid()) throw CannotCreateFileError(fileName_, LastErrorNumber());
  WindowsHandle target(CreateFileW(to.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                   FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!target.valid()) throwPlacementError(fileName_, GetLastError());
  if (!copyAll(source.get(), target.get())) {
    const int error = LastErrorNumber();
    target.reset();
    DeleteFileW(to.c_str());
    throw StreamWriteError(fileName_, error);
  }
  source.reset();
  DeleteFileW(from.c_str());
}

void CaptureFile::closeFile() {
  if (fd_ >= 0) _close(std::exchange(fd_, -1));
}

}  // namespace morvane
