#pragma once

#include <windows.h>
// Needs the declarations above.
#include <commctrl.h>

#include <optional>

#include "ui/ErrorReport.h"

namespace morvane {

// A standard control with behaviour of ours on top: its messages reach `onMessage` first, and
// whatever that leaves goes on to the control's own procedure through `passOn`.
class Subclass {
 public:
  explicit Subclass(HWND control) : control_(control) {
    SetWindowSubclass(control_, procedure, 0, reinterpret_cast<DWORD_PTR>(this));
  }
  virtual ~Subclass() { RemoveWindowSubclass(control_, procedure, 0); }
  Subclass(const Subclass&) = delete;
  Subclass& operator=(const Subclass&) = delete;

  HWND handle() const { return control_; }

 protected:
  virtual LRESULT onMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return passOn(message, wParam, lParam);
  }
  LRESULT passOn(UINT message, WPARAM wParam, LPARAM lParam) {
    return DefSubclassProc(control_, message, wParam, lParam);
  }

 private:
  static LRESULT CALLBACK procedure(HWND, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                    DWORD_PTR self) {
    // What a control's behaviour throws is reported here; it never crosses the system's frames.
    std::optional<LRESULT> result;
    RunReportingErrors(
        [&] { result = reinterpret_cast<Subclass*>(self)->onMessage(message, wParam, lParam); });
    return result ? *result : 0;
  }

  HWND control_;
};

// The key message the dialog manager asks a control about in WM_GETDLGCODE, if any.
inline bool IsKeyDown(LPARAM dialogCodeQuery, WPARAM key) {
  const auto* message = reinterpret_cast<const MSG*>(dialogCodeQuery);
  return message && (message->message == WM_KEYDOWN || message->message == WM_SYSKEYDOWN) &&
         message->wParam == key;
}

inline bool KeyHeld(int key) {
  return GetKeyState(key) < 0;
}

}  // namespace morvane
