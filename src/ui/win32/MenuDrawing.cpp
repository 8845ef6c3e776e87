/*
 * Measures and paints owner-drawn menu items and finds one by its accelerator letter. The three
 * share one convention: an item's data points to its caption, a std::wstring. Measuring and
 * painting also share the menu font and the room constants, so the width reserved for an item
 * matches where its text is later put.
 */
#include "ui/win32/MenuDrawing.h"

#include <cwctype>
#include <string>

namespace morvane {
namespace {

// Room for the check mark at the left, and after the text, in menu-font heights.
constexpr int kCheckRoom = 2;
constexpr int kPadding = 1;

const wchar_t* captionOf(ULONG_PTR data) {
  return reinterpret_cast<const std::wstring*>(data)->c_str();
}

HFONT menuFont() {
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
  return CreateFontIndirectW(&metrics.lfMenuFont);
}

class SelectedFont {
 public:
  // Relies on the members' declaration order: the font is made before it is selected, and the one
  // it replaces is kept.
  explicit SelectedFont(HDC dc) : dc_(dc), font_(menuFont()), old_(SelectObject(dc, font_)) {}
  ~SelectedFont() {
    // The old font goes back first, since a font should not be deleted while a device context has
    // it selected.
    SelectObject(dc_, old_);
    DeleteObject(font_);
  }
  SelectedFont(const SelectedFont&) = delete;
  SelectedFont& operator=(const SelectedFont&) = delete;

 private:
  HDC dc_;
  HFONT font_;
  HGDIOBJ old_;
};

// The letter after the single "&" of a caption; 0 when it has none.
wchar_t acceleratorOf(const std::wstring& caption) {
  // In "Cut && &Paste" the doubled "&&" is a literal ampersand and is jumped over as a pair, so
  // the result is "P". A lone "&" at the end, or an empty caption, gives 0.
  for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != L'&') continue;
    if (caption[i + 1] != L'&') return caption[i + 1];
    ++i;
  }
  return 0;
}

}  // namespace

LRESULT MenuItemOfAccelerator(HMENU menu, wchar_t typed) {
  const int count = GetMenuItemCount(menu);
  for (int i = 0; i < count; ++i) {
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_DATA;
    // Only owner-drawn items carry a caption pointer; the data of others must not be read as one.
    if (!GetMenuItemInfoW(menu, UINT(i), TRUE, &info) || !(info.fType & MFT_OWNERDRAW)) continue;
    if (info.fState & MFS_DISABLED) continue;
    const wchar_t letter = acceleratorOf(*reinterpret_cast<const std::wstring*>(info.dwItemData));
    if (letter && std::towupper(letter) == std::towupper(typed)) {
      // The low word is the item's position, not its command id. Among items with the same letter
      // the first enabled one is run.
      return MAKELRESULT(i, MNC_EXECUTE);
    }
  }
  return MAKELRESULT(0, MNC_IGNORE);
}

void MeasureMenuItem(HWND owner, MEASUREITEMSTRUCT& item) {
  const HDC dc = GetDC(owner);
  {
    // The inner block puts the old font back before the device context is released.
    SelectedFont font(dc);
    RECT text{};
    DrawTextW(dc, captionOf(item.itemData), -1, &text, DT_CALCRECT | DT_SINGLELINE);
    // With text 15 high and 80 wide and an edge of 2, the height is 15 + 4 + 2 = 21 and the width
    // 80 + 21 * 3 = 143.
    const int height = text.bottom + 2 * GetSystemMetrics(SM_CYEDGE) * kPadding + 2;
    item.itemHeight = UINT(height);
    item.itemWidth = UINT(text.right + height * (kCheckRoom + kPadding));
  }
  ReleaseDC(owner, dc);
}

void DrawMenuItem(const DRAWITEMSTRUCT& item) {
  const bool selected = item.itemState & ODS_SELECTED;
  const bool disabled = item.itemState & (ODS_GRAYED | ODS_DISABLED);
  FillRect(item.hDC, &item.rcItem, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_MENU));
  const int height = item.rcItem.bottom - item.rcItem.top;
  if (item.itemState & ODS_CHECKED) {
    // Starts as a square at the left end; for a height of 21 it is inset by 5 on each side,
    // leaving a dot 11 across.
    RECT mark{item.rcItem.left, item.rcItem.top, item.rcItem.left + height, item.rcItem.bottom};
    InflateRect(&mark, -height / 4, -height / 4);
    const HBRUSH dot = GetSysColorBrush(selected ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT);
    const HRGN round = CreateEllipticRgnIndirect(&mark);
    FillRgn(item.hDC, round, dot);
    DeleteObject(round);
  }
  SelectedFont font(item.hDC);
  SetBkMode(item.hDC, TRANSPARENT);
  SetTextColor(item.hDC, GetSysColor(disabled   ? COLOR_GRAYTEXT
                                     : selected ? COLOR_HIGHLIGHTTEXT
                                                : COLOR_MENUTEXT));
  RECT text = item.rcItem;
  // At height 21 the text starts 42 in, and the 21 left of the measured room stays free after it.
  text.left += height * kCheckRoom;
  // Never DT_HIDEPREFIX: the accelerator letter is always underlined.
  DrawTextW(item.hDC, captionOf(item.itemData), -1, &text, DT_SINGLELINE | DT_VCENTER);
}

}  // namespace morvane
