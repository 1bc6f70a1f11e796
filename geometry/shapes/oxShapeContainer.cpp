/*
 * Wraps one top shape: copies clone or move it, XML reading makes it through creators registered
 * by element token, and geometric edits are passed on to it. An empty container is a normal state,
 * so the forwarding methods test topElement() first. While an element is read, a per-thread marker
 * names the container at work, and readsMadeShape() answers from that marker. selfTest() exercises
 * copying, the XML round trip and distance queries.
 */
#include "geometry/shapes/oxShapeContainer.h"

#include <string>
#include <typeinfo>
#include <utility>

#include "foundCore/oxTimerUtil.h"
#include "geometry/meshes/oxCuttingPhysicalExtent.h"
#include "geometry/meshes/oxGridPhysicalExtent.h"
#include "geometry/meshes/oxPolyPhysicalExtent.h"
#include "geometry/meshes/oxTriPhysicalExtent.h"
#include "geometry/oxGeomTokens.h"
#include "geometry/primitives/oxBox.h"
#include "geometry/primitives/oxCapsule.h"
#include "geometry/primitives/oxCone.h"
#include "geometry/primitives/oxCylinder.h"
#include "geometry/primitives/oxEllipsoid.h"
#include "geometry/primitives/oxHalfSpace.h"
#include "geometry/primitives/oxLozenge.h"
#include "geometry/primitives/oxSphere.h"
#include "geometry/primitives/oxTetrahedron.h"
#include "geometry/shapes/oxExtentIntersection.h"
#include "geometry/shapes/oxExtentUnion.h"
#include "geometry/shapes/oxShapeQueryData.h"
#include "geometry/shapes/oxShapeSelfTestFixture.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxManipulatorLink.h"
#include "manipulator/model/oxManipulatorSystem.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "manipulator/stated/oxSystemActiveState.h"
#include "xml/oxSelfTestRoundTrip.h"
#include "xml/oxXmlRegistersAlike.h"

namespace {

/// The container whose readValueFromToken() runs on this thread, innermost.
thread_local OxShapeContainer const* t_readingContainer = nullptr;

}  // namespace

// While the base constructor runs, virtual calls do not reach this class's overrides, so the
// shape's container is set here, once the object is an OxShapeContainer.
OxShapeContainer::OxShapeContainer(OxShapeContainer const& other)
    : OxBaseExpressionTreeContainer<OxShape>(other), m_statedSystem(other.m_statedSystem) {
  setTopElementContainerToThis();
}

OxShapeContainer::~OxShapeContainer() = default;

OxShapeContainer& OxShapeContainer::operator=(OxShapeContainer const& other) {
  if (this != &other) {
    OxBaseExpressionTreeContainer<OxShape>::operator=(other);
    m_statedSystem = other.m_statedSystem;
  }
  return *this;
}

// std::move is only a cast and the base constructor takes just the base part, so
// other.m_statedSystem can still be read afterwards. The source gives up its shape but keeps its
// stated-system pointer.
OxShapeContainer::OxShapeContainer(OxShapeContainer&& other)
    : OxBaseExpressionTreeContainer<OxShape>(std::move(other)), m_statedSystem(other.m_statedSystem) {
  setTopElementContainerToThis();
}

OxShapeContainer& OxShapeContainer::operator=(OxShapeContainer&& other) {
  if (this != &other) {
    OxBaseExpressionTreeContainer<OxShape>::operator=(std::move(other));
    m_statedSystem = other.m_statedSystem;
  }
  return *this;
}

OxToken OxShapeContainer::token() const { return OxGeom::OxShapeContainerToken; }

// Maps each element token to the function that makes a shape of that kind. Reading picks the top
// shape's class through this table, so a new shape kind needs its own entry here.
void OxShapeContainer::registerComponentCreators() {
  OxXml::registersCreatorsAlike(*this, typeid(OxShapeContainer));
  registerComponentCreator(OxCapsule::classToken(), &OxCapsule::creator);
  registerComponentCreator(OxPolyPhysicalExtent::classToken(), &OxPolyPhysicalExtent::creator);
  registerComponentCreator(OxTriPhysicalExtent::classToken(), &OxTriPhysicalExtent::creator);
  registerComponentCreator(OxCuttingPhysicalExtent::classToken(), &OxCuttingPhysicalExtent::creator);
  registerComponentCreator(OxGridPhysicalExtent::classToken(), &OxGridPhysicalExtent::creator);
  registerComponentCreator(OxSphere::classToken(), &OxSphere::creator);
  registerComponentCreator(OxTetrahedron::classToken(), &OxTetrahedron::creator);
  registerComponentCreator(OxLozenge::classToken(), &OxLozenge::creator);
  registerComponentCreator(OxBox::classToken(), &OxBox::creator);
  registerComponentCreator(OxEllipsoid::classToken(), &OxEllipsoid::creator);
  registerComponentCreator(OxHalfSpace::classToken(), &OxHalfSpace::creator);
  registerComponentCreator(OxCylinder::classToken(), &OxCylinder::creator);
  registerComponentCreator(OxCone::classToken(), &OxCone::creator);
  registerComponentCreator(OxExtentUnion::classToken(), &OxExtentUnion::creator);
  // An intersection that a link holds must read back from the document the
  // link was written to.
  registerComponentCreator(OxExtentIntersection::classToken(), &OxExtentIntersection::creator);
}

OxXmlObject* OxShapeContainer::clone() const { return new OxShapeContainer(*this); }

OxXmlObject* OxShapeContainer::newObject() const { return new OxShapeContainer(); }

// The exact type match makes the cast valid and keeps a derived object from equalling a plain
// container; null is unequal.
bool OxShapeContainer::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxShapeContainer const*>(other);
}

OxShapeContainer OxShapeContainer::testObject() {
  OxShapeContainer container;
  container.setTopElement(OxSphere::testObject());
  return container;
}

OxShapeContainer OxShapeContainer::testObject2() {
  OxPolyPhysicalExtent mesh = OxPolyPhysicalExtent::testObject();
  mesh.setIdentifier("testIdentifier1");
  OxShapeContainer container;
  container.setTopElement(mesh);
  return container;
}

bool OxShapeContainer::selfTest() const {
  using OxShapeSelfTest::within;
  OxShapeContainer const sample = testObject();
  OxShapeContainer back;
  bool ok = OxXml::writeAndReadLiterally(sample, back, OxXml::selfTestPath("OxShapeContainer.xml"),
                                         OxGeom::OxShapeContainerToken) &&
            sample == back;
  // Both pointers are tested before the shapes are compared; ok stands last so that the check runs
  // even when an earlier one failed.
  ok = sample.topElement() && back.topElement() && *sample.topElement() == *back.topElement() && ok;
  OxShapeContainer assigned;
  assigned = sample;
  ok = sample == assigned && ok;
  OxShapeContainer copied(sample);
  ok = sample == copied && ok;
  // The queries below hand this shape to the descriptor as a raw pointer, so there must be one.
  if (!copied.topElement()) return false;

  // The pair query of a unit sphere at (5, 0, 0) with the container's sphere
  // (centre (-1, 0, 0), radius 2.5) through the sample system's proximity
  // database.
  OxStatedSystem const stated = OxStatedSystem::testObject();
  copied.setStatedSystem(&stated);
  OxShapeQueryData query = OxShapeQueryData::testObject();
  OxSphere probe;
  probe.setCenter(OxVector(5, 0, 0));
  probe.setRadius(1.0);
  probe.setStatedSystem(&stated);
  OxIndividualManipulator const& manipulator = stated.system().manipulators()[0];
  OxManipulatorLink const* link = manipulator.linkByIndex(0);
  if (!link) return false;
  OxLinkStateCacheKey key1, key2;
  key1.setLinkID(link->linkIndex());
  key1.setManipID(manipulator.manipulatorIndex());
  key2.setLinkID(link->linkIndex());
  key2.setManipID(manipulator.manipulatorIndex());
  OxShapeQueryDescriptor& descriptor = query.queryDescriptor();
  descriptor.setShape1Pointer(&probe);
  descriptor.setShape2Pointer(copied.topElement());
  descriptor.setProcessingMode(1);
  descriptor.setShape1LinkKey(key1);
  descriptor.setShape2LinkKey(key2);
  OxSystemActiveState active = OxSystemActiveState::testObject();
  active.shapeProximityState().resizeDatabaseToSystem(stated.system());
  OxShapeQueryResult const& result = query.queryResult();
  ok = OxShape::query(query, active, true, nullptr) && ok;
  // The centres are 5 - (-1) = 6 apart; less the radii 1 + 2.5 that leaves 2.5. The witness points
  // checked below lie on the facing surfaces, at 5 - 1 = 4 on the probe and -1 + 2.5 = 1.5 on the
  // container's sphere.
  ok = within(result.distance(), 2.5, 1e-12) && ok;
  ok = OxShape::query(query, active, false, nullptr) && ok;
  ok = within(result.distance(), 2.5, 1e-12) && ok;
  ok = result.witnessPoint1().approxEq(OxVector(4, 0, 0), 1e-6) && ok;
  ok = result.witnessPoint2().approxEq(OxVector(1.5, 0, 0), 1e-6) && ok;
  descriptor.setProcessingMode(0);
  descriptor.setMinimumDistance(5.0);
  key2.setLinkID(1);
  descriptor.setShape2LinkKey(key2);
  ok = OxShape::query(query, active, true, nullptr) && ok;
  ok = within(result.distance(), 2.5, 1e-12) && ok;
  // Overlapping: the penetration depth.
  probe.setCenter(OxVector(0, 0, 0));
  key2.setLinkID(2);
  descriptor.setShape2LinkKey(key2);
  OxShape::query(query, active, true, nullptr);
  // The centres are now 1 apart, so the signed distance is 1 - 3.5 = -2.5. The tolerance is wider
  // than for the separated spheres.
  ok = within(result.distance(), -2.5, 0.01) && ok;

  // The same queries timed through GJK and through the spheres' own pair
  // routine; nothing is checked.
  descriptor.setProcessingMode(0);
  OxTimerUtil timers;
  timers.createTimer("gjkSphereTime");
  timers.createTimer("intrinsicSphereTime");
  auto moveAndQuery = [&] {
    for (int i = 0; i < 100; ++i) {
      OxShape::query(query, active, true, nullptr);
      probe.setCenter(OxVector(i + 5, i, 0));
    }
  };
  // moveAndQuery() queries before it moves the probe, so this run starts from the overlapping
  // position (0, 0, 0) and the second one from where this run ended, (104, 99, 0).
  timers.tic("gjkSphereTime");
  moveAndQuery();
  timers.toc("gjkSphereTime");
  descriptor.setProcessingMode(1);
  timers.tic("intrinsicSphereTime");
  moveAndQuery();
  timers.toc("intrinsicSphereTime");
  return ok;
}

// The marker is saved and put back because reads can nest: while a container inside the element
// does its own reading, the marker names the inner one, and afterwards the outer one again. The
// add-libraries token goes straight to the base class and leaves the marker alone.
bool OxShapeContainer::readValueFromToken(OxToken const& token, OxXmlReader& reader) {
  if (token == OxXml::OxAddLibrariesToken)
    return OxBaseExpressionTreeContainer<OxShape>::readValueFromToken(token, reader);
  OxShapeContainer const* const outer = t_readingContainer;
  t_readingContainer = this;
  bool const result = OxBaseExpressionTreeContainer<OxShape>::readValueFromToken(token, reader);
  t_readingContainer = outer;
  return result;
}

// Compares addresses and never follows the pointer. The null test matters: with no read in
// progress the marker is null too, and a null argument would otherwise match. A read running on
// another thread does not count, since each thread has its own marker.
bool OxShapeContainer::readsMadeShape(OxXmlBaseVariableCompoundType const* container) {
  return container != nullptr && container == t_readingContainer;
}

void OxShapeContainer::setTopElementContainerToThis() {
  if (topElement()) topElement()->setContainer(this);
}

// Changes the container recorded in the top shape, not anything in this object; a later
// setTopElementContainerToThis() puts this container back.
void OxShapeContainer::setContainer(OxXmlBaseVariableCompoundType const* compound) {
  if (topElement()) topElement()->setContainer(compound);
}

void OxShapeContainer::scaleBy(double factor) {
  if (topElement()) topElement()->scaleBy(factor);
}

void OxShapeContainer::transformBy(OxCoordinateSystemTransformation const& xf) {
  if (topElement()) topElement()->transformBy(xf);
}

// The result tells whether there was a shape to ask, not whether the segment hit it; the shape's
// answer is left in event. On an empty container event is not touched.
bool OxShapeContainer::intersectLineSegment(OxLineSegment const& segment, OxShapePointEvent& event,
                                            unsigned int fidelity) const {
  if (!topElement()) return false;
  topElement()->lowestFidelityNotToExceed(fidelity)->intersectLineSegment(segment, event);
  return true;
}

bool OxShapeContainer::addBoundingVolume(OxShape::OxShapeValues const& kind) {
  return topElement() && topElement()->addBoundingVolume(kind);
}

void OxShapeContainer::addExplicitBoundingVolume(OxShape const& shape) {
  if (topElement()) topElement()->addExplicitBoundingVolume(shape);
}

void OxShapeContainer::deleteBoundingVolumes() {
  if (topElement()) topElement()->deleteBoundingVolumes();
}
