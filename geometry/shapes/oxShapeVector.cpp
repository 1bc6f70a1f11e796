/*
 * Keeps a list of shapes that each know the list as their container. Reading an element creates
 * the shape registered for its name, lets it read its content and stores a copy. Because storing
 * and copying produce new shape objects, copy construction, assignment, pushBack and the reading
 * of a shape all end with containAll.
 */
#include "geometry/shapes/oxShapeVector.h"

#include <memory>
#include <string>
#include <typeinfo>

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
#include "geometry/shapes/oxExtentUnion.h"
#include "xml/oxSelfTestRoundTrip.h"

// The declared copy operations leave the class without implicit moves, so moving a vector also
// runs through this copy and its shapes are pointed at the new vector.
OxShapeVector::OxShapeVector(OxShapeVector const& other) : OxXmlVariableVectorType<OxShape>(other) {
  containAll();
}

OxShapeVector::~OxShapeVector() = default;

OxShapeVector& OxShapeVector::operator=(OxShapeVector const& other) {
  if (this != &other) {
    OxXmlVariableVectorType<OxShape>::operator=(other);
    containAll();
  }
  return *this;
}

// Sets the container of every non-null entry, not just the newest, so one call is enough after any
// change to the list. The work grows with its length.
void OxShapeVector::containAll() {
  for (OxShape* shape : vectorContainer()) {
    if (shape) shape->setContainer(this);
  }
}

OxToken OxShapeVector::token() const { return OxGeom::OxShapeVectorToken; }

// Each kind is registered under its class token, the element name it is read by. A new kind of
// shape needs a line here before a shape list can create it from its element.
void OxShapeVector::registerComponentCreators() {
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
}

OxXmlObject* OxShapeVector::clone() const { return new OxShapeVector(*this); }

OxXmlObject* OxShapeVector::newObject() const { return new OxShapeVector(); }

bool OxShapeVector::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxShapeVector const*>(other);
}

bool OxShapeVector::selfTest() const {
  return OxXml::roundTripSelfTest(testObject(), "OxShapeVector.xml", token());
}

// For a shape element, false means that no shape could be created for the name; true means the
// element was dealt with, even if its shape was refused.
bool OxShapeVector::readValueFromToken(OxToken const& token, OxXmlReader& reader) {
  if (token == OxXml::OxAddLibrariesToken) return readLibraries(reader);
  // Owned here until the return: the list keeps its own copy, and this object is destroyed on
  // every path.
  std::unique_ptr<OxShape> shape(createElement<OxShape>(token, reader));
  if (!shape) return false;
  // The shape must know its container before it reads its nested volumes.
  shape->setContainer(this);
  // A shape that fails to read is reported through refuseChild and not added. The answer is still
  // true, because the element's name was recognised.
  if (!shape->read(reader)) {
    refuseChild();
    return true;
  }
  // The stored copy is a different object from the one whose container was set above, so the
  // containers are set again afterwards.
  OxXmlVariableVectorType<OxShape>::pushBack(*shape);
  containAll();
  return true;
}

void OxShapeVector::pushBack(OxShape const& shape) {
  OxXmlVariableVectorType<OxShape>::pushBack(shape);
  containAll();
}

void OxShapeVector::scaleBy(double factor) {
  for (OxShape* shape : vectorContainer()) {
    if (shape) shape->scaleBy(factor);
  }
}
