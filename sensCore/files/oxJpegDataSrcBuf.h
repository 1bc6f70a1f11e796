#ifndef OX_SENSCORE_FILES_OXJPEGDATASRCBUF_H
#define OX_SENSCORE_FILES_OXJPEGDATASRCBUF_H

// jpeglib.h needs FILE and size_t declared before it.
// clang-format off
#include <cstddef>
#include <cstdio>
#include <jpeglib.h>
// clang-format on

/// The record behind jpeg_membuf_src, in the decompression object's
/// permanent pool.
struct memory_source_mgr {
  jpeg_source_mgr pub;
  JOCTET const* data;   // the caller's, alive until decompression ends
  boolean startOfData;  // true until the bytes are handed over
  size_t size;
  unsigned int position;
};

extern "C" {
/// Makes the decompression read the caller's `size` bytes. A stream that
/// ends early is closed with an end-of-image marker and a library warning,
/// so the picture decodes as far as the bytes go.
void jpeg_membuf_src(j_decompress_ptr cinfo, JOCTET const* data, size_t size);
}

#endif
