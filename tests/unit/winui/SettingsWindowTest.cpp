// The settings dialog as the table makes it: every control with its texts, limits and place, and
// each control writing its setting the moment it is changed.
#include "ui/win32/SettingsWindow.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <string>
#include <vector>

#include "platform/win32/WinKeyboardKeys.h"
#include "platform/win32/core/WindowsFiles.h"
#include "ui/common/SettingsLayout.h"
#include "ui/win32/MenuDrawing.h"
#include "ui/win32/UiText.h"

namespace morvane {
namespace {

// The buffer starts zeroed, so a window without text gives an empty string. At most 511 characters
// come back, and a longer text is cut.
std::wstring textOf(HWND window) {
  wchar_t text[512] = {};
  GetWindowTextW(window, text, 512);
  return text;
}

// The comparisons in these tests are exact, so the class must be spelled as it was registered:
// "Static" and "Edit" with a capital.
std::wstring classOf(HWND window) {
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  return name;
}

LONG_PTR styleOf(HWND window) {
  return GetWindowLongPtrW(window, GWL_STYLE);
}

// The window's top-left corner in its parent's client area.
POINT cornerOf(HWND window) {
  // GetWindowRect answers in screen coordinates, so the corner has to be converted before it can
  // be compared with positions from the layout table.
  RECT r;
  GetWindowRect(window, &r);
  POINT corner{r.left, r.top};
  ScreenToClient(GetParent(window), &corner);
  return corner;
}

// The tool-tip text the dialog shows for `window`, empty when it has none.
std::wstring hintOf(HWND dialog, HWND window) {
  struct Search {
    HWND dialog;
    HWND tips = nullptr;
  } search{dialog};
  // A tool-tip control is a top-level popup owned by the dialog, not its child, so it is looked
  // for among the thread's windows. The owner check keeps the tips of another dialog apart. The
  // lambda captures nothing, as a Windows callback requires, and reaches `search` through the
  // LPARAM.
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND candidate, LPARAM data) {
        auto& found = *reinterpret_cast<Search*>(data);
        if (classOf(candidate) == TOOLTIPS_CLASSW && GetWindow(candidate, GW_OWNER) == found.dialog)
          found.tips = candidate;
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  if (!search.tips) return {};
  wchar_t text[512] = {};
  TTTOOLINFOW tool{};
  // A tool is identified by its owner window together with its id, and the id here is the
  // control's own handle. A control registered in another way would count as having no hint.
  tool.cbSize = sizeof tool;
  tool.hwnd = dialog;
  tool.uId = reinterpret_cast<UINT_PTR>(window);
  tool.lpszText = text;
  // The message returns zero when no such tool exists. `lpszText` must already point to a buffer,
  // because the message copies the text there.
  if (!SendMessageW(search.tips, TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&tool))) return {};
  SendMessageW(search.tips, TTM_GETTEXTW, 512, reinterpret_cast<LPARAM>(&tool));
  return text;
}

// One counter for each callback of the dialog, so that a test sees both which one ran and how
// often.
struct Calls {
  int ok = 0, cancel = 0, saveFolder = 0, soundFile = 0, soundDblClick = 0, modes = 0;
};

class SettingsWindowTest : public testing::Test {
 protected:
  // The callbacks are matched to the members of Actions by position alone, and they all look
  // alike, so swapping two would still compile and count the wrong event.
  SettingsWindow::Actions actions() {
    return {[this] { ++calls.ok; },
            [this] { ++calls.cancel; },
            [this] { ++calls.saveFolder; },
            [this] { ++calls.soundFile; },
            [this] { ++calls.soundDblClick; },
            [this] { ++calls.modes; }};
  }
  // The layout table is in pixels at 96 dpi. MulDiv rounds to the nearest pixel: 454 at 144 dpi
  // gives 681.
  int scaled(int pixels) const { return MulDiv(pixels, int(dialog.dpi()), 96); }
  HWND control(std::string_view name) const { return dialog.control(name); }
  // Replaces the box's text as typing over a selection does.
  void type(std::string_view name, const wchar_t* text) {
    // EM_REPLACESEL makes the box report a change even when it is a multi-line one, which
    // WM_SETTEXT does not do. It also sends no WM_CHAR, so text such as "x" gets into number boxes
    // that refuse it from the keyboard.
    SendMessageW(control(name), EM_SETSEL, 0, -1);
    SendMessageW(control(name), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text));
  }
  int sliderPosition(std::string_view name) const {
    return int(SendMessageW(control(name), TBM_GETPOS, 0, 0));
  }
  // A key as the keyboard sends it, with the modifiers held that `held` names.
  void press(std::string_view name, UINT key, std::initializer_list<int> held = {}) {
    // SetKeyboardState changes this thread's view of the keyboard, which GetKeyState reads. The
    // high bit 0x80 marks a key as down.
    BYTE state[256] = {};
    for (int modifier : held) state[modifier] = 0x80;
    SetKeyboardState(state);
    const UINT scanCode = MapVirtualKeyW(key, MAPVK_VK_TO_VSC);
    // With Alt held, Windows delivers WM_SYSKEYDOWN instead of WM_KEYDOWN and sets bit 29 of the
    // LPARAM. The lower bits hold a repeat count of 1 and, from bit 16, the scan code.
    const bool alt = state[VK_MENU] != 0;
    SendMessageW(control(name), alt ? WM_SYSKEYDOWN : WM_KEYDOWN, key,
                 LPARAM(1 | (scanCode << 16) | (alt ? 1u << 29 : 0)));
    // Releases the modifiers again; otherwise they would still count as held in the next key press
    // of the same test.
    const BYTE none[256] = {};
    SetKeyboardState(const_cast<BYTE*>(none));
  }

  // The order of these members matters: `dialog` is built from the other three and must come last.
  // It is then also destroyed first, while the settings, keys and counters it uses still exist.
  Calls calls;
  CaptureSettings settings;
  WinKeyboardKeys keys;
  SettingsWindow dialog{settings, keys, actions()};
};

TEST_F(SettingsWindowTest, TheFormHasItsCaptionSizeAndNoTitleBarButtons) {
  EXPECT_EQ(textOf(dialog.handle()), L"Morvane - Setup");
  RECT client;
  GetClientRect(dialog.handle(), &client);
  EXPECT_EQ(client.right, scaled(454));
  EXPECT_EQ(client.bottom, scaled(320));
  EXPECT_FALSE(styleOf(dialog.handle()) & (WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX));
  for (std::string_view button : {"bOK", "bCancel"}) {
    // A plain push button has type 0, so this bit would show that Enter had been given to one of
    // the buttons as the default.
    EXPECT_FALSE(styleOf(control(button)) & BS_DEFPUSHBUTTON) << button;
  }
}

// Walks the same table the dialog is built from, so a control added to the table is checked
// without changing this test. SCOPED_TRACE puts the control's name into each failure.
TEST_F(SettingsWindowTest, EveryControlOfTheTableIsMadeWithItsTextsLimitsAndPlace) {
  const std::vector<PageLayout>& pages = SettingsPages();
  for (std::size_t p = 0; p < pages.size(); ++p) {
    for (const ControlLayout& entry : pages[p].controls) {
      SCOPED_TRACE(std::string(entry.name));
      const HWND window = control(entry.name);
      ASSERT_EQ(GetParent(window), dialog.page(p));
      const LONG_PTR style = styleOf(window);
      switch (entry.kind) {
        case ControlKind::Label:
          EXPECT_EQ(classOf(window), L"Static");
          if (!entry.target.empty()) {
            // A label's mnemonic moves the focus to the control that follows it in window order,
            // so the target must come directly after its label.
            EXPECT_EQ(GetWindow(window, GW_HWNDNEXT), control(entry.target)) << "focus target";
          }
          break;
        case ControlKind::CheckBox:
          EXPECT_EQ(style & BS_TYPEMASK, BS_AUTOCHECKBOX);
          break;
        case ControlKind::HotKeyBox:
          EXPECT_EQ(textOf(window), L"なし");
          break;
        case ControlKind::Edit:
          EXPECT_EQ(classOf(window), L"Edit");
          break;
        case ControlKind::EllipsisEdit:
          EXPECT_EQ(textOf(dialog.parts(entry.name).at(0)), L"...");
          break;
        // The control itself is the group box; its radio buttons are the parts, in the order of
        // the table's items. Other tests rely on this when they click `parts(...).at(2)`.
        case ControlKind::RadioGroup: {
          EXPECT_EQ(style & BS_TYPEMASK, BS_GROUPBOX);
          const std::vector<HWND>& items = dialog.parts(entry.name);
          ASSERT_EQ(items.size(), entry.items.size());
          for (std::size_t i = 0; i < items.size(); ++i) {
            EXPECT_EQ(textOf(items[i]), UiText(entry.items[i]));
          }
          break;
        }
        case ControlKind::SpinEdit:
          EXPECT_TRUE(style & ES_RIGHT);
          EXPECT_EQ(SendMessageW(window, EM_GETLIMITTEXT, 0, 0), entry.maxLength);
          EXPECT_EQ(classOf(dialog.parts(entry.name).at(0)), UPDOWN_CLASSW);
          break;
        case ControlKind::Slider: {
          // A slider has no range of its own in the table. Its target names the number setting it
          // moves with, and both must have the same limits.
          const FieldInfo& spin = Info(FieldByName(entry.target).value());
          EXPECT_EQ(SendMessageW(window, TBM_GETRANGEMIN, 0, 0), spin.minimum);
          EXPECT_EQ(SendMessageW(window, TBM_GETRANGEMAX, 0, 0), spin.maximum);
          break;
        }
        case ControlKind::GroupBox:
          EXPECT_EQ(style & BS_TYPEMASK, BS_GROUPBOX);
          break;
        case ControlKind::LineList:
          EXPECT_TRUE(style & ES_MULTILINE);
          // Without ES_AUTOHSCROLL a multi-line box wraps long lines instead of scrolling
          // sideways.
          EXPECT_FALSE(style & (WS_VSCROLL | WS_HSCROLL | ES_AUTOHSCROLL));
          break;
        case ControlKind::Button:
          ADD_FAILURE() << "no buttons on the pages";
          break;
      }
      if (!entry.caption.empty()) {
        EXPECT_EQ(textOf(window), UiText(entry.caption));
      }
      EXPECT_EQ(hintOf(dialog.handle(), window), UiText(entry.hint));
      int left = entry.left;
      int top = entry.top;
      // A control inside a group has its place given relative to that group, yet its parent window
      // is the page, as asserted above. The group's own corner is therefore added before
      // comparing. Only one level is added, so a group within a group would not add up.
      if (!entry.inside.empty()) {
        for (const ControlLayout& group : pages[p].controls) {
          if (group.name == entry.inside) {
            left += group.left;
            top += group.top;
          }
        }
      }
      const POINT corner = cornerOf(window);
      EXPECT_EQ(corner.x, scaled(left));
      EXPECT_EQ(corner.y, scaled(top));
    }
  }
}

TEST_F(SettingsWindowTest, ANewDialogShowsTheDefaultsAndChangesNone) {
  EXPECT_EQ(textOf(control("sbCompress")), L"85");
  EXPECT_EQ(sliderPosition("tbCompress"), 85);
  EXPECT_EQ(textOf(control("PNGCompLevel")), L"9");
  EXPECT_EQ(sliderPosition("PNGCompLevelBar"), 9);
  EXPECT_EQ(SendMessageW(control("UseHotkey1"), BM_GETCHECK, 0, 0), BST_CHECKED);
  EXPECT_EQ(SendMessageW(dialog.parts("PRIORITY").at(2), BM_GETCHECK, 0, 0), BST_CHECKED);
  // Filling a control can send the same change notification as a user's edit. Comparing with a
  // fresh record shows whether one of them was taken for an edit.
  EXPECT_TRUE(settings == CaptureSettings()) << "making the controls wrote into the settings";
}

TEST_F(SettingsWindowTest, TheMouseCaptureGroupShowsOnlyWhereTheHookIsInstalled) {
  EXPECT_FALSE(IsWindowVisible(control("MouseCapture")) ||
               (styleOf(control("MouseCapture")) & WS_VISIBLE));
  dialog.setMouseCaptureAvailable(true);
  // The style bit is read because this test never shows the dialog, and IsWindowVisible is false
  // for any control whose parent is hidden.
  EXPECT_TRUE(styleOf(control("MouseCapture")) & WS_VISIBLE);
  for (HWND item : dialog.parts("MouseCapture")) EXPECT_TRUE(IsWindowEnabled(item));
}

TEST_F(SettingsWindowTest, SpinBoxesAndSlidersFollowEachOther) {
  struct Case {
    const char* spin;
    const char* slider;
    int sliderBefore;
    const wchar_t* typed;
    const wchar_t* shown;
    int position;
  };
  // The box is rewritten only when the slider moves. From 85, typing 150 moves the slider to its
  // limit 100, which writes "100" back. From 100 the slider is already there, so "150" stays. Text
  // that is no number counts as 0: "-" moves the slider from 9 to 0 and becomes "0", while "x"
  // typed at 0 stays.
  const Case cases[] = {
      {"sbCompress", "tbCompress", 85, L"150", L"100", 100},
      // The slider stands still, so nothing writes the box until it loses the focus.
      {"sbCompress", "tbCompress", 100, L"150", L"150", 100},
      {"sbCompress", "tbCompress", 85, L"42", L"42", 42},
      {"PNGCompLevel", "PNGCompLevelBar", 9, L"-", L"0", 0},
      {"PNGCompLevel", "PNGCompLevelBar", 0, L"x", L"x", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    type(c.spin, std::to_wstring(c.sliderBefore).c_str());
    // Whether the slider moves depends on where it starts, so a wrong start ends the test here.
    ASSERT_EQ(sliderPosition(c.slider), c.sliderBefore);
    type(c.spin, c.typed);
    EXPECT_EQ(textOf(control(c.spin)), c.shown);
    EXPECT_EQ(sliderPosition(c.slider), c.position);
  }
  SendMessageW(control("sbCompress"), WM_KILLFOCUS, 0, 0);
  type("sbCompress", L"150");
  SendMessageW(control("sbCompress"), WM_KILLFOCUS, 0, 0);
  EXPECT_EQ(textOf(control("sbCompress")), L"100") << "brought into range on leaving";

  // TBM_SETPOS moves the thumb without telling the parent, so the notification is sent by hand.
  // Its high word carries no position, so the 30 expected in the box has to be read from the
  // slider itself.
  SendMessageW(control("tbCompress"), TBM_SETPOS, TRUE, 30);
  SendMessageW(dialog.page(1), WM_HSCROLL, TB_THUMBPOSITION,
               reinterpret_cast<LPARAM>(control("tbCompress")));
  EXPECT_EQ(textOf(control("sbCompress")), L"30");
  EXPECT_EQ(settings.text(Field::sbCompress), "30");
}

TEST_F(SettingsWindowTest, SpinBoxesTypeOnlyNumbersAndStepWithinTheirRange) {
  const HWND box = control("AutoEndTime");
  type("AutoEndTime", L"1438");
  for (wchar_t typed : {L'a', L'\r', L'7'}) SendMessageW(box, WM_CHAR, typed, 0);
  EXPECT_EQ(textOf(box), L"1438") << "a letter, Enter and a fifth character are refused";
  // The first step reaches the upper limit, 1439, and the second must leave the value there.
  SendMessageW(box, WM_KEYDOWN, VK_UP, 0);
  SendMessageW(box, WM_KEYDOWN, VK_UP, 0);
  EXPECT_EQ(textOf(box), L"1439");
  EXPECT_EQ(settings.text(Field::AutoEndTime), "1439");
  // Stands in for a click on the lower arrow: the up-down control is named as the sender, and a
  // change of -1 takes 1439 to 1438.
  NMUPDOWN arrow{};
  arrow.hdr = {dialog.parts("AutoEndTime").at(0), 0, UINT(UDN_DELTAPOS)};
  arrow.iDelta = -1;
  SendMessageW(dialog.page(1), WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&arrow));
  EXPECT_EQ(textOf(box), L"1438");
}

TEST_F(SettingsWindowTest, ControlsWriteTheirSettingsAsTheyChange) {
  SendMessageW(control("ClipSave"), BM_CLICK, 0, 0);
  EXPECT_TRUE(settings.flag(Field::ClipSave));
  SendMessageW(dialog.parts("GraphicFileFormat").at(2), BM_CLICK, 0, 0);
  EXPECT_EQ(settings.index(Field::GraphicFileFormat), 2);
  EXPECT_EQ(calls.modes, 1);
  SendMessageW(dialog.parts("NameRule").at(1), BM_CLICK, 0, 0);
  EXPECT_EQ(settings.index(Field::NameRule), 1);
  EXPECT_EQ(calls.modes, 1) << "only the format and priority groups update the menu";
  type("SaveFile", L"撮影");
  // Settings hold narrow strings, so the text is widened again before comparing; the test then
  // does not depend on the bytes used to store it.
  EXPECT_EQ(WideName(settings.text(Field::SaveFile)), L"撮影");
  type("DisableTitles", L"メモ帳\r\n\r\nPaint");
  const std::vector<std::string>& titles = settings.lines(Field::DisableTitles);
  ASSERT_EQ(titles.size(), 3u);
  EXPECT_EQ(WideName(titles[0]), L"メモ帳");
  // An empty line between two titles is kept as an entry of its own.
  EXPECT_EQ(titles[1], "");
  EXPECT_EQ(titles[2], "Paint");
}

TEST_F(SettingsWindowTest, HotKeyBoxesRecordCombinationsByTheirRules) {
  struct Case {
    UINT key;
    std::initializer_list<int> held;
    TShortCut value;
  };
  // The low byte is the virtual key; Shift adds 0x2000, Ctrl 0x4000 and Alt 0x8000. Ctrl+Shift+F12
  // is thus 0x4000 + 0x2000 + 0x7B = 0x607B. All rows use the same box, so the last one has the
  // 0x002C before it to clear.
  const Case cases[] = {
      {VK_F12, {VK_CONTROL, VK_SHIFT}, 0x607B},
      {'A', {VK_MENU}, 0x8041},
      {'A', {VK_SHIFT}, 0x0041},  // Shift alone is not recorded
      {VK_SNAPSHOT, {}, 0x002C},
      {VK_DELETE, {VK_CONTROL}, 0},  // Delete clears the box
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    press("CaptureKey2", c.key, c.held);
    EXPECT_EQ(settings.shortCut(Field::CaptureKey2), c.value);
  }
  press("CaptureKey2", 'P', {VK_CONTROL});
  EXPECT_EQ(textOf(control("CaptureKey2")), L"Ctrl+P");
  SendMessageW(control("CaptureKey2"), WM_CHAR, 'x', 0);
  EXPECT_EQ(textOf(control("CaptureKey2")), L"Ctrl+P") << "typing changes nothing";
}

TEST_F(SettingsWindowTest, ReloadShowsTheSettingsRecord) {
  // These setters change only the record; the controls keep their old state until reloadSettings.
  settings.setFlag(Field::Sepia, true);
  settings.setShortCut(Field::CaptureKey, 0x407B);
  settings.setIndex(Field::PRIORITY, 0);
  settings.setText(Field::PNGCompLevel, "4");
  settings.setLines(Field::SoundFiles, {"a.wav", "b.wav"});
  dialog.reloadSettings();
  EXPECT_EQ(SendMessageW(control("Sepia"), BM_GETCHECK, 0, 0), BST_CHECKED);
  EXPECT_EQ(textOf(control("CaptureKey")), L"Ctrl+F12");
  EXPECT_EQ(SendMessageW(dialog.parts("PRIORITY").at(0), BM_GETCHECK, 0, 0), BST_CHECKED);
  EXPECT_EQ(SendMessageW(dialog.parts("PRIORITY").at(2), BM_GETCHECK, 0, 0), BST_UNCHECKED);
  EXPECT_EQ(sliderPosition("PNGCompLevelBar"), 4);
  EXPECT_EQ(textOf(control("SoundFiles")), L"a.wav\r\nb.wav");
  // Reloading must not write a half-filled list back into the record.
  EXPECT_EQ(settings.lines(Field::SoundFiles), (std::vector<std::string>{"a.wav", "b.wav"}));
}

TEST_F(SettingsWindowTest, ButtonsAndEllipsisBoxesAskTheController) {
  SendMessageW(control("bOK"), BM_CLICK, 0, 0);
  SendMessageW(control("bCancel"), BM_CLICK, 0, 0);
  SendMessageW(dialog.parts("SaveFolder").at(0), BM_CLICK, 0, 0);
  press("SoundFile", VK_RETURN, {VK_CONTROL});
  // SaveFolder has already counted one click on its "..." button, so its counter must still be 1
  // after this key.
  press("SaveFolder", VK_RETURN);
  SendMessageW(control("SoundFile"), WM_LBUTTONDBLCLK, 0, 0);
  EXPECT_EQ(calls.ok, 1);
  EXPECT_EQ(calls.cancel, 1);
  EXPECT_EQ(calls.saveFolder, 1) << "a plain Enter presses nothing";
  EXPECT_EQ(calls.soundFile, 1);
  EXPECT_EQ(calls.soundDblClick, 1);
}

TEST_F(SettingsWindowTest, EnterAndEscapePressNeitherButton) {
  dialog.showSettings();
  SetFocus(control("ClipSave"));
  for (WPARAM key : {VK_RETURN, VK_ESCAPE}) {
    // Standard dialog key handling turns Enter into the OK command and Escape into Cancel. The
    // message is handed straight to the dialog's own handler, where that must not happen.
    MSG message{GetFocus(), WM_KEYDOWN, key, 0, 0, {}};
    dialog.handleDialogMessage(message);
  }
  EXPECT_EQ(calls.ok, 0);
  EXPECT_EQ(calls.cancel, 0);
  EXPECT_TRUE(dialog.settingsShown());
}

TEST_F(SettingsWindowTest, ShowingAndHidingAreWhatTheControllerSees) {
  EXPECT_FALSE(dialog.settingsShown());
  dialog.showSettings();
  EXPECT_TRUE(dialog.settingsShown());
  const UINT cues = UINT(SendMessageW(dialog.handle(), WM_QUERYUISTATE, 0, 0));
  EXPECT_FALSE(cues & UISF_HIDEACCEL) << "mnemonics stay underlined";
  dialog.hideSettings();
  EXPECT_FALSE(dialog.settingsShown());
}

TEST_F(SettingsWindowTest, AnotherMonitorsScaleLaysTheDialogOutAgain) {
  RECT suggested{10, 20, 700, 520};
  // The expected client size is the table's 454 by 320 times 1.5, not the size of the suggested
  // rectangle.
  SendMessageW(dialog.handle(), WM_DPICHANGED, MAKEWPARAM(144, 144),
               reinterpret_cast<LPARAM>(&suggested));
  ASSERT_EQ(dialog.dpi(), 144u);
  RECT client;
  GetClientRect(dialog.handle(), &client);
  EXPECT_EQ(client.right, 681);  // 454 at 150 %
  EXPECT_EQ(client.bottom, 480);
  const POINT corner = cornerOf(control("ClientName"));
  EXPECT_EQ(corner.x, 348);  // 232 at 150 %
  EXPECT_EQ(corner.y, 12);
}

TEST_F(SettingsWindowTest, MinimisedByTheSystemTheDialogWaitsInTheTray) {
  dialog.showSettings();
  ShowWindow(dialog.handle(), SW_MINIMIZE);
  // Empties the queue, so that whatever was posted when the window was minimised is handled before
  // the checks.
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
  EXPECT_FALSE(IsWindowVisible(dialog.handle()));
  // settingsShown says whether the dialog is open, not whether its window can be seen, so the two
  // differ here.
  EXPECT_TRUE(dialog.settingsShown()) << "still open, with its snapshot";
  dialog.showSettings();
  EXPECT_TRUE(IsWindowVisible(dialog.handle()));
  EXPECT_FALSE(IsIconic(dialog.handle()));
}

TEST(MenuDrawing, ItemsAreChosenByTheirAcceleratorLetter) {
  const std::wstring captions[] = {L"保存フォルダを開く(&O)", L"さっきの取消(&U)", L"A && B(&b)",
                                   L"閉じる(&X)"};
  // Each item carries a pointer to its caption, so the array must outlive the menu. For
  // owner-drawn items Windows knows no text and cannot find the letters itself. The answer has the
  // form WM_MENUCHAR expects: the item's position in the low word and the action in the high word.
  const HMENU menu = CreatePopupMenu();
  for (const std::wstring& caption : captions) {
    MENUITEMINFOW item{};
    item.cbSize = sizeof item;
    item.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_DATA;
    item.fType = MFT_OWNERDRAW;
    item.fState = &caption == &captions[1] ? MFS_DISABLED : MFS_ENABLED;
    item.dwItemData = reinterpret_cast<ULONG_PTR>(&caption);
    InsertMenuItemW(menu, GetMenuItemCount(menu), TRUE, &item);
  }
  EXPECT_EQ(MenuItemOfAccelerator(menu, L'x'), MAKELRESULT(3, MNC_EXECUTE)) << "any case";
  EXPECT_EQ(MenuItemOfAccelerator(menu, L'B'), MAKELRESULT(2, MNC_EXECUTE)) << "&& is no mark";
  EXPECT_EQ(HIWORD(MenuItemOfAccelerator(menu, L'U')), MNC_IGNORE) << "disabled";
  EXPECT_EQ(HIWORD(MenuItemOfAccelerator(menu, L'Q')), MNC_IGNORE);
  DestroyMenu(menu);
}

}  // namespace
}  // namespace morvane
