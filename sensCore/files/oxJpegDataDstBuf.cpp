#include "sensCore/files/oxJpegDataDstBuf.h"

#include <jerror.h>

namespace {

void initDestination(j_compress_ptr cinfo) {
  auto* dest = reinterpret_cast<memory_destination_mgr*>(cinfo->dest);
  dest->pub.next_output_byte = dest->buffer;
  dest->pub.free_in_buffer = static_cast<size_t>(dest->capacity);
  dest->bytesWritten = 0;
}

// The library asks for room only when the whole buffer is used: there is no
// more, and a cut-off stream must not pass for a complete one.
boolean emptyOutputBuffer(j_compress_ptr cinfo) {
  ERREXIT(cinfo, JERR_BUFFER_SIZE);
  return FALSE;
}

void termDestination(j_compress_ptr cinfo) {
  auto* dest = reinterpret_cast<memory_destination_mgr*>(cinfo->dest);
  dest->bytesWritten = dest->capacity - static_cast<int>(dest->pub.free_in_buffer);
}

}  // namespace

extern "C" void jpeg_memory_dest(j_compress_ptr cinfo, JOCTET* buffer, int capacity) {
  if (cinfo->dest == nullptr)
    cinfo->dest = static_cast<jpeg_destination_mgr*>((*cinfo->mem->alloc_small)(
        reinterpret_cast<j_common_ptr>(cinfo), JPOOL_PERMANENT, sizeof(memory_destination_mgr)));
  auto* dest = reinterpret_cast<memory_destination_mgr*>(cinfo->dest);
  dest->buffer = buffer;
  dest->capacity = capacity;
  dest->bytesWritten = 0;
  dest->pub.init_destination = initDestination;
  dest->pub.empty_output_buffer = emptyOutputBuffer;
  dest->pub.term_destination = termDestination;
}

int oxJpegMemoryDestBytesWritten(j_compress_ptr cinfo) {
  auto const* dest = reinterpret_cast<memory_destination_mgr const*>(cinfo->dest);
  return dest == nullptr ? 0 : dest->bytesWritten;
}
