#include "settings/WholeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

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

// The temporary file goes away unless it was renamed into place.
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

// A replaced file keeps its permissions; a new one gets those of any newly created file. The
// program has one thread, so reading the umask by setting it back is safe.
mode_t modeFor(const std::string& path) {
  struct stat existing {};
  if (::stat(path.c_str(), &existing) == 0) return existing.st_mode & 07777;
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

bool writeAll(int fd, std::string_view content) {
  while (!content.empty()) {
    const ssize_t written = ::write(fd, content.data(), content.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return false;
    if (written == 0) {
      errno = EIO;
      return false;
    }
    content.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

}  // namespace

std::optional<std::string> ReadWholeFile(const std::string& path) {
  FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (file.get() < 0) {
    if (errno == ENOENT || errno == ENOTDIR) return std::nullopt;
    throw CannotOpenFile(path, errno);
  }
  std::string content;
  char buffer[65536];
  for (;;) {
    const ssize_t got = ::read(file.get(), buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) throw CannotOpenFile(path, errno);
    if (got == 0) return content;
    content.append(buffer, static_cast<std::size_t>(got));
  }
}

void ReplaceWholeFile(const std::string& path, std::string_view content) {
  // A file that may not be written stays as it is, although renaming over it would succeed.
  if (::access(path.c_str(), W_OK) != 0 && errno != ENOENT) throw CannotCreateFile(path, errno);
  std::string temporaryPath = path + ".XXXXXX";
  FileDescriptor file(::mkostemp(temporaryPath.data(), O_CLOEXEC));
  if (file.get() < 0) throw CannotCreateFile(path, errno);
  TemporaryFile temporary(temporaryPath);
  if (::fchmod(file.get(), modeFor(path)) != 0 || !writeAll(file.get(), content) ||
      ::fsync(file.get()) != 0 || !file.close() ||
      ::rename(temporaryPath.c_str(), path.c_str()) != 0) {
    throw CannotCreateFile(path, errno);
  }
  temporary.keep();
}

}  // namespace morvane
