#ifndef OX_CONVERTSYSTEM_FORMATS_OXTECPLOTDATAREADER_H
#define OX_CONVERTSYSTEM_FORMATS_OXTECPLOTDATAREADER_H

#include <fstream>
#include <string>
#include <vector>

class OxSystemTecplotLoader;
class OxTecplotWordScanner;
struct OxTecplotGridData;

/// Reads an ASCII Tecplot data file with one zone in block layout: the
/// header, the X, Y and Z blocks (the first X values on the line that ends
/// the header), the data variable's block among the others, and for a
/// FEBRICK zone the eight 1-based node numbers of every element. The points
/// are ranked per axis into a rectilinear lattice, x fastest; each element
/// becomes the brick at the lattice position of its first corner.
///
/// Input is checked before it is used: zone sizes must be non-negative with
/// at most m_theMaxCount points or values, a header must name VARIABLES, a
/// block must hold its count of finite numbers, every point must fall inside
/// the lattice, node numbers must lie in 1..P and brick positions below the
/// value count. Vectors grow with what has been read, so a large size in a
/// short file allocates little before it fails.
class OxTecplotDataReader {
public:
  /// The most points or values a zone may hold.
  static constexpr unsigned long long m_theMaxCount = 1ull << 27;

  explicit OxTecplotDataReader(OxSystemTecplotLoader const& loader) : m_loader(loader) {}

  /// Reads grid.dataFilePath into `grid` (whose main-line settings are set);
  /// false with a message when the file cannot be opened or read.
  bool read(OxTecplotGridData& grid) const;

private:
  struct Lattice;

  bool checkZone(OxTecplotGridData& grid) const;
  bool readCoordinates(std::ifstream& file, OxTecplotWordScanner& scanner, std::string const& firstLine,
                       OxTecplotGridData const& grid, Lattice& lattice) const;
  bool readBlock(std::ifstream& file, OxTecplotWordScanner& scanner, char const* name, unsigned count,
                 std::vector<double>& values) const;
  bool skipBlock(std::ifstream& file, OxTecplotWordScanner& scanner, char const* name, unsigned count) const;
  bool compileVertices(OxTecplotGridData& grid, Lattice& lattice) const;
  bool readVariables(std::ifstream& file, OxTecplotWordScanner& scanner, OxTecplotGridData& grid) const;
  bool readBricks(std::ifstream& file, OxTecplotWordScanner& scanner, OxTecplotGridData& grid) const;

  OxSystemTecplotLoader const& m_loader;
};

#endif
