#include "filterStream/oxTeaManipulators.h"

#include <iostream>

#include "foundCore/oxPrint.h"

namespace Ox {

OxTeaManipulators::~OxTeaManipulators() = default;

bool OxTeaManipulators::str2Longs(std::vector<char> const& bytes, std::vector<unsigned int>& words) const {
  words.clear();
  std::size_t const length = bytes.size();
  std::size_t const whole = length / 4 * 4;
  std::size_t const tail = length - whole;
  words.reserve(whole / 4 + (tail != 0 ? 2 : 0));
  auto const* b = reinterpret_cast<unsigned char const*>(bytes.data());
  for (std::size_t i = 0; i < whole; i += 4)
    words.push_back(unsigned(b[i]) | (unsigned(b[i + 1]) << 8) | (unsigned(b[i + 2]) << 16) |
                    (unsigned(b[i + 3]) << 24));
  if (tail != 0) {
    // The tail is padded to 8 bytes, each pad byte holding the pad length.
    unsigned char last[8];
    unsigned char const pad = static_cast<unsigned char>(8 - tail);
    for (std::size_t i = 0; i < 8; ++i) last[i] = i < tail ? b[whole + i] : pad;
    for (std::size_t i = 0; i < 8; i += 4)
      words.push_back(unsigned(last[i]) | (unsigned(last[i + 1]) << 8) | (unsigned(last[i + 2]) << 16) |
                      (unsigned(last[i + 3]) << 24));
  }
  return true;
}

void OxTeaManipulators::longs2Str(std::vector<unsigned int> const& words, std::vector<char>& bytes,
                                  bool strip) const {
  bytes.resize(words.size() * 4);
  for (std::size_t i = 0; i < words.size(); ++i) {
    unsigned const w = words[i];
    bytes[4 * i] = static_cast<char>(w & 0xFF);
    bytes[4 * i + 1] = static_cast<char>((w >> 8) & 0xFF);
    bytes[4 * i + 2] = static_cast<char>((w >> 16) & 0xFF);
    bytes[4 * i + 3] = static_cast<char>(w >> 24);
  }
  if (!strip || bytes.size() < 8) return;
  unsigned const pad = static_cast<unsigned char>(bytes.back());
  if (pad < 1 || pad > 8) return;
  for (std::size_t i = bytes.size() - pad; i < bytes.size(); ++i)
    if (static_cast<unsigned char>(bytes[i]) != pad) return;
  bytes.resize(bytes.size() - pad);
}

bool OxTeaManipulators::test_2(char const* text, unsigned int length) const {
  std::vector<char> const bytes(text, text + length);
  std::vector<unsigned int> words;
  if (!str2Longs(bytes, words)) {
    Print::instance().write(5, "str2Longs() failed\n");
    return false;
  }
  std::vector<char> back;
  longs2Str(words, back, true);
  if (back.size() != bytes.size()) {
    Print::instance().write(5, "Different sizes! expect %ul but got %ul\n", unsigned(bytes.size()),
                            unsigned(back.size()));
    return false;
  }
  for (unsigned int i = 0; i < length; ++i)
    if (back[i] != bytes[i]) {
      Print::instance().write(5, "Diff at char %ul: expected %c but got %c\n", i, bytes[i], back[i]);
      return false;
    }
  return true;
}

bool OxTeaManipulators::test_1(char const* text, unsigned int length) const {
  for (unsigned int i = 0; i < length; ++i)
    std::cerr << i << ": " << text[i] << " (" << int(static_cast<unsigned char>(text[i])) << ")\n";
  std::vector<char> bytes(text, text + length);
  if (bytes.size() != length) {
    Print::instance().write(5, "char2Vec() failed\n");
    return false;
  }
  std::vector<unsigned int> words;
  if (!str2Longs(bytes, words)) {
    Print::instance().write(5, "Conversion from chars to ulong failed\n");
    return false;
  }
  std::vector<char> back;
  longs2Str(words, back, false);
  if (back.size() != bytes.size()) {
    Print::instance().write(5, "Different sizes! expect %ul but got %ul\n", unsigned(bytes.size()),
                            unsigned(back.size()));
    return false;
  }
  for (unsigned int i = 0; i < length; ++i)
    if (back[i] != bytes[i]) {
      Print::instance().write(5, "Diff at char %ul: expected %c but got %c\n", i, bytes[i], back[i]);
      return false;
    }
  return true;
}

bool OxTeaManipulators::test_2_driver() const {
  std::vector<char> letters(1000);
  for (std::size_t i = 0; i < letters.size(); ++i) letters[i] = static_cast<char>('A' + i % 26);
  for (unsigned int length = 1; length < 1000; ++length)
    if (!test_2(letters.data(), length)) return false;
  return true;
}

bool OxTeaManipulators::test_1_driver() const {
  static char const texts[5][4] = {
      {72, 101, 108, 108}, {48, 48, 48, 48}, {48, 48, 48, 49}, {49, 48, 48, 48}, {49, 48, 48, 49}};
  for (auto const& text : texts)
    if (!test_1(text, 4)) return false;
  return true;
}

bool OxTeaManipulators::selfTest() const {
  bool const second = test_2_driver();
  bool const first = test_1_driver();
  return first && second;
}

}  // namespace Ox
