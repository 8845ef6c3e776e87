/*
 * Checks the parsing of the command line and the text messages that instances of the program
 * exchange. Both deal in capture slots 1 to 4, which CaptureKindOfSlot turns into capture kinds.
 * Requests and replies are single lines: encoding adds the closing newline, and decoding takes the
 * line without it. The last test covers the channel name, which is derived from the settings file
 * and the display.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/InstanceMessages.h"

namespace morvane {
namespace {

using Action = CommandLine::Action;

// Each case goes through ParseCommandLine afresh. A refused command line has slot 0 even if a
// valid slot was read before the fault, as in "--capture 4 4". A missing slot and an empty one
// ("--capture=") get different messages, and "12" is refused whole, not read as slot 1.
TEST(CommandLineTest, EachArgumentAsksForItsAction) {
  struct Case {
    std::vector<std::string_view> arguments;
    Action action;
    int slot;
    std::string_view problem;  // a part of the message
  } cases[] = {
      {{}, Action::Run, 0, ""},
      {{"--help"}, Action::Help, 0, ""},
      {{"-h"}, Action::Help, 0, ""},
      {{"--version"}, Action::Version, 0, ""},
      {{"--capture", "1"}, Action::Capture, 1, ""},
      {{"--capture", "4"}, Action::Capture, 4, ""},
      {{"--capture=2"}, Action::Capture, 2, ""},
      {{"--capture"}, Action::Invalid, 0, "needs a hot-key slot"},
      {{"--capture", "0"}, Action::Invalid, 0, "not '0'"},
      {{"--capture", "5"}, Action::Invalid, 0, "not '5'"},
      {{"--capture", "12"}, Action::Invalid, 0, "not '12'"},
      {{"--capture="}, Action::Invalid, 0, "not ''"},
      {{"--capture", "4", "4"}, Action::Invalid, 0, "unexpected argument '4'"},
      {{"--help", "--version"}, Action::Invalid, 0, "unexpected argument '--version'"},
      {{"-display", ":1"}, Action::Invalid, 0, "unknown argument '-display'"},
      {{"shot.png"}, Action::Invalid, 0, "unknown argument 'shot.png'"},
  };
  for (const auto& c : cases) {
    const CommandLine command = ParseCommandLine(c.arguments);
    const std::string which = c.arguments.empty() ? "(none)" : std::string(c.arguments[0]);
    EXPECT_EQ(command.action, c.action) << which;
    EXPECT_EQ(command.slot, c.slot) << which;
    // An empty fragment is found in any text, so the check below is the one that makes sure a
    // valid command line has no message.
    EXPECT_NE(command.problem.find(c.problem), std::string::npos) << command.problem;
    EXPECT_EQ(command.problem.empty(), c.problem.empty()) << which;
  }
}

TEST(CommandLineTest, SlotsTakeTheKindsOfTheirHotKeys) {
  EXPECT_EQ(CaptureKindOfSlot(1), ckStandard);
  EXPECT_EQ(CaptureKindOfSlot(2), ckClientArea);
  EXPECT_EQ(CaptureKindOfSlot(3), ckActiveWindow);
  EXPECT_EQ(CaptureKindOfSlot(4), ckDesktop);
}

TEST(InstanceMessagesTest, RequestsAndRepliesSurviveTheirOneLine) {
  for (int slot = 1; slot <= 4; ++slot) {
    std::string line = EncodeRequest({InstanceRequest::Kind::Capture, slot});
    ASSERT_EQ(line.back(), '\n');
    // DecodeRequest expects the line without its newline, so it is taken off first.
    line.pop_back();
    const auto request = DecodeRequest(line);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->kind, InstanceRequest::Kind::Capture);
    EXPECT_EQ(request->slot, slot);
  }
  EXPECT_EQ(DecodeRequest("running")->kind, InstanceRequest::Kind::AlreadyRunning);
  // Near misses: no slot, slots on either side of 1 to 4, a word too many, and the wrong case.
  for (const char* bad : {"", "capture", "capture 0", "capture 5", "capture 1 2", "RUNNING"}) {
    EXPECT_FALSE(DecodeRequest(bad)) << bad;
  }

  struct Case {
    InstanceReply reply;
    std::string line;
  } replies[] = {
      {{true, "/home/a/Pictures/00001.png"}, "ok /home/a/Pictures/00001.png\n"},
      {{true, ""}, "ok\n"},
      {{false, "disk full\nwhile writing"}, "error disk full while writing\n"},
  };
  for (const auto& [reply, line] : replies) {
    EXPECT_EQ(EncodeReply(reply), line);
    const InstanceReply decoded = DecodeReply(std::string_view(line).substr(0, line.size() - 1));
    // Only the flag is compared, because the text with the newline does not come back as it was
    // sent.
    EXPECT_EQ(decoded.ok, reply.ok) << line;
  }
  EXPECT_EQ(DecodeReply("error disk full").text, "disk full");
  // A line that starts with neither "ok" nor "error" counts as a failure.
  EXPECT_FALSE(DecodeReply("hello").ok);
}

TEST(InstanceMessagesTest, OneChannelPerSettingsFileAndDisplay) {
  const std::string home = InstanceChannelName("/home/a/.config/morvane/morvane.ini", ":0");
  // ":0" and ":0.0" are screen 0 of the same display and must share a channel, whereas another
  // display or settings file gets its own.
  EXPECT_EQ(home, InstanceChannelName("/home/a/.config/morvane/morvane.ini", ":0.0"));
  EXPECT_NE(home, InstanceChannelName("/home/a/.config/morvane/morvane.ini", ":1"));
  EXPECT_NE(home, InstanceChannelName("/opt/shots/morvane.ini", ":0"));
  EXPECT_TRUE(home.starts_with("morvane-")) << home;
  // The part after the prefix is 16 characters here, far shorter than the path it stands for.
  EXPECT_EQ(home.size(), std::string("morvane-").size() + 16);
}

}  // namespace
}  // namespace morvane
