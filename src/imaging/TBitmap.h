#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "platform/PixelView.h"

namespace morvane {

class Clipboard;

// Pixel layout code of a TBitmap.
enum TBitDepth {
  bdDevice = 0,  // the display's own layout only (a clipboard picture)
  bd1Bit = 1,
  bd4Bit = 2,
  bd8Bit = 3,
  bd15Bit = 4,
  bd16Bit = 5,
  bd24Bit = 6,  // 3 bytes per pixel: blue, green, red
  bd32Bit = 7,
  bdCustom = 8,
};

struct PaletteEntry {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  friend bool operator==(const PaletteEntry&, const PaletteEntry&) = default;
};

// A logical palette that travels with a clipboard picture. `halftone` marks one the display
// system made up as a substitute; it says nothing about the picture, so files leave it out.
struct Palette {
  std::vector<PaletteEntry> entries;
  bool halftone = false;
};

// The capture image. A bd24Bit picture lives in a pixel store of bottom-up rows, each row
// 3 x width bytes padded with zeros to a multiple of 4. A bdDevice picture lives in its
// screen-format copy (24-bit blue-green-red, top row first, rows packed: the layout the display
// hands out) and may keep a pixel store beside it. Copies share one picture until either
// changes it (copy on write); a moved-from bitmap is empty.
class TBitmap {
 public:
  TBitmap();
  // A white bd24Bit picture of the given size.
  TBitmap(int width, int height);
  // A bd24Bit picture of the given size for a caller that writes every pixel itself (a screen
  // grab): the pixels are left as the allocator hands them out; only the row padding is zeroed.
  static TBitmap ForOverwrite(int width, int height);
  TBitmap(const TBitmap&) = default;
  TBitmap& operator=(const TBitmap&) = default;
  TBitmap(TBitmap&& other) noexcept;
  TBitmap& operator=(TBitmap&& other) noexcept;
  // A bdDevice picture adopting a screen-format copy of exactly 3 x width x height bytes.
  static TBitmap FromScreenFormat(int width, int height, std::vector<std::uint8_t> bgrTopDown,
                                  std::optional<Palette> palette = std::nullopt);
  // Copies the picture on the clipboard; fails with "未対応のクリップボード データです" when the
  // clipboard holds none.
  static TBitmap FromClipboard(Clipboard& clipboard);

  int width() const { return picture_->width; }
  int height() const { return picture_->height; }
  // Width or height 0: there are no pixels to read or write.
  bool isEmpty() const { return width() == 0 || height() == 0; }

  TBitDepth bitDepth() const { return picture_->depth; }
  // bd24Bit builds the pixel store from the screen-format copy (dropping the copy); bdDevice
  // keeps the store, which goes on holding the picture. Other depths never occur in captures and
  // are refused.
  void setBitDepth(TBitDepth depth);

  // Resizing keeps the overlapping part of the picture; new pixels are white; the result is
  // bd24Bit. On an empty image this gives a white picture of the new size.
  void setWidth(int width);
  void setHeight(int height);

  // Copies every pixel of `source` onto this bd24Bit picture with its top-left corner at
  // (x, y), clipped to this picture.
  void draw(int x, int y, const TBitmap& source);

  const std::optional<Palette>& palette() const { return picture_->palette; }
  void setPalette(std::optional<Palette> palette);

  bool hasPixelStore() const { return !picture_->store.empty(); }
  // The memory the pixels take: the store and the screen-format copy together.
  std::size_t pixelBytes() const;
  // This picture with a pixel store to read: itself when it has one (or is empty), else a
  // bd24Bit copy built from the screen-format copy.
  TBitmap withPixelStore() const;
  // Bytes from one row of the pixel store to the next.
  std::ptrdiff_t stride() const { return StrideOf(width()); }
  // Row y (0 = top) of the pixel store.
  const std::uint8_t* row(int y) const;
  // The whole pixel store in memory order, bottom row first.
  std::span<const std::uint8_t> pixelStore() const { return picture_->store; }
  // The pixel store of a bd24Bit image, writable with row 0 at the top. Valid until the bitmap
  // or a copy of it changes.
  Bgr24View pixels();

  // Row y (0 = top) of whichever copy holds the picture: 3 x width bytes, blue, green, red.
  const std::uint8_t* pictureRow(int y) const;

  static std::ptrdiff_t StrideOf(int width) { return (std::ptrdiff_t{width} * 3 + 3) & ~3; }

 private:
  // Grows without zeroing, so a picture that is about to be overwritten is not filled first.
  template <typename T>
  struct NoFillAllocator : std::allocator<T> {
    template <typename U>
    struct rebind {
      using other = NoFillAllocator<U>;
    };
    NoFillAllocator() = default;
    template <typename U>
    NoFillAllocator(const NoFillAllocator<U>&) noexcept {}
    template <typename U>
    void construct(U* place) noexcept {
      ::new (static_cast<void*>(place)) U;
    }
    template <typename U, typename... Args>
    void construct(U* place, Args&&... args) {
      ::new (static_cast<void*>(place)) U(std::forward<Args>(args)...);
    }
  };

  struct Picture {
    int width = 0;
    int height = 0;
    TBitDepth depth = bdDevice;
    std::vector<std::uint8_t, NoFillAllocator<std::uint8_t>> store;
    std::vector<std::uint8_t> screenCopy;
    std::optional<Palette> palette;
  };

  static const std::shared_ptr<Picture>& EmptyPicture();
  // A picture of the given size and depth that holds no pixels yet.
  static TBitmap Blank(int width, int height, TBitDepth depth);
  static bool FitsScreenFormat(int width, int height, std::size_t bytes);
  Picture& own();
  void resize(int width, int height);
  void buildStoreFromScreenCopy();

  std::shared_ptr<Picture> picture_;
};

}  // namespace morvane
