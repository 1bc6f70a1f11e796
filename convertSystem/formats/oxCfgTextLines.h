#ifndef OX_CONVERTSYSTEM_FORMATS_OXCFGTEXTLINES_H
#define OX_CONVERTSYSTEM_FORMATS_OXCFGTEXTLINES_H

#include <cstddef>
#include <sstream>
#include <string>

/// The text tests and number reading shared by the parts of the robot
/// description loader.
namespace OxCfgText {

inline bool contains(std::string const& line, std::string const& text) {
  return line.find(text) != std::string::npos;
}

/// The description files' only word boundary: the word, but not the word
/// followed by "_".
inline bool containsWholeWord(std::string const& line, std::string const& word) {
  return contains(line, word) && !contains(line, word + "_");
}

/// Reads up to `count` numbers from `words` into `values`, stopping at the
/// first word that is not one; the values not read are set to 0. Returns how
/// many were read.
inline std::size_t readNumbers(std::istream& words, double* values, std::size_t count) {
  std::size_t read = 0;
  for (; read < count; ++read) {
    double value = 0.0;
    if (!(words >> value)) break;
    values[read] = value;
  }
  for (std::size_t i = read; i < count; ++i) values[i] = 0.0;
  return read;
}

/// The first whitespace-separated word of `line`, empty when it has none.
inline std::string firstWord(std::string const& line) {
  std::istringstream words(line);
  std::string word;
  words >> word;
  return word;
}

}  // namespace OxCfgText

#endif
