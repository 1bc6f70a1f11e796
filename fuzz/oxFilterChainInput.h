#ifndef OX_FUZZ_OXFILTERCHAININPUT_H
#define OX_FUZZ_OXFILTERCHAININPUT_H

// The byte layout of the filter chain target, shared by the target and its
// seed generator:
//
//   byte 0      bits 0-1: steps - 1; bit 2: writing chain (else reading);
//               bit 3: compressed string (the rest is zlib data); bits 4-7:
//               the compressed string's first size ratio
//   steps bytes one type code each (modulo 13)
//   16 bytes    the key of every cipher step, present when a step is one
//               (fewer when the input ends: a short key)
//   the rest    the data

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "filterStream/oxFilters.h"

namespace OxFuzz {

struct FilterChainInput {
  static constexpr std::size_t KeyLength = 16;

  bool writing = false;
  bool compressedString = false;
  unsigned short ratio = 0;
  std::vector<int> codes;
  Ox::OxFilters filters;
  std::string data;

  static bool isCipher(int code) {
    return code == Ox::OxFilters::TeaEncrypt || code == Ox::OxFilters::TeaDecrypt;
  }

  static FilterChainInput parse(std::uint8_t const* bytes, std::size_t size) {
    FilterChainInput input;
    if (size == 0) return input;
    std::size_t at = 0;
    std::uint8_t const head = bytes[at++];
    input.writing = (head & 4) != 0;
    input.compressedString = (head & 8) != 0;
    input.ratio = static_cast<unsigned short>(head >> 4);
    std::size_t const steps = (head & 3u) + 1;
    bool cipher = false;
    for (std::size_t i = 0; i < steps && at < size; ++i) {
      input.codes.push_back(bytes[at++] % 13);
      cipher = cipher || isCipher(input.codes.back());
    }
    std::vector<unsigned char> key;
    if (cipher)
      while (key.size() < KeyLength && at < size) key.push_back(bytes[at++]);
    std::vector<Ox::OxFilters::OxFilterArg> args;
    for (int code : input.codes) args.emplace_back(code, isCipher(code) ? key : std::vector<unsigned char>());
    input.filters = Ox::OxFilters(args);
    input.data.assign(reinterpret_cast<char const*>(bytes) + at, size - at);
    return input;
  }

  /// The bytes that parse into this chain over `payload`.
  static std::string make(std::vector<int> const& codes, bool writing, std::string const& payload,
                          std::vector<unsigned char> const& key = {}) {
    std::string bytes(1, static_cast<char>(((codes.size() - 1) & 3u) | (writing ? 4u : 0u)));
    bool cipher = false;
    for (int code : codes) {
      bytes += static_cast<char>(code);
      cipher = cipher || isCipher(code);
    }
    if (cipher) bytes.append(key.begin(), key.end());
    return bytes + payload;
  }

  /// True when every step compresses or encodes base64, so that the inverted
  /// list must give the data back exactly. Cipher steps are left out: their
  /// padding is stripped on decrypting whatever the data ended in, as peers
  /// expect, so a round trip need not be exact.
  bool onlyEncoding() const {
    for (auto const& step : filters.getFilterArgs()) {
      int const code = step.type;
      bool const encodes = code == Ox::OxFilters::Raw || code == Ox::OxFilters::Bzip2Compress ||
                           code == Ox::OxFilters::ZlibCompress || code == Ox::OxFilters::GzipCompress ||
                           code == Ox::OxFilters::Base64Encode;
      if (!encodes) return false;
    }
    return true;
  }
};

}  // namespace OxFuzz

#endif
