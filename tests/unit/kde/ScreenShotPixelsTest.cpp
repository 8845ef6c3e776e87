/*
 * Checks two ways of turning KWin's raw screenshot bytes into packed blue-green-red pixels.
 * CopyScreenShot takes the complete bytes and cuts out an area of the screen, while ScreenShotRows
 * takes the bytes as they arrive and fills a whole target. Both rely on the reply map for size,
 * stride and format, so the tests build that map from a QImage and then alter single entries. The
 * helpers copied and arrived wrap the two ways and return no value on refusal, which lets the
 * tests compare plain lists of pixels.
 */
#include "platform/kde/ScreenShotPixels.h"

#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <utility>
#include <vector>

namespace morvane {
namespace {

struct Bgr {
  // The channels are int rather than bytes, so they can be built from store values and compared
  // with a tolerance without wrapping below zero.
  int b, g, r;
  friend bool operator==(const Bgr&, const Bgr&) = default;
};

QVariantMap replyFor(const QImage& image) {
  return {{"type", "raw"},
          {"width", image.width()},
          {"height", image.height()},
          {"stride", qlonglong(image.bytesPerLine())},
          {"format", int(image.format())}};
}

QByteArray bytesOf(const QImage& image) {
  return QByteArray(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes());
}

// Copies `area` and answers its pixels, or nothing when the copy was refused.
std::optional<std::vector<Bgr>> copied(const QByteArray& bytes, const QVariantMap& reply,
                                       Point screen, const Rect& area) {
  // The store holds just the area, three bytes a pixel with no padding between rows, so the loop
  // below can walk it in steps of three.
  std::vector<std::uint8_t> store(std::size_t(area.width()) * area.height() * 3);
  const Bgr24View view{store.data(), area.width() * 3, area.width(), area.height()};
  if (!CopyScreenShot(bytes, reply, screen, area, view)) return std::nullopt;
  std::vector<Bgr> pixels;
  for (std::size_t i = 0; i < store.size(); i += 3) {
    pixels.push_back({store[i], store[i + 1], store[i + 2]});
  }
  return pixels;
}

TEST(ScreenShotPixels, EveryFormatKWinSendsGivesTheColoursShownOverBlack) {
  struct Case {
    QImage::Format format;
    QRgb pixel;  // as stored (premultiplied formats hold premultiplied values)
    Bgr expected;
  };
  // Over black, a premultiplied pixel shows its stored channels as they are, so 0x40, 0x20, 0x00
  // at alpha 0x80 stays the same. A straight one must be scaled: 0x80 * 0x80 / 255 is about 0x40,
  // and 0x40 * 0x80 / 255 about 0x20.
  const Case cases[] = {
      {QImage::Format_ARGB32_Premultiplied, qRgba(0x10, 0x20, 0x30, 0xFF), {0x30, 0x20, 0x10}},
      {QImage::Format_ARGB32_Premultiplied, qRgba(0x40, 0x20, 0x00, 0x80), {0x00, 0x20, 0x40}},
      {QImage::Format_ARGB32, qRgba(0x10, 0x20, 0x30, 0xFF), {0x30, 0x20, 0x10}},
      // Straight alpha: half of each channel shows.
      {QImage::Format_ARGB32, qRgba(0x80, 0x40, 0x00, 0x80), {0x00, 0x20, 0x40}},
      {QImage::Format_RGB32, qRgb(0x01, 0x02, 0x03), {0x03, 0x02, 0x01}},
      {QImage::Format_RGBA8888, qRgba(0x11, 0x22, 0x33, 0xFF), {0x33, 0x22, 0x11}},
      {QImage::Format_RGBX8888, qRgb(0x11, 0x22, 0x33), {0x33, 0x22, 0x11}},
  };
  for (const Case& c : cases) {
    QImage image(4, 3, c.format);
    image.fill(Qt::black);
    // setPixel takes straight colours in every format but the premultiplied ones.
    image.setPixel(2, 1, c.pixel);
    // The area runs from x 1 up to but not including 4 in row 1 alone, so three pixels come back
    // and the one set at (2, 1) is the second of them. A mistake in the area's offset would move
    // it.
    const auto pixels = copied(bytesOf(image), replyFor(image), {4, 3}, {1, 1, 4, 2});
    ASSERT_TRUE(pixels) << c.format;
    ASSERT_EQ(pixels->size(), 3u);
    EXPECT_EQ((*pixels)[0], (Bgr{0, 0, 0})) << c.format;
    const Bgr got = (*pixels)[1];
    // One step of difference is allowed, as scaling by alpha may round either way.
    EXPECT_NEAR(got.b, c.expected.b, 1) << c.format;
    EXPECT_NEAR(got.g, c.expected.g, 1) << c.format;
    EXPECT_NEAR(got.r, c.expected.r, 1) << c.format;
  }
}

TEST(ScreenShotPixels, RowsArePaddedAsTheStrideSays) {
  // Each row padded to 16 bytes beyond its pixels; a copy that ignored the stride would shift.
  QImage image(2, 2, QImage::Format_RGB32);
  image.fill(Qt::black);
  image.setPixel(1, 1, qRgb(0xFF, 0, 0));
  QByteArray padded;
  for (int y = 0; y < 2; ++y) {
    // Two pixels of four bytes make 8, and the 16 filler bytes bring each row to the stride of 24
    // set below. The filler is not zero, so reading it as pixels would not pass for black.
    padded.append(reinterpret_cast<const char*>(image.constScanLine(y)), 8);
    padded.append(16, '\x7f');
  }
  QVariantMap reply = replyFor(image);
  reply["stride"] = 24;
  const auto pixels = copied(padded, reply, {2, 2}, {0, 0, 2, 2});
  ASSERT_TRUE(pixels);
  // Red is the last channel in this order, and the pixel at (1, 1) is the last of the four.
  EXPECT_EQ(*pixels, (std::vector<Bgr>{{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0xFF}}));
}

TEST(ScreenShotPixels, APictureAtTwiceTheScaleIsBroughtToTheScreensSize) {
  QImage image(4, 4, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::black);
  for (int y = 2; y < 4; ++y) {
    for (int x = 2; x < 4; ++x) image.setPixel(x, y, qRgb(0, 0xFF, 0));
  }
  // The screen is given as 2 by 2 for a picture of 4 by 4, so each screen pixel stands for a block
  // of 2 by 2. The area's single pixel at (1, 1) covers picture pixels 2 and 3 both ways, which is
  // the green block.
  const auto pixels = copied(bytesOf(image), replyFor(image), {2, 2}, {1, 1, 2, 2});
  ASSERT_TRUE(pixels);
  EXPECT_EQ(*pixels, (std::vector<Bgr>{{0, 0xFF, 0}}));
}

TEST(ScreenShotPixels, RepliesThatDoNotDescribeTheBytesAreRefused) {
  QImage image(4, 3, QImage::Format_ARGB32);
  image.fill(Qt::white);
  const QByteArray bytes = bytesOf(image);
  const QVariantMap good = replyFor(image);
  // Changes one entry of an otherwise correct reply, so a refusal can be put down to that entry.
  auto with = [&](const char* key, const QVariant& value) {
    QVariantMap reply = good;
    reply[key] = value;
    return reply;
  };
  // The picture takes 4 * 3 * 4 = 48 bytes, and one missing byte is enough for refusal.
  EXPECT_FALSE(copied(bytes.left(bytes.size() - 1), good, {4, 3}, {0, 0, 4, 3}));
  // A row of four pixels needs 16 bytes, so a stride of 8 would make rows overlap.
  EXPECT_FALSE(copied(bytes, with("stride", 8), {4, 3}, {0, 0, 4, 3}));
  EXPECT_FALSE(copied(bytes, with("format", int(QImage::Format_Indexed8)), {4, 3}, {0, 0, 4, 3}));
  EXPECT_FALSE(copied(bytes, with("format", 999), {4, 3}, {0, 0, 4, 3}));
  EXPECT_FALSE(copied(bytes, with("width", 0), {4, 3}, {0, 0, 4, 3}));
  EXPECT_FALSE(copied(bytes, good, {4, 3}, {2, 0, 6, 3}));  // beyond the right edge
  // The unchanged reply with the full area passes, which shows that the refusals above come from
  // what was altered.
  EXPECT_TRUE(copied(bytes, good, {4, 3}, {0, 0, 4, 3}));
}

// Feeds `bytes` to the rows in pieces of `piece` bytes, as reads from the pipe would bring them,
// and answers the target's pixels, or nothing when the picture was refused or incomplete.
std::optional<std::vector<Bgr>> arrived(const QByteArray& bytes, const QVariantMap& reply,
                                        Point size, std::size_t piece) {
  std::vector<std::uint8_t> store(std::size_t(size.x) * size.y * 3);
  const Bgr24View view{store.data(), size.x * 3, size.x, size.y};
  // The rows write into the store through the view, so the store has to outlive them and is read
  // only after finish() has agreed.
  ScreenShotRows rows(reply, view);
  if (!rows.described()) return std::nullopt;
  qsizetype sent = 0;
  // The space is asked for again after each piece, since received() moves the place where the next
  // bytes belong. An empty space ends the feeding even when bytes are left over.
  for (std::span<char> space = rows.space(); !space.empty() && sent < bytes.size();
       space = rows.space()) {
    // The smallest of the three limits keeps the copy inside the offered space and inside the
    // bytes still unsent, so a piece larger than the space is simply split.
    const std::size_t count =
        std::min({space.size(), piece, std::size_t(bytes.size() - sent)});
    std::copy_n(bytes.constData() + sent, count, space.data());
    rows.received(count);
    sent += qsizetype(count);
  }
  if (!rows.finish()) return std::nullopt;
  std::vector<Bgr> pixels;
  for (std::size_t i = 0; i < store.size(); i += 3) {
    pixels.push_back({store[i], store[i + 1], store[i + 2]});
  }
  return pixels;
}

// A picture of distinct pixels, each row padded beyond its pixels, as straight ARGB32 (KWin's
// screen pictures) or premultiplied (its area pictures), with some translucent pixels.
struct PaddedPicture {
  QByteArray bytes;
  QVariantMap reply;
  std::vector<Bgr> shown;  // the colours over black
};

PaddedPicture paddedPicture(int width, int height, QImage::Format format) {
  QImage straight(width, height, QImage::Format_ARGB32);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Every third diagonal is half transparent, so neighbouring pixels in a row differ in alpha
      // as well as in colour.
      const int alpha = (x + y) % 3 == 0 ? 0x80 : 0xFF;
      straight.setPixel(x, y, qRgba((x * 7) & 0xFF, (y * 5) & 0xFF, (x + y) & 0xFF, alpha));
    }
  }
  const QImage image = straight.convertToFormat(format);
  // Premultiplying a colour by its alpha gives what it looks like over black, so Qt's own
  // conversion supplies the expected colours for both formats.
  const QImage shown = straight.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  PaddedPicture picture{{}, replyFor(image), {}};
  constexpr int kPadding = 12;
  // The reply must state the padded row length, for example 9 * 4 + 12 = 48 bytes for a picture
  // nine pixels wide.
  picture.reply["stride"] = qlonglong(image.bytesPerLine() + kPadding);
  for (int y = 0; y < height; ++y) {
    picture.bytes.append(reinterpret_cast<const char*>(image.constScanLine(y)),
                         image.bytesPerLine());
    picture.bytes.append(kPadding, '\x5a');
    for (int x = 0; x < width; ++x) {
      // For this format pixel() returns the stored premultiplied value without dividing the alpha
      // out again, which is what the comparison needs.
      const QRgb pixel = shown.pixel(x, y);
      picture.shown.push_back({qBlue(pixel), qGreen(pixel), qRed(pixel)});
    }
  }
  return picture;
}

TEST(ScreenShotRows, RowsArrivingInPiecesOfAnySizeGiveThePictureAsShown) {
  // 70 rows: more than are converted at once, so the rows left over move along.
  for (const QImage::Format format :
       {QImage::Format_ARGB32, QImage::Format_ARGB32_Premultiplied}) {
    const PaddedPicture picture = paddedPicture(9, 70, format);
    const std::size_t stride = picture.reply["stride"].toULongLong();
    // With a stride of 48 the pieces are 1, 5, 47, 48, 339 and 3360 bytes. They split single
    // pixels, drift by one byte a row, match rows exactly, span several rows with a remainder, and
    // offer the whole picture at once.
    for (const std::size_t piece : {std::size_t(1), std::size_t(5), stride - 1, stride,
                                    stride * 7 + 3, std::size_t(picture.bytes.size())}) {
      const auto pixels = arrived(picture.bytes, picture.reply, {9, 70}, piece);
      ASSERT_TRUE(pixels) << format << " in pieces of " << piece;
      EXPECT_EQ(*pixels, picture.shown) << format << " in pieces of " << piece;
    }
  }
}

TEST(ScreenShotRows, TheLastRowMayComeWithoutItsPaddingButNotShort) {
  const PaddedPicture picture = paddedPicture(4, 3, QImage::Format_ARGB32);
  // The 12 is the padding that paddedPicture adds to a row. Here rows are 28 bytes, so 84 bytes
  // become 72; taking one more cuts into the last pixel and has to be refused.
  const QByteArray unpadded = picture.bytes.left(picture.bytes.size() - 12);
  EXPECT_EQ(arrived(unpadded, picture.reply, {4, 3}, 64), picture.shown);
  EXPECT_FALSE(arrived(unpadded.left(unpadded.size() - 1), picture.reply, {4, 3}, 64));
  EXPECT_FALSE(arrived(picture.bytes.left(picture.bytes.size() / 2), picture.reply, {4, 3}, 64));
}

TEST(ScreenShotRows, APictureAtTwiceTheScaleIsBroughtToTheTargetsSize) {
  QImage image(4, 2, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::black);
  for (int y = 0; y < 2; ++y) {
    for (int x = 2; x < 4; ++x) image.setPixel(x, y, qRgb(0, 0xFF, 0));
  }
  // A row is 16 bytes: pieces of 3 split pixels, while 32 offers both rows together.
  for (const std::size_t piece : {std::size_t(3), std::size_t(32)}) {
    EXPECT_EQ(arrived(bytesOf(image), replyFor(image), {2, 1}, piece),
              (std::vector<Bgr>{{0, 0, 0}, {0, 0xFF, 0}}));
  }
  // Twenty bytes are one full row and a single pixel of the second, so the picture is incomplete.
  EXPECT_FALSE(arrived(bytesOf(image).left(20), replyFor(image), {2, 1}, 32));
}

TEST(ScreenShotRows, RepliesThatDescribeNoPictureAreRefused) {
  const QImage image(4, 3, QImage::Format_ARGB32);
  const QVariantMap good = replyFor(image);
  for (const auto& [key, value] : std::vector<std::pair<QString, QVariant>>{
           {"stride", 8}, {"format", int(QImage::Format_Indexed8)}, {"format", 999},
           {"width", 0}, {"height", -1}}) {
    QVariantMap reply = good;
    reply[key] = value;
    // Room for 4 by 3 pixels of three bytes, 12 bytes a row. No picture bytes are sent, as the
    // reply alone decides described().
    std::uint8_t pixels[36];
    EXPECT_FALSE(ScreenShotRows(reply, {pixels, 12, 4, 3}).described()) << key.toStdString();
  }
}

}  // namespace
}  // namespace morvane
