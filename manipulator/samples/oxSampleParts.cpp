#include "manipulator/samples/oxSampleParts.h"

namespace OxSampleParts {

OxDataMap colourMap(Colour const& colour) {
  static char const* const keys[16] = {
      "oxAmbientRed",  "oxAmbientGreen",  "oxAmbientBlue",  "oxAmbientAlpha",
      "oxDiffuseRed",  "oxDiffuseGreen",  "oxDiffuseBlue",  "oxDiffuseAlpha",
      "oxSpecularRed", "oxSpecularGreen", "oxSpecularBlue", "oxSpecularAlpha",
      "oxEmissionRed", "oxEmissionGreen", "oxEmissionBlue", "oxEmissionAlpha"};
  OxDataMap map;
  for (int i = 0; i < 16; ++i) map.add(keys[i], colour.rgba[i]);
  map.add("oxShininess", colour.shininess);
  return map;
}

OxShape::SurfaceMap single(std::string const& name, OxDataMap const& map) {
  OxShape::SurfaceMap surfaces;
  surfaces.add(OxXmlBasicType<std::string>(name), map);
  return surfaces;
}

unsigned int const theBlockFaces[6][4] = {{0, 1, 2, 3}, {4, 7, 6, 5}, {7, 3, 2, 6},
                                          {3, 7, 4, 0}, {0, 4, 5, 1}, {1, 5, 6, 2}};

void appendBlockCorners(OxVector const& upper, OxVector const& lower, double hx, double hz,
                        OxXmlVectorVector& points) {
  OxVector const x(hx, 0.0, 0.0);
  OxVector const z(0.0, 0.0, hz);
  for (OxVector const& c : {upper, lower}) {
    points.pushBack((c + x) + z);
    points.pushBack((c + x) - z);
    points.pushBack((c - x) - z);
    points.pushBack((c - x) + z);
  }
}

void appendBlockFaces(OxPolygonWithKey polygon, unsigned int offset,
                      OxPolyPhysicalExtent::KeyedPolygonVector& polygons) {
  for (auto const& face : theBlockFaces) {
    polygon.setPointIndices(4, face[0] + offset, face[1] + offset, face[2] + offset, face[3] + offset);
    polygons.pushBack(polygon);
  }
}

}  // namespace OxSampleParts
