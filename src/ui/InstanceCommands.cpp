/*
 * Both commands send one request over the channel to the copy already running and turn the outcome
 * into an exit status: answers go to standard output, failures to standard error.
 */
#include "ui/InstanceCommands.h"

#include <cstdio>
#include <exception>
#include <string>

namespace morvane {
namespace {

std::string whichCopy(const InstanceChannel& channel) {
  return "with the settings file " + channel.iniPath + " on display " +
         (channel.display.empty() ? "(none)" : channel.display);
}

}  // namespace

int ReportAlreadyRunning(const InstanceChannel& channel) {
  std::fprintf(stderr, "morvane: Morvane already runs %s; this start ends\n",
               whichCopy(channel).c_str());
  // Failing to reach the running copy only adds a second message; the status is 1 either way.
  try {
    AskRunningInstance(channel, {InstanceRequest::Kind::AlreadyRunning, 0});
  } catch (const std::exception& error) {
    std::fprintf(stderr, "morvane: %s\n", error.what());
  }
  return 1;
}

int RequestCapture(const InstanceChannel& channel, int slot) {
  // Checked first for a plainer message. If the copy ends after this check, AskRunningInstance
  // throws, and that exception passes to the caller.
  if (!IsInstanceRunning(channel)) {
    std::fprintf(stderr, "morvane: no Morvane runs %s\n", whichCopy(channel).c_str());
    return 1;
  }
  const InstanceReply reply = AskRunningInstance(channel, {InstanceRequest::Kind::Capture, slot});
  if (!reply.ok) {
    std::fprintf(stderr, "morvane: the capture failed: %s\n", reply.text.c_str());
    return 1;
  }
  std::printf("%s\n", reply.text.c_str());
  return 0;
}

}  // namespace morvane
