#include "imaging/CaptureFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <filesystem>
#include <string_view>
#include <utility>

#include "imaging/ImagingErrors.h"

namespace morvane {

namespace {

constexpr std::string_view kTemporaryPrefix = ".morvane-";
constexpr std::string_view kTemporarySuffix = ".tmp";

std::string folderOf(const std::string& fileName) {
  const std::filesystem::path folder = std::filesystem::path(fileName).parent_path();
  return folder.empty() ? "." : folder.string();
}

// Hidden, and short enough to fit beside any name the folder can hold.
std::string temporaryName(const std::string& folder, unsigned attempt) {
  return folder + "/" + std::string(kTemporaryPrefix) + std::to_string(getpid()) + "-" +
         std::to_string(attempt) + std::string(kTemporarySuffix);
}

// The process that wrote a temporary file of ours, or 0 for any other name.
pid_t writerOf(std::string_view name) {
  if (!name.starts_with(kTemporaryPrefix) || !name.ends_with(kTemporarySuffix)) return 0;
  name.remove_prefix(kTemporaryPrefix.size());
  pid_t pid = 0;
  const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), pid);
  return error == std::errc() && end != name.data() && *end == '-' ? pid : 0;
}

// A capture killed while writing leaves its temporary file behind; nobody else will remove it.
void removeStaleTemporaries(const std::string& folder) {
  DIR* listing = opendir(folder.c_str());
  if (!listing) return;
  while (const dirent* entry = readdir(listing)) {
    const pid_t writer = writerOf(entry->d_name);
    if (writer > 0 && writer != getpid() && kill(writer, 0) != 0 && errno == ESRCH) {
      unlinkat(dirfd(listing), entry->d_name, 0);
    }
  }
  closedir(listing);
}

// The kernel or the file system has no unnamed files.
bool lacksUnnamedFiles(int error) {
  return error == EOPNOTSUPP || error == EISDIR || error == EINVAL;
}

// The file system can neither rename without replacing nor link (many FUSE mounts, shared
// folders of virtual machines).
bool lacksLinks(int error) {
  return error == EPERM || error == EOPNOTSUPP || error == ENOSYS;
}

// Moves `from` to `to` unless `to` exists; 0 or the error. Filesystems without the no-replace
// rename still refuse a hard link onto an existing name.
int moveWithoutReplacing(const std::string& from, const std::string& to) {
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) return errno;
  if (link(from.c_str(), to.c_str()) != 0) return errno;
  unlink(from.c_str());
  return 0;
}

[[noreturn]] void throwPlacementError(const std::string& fileName, int error) {
  if (error == EEXIST) throw NameTakenError(fileName);
  throw CannotCreateFileError(fileName, error);
}

bool writeAll(int fd, std::span<const std::uint8_t> bytes, std::uint64_t offset) {
  while (!bytes.empty()) {
    const ssize_t written = pwrite(fd, bytes.data(), bytes.size(), off_t(offset));
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return false;
    if (written == 0) {
      errno = EIO;
      return false;
    }
    bytes = bytes.subspan(std::size_t(written));
    offset += std::uint64_t(written);
  }
  return true;
}

// Copies what is left to read of `from` to the start of `to`; false with errno set.
bool copyAll(int from, int to) {
  std::uint8_t buffer[65536];
  std::uint64_t copied = 0;
  for (;;) {
    const ssize_t got = read(from, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return false;
    if (got == 0) return true;
    if (!writeAll(to, std::span(buffer, std::size_t(got)), copied)) return false;
    copied += std::uint64_t(got);
  }
}

}  // namespace

CaptureFile::CaptureFile(std::string fileName, FileSystemAbilities abilities)
    : fileName_(std::move(fileName)), abilities_(abilities) {
  if (!abilities_.unnamedFiles || !openUnnamed()) openNamed();
}

CaptureFile::~CaptureFile() {
  closeFile();
  if (!committed_ && !tempName_.empty()) unlink(tempName_.c_str());
}

bool CaptureFile::openUnnamed() {
  fd_ = open(folderOf(fileName_).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
  if (fd_ >= 0) return true;
  if (lacksUnnamedFiles(errno)) return false;
  throw CannotCreateFileError(fileName_, errno);
}

void CaptureFile::openNamed() {
  static std::atomic<unsigned> attempts = 0;
  const std::string folder = folderOf(fileName_);
  removeStaleTemporaries(folder);
  do {
    tempName_ = temporaryName(folder, attempts++);
    fd_ = open(tempName_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  } while (fd_ < 0 && errno == EEXIST);
  if (fd_ < 0) {
    tempName_.clear();
    throw CannotCreateFileError(fileName_, errno);
  }
}

void CaptureFile::write(std::span<const std::uint8_t> bytes) {
  writeAt(end_, bytes);
  end_ += bytes.size();
}

void CaptureFile::writeAt(std::uint64_t offset, std::span<const std::uint8_t> bytes) {
  if (!writeAll(fd_, bytes, offset)) throw StreamWriteError(fileName_, errno);
}

void CaptureFile::commit() {
  if (tempName_.empty()) {
    linkUnnamed();
  } else {
    moveNamed();
  }
  committed_ = true;
}

void CaptureFile::linkUnnamed() {
  const std::string self = "/proc/self/fd/" + std::to_string(fd_);
  if (linkat(AT_FDCWD, self.c_str(), AT_FDCWD, fileName_.c_str(), AT_SYMLINK_FOLLOW) != 0 &&
      (errno != ENOENT ||  // without /proc only a privileged process links by descriptor
       linkat(fd_, "", AT_FDCWD, fileName_.c_str(), AT_EMPTY_PATH) != 0)) {
    throwPlacementError(fileName_, errno);
  }
  // Some filesystems report a failed write only when the file is closed.
  if (close(std::exchange(fd_, -1)) != 0) {
    const int error = errno;
    unlink(fileName_.c_str());
    throw StreamWriteError(fileName_, error);
  }
}

void CaptureFile::moveNamed() {
  if (close(std::exchange(fd_, -1)) != 0) throw StreamWriteError(fileName_, errno);
  const int error = abilities_.links ? moveWithoutReplacing(tempName_, fileName_) : EPERM;
  if (lacksLinks(error)) {
    copyToOwnName();
  } else if (error != 0) {
    throwPlacementError(fileName_, error);
  }
}

// Creating the name exclusively still never replaces a file; what stands under it is removed
// again unless the copy is complete.
void CaptureFile::copyToOwnName() {
  const int from = open(tempName_.c_str(), O_RDONLY | O_CLOEXEC);
  if (from < 0) throw CannotCreateFileError(fileName_, errno);
  const int to = open(fileName_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (to < 0) {
    const int error = errno;
    close(from);
    throwPlacementError(fileName_, error);
  }
  int error = copyAll(from, to) ? 0 : errno;
  if (close(to) != 0 && error == 0) error = errno;
  close(from);
  if (error != 0) {
    unlink(fileName_.c_str());
    throw StreamWriteError(fileName_, error);
  }
  unlink(tempName_.c_str());
}

void CaptureFile::closeFile() {
  if (fd_ >= 0) close(std::exchange(fd_, -1));
}

}  // namespace morvane
