#pragma once

#include <exception>
#include <functional>
#include <string>

namespace morvane {

// The standard error report: a message box with the error's text. The program goes on.
void ShowErrorMessage(const std::string& text);
void ReportException(const std::exception& error);

// Runs one entry point (a menu command, a timer, a button) and reports what it throws.
void RunReportingErrors(const std::function<void()>& action);

}  // namespace morvane
