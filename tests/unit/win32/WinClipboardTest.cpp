// Clipboard pictures in the formats programs put there, and the change notices.
#include "platform/win32/WinClipboard.h"

#include <gtest/gtest.h>

#include <cstring>
#include <thread>

#include "platform/win32/DibPictures.h"
#include "unit/win32/MessagePump.h"

namespace morvane {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A packed bitmap: the header, `extra` (masks, colour table) and the rows as given.
Bytes packedDib(int width, int height, int bits, DWORD compression, const Bytes& extra,
                const Bytes& rows, DWORD coloursUsed = 0) {
  // Only the fields a reader needs are set. A negative height means that the top row is stored
  // first, a positive one that the bottom row is. A colour count of zero stands for the full table
  // of the bit depth, 256 entries at 8 bits.
  BITMAPINFOHEADER header{};
  header.biSize = sizeof header;
  header.biWidth = width;
  header.biHeight = height;
  header.biPlanes = 1;
  header.biBitCount = WORD(bits);
  header.biCompression = compression;
  header.biClrUsed = coloursUsed;
  Bytes dib(sizeof header);
  std::memcpy(dib.data(), &header, sizeof header);
  // Nothing is padded here; callers supply the fill that brings each row to a multiple of four
  // bytes.
  dib.insert(dib.end(), extra.begin(), extra.end());
  dib.insert(dib.end(), rows.begin(), rows.end());
  return dib;
}

// Two pixels over two rows: red, green on top; blue, white below.
const Bytes kTopRedGreenBottomBlueWhite = {0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255};

TEST(DibPictures, EveryCommonLayoutGivesTheSamePixelsTopRowFirst) {
  struct Case {
    const char* what;
    Bytes dib;
  };
  // At 24 bits a row of two pixels takes 6 bytes and is filled to 8, with blue and white first
  // because the bottom row leads. In the 8-bit case the table holds red, green, blue, white, so
  // the indices 2, 3 and then 0, 1 name the same picture.
  const Case cases[] = {
      {"24 bits, bottom-up, rows padded",
       packedDib(2, 2, 24, BI_RGB, {}, {255, 0, 0, 255, 255, 255, 0, 0, 0, 0, 255, 0, 255, 0, 0, 0})},
      {"32 bits, top-down",
       packedDib(2, -2, 32, BI_RGB, {},
                 {0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 0, 255, 255, 255, 0})},
      {"32 bits with masks, alpha dropped",
       packedDib(2, -2, 32, BI_BITFIELDS, {0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 0},
                 {0, 0, 255, 128, 0, 255, 0, 128, 255, 0, 0, 255, 255, 255, 255, 0})},
      {"8 bits through a colour table of four",
       packedDib(2, 2, 8, BI_RGB,
                 {0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 0, 255, 255, 255, 0},
                 {2, 3, 0, 0, 0, 1, 0, 0}, 4)},
  };
  for (const Case& c : cases) {
    const auto image = DecodePackedDib(c.dib, 100);
    ASSERT_TRUE(image) << c.what;
    EXPECT_EQ(image->width, 2) << c.what;
    EXPECT_EQ(image->height, 2) << c.what;
    EXPECT_EQ(image->bgr, kTopRedGreenBottomBlueWhite) << c.what;
  }
}

TEST(DibPictures, BitmapsThatCannotBeReadGiveNothing) {
  const Bytes rows(16, 0);
  struct Case {
    const char* what;
    Bytes dib;
  };
  // Each bitmap is meant to fail for one reason. The run-length one carries its full table of 1024
  // bytes, and the one 101 wide has all its 404 bytes, so only the compression and the limit of
  // 100 can turn them down. The one with rows missing has 12 of its 16 bytes.
  const Case cases[] = {
      {"shorter than its header", Bytes(20, 0)},
      {"rows missing", packedDib(2, 2, 32, BI_RGB, {}, Bytes(12, 0))},
      {"colour table missing", packedDib(2, 2, 8, BI_RGB, {}, rows)},
      {"run-length compressed", packedDib(2, 2, 8, BI_RLE8, Bytes(1024, 0), rows)},
      {"wider than allowed", packedDib(101, 1, 32, BI_RGB, {}, Bytes(404, 0))},
      {"no width", packedDib(0, 2, 32, BI_RGB, {}, rows)},
  };
  for (const Case& c : cases) EXPECT_EQ(DecodePackedDib(c.dib, 100), std::nullopt) << c.what;
}

// Puts the formats given on the clipboard in one change, as one program would.
void offer(const std::vector<std::pair<UINT, Bytes>>& formats) {
  // A failed assertion leaves only this helper, not the test that called it.
  ASSERT_TRUE(OpenClipboard(nullptr));
  // Drops the formats of the previous offer; otherwise a PNG from before could still be found
  // beside a new bitmap.
  EmptyClipboard();
  for (const auto& [format, bytes] : formats) {
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    std::memcpy(GlobalLock(memory), bytes.data(), bytes.size());
    GlobalUnlock(memory);
    // Once this succeeds the system owns the memory, so it is unlocked beforehand and not freed
    // here.
    SetClipboardData(format, memory);
  }
  CloseClipboard();
}

// Red, green: two pixels in one row.
const Bytes kRedGreenPng = {
    0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44,
    0x52, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x01, 0x08, 0x02, 0x00, 0x00, 0x00, 0x7B,
    0x40, 0xE8, 0xDD, 0x00, 0x00, 0x00, 0x0F, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9C, 0x63, 0xF8,
    0xCF, 0xC0, 0xC0, 0xF0, 0x9F, 0x01, 0x00, 0x07, 0xFF, 0x01, 0xFF, 0x01, 0x7F, 0x89, 0xA7,
    0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};
// Its colours differ from those of the PNG, so the pixels read back tell which of the two formats
// was used.
const Bytes kBlueWhiteDib = packedDib(2, 1, 32, BI_RGB, {}, {255, 0, 0, 0, 255, 255, 255, 0});

TEST(WinClipboard, EachChangeIsAnnouncedAndThePngIsPreferred) {
  WinClipboard clipboard;
  int changes = 0;
  clipboard.setChangeHandler([&] { ++changes; });
  offer({{RegisterClipboardFormatW(L"PNG"), kRedGreenPng}, {CF_DIB, kBlueWhiteDib}});
  // The count must be seen at exactly 1: two formats offered in one change make one notice, and a
  // count that jumped past it would make the wait time out.
  ASSERT_TRUE(PumpMessagesUntil([&] { return changes == 1; }));
  EXPECT_TRUE(clipboard.hasImage());
  const auto picture = clipboard.image();
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->bgr, (Bytes{0, 0, 255, 0, 255, 0}));

  offer({{CF_DIB, kBlueWhiteDib}});
  ASSERT_TRUE(PumpMessagesUntil([&] { return changes == 2; }));
  ASSERT_TRUE(clipboard.image());
  EXPECT_EQ(clipboard.image()->bgr, (Bytes{255, 0, 0, 255, 255, 255}));

  // The letter and its terminator as 16-bit units: a change that is announced though it brings no
  // picture.
  offer({{CF_UNICODETEXT, {'a', 0, 0, 0}}});
  ASSERT_TRUE(PumpMessagesUntil([&] { return changes == 3; }));
  EXPECT_FALSE(clipboard.hasImage());
  EXPECT_EQ(clipboard.image(), std::nullopt);
}

// A "PNG" we cannot read does not hide the bitmap offered beside it.
TEST(WinClipboard, APngThatCannotBeReadGivesWayToTheBitmap) {
  WinClipboard clipboard;
  const UINT png = RegisterClipboardFormatW(L"PNG");
  // The first 40 of 72 bytes begin like a real PNG and then break off, while the other broken
  // sample is wrong from its first byte.
  const Bytes cutShort(kRedGreenPng.begin(), kRedGreenPng.begin() + 40);
  for (const Bytes& broken : {Bytes{'n', 'o', 't'}, cutShort}) {
    offer({{png, broken}, {CF_DIB, kBlueWhiteDib}});
    // No message loop is run here, so the picture has to come from the clipboard itself and not
    // depend on a change notice.
    const auto picture = clipboard.image();
    ASSERT_TRUE(picture) << broken.size() << " bytes of PNG";
    EXPECT_EQ(picture->bgr, (Bytes{255, 0, 0, 255, 255, 255}));
  }
}

// While one thread has the clipboard open, others fail to open it. Reading therefore has to keep
// trying for longer than the 100 ms the holder keeps it.
TEST(WinClipboard, ThePictureIsReadWhenAnotherHolderLetsGo) {
  offer({{CF_DIB, kBlueWhiteDib}});
  WinClipboard clipboard;
  std::atomic<bool> held = false;
  std::thread holder([&] {
    OpenClipboard(nullptr);
    // Set after opening, so that the main thread starts to read only once the holder has made its
    // attempt.
    held = true;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    CloseClipboard();
  });
  while (!held) std::this_thread::yield();
  const auto picture = clipboard.image();
  // Joined before the assertion, because a failed ASSERT returns at once and destroying a thread
  // still joinable ends the whole program.
  holder.join();
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->bgr, (Bytes{255, 0, 0, 255, 255, 255}));
}

}  // namespace
}  // namespace morvane
