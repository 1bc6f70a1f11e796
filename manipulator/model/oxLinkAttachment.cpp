/*
 * Describes a frame fixed to one link of a manipulator and computes that frame's placement,
 * velocity and acceleration in system axes. The three calculations look the link up by its
 * identifier in the manipulator passed in, read joint data from the active state and combine the
 * link's motion with the fixed offset m_frame. The stored manipulator index plays no part in them,
 * so the caller must pass the right manipulator. Velocity and acceleration share one output
 * layout, written by store.
 */
#include "manipulator/model/oxLinkAttachment.h"

#include <typeinfo>

#include "foundCore/oxPrint.h"
#include "geometry/spatial/oxGeneralMotion.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxManipulatorLink.h"
#include "manipulator/oxManipTokens.h"
#include "manipulator/state/oxManipActiveState.h"
#include "manipulator/state/oxManipSysState.h"
#include "manipulator/state/oxPositionState.h"
#include "manipulator/state/oxVelocityState.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "xml/oxSelfTestRoundTrip.h"

OxLinkAttachment::OxLinkAttachment(OxLinkAttachment const& other)
    : OxXmlCompoundType(other),
      m_manipulatorId(other.m_manipulatorId),
      m_linkId(other.m_linkId),
      m_frame(other.m_frame) {}

OxLinkAttachment& OxLinkAttachment::operator=(OxLinkAttachment const& other) {
  if (this != &other) {
    OxXmlCompoundType::operator=(other);
    m_manipulatorId.value() = other.m_manipulatorId.value();
    m_linkId.value() = other.m_linkId.value();
    m_frame = other.m_frame;
  }
  return *this;
}

OxLinkAttachment::~OxLinkAttachment() = default;

bool OxLinkAttachment::operator==(OxLinkAttachment const& other) const {
  return OxXmlCompoundType::operator==(other) && m_manipulatorId == other.m_manipulatorId &&
         m_linkId == other.m_linkId && m_frame == other.m_frame;
}

OxXmlObject* OxLinkAttachment::clone() const { return new OxLinkAttachment(*this); }

OxXmlObject* OxLinkAttachment::newObject() const { return new OxLinkAttachment(); }

OxXmlObject* OxLinkAttachment::creator() { return new OxLinkAttachment(); }

bool OxLinkAttachment::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) && *this == *static_cast<OxLinkAttachment const*>(other);
}

// Checks the XML round trip first, on the unmodified sample, and then compares the analytic
// acceleration with a numerical derivative of calculateVelocity, so an error in either calculation
// can show up here.
bool OxLinkAttachment::selfTest() const {
  OxLinkAttachment a = testObject();
  bool ok = OxXml::roundTripSelfTest(a, "OxAttachment.xml", OxManip::OxLinkAttachmentToken);
  a.setManipulatorIndex(0);
  a.setLinkIdentifier("link-4");

  // Manipulator 0 of the sample with every joint turning at rate 1.
  OxStatedSystem stated = OxStatedSystem::testObject();
  OxManipulatorSystemState state = stated.state();
  // These sizes are checked before the [0] accesses below, and the early return keeps an empty
  // sample from being indexed.
  ok = state.positionStates().size() > 0 && state.velocityStates().size() > 0 &&
       stated.system().manipulators().size() > 0 && ok;
  if (!ok) return false;
  OxVelocityState::JointVector& rates = state.velocityStates()[0].jointVelocities();
  for (unsigned int i = 0; i < rates.size(); ++i) rates[i] = OxXmlBasicType<double>(1.0);
  // The rates were changed in a local copy of the state, so they reach the system only through
  // this call.
  stated.setState(state);

  OxIndividualManipulator const manipulator = stated.system().manipulators()[0];
  OxManipulatorActiveState active;
  active.setPositionState(stated.state().positionStates()[0]);
  active.setVelocityState(stated.state().velocityStates()[0]);
  RealVector acceleration, before, after;
  a.calculateAcceleration(manipulator, active, acceleration, 0);

  // The acceleration, velocity-product terms included, against the central
  // difference of the velocity over propagations by -dt and +dt (a one-sided
  // difference over dt misses this sample's acceleration by its jerk times
  // dt / 2, about 1.5e-5).
  double const dt = 1e-7;
  // Copied before either propagation, so both runs start from the same state and the two
  // velocities lie 2 * dt apart.
  OxStatedSystem earlier(stated);
  earlier.propagateSelfTo(-dt, nullptr);
  // Position and velocity are replaced together, since calculateVelocity needs both from the same
  // instant.
  active.setPositionState(earlier.state().positionStates()[0]);
  active.setVelocityState(earlier.state().velocityStates()[0]);
  a.calculateVelocity(manipulator, active, before, 0);
  stated.propagateSelfTo(dt, nullptr);
  active.setPositionState(stated.state().positionStates()[0]);
  active.setVelocityState(stated.state().velocityStates()[0]);
  a.calculateVelocity(manipulator, active, after, 0);
  ok = acceleration.size() >= 6 && before.size() >= 6 && after.size() >= 6 && ok;
  if (acceleration.size() >= 6 && before.size() >= 6 && after.size() >= 6) {
    // The tolerance test stands before "&& ok", so all six components are compared even after one
    // fails.
    for (unsigned int i = 0; i < 6; ++i)
      ok = OxXml::withinTolerance(acceleration[i], (after[i] - before[i]) / (2 * dt), 1e-5) && ok;
  }
  return ok;
}

void OxLinkAttachment::registerComponents() {
  registerComponent(OxManip::OxManipulatorIdToken, &m_manipulatorId);
  registerComponent(OxManip::OxLinkIdToken, &m_linkId);
  registerComponent(OxManip::OxFrameToken, &m_frame);
}

OxToken OxLinkAttachment::token() const { return classToken(); }

OxToken const& OxLinkAttachment::classToken() { return OxManip::OxLinkAttachmentToken; }

// With an unknown link this logs a message and leaves out as the caller passed it, so the caller
// can't tell failure from the result alone.
void OxLinkAttachment::calculatePlacement(OxIndividualManipulator const& manipulator, OxManipulatorActiveState& state,
                                          OxCoordinateSystemTransformation& out) const {
  OxManipulatorLink const* link = manipulator.linkByIdentifier(linkIdentifier());
  if (!link) {
    Ox::Print::instance().write(4, "OxAttachment::calculateFramePlacement():  bad label on link attachment: %s.\n",
                                linkIdentifier().c_str());
    return;
  }
  // The product applies m_frame first and the link's primary frame second, taking attached
  // coordinates to system coordinates.
  out = link->primaryFrameInSystem(state.activePositionState()) * m_frame;
}

void OxLinkAttachment::calculateVelocity(OxIndividualManipulator const& manipulator, OxManipulatorActiveState& state,
                                         RealVector& out, unsigned int offset) const {
  OxVector linear(0, 0, 0), angular(0, 0, 0);
  // An unknown link is not reported here; the zero vectors set above are stored instead.
  if (OxManipulatorLink const* link = manipulator.linkByIdentifier(linkIdentifier())) {
    // The offset of the attached origin from the primary origin, system axes.
    OxVector const r = link->primaryFrameInSystem(state.activePositionState()).orientation() * m_frame.translation();
    OxGeneralMotion const& v = link->primaryFrameVelocityInSystem(state);
    // A point of a rigid body moves with the origin's velocity plus angular x r. With angular (0,
    // 0, 2) and r (1, 0, 0) the added part is (0, 2, 0). Both vectors must be in system axes,
    // which is why r was rotated first.
    linear = v.linear() + v.angular().cross(r);
    angular = v.angular();
  }
  store(out, offset, linear, angular);
}

// Works in the link's DH frame, where the link supplies its angular velocity and acceleration, and
// changes to system axes only at the end. The offset is therefore measured from the DH origin
// through x, not from the primary frame as in calculateVelocity.
void OxLinkAttachment::calculateAcceleration(OxIndividualManipulator const& manipulator,
                                             OxManipulatorActiveState& state, RealVector& out,
                                             unsigned int offset) const {
  OxGeneralMotion acc;
  if (OxManipulatorLink const* link = manipulator.linkByIdentifier(linkIdentifier())) {
    // X: the attached frame in the DH frame; W: the attached frame in the system.
    OxCoordinateSystemTransformation const x = link->primaryFrame() * m_frame;
    OxCoordinateSystemTransformation const w = link->dhFrameInSystem(state.activePositionState()) * x;
    OxVector const omega = link->dhFrameVelocityInLocal(state).angular();
    acc = link->dhFrameAccelerationInLocal(state);
    // Carried to the attached origin and expressed in its axes, plus the
    // centripetal term of the offset, then turned into system axes.
    acc.transformBy(x.inverse());
    // omega and the offset are in DH axes, while acc is already in attached axes, so the term is
    // rotated by the inverse of x before it is added. With omega (0, 0, 2) and offset (1, 0, 0)
    // the term is (-4, 0, 0) before that rotation, pointing back towards the axis.
    acc.linear() += x.orientation().inverse() * omega.cross(omega.cross(x.translation()));
    // Only the orientation of w is passed, because the reference point is already the attached
    // origin and just the axes have to change.
    acc.transformBy(w.orientation());
  }
  store(out, offset, acc.linear(), acc.angular());
}

// Writes six consecutive entries from offset, linear x, y, z and then angular x, y, z, so callers
// can pack several motions into one vector by stepping the offset by 6.
void OxLinkAttachment::store(RealVector& out, unsigned int offset, OxVector const& linear, OxVector const& angular) {
  // Keeps offset + 6 from wrapping in 32 bits. At 0xFFFFFFFA the sum would be 0, the size test
  // below would see enough room, and the writes would land outside the vector.
  if (offset > 0xFFFFFFFFu - 6u) {
    Ox::Print::instance().write(4, "OxLinkAttachment::store(): offset %u leaves no room for 6 values\n", offset);
    return;
  }
  // Only grows the vector: offset 6 on an empty one gives 12 entries, while a longer one keeps its
  // size.
  if (out.size() < offset + 6) out.resize(offset + 6);
  double const values[6] = {linear.x, linear.y, linear.z, angular.x, angular.y, angular.z};
  for (unsigned int i = 0; i < 6; ++i) out[offset + i].value() = values[i];
}

OxLinkAttachment OxLinkAttachment::testObject() {
  OxLinkAttachment attachment;
  attachment.setManipulatorIndex(0);
  // selfTest replaces this identifier with a link of its sample manipulator before calculating
  // anything.
  attachment.setLinkIdentifier("testString");
  attachment.setFrame(OxCoordinateSystemTransformation::testObject());
  return attachment;
}
