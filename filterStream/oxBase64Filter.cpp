/*
 * Converts whole buffers between bytes and base64 text, in the direction fixed at construction.
 * The stream path runs from do_filter through encode or decode, which wrap the two template cores,
 * turn exceptions into messages and leave the output empty on failure. The string functions call
 * the same cores directly, so they print nothing and let exceptions such as a failed allocation
 * reach the caller.
 */
#include "filterStream/oxBase64Filter.h"

#include <array>
#include <exception>

#include "filterStream/oxFilterFailures.h"
#include "foundCore/oxPrint.h"

namespace Ox {

namespace {

char const Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The three markers lie above 63, so one comparison with 64 tells data from everything else.
constexpr unsigned char Invalid = 0xFF;
constexpr unsigned char Space = 0xFE;
constexpr unsigned char Pad = 0xFD;

std::array<unsigned char, 256> makeDecodeTable() {
  std::array<unsigned char, 256> table;
  table.fill(Invalid);
  for (unsigned char i = 0; i < 64; ++i) table[static_cast<unsigned char>(Alphabet[i])] = i;
  for (char c : {' ', '\t', '\n', '\r', '\f', '\v'}) table[static_cast<unsigned char>(c)] = Space;
  table['='] = Pad;
  return table;
}

std::array<unsigned char, 256> const DecodeTable = makeDecodeTable();

}  // namespace

OxBase64Filter::OxBase64Filter(bool encode) : m_encode(encode) {}

OxBase64Filter::~OxBase64Filter() = default;

void OxBase64Filter::do_filter(vector_type const& src, vector_type& dest) {
  // The function returns nothing, so a failure is passed on through the note; dest is empty by
  // then.
  if (!(m_encode ? encode(src, dest) : decode(src, dest))) {
    Print::instance().write(5, "base 64 filter failed\n");
    OxFilterFailures::note();
  }
}

namespace {

/// Replaces `out` by the base64 text of the `n` bytes at `in`.
template <typename Out>
void encodeInto(char const* in, std::size_t n, Out& out) {
  // The output is cleared before the input is read, so `in` must not point into `out`.
  out.clear();
  // Four characters for each begun group of three bytes, with no line breaks: 4 bytes give 6 / 3 *
  // 4 = 8.
  out.resize((n + 2) / 3 * 4);
  auto const* s = reinterpret_cast<unsigned char const*>(in);
  char* d = out.data();
  std::size_t i = 0;
  for (; i + 3 <= n; i += 3, d += 4) {
    unsigned const v = (unsigned(s[i]) << 16) | (unsigned(s[i + 1]) << 8) | s[i + 2];
    d[0] = Alphabet[v >> 18];
    d[1] = Alphabet[(v >> 12) & 63];
    d[2] = Alphabet[(v >> 6) & 63];
    d[3] = Alphabet[v & 63];
  }
  // One or two bytes remain, and zero bits fill the gap: "M" becomes "TQ==", "Ma" becomes "TWE=".
  if (i < n) {
    unsigned const v = (unsigned(s[i]) << 16) | (i + 1 < n ? unsigned(s[i + 1]) << 8 : 0u);
    d[0] = Alphabet[v >> 18];
    d[1] = Alphabet[(v >> 12) & 63];
    d[2] = i + 1 < n ? Alphabet[(v >> 6) & 63] : '=';
    d[3] = '=';
  }
}

/// Where malformed text went wrong: the offset of a byte outside the
/// alphabet, or `SingleTail` for a lone character at the end.
constexpr std::size_t WellFormed = std::size_t(-1);
// Both markers sit at the top of the size_t range, which no buffer offset reaches, so one return
// value can carry either kind of answer.
constexpr std::size_t SingleTail = std::size_t(-2);

/// Replaces `out` by the bytes of the base64 text of `n` bytes at `in`;
/// emptied on malformed text, whose place comes back (else `WellFormed`).
template <typename Out>
std::size_t decodeInto(char const* in, std::size_t n, Out& out) {
  out.clear();
  // An upper bound, cut to the true length at the end: 7 characters reserve 6 bytes and yield at
  // most 5.
  out.resize(n / 4 * 3 + 3);
  char* const begin = out.data();
  char* d = begin;
  unsigned char group[4];
  int filled = 0;
  auto const* s = reinterpret_cast<unsigned char const*>(in);
  for (std::size_t i = 0; i < n; ++i) {
    // Whole groups of four alphabet characters take the short way.
    while (filled == 0 && i + 4 <= n) {
      unsigned const a = DecodeTable[s[i]], b = DecodeTable[s[i + 1]], c = DecodeTable[s[i + 2]],
                     e = DecodeTable[s[i + 3]];
      // Values up to 63 leave the upper two bits clear, so a single marker lifts the OR to 64 or
      // more. `i` still stands on the group's first character, and the slow path below takes it
      // from there.
      if ((a | b | c | e) >= 64) break;
      unsigned const v = (a << 18) | (b << 12) | (c << 6) | e;
      d[0] = static_cast<char>(v >> 16);
      d[1] = static_cast<char>(v >> 8);
      d[2] = static_cast<char>(v);
      d += 3;
      i += 4;
    }
    // The short way may have used up the input, and s[n] must not be read.
    if (i == n) break;
    unsigned char const value = DecodeTable[s[i]];
    if (value < 64) {
      group[filled++] = value;
      if (filled == 4) {
        d[0] = static_cast<char>((group[0] << 2) | (group[1] >> 4));
        d[1] = static_cast<char>((group[1] << 4) | (group[2] >> 2));
        d[2] = static_cast<char>((group[2] << 6) | group[3]);
        d += 3;
        filled = 0;
      }
      continue;
    }
    if (value == Space) continue;
    // With fewer than two characters pending a pad is malformed: "TWFu=" fails at offset 4.
    if (value == Pad && filled >= 2) break;  // the pad ends the data, whatever follows
    out.clear();
    return i;
  }
  // One character carries six bits, too few for a byte.
  if (filled == 1) {
    out.clear();
    return SingleTail;
  }
  // The tail is written with or without pads, so "TQ" and "TQ==" both give "M"; leftover low bits
  // are dropped.
  if (filled >= 2) *d++ = static_cast<char>((group[0] << 2) | (group[1] >> 4));
  if (filled == 3) *d++ = static_cast<char>((group[1] << 4) | (group[2] >> 2));
  out.resize(static_cast<std::size_t>(d - begin));
  return WellFormed;
}

}  // namespace

void OxBase64Filter::encodeText(char const* in, std::size_t n, std::string& out) { encodeInto(in, n, out); }

bool OxBase64Filter::decodeText(char const* in, std::size_t n, std::string& out) {
  return decodeInto(in, n, out) == WellFormed;
}

bool OxBase64Filter::encode(std::vector<char> const& in, std::vector<char>& out) const {
  try {
    encodeInto(in.data(), in.size(), out);
    return true;
  } catch (std::exception const& e) {
    Print::instance().write(5, "%s: caught std::exception %s\n", "encode", e.what());
  } catch (...) {
    Print::instance().write(5, "%s: caught exception\n", "encode");
  }
  out.clear();
  return false;
}

bool OxBase64Filter::decode(std::vector<char> const& in, std::vector<char>& out) const {
  try {
    std::size_t const failure = decodeInto(in.data(), in.size(), out);
    // This test has to come first, because the marker is no offset and would index far outside
    // `in` below.
    if (failure == SingleTail) {
      Print::instance().write(5, "decode: a single base 64 character at the end\n");
      return false;
    }
    if (failure != WellFormed) {
      Print::instance().write(5, "decode: unexpected character 0x%02x at offset %zu\n",
                              unsigned(static_cast<unsigned char>(in[failure])), failure);
      return false;
    }
    return true;
  } catch (std::exception const& e) {
    Print::instance().write(5, "%s: caught std::exception %s\n", "decode", e.what());
  } catch (...) {
    Print::instance().write(5, "%s: caught exception\n", "decode");
  }
  out.clear();
  return false;
}

}  // namespace Ox
