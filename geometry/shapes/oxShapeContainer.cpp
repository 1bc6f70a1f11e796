#include "geometry/shapes/oxShapeContainer.h"

#include <string>
#include <typeinfo>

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

OxToken OxShapeContainer::token() const { return OxGeom::OxShapeContainerToken; }

void OxShapeContainer::registerComponentCreators() {
  registerComponentCreator(OxCapsule::classToken(), &OxCapsule::creator);
  registerComponentCreator(OxPolyPhysicalExtent::classToken(), &OxPolyPhysicalExtent::creator);
  registerComponentCreator(OxTriPhysicalExtent::classToken(), &OxTriPhysicalExtent::creator);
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
  std::string buffer;
  OxShapeContainer const sample = testObject();
  OxShapeContainer copy;
  return sample.writeToBuffer(buffer, token()) && copy.readFromBuffer(buffer) && copy == sample;
}

void OxShapeContainer::setTopElementContainerToThis() {
  if (topElement()) topElement()->setContainer(this);
}

void OxShapeContainer::setContainer(OxXmlBaseVariableCompoundType const* compound) {
  if (topElement()) topElement()->setContainer(compound);
}

void OxShapeContainer::scaleBy(double factor) {
  if (topElement()) topElement()->scaleBy(factor);
}

void OxShapeContainer::transformBy(OxCoordinateSystemTransformation const& xf) {
  if (topElement()) topElement()->transformBy(xf);
}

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
