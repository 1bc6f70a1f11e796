#ifndef OX_CONVERTSYSTEM_FORMATS_OXTECPLOTHEADERREADER_H
#define OX_CONVERTSYSTEM_FORMATS_OXTECPLOTHEADERREADER_H

#include <istream>
#include <string>

class OxSystemTecplotLoader;
struct OxTecplotGridData;

/// Reads the header of an ASCII Tecplot data file line by line: TITLE,
/// VARIABLES (quoted names on one line or over continuation lines) and
/// ZONE T with its items (ZONETYPE, I, J, K, N, E, VARLOCATION; others
/// ignored). The header ends at the first zone line without '='; that line
/// is the first line of the data. Keys and values are compared exactly as
/// written, so ZONETYPE= Ordered (a blank after '=') is an unknown zone type.
/// The loader's text operations do the stripping and quote finding.
class OxTecplotHeaderReader {
public:
  explicit OxTecplotHeaderReader(OxSystemTecplotLoader const& loader) : m_loader(loader) {}

  /// Fills the zone type, the sizes as written, the variable count and the
  /// data variable index of `grid` and gives the first data line; false with
  /// the format's message on an empty or missing header line, a line without
  /// '=' before any section, a name without its quotes, an unknown keyword
  /// outside the zone or an unknown zone type.
  bool read(std::istream& file, OxTecplotGridData& grid, std::string& firstDataLine) const;

private:
  enum class Section { None, Variables, Zone };
  struct State;

  bool parseVariables(State& state, OxTecplotGridData& grid) const;
  bool parseZoneItem(State& state, OxTecplotGridData& grid) const;

  OxSystemTecplotLoader const& m_loader;
};

#endif
