#ifndef OX_CONVERTSYSTEM_FORMATS_OXTECPLOTHEADERREADER_H
#define OX_CONVERTSYSTEM_FORMATS_OXTECPLOTHEADERREADER_H

#include <istream>
#include <string>

class OxSystemTecplotLoader;
struct OxTecplotGridData;

/// Reads the header of an ASCII Tecplot data file line by line: TITLE,
/// VARIABLES (quoted names on one line or over continuation lines) and
/// ZONE, with or without its title T, with its items (ZONETYPE, I, J, K, N,
/// E, VARLOCATION; others ignored). The header ends at the first zone line
/// without '='; that line is the first line of the data. As Tecplot allows,
/// keywords and values are compared without case and blanks around them,
/// and blank lines and blanks before a line are passed over; a zone of I, J
/// and K without a ZONETYPE is ordered. What is not read, POINT packing and
/// the older F= and ET= zone items, is refused with a message that names it.
/// The loader's text operations do the stripping and quote finding.
class OxTecplotHeaderReader {
public:
  explicit OxTecplotHeaderReader(OxSystemTecplotLoader const& loader) : m_loader(loader) {}

  /// Fills the zone type, the sizes as written, the variable count and the
  /// data variable index of `grid` and gives the first data line; false with
  /// the format's message on a missing header line, a line without '='
  /// before any section, a name without its quotes, an unknown keyword
  /// outside the zone, an unknown zone type or a packing not read.
  bool read(std::istream& file, OxTecplotGridData& grid, std::string& firstDataLine) const;

private:
  enum class Section { None, Variables, Zone };
  struct State;

  bool parseVariables(State& state, OxTecplotGridData& grid) const;
  bool parseZoneItem(State& state, OxTecplotGridData& grid) const;

  OxSystemTecplotLoader const& m_loader;
};

#endif
