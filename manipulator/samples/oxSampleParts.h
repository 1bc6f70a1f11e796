#ifndef OX_MANIPULATOR_OXSAMPLEPARTS_H
#define OX_MANIPULATOR_OXSAMPLEPARTS_H

#include <initializer_list>
#include <string>

#include "geometry/meshes/oxPolyPhysicalExtent.h"
#include "manipulator/model/oxDataMap.h"
#include "manipulator/model/oxManipulatorLink.h"

class OxBox;
class OxCoordinateSystemTransformation;
class OxIndividualManipulator;
class OxJointActuator;

/// Pieces that the sample builders share; they belong to the sample
/// sources alone.
namespace OxSampleParts {

/// Ambient, diffuse, specular and emission RGBA, then shininess.
struct Colour {
  double rgba[16];
  double shininess;
};

/// The yellow metal of the boxes, squares, floors and the union sample.
extern Colour const theYellowMetal;
/// The dark cloth of the fragile box and the extruded prism.
extern Colour const theCloth;

/// An axis-aligned box of these half-extents with the surfaces, naming
/// the surface `name`.
OxBox axisBox(OxShape::SurfaceMap const& surfaces, std::string const& name, OxVector const& centre,
              OxVector const& extents);

/// Adds the 17 colour entries, "oxAmbientRed" to "oxShininess", in order.
void addColour(OxDataMap& map, Colour const& colour);
/// A map holding the colour entries alone.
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
/// The metal of the sphere samples and of the floating-base sample's links.
extern Colour const theMetal;

/// "manipulator-default-property" and "Bounding", the default manipulator
/// colours, in this order.
OxShape::SurfaceMap defaultManipulatorSurfaces();

/// Resets `manipulator` to a labelled one placed by `placement`, with the
/// default surfaces and the base mesh (rods on request) as its shape.
void startOnBaseMesh(OxIndividualManipulator& manipulator, char const* label,
                     OxCoordinateSystemTransformation const& placement, bool rods);

/// "link-" followed by the decimal digits of `number`.
std::string linkLabel(unsigned int number);

/// Appends one face of these corners under the face's current key.
void addFace(OxPolyPhysicalExtent::KeyedPolygonVector& faces, OxPolygonWithKey& face,
             std::initializer_list<unsigned int> corners);

/// The six link patterns of the main sample, in order 1 to 6, each with a
/// copy of `actuator`. When `meshSurfaces` is given, every link mesh takes
/// these surfaces before its link does.
void linkPatterns(OxManipulatorLink (&patterns)[6], OxJointActuator const& actuator,
                  OxShape::SurfaceMap const* meshSurfaces);

}  // namespace OxSampleParts

#endif
