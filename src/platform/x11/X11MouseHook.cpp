#include "platform/x11/X11MouseHook.h"

#include <array>
#include <optional>

namespace morvane {

namespace {

// Raw events name the button the device reports; a left-handed user's swapped buttons are undone
// by the pointer's button mapping, as every other client sees them.
unsigned mappedButton(Display* display, int physical) {
  std::array<unsigned char, 256> map{};
  const int count = XGetPointerMapping(display, map.data(), static_cast<int>(map.size()));
  return physical >= 1 && physical <= count ? map[static_cast<std::size_t>(physical - 1)]
                                            : static_cast<unsigned>(physical);
}

std::optional<MouseButton> buttonOf(unsigned button) {
  switch (button) {
    case Button1:
      return MouseButton::Left;
    case Button2:
      return MouseButton::Middle;
    case Button3:
      return MouseButton::Right;
    default:
      return std::nullopt;  // the wheel's 4 to 7 and extra buttons
  }
}

}  // namespace

X11MouseHook::X11MouseHook(X11Display& display, X11RawInput& rawInput)
    : display_(display), rawInput_(rawInput) {}

X11MouseHook::~X11MouseHook() {
  uninstall();
}

bool X11MouseHook::install(ReleaseHandler handler) {
  uninstall();
  subscription_ = rawInput_.subscribe(
      XI_RawButtonRelease, [this](const X11RawInput::Event& event) { onRelease(event); });
  if (subscription_ == 0) return false;
  onRelease_ = std::move(handler);
  return true;
}

void X11MouseHook::uninstall() {
  if (subscription_ != 0) rawInput_.unsubscribe(subscription_);
  subscription_ = 0;
  onRelease_ = nullptr;
}

void X11MouseHook::onRelease(const X11RawInput::Event& event) {
  const auto button = buttonOf(mappedButton(display_.get(), event.detail));
  if (button && onRelease_) onRelease_(*button);
}

}  // namespace morvane
