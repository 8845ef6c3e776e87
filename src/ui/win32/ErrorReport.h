#pragma once

#include <exception>
#include <functional>
#include <string>

namespace morvane {

// The program's standard error report: a message box with the text, after which the program goes
// on.
void ShowErrorMessage(const std::string& text);
void ReportException(const std::exception& error);
// Runs `action`; an exception it raises is reported and goes no further.
void RunReportingErrors(const std::function<void()>& action);

}  // namespace morvane
