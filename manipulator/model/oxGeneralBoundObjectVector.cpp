/*
 * Makes a polymorphic vector of bound objects readable from a document by pairing the class token
 * of each slider-joint kind with the function that creates it. A new kind must be registered here
 * before its elements can be created by token.
 */
#include "manipulator/model/oxGeneralBoundObjectVector.h"

#include <string>
#include <typeinfo>

#include "manipulator/model/oxQuadrilateralBoundObjects.h"
#include "manipulator/oxManipTokens.h"
#include "xml/oxSelfTestRoundTrip.h"
#include "xml/oxXmlRegistersAlike.h"

OxGeneralBoundObjectVector::~OxGeneralBoundObjectVector() = default;

OxToken OxGeneralBoundObjectVector::token() const { return OxManip::OxGeneralBoundObjectVectorToken; }

void OxGeneralBoundObjectVector::registerComponentCreators() {
  OxXml::registersCreatorsAlike(*this, typeid(OxGeneralBoundObjectVector));
  registerComponentCreator(OxQuadrilateralFixedSliderJointOAObject::classToken(),
                           &OxQuadrilateralFixedSliderJointOAObject::creator);
  registerComponentCreator(OxQuadrilateralFixedSliderJointCBObject::classToken(),
                           &OxQuadrilateralFixedSliderJointCBObject::creator);
  registerComponentCreator(OxQuadrilateralPivotedSliderJointBObject::classToken(),
                           &OxQuadrilateralPivotedSliderJointBObject::creator);
  registerComponentCreator(OxQuadrilateralPivotedSliderJointCObject::classToken(),
                           &OxQuadrilateralPivotedSliderJointCObject::creator);
}

OxXmlObject* OxGeneralBoundObjectVector::clone() const { return new OxGeneralBoundObjectVector(*this); }

OxXmlObject* OxGeneralBoundObjectVector::newObject() const { return new OxGeneralBoundObjectVector(); }

bool OxGeneralBoundObjectVector::equality(OxXmlObject const* other) const {
  // The exact types are compared before the static_cast, so an object of a derived class is never
  // equal to this one, and null gives false.
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxGeneralBoundObjectVector const*>(other);
}

bool OxGeneralBoundObjectVector::selfTest() const {
  // The test object is a default-constructed vector, so the round trip exercises the container
  // itself and not the registered kinds.
  return OxXml::roundTripSelfTest(testObject(), "OxGeneralBoundObjectVector.xml", OxManip::OxGeneralBoundObjectVectorToken);
}
