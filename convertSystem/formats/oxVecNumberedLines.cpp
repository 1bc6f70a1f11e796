#include "convertSystem/formats/oxVecNumberedLines.h"

#include <charconv>
#include <cstdint>
#include <cstring>
#include <system_error>

#include "convertSystem/formats/oxShortDecimal.h"
#include "convertSystem/formats/oxVecIndexWords.h"
#include "convertSystem/formats/oxVecLineReader.h"

namespace {

/// OxVecLineCursor's blanks but the line feed, which ends a buffered line.
bool isBlankInLine(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; }

/// oxFromChars where `last` ends the readable text. The decimals that the
/// writer prints for coordinates ("%g": "0", "-12.5", "0.484252"), one to
/// seven digits before the point and after it, are taken here without a
/// call, valued as the general conversion values its short decimals.
std::from_chars_result convert(char const* first, char const* last, double& value) {
  using namespace OxDecimalDigits;
  bool const negative = *first == '-';
  char const* const p = negative ? first + 1 : first;
  if (last - p >= 8) {
    std::uint64_t const chunk = eightCharacters(p);
    int const digits = leadingDigitCount(chunk);
    if (digits > 0 && digits < 8) {
      char const* q = p + digits;
      std::uint64_t fraction = 0;
      int decimals = 0;
      if (*q == '.') {
        if (last - q < 9) return oxFromChars(first, last, value);
        fraction = eightCharacters(++q);
        decimals = leadingDigitCount(fraction);
        if (decimals == 0 || decimals == 8) return oxFromChars(first, last, value);
        q += decimals;
      }
      if (*q != 'e' && *q != 'E') {
        double const magnitude = OxDecimalReal::shortDecimal(chunk, digits, fraction, decimals);
        value = negative ? -magnitude : magnitude;
        return {q, std::errc()};
      }
    }
  }
  return oxFromChars(first, last, value);
}

/// OxVecLineCursor's real within a buffered line that ends in a line feed
/// at or before `last`. No number takes a carriage return or a line feed,
/// so the longer range parses as the line alone would.
bool realInLine(char const*& p, char const* last, double& value) {
  // Mostly the one space that the writer puts.
  if (*p == ' ') ++p;
  while (isBlankInLine(*p)) ++p;
  if (*p == '\n') return false;
  std::from_chars_result const result = convert(*p == '+' ? p + 1 : p, last, value);
  if (result.ec != std::errc()) return false;
  p = result.ptr;
  return true;
}

}  // namespace

OxVecNumberedLines::~OxVecNumberedLines() { leaveBuffer(); }

void OxVecNumberedLines::leaveBuffer() {
  if (m_p) m_reader.skipBuffered(m_p);
  m_p = nullptr;
}

bool OxVecNumberedLines::next(unsigned& id, double (&xyz)[3], char const* expected) {
  id = 0;
  xyz[0] = xyz[1] = xyz[2] = 0.0;
  for (;;) {
    if (m_p && m_p > m_lastFeed) leaveBuffer();
    if (!m_p && !m_reader.bufferedLines(m_p, m_lastFeed)) {
      m_p = nullptr;
      char const* begin = nullptr;
      char const* end = nullptr;
      if (!m_reader.view(m_line, begin, end, expected)) return false;
      OxVecLineCursor cursor(begin, end);
      if (cursor.unsignedValue(id))
        for (double& value : xyz)
          if (!cursor.real(value)) break;
      return true;
    }
    // A line starts at m_p, as the reader's view takes it: counted; skipped
    // when a comment or empty but for a final carriage return.
    char const* p = m_p;
    ++m_reader.m_lineCounter;
    char const* const last = m_lastFeed + 1;
    if (*p == '#') {
      m_p = static_cast<char const*>(std::memchr(p, '\n', static_cast<std::size_t>(last - p))) + 1;
      continue;
    }
    if (*p == '\n' || (*p == '\r' && p[1] == '\n')) {
      m_p = p + (*p == '\n' ? 1 : 2);
      continue;
    }
    // The id as the cursor's unsigned; the line feed at m_lastFeed may be read.
    while (isBlankInLine(*p)) ++p;
    std::from_chars_result const number =
        *p == '\n' ? std::from_chars_result{p, std::errc::invalid_argument} : m_ids.read(p, m_lastFeed, id);
    if (number.ec == std::errc()) {
      p = number.ptr;
      for (double& value : xyz)
        if (!realInLine(p, last, value)) break;
    }
    // The rest of the line is not read.
    if (*p != '\n') p = static_cast<char const*>(std::memchr(p, '\n', static_cast<std::size_t>(last - p)));
    m_p = p + 1;
    return true;
  }
}
