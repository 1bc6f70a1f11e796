/*
 * Builds a viewable document from a filled grid, either as one grid extent holding all bricks or
 * as a polygon mesh of the bricks that reach the threshold. For the mesh, bricks are ranked by
 * value and walked from the highest down, each distinct face is emitted once, and the mesh then
 * passes through a manipulator and a stated system into the document. Both ways empty the grid's
 * vertices once they are handed on, so a grid serves for one build. The camera is set last, on the
 * finished document.
 */
#include "convertSystem/formats/oxTecplotBrickBuilder.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

#include "convertSystem/formats/oxTecplotGridData.h"
#include "convertSystem/loaders/oxPhysicalSystemExpander.h"
#include "foundCore/oxMath.h"
#include "foundCore/oxPrint.h"
#include "function/oxSCurveUnitaryMap.h"
#include "geometry/meshes/oxGridPhysicalExtent.h"
#include "geometry/meshes/oxPolyPhysicalExtent.h"
#include "manipulator/model/oxDataMap.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/oxManipTokens.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "visualization/oxGuiObjectParameters.h"
#include "visualization/oxPovParameters.h"
#include "visualization/oxVisualizableStatedSystem.h"
#include "visualization/oxVisualizationParameters.h"

// Followed by the brick's rank, as in "metal-7", this forms the key that ties a polygon to its
// surface.
char const OxTecplotBrickBuilder::m_theSurfaceKeyPrefix[] = "metal-";

namespace {

using Face = std::array<unsigned, 4>;

/// A brick's six faces by corner number, each in its emitted vertex order.
constexpr unsigned theFaces[6][4] = {{0, 3, 2, 1}, {0, 4, 7, 3}, {4, 5, 6, 7},
                                     {1, 2, 6, 5}, {0, 1, 5, 4}, {2, 3, 7, 6}};

/// The emitted faces, each known by its four vertex indices sorted: an open
/// hash set sized once for all faces, so that adding a face allocates
/// nothing. Vertex indices are below 2^27, so an all-ones index marks a free
/// slot.
class EmittedFaces {
public:
  // The capacity is a power of two, so that the mask can replace a modulo, and at least twice the
  // number of faces, so that a search always meets a free slot and ends. For 30 faces it grows 16,
  // 32, 64, and the mask is 63. Inserting more faces than announced breaks this.
  explicit EmittedFaces(std::size_t faces) {
    std::size_t capacity = 16;
    while (capacity < 2 * faces) capacity *= 2;
    m_slots.assign(capacity, Face{theFree, theFree, theFree, theFree});
    m_mask = capacity - 1;
  }
  /// True when the face was not there before.
  bool insert(Face const& face) {
    // Faces are compared index by index, so the caller must pass them sorted; the same four
    // vertices in another order would count as a new face. A taken slot leads on to the next one,
    // wrapping at the end of the table.
    std::size_t slot = hash(face) & m_mask;
    for (;;) {
      Face& entry = m_slots[slot];
      if (entry[0] == theFree) {
        entry = face;
        return true;
      }
      if (entry == face) return false;
      slot = (slot + 1) & m_mask;
    }
  }

private:
  static constexpr unsigned theFree = ~0u;
  static std::size_t hash(Face const& face) {
    std::uint64_t h = 0x9E3779B97F4A7C15ull;
    for (unsigned const v : face) h = (h ^ v) * 0xFF51AFD7ED558CCDull;
    // The shift mixes high bits into the low ones, which are all that the mask keeps.
    return static_cast<std::size_t>(h ^ (h >> 29));
  }
  std::vector<Face> m_slots;
  std::size_t m_mask = 0;
};

/// The cells of an ordered zone are the lattice's: the brick of every point
/// that is the low corner of a cell gets that cell's eight corners, in the
/// order of a FEBRICK element; the points on the last plane of an axis
/// corner no cell and their bricks keep none.
void giveOrderedBricksTheirCells(OxTecplotGridData& grid) {
  std::vector<OxBrick>& bricks = grid.bricks.vectorContainer();
  // Brick b belongs to lattice point nodeToLattice[b]; should the two lists differ in length, only
  // the common part is handled.
  std::size_t const count = std::min(bricks.size(), grid.nodeToLattice.size());
  std::uint64_t const nX = grid.nX, nY = grid.nY, nZ = grid.nZ, plane = nX * nY;
  std::uint64_t const vertices = grid.vertices.size();
  // Without this test an empty axis would lead to a division by zero below.
  if (plane == 0 || nZ == 0) return;
  OxBrick::IndexVector corners;
  corners.resize(8);
  for (std::size_t b = 0; b < count; ++b) {
    std::uint64_t const low = grid.nodeToLattice[b];
    // A lattice index is x + nX * (y + nY * z), and a low corner needs a neighbour on all three
    // axes. With nX 4, nY 3 and nZ 2, index 5 is x 1, y 1, z 0 and gets the corners 5, 6, 10, 9,
    // 17, 18, 22, 21. Index 7 has x 3, the last plane, and is passed over.
    if (low / nX % nY + 1 >= nY || low % nX + 1 >= nX || low / plane + 1 >= nZ) continue;
    std::uint64_t const cell[8] = {low,         low + 1,         low + 1 + nX,         low + nX,
                                   low + plane, low + plane + 1, low + plane + 1 + nX, low + plane + nX};
    // The corner at 6 is one step up on all axes and so the largest of the eight; testing it
    // covers the others.
    if (cell[6] >= vertices) continue;
    for (unsigned k = 0; k < 8; ++k) corners[k] = OxXmlBasicType<unsigned>(static_cast<unsigned>(cell[k]));
    bricks[b].setIndices(corners);
  }
}

/// Gives `surface` the values of a brick of the shade; a map that holds them
/// for another shade keeps its entries and only takes the new values.
void setBrickSurface(OxDataMap& surface, double shade) {
  using namespace OxManip;
  // The shade goes into ambient, emission and the alphas, while the diffuse and specular colours
  // are zero, so a brick's brightness follows its value and not the direction of a light.
  surface.add("hardness", 300u);
  surface.add("manufacturer", std::string("vevOv"));
  double const zero = 0.0;
  std::pair<std::string const*, double const*> const reals[] = {
      {&OxAmbientRedToken, &shade},    {&OxAmbientGreenToken, &shade},  {&OxAmbientBlueToken, &shade},
      {&OxAmbientAlphaToken, &shade},  {&OxDiffuseRedToken, &zero},     {&OxDiffuseGreenToken, &zero},
      {&OxDiffuseBlueToken, &zero},    {&OxDiffuseAlphaToken, &shade},  {&OxSpecularRedToken, &zero},
      {&OxSpecularGreenToken, &zero},  {&OxSpecularBlueToken, &zero},   {&OxSpecularAlphaToken, &shade},
      {&OxEmissionRedToken, &shade},   {&OxEmissionGreenToken, &shade}, {&OxEmissionBlueToken, &shade},
      {&OxEmissionAlphaToken, &shade}, {&OxShininessToken, &zero}};
  for (auto const& entry : reals) surface.add(*entry.first, *entry.second);
}

}  // namespace

void OxTecplotBrickBuilder::build(OxTecplotGridData& grid, OxVisualizableStatedSystem& document) const {
  if (grid.buildGrid)
    buildGridExtent(grid, document);
  else
    buildPolygonMesh(grid, document);
  // The view must come after the conversion, because it adjusts the visualization parameters that
  // the document then holds.
  setDistantView(document);
}

void OxTecplotBrickBuilder::buildGridExtent(OxTecplotGridData& grid,
                                            OxVisualizableStatedSystem& document) const {
  Ox::Print::instance().write(4, "Create bricks\n");
  OxGridPhysicalExtent extent;
  extent.setPoints(grid.vertices);
  extent.setBricks(grid.bricks);
  extent.setDataFormat(grid.zoneType);
  extent.setLutTable(grid.lutTable);
  extent.setVolumeValues(grid.thresholdFraction, grid.minimumCorner, grid.maximumCorner, grid.cellCounts,
                         grid.inflection);
  // Swapping with an empty vector gives the storage back at once, before the memory-hungry
  // conversion. It must stay below the setters that read these lists.
  std::vector<OxVector>().swap(grid.vertices.vectorContainer());
  std::vector<OxBrick>().swap(grid.bricks.vectorContainer());
  Ox::Print::instance().write(4, "Convert to viz stated system\n");
  OxPhysicalSystemExpander().convertExtentToVisualizableStatedSystem(extent, document);
}

void OxTecplotBrickBuilder::buildPolygonMesh(OxTecplotGridData& grid,
                                             OxVisualizableStatedSystem& document) const {
  Ox::Print& print = Ox::Print::instance();
  print.write(4, "Create polygons\n");
  // Bricks of other zone types are used with the corner lists they already carry.
  if (grid.zoneType == OxTecplotGridData::Ordered) giveOrderedBricksTheirCells(grid);
  std::vector<OxBrick> const& bricks = grid.bricks.vectorContainer();
  unsigned const count = static_cast<unsigned>(bricks.size());
  // Ranks by value through a permutation: sorting the bricks themselves
  // would copy their corner lists over and over.
  std::vector<unsigned> order(count);
  std::iota(order.begin(), order.end(), 0u);
  std::sort(order.begin(), order.end(), [&bricks](unsigned a, unsigned b) {
    // Equal values are ordered by brick index, which makes the ranks, and with them the surface
    // keys, repeatable. Values 5, 2, 5 give the order 1, 0, 2.
    return bricks[a].data() < bricks[b].data() || (!(bricks[b].data() < bricks[a].data()) && a < b);
  });

  OxPolyPhysicalExtent::KeyedPolygonVector polygons;
  OxShape::SurfaceMap surfaces;
  // Without data there is no minimum or maximum to dereference; the steps after this block still
  // run and produce a document with no polygons.
  if (!grid.dataValues.empty()) {
    auto const range = std::minmax_element(grid.dataValues.begin(), grid.dataValues.end());
    // With values from 10 to 30 and a fraction of 0.25 the threshold is 15 and the divisor 15, so
    // a brick of 22.5 enters the shading curve at 0.5.
    double const threshold = *range.first + (*range.second - *range.first) * grid.thresholdFraction;
    // The difference is 0 when all values are equal or the fraction is 1, hence the step through
    // nonZeroPos before it is used to divide.
    double const divisor = OxMath::nonZeroPos(*range.second - threshold);
    OxSCurveUnitaryMap shading;
    // The curve is flat at both ends and steep around 0.5, which spreads the shades of middling
    // values and evens out those near the threshold and the maximum.
    shading.setCenter(0.5);
    shading.setInitialSlope(0.0);
    shading.setFinalSlope(0.0);
    shading.setCenterSlope(5.0);

    // This count sizes the face set and the polygon list. Its two conditions must match the skips
    // in the loop below, or the set could receive more faces than it has room for.
    std::size_t reaching = 0;
    for (OxBrick const& brick : bricks)
      if (!(brick.data() < threshold) && brick.indices().size() == 8) ++reaching;
    EmittedFaces emitted(6 * reaching);
    polygons.reserve(static_cast<unsigned>(6 * reaching));
    unsigned withoutCorners = 0;
    OxPolygonWithKey polygon;
    // One property set is refilled for each brick rather than built anew.
    OxDataMap surface;
    // The unsigned countdown visits count - 1 down to 0. Going from the highest value down decides
    // who owns a shared face: the brick with the greater value emits it, and the lower neighbour
    // finds it taken.
    for (unsigned i = count; i-- > 0;) {
      if (i % m_theProgressInterval == 0) print.write(4, "Processing brick %d of %d\n", int(i), int(count));
      OxBrick const& brick = bricks[order[i]];
      double const value = brick.data();
      // Ranks fall from here on, so once one brick is below the threshold the rest are too.
      if (value < threshold) continue;
      OxBrick::IndexVector const& corners = brick.indices();
      if (corners.size() != 8) {
        ++withoutCorners;
        continue;
      }
      double const shade = shading.evaluate((value - threshold) / divisor);
      std::string const key = m_theSurfaceKeyPrefix + std::to_string(i);
      setBrickSurface(surface, shade);
      // The surface is added before the faces are tested, so a brick whose faces are all taken
      // still has an entry.
      surfaces.add(OxXmlBasicType<std::string>(key), surface);
      for (auto const& face : theFaces) {
        Face sorted = {corners[face[0]].value(), corners[face[1]].value(), corners[face[2]].value(),
                       corners[face[3]].value()};
        // The listed order is kept for the polygon, while the sorted copy only identifies the
        // face. Two bricks may list a common face as 7, 3, 9, 4 and 4, 9, 3, 7; both sort to 3, 4,
        // 7, 9.
        Face const listed = sorted;
        std::sort(sorted.begin(), sorted.end());
        if (!emitted.insert(sorted)) continue;
        polygon.clear();
        polygon.reservePointIndices(4);
        for (unsigned const vertex : listed) polygon.addPointIndex(vertex);
        polygon.setSurfaceKey(key);
        polygons.pushBack(polygon);
      }
    }
    if (withoutCorners > 0)
      print.write(4, "OxSystemTecplotLoader: %u bricks above the threshold have no eight corners; skipped.\n",
                  withoutCorners);
  }
  print.write(4, "Polygon vector size: %d\n", int(polygons.size()));

  print.write(4, "Create link extent\n");
  // The mesh, its polygons and its surface sets (one per brick) are handed
  // over from step to step rather than copied.
  std::unique_ptr<OxPolyPhysicalExtent> extent(new OxPolyPhysicalExtent());
  extent->setPoints(grid.vertices);
  std::vector<OxVector>().swap(grid.vertices.vectorContainer());
  extent->setNormalsAndPolygons(extent->normals(), std::move(polygons));
  // After the move the vector's content is unspecified; the swap makes sure that nothing of it
  // stays allocated.
  std::vector<OxPolygonWithKey>().swap(polygons.vectorContainer());
  extent->surfaces().mapContainer().swap(surfaces.mapContainer());

  OxPhysicalSystemExpander const expander;
  print.write(4, "Convert to manipulator\n");
  OxIndividualManipulator manipulator;
  // Ownership of the mesh passes to the expander here, so extent must not be used afterwards.
  expander.moveExtentIntoIndividualManipulator(std::move(extent), manipulator);
  print.write(4, "Convert to stated system\n");
  OxStatedSystem stated;
  expander.convertIndividualManipulatorToStatedSystem(manipulator, stated);
  // The stated system is complete by now; resetting the manipulator releases what it holds before
  // the last conversion needs memory.
  manipulator = OxIndividualManipulator();
  print.write(4, "Convert to viz stated system\n");
  expander.convertStatedSystemToVisualizableStatedSystem(stated, document);
}

void OxTecplotBrickBuilder::setDistantView(OxVisualizableStatedSystem& document) const {
  Ox::Print::instance().write(4, "Update viz state system\n");
  // A copy is changed and set back, so parameters other than the two replaced groups keep the
  // document's values. Within those groups, whatever is not set here takes its default.
  OxVisualizationParameters parameters = document.visualizationParameters();
  OxPovParameters pov;
  pov.setEyepoint(OxVector(100000.0, 0.0, 0.0));
  pov.setCenterOfInterest(OxVector(0.0, 0.0, 0.0));
  // The tiny field of view goes with the far eyepoint: together they give an almost parallel
  // projection along the x axis.
  pov.setFieldOfView(0.1);
  parameters.setPovParameters(pov);
  OxGUIObjectParameters gui;
  gui.setGuideFrameAxisLength(0.0762);
  gui.setCOISphereRadius(0.0254);
  parameters.setGUIObjectParameters(gui);
  document.setVisualizationParameters(parameters);
  Ox::Print::instance().write(4, "Write XML file\n");
}
