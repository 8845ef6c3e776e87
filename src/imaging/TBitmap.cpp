/*
 * Keeps a picture behind a shared pointer that is never null, so copying a bitmap copies no pixels
 * until own() has to clone them for a change. Screen-format bytes enter through FromScreenFormat()
 * and stay top row first until setBitDepth() turns them into the bottom-up store that pixels() and
 * draw() work on. Resizing builds a new picture, draws the old one onto it and then takes its
 * place. Reading through pictureRow() works with either form, whereas row() needs the store.
 */
#include "imaging/TBitmap.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <utility>

#include "imaging/ImagingErrors.h"
#include "platform/Clipboard.h"

namespace morvane {

namespace {

constexpr std::uint8_t kWhite = 0xFF;

std::size_t packedRowBytes(int width) {
  return std::size_t(width) * 3;
}

}  // namespace

// The static pointer holds a reference of its own, so own() sees a count above 1 and clones before
// anything could write into the shared empty picture.
const std::shared_ptr<TBitmap::Picture>& TBitmap::EmptyPicture() {
  // Never destroyed: when the window system ends the process from inside its own code, captures
  // are still written while the objects made after that exit was prepared are destroyed.
  static const auto* const empty = new std::shared_ptr<Picture>(std::make_shared<Picture>());
  return *empty;
}

TBitmap::TBitmap() : picture_(EmptyPicture()) {}

TBitmap::TBitmap(int width, int height) : TBitmap() {
  resize(width, height);
}

TBitmap::TBitmap(TBitmap&& other) noexcept
    : picture_(std::exchange(other.picture_, EmptyPicture())) {}

TBitmap& TBitmap::operator=(TBitmap&& other) noexcept {
  // Moving a bitmap onto itself keeps its picture, because the old pointer is taken out first and
  // assigned last.
  picture_ = std::exchange(other.picture_, EmptyPicture());
  return *this;
}

TBitmap TBitmap::ForOverwrite(int width, int height) {
  TBitmap bitmap = Blank(width, height, bd24Bit);
  if (bitmap.isEmpty()) {
    return bitmap;
  }
  const std::ptrdiff_t s = bitmap.stride();
  const std::size_t rowBytes = packedRowBytes(width);
  Picture& p = bitmap.own();
  p.store.resize(std::size_t(s) * std::size_t(height));
  // Width 5 has 15 pixel bytes in a stride of 16, so one byte per row is cleared; width 4 fills
  // its 12 exactly.
  if (std::size_t(s) != rowBytes) {
    for (int y = 0; y < height; ++y) {
      std::memset(p.store.data() + y * s + rowBytes, 0, std::size_t(s) - rowBytes);
    }
  }
  return bitmap;
}

TBitmap TBitmap::Blank(int width, int height, TBitDepth depth) {
  if (width < 0 || height < 0) {
    throw std::invalid_argument("a picture cannot have a negative size");
  }
  TBitmap bitmap;
  Picture& p = bitmap.own();
  p.width = width;
  p.height = height;
  p.depth = depth;
  return bitmap;
}

bool TBitmap::FitsScreenFormat(int width, int height, std::size_t bytes) {
  // The signs are tested first, since a negative size would wrap to a huge one when converted to
  // std::size_t.
  return width >= 0 && height >= 0 && bytes == packedRowBytes(width) * std::size_t(height);
}

TBitmap TBitmap::FromScreenFormat(int width, int height, std::vector<std::uint8_t> bgrTopDown,
                                  std::optional<Palette> palette) {
  if (!FitsScreenFormat(width, height, bgrTopDown.size())) {
    throw std::invalid_argument("screen-format pixels do not match the picture size");
  }
  TBitmap bitmap = Blank(width, height, bdDevice);
  Picture& p = bitmap.own();
  p.screenCopy = std::move(bgrTopDown);
  p.palette = std::move(palette);
  return bitmap;
}

TBitmap TBitmap::FromClipboard(Clipboard& clipboard) {
  auto image = clipboard.image();
  // Checking the size here makes a mismatched clipboard image fail with the clipboard message
  // instead of FromScreenFormat()'s invalid_argument.
  if (!image || !FitsScreenFormat(image->width, image->height, image->bgr.size())) {
    throw std::runtime_error(kUnsupportedClipboardData);
  }
  return FromScreenFormat(image->width, image->height, std::move(image->bgr));
}

TBitmap::Picture& TBitmap::own() {
  if (picture_.use_count() > 1) {
    // Pointers fetched before this clone still refer to the old picture, so callers take theirs
    // afterwards.
    picture_ = std::make_shared<Picture>(*picture_);
  }
  return *picture_;
}

void TBitmap::setBitDepth(TBitDepth depth) {
  if (depth == bitDepth()) {
    return;
  }
  if (depth != bd24Bit && depth != bdDevice) {
    throw std::invalid_argument("only bd24Bit and bdDevice pictures are supported");
  }
  // A store kept under bdDevice goes on holding the picture: a screen-format copy beside it would
  // only repeat it, at the cost of the whole picture again.
  if (!isEmpty() && depth == bd24Bit) {
    buildStoreFromScreenCopy();
  }
  own().depth = depth;
}

void TBitmap::buildStoreFromScreenCopy() {
  Picture& p = own();
  // A store already kept under bdDevice holds the picture and is used as it is.
  if (p.store.empty()) {
    const std::ptrdiff_t s = stride();
    p.store.assign(std::size_t(s) * std::size_t(p.height), 0);
    for (int y = 0; y < p.height; ++y) {
      // Flips the row order: with height 3, screen row 0 goes to store row 2. The padding keeps
      // the zeros from assign().
      std::memcpy(p.store.data() + (p.height - 1 - y) * s,
                  p.screenCopy.data() + y * packedRowBytes(p.width), packedRowBytes(p.width));
    }
  }
  // Once the store holds the picture the screen-format copy would only go stale. Emptying a
  // vector keeps its memory; swapping with an empty one gives it back.
  std::vector<std::uint8_t>().swap(p.screenCopy);
}

void TBitmap::setWidth(int width) {
  resize(width, height());
}

void TBitmap::setHeight(int height) {
  resize(width(), height);
}

void TBitmap::resize(int width, int height) {
  TBitmap resized = ForOverwrite(width, height);
  if (!resized.isEmpty()) {
    const Bgr24View to = resized.pixels();
    for (int y = 0; y < height; ++y) {
      std::memset(to.row(y), kWhite, packedRowBytes(width));
    }
    // An empty old picture draws nothing and leaves the new one white. The old picture must live
    // until this is done, so it is replaced last.
    resized.draw(0, 0, *this);
  }
  resized.own().palette = palette();
  *this = std::move(resized);
}

void TBitmap::draw(int x, int y, const TBitmap& source) {
  if (source.isEmpty() || isEmpty()) {
    return;
  }
  if (bitDepth() != bd24Bit) {
    throw std::logic_error("only a bd24Bit picture can be drawn on");
  }
  // Drawing a picture onto itself must read the pixels as they were before.
  const TBitmap from = source;
  // If `source` is this very picture, `from` raises the use count, so pixels() clones and the
  // reads stay on the old pixels.
  const Bgr24View to = pixels();
  // The range is in source columns: x = -2 with a source 5 wide and a target 4 wide gives 2 to 5,
  // landing in columns 0 to 2.
  const int left = std::max(0, -x);
  const int right = std::min(from.width(), width() - x);
  const int top = std::max(0, -y);
  const int bottom = std::min(from.height(), height() - y);
  // A negative width would reach memcpy as a huge size; an empty range of rows just skips the
  // loop.
  if (left >= right) {
    return;
  }
  for (int sy = top; sy < bottom; ++sy) {
    std::memcpy(to.row(y + sy) + std::ptrdiff_t(x + left) * 3, from.pictureRow(sy) + left * 3,
                packedRowBytes(right - left));
  }
}

void TBitmap::setPalette(std::optional<Palette> palette) {
  own().palette = std::move(palette);
}

std::size_t TBitmap::pixelBytes() const {
  // Capacity counts memory that is held but not filled; bitmaps sharing a picture each report all
  // of it.
  return picture_->store.capacity() + picture_->screenCopy.capacity();
}

TBitmap TBitmap::withPixelStore() const {
  TBitmap picture = *this;
  if (!hasPixelStore() && !isEmpty()) {
    // The conversion detaches the copy, so this bitmap keeps its screen-format bytes.
    picture.setBitDepth(bd24Bit);
  }
  return picture;
}

const std::uint8_t* TBitmap::row(int y) const {
  if (!hasPixelStore() || y < 0 || y >= height()) {
    throw std::out_of_range("no such row in the pixel store");
  }
  return picture_->store.data() + (height() - 1 - y) * stride();
}

const std::uint8_t* TBitmap::pictureRow(int y) const {
  if (hasPixelStore()) {
    return row(y);
  }
  // Here y is not checked: the caller keeps it from 0 to height - 1.
  return picture_->screenCopy.data() + std::size_t(y) * packedRowBytes(width());
}

Bgr24View TBitmap::pixels() {
  // Tested before the depth, so an empty bdDevice picture gets an empty view, not an exception.
  if (isEmpty()) {
    return {nullptr, 0, width(), height()};
  }
  if (bitDepth() != bd24Bit) {
    throw std::logic_error("only a bd24Bit picture has writable pixels");
  }
  Picture& p = own();
  const std::ptrdiff_t s = stride();
  // Starts at the last stored row and steps backwards: with height 3 and stride 16, row 0 is at
  // byte 32 and row 2 at byte 0.
  return {p.store.data() + (p.height - 1) * s, -s, p.width, p.height};
}

}  // namespace morvane
