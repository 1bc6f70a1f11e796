#include "convertSystem/formats/oxAseTokenizer.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <istream>

#include "convertSystem/formats/oxShortDecimal.h"

namespace {

std::size_t const theChunk = 1u << 16;

/// Past this many bytes before the buffer's end a number is whole but for
/// one of extraordinary length, which is read again to its word's end.
std::size_t const theLongestNumber = 512;

/// What can stand after a number's read part and still belong to it, at
/// most: an exponent's letter and sign, before digits the buffer lacks.
std::ptrdiff_t const theUnreadNumberEnd = 2;

std::from_chars_result convert(char const* first, char const* last, unsigned& value) {
  return std::from_chars(first, last, value);
}

std::from_chars_result convert(char const* first, char const* last, double& value) {
  return oxFromChars(first, last, value);
}

}  // namespace

OxAseTokenizer::OxAseTokenizer(std::istream& stream)
    : m_stream(stream), m_buffer(theChunk + maxWordLength()), m_cursor(0), m_end(0), m_streamEnded(false) {}

bool OxAseTokenizer::refill() {
  if (m_streamEnded) return false;
  if (m_cursor > 0) {
    std::memmove(m_buffer.data(), m_buffer.data() + m_cursor, m_end - m_cursor);
    m_end -= m_cursor;
    m_cursor = 0;
  }
  std::size_t const room = m_buffer.size() - m_end;
  if (room == 0) return false;
  m_stream.read(m_buffer.data() + m_end, static_cast<std::streamsize>(room));
  std::size_t const got = static_cast<std::size_t>(m_stream.gcount());
  if (got < room) m_streamEnded = true;
  m_end += got;
  return got > 0;
}

bool OxAseTokenizer::skipBlanksAcrossRefills() {
  for (;;) {
    if (!refill()) return false;
    char const* const data = m_buffer.data();
    while (m_cursor < m_end && isBlank(data[m_cursor])) ++m_cursor;
    if (m_cursor < m_end) return true;
  }
}

std::size_t OxAseTokenizer::wordEndAcrossRefills(std::size_t end) {
  for (;;) {
    std::size_t const offset = end - m_cursor;
    if (!refill()) return m_cursor + offset;
    end = m_cursor + offset;
    char const* const data = m_buffer.data();
    std::size_t const limit = std::min(m_end, m_cursor + maxWordLength());
    while (end < limit && !isBlank(data[end])) ++end;
    if (end < m_end || end - m_cursor >= maxWordLength()) return end;
  }
}

bool OxAseTokenizer::word(std::string_view& word) {
  if (!skipBlanks()) return false;
  std::size_t const end = wordEnd();
  word = std::string_view(m_buffer.data() + m_cursor, end - m_cursor);
  m_cursor = end;
  return true;
}

bool OxAseTokenizer::word(std::string& word) {
  std::string_view view;
  if (!this->word(view)) return false;
  word.assign(view.data(), view.size());
  return true;
}

bool OxAseTokenizer::skipWord() {
  if (!skipBlanks()) return false;
  m_cursor = wordEnd();
  return true;
}

template <class T>
bool OxAseTokenizer::number(T& value) {
  if (!skipBlanks()) return false;
  // A number stops at the first blank, so the word's end is needed only
  // where the buffer may hold part of it.
  std::size_t end = m_streamEnded || m_end - m_cursor > theLongestNumber ? m_end : wordEnd();
  char const* start = m_buffer.data() + m_cursor;
  if (*start == '+') ++start;
  auto result = convert(start, m_buffer.data() + end, value);
  if (result.ec != std::errc()) return false;
  std::ptrdiff_t length = result.ptr - (m_buffer.data() + m_cursor);
  // Only a number of extraordinary length can run into the buffer's end or
  // past the longest word.
  if (length > std::ptrdiff_t(theLongestNumber) - theUnreadNumberEnd) {
    if (end == m_end && !m_streamEnded && m_buffer.data() + m_end - result.ptr <= theUnreadNumberEnd) {
      // The number may go on past the buffer.
      end = wordEnd();
      start = m_buffer.data() + m_cursor;
      if (*start == '+') ++start;
      result = convert(start, m_buffer.data() + end, value);
      if (result.ec != std::errc()) return false;
      length = result.ptr - (m_buffer.data() + m_cursor);
    }
    if (length > std::ptrdiff_t(maxWordLength())) return false;
  }
  m_cursor = static_cast<std::size_t>(result.ptr - m_buffer.data());
  return true;
}

bool OxAseTokenizer::unsignedNumber(unsigned& value) { return number(value); }

bool OxAseTokenizer::real(double& value) { return number(value); }

bool OxAseTokenizer::realWord(double& value) {
  if (!skipBlanks()) return false;
  std::size_t const end = wordEnd();
  char const* start = m_buffer.data() + m_cursor;
  if (*start == '+') ++start;
  auto const result = oxFromChars(start, m_buffer.data() + end, value);
  m_cursor = end;
  return result.ec == std::errc();
}
