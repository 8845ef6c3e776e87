// Where the dialog's controls stand at the scale of its monitor.
#include "ui/win32/SettingsWindow.h"

#include <commctrl.h>

#include <algorithm>

#include "ui/win32/UiText.h"

namespace morvane {
namespace {

using enum ControlKind;

// In design pixels, like the other sizes here: the arrows take this much off the entry's width, so
// an entry 60 wide leaves 44 for the box.
constexpr int kUpDownWidth = 16;
// A radio group's caption band above its items and the margin inside its frame.
constexpr int kRadioCaptionBand = 14;
constexpr int kRadioMargin = 8;
constexpr int kRadioItemHeight = 17;
constexpr int kTipWidth = 320;

}  // namespace

// MulDiv rounds to the nearest pixel: at 144 dpi a design length of 17 comes to 25.5 and becomes
// 26.
int SettingsWindow::scaled(int designPixels) const {
  return MulDiv(designPixels, int(dpi_), USER_DEFAULT_SCREEN_DPI);
}

// Scales the edges, not the width and height, so that rectangles sharing a design edge share a
// pixel edge too. At 144 dpi a left of 1 and a width of 17 give the edges 2 and 27, which are 25
// apart, not 26.
RECT SettingsWindow::scaledRect(int left, int top, int width, int height) const {
  return {scaled(left), scaled(top), scaled(left + width), scaled(top + height)};
}

// The order matters: dpi_ feeds scaled() and the font, and the font must be in place before
// placeControl measures the labels.
void SettingsWindow::layout(UINT dpi) {
  dpi_ = dpi;
  useMessageFont();
  const FormLayout& form = SettingsForm();
  const RECT wanted = scaledRect(0, 0, form.clientWidth, form.clientHeight);
  RECT frame = wanted;
  AdjustWindowRectExForDpi(&frame, kDialogStyle, FALSE, kDialogExStyle, dpi_);
  SetWindowPos(dialog_, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  // The frame may be drawn at another scale than the one asked for: the client area decides.
  RECT client;
  GetClientRect(dialog_, &client);
  if (client.right != wanted.right || client.bottom != wanted.bottom) {
    // Adds what the client area lacks: if it came out 4 pixels too narrow, the window is made 4
    // pixels wider.
    SetWindowPos(dialog_, nullptr, 0, 0, frame.right - frame.left + wanted.right - client.right,
                 frame.bottom - frame.top + wanted.bottom - client.bottom,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  MoveWindow(tabs_, 0, 0, scaled(form.pagesWidth), scaled(form.pagesHeight), TRUE);
  RECT display;
  // The tab control must have its new size by now, as its display area is worked out from it. It
  // stands at 0, 0, so that area serves the pages without a shift.
  GetClientRect(tabs_, &display);
  SendMessageW(tabs_, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&display));
  for (HWND page : pages_) {
    MoveWindow(page, display.left, display.top, display.right - display.left,
               display.bottom - display.top, TRUE);
  }
  for (const Control* placed : placeOrder_) placeControl(*placed);
  SendMessageW(tips_, TTM_SETMAXTIPWIDTH, 0, scaled(kTipWidth));
}

// The system's message font at the dialog's scale: it carries the Japanese texts on every system.
void SettingsWindow::useMessageFont() {
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, dpi_);
  const HFONT font = CreateFontIndirectW(&metrics.lfMessageFont);
  // Reaches the controls inside the pages as well, as EnumChildWindows also walks the children of
  // children.
  EnumChildWindows(
      dialog_,
      [](HWND child, LPARAM font) {
        SendMessageW(child, WM_SETFONT, static_cast<WPARAM>(font), FALSE);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(font));
  // A control does not copy its font, so the old one may go only after the children have been
  // given the new one.
  if (font_) DeleteObject(font_);
  font_ = font;
}

void SettingsWindow::placeControl(const Control& placed) {
  const ControlLayout& entry = *placed.layout;
  const int left = placed.origin.x + entry.left;
  const int top = placed.origin.y + entry.top;
  const auto move = [this](HWND window, int x, int y, int width, int height) {
    const RECT r = scaledRect(x, y, width, height);
    MoveWindow(window, r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
  };
  switch (entry.kind) {
    case Label: {
      // A label is as wide as its text, whatever the font draws it with.
      RECT r = scaledRect(left, top, entry.width, entry.height);
      // Measured with font_, which is already scaled, so the result is compared with the scaled
      // rectangle and not scaled again.
      RECT text{};
      const HDC dc = GetDC(placed.window);
      const HGDIOBJ old = SelectObject(dc, font_);
      const std::wstring caption = WindowText(placed.window);
      DrawTextW(dc, caption.c_str(), int(caption.size()), &text, DT_CALCRECT | DT_SINGLELINE);
      SelectObject(dc, old);
      ReleaseDC(placed.window, dc);
      MoveWindow(placed.window, r.left, r.top, std::max(r.right - r.left, text.right),
                 std::max(r.bottom - r.top, text.bottom), TRUE);
      break;
    }
    case EllipsisEdit:
      move(placed.window, left, top, entry.width - entry.height, entry.height);
      move(placed.parts.at(0), left + entry.width - entry.height, top, entry.height, entry.height);
      break;
    case SpinEdit:
      move(placed.window, left, top, entry.width - kUpDownWidth, entry.height);
      move(placed.parts.at(0), left + entry.width - kUpDownWidth, top, kUpDownWidth, entry.height);
      break;
    case RadioGroup: {
      move(placed.window, left, top, entry.width, entry.height);
      const int count = std::max<int>(1, int(placed.parts.size()));
      // A height of 60 and three items give (60 - 14 - 4) / 3 = 14, and the items are then 14 high
      // instead of 17, so they do not overlap. Counting at least 1 avoids a division by zero in an
      // empty group.
      const int step = (entry.height - kRadioCaptionBand - kRadioMargin / 2) / count;
      for (int i = 0; i < int(placed.parts.size()); ++i) {
        move(placed.parts[std::size_t(i)], left + kRadioMargin, top + kRadioCaptionBand + i * step,
             entry.width - 2 * kRadioMargin, std::min(step, kRadioItemHeight));
      }
      break;
    }
    default:
      move(placed.window, left, top, entry.width, entry.height);
      break;
  }
}

}  // namespace morvane
