#include "platform/wayland/ShmPixels.h"

#include <gtest/gtest.h>
#include <wayland-client-protocol.h>

#include <vector>

namespace morvane {
namespace {

// One pixel, red 0x12, green 0x34, blue 0x56, in each layout the compositor may answer.
TEST(ShmPixels, EveryFormatGivesTheSameBlueGreenRed) {
  struct Case {
    std::uint32_t format;
    std::vector<std::uint8_t> bytes;
  };
  // 10-bit channels: red 0x048, green 0x0D0, blue 0x158 keep 0x12, 0x34, 0x56 in their high bits.
  const std::uint32_t rgb10 = 0x3u << 30 | 0x048u << 20 | 0x0D0u << 10 | 0x158u;
  const std::uint32_t bgr10 = 0x3u << 30 | 0x158u << 20 | 0x0D0u << 10 | 0x048u;
  auto le = [](std::uint32_t w) {
    return std::vector<std::uint8_t>{
        static_cast<std::uint8_t>(w), static_cast<std::uint8_t>(w >> 8),
        static_cast<std::uint8_t>(w >> 16), static_cast<std::uint8_t>(w >> 24)};
  };
  const Case cases[] = {
      {WL_SHM_FORMAT_XRGB8888, {0x56, 0x34, 0x12, 0x00}},
      {WL_SHM_FORMAT_ARGB8888, {0x56, 0x34, 0x12, 0x80}},
      {WL_SHM_FORMAT_XBGR8888, {0x12, 0x34, 0x56, 0x00}},
      {WL_SHM_FORMAT_ABGR8888, {0x12, 0x34, 0x56, 0xFF}},
      {WL_SHM_FORMAT_RGB888, {0x56, 0x34, 0x12}},
      {WL_SHM_FORMAT_BGR888, {0x12, 0x34, 0x56}},
      {WL_SHM_FORMAT_XRGB2101010, le(rgb10)},
      {WL_SHM_FORMAT_ARGB2101010, le(rgb10)},
      {WL_SHM_FORMAT_XBGR2101010, le(bgr10)},
      {WL_SHM_FORMAT_ABGR2101010, le(bgr10)},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(CanConvertShmFormat(c.format)) << c.format;
    // Two pixels, so that the step from one to the next is checked too.
    std::vector<std::uint8_t> row = c.bytes;
    row.insert(row.end(), c.bytes.begin(), c.bytes.end());
    std::vector<std::uint8_t> bgr(6, 0xEE);
    ConvertShmRow(c.format, row.data(), bgr.data(), 2);
    EXPECT_EQ(bgr, (std::vector<std::uint8_t>{0x56, 0x34, 0x12, 0x56, 0x34, 0x12})) << c.format;
  }
}

TEST(ShmPixels, FormatsWithoutAConversionAreTurnedDown) {
  EXPECT_FALSE(CanConvertShmFormat(WL_SHM_FORMAT_RGB565));
  EXPECT_FALSE(CanConvertShmFormat(WL_SHM_FORMAT_NV12));
}

}  // namespace
}  // namespace morvane
