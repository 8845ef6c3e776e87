#include "ui/ErrorReport.h"

#include <QApplication>
#include <QMessageBox>

#include "settings/FileErrors.h"

namespace morvane {

void ShowErrorMessage(const std::string& text) {
  QMessageBox::critical(nullptr, QApplication::applicationName(), QString::fromStdString(text));
}

void ReportException(const std::exception& error) {
  // The settings store says what it was doing before the file error itself is reported.
  if (const auto* store = dynamic_cast<const SettingsStoreError*>(&error)) {
    ShowErrorMessage(store->storeMessage());
  }
  ShowErrorMessage(error.what());
}

void RunReportingErrors(const std::function<void()>& action) {
  try {
    action();
  } catch (const std::exception& error) {
    ReportException(error);
  }
}

}  // namespace morvane
