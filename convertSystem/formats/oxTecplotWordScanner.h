#ifndef OX_CONVERTSYSTEM_FORMATS_OXTECPLOTWORDSCANNER_H
#define OX_CONVERTSYSTEM_FORMATS_OXTECPLOTWORDSCANNER_H

#include <istream>
#include <streambuf>
#include <string_view>

/// Whitespace-delimited words taken straight from a stream's buffer, for the
/// long number blocks of a Tecplot data file. It keeps no look-ahead of its
/// own, so formatted reads of the same stream (the loader's comment skipping)
/// may come between its calls.
class OxTecplotWordScanner {
public:
  enum Result { Word, End, Bad };

  explicit OxTecplotWordScanner(std::istream& stream) : m_buffer(*stream.rdbuf()) {}

  /// The next word, or End at the end of the file. A word longer than the
  /// scanner holds is consumed whole and answered Bad.
  Result next(std::string_view& word);
  /// The next word as a finite real (Bad for any other word).
  Result nextReal(double& value);
  /// The next word as an unsigned decimal integer (Bad for any other word).
  Result nextUnsigned(unsigned long long& value);

  /// The whole word as a finite real; a leading '+' is allowed.
  static bool parseReal(std::string_view word, double& value);
  static bool parseUnsigned(std::string_view word, unsigned long long& value);

private:
  static constexpr unsigned m_theMaxWord = 96;

  std::streambuf& m_buffer;
  char m_word[m_theMaxWord];
};

#endif
