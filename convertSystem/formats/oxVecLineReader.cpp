#include "convertSystem/formats/oxVecLineReader.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <istream>
#include <limits>
#include <typeinfo>

#include "convertSystem/formats/oxVecIndexWords.h"
#include "convertSystem/formats/oxVecPhysicalExtentConverter.h"
#include "convertSystem/formats/oxVecStreamLine.h"
#include "foundCore/oxDecimalReal.h"
#include "foundCore/oxPrint.h"

std::string OxVecLineCursor::word() const {
  char const* end = m_p;
  while (end != m_end && !isBlank(*end)) ++end;
  return std::string(m_p, end);
}

OxVecLineReader::OxVecLineReader(OxVecPhysicalExtentConverter const& converter, std::istream& stream,
                                 std::string const& fileName, char const* operation)
    : m_converter(converter),
      m_stream(stream),
      m_fileName(fileName),
      m_operation(operation),
      m_lineCounter(converter.m_lineCounter),
      m_takesBufferedLines(typeid(converter) == typeid(OxVecPhysicalExtentConverter)) {}

void OxVecLineReader::location() const {
  Ox::Print::instance().write(4, " on line %d of %s\n", static_cast<int>(m_converter.lineCounter()),
                              m_fileName.c_str());
}

bool OxVecLineReader::line(std::string& text, char const* expected) {
  if (m_converter.getNextUncommentedLine(m_stream, text)) return true;
  Ox::Print::instance().write(4, "%s: unexpected end of file where %s is due", m_operation, expected);
  location();
  return false;
}

bool OxVecLineReader::view(std::string& text, char const*& begin, char const*& end, char const* expected) {
  if (m_takesBufferedLines) {
    // As getNextUncommentedLine takes a line that ends in a line feed.
    char const* first = nullptr;
    char const* last = nullptr;
    while (oxVecTakeBufferedLine(m_stream, first, last)) {
      ++m_lineCounter;
      if (last != first && last[-1] == '\r') --last;
      if (last != first && *first != '#') {
        begin = first;
        end = last;
        return true;
      }
    }
  }
  if (!line(text, expected)) return false;
  begin = text.c_str();
  end = begin + text.size();
  return true;
}

bool OxVecLineReader::bufferedLines(char const*& begin, char const*& lastFeed) {
  return m_takesBufferedLines && oxVecBufferedLines(m_stream, begin, lastFeed);
}

void OxVecLineReader::skipBuffered(char const* to) { oxVecSkipBuffered(m_stream, to); }

bool OxVecLineReader::integer(int& value, char const* expected) {
  std::string text;
  if (!line(text, expected)) return false;
  OxVecLineCursor cursor(text);
  long long read = 0;
  if (!cursor.integer(read)) {
    Ox::Print::instance().write(4, "%s: expected %s, got %s", m_operation, expected, text.c_str());
    location();
    return false;
  }
  value = oxVecSixteenBits(read);
  return true;
}

bool OxVecLineReader::count(int& value, char const* expected) {
  if (!integer(value, expected)) return false;
  if (value >= 0) return true;
  Ox::Print::instance().write(4, "%s: %s reads as %d, a negative count", m_operation, expected, value);
  location();
  return false;
}

namespace {

/// Whether the ten bytes at p, which lie before `end`, are spaces: the
/// writer's blanks after a normal index.
inline bool tenSpacesAt(char const* p, char const* end) {
  return end - p >= 10 && OxDecimalDigits::eightCharacters(p) == 0x2020202020202020u &&
         OxDecimalDigits::eightCharacters(p + 2) == 0x2020202020202020u;
}

}  // namespace

bool OxVecIndexList::take(unsigned* values, std::size_t n, char const* expected) {
  // The cursor lives in locals while the values are taken: one call reads a
  // whole list. The character at a line's end (line feed, carriage return or
  // terminating zero) is not a digit, and the blank scan stops at a line feed
  // or zero, so the scans need no end test of their own; past a final
  // carriage return the scan stops one character beyond the end.
  char const* p = m_p;
  char const* end = m_end;
  // Set while the lines are read straight from the stream's buffer, as many
  // as it holds whole: `end` is then the last of their line feeds, and a
  // line feed before it starts the next line. The lines need no search for
  // their ends, and the stream is moved past them only when the list stops.
  bool inBuffer = false;
  OxVecIndexWords words;
  for (std::size_t i = 0; i < n;) {
    // One space, as the writer puts after each point index, or ten, as it
    // puts after each normal index, before a character above a blank: the
    // next word starts there, before the line's end (a line feed, carriage
    // return or zero), so it is read at once. A space lies before the line's
    // end, so p[1] is in the text.
    if (*p == ' ' && static_cast<unsigned char>(p[1]) > ' ') {
      ++p;
    } else if (tenSpacesAt(p, end) && static_cast<unsigned char>(p[10]) > ' ') {
      p += 10;
    } else {
      // The same steps before a line feed, where the writer ends a line: a
      // step of known length, so that the next line's bytes are read without
      // waiting for a count of the blanks.
      if (*p == ' ' && p[1] == '\n')
        ++p;
      else if (tenSpacesAt(p, end) && p[10] == '\n')
        p += 10;
      else
        for (;;) {
          // Blanks, mostly runs of spaces (the writer puts ten after each normal
          // index): those are skipped a word at a time, the word after a word
          // of spaces loaded with it, not after the step past it.
          if (end - p >= 16) {
            std::uint64_t const spaces = 0x2020202020202020u;
            std::uint64_t const notSpaces = OxDecimalDigits::eightCharacters(p) ^ spaces;
            std::uint64_t const notSpacesNext = OxDecimalDigits::eightCharacters(p + 8) ^ spaces;
            if (notSpaces != 0) {
              p += __builtin_ctzll(notSpaces) >> 3;
            } else if (notSpacesNext != 0) {
              p += 8 + (__builtin_ctzll(notSpacesNext) >> 3);
            } else {
              p += 16;
              continue;
            }
          } else if (end - p >= 8) {
            std::uint64_t const notSpaces = OxDecimalDigits::eightCharacters(p) ^ 0x2020202020202020u;
            if (notSpaces == 0) {
              p += 8;
              continue;
            }
            p += __builtin_ctzll(notSpaces) >> 3;
          }
          // Tab, then vertical tab, form feed and carriage return (11 to 13).
          if (*p != ' ' && *p != '\t' && static_cast<unsigned char>(*p - '\v') > '\r' - '\v') break;
          ++p;
        }
      if (p >= end || *p == '\n') {
        if (inBuffer && p != end) {
          ++p;
        } else {
          if (inBuffer) m_reader.skipBuffered(end + 1);
          // Through copies: the cursor's own address never escapes, so it
          // stays in registers while the values are taken.
          char const* first = nullptr;
          char const* last = nullptr;
          inBuffer = m_reader.bufferedLines(first, last);
          if (!inBuffer && !m_reader.view(m_line, first, last, expected)) return false;
          p = first;
          end = last;
          if (!inBuffer) continue;
        }
        // A line starts at p, as view takes it: counted, and passed over to its
        // line feed when a comment. An empty one ends at once. One that starts
        // with a word, as most do, is read from there: no blank to step over.
        ++m_reader.m_lineCounter;
        if (*p == '#') {
          p = static_cast<char const*>(std::memchr(p, '\n', static_cast<std::size_t>(end + 1 - p)));
          continue;
        }
        if (static_cast<unsigned char>(*p) <= ' ') continue;
      }
    }
    unsigned value = 0;
    std::from_chars_result const number = words.read(p, end, value);
    if (number.ec != std::errc()) {
      if (inBuffer) end = endOfLine(p, end);
      Ox::Print::instance().write(4, "%s: expected %s, got %s", m_reader.operation(), expected,
                                  OxVecLineCursor(p, end).word().c_str());
      m_reader.location();
      m_p = p;
      m_end = end;
      return false;
    }
    values[i++] = value;
    p = number.ptr;
  }
  m_p = p;
  m_end = inBuffer ? endOfLine(p, end) : end;
  return true;
}

char const* OxVecIndexList::endOfLine(char const* p, char const* lastFeed) {
  char const* const feed =
      static_cast<char const*>(std::memchr(p, '\n', static_cast<std::size_t>(lastFeed + 1 - p)));
  m_reader.skipBuffered(feed + 1);
  return feed;
}
