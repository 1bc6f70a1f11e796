#ifndef OX_CONVERTSYSTEM_FORMATS_OXTECPLOTGRIDDATA_H
#define OX_CONVERTSYSTEM_FORMATS_OXTECPLOTGRIDDATA_H

#include <string>
#include <vector>

#include "foundCore/oxVector.h"
#include "geometry/meshes/oxBrick.h"
#include "geometry/spatial/oxXmlVectorVector.h"
#include "xml/oxXmlVectorType.h"

/// What the Tecplot grid loader reads from its three files (configuration,
/// data, colour table) and builds the system document from. One load fills
/// one of these; nothing of it outlives the load.
struct OxTecplotGridData {
  /// Zone types as the data file names them; also the grid extent's data
  /// format.
  enum ZoneType : unsigned { NoZoneType = 0, Ordered = 1, FeBrick = 2 };

  // The configuration's main line.
  std::string dataFilePath;
  std::string dataVariableName;
  double thresholdFraction = 0.5;
  bool buildGrid = false;
  /// As written: not joined to the configuration's folder.
  std::string lutFileName;
  /// Empty when the colour table could not be read.
  OxXmlVectorVector lutTable;

  // The data file's header.
  unsigned zoneType = NoZoneType;
  /// Zone sizes as written (before they are checked).
  long long sizeI = 0, sizeJ = 0, sizeK = 0, sizeN = 0, sizeE = 0;
  /// Ordered: I·J·K each; FEBRICK: N points and E values; else 0.
  unsigned pointCount = 0;
  unsigned valueCount = 0;
  unsigned variableCount = 0;
  /// The last variable named like dataVariableName, else the last variable.
  unsigned dataVariableIndex = 0;

  // The lattice.
  unsigned nX = 0, nY = 0, nZ = 0;
  OxVector minimumCorner;
  OxVector maximumCorner;
  OxVector cellCounts;
  OxVector inflection;
  /// pointCount entries in lattice order: x fastest, then y, then z.
  OxXmlVectorVector vertices;
  /// For each point in file order, its index in `vertices`.
  std::vector<unsigned> nodeToLattice;
  /// valueCount values of the data variable, in file order.
  std::vector<double> dataValues;
  /// valueCount bricks; a FEBRICK brick carries its eight lattice corners.
  OxXmlVectorType<OxBrick> bricks;
};

#endif
