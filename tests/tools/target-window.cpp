// A top-level window whose pixels and title the end-to-end tests know exactly:
//
//   target-window --geometry WxH+X+Y (--colour RRGGBB | --pattern | --noise) [--title UTF8]
//                 [--class NAME]
//                 [--cursor RRGGBB] [--band L,R,T,B --band-colour RRGGBB] [--menu]
//
// --pattern paints every pixel with its own coordinates inside the window: red = x mod 256,
// green = y mod 256, blue = 16 * (x div 256) + (y div 256), so a test can tell which part of the
// window a captured pixel came from. --noise paints pixels of a fixed pseudo-random sequence,
// which hardly compress, as a photograph would not. --cursor shows, over the window, an opaque 8 x 8 square
// cursor of that colour whose hotspot is (3, 2). --band makes a window that draws its own
// decoration: no frame of the window manager's, a band of those widths inside the window painted
// in the band colour, announced as its shadow, and the colour inside it. --menu makes an open
// menu: a window no manager handles that holds the keyboard as long as it lives. Prints the
// window id (decimal) once the window is on screen (and, with --menu, holds the keyboard), then
// "released N" for each mouse button N released over it and, with --menu, "key N" for each key
// (by keycode) pressed while it holds the keyboard; stays until it is killed.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace {

struct Options {
  int x = 0, y = 0;
  unsigned width = 0, height = 0;
  bool pattern = false;
  bool noise = false;
  unsigned long colour = 0;  // 0xRRGGBB
  std::string title = "target-window";
  std::string className = "TargetWindow";
  std::optional<unsigned long> cursorColour;  // 0xRRGGBB
  std::vector<long> band;                     // left, right, top, bottom; empty: none
  unsigned long bandColour = 0;               // 0xRRGGBB
  bool menu = false;
};

constexpr unsigned kCursorSize = 8;
constexpr unsigned kCursorHotspotX = 3, kCursorHotspotY = 2;

[[noreturn]] void fail(const char* message) {
  std::fprintf(stderr, "target-window: %s\n", message);
  std::exit(2);
}

Options parse(int argc, char** argv) {
  Options options;
  bool haveGeometry = false, haveFill = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--pattern") {
      options.pattern = haveFill = true;
      continue;
    }
    if (arg == "--noise") {
      options.noise = options.pattern = haveFill = true;
      continue;
    }
    if (arg == "--menu") {
      options.menu = true;
      continue;
    }
    if (i + 1 >= argc) fail("missing value after an option");
    const char* value = argv[++i];
    if (arg == "--geometry") {
      const int mask =
          XParseGeometry(value, &options.x, &options.y, &options.width, &options.height);
      haveGeometry = (mask & (WidthValue | HeightValue)) == (WidthValue | HeightValue);
    } else if (arg == "--colour") {
      options.colour = std::strtoul(value, nullptr, 16);
      haveFill = true;
    } else if (arg == "--title") {
      options.title = value;
    } else if (arg == "--class") {
      options.className = value;
    } else if (arg == "--cursor") {
      options.cursorColour = std::strtoul(value, nullptr, 16);
    } else if (arg == "--band") {
      long left = 0, right = 0, top = 0, bottom = 0;
      if (std::sscanf(value, "%ld,%ld,%ld,%ld", &left, &right, &top, &bottom) != 4) {
        fail("--band takes LEFT,RIGHT,TOP,BOTTOM");
      }
      options.band = {left, right, top, bottom};
    } else if (arg == "--band-colour") {
      options.bandColour = std::strtoul(value, nullptr, 16);
    } else {
      fail("unknown option");
    }
  }
  if (!haveGeometry || !haveFill) {
    fail(
        "usage: --geometry WxH+X+Y (--colour RRGGBB | --pattern | --noise) [--title T] [--class C] "
        "[--cursor RRGGBB] [--band L,R,T,B --band-colour RRGGBB] [--menu]");
  }
  return options;
}

// The pixel value of an RGB colour in a TrueColor visual.
unsigned long pixelOf(const Visual* visual, unsigned r, unsigned g, unsigned b) {
  auto place = [](unsigned value, unsigned long mask) {
    int shift = 0;
    while (!(mask & 1)) {
      mask >>= 1;
      ++shift;
    }
    int bits = 0;
    while (mask & 1) {
      mask >>= 1;
      ++bits;
    }
    return static_cast<unsigned long>(value >> (8 - bits)) << shift;
  };
  return place(r, visual->red_mask) | place(g, visual->green_mask) | place(b, visual->blue_mask);
}

// The pattern as a pixmap, so the server repaints the window by itself on every exposure.
Pixmap patternPixmap(Display* display, Window window, const Options& options) {
  const int screen = DefaultScreen(display);
  Visual* visual = DefaultVisual(display, screen);
  const int depth = DefaultDepth(display, screen);
  XImage* image = XCreateImage(display, visual, depth, ZPixmap, 0, nullptr, options.width,
                               options.height, 32, 0);
  image->data = static_cast<char*>(std::malloc(image->bytes_per_line * options.height));
  std::uint32_t random = 2463534242u;  // xorshift32
  for (unsigned y = 0; y < options.height; ++y) {
    for (unsigned x = 0; x < options.width; ++x) {
      if (options.noise) {
        random ^= random << 13;
        random ^= random >> 17;
        random ^= random << 5;
        XPutPixel(image, x, y, pixelOf(visual, random & 0xff, (random >> 8) & 0xff, random >> 24));
      } else {
        XPutPixel(image, x, y, pixelOf(visual, x % 256, y % 256, 16 * (x / 256) + y / 256));
      }
    }
  }
  const Pixmap pixmap = XCreatePixmap(display, window, options.width, options.height, depth);
  GC gc = XCreateGC(display, pixmap, 0, nullptr);
  XPutImage(display, pixmap, gc, image, 0, 0, 0, 0, options.width, options.height);
  XFreeGC(display, gc);
  XDestroyImage(image);
  return pixmap;
}

// A cursor every pixel of which is the given colour, so a test can find it in a capture.
Cursor squareCursor(Display* display, Window window, unsigned long colour) {
  const Pixmap solid = XCreatePixmap(display, window, kCursorSize, kCursorSize, 1);
  GC gc = XCreateGC(display, solid, 0, nullptr);
  XSetForeground(display, gc, 1);
  XFillRectangle(display, solid, gc, 0, 0, kCursorSize, kCursorSize);
  XFreeGC(display, gc);
  auto wide = [](unsigned long c) { return static_cast<unsigned short>((c & 0xff) * 0x101); };
  XColor foreground{};
  foreground.red = wide(colour >> 16);
  foreground.green = wide(colour >> 8);
  foreground.blue = wide(colour);
  XColor background = foreground;
  const Cursor cursor = XCreatePixmapCursor(display, solid, solid, &foreground, &background,
                                            kCursorHotspotX, kCursorHotspotY);
  XFreePixmap(display, solid);
  return cursor;
}

void setTitleAndClass(Display* display, Window window, const Options& options) {
  char* title = const_cast<char*>(options.title.c_str());
  XTextProperty name;
  if (Xutf8TextListToTextProperty(display, &title, 1, XStdICCTextStyle, &name) >= Success) {
    XSetWMName(display, window, &name);
    XFree(name.value);
  }
  XChangeProperty(display, window, XInternAtom(display, "_NET_WM_NAME", False),
                  XInternAtom(display, "UTF8_STRING", False), 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(options.title.data()),
                  static_cast<int>(options.title.size()));
  std::vector<char> resName(options.className.begin(), options.className.end());
  resName.push_back('\0');
  XClassHint hint{resName.data(), resName.data()};
  XSetClassHint(display, window, &hint);
}

unsigned long pixelOfColour(Display* display, unsigned long colour) {
  return pixelOf(DefaultVisual(display, DefaultScreen(display)), (colour >> 16) & 0xff,
                 (colour >> 8) & 0xff, colour & 0xff);
}

// As a toolkit that draws its own decoration does: the manager is asked for no frame, and the
// shadow band is announced; the content is a child window inside the band.
void drawOwnDecoration(Display* display, Window window, const Options& options) {
  XSetWindowBackground(display, window, pixelOfColour(display, options.bandColour));
  struct {
    unsigned long flags, functions, decorations;
    long inputMode;
    unsigned long status;
  } noDecoration{2, 0, 0, 0, 0};  // flags: decorations given
  const Atom motifHints = XInternAtom(display, "_MOTIF_WM_HINTS", False);
  XChangeProperty(display, window, motifHints, motifHints, 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(&noDecoration), 5);
  XChangeProperty(display, window, XInternAtom(display, "_GTK_FRAME_EXTENTS", False), XA_CARDINAL,
                  32, PropModeReplace, reinterpret_cast<const unsigned char*>(options.band.data()),
                  4);
  const long width = static_cast<long>(options.width) - options.band[0] - options.band[1];
  const long height = static_cast<long>(options.height) - options.band[2] - options.band[3];
  if (width <= 0 || height <= 0) fail("the band leaves nothing of the window");
  const Window content = XCreateSimpleWindow(
      display, window, static_cast<int>(options.band[0]), static_cast<int>(options.band[2]),
      static_cast<unsigned>(width), static_cast<unsigned>(height), 0, 0,
      pixelOfColour(display, options.colour));
  XMapWindow(display, content);
}

// A menu takes the keyboard once it is on screen; another client may still hold it for a moment.
void grabKeyboard(Display* display, Window window) {
  for (int attempt = 0; attempt < 1000; ++attempt) {
    if (XGrabKeyboard(display, window, False, GrabModeAsync, GrabModeAsync, CurrentTime) ==
        GrabSuccess) {
      return;
    }
    usleep(10000);
  }
  fail("the keyboard stays grabbed by another client");
}

}  // namespace

int main(int argc, char** argv) {
  const Options options = parse(argc, argv);
  Display* display = XOpenDisplay(nullptr);
  if (!display) fail("cannot open the display");
  const int screen = DefaultScreen(display);
  const Window window = XCreateSimpleWindow(display, RootWindow(display, screen), options.x,
                                            options.y, options.width, options.height, 0, 0, 0);
  if (options.pattern) {
    XSetWindowBackgroundPixmap(display, window, patternPixmap(display, window, options));
  } else if (!options.band.empty()) {
    drawOwnDecoration(display, window, options);
  } else {
    XSetWindowBackground(display, window, pixelOfColour(display, options.colour));
  }
  if (options.menu) {
    XSetWindowAttributes unmanaged{};
    unmanaged.override_redirect = True;
    XChangeWindowAttributes(display, window, CWOverrideRedirect, &unmanaged);
  }
  // The position is the user's choice, so the window manager places the frame there.
  XSizeHints hints{};
  hints.flags = USPosition | USSize | PWinGravity;
  hints.x = options.x;
  hints.y = options.y;
  hints.width = static_cast<int>(options.width);
  hints.height = static_cast<int>(options.height);
  hints.win_gravity = NorthWestGravity;
  XSetWMNormalHints(display, window, &hints);
  setTitleAndClass(display, window, options);
  if (options.cursorColour) {
    XDefineCursor(display, window, squareCursor(display, window, *options.cursorColour));
  }
  XSelectInput(display, window,
               ExposureMask | ButtonReleaseMask | (options.menu ? KeyPressMask : NoEventMask));
  XMapWindow(display, window);

  // The first exposure comes once the window is viewable and its background painted.
  bool announced = false;
  for (XEvent event;;) {
    XNextEvent(display, &event);
    if (event.type == Expose && !announced) {
      if (options.menu) grabKeyboard(display, window);
      std::printf("%lu\n", window);
      announced = true;
    } else if (event.type == ButtonRelease) {
      std::printf("released %u\n", event.xbutton.button);
    } else if (event.type == KeyPress) {
      std::printf("key %u\n", event.xkey.keycode);
    }
    std::fflush(stdout);
  }
}
