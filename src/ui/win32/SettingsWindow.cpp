/*
 * Builds the settings dialog from the layout tables and keeps its controls and the settings in
 * step. Building fills controls_, keyed by the table's names; binding then attaches handlers,
 * keyed by window, that write a setting when its control changes, while reloadSettings carries
 * values the other way. The loading_ flag keeps that second direction from being taken for the
 * user's edits. The order matters: controls are built, fields bound, actions bound on top of them,
 * and only then are values loaded. The thread's message loop has to offer its messages to
 * handleDialogMessage for the keyboard to work.
 */
#include "ui/win32/SettingsWindow.h"

#include <commctrl.h>

#include <algorithm>
#include <stdexcept>

#include "platform/win32/core/WindowsFiles.h"
#include "ui/ErrorReport.h"
#include "ui/win32/EllipsisField.h"
#include "ui/win32/FilePickers.h"
#include "ui/win32/HotKeyField.h"
#include "ui/win32/SpinField.h"
#include "ui/win32/UiText.h"

namespace morvane {
namespace {

using enum ControlKind;

constexpr DWORD kPageStyle = WS_CHILD | DS_CONTROL;
constexpr int kSliderTickInterval = 10;

// An empty dialog of the given style; its controls are made at run time.
struct DialogTemplate {
  // The three zero words must follow the header directly: they stand for no menu, the standard
  // dialog class and an empty title.
  DLGTEMPLATE head;
  WORD menu = 0;
  WORD windowClass = 0;
  WORD title = 0;
};

HWND makeDialog(DWORD style, DWORD exStyle, HWND parent, DLGPROC procedure, LPARAM self) {
  // Windows requires a dialog template to start on a DWORD boundary.
  alignas(DWORD) DialogTemplate empty{};
  empty.head.style = style;
  empty.head.dwExtendedStyle = exStyle;
  const HWND dialog =
      CreateDialogIndirectParamW(GetModuleHandleW(nullptr), &empty.head, parent, procedure, self);
  if (!dialog) throw std::runtime_error("the settings dialog could not be created");
  return dialog;
}

// The lines of a multi-line edit; an empty box has none.
std::vector<std::string> linesOf(const std::wstring& text) {
  std::vector<std::string> lines;
  if (text.empty()) return lines;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find(L"\r\n", start);
    // "a\r\nb" gives "a" (0 to 1) and then, from 3, "b": with no further break the count is huge
    // and substr cuts it to what is left. Text ending in a break yields an empty last line.
    lines.push_back(NarrowName(std::wstring_view(text).substr(start, end - start)));
    if (end == std::wstring::npos) return lines;
    start = end + 2;
  }
}

std::wstring textOfLines(const std::vector<std::string>& lines) {
  std::wstring text;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // Breaks stand between lines, not after the last, so linesOf restores the list. The exception
    // is a list of one empty line: its text is empty and reads back as no lines.
    if (i > 0) text += L"\r\n";
    text += WideName(lines[i]);
  }
  return text;
}

void setChecked(HWND button, bool on) {
  SendMessageW(button, BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
}

bool isChecked(HWND button) {
  return SendMessageW(button, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

}  // namespace

SettingsWindow::SettingsWindow(CaptureSettings& settings, const KeyboardKeys& keys, Actions actions)
    : settings_(settings), keys_(keys), actions_(std::move(actions)) {
  // The window classes for the tabs, sliders, up-down controls and tool tips have to be registered
  // before the first of them is created.
  const INITCOMMONCONTROLSEX classes{
      sizeof(INITCOMMONCONTROLSEX),
      ICC_STANDARD_CLASSES | ICC_TAB_CLASSES | ICC_BAR_CLASSES | ICC_UPDOWN_CLASS};
  InitCommonControlsEx(&classes);
  // Messages such as WM_INITDIALOG arrive during this call, while dialog_ is still null; `this`
  // travels along as the creation parameter.
  dialog_ = makeDialog(kDialogStyle, kDialogExStyle, nullptr, dialogProcedure,
                       reinterpret_cast<LPARAM>(this));
  SetWindowTextW(dialog_, UiText(SettingsForm().caption).c_str());
  // Made before the pages, because buildControl registers each hint with this window.
  tips_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                          WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT, CW_USEDEFAULT,
                          CW_USEDEFAULT, CW_USEDEFAULT, dialog_, nullptr, nullptr, nullptr);
  buildPages();
  for (const ControlLayout& entry : SettingsForm().buttons) buildControl(entry, dialog_);
  bindFields();
  // Must come after bindFields: it wraps handlers and pairs sliders with spin fields that are set
  // up there.
  bindActions();
  setMouseCaptureAvailable(false);
  layout(GetDpiForWindow(dialog_));
  showPage(0);
  reloadSettings();
}

SettingsWindow::~SettingsWindow() {
  controls_.clear();  // the subclasses let go of their windows first
  DestroyWindow(dialog_);
  // Deleted only after the windows that may still use it are gone.
  if (font_) DeleteObject(font_);
}

// Controls are made in tab order, which is the order the focus follows; a label's mnemonic moves
// the focus to the control made right after it, its target.
void SettingsWindow::buildPages() {
  tabs_ = makeWindow(WC_TABCONTROLW, {}, WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_GROUP, dialog_);
  for (const PageLayout& pageLayout : SettingsPages()) {
    const std::wstring caption = UiText(pageLayout.caption);
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = const_cast<wchar_t*>(caption.c_str());
    // The tab's index is the count of pages so far, read before the page is added, so tab i and
    // pages_[i] belong together; showPage relies on it.
    SendMessageW(tabs_, TCM_INSERTITEMW, pages_.size(), reinterpret_cast<LPARAM>(&item));
    // WS_EX_CONTROLPARENT lets the dialog manager step into the page's controls when Tab is
    // pressed.
    const HWND page = makeDialog(kPageStyle, WS_EX_CONTROLPARENT, dialog_, pageProcedure, 0);
    pages_.push_back(page);
    for (const ControlLayout& entry : pageLayout.controls) buildControl(entry, page);
    // A second pass, since a label is built before its target exists. A wrong order in the table
    // stops the dialog here instead of sending a mnemonic to the wrong control.
    for (const ControlLayout& entry : pageLayout.controls) {
      if (entry.kind != Label || entry.target.empty()) continue;
      if (GetWindow(control(entry.name), GW_HWNDNEXT) != control(entry.target)) {
        throw std::logic_error("the label " + std::string(entry.name) +
                               " does not stand right before its target");
      }
    }
  }
}

void SettingsWindow::buildControl(const ControlLayout& entry, HWND page) {
  // The key is a view into the table's name, so the table must outlive the map. Map entries do not
  // move, which keeps the pointers in placeOrder_ valid as more are added.
  Control& made = controls_[entry.name];
  made.layout = &entry;
  made.page = page;
  if (!entry.inside.empty()) {
    // A group must stand before its contents in the table; at() throws otherwise. Only the group's
    // own left and top are taken, so a group inside another does not add up the corners.
    const ControlLayout& group = *controls_.at(entry.inside).layout;
    made.origin = {group.left, group.top};
  }
  constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
  // WS_GROUP on every focusable control ends the group before it, so arrow keys do not wander from
  // one control to the next.
  constexpr DWORD kFocus = WS_TABSTOP | WS_GROUP;
  switch (entry.kind) {
    case Label:
      made.window = makeWindow(WC_STATICW, entry.caption, kChild | SS_LEFT, page);
      break;
    case CheckBox:
      made.window = makeWindow(WC_BUTTONW, entry.caption, kChild | kFocus | BS_AUTOCHECKBOX, page);
      break;
    case HotKeyBox:
    case Edit:
    case EllipsisEdit:
    case SpinEdit:
      // The four kinds begin as the same plain edit; what sets them apart is attached later in
      // bindField and bindActions.
      made.window = makeWindow(
          WC_EDITW, {}, kChild | kFocus | ES_AUTOHSCROLL | (entry.kind == SpinEdit ? ES_RIGHT : 0),
          page, WS_EX_CLIENTEDGE);
      break;
    case RadioGroup:
    case GroupBox:
      // Only the frame. Radio items are made in makeParts as its siblings on the page, so moving,
      // hiding or disabling the frame does not affect them.
      made.window = makeWindow(WC_BUTTONW, entry.caption, kChild | BS_GROUPBOX, page);
      break;
    case Slider:
      made.window = makeWindow(TRACKBAR_CLASSW, {},
                               kChild | kFocus | TBS_HORZ | TBS_AUTOTICKS | TBS_BOTTOM, page);
      SendMessageW(made.window, TBM_SETTICFREQ, kSliderTickInterval, 0);
      break;
    case LineList:
      // ES_WANTRETURN makes Enter start a new line here instead of pressing the dialog's default
      // button.
      made.window =
          makeWindow(WC_EDITW, {}, kChild | kFocus | ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL,
                     page, WS_EX_CLIENTEDGE);
      break;
    case Button:
      made.window = makeWindow(WC_BUTTONW, entry.caption, kChild | kFocus | BS_PUSHBUTTON, page);
      break;
  }
  makeParts(made);
  placeOrder_.push_back(&made);
  if (!entry.hint.empty()) addHint(made.window, entry.hint);
}

// What a control needs besides its main window, made right after it so the tab order keeps.
void SettingsWindow::makeParts(Control& made) {
  const ControlLayout& entry = *made.layout;
  constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
  switch (entry.kind) {
    case RadioGroup:
      for (std::size_t i = 0; i < entry.items.size(); ++i) {
        // The first item starts the group the arrow keys move in.
        const DWORD first = i == 0 ? WS_GROUP | WS_TABSTOP : 0;
        made.parts.push_back(
            makeWindow(WC_BUTTONW, entry.items[i], kChild | first | BS_AUTORADIOBUTTON, made.page));
      }
      break;
    case EllipsisEdit:
      // Has no WS_TABSTOP, so Tab passes it by.
      made.parts.push_back(makeWindow(WC_BUTTONW, "...", kChild | BS_PUSHBUTTON, made.page));
      break;
    case SpinEdit:
      made.parts.push_back(makeWindow(UPDOWN_CLASSW, {}, kChild | UDS_ARROWKEYS, made.page));
      break;
    default:
      break;
  }
}

HWND SettingsWindow::makeWindow(const wchar_t* windowClass, std::string_view caption, DWORD style,
                                HWND parent, DWORD exStyle) {
  // No control gets an id, which is why commands are looked up by window handle.
  const HWND window = CreateWindowExW(exStyle, windowClass, UiText(caption).c_str(), style, 0, 0, 0,
                                      0, parent, nullptr, nullptr, nullptr);
  if (!window) throw std::runtime_error("the settings dialog could not be created");
  return window;
}

void SettingsWindow::addHint(HWND window, std::string_view hint) {
  // A deque does not move its elements when it grows at the end, so the pointers given to the tool
  // tips stay good. In a vector, short strings, stored inside the object itself, would move.
  hintTexts_.push_back(UiText(hint));
  TTTOOLINFOW tool{};
  tool.cbSize = sizeof tool;
  tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  tool.hwnd = dialog_;
  tool.uId = reinterpret_cast<UINT_PTR>(window);
  tool.lpszText = hintTexts_.back().data();
  SendMessageW(tips_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

HWND SettingsWindow::control(std::string_view name) const {
  const auto found = controls_.find(name);
  if (found == controls_.end()) {
    throw std::logic_error("the dialog has no control " + std::string(name));
  }
  return found->second.window;
}

const std::vector<HWND>& SettingsWindow::parts(std::string_view name) const {
  // Called only for its check: an unknown name throws here, before the result of find is used.
  control(name);
  return controls_.find(name)->second.parts;
}

void SettingsWindow::onCommand(HWND window, std::function<void()> handler, WORD code) {
  // A window has one handler and one notification code; binding it again replaces both, so a
  // caller that wants to keep the earlier handler has to copy it first.
  commands_[window] = std::move(handler);
  commandCodes_[window] = code;
}

// Every setting's control writes its field as soon as the user changes it.
void SettingsWindow::bindFields() {
  for (const FieldInfo& info : kFields) bindField(info);
}

void SettingsWindow::bindField(const FieldInfo& info) {
  const Field field = info.field;
  // Integer fields have no control in the table, so the lookup below would throw for them.
  if (info.kind == FieldKind::Integer) return;  // the dialog's position follows its moves
  Control& bound = controls_.at(info.name);
  const HWND window = bound.window;
  switch (info.kind) {
    case FieldKind::Boolean:
      // The button has already switched its own state when the click arrives, so isChecked gives
      // the new one. BM_SETCHECK sends no click, so loading does not come through here.
      onCommand(window, [this, field, window] { settings_.setFlag(field, isChecked(window)); });
      break;
    case FieldKind::ShortCut:
      bound.behaviour = std::make_unique<HotKeyField>(
          window, keys_, [this, field](TShortCut key) { settings_.setShortCut(field, key); });
      break;
    case FieldKind::Index:
      for (std::size_t i = 0; i < bound.parts.size(); ++i) {
        // The item's position is the stored value: a click on the third button writes 2.
        onCommand(bound.parts[i], [this, field, i] { settings_.setIndex(field, int(i)); });
      }
      break;
    case FieldKind::Number: {
      // Also while loading: a slider that brings a loaded value into range writes it back.
      auto spin = std::make_unique<SpinField>(
          window, bound.parts.at(0), info.minimum, info.maximum, bound.layout->maxLength,
          [this, field](const std::string& text) { settings_.setText(field, text); });
      // Moving the pointer below leaves the object where it is, so this reference stays valid for
      // the handler as long as the behaviour lives.
      SpinField& box = *spin;
      bound.behaviour = std::move(spin);
      onCommand(
          window, [&box] { box.onTextChanged(); }, EN_CHANGE);
      break;
    }
    case FieldKind::Text:
      onCommand(
          window,
          [this, field, window] {
            // SetWindowTextW in loadField also makes a single-line edit report a change; the flag
            // keeps the loaded text from being converted and written back.
            if (!loading_) settings_.setText(field, NarrowName(WindowText(window)));
          },
          EN_CHANGE);
      break;
    case FieldKind::Lines:
      onCommand(
          window,
          [this, field, window] {
            if (!loading_) settings_.setLines(field, linesOf(WindowText(window)));
          },
          EN_CHANGE);
      break;
    case FieldKind::Integer:
      break;
  }
}

void SettingsWindow::bindActions() {
  // The handler refers to the function inside actions_ rather than copying it, so it must not
  // outlive this window. An action left empty does nothing, and errors stop in RunReportingErrors
  // instead of passing into the window procedure.
  const auto run = [](const std::function<void()>& action) {
    return [&action] {
      RunReportingErrors([&] {
        if (action) action();
      });
    };
  };
  onCommand(control("bOK"), run(actions_.ok));
  onCommand(control("bCancel"), run(actions_.cancel));
  const auto ellipsis = [&](std::string_view name, std::function<void()> button,
                            std::function<void()> doubleClick) {
    Control& edit = controls_.at(name);
    auto field = std::make_unique<EllipsisField>(edit.window, edit.parts.at(0), std::move(button),
                                                 std::move(doubleClick));
    // The reference is taken before the field moves into `behaviour`, which only hands over
    // ownership of the same object.
    onCommand(edit.parts.at(0), [&field = *field] { field.onButtonClick(); });
    edit.behaviour = std::move(field);
  };
  ellipsis("SaveFolder", run(actions_.saveFolderButton), nullptr);
  ellipsis("SoundFile", run(actions_.soundFileButton), run(actions_.soundFileDblClick));
  // The groups' clicks write the index first (bound above), then tell the controller.
  for (std::string_view group : {"GraphicFileFormat", "PRIORITY"}) {
    for (HWND item : parts(group)) {
      // The capture copies the handler bindField left for this item before onCommand replaces it.
      // Were bindFields not run first, at() would throw.
      onCommand(item, [setIndex = commands_.at(item), modesClick = run(actions_.modesClick)] {
        setIndex();
        modesClick();
      });
    }
  }
  for (const auto& [name, made] : controls_) {
    if (made.layout->kind != Slider) continue;
    // A slider's target names its spin box. Casting to a reference throws std::bad_cast if another
    // kind of behaviour sits there.
    auto& spin = dynamic_cast<SpinField&>(*controls_.at(made.layout->target).behaviour);
    spin.pairWith(made.window);
  }
}

void SettingsWindow::setMouseCaptureAvailable(bool available) {
  const Control& group = controls_.at("MouseCapture");
  // The items are siblings of the frame, so hiding the frame alone would leave them on the page.
  for (HWND window : group.parts) {
    ShowWindow(window, available ? SW_SHOWNA : SW_HIDE);
    EnableWindow(window, available);
  }
  ShowWindow(group.window, available ? SW_SHOWNA : SW_HIDE);
  EnableWindow(group.window, available);
}

bool SettingsWindow::handleDialogMessage(MSG& message) {
  // False leaves the message to the caller's loop. IsChild also covers the controls on the pages,
  // which are not direct children of the dialog.
  if (message.hwnd != dialog_ && !IsChild(dialog_, message.hwnd)) return false;
  // Ctrl+Tab and Ctrl+Shift+Tab turn the pages, wherever the focus is.
  if (message.message == WM_KEYDOWN && message.wParam == VK_TAB && KeyHeld(VK_CONTROL)) {
    const int count = int(pages_.size());
    const int current = int(SendMessageW(tabs_, TCM_GETCURSEL, 0, 0));
    // Going back adds count - 1 so that the remainder never sees a negative number: with five
    // pages, 0 + 4 gives page 4, and forwards from there 5 % 5 gives 0.
    showPage((current + (KeyHeld(VK_SHIFT) ? count - 1 : 1)) % count);
    // The focused control may be on the page that was just hidden.
    SetFocus(tabs_);
    return true;
  }
  return IsDialogMessageW(dialog_, &message) != FALSE;
}

void SettingsWindow::showSettings() {
  inTray_ = false;
  if (IsIconic(dialog_)) ShowWindow(dialog_, SW_RESTORE);
  if (!IsWindowVisible(dialog_)) {
    ShowWindow(dialog_, SW_SHOW);
    // Focus already inside the dialog is left where the user had it.
    if (!GetFocus() || !IsChild(dialog_, GetFocus())) SetFocus(tabs_);
  }
  SetForegroundWindow(dialog_);
  showAcceleratorsAlways();
}

void SettingsWindow::hideSettings() {
  inTray_ = false;
  ShowWindow(dialog_, SW_HIDE);
}

bool SettingsWindow::settingsShown() const {
  return IsWindowVisible(dialog_) || inTray_;
}

void SettingsWindow::reloadSettings() {
  // Covers the move below as well as the fields: moving the window can lead to noteMove, which
  // would otherwise write the position back.
  loading_ = true;
  for (const FieldInfo& info : kFields) loadField(info);
  SetWindowPos(dialog_, nullptr, settings_.integer(Field::MorvaneSetupLeft),
               settings_.integer(Field::MorvaneSetupTop), 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  loading_ = false;
}

void SettingsWindow::loadField(const FieldInfo& info) {
  const Field field = info.field;
  if (info.kind == FieldKind::Integer) return;  // the position, moved to as a whole
  const Control& loaded = controls_.at(info.name);
  switch (info.kind) {
    case FieldKind::Boolean:
      setChecked(loaded.window, settings_.flag(field));
      break;
    case FieldKind::ShortCut:
      dynamic_cast<HotKeyField&>(*loaded.behaviour).setValue(settings_.shortCut(field));
      break;
    case FieldKind::Index:
      for (std::size_t i = 0; i < loaded.parts.size(); ++i) {
        // Each button is set or cleared, because BM_SETCHECK does not clear the others of its
        // group. An index outside the items leaves none checked.
        setChecked(loaded.parts[i], int(i) == settings_.index(field));
      }
      break;
    case FieldKind::Number:
      dynamic_cast<SpinField&>(*loaded.behaviour).setText(settings_.text(field));
      break;
    case FieldKind::Text:
      SetWindowTextW(loaded.window, WideName(settings_.text(field)).c_str());
      break;
    case FieldKind::Lines:
      SetWindowTextW(loaded.window, textOfLines(settings_.lines(field)).c_str());
      break;
    case FieldKind::Integer:
      break;
  }
}

std::optional<std::string> SettingsWindow::pickFolder(const std::string&) {
  const auto folder = PickFolder(dialog_);
  if (!folder) return std::nullopt;
  return NarrowName(*folder);
}

std::optional<std::string> SettingsWindow::pickSoundFile(const std::string&) {
  const auto file = PickWaveFile(dialog_);
  if (!file) return std::nullopt;
  return NarrowName(*file);
}

void SettingsWindow::showPage(int index) {
  // Selecting a tab by message sends no change notification, so the pages have to be switched
  // here.
  SendMessageW(tabs_, TCM_SETCURSEL, static_cast<WPARAM>(index), 0);
  for (std::size_t i = 0; i < pages_.size(); ++i) {
    ShowWindow(pages_[i], int(i) == index ? SW_SHOWNA : SW_HIDE);
  }
}

// The mnemonics' underlines stay visible whatever the user's setting for keyboard cues is; the
// setting itself is left alone.
void SettingsWindow::showAcceleratorsAlways() {
  // Sent to the top window, the change is handed down to its child windows, the pages' controls
  // included.
  SendMessageW(dialog_, WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEACCEL), 0);
}

void SettingsWindow::noteMove() {
  // A minimised window reports a place far off the screen, which must not be kept as the dialog's
  // position.
  if (loading_ || IsIconic(dialog_)) return;
  RECT frame;
  // Screen coordinates of the whole frame, the same that reloadSettings gives to SetWindowPos, so
  // a saved position comes back without drifting.
  GetWindowRect(dialog_, &frame);
  settings_.setInteger(Field::MorvaneSetupLeft, frame.left);
  settings_.setInteger(Field::MorvaneSetupTop, frame.top);
}

}  // namespace morvane
