/*
 * Works out where a part attached to a four-bar slider joint sits in the system, and gives the
 * four kinds of part their shared copying, comparison, XML registration and self test.
 * locationInSystem looks the link up by its stored label on each call, checks it, then chains the
 * frames, while virtual hooks supply the joint type to insist on and the corner frame to use. The
 * result is kept in a mutable member that copying, assignment and comparison leave out.
 */
#include "manipulator/model/oxQuadrilateralBoundObjects.h"

#include <cstdint>
#include <memory>
#include <typeinfo>

#include "foundCore/oxPrint.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/oxManipTokens.h"
#include "manipulator/state/oxManipActiveState.h"
#include "xml/oxSelfTestRoundTrip.h"

OxQuadrilateralBoundObject::OxQuadrilateralBoundObject(OxQuadrilateralBoundObject const& other)
    : OxBaseGeneralBoundObject(other), m_linkIdentifier(other.m_linkIdentifier) {}

// The target keeps its own last computed location, which still belongs to the old label until
// locationInSystem next succeeds.
OxQuadrilateralBoundObject& OxQuadrilateralBoundObject::operator=(OxQuadrilateralBoundObject const& other) {
  if (this != &other) {
    OxBaseGeneralBoundObject::operator=(other);
    m_linkIdentifier = other.m_linkIdentifier;
  }
  return *this;
}

OxQuadrilateralBoundObject::~OxQuadrilateralBoundObject() = default;

bool OxQuadrilateralBoundObject::operator==(OxQuadrilateralBoundObject const& other) const {
  return OxBaseGeneralBoundObject::operator==(other) && m_linkIdentifier == other.m_linkIdentifier;
}

void OxQuadrilateralBoundObject::registerComponents() {
  OxBaseGeneralBoundObject::registerComponents();
  registerComponent(OxManip::OxLinkIndentifierToken, &m_linkIdentifier);
}

bool OxQuadrilateralBoundObject::equality(OxXmlObject const* other) const {
  // The exact type test comes first because it makes the static_cast valid; it also keeps two
  // kinds with equal members from comparing equal.
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxQuadrilateralBoundObject const*>(other);
}

bool OxQuadrilateralBoundObject::selfTest() const {
  // The default object of the kind, through the kind's own document.
  std::unique_ptr<OxXmlObject> const sample(newObject());
  std::unique_ptr<OxXmlObject> const back(newObject());
  OxXml::writeAndReadLiterally(*sample, *back, OxXml::selfTestPath(std::string(messagePrefix()) + ".xml"),
                               token());
  return back->equality(sample.get());
}

// Returns a reference to the scratch member, so the next successful call on this object changes
// what an earlier caller still holds; copy the value to keep it.
OxCoordinateSystemTransformation const& OxQuadrilateralBoundObject::locationInSystem(
    OxManipulatorActiveState& activeState, OxIndividualManipulator const& manipulator) const {
  OxManipulatorLink const* const link = manipulator.linkByIdentifier(m_linkIdentifier.value());
  if (!link) {
    Ox::Print::instance().write(4, "%s::location - invalid link identifier.\n", messagePrefix());
    return m_location;
  }
  auto const* const joint =
      dynamic_cast<OxQuadrilateralTypeLink const*>(link->linkKinematicsContainer().topElement());
  // The cast also gives null when the container has no top element, so both cases end here.
  if (!joint) {
    Ox::Print::instance().write(
        4, "%s::location - link kinematics must be of type OxQuadrilateralTypeLink.\n", messagePrefix());
    return m_location;
  }
  if (joint->jointType() != requiredJointType()) {
    Ox::Print::instance().write(4, "%s::location - incompatible joint type. %s expected.\n", messagePrefix(),
                                requiredJointTypeName());
    return m_location;
  }
  // The link's index doubles as its position in the joint vector: with 3 joint positions, indices
  // 0 to 2 pass and 3 is rejected before q[i] is read.
  std::uint32_t const i = link->linkIndex();
  OxPositionState::JointVector const& q = activeState.positionState().jointPositions();
  if (i >= q.size()) {
    Ox::Print::instance().write(4, "%s::location - out of range index.\n", messagePrefix());
    return m_location;
  }
  OxManipulatorLink const* const parent = link->parentLink();
  // Without a parent link the chain starts from the identity. The product is built in a local, so
  // m_location changes only once every check has passed.
  OxCoordinateSystemTransformation location = parent
                                                  ? parent->dhFrameInSystem(activeState.activePositionState())
                                                  : OxCoordinateSystemTransformation();
  location *= cornerFrame(*joint, q[i].value());
  location *= primaryFrame();
  m_location = location;
  return m_location;
}

std::string const& OxQuadrilateralBoundObject::linkIdentifier() const { return m_linkIdentifier.value(); }

void OxQuadrilateralBoundObject::setlinkIdentifier(std::string const& label) {
  m_linkIdentifier.setValue(label);
}

// The derived kind's token() returns this same token, which is how selfTest in the base class
// writes and reads under the right element name.
OxToken const& OxQuadrilateralFixedSliderJointOAObject::classToken() {
  return OxManip::OxQuadrilateralFixedSliderJointOAObjectToken;
}

OxToken const& OxQuadrilateralFixedSliderJointCBObject::classToken() {
  return OxManip::OxQuadrilateralFixedSliderJointCBObjectToken;
}

OxToken const& OxQuadrilateralPivotedSliderJointBObject::classToken() {
  return OxManip::OxQuadrilateralPivotedSliderJointBObjectToken;
}

OxToken const& OxQuadrilateralPivotedSliderJointCObject::classToken() {
  return OxManip::OxQuadrilateralPivotedSliderJointCObjectToken;
}
