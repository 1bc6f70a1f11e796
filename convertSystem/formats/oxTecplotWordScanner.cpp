/*
 * Splits a stream's characters into blank-delimited words and turns them into numbers. The readers
 * share one path: next() gathers a word in the member buffer, then a static parser must use all of
 * it, or the answer is Bad. Characters come from the stream buffer directly, so the stream's eof
 * and fail flags stay unset.
 */
#include "convertSystem/formats/oxTecplotWordScanner.h"

#include <charconv>
#include <cmath>

namespace {

bool isBlank(int c) { return c == ' ' || c == '\n' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

}  // namespace

OxTecplotWordScanner::Result OxTecplotWordScanner::next(std::string_view& word) {
  using Traits = std::streambuf::traits_type;
  int c = m_buffer.sgetc();
  while (c != Traits::eof() && isBlank(c)) c = m_buffer.snextc();
  if (c == Traits::eof()) return End;
  unsigned length = 0;
  bool tooLong = false;
  while (c != Traits::eof() && !isBlank(c)) {
    // A word of 96 characters still fits; the 97th makes it Bad, while the loop runs on to the
    // word's end.
    if (length < m_theMaxWord)
      m_word[length++] = Traits::to_char_type(c);
    else
      tooLong = true;
    c = m_buffer.snextc();
  }
  // The view points into m_word, so the next call overwrites it.
  word = std::string_view(m_word, length);
  return tooLong ? Bad : Word;
}

OxTecplotWordScanner::Result OxTecplotWordScanner::nextReal(double& value) {
  std::string_view word;
  Result const result = next(word);
  if (result != Word) return result;
  return parseReal(word, value) ? Word : Bad;
}

OxTecplotWordScanner::Result OxTecplotWordScanner::nextUnsigned(unsigned long long& value) {
  std::string_view word;
  Result const result = next(word);
  if (result != Word) return result;
  return parseUnsigned(word, value) ? Word : Bad;
}

bool OxTecplotWordScanner::parseReal(std::string_view word, double& value) {
  char const* first = word.data();
  char const* const last = first + word.size();
  // from_chars takes no '+'; a second sign after it is still refused.
  if (first != last && *first == '+' && last - first > 1 && first[1] != '-') ++first;
  double parsed = 0.0;
  auto const result = std::from_chars(first, last, parsed);
  // from_chars accepts "inf" and "nan", hence the isfinite test; "1.5x" stops before the x and is
  // refused.
  if (result.ec != std::errc() || result.ptr != last || !std::isfinite(parsed)) return false;
  value = parsed;
  return true;
}

bool OxTecplotWordScanner::parseUnsigned(std::string_view word, unsigned long long& value) {
  char const* first = word.data();
  char const* const last = first + word.size();
  if (first != last && *first == '+') ++first;
  // Writes straight into value: "12.5" stores 12 yet returns false.
  auto const result = std::from_chars(first, last, value);
  return result.ec == std::errc() && result.ptr == last && first != last;
}
