#include "imaging/JpegWriter.h"

// clang-format off
#include <cstdio>  // jpeglib.h needs FILE declared first
#include <jpeglib.h>
#include <jerror.h>
// clang-format on

#include <csetjmp>
#include <new>

#include "imaging/CaptureFile.h"
#include "imaging/ImagingErrors.h"

namespace morvane {

namespace {

// libjpeg reports an error by calling error_exit, which must not return; it jumps back to
// where compression started.
struct JumpingErrors {
  jpeg_error_mgr manager{};
  std::jmp_buf back{};
};

[[noreturn]] void jumpBack(j_common_ptr cinfo) {
  std::longjmp(reinterpret_cast<JumpingErrors*>(cinfo->err)->back, 1);
}

void discardMessage(j_common_ptr, int) {}

// libjpeg's own memory destination forgets the caller's pointer when its buffer grows, so a
// failure after the first growth freed that buffer twice. This one keeps the bytes in a vector
// it owns and fails like exhausted memory when the stream outgrows the limit.
struct VectorDestination {
  static constexpr std::size_t kStep = 4096;

  jpeg_destination_mgr manager{};
  std::vector<std::uint8_t> bytes;
  std::size_t limit = 0;

  static VectorDestination& of(j_compress_ptr cinfo) {
    return *reinterpret_cast<VectorDestination*>(cinfo->dest);
  }

  // Makes room for kStep more bytes after the `used` ones; false when there is none.
  bool grow(std::size_t used) {
    try {
      if (used + kStep > limit) return false;
      bytes.resize(used + kStep);
    } catch (const std::bad_alloc&) {
      return false;
    }
    manager.next_output_byte = bytes.data() + used;
    manager.free_in_buffer = kStep;
    return true;
  }

  static void init(j_compress_ptr cinfo) {
    if (!of(cinfo).grow(0)) ERREXIT1(cinfo, JERR_OUT_OF_MEMORY, 0);
  }
  // Called when the buffer is full.
  static boolean empty(j_compress_ptr cinfo) {
    VectorDestination& destination = of(cinfo);
    if (!destination.grow(destination.bytes.size())) ERREXIT1(cinfo, JERR_OUT_OF_MEMORY, 0);
    return TRUE;
  }
  static void finish(j_compress_ptr cinfo) {
    VectorDestination& destination = of(cinfo);
    destination.bytes.resize(destination.bytes.size() - destination.manager.free_in_buffer);
  }

  explicit VectorDestination(std::size_t sizeLimit) : limit(sizeLimit) {
    manager.init_destination = init;
    manager.empty_output_buffer = empty;
    manager.term_destination = finish;
  }
};

void configure(jpeg_compress_struct& cinfo, const TBitmap& picture, const JpegOptions& options) {
  cinfo.image_width = JDIMENSION(picture.width());
  cinfo.image_height = JDIMENSION(picture.height());
  cinfo.input_components = 3;
  // The pixel store's own byte order, so rows go to the library as they lie.
  cinfo.in_color_space = JCS_EXT_BGR;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, options.quality, TRUE);
  cinfo.dct_method = JDCT_FLOAT;
  if (options.progressive) {
    jpeg_simple_progression(&cinfo);
  }
}

// Returns 0 or libjpeg's message code. Between setjmp and the jump back nothing with a
// destructor may live in this frame, so every owner sits in the caller.
int compress(jpeg_compress_struct& cinfo, JumpingErrors& errors, const TBitmap& picture,
             const JpegOptions& options, JSAMPARRAY rows, VectorDestination& out) {
  if (setjmp(errors.back) != 0) {
    return errors.manager.msg_code;
  }
  jpeg_create_compress(&cinfo);
  cinfo.dest = &out.manager;
  configure(cinfo, picture, options);
  jpeg_start_compress(&cinfo, TRUE);
  while (cinfo.next_scanline < cinfo.image_height) {
    jpeg_write_scanlines(&cinfo, rows + cinfo.next_scanline,
                         cinfo.image_height - cinfo.next_scanline);
  }
  jpeg_finish_compress(&cinfo);
  return 0;
}

// The rows of the picture from the top; libjpeg only reads through them.
std::vector<JSAMPROW> topDownRows(const TBitmap& picture) {
  std::vector<JSAMPROW> rows(std::size_t(picture.height()));
  for (int y = 0; y < picture.height(); ++y) {
    rows[std::size_t(y)] = const_cast<JSAMPROW>(picture.row(y));
  }
  return rows;
}

}  // namespace

std::vector<std::uint8_t> CompressJpeg(const TBitmap& image, const JpegOptions& options,
                                       std::size_t sizeLimit) {
  if (image.isEmpty()) return {};
  const TBitmap picture = image.withPixelStore();
  std::vector<JSAMPROW> rows = topDownRows(picture);
  VectorDestination compressed(sizeLimit);
  JumpingErrors errors;
  jpeg_compress_struct cinfo{};
  cinfo.err = jpeg_std_error(&errors.manager);
  errors.manager.error_exit = jumpBack;
  errors.manager.emit_message = discardMessage;
  const int failure = compress(cinfo, errors, picture, options, rows.data(), compressed);
  jpeg_destroy_compress(&cinfo);
  if (failure != 0) throw JpegError(failure);
  return std::move(compressed.bytes);
}

void WriteJpeg(const TBitmap& image, const std::string& fileName, const JpegOptions& options) {
  CaptureFile file(fileName);
  file.write(CompressJpeg(image, options));
  file.commit();
}

}  // namespace morvane
