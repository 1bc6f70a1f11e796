#include "stream/oxGzStream.h"

#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "foundCore/oxPrint.h"

namespace {

/// zlib's own buffer when writing; larger than its default so that big
/// writes need fewer system calls.
constexpr unsigned ZlibBufferSize = 128 * 1024;

/// Reads of at least a chunk are decompressed straight into the caller's
/// array. Smaller ones (an XML reader's blocks) are served from the get
/// area, which each refill fills with a whole chunk: inflate then runs over a
/// document in a few long calls while its tables and window are in the
/// cache, instead of once per block between the reader's own work, and it
/// copies only the last 32 KB of each call's output into its window.
constexpr std::streamsize DirectReadSize = OxGzStreamBuffer::ChunkSize;

}  // namespace

OxGzStreamBuffer::OxGzStreamBuffer()
    : m_reader(ReadBufferSize), m_writer(ZlibBufferSize), m_buffer(new char[PutBackSize + ChunkSize]) {
  char* const start = m_buffer.get() + PutBackSize;
  setg(start, start, start);
  // No put area until a file is open for writing: every write then reaches
  // overflow, which refuses it.
  setp(nullptr, nullptr);
}

OxGzStreamBuffer::~OxGzStreamBuffer() { close(); }

bool OxGzStreamBuffer::open(char const* name, int mode, int fd) {
  if (isOpen()) return true;
  m_mode = mode;
  bool const in = (mode & std::ios_base::in) != 0;
  bool const out = (mode & std::ios_base::out) != 0;
  // Appending or updating would need the file's old contents, which a gzip
  // stream cannot extend in place: refuse rather than truncate the file.
  if ((mode & (std::ios_base::app | std::ios_base::ate)) != 0 || (in && out)) {
    Ox::Print::instance().write(5, "OxGzStream Error: append and read/write mode not allowed");
    return false;
  }
  bool opened = false;
  if (in)
    opened = fd >= 0 ? m_reader.openDescriptor(fd) : m_reader.open(name);
  else if (out)
    opened = fd >= 0 ? m_writer.openDescriptor(fd) : m_writer.open(name);
  if (!opened) {
    Ox::Print::instance().write(5, "OxGzStream Error: zlib file did not open\n");
    return false;
  }
  m_failed = false;
  char* const start = m_buffer.get() + PutBackSize;
  setg(start, start, start);
  if (out) setp(m_buffer.get(), m_buffer.get() + PutBackSize + ChunkSize - 1);
  return true;
}

bool OxGzStreamBuffer::close() {
  if (!isOpen()) return true;
  bool ok = sync() == 0;
  int const rc = m_writer.isOpen() ? m_writer.close() : m_reader.close();
  setp(nullptr, nullptr);
  char* const start = m_buffer.get() + PutBackSize;
  setg(start, start, start);
  if (rc != Z_OK) {
    Ox::Print::instance().write(4, "OxGzStreamBuffer Error in close(): %s\n",
                                rc == Z_ERRNO ? std::strerror(errno) : zError(rc));
    ok = false;
  }
  return ok;
}

int OxGzStreamBuffer::flushBuffer() {
  int const count = static_cast<int>(pptr() - pbase());
  if (count == 0) return 0;
  if (m_writer.write(pbase(), static_cast<unsigned>(count)) != count) return -1;
  pbump(-count);
  return count;
}

int OxGzStreamBuffer::sync() {
  if (pptr() != nullptr && pptr() > pbase() && flushBuffer() < 0) return -1;
  return 0;
}

OxGzStreamBuffer::int_type OxGzStreamBuffer::overflow(int_type ch) {
  if ((m_mode & std::ios_base::out) == 0 || !m_writer.isOpen() || pptr() == nullptr)
    return traits_type::eof();
  if (!traits_type::eq_int_type(ch, traits_type::eof())) {
    // The put area ends one byte before the array: the spare byte takes ch.
    *pptr() = traits_type::to_char_type(ch);
    pbump(1);
  }
  if (flushBuffer() < 0) return traits_type::eof();
  return traits_type::not_eof(ch);
}

std::streamsize OxGzStreamBuffer::xsputn(char const* data, std::streamsize count) {
  if (count < epptr() - pptr()) return std::streambuf::xsputn(data, count);
  if ((m_mode & std::ios_base::out) == 0 || !m_writer.isOpen() || pptr() == nullptr) return 0;
  // A large block goes to zlib directly, after what is pending.
  if (flushBuffer() < 0) return 0;
  std::streamsize done = 0;
  while (done < count) {
    unsigned const part = static_cast<unsigned>(std::min<std::streamsize>(count - done, 1 << 30));
    if (m_writer.write(data + done, part) != static_cast<int>(part)) return done;
    done += part;
  }
  return done;
}

OxGzStreamBuffer::int_type OxGzStreamBuffer::underflow() {
  if ((m_mode & std::ios_base::in) == 0 || !m_reader.isOpen()) return traits_type::eof();
  if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
  if (m_failed) return traits_type::eof();
  char* const start = m_buffer.get() + PutBackSize;
  int const keep = static_cast<int>(std::min<std::ptrdiff_t>(PutBackSize, gptr() - eback()));
  std::memmove(start - keep, gptr() - keep, static_cast<std::size_t>(keep));
  int const got = m_reader.read(start, ChunkSize);
  if (got <= 0) {
    checkReadError();
    setg(start - keep, start, start);
    return traits_type::eof();
  }
  setg(start - keep, start, start + got);
  return traits_type::to_int_type(*start);
}

std::streamsize OxGzStreamBuffer::xsgetn(char* data, std::streamsize count) {
  if (count < DirectReadSize || (m_mode & std::ios_base::in) == 0 || !m_reader.isOpen())
    return std::streambuf::xsgetn(data, count);
  std::streamsize const buffered = std::min<std::streamsize>(count, egptr() - gptr());
  std::memcpy(data, gptr(), static_cast<std::size_t>(buffered));
  gbump(static_cast<int>(buffered));
  std::streamsize done = buffered;
  while (count - done >= DirectReadSize && !m_failed) {
    unsigned const part = static_cast<unsigned>(std::min<std::streamsize>(count - done, 1 << 30));
    int const got = m_reader.read(data + done, part);
    if (got <= 0) {
      checkReadError();
      break;
    }
    done += got;
    // The last bytes delivered stay available for putting back, as many as
    // a read through the get area leaves at least: the put-back bytes and
    // the byte taken from the new chunk.
    char* const end = m_buffer.get() + PutBackSize + 1;
    std::size_t const keep = std::min<std::size_t>(PutBackSize + 1, static_cast<std::size_t>(done));
    std::memcpy(end - keep, data + done - keep, keep);
    setg(end - keep, end, end);
    if (got < static_cast<int>(part)) {
      // The end of the file, or zlib stopped at damage after what it gave.
      checkReadError();
      return done;
    }
  }
  if (done < count && !m_failed) done += std::streambuf::xsgetn(data + done, count - done);
  return done;
}

void OxGzStreamBuffer::checkReadError() {
  int const code = m_reader.errorCode();
  char const* const text = m_reader.errorText();
  if (code != Z_OK && code != Z_STREAM_END) {
    // A damaged or cut-off file: say so rather than end quietly.
    Ox::Print::instance().write(4, "OxGzStream Error: reading failed: %s\n",
                                code == Z_ERRNO ? std::strerror(errno) : text);
    m_failed = true;
  }
}

OxIfGzStream::OxIfGzStream() : std::istream(nullptr) { std::istream::rdbuf(&m_buffer); }

OxIfGzStream::OxIfGzStream(char const* name, int mode, int fd) : OxIfGzStream() { open(name, mode, fd); }

OxIfGzStream::~OxIfGzStream() = default;

bool OxIfGzStream::selfTest() const { return true; }

void OxIfGzStream::open(char const* name, int mode, int fd) {
  if (m_buffer.isOpen()) return;
  // The state of a failed open or of the file read before says nothing of
  // the file opened now.
  if (m_buffer.open(name, mode, fd))
    clear();
  else
    setstate(std::ios_base::failbit);
}

void OxIfGzStream::close() {
  if (!m_buffer.close()) setstate(std::ios_base::failbit);
}

OxGzStreamBuffer* OxIfGzStream::rdbuf() { return &m_buffer; }

OxOfGzStream::OxOfGzStream() : std::ostream(nullptr) { std::ostream::rdbuf(&m_buffer); }

OxOfGzStream::OxOfGzStream(char const* name, int mode, int fd) : OxOfGzStream() { open(name, mode, fd); }

OxOfGzStream::~OxOfGzStream() = default;

bool OxOfGzStream::selfTest() const { return true; }

void OxOfGzStream::open(char const* name, int mode, int fd) {
  if (m_buffer.isOpen()) return;
  // The state of a failed open or of the file read before says nothing of
  // the file opened now.
  if (m_buffer.open(name, mode, fd))
    clear();
  else
    setstate(std::ios_base::failbit);
}

void OxOfGzStream::close() {
  if (!m_buffer.close()) setstate(std::ios_base::failbit);
}

OxGzStreamBuffer* OxOfGzStream::rdbuf() { return &m_buffer; }
