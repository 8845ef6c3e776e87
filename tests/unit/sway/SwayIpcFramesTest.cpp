/*
 * Checks how a byte stream is cut back into messages: append() takes whatever bytes have arrived,
 * and next() hands out one whole message at a time, or nothing while the rest is still to come.
 */
#include "platform/sway/SwayIpcFrames.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace morvane {
namespace {

TEST(SwayIpcFrames, MessagesSplitAnywhereComeOutWholeAndInOrder) {
  const std::string stream = EncodeSwayIpc(kSwayGetTree, R"({"id":1})") +
                             EncodeSwayIpc(kSwayBindingEvent, "") +
                             EncodeSwayIpc(kSwayRunCommand, R"([{"success":true}])");
  // Both ends are included, so either part may be empty. Draining between the two appends makes
  // the decoder keep a half-received header or payload across calls.
  for (std::size_t cut = 0; cut <= stream.size(); ++cut) {
    SwayIpcFrames frames;
    frames.append(std::string_view(stream).substr(0, cut));
    std::vector<SwayIpcMessage> got;
    while (auto message = frames.next()) got.push_back(*message);
    frames.append(std::string_view(stream).substr(cut));
    while (auto message = frames.next()) got.push_back(*message);
    ASSERT_EQ(got.size(), 3u) << "cut at " << cut;
    EXPECT_EQ(got[0].type, kSwayGetTree);
    EXPECT_EQ(got[0].payload, R"({"id":1})");
    EXPECT_EQ(got[1].type, kSwayBindingEvent);
    EXPECT_EQ(got[1].payload, "");
    EXPECT_EQ(got[2].payload, R"([{"success":true}])");
  }
}

// The foreign bytes are accepted by append(); it is next() that throws, once it looks at them.
TEST(SwayIpcFrames, AStreamOfSomethingElseIsRefused) {
  SwayIpcFrames frames;
  frames.append("HTTP/1.1 200 OK\r\n\r\n");
  EXPECT_THROW(frames.next(), std::runtime_error);
}

}  // namespace
}  // namespace morvane
