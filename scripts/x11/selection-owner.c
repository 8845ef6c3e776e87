/* Exits 0 when the named X selection has an owner, 1 when it has none, 2 without a display.
   The session uses it to know when the tray host has taken the tray selection. */
#include <X11/Xlib.h>

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  Display* display = XOpenDisplay(NULL);
  if (!display) return 2;
  Window owner = XGetSelectionOwner(display, XInternAtom(display, argv[1], False));
  XCloseDisplay(display);
  return owner != None ? 0 : 1;
}
