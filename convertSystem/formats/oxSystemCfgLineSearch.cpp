// The forward searches through the description stream and the searches
// through the structure lines.

#include <istream>

#include "convertSystem/formats/oxCfgTextLines.h"
#include "convertSystem/formats/oxSystemCfgLoader.h"

// Only a '#' in the first column marks a comment. An empty line returns false just as the end of
// the stream does, so callers that want to read on have to look at the stream's state.
bool OxSystemCfgLoader::getNextUncommentedLine(std::istream& stream, std::string& line) const {
  for (;;) {
    // A failed read leaves the string as it was: clear it so that the end of
    // the stream never hands back the previous line.
    line.clear();
    std::getline(stream, line);
    if (!stream.good()) return !line.empty();
    if (line.empty()) return false;
    if (line[0] != '#') return true;
  }
}

// Ignores the result of the read, since an empty line would otherwise end the search early. The
// line found is consumed, and the next search starts after it.
bool OxSystemCfgLoader::getNextLineContaining(std::istream& stream, std::string& line,
                                              std::string const& text) const {
  for (;;) {
    getNextUncommentedLine(stream, line);
    if (!stream.good()) return false;
    if (OxCfgText::contains(line, text)) return true;
  }
}

// Used for the numbered link keys, where a plain text search for an ending 1 would also accept 10.
bool OxSystemCfgLoader::getNextLineContainingWholeWordOnly(std::istream& stream, std::string& line,
                                                           std::string const& word) const {
  for (;;) {
    getNextUncommentedLine(stream, line);
    if (!stream.good()) return false;
    if (OxCfgText::containsWholeWord(line, word)) return true;
  }
}

// Writes location only on a hit; after a miss the caller's value is unchanged. A start beyond the
// last line finds nothing.
bool OxSystemCfgLoader::findFirstLocationContaining(StructureLines const& lines, std::string const& text,
                                                    unsigned int& location, unsigned int start) const {
  for (std::size_t i = start; i < lines.size(); ++i)
    if (OxCfgText::contains(lines[i], text)) {
      location = static_cast<unsigned int>(i);
      return true;
    }
  return false;
}

bool OxSystemCfgLoader::findFirstLocationContainingWholeWordOnly(StructureLines const& lines,
                                                                 std::string const& word,
                                                                 unsigned int& location,
                                                                 unsigned int start) const {
  for (std::size_t i = start; i < lines.size(); ++i)
    if (OxCfgText::containsWholeWord(lines[i], word)) {
      location = static_cast<unsigned int>(i);
      return true;
    }
  return false;
}
