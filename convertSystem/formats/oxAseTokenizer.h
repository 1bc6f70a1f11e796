#ifndef OX_CONVERTSYSTEM_FORMATS_OXASETOKENIZER_H
#define OX_CONVERTSYSTEM_FORMATS_OXASETOKENIZER_H

#include <algorithm>
#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

/// Words and numbers of an ASE text, read through a buffer of its own. A word
/// is a run of characters between white space. A number is taken from the
/// front of the next word, as formatted extraction would take it: "0:" gives
/// the number 0 and leaves the word ":". A word longer than maxWordLength()
/// is cut there; the rest is the next word.
class OxAseTokenizer {
public:
  explicit OxAseTokenizer(std::istream& stream);

  /// The next word; false, `word` untouched, at the end of the text.
  bool word(std::string& word);
  /// The same as a view into the buffer, valid until the next call.
  bool word(std::string_view& word);
  /// Skips the next word; false at the end of the text.
  bool skipWord();
  /// A number at the front of the next word; false, nothing taken, when the
  /// next word does not begin with one or the text has ended.
  bool unsignedNumber(unsigned& value);
  bool real(double& value);
  /// The next word converted to a real as a whole word is read; false when
  /// it is missing or does not begin with a number.
  bool realWord(double& value);

  static std::size_t maxWordLength() { return 1u << 16; }

private:
  /// The white space of formatted extraction: blank, \t, \n, \v, \f, \r.
  static bool isBlank(char c) { return c == ' ' || static_cast<unsigned char>(c - '\t') < 5; }
  // The two scans run for every word: inline, with the refills out of line.
  /// Makes the next word's first character current; false at the end.
  bool skipBlanks() {
    char const* const data = m_buffer.data();
    std::size_t cursor = m_cursor;
    while (cursor < m_end && isBlank(data[cursor])) ++cursor;
    m_cursor = cursor;
    return cursor < m_end || skipBlanksAcrossRefills();
  }
  /// The end of the word that starts at the cursor, reading more text until
  /// a blank or the end of the text follows it.
  std::size_t wordEnd() {
    char const* const data = m_buffer.data();
    std::size_t const limit = std::min(m_end, m_cursor + maxWordLength());
    std::size_t end = m_cursor;
    while (end < limit && !isBlank(data[end])) ++end;
    if (end < m_end || end - m_cursor >= maxWordLength()) return end;
    return wordEndAcrossRefills(end);
  }
  bool skipBlanksAcrossRefills();
  /// `end` is where the buffer ended inside the word.
  std::size_t wordEndAcrossRefills(std::size_t end);
  /// A number of type T at the front of the next word.
  template <class T>
  bool number(T& value);
  /// Moves what is left to the buffer's front and appends more text; false
  /// when nothing more came.
  bool refill();

  std::istream& m_stream;
  std::vector<char> m_buffer;
  std::size_t m_cursor;
  std::size_t m_end;
  bool m_streamEnded;
};

#endif
