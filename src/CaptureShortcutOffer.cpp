/*
 * Asks, in a dialog that does not block, whether to add four desktop shortcuts that run this
 * program's capture command, and on Yes builds them from the settings and hands them to the
 * desktop.
 */
#include "CaptureShortcutOffer.h"

#include <QApplication>
#include <QMessageBox>

#include "capture/HookHotKey.h"
#include "platform/gnome/CustomShortcuts.h"
#include "platform/gnome/ShellAccelerators.h"
#include "ui/ErrorReport.h"

namespace morvane {
namespace {

// The order gives the slot numbers: the first key becomes slot 1, in both the shortcut's name and
// its command.
constexpr Field kSlotKeys[] = {Field::CaptureKey, Field::CaptureKey2, Field::CaptureKey3,
                               Field::CaptureKey4};

std::vector<CustomShortcut> captureShortcuts(const CaptureSettings& settings) {
  const std::string executable = QApplication::applicationFilePath().toStdString();
  std::vector<CustomShortcut> shortcuts;
  int slot = 0;
  for (const Field key : kSlotKeys) {
    ++slot;
    const DecodedShortCut keys = THookHotKey::DecodeShortCut(settings.shortCut(key));
    // A slot with no key still gets its shortcut, with an empty accelerator, so the list has an
    // entry for each slot.
    shortcuts.push_back(
        {"Morvane キャプチャ " + std::to_string(slot), CaptureCommand(executable, slot),
         keys.Key == 0 ? std::string() : ShellAccelerator(keys.Modifiers, keys.Key)});
  }
  return shortcuts;
}

}  // namespace

void OfferCaptureShortcuts(const CaptureSettings& settings, Desktop::Tell tell) {
  if (HasCaptureShortcuts()) return;
  auto* question = new QMessageBox(
      QMessageBox::Question, "Morvane",
      "GNOME Shell の Morvane 拡張機能が読み込まれるまで、Morvane のホットキーは働きません。\n"
      "GNOME の「設定」の「キーボード」に、キャプチャ 1 から 4 (morvane --capture N) のキーボード"
      "ショートカットを追加しますか? ほかのショートカットはそのまま残ります。",
      QMessageBox::Yes | QMessageBox::No);
  question->setDefaultButton(QMessageBox::Yes);
  question->setAttribute(Qt::WA_DeleteOnClose);
  // `settings` is held by reference and read only when the answer comes, so it must outlive the
  // dialog; `tell` is copied. An error while adding skips the success message.
  QObject::connect(question, &QMessageBox::finished, [&settings, tell](int answer) {
    if (answer != QMessageBox::Yes) return;
    RunReportingErrors([&] {
      AddCaptureShortcuts(captureShortcuts(settings));
      tell(
          "GNOME のキーボード ショートカットに Morvane のキャプチャ 1 から 4 を追加しました。"
          "キーは「設定」の「キーボード」の「カスタムショートカット」で変えられます。");
    });
  });
  question->open();
}

}  // namespace morvane
