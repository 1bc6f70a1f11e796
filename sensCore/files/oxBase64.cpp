/*
 * Turns bytes into Base64 text and back, three bytes to four characters. Both directions rest on
 * one alphabet string in which a character's position is its six-bit value: encoding indexes it,
 * decoding uses a reverse table built from it on first use. The overloads that return a string
 * wrap those that fill the caller's string. The latter clear their target before reading the
 * source, so the two must be different objects.
 */
#include "sensCore/files/oxBase64.h"

#include <array>

namespace {

char const theAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::array<unsigned char, 256> const& decodingTable() {
  static std::array<unsigned char, 256> const table = [] {
    std::array<unsigned char, 256> t;
    t.fill(0xff);
    for (unsigned char k = 0; k < 64; ++k) t[static_cast<unsigned char>(theAlphabet[k])] = k;
    return t;
  }();
  return table;
}

}  // namespace

void Base64::encode(std::string const& bytes, std::string& text) {
  text.clear();
  text.reserve(2 * bytes.size());
  std::size_t const n = bytes.size();
  for (std::size_t k = 0; k < n; k += 3) {
    unsigned int const b0 = static_cast<unsigned char>(bytes[k]);
    unsigned int const b1 = k + 1 < n ? static_cast<unsigned char>(bytes[k + 1]) : 0;
    unsigned int const b2 = k + 2 < n ? static_cast<unsigned char>(bytes[k + 2]) : 0;
    // The single byte 77 ("M") gives 77 >> 2 = 19, "T", then (77 & 3) << 4 = 16, "Q", and "="
    // twice.
    text += theAlphabet[b0 >> 2];
    text += theAlphabet[((b0 & 3) << 4) | (b1 >> 4)];
    text += k + 1 < n ? theAlphabet[((b1 & 15) << 2) | (b2 >> 6)] : '=';
    text += k + 2 < n ? theAlphabet[b2 & 63] : '=';
  }
}

std::string Base64::encode(std::string const& bytes) {
  std::string text;
  encode(bytes, text);
  return text;
}

void Base64::decode(std::string const& text, std::string& bytes) {
  bytes.clear();
  bytes.reserve(text.size());
  std::array<unsigned char, 256> const& table = decodingTable();
  std::size_t const n = text.size();
  auto value = [&](std::size_t k) -> unsigned int {
    // A missing character counts as one outside the alphabet.
    return k < n ? table[static_cast<unsigned char>(text[k])] : 0xffu;
  };
  for (std::size_t k = 0; k < n; k += 4) {
    unsigned int const s0 = value(k);
    unsigned int const s1 = value(k + 1);
    // "TQ==" gives (19 << 2) | (16 >> 4) = 77, and the "=" in third place then ends the decoding
    // after one byte.
    bytes += static_cast<char>(((s0 << 2) | ((s1 >> 4) & 3)) & 255);
    if (k + 2 >= n) break;
    if (text[k + 2] == '=') return;
    unsigned int const s2 = value(k + 2);
    bytes += static_cast<char>(((s1 << 4) | ((s2 >> 2) & 15)) & 255);
    if (k + 3 >= n) break;
    if (text[k + 3] == '=') return;
    bytes += static_cast<char>(((s2 << 6) | value(k + 3)) & 255);
  }
}

std::string Base64::decode(std::string const& text) {
  std::string bytes;
  decode(text, bytes);
  return bytes;
}
