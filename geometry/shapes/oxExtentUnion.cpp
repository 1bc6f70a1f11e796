/*
 * Treats two operands as one shape and lets nested unions form a tree whose leaves are the real
 * shapes. Distances take the nearer operand, while counting, lookup and mesh merging walk the
 * leaves left first. Leaves at bounding level 0 supply the merged mesh, and their mesh points size
 * the bounding capsule. Both results are cached, so a change to the operands or their levels must
 * end in operandsChanged(), or later calls would use outdated geometry.
 */
#include "geometry/shapes/oxExtentUnion.h"

#include <typeinfo>

#include "foundCore/oxPrint.h"
#include "geometry/elements/oxLineSegment.h"
#include "geometry/elements/oxShapePointEvent.h"
#include "geometry/meshes/oxBasePhysicalExtent.h"
#include "geometry/oxGeomTokens.h"
#include "geometry/primitives/oxCapsule.h"
#include "geometry/primitives/oxSphere.h"
#include "geometry/shapes/oxShapeContainer.h"
#include "xml/oxSelfTestRoundTrip.h"
#include "xml/oxXmlVectorType.h"

OxExtentUnion::~OxExtentUnion() = default;

OxToken const& OxExtentUnion::classToken() { return OxGeom::OxExtentUnionToken; }

OxToken OxExtentUnion::token() const { return classToken(); }

OxXmlObject* OxExtentUnion::clone() const { return new OxExtentUnion(*this); }

OxXmlObject* OxExtentUnion::newObject() const { return new OxExtentUnion(); }

// Operand order matters: a union of A and B differs from one of B and A unless A equals B.
bool OxExtentUnion::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         OxExtentExpressionBaseBinary::operator==(*static_cast<OxExtentUnion const*>(other));
}

OxExtentUnion OxExtentUnion::testObject() {
  OxExtentUnion inner;
  OxExtentUnion sample;
  fillNestedSample(sample, inner);
  return sample;
}

OxExtentUnion OxExtentUnion::testObject2() {
  OxExtentUnion inner;
  inner.setLeft(OxSphere(OxVector(-3, -3, 0), 1.0, 3));
  inner.setRight(OxSphere(OxVector(3, -3, 0), 1.0, 3));
  // setLeft() stores a clone, so `inner` has to be complete by now; later changes to it would not
  // reach the sample.
  OxExtentUnion sample;
  sample.setLeft(inner);
  sample.setRight(OxSphere::testObject());
  return sample;
}

bool OxExtentUnion::selfTest() const {
  // Operands are read through the container of the element, so every object
  // of the round trip sits in one.
  OxShapeContainer container;
  OxExtentUnion a;
  a = testObject();
  a.setContainer(&container);
  bool ok = OxXml::roundTripSelfTest(a, "OxExtentUnion.xml", OxGeom::OxExtentUnionToken,
                                     OxXml::OxRoundTripChecks::WithoutCopy,
                                     [&container](OxExtentUnion& fresh) { fresh.setContainer(&container); });
  // The nested union gives two leaves and the right operand one; the nested union itself is not
  // counted.
  ok = a.numShapesInUnion() == 3 && ok;
  // Three equal spheres: the union's first hit is the one sphere's.
  OxLineSegment const segment(OxVector(0, 0, 15), OxVector(0, 0, -5));
  OxShapePointEvent e1, e2;
  a.intersectLineSegment(segment, e1);
  OxSphere const sphere = OxSphere::testObject();
  sphere.intersectLineSegment(segment, e2);
  // Two one-sided comparisons accept the distances as equal within 1e-8 either way.
  ok = e1.isImpacted() && !(e1.distance() > e2.distance() + 1e-8) &&
       !(e2.distance() > e1.distance() + 1e-8) && ok;
  // The new sphere goes down into the nested left union. That one is full and holds plain spheres,
  // so its right operand is split, giving four leaves.
  a.addShapeToUnion(OxSphere::testObject());
  return a.numShapesInUnion() == 4 && ok;
}

// The mesh and the capsule are derived from the operands, so both are dropped together and built
// again on demand.
void OxExtentUnion::operandsChanged() {
  discardCachedMesh();
  discardCachedCapsule();
}

OxVector OxExtentUnion::supportPoint(OxVector const& direction) const {
  OxShape const* l = left();
  OxShape const* r = right();
  // Without operands there is no point to offer, and the zero vector stands in.
  if (!l && !r) return OxVector::zeroVector();
  if (!l || !r) return (l ? l : r)->computeSupportPoint(direction);
  OxVector const a = l->computeSupportPoint(direction);
  OxVector const b = r->computeSupportPoint(direction);
  // The operand reaching farther along `direction` wins, which gives the support of the hull
  // around both. For direction (1,0,0) with a = (2,0,0) and b = (5,0,0), b is returned; a tie
  // keeps the left point.
  return direction.dot(b) > direction.dot(a) ? b : a;
}

// Distances.

double OxExtentUnion::distanceTo(OxShape const& other, OxCoordinateSystemTransformation const& xf,
                                 OxShapeProximityDescriptor const& descriptor,
                                 OxSystemShapeProximityState& state) const {
  OxShape const* l = left();
  OxShape const* r = right();
  if (l && r) {
    char const* const refused = "OxExtentUnion::distanceTo-->proximity database not initialized\n";
    // The left operand is queried first, then the right, and the smaller distance wins: 2 and 5
    // give 2. A failed operand is not hidden by a valid one, as combine() then returns
    // failedDistance().
    double const dL = operandDistanceTo(*l, other, xf, descriptor, state, refused);
    return combine(dL, operandDistanceTo(*r, other, xf, descriptor, state, refused));
  }
  if (OxShape const* only = l ? l : r) {
    return operandDistanceTo(*only, other, xf, descriptor, state,
                             "OxExtentUnion::distanceTo-->proximity database not intialized\n");
  }
  Ox::Print::instance().write(4, "OxExtentUnion::distance(ToOxShape)-->Null children\n");
  return failedDistance();
}

double OxExtentUnion::distanceTo(OxLineSegment const& segment) const {
  return elementDistance(segment, "OxExtentUnion::distance(ToOxShape)-->Null children\n");
}

double OxExtentUnion::distanceTo(OxVector const& point) const {
  return elementDistance(point, "OxExtentUnion::distance(pt)-->Null children\n");
}

bool OxExtentUnion::checkIntersect(OxLineSegment const& segment) const {
  return (left() && left()->checkIntersect(segment)) || (right() && right()->checkIntersect(segment));
}

// Both operands work on the same event, so the nearest hit survives only if each operand replaces
// a recorded hit solely with a nearer one.
void OxExtentUnion::intersectLineSegment(OxLineSegment const& segment, OxShapePointEvent& event) const {
  if (left()) left()->intersectLineSegment(segment, event);
  if (right()) right()->intersectLineSegment(segment, event);
}

// Leaves.

void OxExtentUnion::countShapes(unsigned int& counter) const {
  // Only unions are opened up. Another expression, such as an intersection, counts as a single
  // leaf however many shapes it holds.
  for (OxShape const* operand : {left(), right()}) {
    if (!operand) continue;
    if (auto const* nested = dynamic_cast<OxExtentUnion const*>(operand)) {
      nested->countShapes(counter);
    } else {
      ++counter;
    }
  }
}

// Walks the leaves in the same order and with the same level test as getNthNonBoundingShape().
// Keep the two in step, since callers use this count as the upper limit for that index.
void OxExtentUnion::countNonBoundingShapes(unsigned int& counter) const {
  for (OxShape const* operand : {left(), right()}) {
    if (!operand) continue;
    if (auto const* nested = dynamic_cast<OxExtentUnion const*>(operand)) {
      nested->countNonBoundingShapes(counter);
    } else if (operand->bvhLevel() == 0) {
      ++counter;
    }
  }
}

unsigned int OxExtentUnion::numShapesInUnion() const {
  unsigned int counter = 0;
  countShapes(counter);
  return counter;
}

unsigned int OxExtentUnion::numNonBoundingShapesInUnion() const {
  unsigned int counter = 0;
  countNonBoundingShapes(counter);
  return counter;
}

unsigned int OxExtentUnion::numBoundingShapesInUnion() const {
  // Cannot wrap below zero: both walks visit the same leaves, and the second counts a subset of
  // them.
  return numShapesInUnion() - numNonBoundingShapesInUnion();
}

// The caller starts `counter` at 0, and the recursion shares it to carry the number of leaves
// passed so far. With left holding A and B, right being C and n = 2, the nested call raises it to
// 2 and finds nothing, then C matches. An index past the last leaf gives null.
OxShape const* OxExtentUnion::getNthNonBoundingShape(unsigned int n, unsigned int& counter) const {
  for (OxShape const* operand : {left(), right()}) {
    if (!operand) continue;
    if (auto const* nested = dynamic_cast<OxExtentUnion const*>(operand)) {
      if (OxShape const* found = nested->getNthNonBoundingShape(n, counter)) return found;
    } else if (operand->bvhLevel() == 0) {
      if (counter == n) return operand;
      ++counter;
    }
  }
  return nullptr;
}

// Building.

OxExtentUnion* OxExtentUnion::rightUnion() { return dynamic_cast<OxExtentUnion*>(mutableRight()); }

OxExtentUnion* OxExtentUnion::splitRight(OxShape const& shape) {
  // Copied before the right operand moves: the shape may be this union or
  // hold it.
  OxShape* copy = cloneOf(&shape);
  if (copy) copy->setContainer(container());
  auto* pair = new OxExtentUnion();
  pair->setContainer(container());
  // Releasing hands the old operand to the pair; otherwise adoptRight() below would delete it. A
  // union of A and B given C thus becomes A and (B, C).
  if (OxShape* old = releaseRight()) pair->adoptLeft(old);
  pair->adoptRight(copy);
  adoptRight(pair);
  return pair;
}

// Fills empty places first, then descends into a nested union, left before right, and splits only
// when neither operand is one. Adding A, B, C and D to an empty union gives (A, B), then (A, (B,
// C)), then (A, (B, (C, D))).
void OxExtentUnion::addShapeToUnion(OxShape const& shape) {
  if (!left()) {
    setLeft(shape);
  } else if (!right()) {
    setRight(shape);
  } else if (auto* nested = dynamic_cast<OxExtentUnion*>(mutableLeft())) {
    nested->addShapeToUnion(shape);
    // The nested union discards its own caches only; this one's mesh and capsule cover the same
    // leaves and must go as well.
    operandsChanged();
  } else if (OxExtentUnion* nestedRight = rightUnion()) {
    nestedRight->addShapeToUnion(shape);
    operandsChanged();
  } else {
    splitRight(shape);
  }
}

void OxExtentUnion::setBVHLevel(unsigned int const& level) {
  if (mutableLeft()) mutableLeft()->setBVHLevel(level);
  if (mutableRight()) mutableRight()->setBVHLevel(level);
  // A new level moves leaves in or out of the level 0 set that the mesh and capsule are built
  // from.
  operandsChanged();
}

bool OxExtentUnion::addBoundingVolume(OxShapeValues const& kind) {
  // Two separate statements, so that success on the left does not keep the right operand from
  // getting its volume.
  bool const leftAdded = mutableLeft() && mutableLeft()->addBoundingVolume(kind);
  bool const rightAdded = mutableRight() && mutableRight()->addBoundingVolume(kind);
  return leftAdded || rightAdded;
}

void OxExtentUnion::boundingVolumes(std::vector<OxShape const*>& list, unsigned int level) const {
  // The union's own bounding volumes come first in the list, followed by those of the operands at
  // the same level.
  OxShape::boundingVolumes(list, level);
  if (left()) left()->boundingVolumes(list, level);
  if (right()) right()->boundingVolumes(list, level);
}

bool OxExtentUnion::isConvex() const {
  OxShape const* l = left();
  OxShape const* r = right();
  // Two operands are never reported as convex, even if their union happens to be. A lone operand
  // answers for itself, and an empty union is not convex.
  if (l && r) return false;
  OxShape const* only = l ? l : r;
  return only != nullptr && only->isConvex();
}

void OxExtentUnion::setIndexAndBackPointer(unsigned int& next, OxManipulatorLink const* link,
                                           ShapeByIdentifierMap& byIdentifier,
                                           std::vector<OxShape*>& shapes) {
  // The union takes no index of its own. The shared counter runs on from left to right and then
  // into the bounding chain.
  if (mutableLeft()) mutableLeft()->setIndexAndBackPointer(next, link, byIdentifier, shapes);
  if (mutableRight()) mutableRight()->setIndexAndBackPointer(next, link, byIdentifier, shapes);
  if (OxShape* lower = lowerFidelityRepresentation())
    lower->setIndexAndBackPointer(next, link, byIdentifier, shapes);
}

// Merged mesh and bounding capsule.

OxBasePhysicalExtent* OxExtentUnion::physicalExtent() const {
  return obtainCachedMesh([this] { return buildMergedMesh(); });
}

// The first mesh found is cloned and the others are merged into the clone, because mergeWith()
// works on its target and the operands' meshes must stay as they are. The new mesh is handed to
// the cache by physicalExtent(); the result is null if no operand supplies a mesh.
OxBasePhysicalExtent* OxExtentUnion::buildMergedMesh() const {
  auto cloneMesh = [](OxBasePhysicalExtent const* mesh) -> OxBasePhysicalExtent* {
    if (!mesh) return nullptr;
    OxXmlObject* copy = mesh->clone();
    auto* typed = dynamic_cast<OxBasePhysicalExtent*>(copy);
    // A clone of another type would otherwise leak, as the failed cast drops the only pointer to
    // it.
    if (!typed) delete copy;
    return typed;
  };
  OxBasePhysicalExtent* merged = nullptr;
  auto add = [&](OxBasePhysicalExtent const* mesh) {
    if (!mesh) return;
    if (!merged) {
      merged = cloneMesh(mesh);
    } else {
      merged->mergeWith(*mesh);
    }
  };
  unsigned int const n = numNonBoundingShapesInUnion();
  if (n > 0) {
    for (unsigned int i = 0; i < n; ++i) {
      // Each lookup walks the tree from its start, so the counter must go back to 0 every time.
      unsigned int counter = 0;
      if (OxShape const* shape = getNthNonBoundingShape(i, counter)) add(shape->physicalExtent());
    }
  } else if (left() || right()) {
    // Reached when no leaf is at level 0, for instance after setBVHLevel(1): the operands' meshes
    // are then used despite their level.
    if (left()) add(left()->physicalExtent());
    if (right()) add(right()->physicalExtent());
  } else {
    Ox::Print::instance().write(4, "OxExtentUnion::physicalExtent-->no child nodes");
    return nullptr;
  }
  if (!merged) return nullptr;
  merged->init();
  return merged;
}

// Only grows the capsule, starting from whatever it already covers. Leaves without a mesh are
// skipped, and with no level 0 leaf the capsule stays unchanged.
void OxExtentUnion::expandCapsuleToBound(OxCapsule& capsule) const {
  unsigned int const n = numNonBoundingShapesInUnion();
  for (unsigned int i = 0; i < n; ++i) {
    unsigned int counter = 0;
    OxShape const* shape = getNthNonBoundingShape(i, counter);
    if (!shape) continue;
    if (OxBasePhysicalExtent const* mesh = shape->physicalExtent()) capsule.expandToInclude(mesh->points());
  }
}

OxCapsule const* OxExtentUnion::capsuleBoundingVolume() const {
  // A capsule in the union's own bounding chain takes precedence, the first one found; the cached
  // capsule is built only if there is none.
  for (OxShape const* shape = lowerFidelityRepresentation(); shape;
       shape = shape->lowerFidelityRepresentation()) {
    if (auto const* capsule = dynamic_cast<OxCapsule const*>(shape)) return capsule;
  }
  return obtainCachedCapsule([this] {
    auto* capsule = new OxCapsule();
    expandCapsuleToBound(*capsule);
    return capsule;
  });
}

// The given capsule is a starting size, not the final one: it is enlarged where the level 0 leaves
// stick out. A capsule in the bounding chain is updated in place and the cached one left alone,
// matching the order in which capsuleBoundingVolume() looks for them.
void OxExtentUnion::setCapsuleBoundingVolume(OxCapsule const& capsule) {
  for (OxShape* shape = lowerFidelityRepresentation(); shape; shape = shape->lowerFidelityRepresentation()) {
    if (auto* own = dynamic_cast<OxCapsule*>(shape)) {
      own->setLineSegment(capsule.lineSegment());
      own->setRadius(capsule.radius());
      expandCapsuleToBound(*own);
      return;
    }
  }
  // Makes sure there is a cached capsule to assign to before the pointer is dereferenced below.
  if (!cachedCapsule()) setCachedCapsule(new OxCapsule());
  *cachedCapsule() = capsule;
  expandCapsuleToBound(*cachedCapsule());
}

void OxExtentUnion::capsuleBoundingVolumeVectorInPrimary(OxXmlVectorType<OxCapsule>& capsules,
                                                         std::vector<unsigned int>& ids) const {
  // Adds no entry for the union itself; both lists are filled by the operands, left first.
  if (left()) left()->capsuleBoundingVolumeVectorInPrimary(capsules, ids);
  if (right()) right()->capsuleBoundingVolumeVectorInPrimary(capsules, ids);
}
