/*
 * Passes joint calculations and changes on to the single element that the base container holds,
 * fetching it through topElement() in each forwarding method, so replacing the element takes
 * effect at the next call. With no element, queries return the shared constants below or zero, and
 * changes have no effect. The creators registered here tie element names to the joint kinds that
 * can be held. Returned references come straight from the element, so its rules on cache lifetime
 * and single-thread use apply to callers of the container too.
 */
#include "manipulator/model/oxLinkKinematicsContainer.h"

#include <string>
#include <typeinfo>

#include "foundCore/oxPrint.h"
#include "manipulator/model/oxDenavitHartenberg.h"
#include "manipulator/model/oxQuadrilateralTypeLink.h"
#include "manipulator/model/oxScrewTypeLink.h"
#include "manipulator/oxManipTokens.h"
#include "xml/oxSelfTestRoundTrip.h"
#include "xml/oxXmlRegistersAlike.h"

// Methods that return by reference hand these out when there is no element, so they need static
// lifetime; a local would dangle.
OxCoordinateSystemTransformation const OxLinkKinematicsContainer::m_theIdentity;
OxGeneralMotion const OxLinkKinematicsContainer::m_theNullMotion;

OxLinkKinematicsContainer::~OxLinkKinematicsContainer() = default;

OxXmlObject* OxLinkKinematicsContainer::clone() const { return new OxLinkKinematicsContainer(*this); }

OxXmlObject* OxLinkKinematicsContainer::newObject() const { return new OxLinkKinematicsContainer(); }

OxXmlObject* OxLinkKinematicsContainer::creator() { return new OxLinkKinematicsContainer(); }

// The exact type is compared before the cast, so an object of a derived class is unequal even when
// its contents match.
bool OxLinkKinematicsContainer::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxLinkKinematicsContainer const*>(other);
}

bool OxLinkKinematicsContainer::selfTest() const {
  return OxXml::roundTripSelfTest(testObject(), "OxLinkKinematicsContainer.xml", OxManip::OxLinkKinematicsContainerToken);
}

OxToken OxLinkKinematicsContainer::token() const { return classToken(); }

OxToken const& OxLinkKinematicsContainer::classToken() { return OxManip::OxLinkKinematicsContainerToken; }

// A new joint kind needs its token and creator paired here as well.
void OxLinkKinematicsContainer::registerComponentCreators() {
  OxXml::registersCreatorsAlike(*this, typeid(OxLinkKinematicsContainer));
  registerComponentCreator(OxDenavitHartenberg::classToken(), &OxDenavitHartenberg::creator);
  registerComponentCreator(OxScrewTypeLink::classToken(), &OxScrewTypeLink::creator);
  registerComponentCreator(OxQuadrilateralTypeLink::classToken(), &OxQuadrilateralTypeLink::creator);
}

OxLinkKinematicsContainer OxLinkKinematicsContainer::nullObject() { return OxLinkKinematicsContainer(); }

// Filled, so that the self test covers a held element rather than an empty container.
OxLinkKinematicsContainer OxLinkKinematicsContainer::testObject() {
  OxLinkKinematicsContainer container;
  container.setTopElement(OxDenavitHartenberg::testObject());
  return container;
}

bool OxLinkKinematicsContainer::addChildArbdToParent(OxArticulatedBodyDynamics& parent,
                                                     OxArticulatedBodyDynamics const& child, double q,
                                                     double torque, double effectiveInertia) const {
  OxLinkKinematics const* element = topElement();
  return element ? element->addChildArbdToParent(parent, child, q, torque, effectiveInertia) : false;
}

// Calls the element's own At variant, so that a kind overriding it can use the transform. Nothing
// here compares transform with q; the caller must keep the two matched.
bool OxLinkKinematicsContainer::addChildArbdToParentAt(OxArticulatedBodyDynamics& parent,
                                                       OxArticulatedBodyDynamics const& child, double q,
                                                       OxCoordinateSystemTransformation const& transform,
                                                       double torque, double effectiveInertia) const {
  OxLinkKinematics const* element = topElement();
  return element ? element->addChildArbdToParentAt(parent, child, q, transform, torque, effectiveInertia)
                 : false;
}

void OxLinkKinematicsContainer::scaleBy(double factor) {
  if (OxLinkKinematics* element = topElement()) element->scaleBy(factor);
}

// Moves the element itself, unlike the const overload with a joint value, which changes only its
// argument.
bool OxLinkKinematicsContainer::transformBy(OxCoordinateSystemTransformation const& xf) {
  OxLinkKinematics* element = topElement();
  if (!element) return false;
  element->transformBy(xf);
  return true;
}

// The 0.0 of an empty container equals the answer for an angle, so this value cannot tell the two
// apart.
double OxLinkKinematicsContainer::jointParameterScalability() const {
  OxLinkKinematics const* element = topElement();
  return element ? element->jointParameterScalability() : 0.0;
}

OxCoordinateSystemTransformation const& OxLinkKinematicsContainer::primaryFrame() const {
  OxLinkKinematics const* element = topElement();
  return element ? element->primaryFrame() : m_theIdentity;
}

OxCoordinateSystemTransformation const& OxLinkKinematicsContainer::primaryFrameInverse() const {
  OxLinkKinematics const* element = topElement();
  return element ? element->primaryFrameInverse() : m_theIdentity;
}

void OxLinkKinematicsContainer::setPrimaryFrame(OxCoordinateSystemTransformation const& frame) {
  if (OxLinkKinematics* element = topElement()) {
    element->setPrimaryFrame(frame);
  } else if (!(frame == m_theIdentity)) {
    // Setting the identity stays silent because primaryFrame() already answers with it here; any
    // other frame would be lost, hence the message.
    Ox::Print::instance().write(4, "OxLinkKinematicsContainer::setPrimaryFrame-->Null container\n");
  }
}

// The reference may point to a one-entry cache: copy the result at q = 0.1 before asking for q =
// 0.2 if both are needed.
OxCoordinateSystemTransformation const& OxLinkKinematicsContainer::calculateTransform(double q) const {
  OxLinkKinematics const* element = topElement();
  return element ? element->calculateTransform(q) : m_theIdentity;
}

// Leaving xf alone when empty agrees with calculateTransform(), which then returns the identity.
void OxLinkKinematicsContainer::transformBy(OxCoordinateSystemTransformation& xf, double q) const {
  if (OxLinkKinematics const* element = topElement()) element->transformBy(xf, q);
}

OxGeneralMotion const& OxLinkKinematicsContainer::calculateVelocity(double q, double qd) const {
  OxLinkKinematics const* element = topElement();
  return element ? element->calculateVelocity(q, qd) : m_theNullMotion;
}

// The element's numerical default calls its calculateVelocity() repeatedly and overwrites that
// result. With q = 0.5, qd = 1 and the step of 5e-3, the last such call is at qd = 0.995, so copy
// a velocity before asking for an acceleration.
OxGeneralMotion const& OxLinkKinematicsContainer::calculateAcceleration(double q, double qd,
                                                                        double qdd) const {
  OxLinkKinematics const* element = topElement();
  return element ? element->calculateAcceleration(q, qd, qdd) : m_theNullMotion;
}

// The numerical default also overwrites the element's acceleration result. A caller that divides
// by the returned value must allow for 0.0 from an empty container.
double OxLinkKinematicsContainer::unitAccelerationTorque(double q,
                                                         OxArticulatedBodyInertia const& inertia) const {
  OxLinkKinematics const* element = topElement();
  return element ? element->unitAccelerationTorque(q, inertia) : 0.0;
}

double OxLinkKinematicsContainer::torqueRequiredToExert(double q, OxGeneralForce const& force) const {
  OxLinkKinematics const* element = topElement();
  return element ? element->torqueRequiredToExert(q, force) : 0.0;
}
