#pragma once

#include <QWidget>

#include <functional>

#include "app/SettingsView.h"
#include "platform/KeyboardKeys.h"
#include "settings/CaptureSettings.h"
#include "ui/common/SettingsActions.h"

class QMenu;
class QTabWidget;

namespace morvane {

struct ControlLayout;

// The settings dialog: five pages whose controls are the settings. Each control edits its field
// of `settings` the moment it is changed; the buttons and pickers hand over to the controller
// through the actions, whose errors are shown in a message box.
class SettingsDialog final : public QWidget, public SettingsView {
  Q_OBJECT

 public:
  using Actions = SettingsActions;

  SettingsDialog(CaptureSettings& settings, const KeyboardKeys& keys, Actions actions);

  // Right-clicking the dialog's background opens this menu (the tray's).
  void setSysMenu(QMenu* menu) { sysMenu_ = menu; }
  // The mouse-click capture group is shown only where the mouse-click hook is installed.
  void setMouseCaptureAvailable(bool available);
  // Where the desktop tells of no clipboard change, the auto-save option is disabled and its
  // caption says `why` in a word or two; empty `why` enables it again.
  void setClipboardUnavailable(const std::string& why);

  void showSettings() override;
  void hideSettings() override;
  bool settingsShown() const override;
  void reloadSettings() override;
  std::optional<std::string> pickFolder(const std::string& current) override;
  std::optional<std::string> pickSoundFile(const std::string& current) override;

  QTabWidget& pages() { return *pages_; }

 protected:
  void contextMenuEvent(QContextMenuEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void buildPages(const KeyboardKeys& keys);
  void place(const ControlLayout& entry, const KeyboardKeys& keys, QWidget* parent);
  void bindField(const FieldInfo& info);
  void connectActions();
  void loadField(const FieldInfo& info);
  template <typename Widget>
  Widget& control(std::string_view name) const;

  CaptureSettings& settings_;
  Actions actions_;
  QTabWidget* pages_ = nullptr;
  QMenu* sysMenu_ = nullptr;
  QString clipSaveCaption_;  // as the layout has it, before any word was added
  // Minimised by the system, the dialog waits hidden until the tray asks for it again; it is
  // still open, with its snapshot and with the hot keys suspended.
  bool inTray_ = false;
};

}  // namespace morvane
