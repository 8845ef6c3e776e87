/*
 * Runs TScreenGrabber against a fake window system and a fake screen, so that target choice,
 * clipping and cursor drawing can be checked pixel by pixel without a desktop. A test sets up
 * windows, a foreground id and a cursor, sets the grabber's switches, takes a shot and compares
 * the image with the fake screen at the matching coordinates. The fake's list of copied rectangles
 * shows which area was read, or that none was. The last two tests call DrawCursor directly on a
 * one-pixel buffer.
 */
#include "capture/ScreenGrabber.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "capture/DrawCursor.h"
#include "fakes/FakeScreenPixels.h"
#include "fakes/FakeWindowSystem.h"

namespace morvane {
namespace {

constexpr std::uint32_t kOpaqueRed = 0xffff0000;

struct Bgr {
  std::uint8_t b, g, r;
  friend bool operator==(const Bgr&, const Bgr&) = default;
};

// Takes image coordinates, with row 0 at the top and three bytes per pixel. Nothing checks the
// bounds, so x and y must lie inside the image.
Bgr pixelOf(TBitmap& image, int x, int y) {
  const std::uint8_t* p = image.pixels().row(y) + 3 * x;
  return {p[0], p[1], p[2]};
}

Bgr screenPixel(FakeScreenPixels& screen, int x, int y) {
  const auto p = screen.pixelAt(x, y);
  return {p.b, p.g, p.r};
}

using Window = FakeWindowSystem::Window;

// Leaves the visible and minimised flags at the fake's defaults, which the tests rely on to mean a
// window that can be captured.
Window shown(WindowId id, Rect frame, Rect client = {}) {
  Window window;
  window.id = id;
  window.frame = frame;
  window.client = client;
  return window;
}

Window minimised(WindowId id, Rect frame) {
  Window window = shown(id, frame);
  window.minimised = true;
  return window;
}

Window invisible(WindowId id, Rect frame) {
  Window window = shown(id, frame);
  window.visible = false;
  return window;
}

// A 2 x 2 opaque red cursor whose hotspot is its top-left pixel.
CursorImage redCursorAt(Point position) {
  return {2, 2, {0, 0}, position, {kOpaqueRed, kOpaqueRed, kOpaqueRed, kOpaqueRed}};
}

// The grabber is built from the two fakes, and members are initialised in declaration order, so it
// must stay below them. It sees changes that a test makes to the fakes afterwards.
class ScreenGrabberTest : public testing::Test {
 protected:
  FakeWindowSystem windows;
  FakeScreenPixels screen;
  TScreenGrabber grabber{windows, screen};

  void showForeground(Window window) {
    windows.windows.push_back(window);
    windows.foreground = window.id;
  }
};

TEST_F(ScreenGrabberTest, StartsWithTheDesktopAndTheCursor) {
  EXPECT_FALSE(grabber.ActiveWindow);
  EXPECT_FALSE(grabber.ClientArea);
  EXPECT_TRUE(grabber.IncludeMouseCursor);
}

// The two worked examples on a 1920 x 1080 primary screen, cursor at (100, 200), hotspot (0, 0).
TEST_F(ScreenGrabberTest, TakesTheOnScreenPartOfTheTargetAndPlacesTheCursorOnIt) {
  struct Case {
    const char* name;
    bool clientArea;
    Rect expectedCopy;
    Point expectedCursor;
  } cases[] = {
      {"maximised window", false, {0, 0, 1920, 1048}, {100, 200}},
      {"client area", true, {0, 30, 795, 630}, {100, 170}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeWindowSystem desktop;
    FakeScreenPixels pixels;
    pixels.cursor = redCursorAt({100, 200});
    // The maximised frame sticks out by 8 on three sides and is cut to the screen. The client area
    // starts at x = -5 and is cut to 0, so the cursor lands at (100 - 0, 200 - 30) = (100, 170);
    // measured from the uncut edge, x would be 105.
    const Rect frame = c.clientArea ? Rect{-13, 0, 803, 638} : Rect{-8, -8, 1928, 1048};
    desktop.windows.push_back(shown(7, frame, {-5, 30, 795, 630}));
    desktop.foreground = 7;
    TScreenGrabber shot(desktop, pixels);
    shot.ActiveWindow = true;
    shot.ClientArea = c.clientArea;

    TBitmap image = shot.TakeShot();

    ASSERT_EQ(std::vector<Rect>{c.expectedCopy}, pixels.copied);
    EXPECT_EQ(bd24Bit, image.bitDepth());
    EXPECT_EQ(c.expectedCopy.width(), image.width());
    EXPECT_EQ(c.expectedCopy.height(), image.height());
    EXPECT_EQ(screenPixel(pixels, c.expectedCopy.left, c.expectedCopy.top), pixelOf(image, 0, 0));
    // The extra parentheses keep the preprocessor from splitting the braced list at its commas
    // into several macro arguments.
    EXPECT_EQ((Bgr{0, 0, 255}), pixelOf(image, c.expectedCursor.x, c.expectedCursor.y));
    EXPECT_EQ((Bgr{0, 0, 255}), pixelOf(image, c.expectedCursor.x + 1, c.expectedCursor.y + 1));
    const int right = c.expectedCursor.x + 2;
    EXPECT_EQ(
        screenPixel(pixels, c.expectedCopy.left + right, c.expectedCopy.top + c.expectedCursor.y),
        pixelOf(image, right, c.expectedCursor.y));
  }
}

TEST_F(ScreenGrabberTest, DesktopIgnoresClientAreaAndTheForegroundWindow) {
  showForeground(shown(3, {10, 10, 200, 200}, {12, 30, 198, 198}));
  grabber.ClientArea = true;
  grabber.IncludeMouseCursor = false;

  TBitmap image = grabber.TakeShot();

  EXPECT_EQ(std::vector<Rect>{(Rect{0, 0, 1920, 1080})}, screen.copied);
  EXPECT_EQ(1920, image.width());
  EXPECT_EQ(1080, image.height());
  EXPECT_EQ(screenPixel(screen, 1919, 1079), pixelOf(image, 1919, 1079));
}

// The search starts at the foreground window and goes down the list: 1 is minimised, 2 is
// invisible, 3 is the first that qualifies. Window 4 lies lower, so the width is 350 - 50 = 300,
// not 500.
TEST_F(ScreenGrabberTest, SkipsInvisibleAndMinimisedWindowsDownTheStackingOrder) {
  windows.windows = {
      minimised(1, {0, 0, 100, 100}),
      invisible(2, {0, 0, 200, 200}),
      shown(3, {50, 60, 350, 260}),
      shown(4, {0, 0, 500, 500}),
  };
  windows.foreground = 1;
  grabber.ActiveWindow = true;

  TBitmap image = grabber.TakeShot();

  EXPECT_EQ(std::vector<Rect>{(Rect{50, 60, 350, 260})}, screen.copied);
  EXPECT_EQ(300, image.width());
}

// With foreground id 0 the grabber must fall back neither to the shown window nor to the desktop.
// The cursor must not be queried either, so the target has to be settled first.
TEST_F(ScreenGrabberTest, NothingToTakeGivesAnEmptyImageWithoutTouchingTheScreen) {
  struct Case {
    const char* name;
    std::vector<Window> windows;
    WindowId foreground;
  } cases[] = {
      {"no foreground window", {shown(1, {0, 0, 10, 10})}, 0},
      {"only hidden windows", {minimised(1, {0, 0, 10, 10}), invisible(2, {0, 0, 10, 10})}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeWindowSystem desktop;
    desktop.windows = c.windows;
    desktop.foreground = c.foreground;
    FakeScreenPixels pixels;
    TScreenGrabber shot(desktop, pixels);
    shot.ActiveWindow = true;

    EXPECT_TRUE(shot.TakeShot().isEmpty());
    EXPECT_EQ(0, pixels.cursorQueries);
    EXPECT_TRUE(pixels.copied.empty());
  }
}

// Right and bottom edges are exclusive: a frame that starts at x = 1920 or ends at x = 0 shares no
// column with the screen's 0 to 1919.
TEST_F(ScreenGrabberTest, WindowOffThePrimaryScreenGivesAnEmptyImage) {
  const Rect offScreen[] = {
      {1920, 100, 2720, 700},  // wholly on a monitor to the right
      {-800, 100, 0, 700},     // to the left
      {100, 1080, 500, 1400},  // below
  };
  grabber.ActiveWindow = true;
  for (const Rect& frame : offScreen) {
    windows.windows = {shown(5, frame, frame)};
    windows.foreground = 5;
    EXPECT_TRUE(grabber.TakeShot().isEmpty()) << frame.left << "," << frame.top;
  }
  EXPECT_TRUE(screen.copied.empty());
}

// The window system answers "visible" but the window is closed before its rectangle is read.
class ClosingWindowSystem : public FakeWindowSystem {
 public:
  // False makes reading the window rectangle fail; true lets it succeed, so that the shot fails at
  // the client rectangle instead.
  bool closeOnClientQuery = false;
  std::optional<Rect> windowRect(WindowId window) override {
    return closeOnClientQuery ? FakeWindowSystem::windowRect(window) : std::nullopt;
  }
  std::optional<Rect> clientRect(WindowId) override { return std::nullopt; }
};

TEST_F(ScreenGrabberTest, WindowThatVanishesDuringTheShotGivesAnEmptyImage) {
  for (bool clientArea : {false, true}) {
    ClosingWindowSystem desktop;
    desktop.closeOnClientQuery = clientArea;
    desktop.windows = {shown(9, {0, 0, 300, 300})};
    desktop.foreground = 9;
    FakeScreenPixels pixels;
    TScreenGrabber shot(desktop, pixels);
    shot.ActiveWindow = true;
    shot.ClientArea = clientArea;

    EXPECT_TRUE(shot.TakeShot().isEmpty());
    EXPECT_TRUE(pixels.copied.empty());
  }
}

TEST_F(ScreenGrabberTest, UnreadablePixelsGiveAnEmptyImage) {
  screen.failCopy = true;
  EXPECT_TRUE(grabber.TakeShot().isEmpty());
}

// The window covers 100 to 399 on both axes. A two-pixel cursor at x = 97 reaches only 98, and one
// at y = 400 starts on the exclusive bottom edge. The whole image is compared, since a misplaced
// cursor could turn up anywhere.
TEST_F(ScreenGrabberTest, CursorIsLeftOutWhenSwitchedOffOrOutsideTheTarget) {
  showForeground(shown(2, {100, 100, 400, 400}));
  grabber.ActiveWindow = true;
  struct Case {
    const char* name;
    bool include;
    Point position;
  } cases[] = {
      {"switched off, cursor inside", false, {150, 150}},
      {"switched on, cursor left of the window", true, {97, 150}},
      {"switched on, cursor below the window", true, {150, 400}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    screen.cursor = redCursorAt(c.position);
    grabber.IncludeMouseCursor = c.include;

    TBitmap image = grabber.TakeShot();

    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        ASSERT_EQ(screenPixel(screen, 100 + x, 100 + y), pixelOf(image, x, y)) << x << "," << y;
      }
    }
  }
}

// The cursor covers x 99 to 100 and y 399 to 400, so only screen pixel (100, 399) is inside the
// window, which is image pixel (0, 299).
TEST_F(ScreenGrabberTest, CursorAcrossTheImageEdgeKeepsItsVisiblePart) {
  showForeground(shown(2, {100, 100, 400, 400}));
  grabber.ActiveWindow = true;
  screen.cursor = redCursorAt({99, 399});  // one pixel column and row inside the window

  TBitmap image = grabber.TakeShot();

  EXPECT_EQ((Bgr{0, 0, 255}), pixelOf(image, 0, 299));
  EXPECT_EQ(screenPixel(screen, 101, 399), pixelOf(image, 1, 299));
  EXPECT_EQ(screenPixel(screen, 100, 398), pixelOf(image, 0, 298));
}

// The position is where the hotspot lies, so the cursor's top-left corner is (500 - 1, 300 - 1) =
// (499, 299) and its last pixel is (500, 300).
TEST_F(ScreenGrabberTest, CursorHotspotShiftsTheCursorUpAndLeft) {
  CursorImage cursor = redCursorAt({500, 300});
  cursor.hotspot = {1, 1};
  screen.cursor = cursor;

  TBitmap image = grabber.TakeShot();

  EXPECT_EQ((Bgr{0, 0, 255}), pixelOf(image, 499, 299));
  EXPECT_EQ((Bgr{0, 0, 255}), pixelOf(image, 500, 300));
  EXPECT_EQ(screenPixel(screen, 501, 300), pixelOf(image, 501, 300));
}

TEST_F(ScreenGrabberTest, EachShotIsANewImageThatLaterShotsLeaveAlone) {
  grabber.IncludeMouseCursor = false;
  TBitmap first = grabber.TakeShot();
  // Changing the screen between the shots would show in the first image if both shared one pixel
  // buffer.
  screen.pixelAt = [](int, int) { return FakeScreenPixels::Bgr{9, 9, 9}; };

  TBitmap second = grabber.TakeShot();

  EXPECT_EQ((Bgr{9, 9, 9}), pixelOf(second, 5, 7));
  EXPECT_EQ((Bgr{5, 7, 12}), pixelOf(first, 5, 7));
}

// StartShot already gives the image its final size, but the copy happens only when arrive runs.
// The cursor at (110, 120) lands at (10, 20), measured from the window's corner.
TEST_F(ScreenGrabberTest, PixelsThatArriveLaterAreInTheShotOnceItsArrivalRan) {
  screen.arriveLater = true;
  screen.cursor = redCursorAt({110, 120});
  showForeground(shown(2, {100, 100, 400, 400}));
  grabber.ActiveWindow = true;

  PendingShot shot = grabber.StartShot();

  ASSERT_TRUE(shot.arrive);
  EXPECT_EQ(300, shot.image.width());
  EXPECT_EQ(300, shot.image.height());
  EXPECT_TRUE(screen.copied.empty());
  shot.arrive(shot.image);
  EXPECT_EQ(std::vector<Rect>{(Rect{100, 100, 400, 400})}, screen.copied);
  EXPECT_EQ(screenPixel(screen, 399, 399), pixelOf(shot.image, 299, 299));
  // The cursor read at the start is drawn over the pixels that came.
  EXPECT_EQ((Bgr{0, 0, 255}), pixelOf(shot.image, 10, 20));
}

TEST_F(ScreenGrabberTest, PixelsThatNeverArriveGiveAnEmptyImage) {
  screen.arriveLater = true;
  screen.failCopy = true;

  PendingShot shot = grabber.StartShot();
  ASSERT_TRUE(shot.arrive);
  shot.arrive(shot.image);

  EXPECT_TRUE(shot.image.isEmpty());
  EXPECT_TRUE(grabber.TakeShot().isEmpty());
}

// Each channel becomes source + background * (255 - alpha) / 255, rounded to nearest. Blue at
// alpha 0x80 is 0 + 200 * 127 / 255 = 99.6, so 100; at alpha 0x10 it is 200 * 239 / 255 = 187.45,
// so 187.
TEST(DrawCursorTest, BlendsPremultipliedPixelsByTheirAlpha) {
  struct Case {
    const char* name;
    std::uint32_t argb;
    Bgr expected;  // over blue 200, green 100, red 0
  } cases[] = {
      {"opaque", 0xff102030, {0x30, 0x20, 0x10}},
      {"transparent", 0x00000000, {200, 100, 0}},
      {"half: source plus 127/255 of the background", 0x80400000, {100, 50, 64}},
      {"channel above alpha saturates", 0x10ff0000, {187, 94, 255}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::uint8_t pixel[3] = {200, 100, 0};
    DrawCursor({1, 1, {0, 0}, {0, 0}, {c.argb}}, {0, 0}, {pixel, 3, 1, 1});
    EXPECT_EQ(c.expected, (Bgr{pixel[0], pixel[1], pixel[2]}));
  }
}

// A 2 x 2 cursor needs four pixels and gets one. It is refused as a whole, although that one pixel
// would cover the target.
TEST(DrawCursorTest, CursorWithTooFewPixelsIsNotDrawn) {
  std::uint8_t pixel[3] = {1, 2, 3};
  DrawCursor({2, 2, {0, 0}, {0, 0}, {kOpaqueRed}}, {0, 0}, {pixel, 3, 1, 1});
  EXPECT_EQ((Bgr{1, 2, 3}), (Bgr{pixel[0], pixel[1], pixel[2]}));
}

}  // namespace
}  // namespace morvane
