#include "imaging/CaptureFile.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <utility>

#include "imaging/ImagingErrors.h"

namespace morvane {

namespace {

// Hidden, and short enough to fit beside any name the folder can hold.
std::string temporaryName(const std::string& fileName, unsigned attempt) {
  const std::filesystem::path folder = std::filesystem::path(fileName).parent_path();
  const std::string name =
      ".morvane-" + std::to_string(getpid()) + "-" + std::to_string(attempt) + ".tmp";
  return (folder / name).string();
}

// Moves `from` to `to` unless `to` exists. Filesystems without the no-replace rename still
// refuse a hard link onto an existing name.
int moveWithoutReplacing(const std::string& from, const std::string& to) {
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
    return 0;
  }
  if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) {
    return errno;
  }
  if (link(from.c_str(), to.c_str()) != 0) {
    return errno;
  }
  unlink(from.c_str());
  return 0;
}

}  // namespace

CaptureFile::CaptureFile(std::string fileName) : fileName_(std::move(fileName)) {
  static unsigned attempts = 0;
  do {
    tempName_ = temporaryName(fileName_, attempts++);
    fd_ = open(tempName_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  } while (fd_ < 0 && errno == EEXIST);
  if (fd_ < 0) {
    throw CannotCreateFileError(fileName_, errno);
  }
}

CaptureFile::~CaptureFile() {
  closeFile();
  if (!committed_) {
    unlink(tempName_.c_str());
  }
}

void CaptureFile::write(std::span<const std::uint8_t> bytes) {
  writeAt(end_, bytes);
  end_ += bytes.size();
}

void CaptureFile::writeAt(std::uint64_t offset, std::span<const std::uint8_t> bytes) {
  while (!bytes.empty()) {
    const ssize_t written = pwrite(fd_, bytes.data(), bytes.size(), off_t(offset));
    if (written <= 0) {
      if (written < 0 && errno == EINTR) {
        continue;
      }
      throw std::runtime_error(kStreamWriteError);
    }
    bytes = bytes.subspan(std::size_t(written));
    offset += std::uint64_t(written);
  }
}

void CaptureFile::commit() {
  // Some filesystems report a failed write only when the file is closed.
  if (close(std::exchange(fd_, -1)) != 0) {
    throw std::runtime_error(kStreamWriteError);
  }
  if (const int error = moveWithoutReplacing(tempName_, fileName_); error != 0) {
    throw CannotCreateFileError(fileName_, error);
  }
  committed_ = true;
}

void CaptureFile::closeFile() {
  if (fd_ >= 0) {
    close(std::exchange(fd_, -1));
  }
}

}  // namespace morvane
