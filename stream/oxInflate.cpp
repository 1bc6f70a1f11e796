/*
 * Inflates a zlib or gzip byte block into a string that grows while decompression runs. An
 * Inflater owns the zlib state; OxInflate feeds it slices of input, enlarges the output whenever
 * it is full, and turns zlib's return codes and allocation exceptions into an OxInflateResult.
 */
#include "stream/oxInflate.h"

#include <zlib.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <new>
#include <stdexcept>

namespace {

constexpr std::size_t MinimumArea = 256;
/// The first area is at most this many times the input: filling a far larger
/// guess up front costs more than growing the area once or twice.
constexpr std::size_t FirstAreaRatio = 8;

// Ties zlib's state to a scope, so that the early returns and the exception paths of OxInflate
// release it too.
class Inflater {
public:
  // 15 is the largest window; adding 16 makes zlib expect a gzip wrapper instead of a zlib one.
  explicit Inflater(bool gzip) { m_code = inflateInit2(&m_stream, gzip ? 15 + 16 : 15); }
  ~Inflater() {
    if (m_code == Z_OK) inflateEnd(&m_stream);
  }
  bool ready() const { return m_code == Z_OK; }
  int code() const { return m_code; }
  z_stream& stream() { return m_stream; }

private:
  // Zeroed before inflateInit2 reads it: null allocator fields select zlib's own allocation.
  z_stream m_stream{};
  int m_code;
};

bool startsGzipMember(z_stream const& s) {
  return s.avail_in >= 2 && s.next_in[0] == 0x1f && s.next_in[1] == 0x8b;
}

}  // namespace

OxInflateResult OxInflate(char const* data, std::size_t length, bool gzip, std::size_t firstGuess,
                          std::size_t cap, std::string& out, int& zlibCode) {
  zlibCode = Z_OK;
  Inflater inflater(gzip);
  if (!inflater.ready()) {
    zlibCode = inflater.code();
    return zlibCode == Z_MEM_ERROR ? OxInflateResult::NoMemory : OxInflateResult::ZlibError;
  }
  z_stream& s = inflater.stream();
  // One byte above the cap tells "exactly the cap" from "more than the cap".
  std::size_t const limit = cap == SIZE_MAX ? cap : cap + 1;
  std::size_t produced = 0;
  std::size_t remaining = length;
  s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data));
  try {
    std::size_t const bounded =
        length <= SIZE_MAX / FirstAreaRatio ? std::min(firstGuess, FirstAreaRatio * length) : firstGuess;
    out.resize(std::min(limit, std::max(bounded, MinimumArea)));
    for (;;) {
      // zlib counts input in a uInt, so a longer input is handed over in slices of at most
      // UINT_MAX bytes.
      if (s.avail_in == 0 && remaining > 0) {
        s.avail_in = static_cast<uInt>(std::min<std::size_t>(remaining, UINT_MAX));
        remaining -= s.avail_in;
      }
      if (produced == out.size()) {
        if (out.size() >= limit) return OxInflateResult::TooLarge;
        // Doubles without overflow and stops at the limit: with cap 1000 an area of 300 grows to
        // 600, then to 1001.
        out.resize(out.size() > limit / 2 ? limit : std::max(out.size() * 2, MinimumArea));
      }
      std::size_t const area = std::min<std::size_t>(out.size() - produced, UINT_MAX);
      s.next_out = reinterpret_cast<Bytef*>(&out[produced]);
      s.avail_out = static_cast<uInt>(area);
      int const rc = inflate(&s, Z_NO_FLUSH);
      produced += area - s.avail_out;
      if (rc == Z_STREAM_END) {
        // A member may end exactly where a slice ends; the next slice must be loaded before
        // looking for another member.
        if (gzip && s.avail_in == 0 && remaining > 0) {
          s.avail_in = static_cast<uInt>(std::min<std::size_t>(remaining, UINT_MAX));
          remaining -= s.avail_in;
        }
        if (gzip && startsGzipMember(s)) {
          // The reset keeps the input position, so the next member is read on from here and its
          // output is appended.
          inflateReset(&s);
          continue;
        }
        if (produced > cap) return OxInflateResult::TooLarge;
        out.resize(produced);
        return OxInflateResult::Ok;
      }
      if (rc == Z_OK) continue;
      zlibCode = rc;
      if (rc == Z_BUF_ERROR) {
        // No progress with room to write: the input ended inside the stream.
        if (s.avail_in == 0 && remaining == 0 && s.avail_out > 0) return OxInflateResult::Truncated;
        // Otherwise the code only means that input or room ran out; the next pass supplies it.
        continue;
      }
      if (rc == Z_MEM_ERROR) return OxInflateResult::NoMemory;
      if (rc == Z_DATA_ERROR || rc == Z_NEED_DICT) return OxInflateResult::Corrupt;
      return OxInflateResult::ZlibError;
    }
  } catch (std::bad_alloc const&) {
    zlibCode = Z_MEM_ERROR;
    return OxInflateResult::NoMemory;
  } catch (std::length_error const&) {
    zlibCode = Z_MEM_ERROR;
    return OxInflateResult::NoMemory;
  }
}
