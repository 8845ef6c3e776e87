/*
 * Reads window properties and copies them into C++ values before freeing Xlib's buffers, so
 * callers have nothing to free. ReadLongs and ReadBytes share readProperty, which hands over a
 * buffer only when both type and format match; WM_NAME goes through Xlib's text conversion
 * instead.
 */
#include "platform/x11/X11Properties.h"

#include <X11/Xutil.h>

namespace morvane {

namespace {

// The property's items in the given format and type; false when there is no such property.
bool readProperty(Display* display, Window window, Atom property, Atom type, int format,
                  unsigned char** data, unsigned long* count) {
  Atom actualType = None;
  int actualFormat = 0;
  unsigned long remaining = 0;
  *data = nullptr;
  // The length counts 32-bit units, so one request can fetch up to 64 MiB.
  const int status = XGetWindowProperty(display, window, property, 0, 0x1000000, False, type,
                                        &actualType, &actualFormat, count, &remaining, data);
  // Success alone proves nothing: a missing property also reports it, with actualType None.
  if (status != Success || actualType != type || actualFormat != format) {
    if (*data) XFree(*data);
    return false;
  }
  return true;
}

}  // namespace

std::vector<unsigned long> ReadLongs(Display* display, Window window, Atom property, Atom type) {
  unsigned char* data = nullptr;
  unsigned long count = 0;
  if (!readProperty(display, window, property, type, 32, &data, &count)) return {};
  const auto* items = reinterpret_cast<const unsigned long*>(data);
  std::vector<unsigned long> values(items, items + count);
  XFree(data);
  return values;
}

std::optional<std::string> ReadBytes(Display* display, Window window, Atom property, Atom type) {
  unsigned char* data = nullptr;
  unsigned long count = 0;
  if (!readProperty(display, window, property, type, 8, &data, &count)) return std::nullopt;
  std::string bytes(reinterpret_cast<const char*>(data), count);
  XFree(data);
  return bytes;
}

std::optional<std::string> ReadWmNameAsUtf8(Display* display, Window window) {
  XTextProperty name{};
  if (!XGetWMName(display, window, &name) || !name.value) return std::nullopt;
  char** list = nullptr;
  int count = 0;
  std::optional<std::string> text;
  // A positive result counts characters that could not be converted and still comes with text;
  // errors are negative.
  if (Xutf8TextPropertyToTextList(display, &name, &list, &count) >= Success && count > 0) {
    text = list[0];
  }
  if (list) XFreeStringList(list);
  XFree(name.value);
  return text;
}

}  // namespace morvane
