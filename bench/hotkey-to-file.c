/* Presses a key combination through XTest and waits until a file is moved into FOLDER; prints the
   microseconds from the press to that moment and the file's name:

     hotkey-to-file FOLDER KEYSYM...      e.g.  hotkey-to-file /tmp/shots Control_L Shift_L F12

   Captures are written under a temporary name and renamed into place, so the rename is the
   moment the file is complete and closed. The folder is watched before the key goes down, and
   the clock starts when the last key of the combination is sent: the modifiers before it only
   arm the grab. Exits 1 when no file arrives within 30 seconds, 2 on a usage or setup error. */
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <poll.h>
#include <stdio.h>
#include <sys/inotify.h>
#include <time.h>
#include <unistd.h>

enum { kMaxKeys = 8, kTimeoutMs = 30000 };

static long long nowMicroseconds(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (long long)t.tv_sec * 1000000 + t.tv_nsec / 1000;
}

static void sendKey(Display* display, KeyCode key, Bool down) {
  XTestFakeKeyEvent(display, key, down, CurrentTime);
  XFlush(display);
}

int main(int argc, char** argv) {
  if (argc < 3 || argc - 2 > kMaxKeys) {
    fprintf(stderr, "usage: hotkey-to-file FOLDER KEYSYM...\n");
    return 2;
  }
  Display* display = XOpenDisplay(NULL);
  if (!display) {
    fprintf(stderr, "hotkey-to-file: no display\n");
    return 2;
  }
  KeyCode keys[kMaxKeys];
  int count = argc - 2;
  for (int i = 0; i < count; i++) {
    KeySym sym = XStringToKeysym(argv[i + 2]);
    keys[i] = sym == NoSymbol ? 0 : XKeysymToKeycode(display, sym);
    if (!keys[i]) {
      fprintf(stderr, "hotkey-to-file: no key for %s\n", argv[i + 2]);
      return 2;
    }
  }
  int watch = inotify_init1(IN_CLOEXEC);
  // A capture appears complete: linked in from an unnamed file, or renamed from a hidden one.
  if (watch < 0 || inotify_add_watch(watch, argv[1], IN_CREATE | IN_MOVED_TO) < 0) {
    perror("hotkey-to-file: inotify");
    return 2;
  }

  for (int i = 0; i < count - 1; i++) sendKey(display, keys[i], True);
  XSync(display, False);
  long long pressed = nowMicroseconds();
  sendKey(display, keys[count - 1], True);
  for (int i = count - 1; i >= 0; i--) sendKey(display, keys[i], False);

  const char* name = NULL;
  long long arrived = 0;
  union {
    struct inotify_event event;
    char bytes[64 * (sizeof(struct inotify_event) + 256)];
  } buffer;
  while (!name) {
    struct pollfd ready = {watch, POLLIN, 0};
    if (poll(&ready, 1, kTimeoutMs) != 1) {
      fprintf(stderr, "hotkey-to-file: no file in %s within %d ms\n", argv[1], kTimeoutMs);
      return 1;
    }
    arrived = nowMicroseconds();
    ssize_t got = read(watch, &buffer, sizeof buffer);
    if (got <= 0) {
      perror("hotkey-to-file: read");
      return 2;
    }
    for (char* at = buffer.bytes; !name && at < buffer.bytes + got;) {
      struct inotify_event* event = (struct inotify_event*)at;
      if (event->len > 0 && event->name[0] != '.') name = event->name;
      at += sizeof(struct inotify_event) + event->len;
    }
  }
  printf("%lld %s\n", arrived - pressed, name);
  XCloseDisplay(display);
  return 0;
}
