#include "ui/win32/ErrorReport.h"

#include <windows.h>

#include "app/ApplicationTitle.h"
#include "settings/FileErrors.h"
#include "ui/win32/UiText.h"

namespace morvane {

void ShowErrorMessage(const std::string& text) {
  MessageBoxW(nullptr, UiText(text).c_str(), UiText(kApplicationTitle).c_str(),
              MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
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
