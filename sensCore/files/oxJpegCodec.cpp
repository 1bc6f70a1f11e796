/*
 * Runs libjpeg over a whole picture in one call, from an open file or memory into an image, or
 * from an image into a file or a caller's buffer. The library reports fatal errors through a
 * callback that must not return, so both directions set a jump target first and land there to
 * destroy the library object and return false. Decoding checks the header's sizes before it sizes
 * the image and reads rows; encoding fixes its settings before the first row. Files are left open
 * for the caller.
 */
#include "sensCore/files/oxJpegCodec.h"

// jpeglib.h needs FILE and size_t declared before it.
// clang-format off
#include <csetjmp>
#include <cstring>
#include <cstdio>
#include <jpeglib.h>
// clang-format on

#include "foundCore/oxPrint.h"
#include "sensCore/files/oxJpegDataDstBuf.h"
#include "sensCore/files/oxJpegDataSrcBuf.h"
#include "sensCore/image/oxImage.h"
#include "sensCore/oxSensCoreLimits.h"

namespace {

// The library sees only `pub`. It has to stay the first member, because the callbacks cast the
// library's error pointer back to this record to reach `jump`.
struct ErrorManager {
  jpeg_error_mgr pub;
  std::jmp_buf jump;
};

// Formats the message while the library object still exists, then jumps to the setjmp of the
// running decode or encode, which makes the cleanup.
[[noreturn]] void errorExit(j_common_ptr cinfo) {
  char text[JMSG_LENGTH_MAX];
  (*cinfo->err->format_message)(cinfo, text);
  Ox::Print::instance().write(4, "JPEG error: %s\n", text);
  std::longjmp(reinterpret_cast<ErrorManager*>(cinfo->err)->jump, 1);
}

// Warnings are counted by the library and reported once by the callers.
void outputMessage(j_common_ptr) {}

struct ProgressMonitor {
  jpeg_progress_mgr pub;
  j_decompress_ptr cinfo;
};

// The library calls this while it works through the scans of a stream. Scan 500 still passes and
// scan 501 ends the decoding, so a small file with endless scans cannot hold the caller.
void progress(j_common_ptr cinfo) {
  auto* dinfo = reinterpret_cast<j_decompress_ptr>(cinfo);
  if (dinfo->input_scan_number > OxJpegCodec::MaxScans) {
    Ox::Print::instance().write(4, "JPEG error: more than %d scans\n", OxJpegCodec::MaxScans);
    std::longjmp(reinterpret_cast<ErrorManager*>(cinfo->err)->jump, 1);
  }
}

// jpeg_std_error fills in all the default callbacks, so the two replacements have to be set after
// it.
void installErrorManager(ErrorManager& errors, j_common_ptr cinfo) {
  cinfo->err = jpeg_std_error(&errors.pub);
  errors.pub.error_exit = errorExit;
  errors.pub.output_message = outputMessage;
}

// The library's working memory besides the picture itself.
constexpr long WorkingMemory = 64L << 20;

}  // namespace

bool OxJpegCodec::decode(OxImage& image, unsigned int bitsPerValue, std::FILE* file,
                         unsigned char const* data, std::size_t size, bool& warned) {
  // Only plain data lives in this frame: a library error jumps back here.
  jpeg_decompress_struct cinfo;
  ErrorManager errors;
  ProgressMonitor monitor;
  std::memset(&cinfo, 0, sizeof(cinfo));
  warned = false;
  installErrorManager(errors, reinterpret_cast<j_common_ptr>(&cinfo));
  // The target is set before the library object is created, since creation can fail too. The
  // zeroed struct lets the destroy call cope with an object that was never built.
  if (setjmp(errors.jump)) {
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  jpeg_create_decompress(&cinfo);
  // Creation clears the struct except for its error manager, so the memory limit and the progress
  // monitor can only be set after it.
  cinfo.mem->max_memory_to_use = static_cast<long>(OxSensCoreLimits::maxPixelBytes()) + WorkingMemory;
  monitor.pub.progress_monitor = progress;
  monitor.cinfo = &cinfo;
  cinfo.progress = &monitor.pub;
  if (file != nullptr)
    jpeg_stdio_src(&cinfo, file);
  else
    jpeg_membuf_src(&cinfo, data, size);
  jpeg_read_header(&cinfo, TRUE);
  if (!OxSensCoreLimits::imageWithinCaps(static_cast<unsigned int>(cinfo.num_components), cinfo.image_width,
                                         cinfo.image_height)) {
    Ox::Print::instance().write(4, "JPEG error: %u x %u pixels of %d components beyond the caps\n",
                                cinfo.image_width, cinfo.image_height, cinfo.num_components);
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  jpeg_start_decompress(&cinfo);
  // The output sizes are valid only once decompression has started; the header alone gives the
  // stored ones.
  unsigned int const components = static_cast<unsigned int>(cinfo.output_components);
  unsigned int const width = cinfo.output_width;
  if (!image.zeroImage(components, bitsPerValue, width, cinfo.output_height)) {
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  unsigned char* const pixels = image.multibytePointer();
  // Rows lie in the image without padding: 640 pixels of 3 components take 1920 bytes, so row 2
  // starts at byte 3840.
  std::size_t const rowBytes = std::size_t(width) * components;
  while (cinfo.output_scanline < cinfo.output_height) {
    JSAMPROW row = pixels + rowBytes * cinfo.output_scanline;
    jpeg_read_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_decompress(&cinfo);
  // Read after the finish call, which still consumes the stream up to its end marker and may add
  // warnings.
  warned = cinfo.err->num_warnings != 0;
  jpeg_destroy_decompress(&cinfo);
  return true;
}

bool OxJpegCodec::encode(OxImage const& image, unsigned int quality, std::FILE* file, unsigned char* buffer,
                         unsigned int capacity, unsigned int& written) {
  written = 0;
  unsigned int const bytesPerValue = image.multibytesPerValue();
  if (bytesPerValue != 1 && bytesPerValue != 3 && bytesPerValue != 4) {
    Ox::Print::instance().write(4, "JPEG error: images of %u bytes a value are not written as JPEG\n",
                                bytesPerValue);
    return false;
  }
  unsigned char const* const pixels = image.multibytePointer();
  jpeg_compress_struct cinfo;
  ErrorManager errors;
  std::memset(&cinfo, 0, sizeof(cinfo));
  installErrorManager(errors, reinterpret_cast<j_common_ptr>(&cinfo));
  if (setjmp(errors.jump)) {
    jpeg_destroy_compress(&cinfo);
    return false;
  }
  jpeg_create_compress(&cinfo);
  if (file != nullptr)
    jpeg_stdio_dest(&cinfo, file);
  else
    jpeg_memory_dest(&cinfo, buffer, static_cast<int>(capacity));
  unsigned int const width = image.imageWidth();
  cinfo.image_width = width;
  cinfo.image_height = image.imageHeight();
  cinfo.input_components = bytesPerValue == 1 ? 1 : 3;
  cinfo.in_color_space = bytesPerValue == 1 ? JCS_GRAYSCALE : JCS_RGB;
  // The defaults depend on the colour space set above and include a quality of their own, so the
  // caller's quality has to follow.
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, static_cast<int>(quality > 100 ? 100 : quality), TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  std::size_t const rowBytes = std::size_t(width) * bytesPerValue;
  // Four-byte pixels (captured RGBA frames) give their first three channels.
  JSAMPROW packed = nullptr;
  // The row buffer comes from the library's image pool, so that the destroy call frees it even
  // when an error jumps out of the loop.
  if (bytesPerValue == 4)
    packed = static_cast<JSAMPROW>((*cinfo.mem->alloc_small)(reinterpret_cast<j_common_ptr>(&cinfo),
                                                             JPOOL_IMAGE, std::size_t(width) * 3 + 1));
  while (cinfo.next_scanline < cinfo.image_height) {
    unsigned char const* source = pixels + rowBytes * cinfo.next_scanline;
    JSAMPROW row = const_cast<JSAMPROW>(source);
    if (packed != nullptr) {
      for (unsigned int x = 0; x < width; ++x)
        std::memcpy(packed + 3 * std::size_t(x), source + 4 * std::size_t(x), 3);
      row = packed;
    }
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_compress(&cinfo);
  // The count is set by the finish call and lives in the object's own pool, so it must be fetched
  // between finish and destroy.
  if (file == nullptr) written = static_cast<unsigned int>(oxJpegMemoryDestBytesWritten(&cinfo));
  jpeg_destroy_compress(&cinfo);
  return true;
}
