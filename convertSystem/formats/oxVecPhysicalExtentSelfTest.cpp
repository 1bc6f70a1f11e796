// The VEC converter's self test: the document round trip, then a mesh
// written to a VEC file and read back.

#include <cmath>
#include <string>

#include "convertSystem/formats/oxVecPhysicalExtentConverter.h"
#include "geometry/meshes/oxPolyPhysicalExtent.h"
#include "geometry/meshes/oxPolygonWithKey.h"
#include "geometry/primitives/oxCapsule.h"
#include "geometry/spatial/oxXmlVectorVector.h"
#include "manipulator/model/oxDataMap.h"
#include "manipulator/oxManipTokens.h"
#include "xml/oxSelfTestRoundTrip.h"

namespace {

// Lengths pass through inches at six significant digits, so they come back slightly off: 4 m is
// written as 157.48 and read back as 3.999992, an error of 8e-6 that just fits. Larger sample
// coordinates would need a wider tolerance.
double const theTolerance = 0.00001;

// Builds a mesh whose normals, names and indices survive the file exactly: normal components are 0
// or 1, which six digits hold in full, and only the points need a tolerance.
OxPolyPhysicalExtent sampleTriangle() {
  OxXmlVectorVector points;
  points.pushBack(OxVector(1, 2, 3));
  points.pushBack(OxVector(1, 3, 3));
  points.pushBack(OxVector(1, 2, 4));
  OxXmlVectorVector normals;
  normals.pushBack(OxVector(1, 0, 0));
  normals.pushBack(OxVector(1, 0, 0));
  normals.pushBack(OxVector(0, 1, 0));
  using namespace OxManip;
  // The writer puts no alpha for ambient, specular and emission, so the alphas set here have to
  // equal what reading fills in; the surface maps are compared exactly.
  OxDataMap set;
  set.add(OxAmbientRedToken, 0.2);
  set.add(OxAmbientGreenToken, 0.2);
  set.add(OxAmbientBlueToken, 0.2);
  set.add(OxAmbientAlphaToken, 0.0);
  set.add(OxDiffuseRedToken, 0.8);
  set.add(OxDiffuseGreenToken, 0.8);
  set.add(OxDiffuseBlueToken, 0.8);
  set.add(OxDiffuseAlphaToken, 1.0);
  for (auto const& key : {OxSpecularRedToken, OxSpecularGreenToken, OxSpecularBlueToken, OxSpecularAlphaToken,
                          OxEmissionRedToken, OxEmissionGreenToken, OxEmissionBlueToken, OxEmissionAlphaToken,
                          OxShininessToken})
    set.add(key, 0.0);
  // This value is not written to the file either; it has to match the constant the converter gives
  // to every material it reads.
  set.add(OxSurfaceTensionSpringConstantToken, 100000.0);
  OxShape::SurfaceMap surfaces;
  // Surfaces come back named by their place in the map, so any other name here would make the
  // comparison fail.
  surfaces.add(OxXmlBasicType<std::string>(std::string("surface0")), set);
  OxPolygonWithKey triangle;
  for (unsigned i = 0; i < 3; ++i) {
    triangle.addPointIndex(i);
    triangle.addNormalIndex(i);
  }
  triangle.setSurfaceKey("surface0");
  OxXmlVectorType<OxPolygonWithKey> polygons;
  polygons.pushBack(triangle);
  OxPolyPhysicalExtent extent;
  extent.setSurfaces(surfaces);
  extent.setPoints(points);
  extent.setNormalsAndPolygons(normals, polygons);
  return extent;
}

// The sizes are compared first, so that indexing b by a's range stays within b.
bool pointsAgree(OxXmlVectorVector const& a, OxXmlVectorVector const& b) {
  if (a.size() != b.size()) return false;
  for (unsigned i = 0; i < a.size(); ++i)
    if (!a[i].approxEq(b[i], theTolerance)) return false;
  return true;
}

}  // namespace

bool OxVecPhysicalExtentConverter::selfTest() const {
  // The outcome is kept rather than returned, so the mesh part runs even after a failed document
  // round trip.
  bool result = OxXml::roundTripSelfTest(testObject(), "OxVecPhysicalExtentConverter.xml", classToken());

  OxPolyPhysicalExtent written = sampleTriangle();
  written.addBoundingVolume(OxShape::OxCapsuleType);
  std::string const path = std::string(OxXml::OxSelfTestDirectory) + "/test.vec";
  OxXml::selfTestPath("test.vec");
  OxPolyPhysicalExtent back;
  // Without a file written and read there is nothing to compare.
  if (!writeExtentToFile(written, path) || !readExtentFromFile(back, path, {})) return false;
  // Bounding volumes are not part of the file, so the capsule is added to the read extent as it
  // was to the written one.
  back.addBoundingVolume(OxShape::OxCapsuleType);
  OxCapsule const* const writtenCapsule = written.capsuleBoundingVolume();
  OxCapsule const* const backCapsule = back.capsuleBoundingVolume();
  // Points and the capsule radius, which follow from rounded lengths, are compared within the
  // tolerance, the rest exactly. Both capsule pointers are tested before either radius is read.
  result = result && written.isConvex() == back.isConvex() && pointsAgree(written.points(), back.points()) &&
           written.normals() == back.normals() && written.surfaces() == back.surfaces() &&
           written.surfKeyPolyVecPairVector() == back.surfKeyPolyVecPairVector() && writtenCapsule &&
           backCapsule && std::fabs(writtenCapsule->radius() - backCapsule->radius()) < theTolerance &&
           written.rasterMapPoints() == back.rasterMapPoints();
  return result;
}
