#include "convertSystem/formats/oxTecplotHeaderReader.h"

#include <cstdlib>

#include "convertSystem/formats/oxSystemTecplotLoader.h"
#include "convertSystem/formats/oxTecplotGridData.h"
#include "foundCore/oxPrint.h"

namespace {

unsigned int const theNotFound = static_cast<unsigned int>(-1);

/// The value's leading decimal integer (0 without one), saturated rather
/// than overflowing: the sizes are range-checked after the header.
long long leadingInteger(std::string const& value) { return std::strtoll(value.c_str(), nullptr, 10); }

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
    // line feed) or an empty line ends the reading.
    if (!file || file.eof() || state.line.empty()) {
      Ox::Print::instance().write(4, "Problem reading tecplot header.\n");
      return false;
    }
    if (state.line[0] == '#') {
      state.lineDone = state.newLine = true;
    } else {
      std::size_t const equals = state.line.find('=');
      if (equals == std::string::npos) {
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
        if (keyword == "TITLE") {
          state.lineDone = state.newLine = true;
        } else if (keyword == "VARIABLES") {
          state.line = state.line.substr(equals + 1);
          state.section = Section::Variables;
          state.newLine = true;
          if (!parseVariables(state, grid)) return false;
        } else if (keyword == "ZONE T") {
          unsigned int position = static_cast<unsigned int>(equals);
          unsigned int const close = m_loader.findQuotedValue(state.line, position);
          if (close == theNotFound) {
            Ox::Print::instance().write(4, "Badly formatted variable name\n");
            return false;
          }
          state.line = state.line.substr(close + 1);
          state.section = Section::Zone;
          std::size_t const blank = state.line.find(' ');
          if (blank == std::string::npos) {
            state.lineDone = state.newLine = true;
          } else {
            state.line = state.line.substr(blank + 1);
            state.newLine = false;
            if (!parseZoneItem(state, grid)) return false;
          }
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
  std::size_t const comma = state.line.find(',', close + 1);
  if (comma != std::string::npos) {
    state.line = state.line.substr(comma + 1);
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
  state.line = state.line.substr(equals + 1);
  std::string value = state.line;
  std::size_t const comma = state.line.find(',');
  if (comma != std::string::npos) {
    value = state.line.substr(0, comma);
    state.line = state.line.substr(comma + 1);
    state.newLine = false;
  }
  Ox::Print& print = Ox::Print::instance();
  if (key == "ZONETYPE") {
    if (value == "Ordered") {
      grid.zoneType = OxTecplotGridData::Ordered;
    } else if (value == "FEBRICK") {
      grid.zoneType = OxTecplotGridData::FeBrick;
    } else {
      print.write(4, "Unknown zonetype.\n");
      return false;
    }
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
