#ifndef OX_MANIPULATOR_OXSAMPLEPARTS_H
#define OX_MANIPULATOR_OXSAMPLEPARTS_H

#include <initializer_list>
#include <string>

#include "geometry/meshes/oxPolyPhysicalExtent.h"
#include "manipulator/model/oxDataMap.h"
#include "manipulator/model/oxManipulatorLink.h"

class OxCoordinateSystemTransformation;
class OxIndividualManipulator;
class OxJointActuator;

/// Pieces that the sample builder's operations share; they belong to the
/// builder's sources alone.
namespace OxSampleParts {

/// Ambient, diffuse, specular and emission RGBA, then shininess.
struct Colour {
  double rgba[16];
  double shininess;
};

/// Adds the 17 colour entries, "oxAmbientRed" to "oxShininess", in order.
void addColour(OxDataMap& map, Colour const& colour);
/// A map holding the colour entries alone.
OxDataMap colourMap(Colour const& colour);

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
