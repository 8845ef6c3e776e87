#pragma once

#include <string>

namespace morvane {

class Clipboard;
class HotKeys;
class KeyboardKeys;
class MouseHook;
class ScreenPixels;
class WindowSystem;

// The services of one kind of desktop session, built together by its backend and living as long
// as it does.
class Desktop {
 public:
  virtual ~Desktop() = default;

  virtual WindowSystem& windows() = 0;
  virtual ScreenPixels& screen() = 0;
  virtual HotKeys& hotKeys() = 0;
  virtual MouseHook& mouseHook() = 0;
  virtual Clipboard& clipboard() = 0;
  virtual KeyboardKeys& keyboardKeys() = 0;
  // Hands what our own connections have queued to their listeners; waits that keep the program
  // responsive run it on every turn.
  virtual void pumpEvents() = 0;
  // What the user is to hear once the program runs, such as a setting made for them at this
  // start; empty when there is nothing.
  virtual std::string startNotice() const { return {}; }
};

}  // namespace morvane
