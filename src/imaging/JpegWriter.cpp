#include "imaging/JpegWriter.h"

// clang-format off
#include <cstdio>  // jpeglib.h needs FILE declared first
#include <jpeglib.h>
// clang-format on

#include <csetjmp>
#include <cstdlib>
#include <memory>
#include <vector>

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

struct CompressedBytes {
  unsigned char* data = nullptr;
  unsigned long size = 0;
  ~CompressedBytes() { std::free(data); }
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
             const JpegOptions& options, JSAMPARRAY rows, CompressedBytes& out) {
  if (setjmp(errors.back) != 0) {
    return errors.manager.msg_code;
  }
  jpeg_create_compress(&cinfo);
  jpeg_mem_dest(&cinfo, &out.data, &out.size);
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

void WriteJpeg(const TBitmap& image, const std::string& fileName, const JpegOptions& options) {
  CaptureFile file(fileName);
  if (!image.isEmpty()) {
    const TBitmap picture = image.withPixelStore();
    std::vector<JSAMPROW> rows = topDownRows(picture);
    CompressedBytes compressed;
    JumpingErrors errors;
    jpeg_compress_struct cinfo{};
    cinfo.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = jumpBack;
    errors.manager.emit_message = discardMessage;
    const int failure = compress(cinfo, errors, picture, options, rows.data(), compressed);
    jpeg_destroy_compress(&cinfo);
    if (failure != 0) {
      throw JpegError(failure);
    }
    file.write(std::span(compressed.data, compressed.size));
  }
  file.commit();
}

}  // namespace morvane
