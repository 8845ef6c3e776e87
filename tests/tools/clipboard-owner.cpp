// Puts files on the clipboard one after another, as a program that copies pictures would:
//
//   clipboard-owner [--interval MS] [--silent] [--wait-for-file FOLDER] TYPE FILE...
//
// Each FILE is offered in turn under the target TYPE (e.g. image/png) for MS milliseconds (0
// unless given); the last one stays until the program is killed or another client takes the
// clipboard. Prints "owner I" when FILE number I (from 0) is on the clipboard, "targets I" each
// time a client has asked what it offers and "served I" each time a client has been handed all
// of its bytes. --silent takes the clipboard and never
// answers a request. --wait-for-file offers the first FILE only and exits once a file is moved
// into FOLDER, printing "file MICROSECONDS NAME": the time from taking the clipboard to then.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>
#include <sys/inotify.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

struct Options {
  long intervalMs = 0;
  bool silent = false;
  std::string waitFolder;
  std::string type;
  std::vector<std::string> files;
};

[[noreturn]] void fail(const std::string& message) {
  std::fprintf(stderr, "clipboard-owner: %s\n", message.c_str());
  std::exit(2);
}

long long nowMicroseconds() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<long long>(t.tv_sec) * 1000000 + t.tv_nsec / 1000;
}

Options parse(int argc, char** argv) {
  Options options;
  int i = 1;
  for (; i < argc && std::strncmp(argv[i], "--", 2) == 0; ++i) {
    const std::string option = argv[i];
    if (option == "--silent") {
      options.silent = true;
    } else if (option == "--interval" && i + 1 < argc) {
      options.intervalMs = std::atol(argv[++i]);
    } else if (option == "--wait-for-file" && i + 1 < argc) {
      options.waitFolder = argv[++i];
    } else {
      fail("unknown option " + option);
    }
  }
  if (argc - i < 2) fail("usage: clipboard-owner [options] TYPE FILE...");
  options.type = argv[i++];
  for (; i < argc; ++i) options.files.emplace_back(argv[i]);
  return options;
}

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) fail("cannot read " + path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class Owner {
 public:
  Owner(Display* display, const std::string& type)
      : display_(display),
        clipboard_(XInternAtom(display, "CLIPBOARD", False)),
        targets_(XInternAtom(display, "TARGETS", False)),
        type_(XInternAtom(display, type.c_str(), False)),
        window_(XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0)) {}

  void offer(std::size_t index, std::string bytes) {
    // A property larger than one request would need the incremental transfer.
    if (bytes.size() / 4 + 64 > static_cast<std::size_t>(XExtendedMaxRequestSize(display_))) {
      fail("file too large for one request");
    }
    index_ = index;
    bytes_ = std::move(bytes);
    XSetSelectionOwner(display_, clipboard_, window_, CurrentTime);
    XSync(display_, False);
    if (XGetSelectionOwner(display_, clipboard_) != window_) fail("cannot take the clipboard");
    std::printf("owner %zu\n", index_);
    std::fflush(stdout);
  }

  // Handles the events that have arrived; false once another client took the clipboard.
  bool serve(bool silent) {
    while (XPending(display_) > 0) {
      XEvent event;
      XNextEvent(display_, &event);
      if (event.type == SelectionClear) return false;
      if (event.type == SelectionRequest && !silent) answer(event.xselectionrequest);
    }
    return true;
  }

  int fd() const { return ConnectionNumber(display_); }

 private:
  void answer(const XSelectionRequestEvent& request) {
    XSelectionEvent reply{};
    reply.type = SelectionNotify;
    reply.requestor = request.requestor;
    reply.selection = request.selection;
    reply.target = request.target;
    reply.time = request.time;
    reply.property = request.property != None ? request.property : request.target;
    if (request.target == targets_) {
      const Atom offered[] = {targets_, type_};
      XChangeProperty(display_, request.requestor, reply.property, XA_ATOM, 32, PropModeReplace,
                      reinterpret_cast<const unsigned char*>(offered), 2);
    } else if (request.target == type_) {
      XChangeProperty(display_, request.requestor, reply.property, type_, 8, PropModeReplace,
                      reinterpret_cast<const unsigned char*>(bytes_.data()),
                      static_cast<int>(bytes_.size()));
    } else {
      reply.property = None;
    }
    XSendEvent(display_, request.requestor, False, NoEventMask, reinterpret_cast<XEvent*>(&reply));
    XSync(display_, False);
    if (request.target == targets_ || request.target == type_) {
      std::printf("%s %zu\n", request.target == type_ ? "served" : "targets", index_);
      std::fflush(stdout);
    }
  }

  Display* display_;
  Atom clipboard_, targets_, type_;
  Window window_;
  std::size_t index_ = 0;
  std::string bytes_;
};

// Waits for the X connection (and the folder watch, when there is one) for at most `ms`.
int waitFor(int xFd, int watch, long ms) {
  pollfd fds[2] = {{xFd, POLLIN, 0}, {watch, POLLIN, 0}};
  return poll(fds, watch >= 0 ? 2 : 1, static_cast<int>(ms)) > 0 && watch >= 0 &&
                 (fds[1].revents & POLLIN)
             ? 1
             : 0;
}

int waitForFile(Owner& owner, const Options& options) {
  const int watch = inotify_init1(IN_CLOEXEC);
  // A capture appears complete: linked in from an unnamed file, or renamed from a hidden one.
  if (watch < 0 ||
      inotify_add_watch(watch, options.waitFolder.c_str(), IN_CREATE | IN_MOVED_TO) < 0) {
    fail("cannot watch " + options.waitFolder);
  }
  const std::string bytes = readFile(options.files[0]);
  const long long start = nowMicroseconds();
  owner.offer(0, bytes);
  const long long deadline = start + 30'000'000;
  while (nowMicroseconds() < deadline) {
    owner.serve(false);
    if (waitFor(owner.fd(), watch, 100) == 1) {
      const long long arrived = nowMicroseconds();
      union {
        inotify_event event;
        char bytes[64 * (sizeof(inotify_event) + 256)];
      } buffer{};
      const ssize_t got = read(watch, &buffer, sizeof buffer);
      if (got <= 0) fail("inotify");
      const char* name = nullptr;
      for (const char* at = buffer.bytes; !name && at < buffer.bytes + got;) {
        const auto* event = reinterpret_cast<const inotify_event*>(at);
        if (event->len > 0 && event->name[0] != '.') name = event->name;
        at += sizeof(inotify_event) + event->len;
      }
      if (!name) continue;
      std::printf("file %lld %s\n", arrived - start, name);
      return 0;
    }
  }
  std::fprintf(stderr, "clipboard-owner: no file within 30 seconds\n");
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  const Options options = parse(argc, argv);
  Display* display = XOpenDisplay(nullptr);
  if (!display) fail("no display");
  Owner owner(display, options.type);
  if (!options.waitFolder.empty()) return waitForFile(owner, options);

  for (std::size_t i = 0; i < options.files.size(); ++i) {
    owner.offer(i, readFile(options.files[i]));
    const bool last = i + 1 == options.files.size();
    const long long until = nowMicroseconds() + options.intervalMs * 1000;
    while (last || nowMicroseconds() < until) {
      if (!owner.serve(options.silent)) return 0;
      const long left = last ? 1000 : static_cast<long>((until - nowMicroseconds()) / 1000);
      if (left > 0) waitFor(owner.fd(), -1, left);
    }
  }
  return 0;
}
