/*
 * Feeds libjpeg from a block of memory through its source callbacks. The whole block is handed
 * over at the first request; a later request means the data ran out and gets an end marker
 * instead. The block itself is not copied.
 */
#include "sensCore/files/oxJpegDataSrcBuf.h"

#include <jerror.h>

namespace {

JOCTET const theEndOfImage[2] = {0xFF, JPEG_EOI};

void initSource(j_decompress_ptr cinfo) {
  auto* src = reinterpret_cast<memory_source_mgr*>(cinfo->src);
  src->startOfData = TRUE;
  src->position = 0;
}

// An empty block goes straight to the end marker, as its size fails the first test.
boolean fillInputBuffer(j_decompress_ptr cinfo) {
  auto* src = reinterpret_cast<memory_source_mgr*>(cinfo->src);
  if (src->startOfData && src->size > 0) {
    src->pub.next_input_byte = src->data;
    src->pub.bytes_in_buffer = src->size;
  } else {
    // Asked again after everything was given: the stream is truncated.
    WARNMS(cinfo, JWRN_JPEG_EOF);
    src->pub.next_input_byte = theEndOfImage;
    src->pub.bytes_in_buffer = sizeof(theEndOfImage);
  }
  src->startOfData = FALSE;
  return TRUE;
}

void skipInputData(j_decompress_ptr cinfo, long count) {
  if (count <= 0) return;
  auto* src = reinterpret_cast<memory_source_mgr*>(cinfo->src);
  // Before the first read the buffer is still empty, so the block must be handed over before bytes
  // can be skipped.
  if (src->pub.bytes_in_buffer == 0) fillInputBuffer(cinfo);
  size_t const skip = static_cast<size_t>(count);
  // A skip past the end leaves nothing: the next read finds the stream cut.
  size_t const taken = skip < src->pub.bytes_in_buffer ? skip : src->pub.bytes_in_buffer;
  src->pub.next_input_byte += taken;
  src->pub.bytes_in_buffer -= taken;
}

void termSource(j_decompress_ptr) {}

}  // namespace

extern "C" void jpeg_membuf_src(j_decompress_ptr cinfo, JOCTET const* data, size_t size) {
  if (cinfo->src == nullptr)
    cinfo->src = static_cast<jpeg_source_mgr*>((*cinfo->mem->alloc_small)(
        reinterpret_cast<j_common_ptr>(cinfo), JPOOL_PERMANENT, sizeof(memory_source_mgr)));
  auto* src = reinterpret_cast<memory_source_mgr*>(cinfo->src);
  src->pub.init_source = initSource;
  src->pub.fill_input_buffer = fillInputBuffer;
  src->pub.skip_input_data = skipInputData;
  src->pub.resync_to_restart = jpeg_resync_to_restart;
  src->pub.term_source = termSource;
  src->pub.next_input_byte = nullptr;
  // Zero bytes make the library's first read call fillInputBuffer.
  src->pub.bytes_in_buffer = 0;
  src->data = data;
  src->size = size;
  src->startOfData = TRUE;
  src->position = 0;
}
