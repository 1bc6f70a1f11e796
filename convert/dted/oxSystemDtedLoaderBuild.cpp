// The building half of the DTED loader: a cell's vertices, surface,
// triangles and texture points, and the system made from them.
#include <vector>

#include "convert/dted/oxDtedCell.h"
#include "convert/dted/oxSystemDtedLoader.h"
#include "convertSystem/loaders/oxPhysicalSystemExpander.h"
#include "foundCore/oxPrint.h"
#include "foundCore/oxStringConversions.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "visualization/oxGuiObjectParameters.h"
#include "visualization/oxPovParameters.h"
#include "visualization/oxVisualizationParameters.h"

namespace {

/// Empties a vector and gives its memory back: the accumulated cells are
/// large, and the mesh holds a copy of them.
template <class T>
void release(std::vector<T>& elements) {
  // Calling clear would keep the capacity. The temporary takes over the old buffer and frees it at
  // the end of the statement.
  std::vector<T>().swap(elements);
}

OxDataMap cellSurface(std::string const& texture) {
  OxDataMap surface;
  for (char const* colour : {"oxAmbient", "oxDiffuse", "oxSpecular", "oxEmission"}) {
    // Only the diffuse part is not black, so the surface has no glow or highlight of its own:
    // "oxDiffuseRed" is 0.5, "oxSpecularRed" 0.
    double const grey = std::string(colour) == "oxDiffuse" ? 0.5 : 0.0;
    surface.add(std::string(colour) + "Red", grey);
    surface.add(std::string(colour) + "Green", grey);
    surface.add(std::string(colour) + "Blue", grey);
    surface.add(std::string(colour) + "Alpha", 1.0);
  }
  surface.add("oxShininess", 0.0);
  surface.add("oxTextureFilename", texture);
  surface.add("oxBlendTexture", 0u);
  return surface;
}

}  // namespace

// Appends the posts line by line from the west, each line from the south. The triangles and the
// texture points count on this order: post (l, p) becomes vertex base + l * latUsed + p.
void OxSystemDtedLoader::addVertices(OxDtedCell const& cell) const {
  Ox::Print& print = Ox::Print::instance();
  unsigned const lonUsed = cell.lonUsed();
  unsigned const latUsed = cell.latUsed();
  // The limit of 3601 lines and posts keeps this within 32 bits: n is at most 12967201, and 24 * n
  // is 311212824.
  unsigned const n = lonUsed * latUsed;
  print.write(4, "Reserve vertices -- vertex: %d\tcount: %u\ttotal: %u MB\n", 24, n, 24u * n / 1000000u);
  m_points.reserve(m_points.size() + n);
  // Every post in the frame of the reference point: a frame per post would
  // bend the terrain up, away from the earth's curvature, by about a
  // kilometre at the corners of a cell.
  OxOrientation const frame = referenceFrame();
  double const lonStep = cell.lonStep();
  double const latStep = cell.latStep();
  for (unsigned l = 0; l < lonUsed; ++l) {
    if (lonUsed > 1000 && l % 1000 == 0) print.write(4, "Converting to NED %u of %u\n", l, lonUsed);
    double const longitude = cell.originLongitudeRadians() + (cell.lonStart() + l) * lonStep;
    for (unsigned p = 0; p < latUsed; ++p) {
      double const latitude = cell.originLatitudeRadians() + (cell.latStart() + p) * latStep;
      OxVector ned = latLongAlt2Ecef(latitude, longitude, double(cell.height(l, p))) - m_refEcef;
      frame.transform(ned);
      m_points.pushBack(ned);
    }
  }
}

void OxSystemDtedLoader::addSurfaceAndTriangles(OxDtedCell const& cell, unsigned base,
                                                std::string const& texture) const {
  Ox::Print& print = Ox::Print::instance();
  unsigned const lonUsed = cell.lonUsed();
  unsigned const latUsed = cell.latUsed();
  // Two triangles for each square between neighbouring posts. A full cell gives 2 * 3600 * 3600 =
  // 25920000, and 48 times that still fits 32 bits.
  unsigned const t = 2 * (lonUsed - 1) * (latUsed - 1);
  print.write(4, "Reserve triangles -- triangle: %d\tcount: %u\ttotal: %u MB\n", 48, t, 48u * t / 1000000u);
  m_triangleSets.resize(m_cellCount + 1u);
  // This reference holds only while m_triangleSets is not resized, so the resize comes first.
  OxTriPhysicalExtent::SurfKeyTriVecPair& set = m_triangleSets[m_cellCount];
  set.second().reserve(t);

  std::string const surfaceName = "s-" + OxINT2STRING(m_cellCount, 10);
  m_surfaces.add(surfaceName, cellSurface(texture));
  set.first() = surfaceName;

  print.write(4, "Fill triangles\n");
  OxTriangle triangle;
  auto append = [&](unsigned a, unsigned b, unsigned c) {
    triangle.setPointIndices(a, b, c);
    // The vertex indices serve for the texture points too, so m_rasterMapPoints must match
    // m_points element for element.
    triangle.setRasterMapIndices(a, b, c);
    set.second().pushBack(triangle);
  };
  for (unsigned l = 0; l + 1 < lonUsed; ++l) {
    if (lonUsed > 1000 && l % 500 == 0)
      print.write(4, "Adding triangles for longitude %u of %u\n", l, lonUsed);
    for (unsigned p = 0; p + 1 < latUsed; ++p) {
      // Here a is the south-west corner of the square and b the south-east one. Both triangles run
      // counter-clockwise seen from above. With base 0 and latUsed 3, the square at l = 0, p = 1
      // has a = 1 and b = 4 and gives (1, 5, 2) and (1, 4, 5).
      unsigned const a = base + l * latUsed + p;
      unsigned const b = base + (l + 1) * latUsed + p;
      append(a, b + 1, a + 1);
      append(a, b, b + 1);
    }
  }
}

void OxSystemDtedLoader::addRasterMapPoints(OxDtedCell const& cell, double uFirst, double vFirst,
                                            double uLast, double vLast) const {
  Ox::Print& print = Ox::Print::instance();
  unsigned const lonUsed = cell.lonUsed();
  unsigned const latUsed = cell.latUsed();
  print.write(4, "Fill raster map\n");
  m_rasterMapPoints.reserve(m_rasterMapPoints.size() + lonUsed * latUsed);
  // There is one interval fewer than lines, so the last line lands on uLast: five lines from 0 to
  // 1 are 0.25 apart. At least two lines and two posts are needed, or the divisor is 0.
  double const du = (uLast - uFirst) / (lonUsed - 1);
  double const dv = (vLast - vFirst) / (latUsed - 1);
  for (unsigned l = 0; l < lonUsed; ++l) {
    if (lonUsed > 1000 && l % 500 == 0) print.write(4, "Filling raster for longitude %u of %u\n", l, lonUsed);
    for (unsigned p = 0; p < latUsed; ++p)
      m_rasterMapPoints.pushBack(OxPlanarVector(uFirst + l * du, vFirst + p * dv));
  }
}

// Uses up the accumulated cells: each container is handed to the extent first and emptied straight
// after, which keeps few copies of the mesh alive at once. The reference point and the cell
// counter stay.
void OxSystemDtedLoader::createVizStatedSystem() const {
  Ox::Print& print = Ox::Print::instance();
  print.write(4, "Create link extent\n");
  OxPhysicalSystemExpander const expander;
  OxIndividualManipulator manipulator;
  {
    // Each copy of a terrain mesh is large: the extent goes as soon as the
    // manipulator holds its own.
    OxTriPhysicalExtent extent;
    extent.setPoints(m_points);
    release(m_points.vectorContainer());
    extent.setRasterMapPoints(m_rasterMapPoints);
    release(m_rasterMapPoints.vectorContainer());
    // The extent's own normals are passed back, so this call supplies only new triangles.
    extent.setNormalsAndTriangles(extent.normals(), m_triangleSets);
    release(m_triangleSets.vectorContainer());
    extent.setSurfaces(m_surfaces);
    m_surfaces.clear();
    print.write(4, "Convert to manipulator\n");
    expander.convertExtentToIndividualManipulator(extent, manipulator);
  }
  print.write(4, "Convert to stated system\n");
  OxStatedSystem stated;
  expander.convertIndividualManipulatorToStatedSystem(manipulator, stated);
  // Drops the manipulator's mesh before the next conversion, since the stated system is all that
  // is needed from here.
  manipulator = OxIndividualManipulator();
  print.write(4, "Convert to viz stated system\n");
  expander.convertStatedSystemToVisualizableStatedSystem(stated, m_visualizableStatedSystem);

  // Seen from 300 km above the reference point, north up on the screen.
  OxVisualizationParameters parameters = m_visualizableStatedSystem.visualizationParameters();
  // The third axis points down, so a point above the terrain has a negative third component; the
  // first axis is north.
  parameters.setPovParameters(
      OxPovParameters(OxVector(0.0, 0.0, -300000.0), OxVector(0.0, 0.0, 0.0), 0.4, OxVector(1.0, 0.0, 0.0)));
  OxGUIObjectParameters gui;
  gui.setGuideFrameAxisLength(0.0762);
  gui.setCOISphereRadius(0.0254);
  parameters.setGUIObjectParameters(gui);
  // The parameters were changed in a local copy, so they reach the system only through this call.
  m_visualizableStatedSystem.setVisualizationParameters(parameters);
}
