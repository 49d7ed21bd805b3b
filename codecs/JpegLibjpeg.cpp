// JPEG pictures through libjpeg, wherever the build picks it (Linux, the web).
// Windows has its own decoder (JpegWic.cpp).
#include <csetjmp>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include <jpeglib.h>

#include "JpegDecoder.h"

namespace toolkit::pictures {
namespace {

// libjpeg's default error handler calls exit(); ours jumps back to the decode
// call, which then reports the failure. No C++ object with a destructor lives
// between the setjmp and the longjmp.
struct JpegErrorManager {
  jpeg_error_mgr base;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

void JpegErrorExit(j_common_ptr cinfo) {
  auto* err = reinterpret_cast<JpegErrorManager*>(cinfo->err);
  (*cinfo->err->format_message)(cinfo, err->message);
  std::longjmp(err->jump, 1);
}

// A warning means damaged data (a truncated file decodes as grey): the
// picture is refused as for an error. Trace messages are dropped.
void JpegMessage(j_common_ptr cinfo, int level) {
  if (level < 0) JpegErrorExit(cinfo);
}

// Returns false and fills `message` on failure. Plain C style on purpose.
bool DecodeJpegInto(const unsigned char* bytes, unsigned long size, DecodedPixels* out,
                    char* message, std::size_t message_size) {
  jpeg_decompress_struct cinfo;
  JpegErrorManager err;
  std::memset(&cinfo, 0, sizeof cinfo);
  cinfo.err = jpeg_std_error(&err.base);
  err.base.error_exit = JpegErrorExit;
  err.base.emit_message = JpegMessage;
  err.message[0] = 0;
  if (setjmp(err.jump)) {
    std::snprintf(message, message_size, "%s", err.message);
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, bytes, size);
  jpeg_read_header(&cinfo, TRUE);
  if (!WithinSizeLimits(cinfo.image_width, cinfo.image_height)) {
    std::snprintf(message, message_size, "picture too large");
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  cinfo.out_color_space = JCS_RGB;
  jpeg_start_decompress(&cinfo);
  if (cinfo.output_components != 3) {
    std::snprintf(message, message_size, "unsupported colour layout");
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  out->width = static_cast<int>(cinfo.output_width);
  out->height = static_cast<int>(cinfo.output_height);
  out->pixels.resize(static_cast<std::size_t>(out->width) * out->height);
  // Allocated from libjpeg's own pool, so a jump out of a failed decode frees it.
  JSAMPARRAY rows = (*cinfo.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&cinfo), JPOOL_IMAGE,
                                               cinfo.output_width * 3, 1);
  unsigned char* row = rows[0];
  while (cinfo.output_scanline < cinfo.output_height) {
    const int y = static_cast<int>(cinfo.output_scanline);
    jpeg_read_scanlines(&cinfo, rows, 1);
    std::uint32_t* dst = out->pixels.data() + static_cast<std::size_t>(y) * out->width;
    for (int x = 0; x < out->width; ++x)
      dst[x] = 0xFF000000u | (std::uint32_t{row[3 * x]} << 16) | (std::uint32_t{row[3 * x + 1]} << 8) |
               row[3 * x + 2];
  }
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  return true;
}

}  // namespace

bool DecodeJpegData(std::string_view data, DecodedPixels& out, std::string& reason) {
  char message[JMSG_LENGTH_MAX + 32];
  if (DecodeJpegInto(reinterpret_cast<const unsigned char*>(data.data()), static_cast<unsigned long>(data.size()),
                     &out, message, sizeof message))
    return true;
  reason = message;
  return false;
}

}  // namespace toolkit::pictures
