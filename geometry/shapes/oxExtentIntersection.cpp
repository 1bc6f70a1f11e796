/*
 * Answers distance and segment queries for the common part of two operands by combining what each
 * operand reports. Shape, segment and point distances go through the base class, which keeps the
 * larger value. Segment hits instead need the stretch inside each operand, found by shooting the
 * segment from both ends and overlapping the two stretches. Numbering passes through to the
 * operands and the bounding chain, so proximity records belong to those shapes and not to the
 * intersection.
 */
#include "geometry/shapes/oxExtentIntersection.h"

#include <typeinfo>

#include "foundCore/oxPrint.h"
#include "geometry/elements/oxLineSegment.h"
#include "geometry/elements/oxShapePointEvent.h"
#include "geometry/meshes/oxPolyPhysicalExtent.h"
#include "geometry/oxGeomTokens.h"
#include "geometry/primitives/oxSphere.h"
#include "geometry/shapes/oxShapeContainer.h"
#include "xml/oxSelfTestRoundTrip.h"

OxExtentIntersection::~OxExtentIntersection() = default;

OxToken const& OxExtentIntersection::classToken() { return OxGeom::OxExtentIntersectionToken; }

OxToken OxExtentIntersection::token() const { return classToken(); }

OxXmlObject* OxExtentIntersection::clone() const { return new OxExtentIntersection(*this); }

OxXmlObject* OxExtentIntersection::newObject() const { return new OxExtentIntersection(); }

// The exact type match is what makes the static_cast valid; a derived kind compares unequal even
// with the same operands.
bool OxExtentIntersection::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         OxExtentExpressionBaseBinary::operator==(*static_cast<OxExtentIntersection const*>(other));
}

OxExtentIntersection OxExtentIntersection::testObject() {
  OxExtentIntersection inner;
  OxExtentIntersection sample;
  fillNestedSample(sample, inner);
  return sample;
}

bool OxExtentIntersection::selfTest() const {
  // Operands are read through the container of the element, so every object
  // of the round trip sits in one (the container is not compared, only that
  // there is one).
  OxShapeContainer container;
  OxExtentIntersection written;
  written = testObject();
  written.setContainer(&container);
  return OxXml::roundTripSelfTest(
      written, "OxExtentIntersection.xml", OxGeom::OxExtentIntersectionToken,
      OxXml::OxRoundTripChecks::WithoutCopy,
      [&container](OxExtentIntersection& fresh) { fresh.setContainer(&container); });
}

// The zero vector is only a placeholder result: it is returned whatever the direction and says
// nothing about the operands.
OxVector OxExtentIntersection::supportPoint(OxVector const&) const {
  Ox::Print::instance().write(4,
                              "OxExtentIntersection::supportPoint(): an intersection has no support point\n");
  return OxVector::zeroVector();
}

OxBasePhysicalExtent* OxExtentIntersection::physicalExtent() const {
  return obtainCachedMesh([] { return new OxPolyPhysicalExtent(); });
}

// `next` is passed by reference through left, right and the bounding chain in turn, so they share
// one running count. Nested expressions pass it on in the same way.
void OxExtentIntersection::setIndexAndBackPointer(unsigned int& next, OxManipulatorLink const* link,
                                                  ShapeByIdentifierMap& byIdentifier,
                                                  std::vector<OxShape*>& shapes) {
  if (mutableLeft()) mutableLeft()->setIndexAndBackPointer(next, link, byIdentifier, shapes);
  if (mutableRight()) mutableRight()->setIndexAndBackPointer(next, link, byIdentifier, shapes);
  // Its bounding volumes hold proximity records of their own: sharing an
  // operand's index would make them read each other's.
  if (OxShape* lower = lowerFidelityRepresentation())
    lower->setIndexAndBackPointer(next, link, byIdentifier, shapes);
}

double OxExtentIntersection::distanceTo(OxShape const& other, OxCoordinateSystemTransformation const& xf,
                                        OxShapeProximityDescriptor const& descriptor,
                                        OxSystemShapeProximityState& state) const {
  char const* const refused = "OxExtentIntersection::distanceTo-->proximity database not initialized\n";
  OxShape const* l = left();
  OxShape const* r = right();
  if (l && r) {
    // The right operand is queried before the left, and both write their records to the same
    // `state`. With distances 2 on the left and 5 on the right the result is 5; a failed operand
    // makes the whole result failedDistance().
    double const dR = operandDistanceTo(*r, other, xf, descriptor, state, refused);
    return combine(operandDistanceTo(*l, other, xf, descriptor, state, refused), dR);
  }
  if (OxShape const* only = l ? l : r) return operandDistanceTo(*only, other, xf, descriptor, state, refused);
  Ox::Print::instance().write(4, "OxExtentIntersection::distance(ToOxShape)-->Null children\n");
  return failedDistance();
}

double OxExtentIntersection::distanceTo(OxLineSegment const& segment) const {
  return elementDistance(segment, "OxExtentIntersection::distance(ToOxShape)-->Null children\n");
}

double OxExtentIntersection::distanceTo(OxVector const& point) const {
  return elementDistance(point, "OxExtentIntersection::distance(pt)-->Null children\n");
}

// Treats each operand as one interval along the segment and intersects the two. With length 10,
// left covering 2 to 6 and right 4 to 9, the entries are 2 and 4 and the exits 6 and 9. The later
// entry, 4, lies before left's exit at 6, so `entry` becomes 4. Had left ended at 3, the result
// would be false. `entry` is written only on success, and a missing operand gives false.
bool OxExtentIntersection::entryIntoBoth(OxLineSegment const& segment, double& entry) const {
  OxShape const* l = left();
  OxShape const* r = right();
  if (!l) return false;
  OxShapePointEvent eL;
  l->intersectLineSegment(segment, eL);
  if (!eL.isImpacted() || !r) return false;
  OxShapePointEvent eR;
  r->intersectLineSegment(segment, eR);
  if (!eR.isImpacted()) return false;
  // The message does not stop the calculation. An operand with gaps is still taken as solid from
  // its first entry to its last exit.
  if (!l->isConvex() || !r->isConvex()) {
    Ox::Print::instance().write(
        4, "OxExtentUnion::intersectLineSegment(): children are not convex.  An error may result.");
  }
  double const length = segment.length();
  OxLineSegment reversed(segment);
  // Hits on the reversed segment are measured from the far end, so an exit is the length minus
  // that distance: a reversed hit at 4 on a length of 10 means leaving at 6.
  reversed.swapEndpoints();
  OxShapePointEvent fL;
  OxShapePointEvent fR;
  l->intersectLineSegment(reversed, fL);
  r->intersectLineSegment(reversed, fR);
  // Entered from both ends, so a miss from the far end cannot happen for a
  // convex operand; an operand missed that way is left where the segment ends.
  double const exitL = fL.isImpacted() ? length - fL.distance() : length;
  double const exitR = fR.isImpacted() ? length - fR.distance() : length;
  // The later entry is the candidate, and it counts only if the other operand has not been left by
  // then. Equal entries are settled here; touching intervals, where exit equals entry, count as a
  // hit.
  if (eL.distance() >= eR.distance() && exitR >= eL.distance()) {
    entry = eL.distance();
    return true;
  }
  if (eR.distance() >= eL.distance() && exitL >= eR.distance()) {
    entry = eR.distance();
    return true;
  }
  return false;
}

bool OxExtentIntersection::checkIntersect(OxLineSegment const& segment) const {
  double entry = 0.0;
  if (left() && right()) return entryIntoBoth(segment, entry);
  // A lone operand answers for itself; with none the result is false.
  OxShape const* only = left() ? left() : right();
  return only && only->checkIntersect(segment);
}

void OxExtentIntersection::intersectLineSegment(OxLineSegment const& segment,
                                                OxShapePointEvent& event) const {
  double entry = 0.0;
  if (!entryIntoBoth(segment, entry)) return;
  // The event may already hold a hit from another shape, so only a nearer one replaces it: an
  // entry at 4 overwrites 5 but leaves 3 or 4 as it was.
  if (!event.isImpacted() || event.distance() > entry) {
    event.setDistance(entry);
    event.setIsImpacted(true);
  }
}
