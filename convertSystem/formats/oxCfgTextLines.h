#ifndef OX_CONVERTSYSTEM_FORMATS_OXCFGTEXTLINES_H
#define OX_CONVERTSYSTEM_FORMATS_OXCFGTEXTLINES_H

#include <string>

#include "convertSystem/formats/oxCfgWords.h"

/// The text tests shared by the parts of the robot description loader.
namespace OxCfgText {

inline bool contains(std::string const& line, std::string const& text) {
  return line.find(text) != std::string::npos;
}

/// The description files' only word boundary: the word, but not the word
/// followed by "_".
inline bool containsWholeWord(std::string const& line, std::string const& word) {
  return contains(line, word) && !contains(line, word + "_");
}

/// The first whitespace-separated word of `line`, empty when it has none.
inline std::string firstWord(std::string const& line) {
  std::string word;
  OxCfgWords(line).word(word);
  return word;
}

}  // namespace OxCfgText

#endif
