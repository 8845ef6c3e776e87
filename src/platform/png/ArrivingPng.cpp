/*
 * Feeds PNG bytes to libpng's progressive reader and copies the wanted rows, blended over black,
 * into the target. The caller alternates space() and received(); libpng calls onHeader() once the
 * picture's header is known, then onRow() for decoded rows. Any refusal sets failed_, which stops
 * further decoding for good, and finish() needs both no failure and a full count of rows.
 */
#include "platform/png/ArrivingPng.h"

#include "platform/png/LibpngReading.h"

namespace morvane {
namespace {

// Bytes handed to the decoder at once: what a pipe holds.
constexpr std::size_t kChunkBytes = 65536;

// Adding 127 rounds to the nearest value: colour 100 at alpha 129 gives 13027 / 255 = 51, where
// plain division would give 50.
std::uint8_t OverBlack(std::uint8_t colour, std::uint8_t alpha) {
  return std::uint8_t((colour * alpha + 127) / 255);
}

}  // namespace

ArrivingPng::ArrivingPng(const Rect& area, const Bgr24View& target)
    : area_(area), target_(target), buffer_(kChunkBytes) {
  png_ = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, StopOnLibpngError,
                                IgnoreLibpngWarning);
  if (png_) info_ = png_create_info_struct(png_);
  // A null info_ also covers a failed png_, since info_ is created only from a valid one.
  failed_ = !info_ || area.left < 0 || area.top < 0 || area.isEmpty() ||
            area.width() != target.width || area.height() != target.height;
  // libpng keeps `this` for the callbacks, so the object must stay at the same address while
  // decoding.
  if (!failed_) png_set_progressive_read_fn(png_, this, onHeader, onRow, nullptr);
}

ArrivingPng::~ArrivingPng() {
  png_destroy_read_struct(&png_, info_ ? &info_ : nullptr, nullptr);
}

std::span<char> ArrivingPng::space() {
  // The whole buffer is free each time, because received() gives a chunk to libpng before the next
  // read.
  return buffer_;
}

// Bytes after a refusal or after the area are still read, so that the writer ends normally.
void ArrivingPng::received(std::size_t count) {
  if (!failed_ && rowsWritten_ < area_.height()) failed_ = !feed(count);
}

// libpng reports errors by jumping back here; nothing on the way holds a destructor.
bool ArrivingPng::feed(std::size_t count) {
  // Set anew for each chunk, since the jump is valid only while this call is still running.
  if (setjmp(png_jmpbuf(png_))) return false;
  png_process_data(png_, info_, reinterpret_cast<png_bytep>(buffer_.data()), count);
  return true;
}

// Every kind of pixel is brought to 8-bit blue, green, red and alpha.
void ArrivingPng::onHeader(png_structp png, png_infop info) {
  const auto& self = *static_cast<const ArrivingPng*>(png_get_progressive_ptr(png));
  const png_uint_32 width = png_get_image_width(png, info);
  const png_uint_32 height = png_get_image_height(png, info);
  if (png_get_interlace_type(png, info) != PNG_INTERLACE_NONE ||
      png_uint_32(self.area_.right) > width || png_uint_32(self.area_.bottom) > height) {
    png_error(png, "not the picture asked for");
  }
  ReadAsEightBitColour(png, info);
  // Either branch, or an alpha channel already present, leaves four channels per pixel, which the
  // row code counts on.
  if (png_get_valid(png, info, PNG_INFO_tRNS)) {
    png_set_tRNS_to_alpha(png);
  } else if (!(png_get_color_type(png, info) & PNG_COLOR_MASK_ALPHA)) {
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
  }
  png_set_bgr(png);
  // Applies the conversions chosen above, so the row size read next is that of the converted rows:
  // 800 bytes for a width of 200.
  png_read_update_info(png, info);
  if (png_get_rowbytes(png, info) != std::size_t{width} * 4) png_error(png, "unexpected rows");
}

void ArrivingPng::onRow(png_structp png, png_bytep row, png_uint_32 number, int) {
  auto& self = *static_cast<ArrivingPng*>(png_get_progressive_ptr(png));
  const Rect& area = self.area_;
  // For an area from top 10 to bottom 20, picture rows 10 to 19 become target rows 0 to 9.
  if (!row || number < png_uint_32(area.top) || number >= png_uint_32(area.bottom)) return;
  self.writeRow(row + std::size_t(area.left) * 4, int(number) - area.top);
}

void ArrivingPng::writeRow(const std::uint8_t* bgra, int y) {
  std::uint8_t* out = target_.row(y);
  for (int x = 0; x < target_.width; ++x, bgra += 4, out += 3) {
    const std::uint8_t alpha = bgra[3];
    if (alpha == 0xFF) {
      out[0] = bgra[0];
      out[1] = bgra[1];
      out[2] = bgra[2];
    } else {
      out[0] = OverBlack(bgra[0], alpha);
      out[1] = OverBlack(bgra[1], alpha);
      out[2] = OverBlack(bgra[2], alpha);
    }
  }
  // Once this reaches the area's height, received() stops decoding, so damage further down the
  // picture no longer matters.
  ++rowsWritten_;
}

}  // namespace morvane
