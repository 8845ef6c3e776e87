#pragma once

#include <exception>
#include <functional>
#include <string>

namespace morvane {

// The standard error report: a message box with the error's text, after which the program goes
// on. Each user interface has its own box. The Qt one never waits for the box to be closed, so the
// event that failed returns at once and presses, timers and menus go on being served while the
// box is open; errors reported while a box is open join that box as further lines (each text
// once), so a burst of failures shows one box, not a stack of them. The Windows one is a plain
// modal box for now.
void ShowErrorMessage(const std::string& text);
void ReportException(const std::exception& error);

// Runs one entry point (a menu command, a timer, a button) and reports what it throws.
void RunReportingErrors(const std::function<void()>& action);

}  // namespace morvane
