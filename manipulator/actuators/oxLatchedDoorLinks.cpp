/*
 * Computes the moment a door latch puts on the hinge from the door angle, the door's rate and the
 * handle angle. forceBetweenLinks checks the indices, reads the joint values from the active
 * state, starts the latch through init on its first call and adds what hingeMoment returns to the
 * door link's external force. The open flag carries over from one call to the next, so the result
 * depends on the order in which states are passed in. Reading and writing go through the
 * registered parameters.
 */
#include "manipulator/actuators/oxLatchedDoorLinks.h"

#include <typeinfo>

#include "foundCore/oxPrint.h"
#include "manipulator/model/oxManipulatorSystem.h"
#include "manipulator/oxManipTokens.h"
#include "manipulator/stated/oxSystemActiveState.h"
#include "xml/oxSelfTestRoundTrip.h"

namespace {

char const* const ManipulatorMessage = "OxLatchedDoorLinks::forceBetweenLinks manipulator Index out of range\n";
char const* const LinkMessage = "OxLatchedDoorLinks::forceBetweenLinks link Index out of range\n";

}  // namespace

// Since the initialised flag comes along, a copy of a started latch does not run init again but
// goes on from the copied open flag and centre. clone behaves the same way, while newObject gives
// a latch that has not started.
OxLatchedDoorLinks::OxLatchedDoorLinks(OxLatchedDoorLinks const& other)
    : OxBaseLinkInteractions(other),
      m_latchType(other.m_latchType),
      m_springConstant(other.m_springConstant),
      m_damperConstant(other.m_damperConstant),
      m_manipulatorId(other.m_manipulatorId),
      m_doorLinkId(other.m_doorLinkId),
      m_handleLinkId(other.m_handleLinkId),
      m_unlatchingAngleLowerBound(other.m_unlatchingAngleLowerBound),
      m_unlatchingAngleUpperBound(other.m_unlatchingAngleUpperBound),
      m_closedDoorAngleLowerBound(other.m_closedDoorAngleLowerBound),
      m_closedDoorAngleUpperBound(other.m_closedDoorAngleUpperBound),
      m_initialized(other.m_initialized),
      m_open(other.m_open),
      m_centre(other.m_centre) {}

// If this object has not started yet, its next forceBetweenLinks runs init and replaces the open
// flag and centre assigned here; if it has started, they take effect at once.
OxLatchedDoorLinks& OxLatchedDoorLinks::operator=(OxLatchedDoorLinks const& other) {
  if (this != &other) {
    OxBaseLinkInteractions::operator=(other);
    m_latchType.value() = other.m_latchType.value();
    m_springConstant.value() = other.m_springConstant.value();
    m_damperConstant.value() = other.m_damperConstant.value();
    m_manipulatorId.value() = other.m_manipulatorId.value();
    m_doorLinkId.value() = other.m_doorLinkId.value();
    m_handleLinkId.value() = other.m_handleLinkId.value();
    m_unlatchingAngleLowerBound.value() = other.m_unlatchingAngleLowerBound.value();
    m_unlatchingAngleUpperBound.value() = other.m_unlatchingAngleUpperBound.value();
    m_closedDoorAngleLowerBound.value() = other.m_closedDoorAngleLowerBound.value();
    m_closedDoorAngleUpperBound.value() = other.m_closedDoorAngleUpperBound.value();
    m_open = other.m_open;
    m_centre = other.m_centre;
  }
  return *this;
}

OxLatchedDoorLinks::~OxLatchedDoorLinks() = default;

bool OxLatchedDoorLinks::operator==(OxLatchedDoorLinks const& other) const {
  return OxBaseLinkInteractions::operator==(other) && latchType() == other.latchType() &&
         springConstant() == other.springConstant() && damperConstant() == other.damperConstant() &&
         manipulatorIndex() == other.manipulatorIndex() && doorLinkIndex() == other.doorLinkIndex() &&
         handleLinkIndex() == other.handleLinkIndex() &&
         unlatchingAngleLowerBound() == other.unlatchingAngleLowerBound() &&
         unlatchingAngleUpperBound() == other.unlatchingAngleUpperBound() &&
         closedDoorAngleLowerBound() == other.closedDoorAngleLowerBound() &&
         closedDoorAngleUpperBound() == other.closedDoorAngleUpperBound();
}

OxXmlObject* OxLatchedDoorLinks::clone() const { return new OxLatchedDoorLinks(*this); }

OxXmlObject* OxLatchedDoorLinks::newObject() const { return new OxLatchedDoorLinks(); }

// The exact type is compared before the cast, so null and objects of a derived class give false.
bool OxLatchedDoorLinks::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) && *this == *static_cast<OxLatchedDoorLinks const*>(other);
}

bool OxLatchedDoorLinks::xmlInit() {
  registerLatchTypeEnumerations();
  return OxBaseLinkInteractions::xmlInit();
}

bool OxLatchedDoorLinks::read(OxXmlReader& reader) { return OxBaseLinkInteractions::read(reader); }

bool OxLatchedDoorLinks::write(OxXmlWriter& writer) const { return OxBaseLinkInteractions::write(writer); }

// read and write add nothing of their own, so a new parameter joins the XML form by being
// registered here. The latch state is left out because it belongs to a run, not to the door's
// description.
void OxLatchedDoorLinks::registerComponents() {
  OxBaseLinkInteractions::registerComponents();
  registerComponent(OxManip::OxLatchTypeToken, &m_latchType);
  registerComponent(OxManip::OxSpringConstantToken, &m_springConstant);
  registerComponent(OxManip::OxDamperConstantToken, &m_damperConstant);
  registerComponent(OxManip::OxManipulatorIdToken, &m_manipulatorId);
  registerComponent(OxManip::OxDoorLinkIdToken, &m_doorLinkId);
  registerComponent(OxManip::OxHandleLinkIdToken, &m_handleLinkId);
  registerComponent(OxManip::OxUnlatchingAngleLowerBoundToken, &m_unlatchingAngleLowerBound);
  registerComponent(OxManip::OxUnlatchingAngleUpperBoundToken, &m_unlatchingAngleUpperBound);
  registerComponent(OxManip::OxClosedDoorAngleLowerBoundToken, &m_closedDoorAngleLowerBound);
  registerComponent(OxManip::OxClosedDoorAngleUpperBoundToken, &m_closedDoorAngleUpperBound);
}

// A new latch type needs its name here and a decision in hingeMoment, which treats every value
// other than ClosedWithTurn as a latch that catches without the handle.
void OxLatchedDoorLinks::registerLatchTypeEnumerations() {
  m_latchType.setEnumString(ClosedWithTurn, "closedWithTurn");
  m_latchType.setEnumString(ClosedWithoutTurn, "closedWithoutTurn");
}

OxToken OxLatchedDoorLinks::token() const { return classToken(); }

OxToken const& OxLatchedDoorLinks::classToken() { return OxManip::OxLatchedDoorLinksToken; }

OxLatchedDoorLinks OxLatchedDoorLinks::testObject() {
  OxLatchedDoorLinks door;
  door.setManipulatorIndex(0);
  door.setDoorLinkIndex(0);
  door.setHandleLinkIndex(1);
  door.setClosedDoorAngleLowerBound(-0.03490658503988659);
  door.setClosedDoorAngleUpperBound(0.03490658503988659);
  door.setUnlatchingAngleLowerBound(0.7853981633974483);
  door.setUnlatchingAngleUpperBound(1.5707963267948966);
  door.setSpringConstant(1000000.0);
  door.setDamperConstant(2000.0);
  door.setLatchType(ClosedWithTurn);
  return door;
}

// A door exactly on a closed bound starts closed. With the bounds -0.0349 and 0.0349 the centre is
// 0, and a door at 0.785 starts open. The setters of the closed bounds leave the centre alone, so
// bounds changed after the start move it only when init is called again.
bool OxLatchedDoorLinks::init(double doorAngle) const {
  m_centre = (closedDoorAngleLowerBound() + closedDoorAngleUpperBound()) / 2.0;
  m_open = closedDoorAngleLowerBound() > doorAngle || doorAngle > closedDoorAngleUpperBound();
  m_initialized = true;
  return m_open;
}

// A call that changes the open flag returns 0; the new state shows in the moment from the next
// call on. A door exactly on a closed bound changes nothing, since opening needs an angle beyond
// the bound and latching needs one strictly inside.
double OxLatchedDoorLinks::hingeMoment(double door, double rate, double handle) const {
  double const k = springConstant();
  double const c = damperConstant();
  double const lower = closedDoorAngleLowerBound();
  double const upper = closedDoorAngleUpperBound();
  bool const turned = unlatchingAngleLowerBound() <= handle && handle <= unlatchingAngleUpperBound();
  bool const inside = lower < door && door < upper;
  if (!m_open) {
    // The latch holds here without looking at the closed range. With testObject's values, a door
    // at 0.00873 moving at 0.1 gives -(1e6 * 0.00873 + 2000 * 0.1), about -8927, back towards the
    // centre at 0.
    if (!turned) return -(k * (door - m_centre) + c * rate);
    // Turning the handle releases the spring but does not open the latch by itself: if the handle
    // is let go while the door is still in the closed range, the door is held again.
    if (door < lower || door > upper) m_open = true;
    return 0.0;
  }
  if (!turned && latchType() == ClosedWithTurn) {
    if (!inside) return 0.0;
    // Without the turned handle this latch cannot catch: the door is pushed
    // back out of the closed range towards the nearer bound.
    double const bound = door > m_centre ? upper : lower;
    // With testObject's values, a door at 0.0262 has the upper bound 0.0349 as its nearer one, so
    // the spring part is 1e6 * 0.0087, about 8727. A door exactly at the centre takes the lower
    // bound.
    return k * (bound - door) + c * rate;
  }
  // Reached with a turned handle or with a latch that needs none. The spring sets in at a later
  // call, once the handle is not turned.
  if (inside) m_open = false;
  return 0.0;
}

void OxLatchedDoorLinks::forceBetweenLinks(OxSystemActiveState& state, OxManipulatorSystem const&, double const&,
                                           OxXmlVectorType<OxManipulatorExternalForce>& forces) const {
  unsigned int const m = manipulatorIndex();
  unsigned int const d = doorLinkIndex();
  unsigned int const h = handleLinkIndex();
  OxSystemActiveState::ManipulatorActiveStates const& active = state.manipulatorActiveStateVector();
  if (m >= active.size() || m >= forces.size()) {
    Ox::Print::instance().write(4, "%s", ManipulatorMessage);
    return;
  }
  OxManipulatorActiveState const& manipulatorState = active[m];
  OxPositionState::JointVector const& q = manipulatorState.activePositionState().positionState().jointPositions();
  OxVelocityState::JointVector const& rates =
      manipulatorState.activeVelocityState().velocityState().jointVelocities();
  // The handle's rate plays no part in the model, so h is not checked against the rates.
  if (d >= q.size() || h >= q.size() || d >= rates.size() || !hasForceEntry(forces, m, d)) {
    Ox::Print::instance().write(4, "%s", LinkMessage);
    return;
  }
  double const handle = q[h].value();
  double const door = q[d].value();
  double const rate = rates[d].value();
  // The start state depends on the door angle, which is first known here.
  if (!m_initialized) init(door);
  double const tau = hingeMoment(door, rate, handle);
  // Added, not assigned, so that what the entry already holds stays. The moment is the second
  // vector, which puts tau at index 5, where selfTest reads it.
  forces[m][d] += OxGeneralForce(OxVector(), OxVector(0.0, 0.0, tau));
}

bool OxLatchedDoorLinks::selfTest() const {
  OxLatchedDoorLinks const sample = testObject();
  bool result = OxXml::roundTripSelfTest(sample, "OxLatchedDoorLinks.xml", classToken(),
                                         OxXml::OxRoundTripChecks::FileOnly);

  OxXmlVectorType<OxManipulatorExternalForce> forces(1);
  forces[0].resize(2);
  OxSystemActiveState state;
  state.manipulatorActiveStateVector().resize(1);
  OxManipulatorSystem const system;
  OxPositionState position;
  position.jointPositions().assign(2, OxXmlBasicType<double>(0.0));
  OxVelocityState velocity;
  velocity.jointVelocities().assign(2, OxXmlBasicType<double>(0.0));
  velocity.jointVelocities()[0] = 0.1;
  state.manipulatorActiveStateVector()[0].activeVelocityState().setVelocityState(velocity);

  double const pi = 3.14159265358979323846;
  // Door angle, handle angle and what the hinge moment must be: latched and
  // held, unlatched by the turned handle, opened, swinging free, and pushed
  // back out of the closed range without the turned handle.
  enum Expect { Negative, Zero, Positive };
  struct Case {
    double door;
    double handle;
    Expect expect;
  };
  // The cases must run in this order, because the sample keeps its latch state between them. Door
  // 0.0087 starts closed and is held; handle 0.873 lies within 0.785 to 1.571 and releases it;
  // door 0.785 then sets the open flag; handle 0.175 is not turned, but the door is outside the
  // closed range. Door 0.0262 is pushed out because the latch is open; run alone, it would start
  // closed and give a negative moment.
  Case const cases[] = {{pi / 360.0, 0.0, Negative},
                        {pi / 360.0, 5.0 * pi / 18.0, Zero},
                        {pi / 4.0, 5.0 * pi / 18.0, Zero},
                        {pi / 4.0, pi / 18.0, Zero},
                        {pi / 120.0, pi / 18.0, Positive}};
  double const time = 0.0;
  for (Case const& c : cases) {
    position.jointPositions()[0] = c.door;
    position.jointPositions()[1] = c.handle;
    state.manipulatorActiveStateVector()[0].activePositionState().setPositionState(position);
    // forceBetweenLinks adds to the entry, so without this reset the first case's moment of about
    // -8927 would still be there when the second expects zero.
    forces[0].setToZeros();
    sample.forceBetweenLinks(state, system, time, forces);
    OxGeneralForce const& f = forces[0][0];
    switch (c.expect) {
      case Negative:
        result = result && f[5] < -1.0;
        break;
      case Zero:
        result = result && f.approxEq(OxGeneralForce(), 1e-6);
        break;
      case Positive:
        result = result && f[5] > 1.0;
        break;
    }
  }
  return result;
}
