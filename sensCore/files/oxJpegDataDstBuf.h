#ifndef OX_SENSCORE_FILES_OXJPEGDATADSTBUF_H
#define OX_SENSCORE_FILES_OXJPEGDATADSTBUF_H

// jpeglib.h needs FILE and size_t declared before it.
// clang-format off
#include <cstddef>
#include <cstdio>
#include <jpeglib.h>
// clang-format on

/// The record behind jpeg_memory_dest, in the compression object's
/// permanent pool.
struct memory_destination_mgr {
  jpeg_destination_mgr pub;
  JOCTET* buffer;  // the caller's
  int capacity;
  int bytesWritten;  // set when compression ends
};

extern "C" {
/// Makes the compression write into the caller's buffer of `capacity` bytes.
/// A stream that does not fit ends the compression with a fatal library
/// error (JERR_BUFFER_SIZE), which the caller's error manager receives.
void jpeg_memory_dest(j_compress_ptr cinfo, JOCTET* buffer, int capacity);
}

/// Bytes of the finished stream in the buffer of the object's memory
/// destination, 0 when it has none.
int oxJpegMemoryDestBytesWritten(j_compress_ptr cinfo);

#endif
