/*
 * Compresses written bytes into a gzip member and sends it to a file descriptor. Small writes
 * gather in the input area and larger ones go to deflate where they lie; `compress` moves pending
 * input through deflate, and `writeOut` passes its output on. They share the `z_stream`: its input
 * fields mark what is still to be compressed, and `m_written` up to `next_out` what is still to be
 * written.
 */
#include "stream/oxGzipFileWriter.h"

#include <fcntl.h>
#include <unistd.h>
#include <zlib.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <new>

#include "foundCore/oxDescriptor.h"

namespace {

/// zlib's memory level for files.
constexpr int FileMemLevel = 8;

}  // namespace

OxGzipFileWriter::OxGzipFileWriter(unsigned bufferSize)
    : m_size(bufferSize < 2 ? 2 : bufferSize), m_stream(new z_stream()) {}

OxGzipFileWriter::~OxGzipFileWriter() { close(); }

bool OxGzipFileWriter::open(char const* name) {
  if (name == nullptr || m_fd >= 0) return false;
  int const fd = Ox::openFile(name, O_WRONLY | O_CREAT | O_TRUNC);
  return fd >= 0 && openDescriptor(fd);
}

bool OxGzipFileWriter::openDescriptor(int fd) {
  if (fd == -1 || m_fd >= 0) return false;
  m_fd = fd;
  m_error = Z_OK;
  m_errno = 0;
  m_started = false;
  m_reset = false;
  return true;
}

void OxGzipFileWriter::fail(int code, int error) {
  m_error = code;
  m_errno = error;
}

bool OxGzipFileWriter::start() {
  if (m_started) return true;
  // The areas outlive `close`, so a reopened writer uses them again. Both are set or neither, so
  // testing one is enough.
  if (!m_input) {
    m_input.reset(new (std::nothrow) unsigned char[m_size]);
    m_output.reset(new (std::nothrow) unsigned char[m_size]);
    if (!m_input || !m_output) {
      m_input.reset();
      m_output.reset();
      fail(Z_MEM_ERROR, 0);
      return false;
    }
  }
  z_stream& s = *m_stream;
  s = z_stream{};
  // Adding 16 to the window bits (15 + 16 = 31) makes deflate write a gzip header and trailer
  // instead of zlib's.
  if (deflateInit2(&s, Z_DEFAULT_COMPRESSION, Z_DEFLATED, MAX_WBITS + 16, FileMemLevel, Z_DEFAULT_STRATEGY) !=
      Z_OK) {
    fail(Z_MEM_ERROR, 0);
    return false;
  }
  s.next_in = nullptr;
  s.avail_out = m_size;
  s.next_out = m_output.get();
  m_written = s.next_out;
  m_started = true;
  return true;
}

bool OxGzipFileWriter::writeOut() {
  z_stream& s = *m_stream;
  if (!Ox::writeAll(m_fd, m_written, static_cast<std::size_t>(s.next_out - m_written))) {
    fail(Z_ERRNO, errno);
    return false;
  }
  m_written = s.next_out;
  return true;
}

bool OxGzipFileWriter::compress(int flush) {
  if (!start()) return false;
  z_stream& s = *m_stream;
  if (m_reset) {
    // No new member unless there is data for it.
    if (s.avail_in == 0) return true;
    deflateReset(&s);
    m_reset = false;
  }
  int result = Z_OK;
  unsigned made;
  do {
    // When finishing, output waits until the area is full or deflate reports the stream's end; one
    // more round then writes the rest, and deflate, with nothing to add, ends the loop.
    if (s.avail_out == 0 || (flush != Z_NO_FLUSH && (flush != Z_FINISH || result == Z_STREAM_END))) {
      if (!writeOut()) return false;
      if (s.avail_out == 0) {
        s.avail_out = m_size;
        s.next_out = m_output.get();
        m_written = s.next_out;
      }
    }
    made = s.avail_out;
    result = deflate(&s, flush);
    if (result == Z_STREAM_ERROR) {
      fail(Z_STREAM_ERROR, 0);
      return false;
    }
    made -= s.avail_out;
  } while (made != 0);
  if (flush == Z_FINISH) m_reset = true;
  return true;
}

int OxGzipFileWriter::write(char const* data, unsigned length) {
  if (m_fd < 0 || m_error != Z_OK) return 0;
  if (length > unsigned(INT_MAX)) {
    fail(Z_DATA_ERROR, 0);
    return 0;
  }
  if (length == 0) return 0;
  if (!start()) return 0;
  z_stream& s = *m_stream;
  unsigned const all = length;
  if (length < m_size) {
    // Collected in the input area, compressed whenever it is full.
    do {
      if (s.avail_in == 0) s.next_in = m_input.get();
      // With an area of 8192 holding 8000 bytes, a write of 500 copies 192, compresses the full
      // area and puts the other 308 at its start. An area filled exactly stays pending.
      unsigned const have = static_cast<unsigned>(s.next_in + s.avail_in - m_input.get());
      unsigned const copy = m_size - have < length ? m_size - have : length;
      std::memcpy(m_input.get() + have, data, copy);
      s.avail_in += copy;
      data += copy;
      length -= copy;
      if (length != 0 && !compress(Z_NO_FLUSH)) return 0;
    } while (length != 0);
  } else {
    // What the area holds first, then the block where it lies.
    if (s.avail_in != 0 && !compress(Z_NO_FLUSH)) return 0;
    // `compress` succeeds only once deflate has taken all input, so no pending input points into
    // the caller's array afterwards.
    s.next_in = reinterpret_cast<unsigned char*>(const_cast<char*>(data));
    s.avail_in = length;
    if (!compress(Z_NO_FLUSH)) return 0;
  }
  return static_cast<int>(all);
}

int OxGzipFileWriter::close() {
  if (m_fd < 0) return Z_OK;
  // This sets deflate up even if nothing was written, which is how the empty member comes about.
  int result = compress(Z_FINISH) ? Z_OK : m_error;
  int error = m_errno;
  if (m_started) deflateEnd(m_stream.get());
  m_started = false;
  if (::close(m_fd) != 0) {
    result = Z_ERRNO;
    error = errno;
  }
  m_fd = -1;
  m_error = Z_OK;
  // The calls since the failure may have changed `errno`, so the saved value is put back.
  if (result == Z_ERRNO) errno = error;
  return result;
}
