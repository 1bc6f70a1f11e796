#include "filterStream/oxMemoryChain.h"

#include <bzlib.h>
#include <zlib.h>

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "filterStream/oxBase64Filter.h"

namespace Ox {

namespace {

// The parameters of the stream chain's elements (Boost's defaults).
constexpr int Bzip2BlockSize = 9;
constexpr int Bzip2WorkFactor = 30;
constexpr int ZlibWindowBits = 15;
constexpr int ZlibMemoryLevel = 8;

/// Buffers beyond this are released after a call rather than kept.
constexpr std::size_t KeptBufferBytes = std::size_t(64) << 20;

/// First room for a decompressor's output, doubled while it runs out.
constexpr std::size_t FirstInflatedRoom = 4096;

unsigned char* bytes(std::string& s) { return reinterpret_cast<unsigned char*>(&s[0]); }

unsigned char* bytes(std::string const& s) {
  return reinterpret_cast<unsigned char*>(const_cast<char*>(s.data()));
}

/// Grows `out` (whose first `used` bytes are kept) for a decompressor that
/// ran out of room; false when it holds `cap` bytes already.
bool grow(std::string& out, std::size_t cap) {
  if (out.size() >= cap) return false;
  out.resize(std::min(cap, std::max(out.size() * 2, FirstInflatedRoom)));
  return true;
}

/// libbz2 cannot reset a stream, and a stream of block size 9 takes some
/// 11 MB of tables: this pool recycles them between streams of one thread,
/// so that a short message neither maps nor faults in fresh pages.
class Bzip2Pool {
public:
  Bzip2Pool() = default;
  Bzip2Pool(Bzip2Pool const&) = delete;
  Bzip2Pool& operator=(Bzip2Pool const&) = delete;
  ~Bzip2Pool() {
    for (Block& block : m_free) std::free(block.memory);
  }

  static void* allocate(void* pool, int count, int size) {
    return static_cast<Bzip2Pool*>(pool)->take(std::size_t(count) * std::size_t(size));
  }
  static void release(void* pool, void* memory) { static_cast<Bzip2Pool*>(pool)->give(memory); }

private:
  struct Block {
    void* memory = nullptr;
    std::size_t size = 0;
  };
  // A compressor holds four tables and a decompressor two at a time.
  static constexpr int Slots = 8;

  void* take(std::size_t size) {
    for (int i = 0; i < m_freeCount; ++i)
      if (m_free[i].size == size) {
        Block const block = m_free[i];
        m_free[i] = m_free[--m_freeCount];
        note(block);
        return block.memory;
      }
    Block const block{std::malloc(size), size};
    if (block.memory != nullptr) note(block);
    return block.memory;
  }

  void give(void* memory) {
    for (int i = 0; i < m_liveCount; ++i)
      if (m_live[i].memory == memory) {
        Block const block = m_live[i];
        m_live[i] = m_live[--m_liveCount];
        if (m_freeCount < Slots) {
          m_free[m_freeCount++] = block;
          return;
        }
        break;
      }
    std::free(memory);
  }

  /// Remembers the size of a block handed out; one beyond the slots is
  /// freed, not kept, when it comes back.
  void note(Block const& block) {
    if (m_liveCount < Slots) m_live[m_liveCount++] = block;
  }

  Block m_live[Slots];
  Block m_free[Slots];
  int m_liveCount = 0;
  int m_freeCount = 0;
};

/// The zlib streams of one thread, reset between calls.
class ZlibStreams {
public:
  ZlibStreams() = default;
  ZlibStreams(ZlibStreams const&) = delete;
  ZlibStreams& operator=(ZlibStreams const&) = delete;
  ~ZlibStreams() {
    for (int i = 0; i < 2; ++i)
      if (m_deflating[i]) deflateEnd(&m_deflaters[i]);
    if (m_inflating) inflateEnd(&m_inflater);
  }

  /// The zlib format's deflater, or the raw one that a gzip member wraps.
  z_stream* deflater(bool raw = false) {
    z_stream& s = m_deflaters[raw];
    if (m_deflating[raw]) return deflateReset(&s) == Z_OK ? &s : nullptr;
    s = z_stream{};
    m_deflating[raw] =
        deflateInit2(&s, Z_DEFAULT_COMPRESSION, Z_DEFLATED, raw ? -ZlibWindowBits : ZlibWindowBits,
                     ZlibMemoryLevel, Z_DEFAULT_STRATEGY) == Z_OK;
    return m_deflating[raw] ? &s : nullptr;
  }

  z_stream* inflater() {
    if (m_inflating) return inflateReset(&m_inflater) == Z_OK ? &m_inflater : nullptr;
    m_inflater = z_stream{};
    m_inflating = inflateInit2(&m_inflater, ZlibWindowBits) == Z_OK;
    return m_inflating ? &m_inflater : nullptr;
  }

private:
  z_stream m_deflaters[2] = {};
  z_stream m_inflater{};
  bool m_deflating[2] = {false, false};
  bool m_inflating = false;
};

/// What a thread keeps between calls.
struct ThreadState {
  ZlibStreams zlib;
  Bzip2Pool bzip2;
  std::string buffers[2];
};

thread_local ThreadState t_state;

/// Deflates `in` into `out` after its first `head` bytes, leaving `tail`
/// bytes of room after the stream; `out` ends with the stream.
bool deflateInto(z_stream* s, std::string const& in, std::size_t head, std::size_t tail, std::size_t cap,
                 std::string& out) {
  if (s == nullptr) return false;
  out.resize(std::min<std::size_t>(cap, head + deflateBound(s, uLong(in.size())) + tail));
  if (out.size() < head + tail) return false;
  s->next_in = bytes(in);
  s->avail_in = uInt(in.size());
  s->next_out = bytes(out) + head;
  s->avail_out = uInt(out.size() - head - tail);
  // The room is the bound, so one call finishes unless the cap cut it.
  if (deflate(s, Z_FINISH) != Z_STREAM_END) return false;
  out.resize(head + s->total_out);
  return true;
}

bool zlibCompress(std::string const& in, std::size_t cap, std::string& out) {
  return deflateInto(t_state.zlib.deflater(), in, 0, 0, cap, out);
}

void appendLittleEndian32(unsigned long value, std::string& out) {
  for (int shift = 0; shift < 32; shift += 8) out += static_cast<char>((value >> shift) & 0xff);
}

/// One gzip member as the stream chain writes it: no name, no comment,
/// modification time 0, extra flags 0 and operating system "unknown", then
/// the raw stream, its CRC-32 and its length modulo 2^32.
bool gzipCompress(std::string const& in, std::size_t cap, std::string& out) {
  static char const Header[] = {'\x1f', '\x8b', 8, 0, 0, 0, 0, 0, 0, '\xff'};
  constexpr std::size_t Trailer = 8;
  if (!deflateInto(t_state.zlib.deflater(true), in, sizeof Header, Trailer, cap, out)) return false;
  std::copy(Header, Header + sizeof Header, out.begin());
  appendLittleEndian32(crc32(crc32(0, nullptr, 0), bytes(in), uInt(in.size())), out);
  appendLittleEndian32(static_cast<unsigned long>(in.size()), out);
  return out.size() <= cap;
}

bool zlibDecompress(std::string const& in, std::size_t cap, std::string& out) {
  z_stream* const s = t_state.zlib.inflater();
  if (s == nullptr) return false;
  out.resize(std::min(cap, std::max(in.size() * 4, FirstInflatedRoom)));
  s->next_in = bytes(in);
  s->avail_in = uInt(in.size());
  for (;;) {
    std::size_t const done = s->total_out;
    s->next_out = bytes(out) + done;
    s->avail_out = uInt(std::min<std::size_t>(out.size() - done, UINT_MAX));
    int const rc = inflate(s, Z_NO_FLUSH);
    if (rc == Z_STREAM_END) break;
    if (rc != Z_OK && rc != Z_BUF_ERROR) return false;
    if (s->avail_in == 0) return false;  // cut short
    if (s->avail_out != 0 || !grow(out, cap)) return false;
  }
  // Bytes after the end of the stream are the stream chain's to judge.
  if (s->avail_in != 0) return false;
  out.resize(s->total_out);
  return true;
}

std::size_t total(unsigned lo32, unsigned hi32) { return std::size_t(lo32) | (std::size_t(hi32) << 32); }

bz_stream bzip2Stream() {
  bz_stream s{};
  s.bzalloc = &Bzip2Pool::allocate;
  s.bzfree = &Bzip2Pool::release;
  s.opaque = &t_state.bzip2;
  return s;
}

bool bzip2Compress(std::string const& in, std::size_t cap, std::string& out) {
  bz_stream s = bzip2Stream();
  if (BZ2_bzCompressInit(&s, Bzip2BlockSize, 0, Bzip2WorkFactor) != BZ_OK) return false;
  // libbz2's documented bound: one finishing call does it unless the cap cut
  // the room.
  out.resize(std::min(cap, in.size() + in.size() / 100 + 600));
  s.next_in = const_cast<char*>(in.data());
  s.avail_in = unsigned(in.size());
  s.next_out = &out[0];
  s.avail_out = unsigned(std::min<std::size_t>(out.size(), UINT_MAX));
  bool const finished = BZ2_bzCompress(&s, BZ_FINISH) == BZ_STREAM_END;
  std::size_t const size = total(s.total_out_lo32, s.total_out_hi32);
  BZ2_bzCompressEnd(&s);
  if (!finished) return false;
  out.resize(size);
  return true;
}

bool bzip2Decompress(std::string const& in, std::size_t cap, std::string& out) {
  bz_stream s = bzip2Stream();
  if (BZ2_bzDecompressInit(&s, 0, 0) != BZ_OK) return false;
  out.resize(std::min(cap, std::max(in.size() * 4, FirstInflatedRoom)));
  s.next_in = const_cast<char*>(in.data());
  s.avail_in = unsigned(in.size());
  bool ended = false;
  for (;;) {
    std::size_t const done = total(s.total_out_lo32, s.total_out_hi32);
    s.next_out = &out[0] + done;
    s.avail_out = unsigned(std::min<std::size_t>(out.size() - done, UINT_MAX));
    int const rc = BZ2_bzDecompress(&s);
    if (rc == BZ_STREAM_END) {
      ended = true;
      break;
    }
    if (rc != BZ_OK || s.avail_in == 0) break;  // corrupt or cut short
    if (s.avail_out != 0 || !grow(out, cap)) break;
  }
  std::size_t const size = total(s.total_out_lo32, s.total_out_hi32);
  // Bytes after the end of the stream are the stream chain's to judge (it
  // reads them as a further stream).
  bool const whole = ended && s.avail_in == 0;
  BZ2_bzDecompressEnd(&s);
  if (!whole) return false;
  out.resize(size);
  return true;
}

bool base64Encode(std::string const& in, std::size_t cap, std::string& out) {
  if ((in.size() + 2) / 3 > cap / 4) return false;
  OxBase64Filter::encodeText(in.data(), in.size(), out);
  return true;
}

bool base64Decode(std::string const& in, std::size_t cap, std::string& out) {
  return OxBase64Filter::decodeText(in.data(), in.size(), out) && out.size() <= cap;
}

/// Runs one step from `in` into `out`; false when the stream chain is to
/// judge the case.
bool runStep(int type, std::string const& in, std::size_t cap, std::string& out) {
  bool const compression = type != OxFilters::Base64Encode && type != OxFilters::Base64Decode;
  // The stream chain's elements treat empty input each in its own way, and
  // libz and libbz2 take 32-bit counts.
  if (compression && (in.empty() || in.size() > UINT_MAX / 2)) return false;
  switch (type) {
    case OxFilters::ZlibCompress:
      return zlibCompress(in, cap, out);
    case OxFilters::ZlibDecompress:
      return zlibDecompress(in, cap, out);
    case OxFilters::GzipCompress:
      return gzipCompress(in, cap, out);
    case OxFilters::Bzip2Compress:
      return bzip2Compress(in, cap, out);
    case OxFilters::Bzip2Decompress:
      return bzip2Decompress(in, cap, out);
    case OxFilters::Base64Encode:
      return base64Encode(in, cap, out);
    case OxFilters::Base64Decode:
      return base64Decode(in, cap, out);
    default:
      return false;
  }
}

bool takes(int type) {
  switch (type) {
    case OxFilters::Raw:
    case OxFilters::ZlibCompress:
    case OxFilters::ZlibDecompress:
    case OxFilters::GzipCompress:
    case OxFilters::Bzip2Compress:
    case OxFilters::Bzip2Decompress:
    case OxFilters::Base64Encode:
    case OxFilters::Base64Decode:
      return true;
    default:
      return false;
  }
}

void trim(std::string& buffer) {
  if (buffer.capacity() > KeptBufferBytes) std::string().swap(buffer);
}

}  // namespace

bool OxMemoryChain::run(OxFilters const& filters, std::string const& in, std::size_t cap, std::string& out) {
  auto const& steps = filters.getFilterArgs();
  if (!std::all_of(steps.begin(), steps.end(), [](OxFilters::OxFilterArg const& s) { return takes(s.type); }))
    return false;
  std::string const* current = &in;
  int next = 0;
  bool ok = true;
  for (auto const& step : steps) {
    if (step.type == OxFilters::Raw) continue;
    std::string& target = t_state.buffers[next];
    if (!runStep(step.type, *current, cap, target)) {
      ok = false;
      break;
    }
    current = &target;
    next = 1 - next;
  }
  ok = ok && current->size() <= cap;
  if (ok && current != &out) out.assign(*current);
  for (std::string& buffer : t_state.buffers) trim(buffer);
  return ok;
}

}  // namespace Ox
