#ifndef OX_CONVERTSYSTEM_FORMATS_OXVECINDEXWORDS_H
#define OX_CONVERTSYSTEM_FORMATS_OXVECINDEXWORDS_H

#include <charconv>
#include <cstdint>
#include <system_error>

#include "convertSystem/formats/oxVecLineReader.h"
#include "foundCore/oxDecimalReal.h"

/// The unsigned words of an index list or of an id column, each read as
/// oxVecUnsignedDigits reads the word at p (after an optional '+'), where
/// the byte at `end` may be read. One to seven digits that end within the
/// eight bytes at p, as indices and ids do, are read as one word, without a
/// branch for each digit. A word is expected to be as long as the last one,
/// as neighbouring indices and ids mostly are: its end is then known before
/// its bytes are, which only confirm it, so that the next word is read
/// without waiting for this one's. Signs, longer numbers and a line's last
/// bytes are read digit by digit.
class OxVecIndexWords {
public:
  std::from_chars_result read(char const* p, char const* end, unsigned& value) {
    if (end - p >= 7) {
      std::uint64_t const chunk = OxDecimalDigits::eightCharacters(p);
      std::uint64_t const nonDigits = OxDecimalDigits::nonDigitBytes(chunk);
      if ((nonDigits & m_upToMark) != m_mark) {
        if (nonDigits == 0 || (nonDigits & 0x80u) != 0)
          return oxVecUnsignedDigits(*p == '+' ? p + 1 : p, value);
        expect(static_cast<unsigned>(__builtin_ctzll(nonDigits)) >> 3);
      }
      // The word's digits, shifted as the expected length says.
      value = static_cast<unsigned>(
          OxDecimalDigits::topDigitsValue((chunk ^ OxDecimalDigits::EightZeros) << m_shift));
      return {p + m_digits, std::errc()};
    }
    return oxVecUnsignedDigits(*p == '+' ? p + 1 : p, value);
  }

private:
  /// Words of `digits` (1 to 7) digits: no non-digit mark below the one of
  /// the byte after them.
  void expect(unsigned digits) {
    m_digits = digits;
    m_shift = 64 - 8 * digits;
    m_mark = std::uint64_t(0x80) << (8 * digits);
    m_upToMark = (m_mark << 1) - 1;
  }

  unsigned m_digits = 1;
  unsigned m_shift = 56;
  std::uint64_t m_mark = 0x8000;
  std::uint64_t m_upToMark = 0xFFFF;
};

#endif
