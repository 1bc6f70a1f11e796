#ifndef OX_MANIPULATOR_SAMPLES_OXSAMPLEPARTS_H
#define OX_MANIPULATOR_SAMPLES_OXSAMPLEPARTS_H

#include <string>

#include "geometry/meshes/oxPolyPhysicalExtent.h"
#include "geometry/meshes/oxPolygonWithKey.h"
#include "geometry/shapes/oxShape.h"
#include "manipulator/model/oxDataMap.h"

/// Parts of the sample bodies that several samples write out alike:
/// surface maps and the face lists of box-shaped meshes.
namespace OxSampleParts {

/// Ambient, diffuse, specular and emission RGBA, then shininess.
struct Colour {
  double rgba[16];
  double shininess;
};

/// The 17 colour entries "oxAmbientRed" ... "oxEmissionAlpha", "oxShininess",
/// added in that order.
OxDataMap colourMap(Colour const& colour);

/// Surfaces holding the one map under `name`.
OxShape::SurfaceMap single(std::string const& name, OxDataMap const& map);

/// The six faces of a block of eight corners (four at +y, the same four at
/// -y), counter-clockwise seen from outside: +y, -y, -x, +z, +x, -z.
extern unsigned int const theBlockFaces[6][4];

/// Appends the eight corners of a block: around `upper`, then around
/// `lower`, each as centre +- hx along x, then +- hz along z, in the order
/// +x+z, +x-z, -x-z, -x+z.
void appendBlockCorners(OxVector const& upper, OxVector const& lower, double hx, double hz,
                        OxXmlVectorVector& points);

/// Appends a copy of `polygon` per block face, its point indices shifted
/// by `offset`; the polygon keeps its key and raster-map indices.
void appendBlockFaces(OxPolygonWithKey polygon, unsigned int offset,
                      OxPolyPhysicalExtent::KeyedPolygonVector& polygons);

}  // namespace OxSampleParts

#endif
