#include "settings/FileErrors.h"
#include "ui/ErrorReport.h"

// Shared by every user interface: each has its own message box behind ShowErrorMessage.
namespace morvane {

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
