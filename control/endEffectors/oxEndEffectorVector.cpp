/*
 * Fits the end-effector list into the XML objects: it ties each kind's token to a creator, copies
 * and compares whole lists, and makes single end-effectors from a token. Reading a list and
 * endEffectorFromToken both depend on the creators registered in registerComponentCreators.
 */
#include "control/endEffectors/oxEndEffectorVector.h"

#include <memory>
#include <typeinfo>

#include "control/endEffectors/oxCenterOfMassEndEffector.h"
#include "control/endEffectors/oxFrameEndEffector.h"
#include "control/endEffectors/oxFreeSpinInZEndEffector.h"
#include "control/endEffectors/oxLinearConstraintEndEffector.h"
#include "control/endEffectors/oxLookAtEndEffector.h"
#include "control/endEffectors/oxOrientationEndEffector.h"
#include "control/endEffectors/oxPlanarEndEffector.h"
#include "control/endEffectors/oxPointEndEffector.h"
#include "control/endEffectors/oxSlideXSpinZEndEffector.h"
#include "control/endEffectors/oxSlidingEndEffector.h"
#include "control/endEffectors/oxSpatialMomentumEndEffector.h"
#include "control/endEffectors/oxXyEndEffector.h"
#include "control/oxControlTokens.h"
#include "xml/oxSelfTestRoundTrip.h"
#include "xml/oxXmlRegistersAlike.h"

OxEndEffectorVector::~OxEndEffectorVector() = default;

OxToken OxEndEffectorVector::token() const { return classToken(); }

OxToken const& OxEndEffectorVector::classToken() { return OxControl::OxEndEffectorVectorToken; }

void OxEndEffectorVector::registerComponentCreators() {
  OxXml::registersCreatorsAlike(*this, typeid(OxEndEffectorVector));
  // A further kind needs a registration here under a class token of its own, as the token is what
  // picks the creator.
  registerComponentCreator(OxPointEndEffector::classToken(), &OxPointEndEffector::creator);
  registerComponentCreator(OxFrameEndEffector::classToken(), &OxFrameEndEffector::creator);
  registerComponentCreator(OxXyEndEffector::classToken(), &OxXyEndEffector::creator);
  registerComponentCreator(OxLinearConstraintEndEffector::classToken(),
                           &OxLinearConstraintEndEffector::creator);
  registerComponentCreator(OxSlidingEndEffector::classToken(), &OxSlidingEndEffector::creator);
  registerComponentCreator(OxSlideXSpinZEndEffector::classToken(), &OxSlideXSpinZEndEffector::creator);
  registerComponentCreator(OxFreeSpinInZEndEffector::classToken(), &OxFreeSpinInZEndEffector::creator);
  registerComponentCreator(OxPlanarEndEffector::classToken(), &OxPlanarEndEffector::creator);
  registerComponentCreator(OxCenterOfMassEndEffector::classToken(), &OxCenterOfMassEndEffector::creator);
  registerComponentCreator(OxOrientationEndEffector::classToken(), &OxOrientationEndEffector::creator);
  registerComponentCreator(OxSpatialMomentumEndEffector::classToken(),
                           &OxSpatialMomentumEndEffector::creator);
  registerComponentCreator(OxLookAtEndEffector::classToken(), &OxLookAtEndEffector::creator);
}

// The caller owns the new object. It is built by the copy constructor, so later changes to either
// list do not reach the other.
OxXmlObject* OxEndEffectorVector::clone() const { return new OxEndEffectorVector(*this); }

OxXmlObject* OxEndEffectorVector::newObject() const { return new OxEndEffectorVector(); }

bool OxEndEffectorVector::equality(OxXmlObject const* other) const {
  // The null test precedes typeid, which would throw std::bad_typeid for a dereferenced null
  // pointer. Asking for the exact type, not merely a derived one, makes the static_cast valid and
  // keeps the comparison symmetric.
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxEndEffectorVector const*>(other);
}

OxEndEffector* OxEndEffectorVector::endEffectorFromToken(OxToken const& token) const {
  // The unique_ptr owns the object until it is known to be an end-effector. An object of another
  // type fails the dynamic_cast and is deleted on return, and a null object casts to null, so both
  // cases give null.
  std::unique_ptr<OxXmlObject> object(newObjectFromToken(token));
  auto* endEffector = dynamic_cast<OxEndEffector*>(object.get());
  // Without release() the object would be deleted on return and the caller left with a dangling
  // pointer.
  if (endEffector != nullptr) object.release();
  return endEffector;
}

bool OxEndEffectorVector::setRelativeLinkData(unsigned int index, OxEndEffectorRelativeLinkData data) {
  if (index >= size()) return false;
  (*this)[index].setRelativeLinkData(data);
  return true;
}

bool OxEndEffectorVector::selfTest() const {
  // The sample list is tested, not this object's own content.
  return OxXml::roundTripSelfTest(testObject(), "OxEndEffectorVector.xml",
                                  OxControl::OxEndEffectorVectorToken);
}

OxEndEffectorVector OxEndEffectorVector::testObject() {
  OxEndEffectorVector vector;
  vector.pushBack(OxPointEndEffector::testObject());
  vector.pushBack(OxPointEndEffector::testObject());
  vector.pushBack(OxFrameEndEffector::testObject());
  vector.pushBack(OxXyEndEffector::testObject());
  vector.pushBack(OxLinearConstraintEndEffector::testObject());
  return vector;
}
