#pragma once

#include <functional>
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
  // Where the backend tells the user what it learns only while the program runs, such as a
  // capture it had to take otherwise than asked.
  using Tell = std::function<void(const std::string&)>;
  virtual void setTell(Tell) {}
  // Why clipboard pictures cannot be saved on this desktop, in a word for the settings dialog;
  // empty where they can.
  virtual std::string clipboardUnavailable() const { return {}; }
};

}  // namespace morvane
