/*
 * Takes the load's settings from the first content line of a text file and checks the remaining
 * lines against a small keyword grammar. Both parts draw on the same stream through
 * nextContentLine, so the settings line must be read before the description. Within the settings
 * line one character position moves from field to field, and a field that does not parse ends the
 * parsing without failing the read. Problems in the description produce messages and leave the
 * grid data alone.
 */
#include "convertSystem/formats/oxTecplotConfigReader.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "convertSystem/formats/oxTecplotGridData.h"
#include "foundCore/oxClassicLocale.h"
#include "foundCore/oxPrint.h"

namespace {

/// The next line that holds a word whose first character is not '#', with
/// that first word; false at the end of the file.
bool nextContentLine(std::istream& file, std::string& line, std::string& keyword) {
  while (std::getline(file, line)) {
    std::istringstream words(line);
    // A blank line yields no word and leaves `keyword` as it was, so both outputs are meaningful
    // only after a true result.
    if (!(words >> keyword) || keyword[0] == '#') continue;
    return true;
  }
  return false;
}

/// The text between the next two double quotes at or after `position`,
/// which moves past the closing one; false when a quote is missing.
bool quotedField(std::string const& line, std::size_t& position, std::string& text) {
  // On failure `position` and `text` stay untouched. With `a "P" 0.5` and position 1, the quotes
  // are at 2 and 4, the text is P and the position becomes 5.
  std::size_t const open = line.find('"', position);
  if (open == std::string::npos) return false;
  std::size_t const close = line.find('"', open + 1);
  if (close == std::string::npos) return false;
  text = line.substr(open + 1, close - open - 1);
  position = close + 1;
  return true;
}

bool isAbsolutePath(std::string const& path) { return !path.empty() && (path[0] == '/' || path[0] == '\\'); }

}  // namespace

bool OxTecplotConfigReader::read(std::string const& fileName, OxTecplotGridData& grid) const {
  std::ifstream file(fileName.c_str());
  if (!file) {
    Ox::Print::instance().write(4, "OxSystemTecplotLoader Error: %s file not found.\n", fileName.c_str());
    return false;
  }
  // The folder keeps its trailing separator so that a file name can be appended directly:
  // `cases/a.stec` gives `cases/`, a bare name gives an empty folder.
  std::size_t const slash = fileName.find_last_of("/\\");
  std::string const folder = slash == std::string::npos ? std::string() : fileName.substr(0, slash + 1);
  Ox::Print::instance().write(4, "Read config file: %s\n", fileName.c_str());
  // This stands when the file has no content line; the read then still returns true.
  grid.dataFilePath = folder;
  std::string line, keyword;
  if (nextContentLine(file, line, keyword)) {
    readMainLine(line, folder, grid);
    readGridDescription(file);
  }
  return true;
}

void OxTecplotConfigReader::readMainLine(std::string const& line, std::string const& folder,
                                         OxTecplotGridData& grid) const {
  std::size_t const start = line.find_first_not_of(" \t\n\v\f\r");
  if (start == std::string::npos) return;
  std::size_t position = line.find_first_of(" \t\n\v\f\r", start);
  if (position == std::string::npos) position = line.size();
  std::string const dataFile = line.substr(start, position - start);
  grid.dataFilePath = isAbsolutePath(dataFile) ? dataFile : folder + dataFile;

  if (!quotedField(line, position, grid.dataVariableName)) return;
  char const* const realStart = line.c_str() + position;
  // The end pointer tells "no number here" apart from a real 0, and its distance from the start
  // moves `position` to the next field.
  char* realEnd = nullptr;
  double const fraction = OxClassicStrtod(realStart, &realEnd);
  if (realEnd == realStart || !std::isfinite(fraction)) return;
  grid.thresholdFraction = fraction;
  position += static_cast<std::size_t>(realEnd - realStart);

  char const* const flagStart = line.c_str() + position;
  char* flagEnd = nullptr;
  long const flag = std::strtol(flagStart, &flagEnd, 10);
  // A number other than 0 or 1 also ends the parsing, so the colour table name after it is not
  // taken.
  if (flagEnd == flagStart || (flag != 0 && flag != 1)) return;
  grid.buildGrid = flag == 1;
  position += static_cast<std::size_t>(flagEnd - flagStart);

  quotedField(line, position, grid.lutFileName);
}

void OxTecplotConfigReader::readGridDescription(std::istream& file) const {
  // The operands are read by the keyword's line and dropped; a missing one is
  // not reported, as the description changes nothing in the system.
  std::string line, keyword;
  while (nextContentLine(file, line, keyword)) {
    if (keyword == "End") return;
    if (keyword == "BOXPD" || keyword == "BOXMD" || keyword == "BP" || keyword == "BM" || keyword == "NP" ||
        keyword == "NM")
      continue;
    if (keyword == "METHOD") {
      // The line is split again because nextContentLine hands over just its first word. A METHOD
      // without an operand leaves `method` empty and is reported as unknown.
      std::istringstream words(line);
      std::string method;
      words >> keyword >> method;
      if (method != "STRETCHED") Ox::Print::instance().write(4, "Unknown method: %s\n", method.c_str());
      continue;
    }
    if (keyword == "REFINE") {
      // True means there is nothing left to read. After a bad line inside the block, checking
      // resumes with the line that follows it.
      if (readRefinementBlock(file)) return;
      continue;
    }
    Ox::Print::instance().write(4, "Grid format incorrect: %s\n", keyword.c_str());
    return;
  }
}

bool OxTecplotConfigReader::readRefinementBlock(std::istream& file) const {
  bool vert1 = false, vert2 = false, divs = false;
  std::string line, keyword;
  // The block has no end marker: it closes once all three keywords were seen, in any order. A
  // repeat is reported but does not count, so VERT1, VERT1, VERT2, DIVS takes four lines.
  while (!(vert1 && vert2 && divs)) {
    if (!nextContentLine(file, line, keyword)) return true;
    bool* given = nullptr;
    char const* repeated = nullptr;
    if (keyword == "VERT1") {
      given = &vert1;
      repeated = "VERT1 data multiply set.\n";
    } else if (keyword == "VERT2") {
      given = &vert2;
      repeated = "VERT2 data multiply set.\n";
    } else if (keyword == "DIVS") {
      given = &divs;
      repeated = "DIVS data multiply set.\n";
    } else {
      Ox::Print::instance().write(4, "REFINE BRICK format incorrect: %s\n", keyword.c_str());
      return false;
    }
    if (*given) Ox::Print::instance().write(4, "%s", repeated);
    *given = true;
  }
  return false;
}
