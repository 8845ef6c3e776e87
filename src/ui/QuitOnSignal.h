#pragma once

namespace morvane {

// Makes SIGTERM, SIGINT and SIGHUP end the Qt event loop normally, so that everything is
// released as on any other exit. Call once, after the application object exists.
void QuitOnTerminationSignals();

// A termination signal arrived; the main loop must not be entered (any more).
bool TerminationRequested();

}  // namespace morvane
