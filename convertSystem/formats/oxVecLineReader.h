#ifndef OX_CONVERTSYSTEM_FORMATS_OXVECLINEREADER_H
#define OX_CONVERTSYSTEM_FORMATS_OXVECLINEREADER_H

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <limits>
#include <string>
#include <system_error>

#include "convertSystem/formats/oxShortDecimal.h"

class OxVecPhysicalExtentConverter;

/// Numbers in one line of text, taken left to right. Blanks, tabs and
/// carriage returns separate them.
class OxVecLineCursor {
public:
  explicit OxVecLineCursor(std::string const& line) : m_p(line.data()), m_end(line.data() + line.size()) {}
  OxVecLineCursor(char const* begin, char const* end) : m_p(begin), m_end(end) {}
  char const* position() const { return m_p; }
  /// False at the end of the line.
  bool skipBlanks() {
    while (m_p != m_end && isBlank(*m_p)) ++m_p;
    return m_p != m_end;
  }
  /// The integer at the cursor as the text parses ("-7.5" gives -7); false,
  /// cursor unmoved, when none stands there or it does not fit.
  bool integer(long long& value) { return number(value); }
  bool unsignedValue(unsigned& value) { return number(value); }
  bool real(double& value) { return number(value); }
  /// The word at the cursor, for messages.
  std::string word() const;

private:
  static bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
  }
  // Defined here so that it inlines: the index lists call it for every number.
  template <class T>
  bool number(T& value) {
    if (!skipBlanks()) return false;
    char const* start = m_p;
    // from_chars takes no '+'; a sign is part of the number as written.
    if (*start == '+') ++start;
    auto const result = convert(start, m_end, value);
    if (result.ec != std::errc()) return false;
    m_p = result.ptr;
    return true;
  }

  template <class T>
  static std::from_chars_result convert(char const* first, char const* last, T& value) {
    return std::from_chars(first, last, value);
  }
  static std::from_chars_result convert(char const* first, char const* last, double& value) {
    return oxFromChars(first, last, value);
  }

  char const* m_p;
  char const* m_end;
};

/// The reading context of one VEC read: the converter (line counter and line
/// reader), the stream, the file name and the operation that reports. Every
/// getter reports its own failure (message, then the location) and returns
/// false; the caller returns false at once.
class OxVecLineReader {
public:
  OxVecLineReader(OxVecPhysicalExtentConverter const& converter, std::istream& stream,
                  std::string const& fileName, char const* operation);

  /// The next uncommented line; false at the end of the file.
  bool line(std::string& text, char const* expected);
  /// The next uncommented line as [begin, end): in the stream's buffer when
  /// it holds the whole line, else copied into `text`. The character at end
  /// is a line feed, a carriage return or the terminating zero. A line in the
  /// buffer stays valid until the stream is read again.
  bool view(std::string& text, char const*& begin, char const*& end, char const* expected);
  /// The whole uncounted lines at hand in the stream's buffer, from `begin`
  /// to their last line feed `lastFeed`, nothing taken; false where lines
  /// are not taken from the buffer or it holds no whole line.
  bool bufferedLines(char const*& begin, char const*& lastFeed);
  /// Takes the buffered characters up to `to`, within or just past what
  /// bufferedLines gave.
  void skipBuffered(char const* to);
  /// A line holding a 16-bit count: false when it is missing, not a number
  /// or negative.
  bool count(int& value, char const* expected);
  /// A line holding a 16-bit integer (a material index, the version).
  bool integer(int& value, char const* expected);
  /// Writes " on line %d of %s\n".
  void location() const;
  std::string const& fileName() const { return m_fileName; }
  char const* operation() const { return m_operation; }

private:
  friend class OxVecIndexList;
  friend class OxVecNumberedLines;
  OxVecPhysicalExtentConverter const& m_converter;
  std::istream& m_stream;
  std::string const& m_fileName;
  char const* m_operation;
  // The converter's line counter, which the index lists and the numbered
  // lines count buffered lines on.
  std::uint32_t& m_lineCounter;
  // Lines are taken from the buffer only where getNextUncommentedLine is the
  // converter's own: a subclass that takes lines its own way gets every call.
  bool const m_takesBufferedLines;
};

/// Whitespace-separated unsigned values over any number of uncommented
/// lines. A list starts on a new line; the rest of the line that holds its
/// last value is dropped with the list. A value is what std::from_chars
/// takes for an unsigned, after an optional '+'.
class OxVecIndexList {
public:
  explicit OxVecIndexList(OxVecLineReader& reader)
      : m_reader(reader), m_p(m_line.c_str()), m_end(m_line.c_str()) {}
  OxVecIndexList(OxVecIndexList const&) = delete;
  OxVecIndexList& operator=(OxVecIndexList const&) = delete;
  /// The next value; false, after a message, at the end of the file or when
  /// the next word is not an unsigned number.
  bool next(unsigned& value, char const* expected) { return take(&value, 1, expected); }
  /// The next `n` values into `values`, as n calls of next() would take them.
  bool take(unsigned* values, std::size_t n, char const* expected);

private:
  /// The line feed that ends the buffered line holding p, at or before
  /// `lastFeed`; the stream is moved past it, the line taken.
  char const* endOfLine(char const* p, char const* lastFeed);

  OxVecLineReader& m_reader;
  // Holds the current line when the stream's buffer does not.
  std::string m_line;
  // The part of the current line not taken yet.
  char const* m_p;
  char const* m_end;
};

/// The unsigned whose decimal digits start at `first` (no sign), as
/// std::from_chars reads it from a text that a non-digit ends: the digits
/// taken one by one without an overflow test for each. Nine digits never
/// reach the limit; longer numbers are read again, staying past the largest
/// unsigned once beyond it, so that they are out of range as from_chars finds
/// them once all their digits are taken.
inline std::from_chars_result oxVecUnsignedDigits(char const* first, unsigned& value) {
  char const* q = first;
  std::uint64_t number = 0;
  for (unsigned digit; (digit = static_cast<unsigned char>(*q) - unsigned('0')) <= 9; ++q)
    number = number * 10 + digit;
  if (q == first) return {first, std::errc::invalid_argument};
  if (q - first > 9) {
    std::uint64_t const tooLarge = std::uint64_t(std::numeric_limits<unsigned>::max()) + 1;
    number = 0;
    for (char const* r = first; r != q; ++r) number = std::min(number * 10 + unsigned(*r - '0'), tooLarge);
    if (number == tooLarge) return {q, std::errc::result_out_of_range};
  }
  value = static_cast<unsigned>(number);
  return {q, std::errc()};
}

/// 16-bit signed truncation of a count as the format stores it.
inline int oxVecSixteenBits(long long value) {
  return static_cast<short>(static_cast<unsigned short>(value));
}

#endif
