#include "ui/ErrorReport.h"

#include <QApplication>
#include <QMessageBox>

namespace morvane {

void ShowErrorMessage(const std::string& text) {
  QMessageBox::critical(nullptr, QApplication::applicationName(), QString::fromStdString(text));
}

void ReportException(const std::exception& error) { ShowErrorMessage(error.what()); }

void RunReportingErrors(const std::function<void()>& action) {
  try {
    action();
  } catch (const std::exception& error) {
    ReportException(error);
  }
}

}  // namespace morvane
