#include "convertSystem/formats/oxTecplotHeaderReader.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "convertSystem/formats/oxSystemTecplotLoader.h"
#include "convertSystem/formats/oxTecplotGridData.h"
#include "foundCore/oxPrint.h"

namespace {

unsigned int const theNotFound = static_cast<unsigned int>(-1);

/// The value's leading decimal integer (0 without one), saturated rather
/// than overflowing: the sizes are range-checked after the header.
long long leadingInteger(std::string const& value) { return std::strtoll(value.c_str(), nullptr, 10); }

char const theBlanks[] = " \t\r\n";

/// Keywords and their values are compared without case, as Tecplot does:
/// ASCII case, whatever the process locale calls the upper case of a letter
/// (a Turkish one has no ASCII upper case of "i").
std::string upper(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

void stripLeadingBlanks(std::string& text) {
  text.erase(0, std::min(text.find_first_not_of(theBlanks), text.size()));
}

/// "ZONE" as a whole word at the start of a stripped keyword.
bool beginsWithZone(std::string const& keyword) {
  return keyword.compare(0, 4, "ZONE") == 0 &&
         (keyword.size() == 4 || std::isspace(static_cast<unsigned char>(keyword[4])));
}

bool notRead(char const* format, std::string const& value) {
  Ox::Print::instance().write(4, format, value.c_str());
  return false;
}

}  // namespace

struct OxTecplotHeaderReader::State {
  std::string line;
  Section section = Section::None;
  bool newLine = true;
  bool lineDone = false;
  bool headerEnded = false;
  bool dataVariableFound = false;
};

bool OxTecplotHeaderReader::read(std::istream& file, OxTecplotGridData& grid,
                                 std::string& firstDataLine) const {
  State state;
  for (;;) {
    if (state.newLine) std::getline(file, state.line);
    // A header line is due: the end of the file (also a last line without a
    // line feed) ends the reading.
    if (!file || file.eof()) {
      Ox::Print::instance().write(4, "Problem reading tecplot header.\n");
      return false;
    }
    // Blanks before a keyword or a comment are allowed, and so are lines of
    // blanks (also what is left of a line after a last comma).
    stripLeadingBlanks(state.line);
    if (state.line.empty() || state.line[0] == '#') {
      state.lineDone = state.newLine = true;
    } else {
      std::size_t const equals = state.line.find('=');
      std::string bare = state.line;
      m_loader.stripWhiteSpaceFromBounds(bare);
      if (equals == std::string::npos && upper(bare) == "ZONE") {
        // The zone's items follow on the next lines.
        state.section = Section::Zone;
        state.lineDone = state.newLine = true;
      } else if (equals == std::string::npos) {
        if (state.section == Section::None) {
          Ox::Print::instance().write(4, "Unknown header format\n");
          return false;
        }
        state.newLine = true;
        bool const parsed =
            state.section == Section::Variables ? parseVariables(state, grid) : parseZoneItem(state, grid);
        if (!parsed) return false;
      } else {
        std::string keyword = state.line.substr(0, equals);
        m_loader.stripWhiteSpaceFromBounds(keyword);
        keyword = upper(keyword);
        std::string zoneKey;
        if (beginsWithZone(keyword)) {
          zoneKey = keyword.substr(4);
          m_loader.stripWhiteSpaceFromBounds(zoneKey);
        }
        if (keyword == "TITLE") {
          state.lineDone = state.newLine = true;
        } else if (keyword == "VARIABLES") {
          state.line = state.line.substr(equals + 1);
          state.section = Section::Variables;
          state.newLine = true;
          if (!parseVariables(state, grid)) return false;
        } else if (beginsWithZone(keyword) && zoneKey == "T") {
          unsigned int position = static_cast<unsigned int>(equals);
          unsigned int const close = m_loader.findQuotedValue(state.line, position);
          if (close == theNotFound) {
            Ox::Print::instance().write(4, "Badly formatted variable name\n");
            return false;
          }
          state.line = state.line.substr(close + 1);
          state.section = Section::Zone;
          // The items after the title, with or without a comma between.
          state.line.erase(0, std::min(state.line.find_first_not_of(" \t\r\n,"), state.line.size()));
          if (state.line.empty()) {
            state.lineDone = state.newLine = true;
          } else {
            state.newLine = false;
            if (!parseZoneItem(state, grid)) return false;
          }
        } else if (beginsWithZone(keyword)) {
          // A zone without a title: its items begin right after the word.
          state.line = state.line.substr(4);
          state.section = Section::Zone;
          state.newLine = false;
          if (!parseZoneItem(state, grid)) return false;
        } else {
          if (state.section != Section::Zone) {
            Ox::Print::instance().write(4, "Bad keyword token\n");
            return false;
          }
          state.newLine = true;
          if (!parseZoneItem(state, grid)) return false;
        }
      }
    }
    if (!state.lineDone) break;
  }
  if (!state.dataVariableFound) grid.dataVariableIndex = grid.variableCount == 0 ? 0 : grid.variableCount - 1;
  // Tecplot's default zone type: a zone of I, J and K without one is ordered.
  if (state.section == Section::Zone && grid.zoneType == OxTecplotGridData::NoZoneType && grid.sizeN == 0 &&
      grid.sizeE == 0)
    grid.zoneType = OxTecplotGridData::Ordered;
  firstDataLine = state.line;
  return true;
}

bool OxTecplotHeaderReader::parseVariables(State& state, OxTecplotGridData& grid) const {
  unsigned int position = 0;
  unsigned int const close = m_loader.findQuotedValue(state.line, position);
  if (close == theNotFound) {
    Ox::Print::instance().write(4, "Badly formatted variable name\n");
    return false;
  }
  if (state.line.compare(position, close - position, grid.dataVariableName) == 0 &&
      close - position == grid.dataVariableName.size()) {
    grid.dataVariableIndex = grid.variableCount;
    state.dataVariableFound = true;
  }
  ++grid.variableCount;
  // Names are separated by a comma, by blanks or by both; a list may go on
  // on the next line.
  std::size_t const next = state.line.find_first_not_of(" \t\r\n,", close + 1);
  if (next != std::string::npos) {
    state.line = state.line.substr(next);
    state.newLine = false;
  }
  state.lineDone = true;
  return true;
}

bool OxTecplotHeaderReader::parseZoneItem(State& state, OxTecplotGridData& grid) const {
  state.lineDone = false;
  std::size_t const equals = state.line.find('=');
  if (equals == std::string::npos) return true;  // the first line of the data
  std::string key = state.line.substr(0, equals);
  m_loader.stripWhiteSpaceFromBounds(key);
  key = upper(key);
  state.line = state.line.substr(equals + 1);
  std::string value = state.line;
  std::size_t const comma = state.line.find(',');
  if (comma != std::string::npos) {
    value = state.line.substr(0, comma);
    state.line = state.line.substr(comma + 1);
    state.newLine = false;
  }
  m_loader.stripWhiteSpaceFromBounds(value);
  std::string const word = upper(value);
  Ox::Print& print = Ox::Print::instance();
  if (key == "ZONETYPE") {
    if (word == "ORDERED") {
      grid.zoneType = OxTecplotGridData::Ordered;
    } else if (word == "FEBRICK") {
      grid.zoneType = OxTecplotGridData::FeBrick;
    } else {
      print.write(
          4, "OxSystemTecplotLoader Error: ZONETYPE=%s is not read; only Ordered and FEBRICK zones are.\n",
          value.c_str());
      print.write(4, "Unknown zonetype.\n");
      return false;
    }
  } else if (key == "DATAPACKING") {
    if (word != "BLOCK")
      return notRead("OxSystemTecplotLoader Error: DATAPACKING=%s is not read; only BLOCK packing is.\n",
                     value);
  } else if (key == "F") {
    return notRead(
        "OxSystemTecplotLoader Error: the zone format F=%s of older Tecplot files is not read; only "
        "ZONETYPE= "
        "with DATAPACKING=BLOCK is.\n",
        value);
  } else if (key == "ET") {
    return notRead(
        "OxSystemTecplotLoader Error: the element type ET=%s of older Tecplot files is not read; only "
        "ZONETYPE=FEBRICK is.\n",
        value);
  } else if (key == "I") {
    print.write(0, "I\n");
    grid.sizeI = leadingInteger(value);
  } else if (key == "J") {
    print.write(0, "J\n");
    grid.sizeJ = leadingInteger(value);
  } else if (key == "K") {
    print.write(0, "K\n");
    grid.sizeK = leadingInteger(value);
  } else if (key == "N") {
    print.write(0, "N\n");
    grid.sizeN = leadingInteger(value);
  } else if (key == "E") {
    print.write(0, "E\n");
    grid.sizeE = leadingInteger(value);
  } else if (key == "VARLOCATION") {
    // The location list holds commas of its own: drop it up to its ')'.
    std::string rest = comma == std::string::npos ? std::string() : state.line;
    std::size_t const bracket = rest.find(')');
    if (bracket != std::string::npos) rest = rest.substr(bracket + 1);
    std::size_t const next = rest.find(',');
    if (next != std::string::npos) {
      state.line = rest.substr(next + 1);
      state.newLine = false;
    } else {
      state.newLine = true;
    }
  }
  state.lineDone = true;
  return true;
}
