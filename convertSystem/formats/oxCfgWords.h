#ifndef OX_CONVERTSYSTEM_FORMATS_OXCFGWORDS_H
#define OX_CONVERTSYSTEM_FORMATS_OXCFGWORDS_H

#include <cstddef>
#include <string>

/// The words and numbers of one line of a robot description or structure
/// file, read in turn as `>>` reads them from a string stream of the line in
/// the classic locale, without making one. White space goes before each. A
/// word runs to the next white space. A number is the longest run the
/// stream's number grammar takes (a sign, digits with at most one point, an
/// exponent after a digit), converted by strtod in the "C" locale; it fails
/// when that run is no number or overflows. After a failed read every read
/// fails.
class OxCfgWords {
public:
  /// `line` must outlive the reader.
  explicit OxCfgWords(std::string const& line) : m_line(line) {}

  /// False, `word` untouched, when no word is left.
  bool word(std::string& word);
  /// Up to `count` numbers into `values`, stopping at the first that fails;
  /// the values not read are set to 0. Returns how many were read.
  std::size_t numbers(double* values, std::size_t count);

private:
  /// False when only white space is left (or a read failed).
  bool skipSpace();
  bool number(double& value);

  std::string const& m_line;
  std::size_t m_at = 0;
  bool m_failed = false;
};

#endif
