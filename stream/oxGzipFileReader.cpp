#include "stream/oxGzipFileReader.h"

#include <fcntl.h>
#include <unistd.h>
#include <zlib.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <utility>

#include "foundCore/oxDescriptor.h"
#include "stream/oxCrc32.h"

namespace {

/// Consumed input kept before the unread input: a member's trailer is the
/// last 8 bytes inflate took when it reports the member's end.
constexpr unsigned History = 8;

/// The gzip header flag of a header CRC.
constexpr unsigned char HeaderCrcFlag = 0x02;

/// Largest single system read, as zlib bounds it.
constexpr unsigned MaxLoad = (~0u >> 2) + 1;

/// zlib's smallest buffer, and the one it keeps when a size cannot be
/// doubled.
constexpr unsigned MinimumSize = 8;
constexpr unsigned DefaultSize = 8192;

/// The buffer zlib's reader would use for `requested`: the magic needs two
/// bytes of input, and the output area twice the size must fit in an
/// unsigned (as must the history before the input).
unsigned usableSize(unsigned requested) {
  if (requested > (~0u >> 1)) return DefaultSize;
  return requested < MinimumSize ? MinimumSize : requested;
}

std::uint32_t littleEndian32(unsigned char const* p) {
  return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
         std::uint32_t(p[3]) << 24;
}

}  // namespace

OxGzipFileReader::OxGzipFileReader(unsigned bufferSize)
    : m_size(usableSize(bufferSize)), m_stream(new z_stream()) {}

OxGzipFileReader::~OxGzipFileReader() { close(); }

bool OxGzipFileReader::open(char const* name) {
  if (name == nullptr || m_fd >= 0) return false;
  int const fd = Ox::openFile(name, O_RDONLY);
  return fd >= 0 && start(fd, name);
}

bool OxGzipFileReader::openDescriptor(int fd) {
  if (fd == -1 || m_fd >= 0) return false;
  return start(fd, "<fd:" + std::to_string(fd) + ">");
}

bool OxGzipFileReader::start(int fd, std::string path) {
  m_fd = fd;
  m_path = std::move(path);
  m_message.clear();
  m_error = Z_OK;
  m_how = How::Look;
  m_direct = true;  // an empty file counts as passed through
  m_eof = false;
  m_have = 0;
  m_checking = false;
  m_stream->avail_in = 0;
  return true;
}

int OxGzipFileReader::close() {
  if (m_fd < 0) return Z_OK;
  if (m_inflating) inflateEnd(m_stream.get());
  m_inflating = false;
  int const code = m_error == Z_BUF_ERROR ? Z_BUF_ERROR : Z_OK;
  setError(Z_OK, nullptr);
  int const closed = ::close(m_fd);
  m_fd = -1;
  return closed != 0 ? Z_ERRNO : code;
}

char const* OxGzipFileReader::errorText() const {
  return m_error == Z_MEM_ERROR ? "out of memory" : m_message.c_str();
}

void OxGzipFileReader::setError(int code, char const* what) {
  m_message.clear();
  // After a hard error nothing more is handed out.
  if (code != Z_OK && code != Z_BUF_ERROR) m_have = 0;
  m_error = code;
  if (what == nullptr || code == Z_MEM_ERROR) return;
  m_message = m_path + ": " + what;
}

int OxGzipFileReader::read(char* data, unsigned length) {
  if (m_fd < 0 || (m_error != Z_OK && m_error != Z_BUF_ERROR)) return -1;
  if (length > unsigned(INT_MAX)) {
    setError(Z_STREAM_ERROR, "request does not fit in an int");
    return -1;
  }
  unsigned const got = readAvailable(data, length);
  if (got == 0 && m_error != Z_OK && m_error != Z_BUF_ERROR) return -1;
  return static_cast<int>(got);
}

unsigned OxGzipFileReader::readAvailable(char* data, unsigned length) {
  unsigned got = 0;
  while (length > 0) {
    unsigned n = length;
    if (m_have > 0) {
      if (m_have < n) n = m_have;
      std::memcpy(data, m_next, n);
      m_next += n;
      m_have -= n;
    } else if (m_eof && m_stream->avail_in == 0 && (m_how != How::Gzip || m_error == Z_BUF_ERROR)) {
      // Inside a member the input must not just end: inflating on reports
      // the member as cut off, where zlib's reader would end short.
      break;
    } else if (m_how == How::Look || n < 2 * m_size) {
      // Small reads, and finding out what comes next, go through the
      // reader's own output area.
      if (!fetch()) return 0;
      continue;
    } else if (m_how == How::Copy) {
      if (!load(reinterpret_cast<unsigned char*>(data), n, n)) return 0;
    } else {
      m_stream->avail_out = n;
      m_stream->next_out = reinterpret_cast<unsigned char*>(data);
      if (!inflateMember()) return 0;
      n = m_have;
      m_have = 0;
    }
    length -= n;
    data += n;
    got += n;
  }
  return got;
}

bool OxGzipFileReader::load(unsigned char* data, unsigned length, unsigned& have) {
  have = 0;
  ssize_t got = 0;
  do {
    unsigned const part = length - have < MaxLoad ? length - have : MaxLoad;
    got = ::read(m_fd, data + have, part);
    // A signal that cut the wait of a pipe or terminal short ends nothing,
    // and a descriptor that does not block is waited for.
    if (got < 0 && errno == EINTR) continue;
    if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && Ox::waitUntilReady(m_fd, POLLIN)) continue;
    if (got <= 0) break;
    have += static_cast<unsigned>(got);
  } while (have < length);
  if (got < 0) {
    setError(Z_ERRNO, std::strerror(errno));
    return false;
  }
  if (got == 0) m_eof = true;
  return true;
}

bool OxGzipFileReader::refill() {
  if (m_error != Z_OK && m_error != Z_BUF_ERROR) return false;
  if (m_eof) return true;
  z_stream& s = *m_stream;
  // The unread input moves to the front, after the last bytes consumed.
  std::memmove(m_input.get(), s.next_in - History, History + s.avail_in);
  unsigned got = 0;
  if (!load(m_input.get() + History + s.avail_in, m_size - s.avail_in, got)) return false;
  s.avail_in += got;
  s.next_in = m_input.get() + History;
  return true;
}

bool OxGzipFileReader::look() {
  z_stream& s = *m_stream;
  if (!m_inflating) {
    if (!m_input) {
      m_input.reset(new (std::nothrow) unsigned char[History + m_size]());
      m_output.reset(new (std::nothrow) unsigned char[2 * m_size]);
      if (!m_input || !m_output) {
        m_input.reset();
        m_output.reset();
        setError(Z_MEM_ERROR, "out of memory");
        return false;
      }
    }
    s = z_stream{};
    s.next_in = m_input.get() + History;
    if (inflateInit2(&s, 15 + 16) != Z_OK) {
      setError(Z_MEM_ERROR, "out of memory");
      return false;
    }
    m_inflating = true;
  }
  if (s.avail_in < 2) {
    if (!refill()) return false;
    if (s.avail_in == 0) return true;
  }
  if (s.avail_in > 1 && s.next_in[0] == 31 && s.next_in[1] == 139) {
    inflateReset(&s);
    // A header CRC is checked by inflate only while it computes the data's
    // CRC too: such a member, or one whose flags are not in sight yet, is
    // left to inflate.
    m_checking = s.avail_in >= 4 && (s.next_in[3] & HeaderCrcFlag) == 0;
    inflateValidate(&s, m_checking ? 0 : 1);
    m_crc = 0;
    m_length = 0;
    m_how = How::Gzip;
    m_direct = false;
    return true;
  }
  if (!m_direct) {
    // Bytes after a member that start no member: the input ends there.
    s.avail_in = 0;
    m_eof = true;
    m_have = 0;
    return true;
  }
  // No gzip header: the file is passed through as it is.
  m_next = m_output.get();
  std::memcpy(m_next, s.next_in, s.avail_in);
  m_have = s.avail_in;
  s.avail_in = 0;
  m_how = How::Copy;
  m_direct = true;
  return true;
}

bool OxGzipFileReader::inflateMember() {
  z_stream& s = *m_stream;
  int code = Z_OK;
  unsigned const had = s.avail_out;
  do {
    if (s.avail_in == 0 && !refill()) return false;
    if (s.avail_in == 0) {
      setError(Z_BUF_ERROR, "unexpected end of file");
      break;
    }
    unsigned char* const before = s.next_out;
    code = inflate(&s, Z_NO_FLUSH);
    if (m_checking && code == Z_OK) {
      m_crc = OxCrc32(m_crc, before, static_cast<std::size_t>(s.next_out - before));
      // Out of input inside the trailer: inflate would have checked the
      // CRC as soon as it had taken it.
      if (s.avail_in == 0 && !partialTrailerMatches()) return false;
    } else if (m_checking && code == Z_STREAM_END) {
      m_crc = OxCrc32(m_crc, before, static_cast<std::size_t>(s.next_out - before));
    }
    if (code == Z_STREAM_ERROR || code == Z_NEED_DICT) {
      setError(Z_STREAM_ERROR, "internal error: inflate stream corrupt");
      return false;
    }
    if (code == Z_MEM_ERROR) {
      setError(Z_MEM_ERROR, "out of memory");
      return false;
    }
    if (code == Z_DATA_ERROR) {
      setError(Z_DATA_ERROR, s.msg == nullptr ? "compressed data error" : s.msg);
      return false;
    }
  } while (s.avail_out > 0 && code != Z_STREAM_END);
  m_have = had - s.avail_out;
  m_next = s.next_out - m_have;
  if (m_checking) m_length += m_have;
  if (code == Z_STREAM_END) {
    if (m_checking && !trailerMatches()) return false;
    m_how = How::Look;  // another member may follow
  }
  return true;
}

bool OxGzipFileReader::trailerMatches() {
  unsigned char const* const trailer = m_stream->next_in - History;
  if (littleEndian32(trailer) != m_crc) {
    setError(Z_DATA_ERROR, "incorrect data check");
    return false;
  }
  if (littleEndian32(trailer + 4) != m_length) {
    setError(Z_DATA_ERROR, "incorrect length check");
    return false;
  }
  return true;
}

bool OxGzipFileReader::partialTrailerMatches() {
  z_stream& s = *m_stream;
  // Only in the last block and outside any block can the data have ended;
  // that holds at the last block's header too, so a copy of the inflate
  // state is given stand-in bytes to tell: a stream that has ended takes
  // the rest of its 8-byte trailer and no more.
  bool const lastBlock = (s.data_type & 64) != 0 && (s.data_type & 128) == 0;
  if (!lastBlock || inflateMark(&s) != -65536L) return true;
  z_stream probe;
  if (inflateCopy(&probe, &s) != Z_OK) return true;
  unsigned char standIn[History] = {};
  probe.next_in = standIn;
  probe.avail_in = History;
  probe.next_out = standIn;
  probe.avail_out = 0;
  bool const ended = inflate(&probe, Z_NO_FLUSH) == Z_STREAM_END;
  unsigned const taken = probe.avail_in;  // trailer bytes already consumed
  inflateEnd(&probe);
  if (!ended || taken < 4 || littleEndian32(s.next_in - taken) == m_crc) return true;
  setError(Z_DATA_ERROR, "incorrect data check");
  return false;
}

bool OxGzipFileReader::fetch() {
  z_stream& s = *m_stream;
  do {
    switch (m_how) {
      case How::Look:
        if (!look()) return false;
        if (m_how == How::Look) return true;
        break;
      case How::Copy: {
        unsigned got = 0;
        if (!load(m_output.get(), 2 * m_size, got)) return false;
        m_have = got;
        m_next = m_output.get();
        return true;
      }
      case How::Gzip:
        s.avail_out = 2 * m_size;
        s.next_out = m_output.get();
        if (!inflateMember()) return false;
        break;
    }
  } while (m_have == 0 && (!m_eof || s.avail_in > 0));
  return true;
}
