#ifndef OX_CONVERTSYSTEM_FORMATS_OXTECPLOTCONFIGREADER_H
#define OX_CONVERTSYSTEM_FORMATS_OXTECPLOTCONFIGREADER_H

#include <istream>
#include <string>

struct OxTecplotGridData;

/// Reads a Tecplot grid configuration (".stec"): the main line (data file,
/// quoted data variable, threshold fraction, 0/1 build flag, quoted colour
/// table), then the grid description (BOXPD, BOXMD, METHOD, BP, BM, NP, NM,
/// REFINE blocks of VERT1, VERT2 and DIVS, End). The grid description is
/// checked, reported on and discarded: nothing of it reaches the system.
/// Empty lines and lines whose first word begins with '#' are skipped.
class OxTecplotConfigReader {
public:
  /// Fills the main line's settings of `grid`; false, with a message, only
  /// when the file cannot be opened. The data file path is the file's folder
  /// followed by the first word, or that word alone when it is an absolute
  /// path.
  bool read(std::string const& fileName, OxTecplotGridData& grid) const;

  /// The main line's fields into `grid`; parsing stops at the first field
  /// that is missing or malformed, the later ones keeping their defaults.
  void readMainLine(std::string const& line, std::string const& folder, OxTecplotGridData& grid) const;
  /// The grid description lines that follow the main line.
  void readGridDescription(std::istream& file) const;

private:
  /// One refinement block; true when the file ended inside it.
  bool readRefinementBlock(std::istream& file) const;
};

#endif
