// Holds many connections to a local socket open without sending a byte, as a stuck or hostile
// program would:
//
//   socket-flood PATH COUNT
//
// Prints "open COUNT" once every connection stands, then "closed K" each time the number of
// connections the other side has closed grows; ends once all are closed (or when killed).
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

[[noreturn]] void fail(const std::string& message) {
  std::fprintf(stderr, "socket-flood: %s\n", message.c_str());
  std::exit(2);
}

int connectTo(const std::string& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (path.size() >= sizeof address.sun_path) fail("path too long");
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0 || ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    fail("cannot connect to " + path + ": " + std::strerror(errno));
  }
  return fd;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) fail("usage: socket-flood PATH COUNT");
  const int count = std::atoi(argv[2]);
  std::vector<pollfd> open;
  for (int i = 0; i < count; ++i) open.push_back({connectTo(argv[1]), POLLIN, 0});
  std::printf("open %d\n", count);
  std::fflush(stdout);
  int closed = 0;
  while (!open.empty()) {
    if (::poll(open.data(), open.size(), -1) < 0) fail("poll");
    for (auto at = open.begin(); at != open.end();) {
      char byte;
      const ssize_t got = at->revents != 0 ? ::recv(at->fd, &byte, 1, MSG_DONTWAIT) : 1;
      if (got == 0 || (got < 0 && errno != EAGAIN)) {
        ::close(at->fd);
        at = open.erase(at);
        ++closed;
      } else {
        ++at;
      }
    }
    std::printf("closed %d\n", closed);
    std::fflush(stdout);
  }
  return 0;
}
