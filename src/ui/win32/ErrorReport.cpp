/*
 * Shows the text in a message box without an owner window, blocking the caller until it is
 * dismissed.
 */
#include "ui/ErrorReport.h"

#include <windows.h>

#include "app/ApplicationTitle.h"
#include "ui/win32/UiText.h"

namespace morvane {

void ShowErrorMessage(const std::string& text) {
  MessageBoxW(nullptr, UiText(text).c_str(), UiText(kApplicationTitle).c_str(),
              MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
}

}  // namespace morvane
