/*
 * Holds plain text in a string stream and converts it to and from zlib-compressed bytes in memory.
 * Reading and writing work on the plain text; compression runs over the whole text on request and
 * leaves its result in a member buffer. Decompression fills a local string first and replaces the
 * stream's text only after the checks pass, so a refused input leaves the earlier text in place.
 * Failures are printed and show in the return value.
 */
#include "stream/oxGzStringStream.h"

#include <zlib.h>

#include <atomic>
#include <climits>
#include <cstring>
#include <new>

#include "foundCore/oxPrint.h"
#include "stream/oxInflate.h"

namespace {

// Constructors copy this value, so a change reaches only streams made afterwards; being atomic, it
// can be set while another thread constructs one.
std::atomic<std::size_t> s_defaultMaxDecompressedSize{OxGzStringStream::DefaultMaxDecompressedSize};

}  // namespace

OxGzStringStream::OxGzStringStream()
    : std::stringstream(std::ios_base::in | std::ios_base::out),
      m_maxDecompressedSize(s_defaultMaxDecompressedSize.load()) {}

OxGzStringStream::OxGzStringStream(std::string const& text, unsigned short ratio)
    : std::stringstream(std::ios_base::in | std::ios_base::out),
      m_maxDecompressedSize(s_defaultMaxDecompressedSize.load()) {
  // Ratio 0 marks `text` as plain. With another ratio a failed decompression leaves the new stream
  // empty.
  if (ratio == 0)
    str(text);
  else
    strCompressed(text, ratio);
}

OxGzStringStream::~OxGzStringStream() = default;

// The result refers to the member buffer: the next call overwrites it and `eraseCompressed`
// empties it. An empty result means failure, since even empty text compresses to a few bytes.
std::string const& OxGzStringStream::strCompressed() const {
  std::string const text = str();
  uLong const bound = compressBound(static_cast<uLong>(text.size()));
  int rc = Z_MEM_ERROR;
  try {
    m_compressed.resize(bound);
    // In: the room available; out: the bytes used, to which the buffer is then cut.
    uLongf size = bound;
    rc = compress2(reinterpret_cast<Bytef*>(&m_compressed[0]), &size,
                   reinterpret_cast<Bytef const*>(text.data()), static_cast<uLong>(text.size()),
                   Z_DEFAULT_COMPRESSION);
    if (rc == Z_OK) m_compressed.resize(size);
  } catch (std::bad_alloc const&) {
    rc = Z_MEM_ERROR;
  }
  if (rc != Z_OK) {
    m_compressed.clear();
    Ox::Print::instance().write(4, "OxGzStringStream Error: compress %d\n", rc);
  }
  return m_compressed;
}

bool OxGzStringStream::strCompressed(std::string const& compressed, unsigned short ratio) {
  // Without this check the cast below would wrap: with 32-bit unsigned int, 4294967297 bytes would
  // pass as 1.
  if (compressed.size() > UINT_MAX) {
    Ox::Print::instance().write(4, "OxGzStringStream Error: %zu bytes of compressed data are too many.\n",
                                compressed.size());
    return false;
  }
  return strCompressed(compressed.data(), static_cast<unsigned int>(compressed.size()), ratio);
}

bool OxGzStringStream::strCompressed(char const* data, unsigned int length, unsigned short ratio) {
  std::string text;
  int code = Z_OK;
  // Widened before multiplying, so that 1,000,000 bytes at ratio 5000 give 5,000,000,000 where
  // size_t has 64 bits. Ratio 0 counts as 1 here.
  std::size_t const guess = std::size_t(length) * (ratio == 0 ? 1u : ratio);
  switch (OxInflate(data, length, false, guess, m_maxDecompressedSize, text, code)) {
    case OxInflateResult::Ok:
      break;
    case OxInflateResult::Corrupt:
    case OxInflateResult::Truncated:
      Ox::Print::instance().write(4, "OxGzStringStream Error: input data corrupt.\n");
      return false;
    case OxInflateResult::NoMemory:
      Ox::Print::instance().write(4, "OxGzStringStream Error: not enough memory.\n");
      return false;
    case OxInflateResult::TooLarge:
      Ox::Print::instance().write(
          4, "OxGzStringStream Error: decompressed data exceed the limit of %zu bytes.\n",
          m_maxDecompressedSize);
      return false;
    case OxInflateResult::ZlibError:
      Ox::Print::instance().write(4, "OxGzStringStream Error: error code = %d.\n", code);
      Ox::Print::instance().write(
          4, "  see the return codes in the zlib manual, https://zlib.net/manual.html\n");
      return false;
  }
  // The contents are text: a zero byte means the data is not what was sent.
  if (void const* zero = std::memchr(text.data(), 0, text.size())) {
    Ox::Print::instance().write(4,
                                "OxGzStringStream Error: decompressed data hold a zero byte at offset %zu.\n",
                                std::size_t(static_cast<char const*>(zero) - text.data()));
    return false;
  }
  str(text);
  // `str` rewinds the stream but keeps its state bits; an eofbit from reading the earlier text
  // would make the next read fail.
  clear();
  return true;
}

void OxGzStringStream::eraseCompressed() { m_compressed.clear(); }

std::size_t OxGzStringStream::defaultMaxDecompressedSize() { return s_defaultMaxDecompressedSize.load(); }

void OxGzStringStream::setDefaultMaxDecompressedSize(std::size_t bytes) {
  s_defaultMaxDecompressedSize.store(bytes);
}
