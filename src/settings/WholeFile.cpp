#include "settings/WholeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>

#include "settings/FileErrors.h"

namespace morvane {

namespace {

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  // Closes now, so that a failure of the last write-back is seen; false with errno set.
  bool close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

// The temporary file goes away unless it was renamed into place or must stay as a backup.
class TemporaryFile {
 public:
  explicit TemporaryFile(std::string path) : path_(std::move(path)) {}
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  ~TemporaryFile() {
    if (!kept_) std::remove(path_.c_str());
  }
  void keep() { kept_ = true; }

 private:
  std::string path_;
  bool kept_ = false;
};

// A new file gets the permissions of any newly created file. The umask can only be read by
// setting it, and saving happens on the main thread only, so setting it back at once is safe.
mode_t newFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

bool writeAll(int fd, std::string_view content) {
  for (off_t offset = 0; !content.empty();) {
    const ssize_t written = ::pwrite(fd, content.data(), content.size(), offset);
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return false;
    if (written == 0) {
      errno = EIO;
      return false;
    }
    content.remove_prefix(static_cast<std::size_t>(written));
    offset += written;
  }
  return true;
}

// The whole of `content` as the file's only bytes, on the disk when this returns true.
bool writeWhole(int fd, std::string_view content) {
  return writeAll(fd, content) && ::ftruncate(fd, static_cast<off_t>(content.size())) == 0 &&
         ::fsync(fd) == 0;
}

// Where a save really goes: through symbolic links to the file they name, so that a link stays a
// link. A dangling link gets its file created; a loop is left to fail with the system's reason.
std::string linkTarget(std::string path) {
  namespace fs = std::filesystem;
  for (int hops = 0; hops < 40; ++hops) {
    std::error_code error;
    if (!fs::is_symlink(fs::symlink_status(path, error))) return path;
    const fs::path target = fs::read_symlink(path, error);
    if (error) return path;
    path =
        target.is_absolute() ? target.string() : (fs::path(path).parent_path() / target).string();
  }
  return path;
}

// The settings file holds every user's section, so a user who may write it but cannot give a new
// file its owner and group writes its bytes in place. The old bytes stay in `backup` until the
// new ones are complete; a failure puts them back. The file's error is thrown.
void rewriteInPlace(const std::string& path, const std::string& target, std::string_view content,
                    int backup, TemporaryFile& backupFile) {
  const auto old = ReadWholeFile(target);
  if (!old) throw CannotCreateFile(path, ENOENT);
  FileDescriptor file(::open(target.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC));
  if (file.get() < 0 || !writeWhole(backup, *old)) throw CannotCreateFile(path, errno);
  if (writeWhole(file.get(), content) && file.close()) return;
  const int error = errno;
  if (file.get() < 0 || !writeWhole(file.get(), *old)) backupFile.keep();
  throw CannotCreateFile(path, error);
}

}  // namespace

std::optional<std::string> ReadWholeFile(const std::string& path) {
  // Not blocking: a FIFO in the file's place must not hold up the start.
  FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (file.get() < 0) {
    if (errno == ENOENT || errno == ENOTDIR) return std::nullopt;
    throw CannotOpenFile(path, errno);
  }
  struct stat status {};
  if (::fstat(file.get(), &status) != 0) throw CannotOpenFile(path, errno);
  if (S_ISDIR(status.st_mode)) throw CannotOpenFile(path, EISDIR);
  if (!S_ISREG(status.st_mode)) throw CannotOpenFile(path, EINVAL);
  if (status.st_size > static_cast<off_t>(kMaxWholeFileBytes)) throw CannotOpenFile(path, EFBIG);
  std::string content;
  char buffer[65536];
  for (;;) {
    const ssize_t got = ::read(file.get(), buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) throw CannotOpenFile(path, errno);
    if (got == 0) return content;
    content.append(buffer, static_cast<std::size_t>(got));
    // The file may grow while it is read.
    if (content.size() > kMaxWholeFileBytes) throw CannotOpenFile(path, EFBIG);
  }
}

void ReplaceWholeFile(const std::string& path, std::string_view content) {
  const std::string target = linkTarget(path);
  struct stat old {};
  const bool exists = ::stat(target.c_str(), &old) == 0;
  if (!exists && errno != ENOENT) throw CannotCreateFile(path, errno);
  // A file that may not be written stays as it is, although renaming over it would succeed.
  if (exists && ::access(target.c_str(), W_OK) != 0) throw CannotCreateFile(path, errno);
  std::string temporaryPath = target + ".XXXXXX";
  FileDescriptor file(::mkostemp(temporaryPath.data(), O_CLOEXEC));
  if (file.get() < 0) throw CannotCreateFile(path, errno);
  TemporaryFile temporary(temporaryPath);
  if (exists && ::fchown(file.get(), old.st_uid, old.st_gid) != 0) {
    if (errno != EPERM) throw CannotCreateFile(path, errno);
    rewriteInPlace(path, target, content, file.get(), temporary);
    return;
  }
  // After the owner: changing the owner clears the set-user and set-group bits.
  if (::fchmod(file.get(), exists ? old.st_mode & 07777 : newFileMode()) != 0 ||
      !writeWhole(file.get(), content) || !file.close() ||
      ::rename(temporaryPath.c_str(), target.c_str()) != 0) {
    throw CannotCreateFile(path, errno);
  }
  temporary.keep();
}

bool MayCreateFilesIn(const std::string& folder) {
  return ::access(folder.c_str(), W_OK) == 0;
}

}  // namespace morvane
