/*
 * Splits a stream into words and converts whole words to numbers. The stream methods fetch a word
 * and hand it to the text converters, which store a value only once all their checks have passed.
 */
#include "convertSystem/conversion/oxWordListReader.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "foundCore/oxClassicLocale.h"

bool OxWordListReader::word(std::istream& stream, std::string& word) {
  word.clear();
  return static_cast<bool>(stream >> word);
}

bool OxWordListReader::name(std::istream& stream, std::string& name) {
  // A word that was read has at least one character, so name[0] is valid.
  while (word(stream, name))
    if (name[0] != '#') return true;
  name.clear();
  return false;
}

bool OxWordListReader::real(std::istream& stream, double& value) {
  std::string text;
  return word(stream, text) && toReal(text, value);
}

bool OxWordListReader::finiteReal(std::istream& stream, double& value) {
  return real(stream, value) && std::isfinite(value);
}

bool OxWordListReader::toReal(std::string const& text, double& value) {
  if (text.empty()) return false;
  char* end = nullptr;
  errno = 0;
  double const v = OxClassicStrtod(text.c_str(), &end);
  // The conversion must end exactly at the end of the word, which refuses "1.5x".
  if (end != text.c_str() + text.size() || errno == ERANGE) return false;
  value = v;
  return true;
}

bool OxWordListReader::toUnsigned(std::string const& text, unsigned int& value) {
  // strtoull would accept a sign and even negate the value, so a word must begin with a digit:
  // "-1" and "+5" are refused.
  if (text.empty() || text[0] < '0' || text[0] > '9') return false;
  char* end = nullptr;
  errno = 0;
  unsigned long long const v = std::strtoull(text.c_str(), &end, 10);
  if (end != text.c_str() + text.size() || errno == ERANGE || v > std::numeric_limits<unsigned int>::max())
    return false;
  value = static_cast<unsigned int>(v);
  return true;
}
