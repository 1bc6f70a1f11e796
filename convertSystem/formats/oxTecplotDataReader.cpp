/*
 * Loads one zone by walking through the file once, each stage starting where the previous one left
 * the stream. After the header and the size check come the coordinate blocks, whose distinct
 * values per axis are ranked to give each point a lattice index. The variable blocks follow, and
 * last the element corners, which are translated through nodeToLattice and paired with dataValues.
 * The stages therefore cannot be reordered. The first one that fails writes a message and returns
 * false, which ends the load with the grid partly filled.
 */
#include "convertSystem/formats/oxTecplotDataReader.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>

#include "convertSystem/formats/oxSystemTecplotLoader.h"
#include "convertSystem/formats/oxTecplotGridData.h"
#include "convertSystem/formats/oxTecplotHeaderReader.h"
#include "convertSystem/formats/oxTecplotWordScanner.h"
#include "foundCore/oxClassicLocale.h"
#include "foundCore/oxPrint.h"

namespace {

/// Vectors sized from a header grow from this much as values arrive.
unsigned const theInitialReserve = 1u << 20;

/// The distinct coordinates of one axis with their lattice ranks, ascending.
class AxisRanks {
public:
  // Use has two phases: add all values, call assignRanks, then ask for ranks. Values are matched
  // by exact equality, so coordinates that differ in the last digit become separate ranks. They
  // must not be NaN, which would break the map's ordering.
  void add(double value) {
    // Files repeat the slow axes' values point after point.
    if (m_hasLast && value == m_lastValue) return;
    // A value already present keeps its single entry; the 0 is a placeholder until assignRanks
    // runs.
    m_ranks.try_emplace(value, 0u);
    m_hasLast = true;
    m_lastValue = value;
  }
  // Numbers the entries in the map's ascending order: after adding 5, 1, 5, 3 the ranks are 1→0,
  // 3→1, 5→2. The remembered value is dropped because add sets it without a matching rank, and
  // rank would otherwise return a stale m_lastRank for it.
  void assignRanks() {
    unsigned rank = 0;
    for (auto& entry : m_ranks) entry.second = rank++;
    m_hasLast = false;
  }
  /// The rank of a value that was added.
  unsigned rank(double value) {
    if (!m_hasLast || value != m_lastValue) {
      // The lookup result is used unchecked, so asking for a value that was not added is undefined
      // behaviour.
      m_lastRank = m_ranks.find(value)->second;
      m_lastValue = value;
      m_hasLast = true;
    }
    return m_lastRank;
  }
  unsigned size() const { return static_cast<unsigned>(m_ranks.size()); }
  // Needs at least one added value, as does largest; compileVertices asks for them only when the
  // zone has points.
  double smallest() const { return m_ranks.begin()->first; }
  double largest() const { return m_ranks.rbegin()->first; }
  /// The rank of the coordinate 0.0; false when the axis has none.
  bool rankOfZero(unsigned& rank) const {
    auto const found = m_ranks.find(0.0);
    if (found == m_ranks.end()) return false;
    rank = found->second;
    return true;
  }

private:
  std::map<double, unsigned> m_ranks;
  // Shared by add and rank as the mark that m_lastValue holds something; m_lastRank belongs to it
  // only in the rank phase.
  bool m_hasLast = false;
  double m_lastValue = 0.0;
  unsigned m_lastRank = 0;
};

// Like the two helpers below, returns false so that a caller can report and fail in one return
// statement.
bool endedEarly(char const* block) {
  Ox::Print::instance().write(4, "OxSystemTecplotLoader Error: the file ended early in the %s block.\n",
                              block);
  return false;
}

bool badNumber(char const* block) {
  Ox::Print::instance().write(
      4, "OxSystemTecplotLoader Error: the %s block holds a word that is no finite number.\n", block);
  return false;
}

bool tooLarge(char const* what, long long size) {
  Ox::Print::instance().write(
      4, "OxSystemTecplotLoader Error: the zone's %s (%lld) is negative or above %llu.\n", what, size,
      OxTecplotDataReader::m_theMaxCount);
  return false;
}

}  // namespace

// Working data of a single read: the coordinates in file order, where x[i], y[i] and z[i] belong
// to the same point, and the ranks of each axis.
struct OxTecplotDataReader::Lattice {
  std::vector<double> x, y, z;
  AxisRanks xRanks, yRanks, zRanks;
};

bool OxTecplotDataReader::read(OxTecplotGridData& grid) const {
  std::ifstream file(grid.dataFilePath.c_str());
  if (!file) {
    Ox::Print::instance().write(4, "OxSystemTecplotLoader Error: %s file not found.\n",
                                grid.dataFilePath.c_str());
    return false;
  }
  Ox::Print::instance().write(4, "Read header\n");
  std::string firstLine;
  // The line that ended the header already holds X values and is gone from the stream, so it is
  // handed on as text.
  if (!OxTecplotHeaderReader(m_loader).read(file, grid, firstLine)) return false;
  if (!checkZone(grid)) return false;

  OxTecplotWordScanner scanner(file);
  Lattice lattice;
  if (!readCoordinates(file, scanner, firstLine, grid, lattice)) return false;
  if (!compileVertices(grid, lattice)) return false;
  if (!readVariables(file, scanner, grid)) return false;
  if (!readBricks(file, scanner, grid)) return false;
  Ox::Print::instance().write(4, "Done reading file\n");
  return true;
}

bool OxTecplotDataReader::checkZone(OxTecplotGridData& grid) const {
  if (grid.variableCount == 0) {
    Ox::Print::instance().write(4, "OxSystemTecplotLoader Error: the header names no VARIABLES.\n");
    return false;
  }
  auto const fits = [](long long size) {
    // The sign is tested first, because a negative size cast to unsigned would turn into a huge
    // number.
    return size >= 0 && static_cast<unsigned long long>(size) <= m_theMaxCount;
  };
  if (grid.zoneType == OxTecplotGridData::Ordered) {
    if (!fits(grid.sizeI)) return tooLarge("I", grid.sizeI);
    if (!fits(grid.sizeJ)) return tooLarge("J", grid.sizeJ);
    if (!fits(grid.sizeK)) return tooLarge("K", grid.sizeK);
    // Each factor is at most 2^27, so the product cannot overflow 64 bits.
    unsigned long long const points = static_cast<unsigned long long>(grid.sizeI) *
                                      static_cast<unsigned long long>(grid.sizeJ) *
                                      static_cast<unsigned long long>(grid.sizeK);
    if (points > m_theMaxCount) {
      Ox::Print::instance().write(4, "OxSystemTecplotLoader Error: the zone's I*J*K (%llu) is above %llu.\n",
                                  points, m_theMaxCount);
      return false;
    }
    // An ordered zone has one data value per point, hence equal counts.
    grid.pointCount = grid.valueCount = static_cast<unsigned>(points);
  } else if (grid.zoneType == OxTecplotGridData::FeBrick) {
    if (!fits(grid.sizeN)) return tooLarge("N", grid.sizeN);
    if (!fits(grid.sizeE)) return tooLarge("E", grid.sizeE);
    // Here values belong to elements, not to points, so the two counts are independent.
    grid.pointCount = static_cast<unsigned>(grid.sizeN);
    grid.valueCount = static_cast<unsigned>(grid.sizeE);
  }
  // A zone of neither type passes with its counts unchanged, and readBricks later makes no bricks
  // for it.
  return true;
}

bool OxTecplotDataReader::readCoordinates(std::ifstream& file, OxTecplotWordScanner& scanner,
                                          std::string const& firstLine, OxTecplotGridData const& grid,
                                          Lattice& lattice) const {
  unsigned const count = grid.pointCount;
  // The count comes from the header and is not yet backed by data. At the limit of 2^27 points a
  // full reserve would take 1 GiB for this vector; the cap holds it to 8 MiB until values really
  // arrive.
  lattice.x.reserve(std::min(count, theInitialReserve));
  std::istringstream line(firstLine);
  std::string word;
  double value = 0.0;
  // Stops at the first word that is no number; the loop below then takes the missing values from
  // the stream.
  while (line >> word && OxTecplotWordScanner::parseReal(word, value)) {
    // Tested before storing, so a line with exactly `count` numbers passes and one more is an
    // error.
    if (lattice.x.size() == count) {
      Ox::Print::instance().write(4,
                                  "OxSystemTecplotLoader Error: the first data line holds more than the "
                                  "zone's %u points.\n",
                                  count);
      return false;
    }
    lattice.x.push_back(value);
  }
  Ox::Print::instance().write(4, "Read X\n");
  while (lattice.x.size() < count) {
    OxTecplotWordScanner::Result const result = scanner.nextReal(value);
    if (result == OxTecplotWordScanner::End) return endedEarly("X");
    if (result == OxTecplotWordScanner::Bad) return badNumber("X");
    lattice.x.push_back(value);
  }
  for (double const x : lattice.x) lattice.xRanks.add(x);

  Ox::Print::instance().write(4, "Read Y\n");
  if (!readBlock(file, scanner, "Y", count, lattice.y)) return false;
  for (double const y : lattice.y) lattice.yRanks.add(y);
  Ox::Print::instance().write(4, "Read Z\n");
  if (!readBlock(file, scanner, "Z", count, lattice.z)) return false;
  for (double const z : lattice.z) lattice.zRanks.add(z);
  return true;
}

bool OxTecplotDataReader::readBlock(std::ifstream& file, OxTecplotWordScanner& scanner, char const* name,
                                    unsigned count, std::vector<double>& values) const {
  // An empty block has no words, so nothing may be consumed here or the next block would lose its
  // first word. Otherwise `values` must come in empty, since the loop below counts by its size.
  if (count == 0) return true;
  values.reserve(std::min(count, theInitialReserve));
  // The first word is fetched through the loader and not the scanner, so that comments ahead of
  // the block are passed over; an empty result means the file has ended.
  std::string const first = m_loader.skipComments(file);
  if (first.empty()) return endedEarly(name);
  // The block's first word counts by its leading number, as text-to-real
  // conversion reads it (0 when it has none).
  double const leading = OxClassicStrtod(first.c_str());
  if (!std::isfinite(leading)) return badNumber(name);
  values.push_back(leading);
  double value = 0.0;
  while (values.size() < count) {
    OxTecplotWordScanner::Result const result = scanner.nextReal(value);
    if (result == OxTecplotWordScanner::End) return endedEarly(name);
    if (result == OxTecplotWordScanner::Bad) return badNumber(name);
    values.push_back(value);
  }
  return true;
}

bool OxTecplotDataReader::skipBlock(std::ifstream& file, OxTecplotWordScanner& scanner, char const* name,
                                    unsigned count) const {
  // Passes over a block by counting words without converting them, so text that is no number does
  // not fail here.
  if (count == 0) return true;
  if (m_loader.skipComments(file).empty()) return endedEarly(name);
  std::string_view word;
  // Starts at 1 because skipComments has already taken the block's first word.
  for (unsigned i = 1; i < count; ++i)
    if (scanner.next(word) == OxTecplotWordScanner::End) return endedEarly(name);
  return true;
}

bool OxTecplotDataReader::compileVertices(OxTecplotGridData& grid, Lattice& lattice) const {
  // Ranks are final only once all three blocks were added, and the sizes, inflection and indices
  // below depend on them.
  lattice.xRanks.assignRanks();
  lattice.yRanks.assignRanks();
  lattice.zRanks.assignRanks();
  grid.nX = lattice.xRanks.size();
  grid.nY = lattice.yRanks.size();
  grid.nZ = lattice.zRanks.size();
  unsigned const count = grid.pointCount;
  // Without points the axes are empty and have no smallest or largest value; the corners then keep
  // their defaults.
  if (count > 0) {
    grid.minimumCorner =
        OxVector(lattice.xRanks.smallest(), lattice.yRanks.smallest(), lattice.zRanks.smallest());
    grid.maximumCorner =
        OxVector(lattice.xRanks.largest(), lattice.yRanks.largest(), lattice.zRanks.largest());
  }
  bool const ordered = grid.zoneType == OxTecplotGridData::Ordered;
  // Four distinct x values count as 4 in an ordered zone and as 3 otherwise, the number of gaps
  // between them. The conversion to double precedes the subtraction, so an empty axis gives -1
  // instead of wrapping round.
  double const cells[3] = {ordered ? double(grid.nX) : double(grid.nX) - 1.0,
                           ordered ? double(grid.nY) : double(grid.nY) - 1.0,
                           ordered ? double(grid.nZ) : double(grid.nZ) - 1.0};
  grid.cellCounts = OxVector(cells[0], cells[1], cells[2]);
  AxisRanks const* axes[3] = {&lattice.xRanks, &lattice.yRanks, &lattice.zRanks};
  double inflection[3] = {grid.inflection.x, grid.inflection.y, grid.inflection.z};
  for (unsigned a = 0; a < 3; ++a) {
    unsigned rank = 0;
    // An axis of no cells has no inflection to scale.
    if (cells[a] != 0.0 && axes[a]->rankOfZero(rank)) inflection[a] = rank / cells[a];
  }
  grid.inflection = OxVector(inflection[0], inflection[1], inflection[2]);
  Ox::Print::instance().write(4, "X,Y,Z = %d, %d, %d\n", int(grid.nX), int(grid.nY), int(grid.nZ));

  Ox::Print::instance().write(4, "Compile vertices\n");
  // Sized up front because the points are stored by lattice index, not in the order they are read.
  grid.vertices.resize(count);
  grid.nodeToLattice.resize(count);
  unsigned long long const nX = grid.nX, nY = grid.nY;
  for (unsigned i = 0; i < count; ++i) {
    double const x = lattice.x[i], y = lattice.y[i], z = lattice.z[i];
    // With nX = 3 and nY = 2, ranks (2, 1, 1) give row 1 + 2·1 = 3 and index 2 + 3·3 = 11. A row
    // at or past the count is mapped to `count` itself, so that the one test below catches both
    // cases.
    unsigned long long const row = lattice.yRanks.rank(y) + nY * lattice.zRanks.rank(z);
    // row < count keeps the product below 2^54.
    unsigned long long const index = row < count ? lattice.xRanks.rank(x) + nX * row : count;
    if (index >= count) {
      Ox::Print::instance().write(
          4,
          "OxSystemTecplotLoader Error: point %u (%g, %g, %g) falls outside a lattice "
          "of %u points: the points do not form a full lattice.\n",
          i + 1, x, y, z, count);
      return false;
    }
    // Points with equal coordinates get the same index, so several file points may share one
    // vertex.
    grid.nodeToLattice[i] = static_cast<unsigned>(index);
    grid.vertices[static_cast<unsigned>(index)] = OxVector(x, y, z);
  }
  return true;
}

bool OxTecplotDataReader::readVariables(std::ifstream& file, OxTecplotWordScanner& scanner,
                                        OxTecplotGridData& grid) const {
  // Every variable after Z has one block; a coordinate named as the data
  // variable reads the fourth block as the data.
  unsigned const dataBlock = std::max(grid.dataVariableIndex, 3u);
  unsigned const count = grid.valueCount;
  Ox::Print::instance().write(4, "Skip extra variables\n");
  // Variables are numbered from 0 with X, Y and Z first. For data variable 5 of 8, blocks 3 and 4
  // are skipped, 5 is read, and 6 and 7 are skipped afterwards.
  for (unsigned v = 3; v < dataBlock; ++v)
    if (!skipBlock(file, scanner, "skipped variable", count)) return false;
  Ox::Print::instance().write(4, "Read data\n");
  if (!readBlock(file, scanner, "data", count, grid.dataValues)) return false;
  Ox::Print::instance().write(4, "Skip extra variables\n");
  // These blocks must be consumed although they are not kept, because the element corners follow
  // them in the stream.
  for (unsigned v = dataBlock + 1; v < grid.variableCount; ++v)
    if (!skipBlock(file, scanner, "skipped variable", count)) return false;
  return true;
}

bool OxTecplotDataReader::readBricks(std::ifstream& file, OxTecplotWordScanner& scanner,
                                     OxTecplotGridData& grid) const {
  unsigned const count = grid.valueCount;
  if (grid.zoneType == OxTecplotGridData::NoZoneType) return true;
  grid.bricks.resize(count);
  if (grid.zoneType == OxTecplotGridData::Ordered) {
    // Value i goes to brick i, and no corner indices are set here.
    for (unsigned i = 0; i < count; ++i) grid.bricks[i].setData(grid.dataValues[i]);
    return true;
  }
  Ox::Print::instance().write(4, "Read bricks\n");
  // With no elements there is no first word to fetch, and trying would be reported as an early
  // end.
  if (count == 0) return true;
  std::string const first = m_loader.skipComments(file);
  if (first.empty()) return endedEarly("bricks");
  // This word came through skipComments, so it is converted here and cut to a whole number: 7.9
  // counts as node 7.
  double const leading = std::trunc(OxClassicStrtod(first.c_str()));
  unsigned long long const points = grid.pointCount;
  unsigned long long const nX = grid.nX, nY = grid.nY;
  OxBrick::IndexVector corners;
  corners.resize(8);
  for (unsigned b = 0; b < count; ++b) {
    for (unsigned k = 0; k < 8; ++k) {
      unsigned long long node = 0;
      if (b == 0 && k == 0) {
        // Written as a negated range test so that NaN fails it too; converting a double outside
        // the integer's range would be undefined. Node 0 stands for invalid, as node numbers start
        // at 1, and is reported by the check below.
        if (!(leading >= 1.0 && leading <= double(points)))
          node = 0;
        else
          node = static_cast<unsigned long long>(leading);
      } else {
        OxTecplotWordScanner::Result const result = scanner.nextUnsigned(node);
        if (result == OxTecplotWordScanner::End) return endedEarly("bricks");
        // A malformed word takes the same path as a number out of range, so both give the message
        // that names element and corner.
        if (result == OxTecplotWordScanner::Bad) node = 0;
      }
      if (node < 1 || node > points) {
        Ox::Print::instance().write(4,
                                    "OxSystemTecplotLoader Error: element %u: corner %u is no node number "
                                    "from 1 to %llu.\n",
                                    b + 1, k + 1, points);
        return false;
      }
      corners[k] = OxXmlBasicType<unsigned>(grid.nodeToLattice[node - 1]);
    }
    // Undoes the lattice index of the first corner and renumbers it over cells, one fewer than
    // points along x and y. With nX = 4 and nY = 3, index 17 is rank (1, 1, 1), and the position
    // is 1 + 3·(1 + 2·1) = 10. The divisors are not 0, since an accepted node number implies at
    // least one point.
    unsigned long long const first0 = corners[0].value();
    unsigned long long const rx = first0 % nX, ry = (first0 / nX) % nY, rz = first0 / (nX * nY);
    // ry + (nY - 1) rz is below the point count, so the product stays in 64 bits.
    unsigned long long const position = rx + (nX - 1) * (ry + (nY - 1) * rz);
    // Positions number the lattice's cells, but the array has one brick per element. Five elements
    // on a 4×3×2 lattice, which has 6 cells, fail if one of them sits at cell 5.
    if (position >= count) {
      Ox::Print::instance().write(
          4, "OxSystemTecplotLoader Error: element %u is placed at brick %llu of only %u.\n", b + 1, position,
          count);
      return false;
    }
    grid.bricks[static_cast<unsigned>(position)].setIndices(corners);
    // The value is picked by element order and stored by position, which keeps it with its element
    // when the file lists elements in another order.
    grid.bricks[static_cast<unsigned>(position)].setData(grid.dataValues[b]);
  }
  return true;
}
