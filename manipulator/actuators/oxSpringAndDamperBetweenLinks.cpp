/*
 * Computes the wrench that a spring and damper exerts between two links and adds it to the
 * external forces of both. forceBetweenLinks() first checks all indices, then places the two
 * attachment frames in the system, derives the spring and damper parts from their relative pose
 * and velocity, and moves the result to the system origin. From there each link's inverse DH
 * transform turns it into that link's own frame. The configuration members are registered for XML,
 * copied and compared; the mutable scratch members take no part in any of that.
 */
#include "manipulator/actuators/oxSpringAndDamperBetweenLinks.h"

#include <typeinfo>

#include "foundCore/oxMath.h"
#include "foundCore/oxPrint.h"
#include "manipulator/model/oxManipulatorSystem.h"
#include "manipulator/oxManipTokens.h"
#include "manipulator/stated/oxSystemActiveState.h"
#include "xml/oxSelfTestRoundTrip.h"
#include "xml/oxXmlRegistersAlike.h"

namespace {

char const* const ManipulatorMessage = "OxSpringAndDamperBetweenLinks::forceBetweenLinks manipulator Index out of range";
char const* const LinkMessage = "OxSpringAndDamperBetweenLinks::forceBetweenLinks link Index out of range";

/// A link index names the base or a joint of a manipulator with `joints`
/// joints.
inline bool linkExists(unsigned int link, unsigned int joints) {
  // The base index is a huge unsigned number, so the range test alone would reject it. With 6
  // joints, links 0 to 5 and the base pass, while 6 fails.
  return link == OxManipulatorExternalForce::m_theBaseIndex || link < joints;
}

}  // namespace

// The scratch members are left out of the list and so are default-constructed: lastWrench() of a
// copy does not show the wrench of its source. A new registered member must be added here, in
// operator=, in operator== and in registerComponents().
OxSpringAndDamperBetweenLinks::OxSpringAndDamperBetweenLinks(OxSpringAndDamperBetweenLinks const& other)
    : OxBaseLinkInteractions(other),
      m_linearSpringConstant(other.m_linearSpringConstant),
      m_angularSpringConstant(other.m_angularSpringConstant),
      m_linearSpringOffset(other.m_linearSpringOffset),
      m_angularSpringOffset(other.m_angularSpringOffset),
      m_linearDamperConstant(other.m_linearDamperConstant),
      m_angularDamperConstant(other.m_angularDamperConstant),
      m_manipulatorOneIndex(other.m_manipulatorOneIndex),
      m_manipulatorTwoIndex(other.m_manipulatorTwoIndex),
      m_linkOneIndex(other.m_linkOneIndex),
      m_linkTwoIndex(other.m_linkTwoIndex),
      m_frameOffsetOne(other.m_frameOffsetOne),
      m_frameOffsetTwo(other.m_frameOffsetTwo) {}

// The target keeps its own scratch, so after an assignment lastWrench() still belongs to the old
// settings until forceBetweenLinks() runs again.
OxSpringAndDamperBetweenLinks& OxSpringAndDamperBetweenLinks::operator=(OxSpringAndDamperBetweenLinks const& other) {
  if (this != &other) {
    OxBaseLinkInteractions::operator=(other);
    m_linearSpringConstant.value() = other.m_linearSpringConstant.value();
    m_angularSpringConstant.value() = other.m_angularSpringConstant.value();
    m_linearSpringOffset.value() = other.m_linearSpringOffset.value();
    m_angularSpringOffset.value() = other.m_angularSpringOffset.value();
    m_linearDamperConstant.value() = other.m_linearDamperConstant.value();
    m_angularDamperConstant.value() = other.m_angularDamperConstant.value();
    m_manipulatorOneIndex.value() = other.m_manipulatorOneIndex.value();
    m_manipulatorTwoIndex.value() = other.m_manipulatorTwoIndex.value();
    m_linkOneIndex.value() = other.m_linkOneIndex.value();
    m_linkTwoIndex.value() = other.m_linkTwoIndex.value();
    m_frameOffsetOne = other.m_frameOffsetOne;
    m_frameOffsetTwo = other.m_frameOffsetTwo;
  }
  return *this;
}

OxSpringAndDamperBetweenLinks::~OxSpringAndDamperBetweenLinks() = default;

// Constants and offsets are compared exactly, and scratch is ignored, so running a simulation does
// not make two equal objects differ.
bool OxSpringAndDamperBetweenLinks::operator==(OxSpringAndDamperBetweenLinks const& other) const {
  return OxBaseLinkInteractions::operator==(other) && linearSpringConstant() == other.linearSpringConstant() &&
         angularSpringConstant() == other.angularSpringConstant() &&
         linearSpringOffset() == other.linearSpringOffset() &&
         angularSpringOffset() == other.angularSpringOffset() &&
         linearDamperConstant() == other.linearDamperConstant() &&
         angularDamperConstant() == other.angularDamperConstant() &&
         manipulatorOneIndex() == other.manipulatorOneIndex() &&
         manipulatorTwoIndex() == other.manipulatorTwoIndex() && linkOneIndex() == other.linkOneIndex() &&
         linkTwoIndex() == other.linkTwoIndex() && m_frameOffsetOne == other.m_frameOffsetOne &&
         m_frameOffsetTwo == other.m_frameOffsetTwo;
}

OxXmlObject* OxSpringAndDamperBetweenLinks::clone() const { return new OxSpringAndDamperBetweenLinks(*this); }

OxXmlObject* OxSpringAndDamperBetweenLinks::newObject() const { return new OxSpringAndDamperBetweenLinks(); }

bool OxSpringAndDamperBetweenLinks::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxSpringAndDamperBetweenLinks const*>(other);
}

bool OxSpringAndDamperBetweenLinks::xmlInit() { return OxBaseLinkInteractions::xmlInit(); }

bool OxSpringAndDamperBetweenLinks::read(OxXmlReader& reader) { return OxBaseLinkInteractions::read(reader); }

bool OxSpringAndDamperBetweenLinks::write(OxXmlWriter& writer) const {
  return OxBaseLinkInteractions::write(writer);
}

// The base registers its components before this class adds its own. The members are handed over by
// address, so they must belong to this very object.
void OxSpringAndDamperBetweenLinks::registerComponents() {
  OxXml::registersComponentsAlike(*this, typeid(OxSpringAndDamperBetweenLinks));
  OxBaseLinkInteractions::registerComponents();
  registerComponent(OxManip::OxLinearSpringConstantToken, &m_linearSpringConstant);
  registerComponent(OxManip::OxAngularSpringConstantToken, &m_angularSpringConstant);
  registerComponent(OxManip::OxLinearSpringOffsetToken, &m_linearSpringOffset);
  registerComponent(OxManip::OxAngularSpringOffsetToken, &m_angularSpringOffset);
  registerComponent(OxManip::OxLinearDamperConstantToken, &m_linearDamperConstant);
  registerComponent(OxManip::OxAngularDamperConstantToken, &m_angularDamperConstant);
  registerComponent(OxManip::OxManipulatorOneIndexToken, &m_manipulatorOneIndex);
  registerComponent(OxManip::OxManipulatorTwoIndexToken, &m_manipulatorTwoIndex);
  registerComponent(OxManip::OxLinkOneIndexToken, &m_linkOneIndex);
  registerComponent(OxManip::OxLinkTwoIndexToken, &m_linkTwoIndex);
  registerComponent(OxManip::OxFrameOffsetOneToken, &m_frameOffsetOne);
  registerComponent(OxManip::OxFrameOffsetTwoToken, &m_frameOffsetTwo);
}

OxToken OxSpringAndDamperBetweenLinks::token() const { return classToken(); }

OxToken const& OxSpringAndDamperBetweenLinks::classToken() { return OxManip::OxSpringAndDamperBetweenLinksToken; }

OxSpringAndDamperBetweenLinks OxSpringAndDamperBetweenLinks::testObject() {
  OxSpringAndDamperBetweenLinks spring;
  spring.setManipulatorOneIndex(0);
  spring.setManipulatorTwoIndex(1);
  spring.setLinkOneIndex(1);
  spring.setLinkTwoIndex(1);
  spring.setFrameOffsetOne(OxCoordinateSystemTransformation());
  spring.setFrameOffsetTwo(OxCoordinateSystemTransformation());
  spring.setAngularDamperConstant(0.1);
  spring.setAngularSpringConstant(1.2);
  spring.setAngularSpringOffset(1.0);
  spring.setLinearDamperConstant(0.1);
  spring.setLinearSpringConstant(2.0);
  spring.setLinearSpringOffset(12.0);
  return spring;
}

// Uses its own sample instead of testObject(), with the frame offsets set to identity explicitly.
// The link indices 4 and 3 need no matching system, because no force is computed here.
bool OxSpringAndDamperBetweenLinks::selfTest() const {
  OxSpringAndDamperBetweenLinks sample;
  sample.setAngularSpringConstant(1.0);
  sample.setLinearSpringConstant(2.5);
  sample.setAngularSpringOffset(10.0);
  sample.setLinearSpringOffset(12.5);
  sample.setAngularDamperConstant(0.25);
  sample.setLinearDamperConstant(0.01);
  OxCoordinateSystemTransformation identity;
  identity.setToIdentity();
  sample.setFrameOffsetOne(identity);
  sample.setFrameOffsetTwo(identity);
  sample.setLinkOneIndex(4);
  sample.setLinkTwoIndex(3);
  sample.setManipulatorOneIndex(0);
  sample.setManipulatorTwoIndex(1);
  return OxXml::roundTripSelfTest(sample, "OxSpringAndDamperBetweenLinks.xml", classToken(),
                                  OxXml::OxRoundTripChecks::FileOnly);
}

// The time argument is unnamed because the force depends on the current state alone. Both failure
// paths return before any scratch member or force entry is written, so lastWrench() then still
// holds the result of the previous successful call.
void OxSpringAndDamperBetweenLinks::forceBetweenLinks(OxSystemActiveState& state, OxManipulatorSystem const& system,
                                                      double const&,
                                                      OxXmlVectorType<OxManipulatorExternalForce>& forces) const {
  unsigned int const m1 = manipulatorOneIndex();
  unsigned int const m2 = manipulatorTwoIndex();
  unsigned int const l1 = linkOneIndex();
  unsigned int const l2 = linkTwoIndex();
  unsigned int const manipulators = system.numberOfManipulators();
  OxSystemActiveState::ManipulatorActiveStates& active = state.manipulatorActiveStateVector();
  // The active states and the force vector are checked as the system is:
  // an entry missing from either would be read or written out of bounds.
  if (m1 >= manipulators || m2 >= manipulators || m1 >= active.size() || m2 >= active.size() ||
      m1 >= forces.size() || m2 >= forces.size()) {
    Ox::Print::instance().write(4, "%s", ManipulatorMessage);
    return;
  }
  OxIndividualManipulator const& manipulatorOne = system.manipulators()[m1];
  OxIndividualManipulator const& manipulatorTwo = system.manipulators()[m2];
  OxManipulatorLink const* linkOne = nullptr;
  OxManipulatorLink const* linkTwo = nullptr;
  // Both indices are checked before either link is looked up. If one is out of range, both
  // pointers stay null and the test below reports it.
  if (linkExists(l1, manipulatorOne.jointDof()) && linkExists(l2, manipulatorTwo.jointDof())) {
    linkOne = manipulatorOne.linkByIndex(l1);
    linkTwo = manipulatorTwo.linkByIndex(l2);
  }
  // The force entries are checked here as well, since forces[m1][l1] and forces[m2][l2] are
  // written at the very end, when link one has already received its share.
  if (linkOne == nullptr || linkTwo == nullptr || !hasForceEntry(forces, m1, l1) || !hasForceEntry(forces, m2, l2)) {
    Ox::Print::instance().write(4, "%s", LinkMessage);
    return;
  }
  // Both indices may name the same manipulator; the two references then refer to one state, which
  // works because the links are still looked up separately.
  OxManipulatorActiveState& stateOne = active[m1];
  OxManipulatorActiveState& stateTwo = active[m2];

  OxCoordinateSystemTransformation const& primaryOne = linkOne->primaryFrameInSystem(stateOne.activePositionState());
  m_frameOneInSystem = primaryOne * m_frameOffsetOne;
  // The lever arm from the link's primary frame origin to the attachment point, in system axes.
  // Only the orientation is applied, because this is a direction and length, not a position.
  OxVector const r_PoAo_W_one = primaryOne.orientation() * m_frameOffsetOne.translation();
  OxCoordinateSystemTransformation const& primaryTwo = linkTwo->primaryFrameInSystem(stateTwo.activePositionState());
  m_frameTwoInSystem = primaryTwo * m_frameOffsetTwo;
  OxVector const r_PoAo_W_two = primaryTwo.orientation() * m_frameOffsetTwo.translation();

  // Linear spring along the line from attachment one to attachment two; a
  // stretched spring pulls link one towards link two.
  OxVector const& p1 = m_frameOneInSystem.translation();
  OxVector const& p2 = m_frameTwoInSystem.translation();
  OxVector const d = p2 - p1;
  double const length = d.mag();
  // The vector d carries the direction, so the signed spring force is divided by the length. With
  // constant 2, rest length 12 and d = (15, 0, 0), the factor is (15 - 12) * 2 / 15 = 0.4 and f is
  // (6, 0, 0); at length 10 the sign flips and link one is pushed away with 4. When the two points
  // coincide, d is zero and so is f, provided the divisor is not zero.
  OxVector const f = d * ((length - linearSpringOffset()) * linearSpringConstant() / OxMath::nonZeroPos(length));

  // Torsional spring on the rotation that carries frame one onto frame two,
  // its axis turned from frame one's axes into the system's.
  OxOrientation const& q1 = m_frameOneInSystem.orientation();
  double angle = 0.0;
  OxVector axis;
  (q1.inverse() * m_frameTwoInSystem.orientation()).getAngleAxis(angle, axis);
  // The axis comes out in frame one's axes, so q1 must turn it before it can be added to system
  // quantities. With constant 1.2, rest angle 1.0 and an angle of 1.5, the torque is 0.5 * 1.2 =
  // 0.6 about that axis.
  OxVector const g = (q1 * axis) * ((angle - angularSpringOffset()) * angularSpringConstant());

  // Dampers on the relative velocity of the attachment points.
  m_velocityOne = linkOne->primaryFrameVelocityInSystem(stateOne);
  // The attachment point also moves because the link turns, which adds w x r. An angular velocity
  // of (0, 0, 2) with an arm of (0.5, 0, 0) adds (0, 1, 0). Without this term the damper would act
  // on the link origins instead of the attachment points.
  m_velocityOne.linear() += m_velocityOne.angular().cross(r_PoAo_W_one);
  m_velocityTwo = linkTwo->primaryFrameVelocityInSystem(stateTwo);
  m_velocityTwo.linear() += m_velocityTwo.angular().cross(r_PoAo_W_two);
  OxVector const dv = m_velocityTwo.linear() - m_velocityOne.linear();
  OxVector const dw = m_velocityTwo.angular() - m_velocityOne.angular();

  // The velocity differences are two minus one, matching d, so the damper drags link one along
  // with link two. With dv = (0.5, 0, 0) and a damper constant of 0.1, link one gains 0.05 along
  // x.
  m_wrench.linear() = f + dv * linearDamperConstant();
  m_wrench.angular() = g + dw * angularDamperConstant();
  // The wrench acts at the midpoint; about the system origin it gains m x F.
  OxVector const midpoint = (p1 + p2) * 0.5;
  // The linear part must be complete before this line, as the moment is taken from the sum of
  // spring and damper forces. For a midpoint of (0, 1, 0) and a force of (1, 0, 0), the added
  // moment is (0, 0, -1).
  m_wrench.angular() += midpoint.cross(m_wrench.linear());

  // Each link takes the wrench about its DH frame's origin in DH axes.
  OxGeneralForce const onOne = linkOne->dhFrameInSystem(stateOne.activePositionState()).inverse() * m_wrench;
  // Added, not assigned, so that contributions already in the entry survive, including those made
  // when both indices name the same link.
  forces[m1][l1] += onOne;
  // The whole wrench is negated while it is still about the system origin, so the two shares
  // cancel exactly there; only afterwards is it expressed in link two's DH frame.
  OxGeneralForce const onTwo = linkTwo->dhFrameInSystem(stateTwo.activePositionState()).inverse() * (-m_wrench);
  forces[m2][l2] += onTwo;
}
