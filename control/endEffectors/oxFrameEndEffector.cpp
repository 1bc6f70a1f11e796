/*
 * Supplies the six task rows that tie a link-fixed frame to a desired placement: Jacobian,
 * sparsity marks, error weights, velocity, acceleration and the filtered velocity command.
 * Velocity and acceleration look up the link, then leave the kinematics to two static helpers; the
 * Jacobian, sparsity and weight routines hand their rows to base-class helpers. A command travels
 * from a value vector to a general motion, through the motion filter, and back to a vector. The
 * linear-then-angular row order is shared by all these paths, so it can only be changed everywhere
 * at once. Copying, comparison and registration each list the same four members.
 */
#include "control/endEffectors/oxFrameEndEffector.h"

#include <algorithm>
#include <typeinfo>

#include "control/endEffectors/oxEndEffectorSelfTest.h"
#include "control/oxControlTokens.h"
#include "geometry/spatial/oxGeneralMotion.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/state/oxManipActiveState.h"
#include "matrixUtilities/oxReArray.h"
#include "xml/oxSelfTestRoundTrip.h"
#include "xml/oxXmlRegistersAlike.h"

OxFrameEndEffector::OxFrameEndEffector() { setFrameEditing(); }

OxFrameEndEffector::OxFrameEndEffector(OxFrameEndEffector const& other)
    : OxEndEffector(other),
      m_frame(other.m_frame),
      m_linearErrorWeight(other.m_linearErrorWeight),
      m_motionFilter(other.m_motionFilter),
      m_angularErrorWeight(other.m_angularErrorWeight) {}

OxFrameEndEffector& OxFrameEndEffector::operator=(OxFrameEndEffector const& other) {
  if (this != &other) {
    OxEndEffector::operator=(other);
    m_frame = other.m_frame;
    // Only the number held by the XML wrapper is assigned, here and for the angular weight; the
    // wrapper's own assignment operator is not used.
    m_linearErrorWeight.value() = other.m_linearErrorWeight.value();
    m_motionFilter = other.m_motionFilter;
    m_angularErrorWeight.value() = other.m_angularErrorWeight.value();
  }
  return *this;
}

// Weights are compared exactly, without a tolerance, so 0.2 and 0.2000001 make two end effectors
// unequal.
bool OxFrameEndEffector::operator==(OxFrameEndEffector const& other) const {
  return OxEndEffector::operator==(other) && m_frame == other.m_frame &&
         m_motionFilter == other.m_motionFilter &&
         m_linearErrorWeight.value() == other.m_linearErrorWeight.value() &&
         m_angularErrorWeight.value() == other.m_angularErrorWeight.value();
}

OxToken const& OxFrameEndEffector::classToken() { return OxControl::OxFrameEndEffectorToken; }

OxToken const& OxFrameEndEffector::token() const { return classToken(); }

// Both weights and the motion filter keep their constructed values; only the link identifier and
// the frame are set.
OxFrameEndEffector OxFrameEndEffector::testObject() {
  OxFrameEndEffector result;
  result.setLinkIdentifier("testString");
  result.setFrame(OxCoordinateSystemTransformation::testObject());
  return result;
}

OxXmlObject* OxFrameEndEffector::clone() const { return new OxFrameEndEffector(*this); }

OxXmlObject* OxFrameEndEffector::newObject() const { return new OxFrameEndEffector(); }

// The exact typeid match is what makes the static_cast valid. A null pointer or an object of any
// other class, derived ones included, compares unequal.
bool OxFrameEndEffector::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxFrameEndEffector const*>(other);
}

bool OxFrameEndEffector::selfTest() const {
  bool const result =
      OxXml::roundTripSelfTest(testObject(), "OxFrameEndEffector.xml", OxControl::OxFrameEndEffectorToken);
  OxFrameEndEffector a = testObject();
  // The call stands left of && so that it runs even when the round trip has already failed; the
  // test passes only if both succeed.
  return OxEndEffectorSelfTest::accelerationMatchesVelocityDerivative(a, 1e-7) && result;
}

// Hands out the addresses of this object's own members, so a registration belongs to one instance
// and cannot serve a copy of it.
void OxFrameEndEffector::registerComponents() {
  OxXml::registersComponentsAlike(*this, typeid(OxFrameEndEffector));
  OxEndEffector::registerComponents();
  registerComponent(OxControl::OxFrameToken, &m_frame);
  registerComponent(OxControl::OxLinearErrorWeightToken, &m_linearErrorWeight);
  registerComponent(OxControl::OxMotionFilterToken, &m_motionFilter);
  registerComponent(OxControl::OxAngularErrorWeightToken, &m_angularErrorWeight);
}

void OxFrameEndEffector::calculatePlacement(OxIndividualManipulator const& manipulator,
                                            OxManipulatorActiveState& state,
                                            OxCoordinateSystemTransformation& placement) const {
  offsetPlacement(manipulator, state, m_frame,
                  "OxFrameEndEffector::calculateFramePlacement():  bad label on frame end effector: %s.\n",
                  placement);
}

void OxFrameEndEffector::frameVelocity(OxManipulatorLink const& link, OxVector const& offset,
                                       OxManipulatorActiveState& state, OxVector& linear, OxVector& angular) {
  OxGeneralMotion const& V = link.primaryFrameVelocityInSystem(state);
  // The offset is in primary-frame coordinates and must be turned into system axes before the
  // cross product, because V is in system axes.
  OxVector const r = link.primaryFrameInSystem(state.activePositionState()).orientation() * offset;
  angular = V.angular();
  // Rigid-body rule: the origin moves with the link plus the rotation's share. With angular
  // velocity (0, 0, 2) and r = (0.5, 0, 0) the added term is (0, 1, 0).
  linear = V.linear() + V.angular().cross(r);
}

void OxFrameEndEffector::frameAcceleration(OxManipulatorLink const& link,
                                           OxCoordinateSystemTransformation const& frame,
                                           OxManipulatorActiveState& state, OxVector& linear,
                                           OxVector& angular) {
  // The frame's origin in DH coordinates: a point fixed in the link, with the
  // centripetal term of the link's rotation.
  OxVector const t = link.primaryFrame() * frame.translation();
  OxGeneralMotion const& A = link.dhFrameAccelerationInLocal(state);
  OxVector const w = link.dhFrameVelocityInLocal(state).angular();
  OxOrientation const& R = link.dhFrameInSystem(state.activePositionState()).orientation();
  // The three terms are all in DH axes, so they are summed first and rotated to system axes once.
  // For w = (0, 0, 2) and t = (0.5, 0, 0) the last term is (-2, 0, 0), pointing back to the
  // rotation axis. No Coriolis term appears because t is constant in the link.
  linear = R * (A.linear() + A.angular().cross(t) + w.cross(w.cross(t)));
  angular = R * A.angular();
}

void OxFrameEndEffector::calculateVelocity(OxIndividualManipulator const& manipulator,
                                           OxManipulatorActiveState& state, ValueVector& values,
                                           unsigned int index) const {
  OxVector v(0, 0, 0), w(0, 0, 0);
  if (OxManipulatorLink const* link = endEffectorLink(manipulator))
    frameVelocity(*link, m_frame.translation(), state, v, w);
  // Entries past index + 6 are cut off, so stacked end effectors have to be filled in ascending
  // index: after index 6 gives 12 entries, a call with index 0 shrinks the vector to 6.
  values.resize(index + 6);
  double const rows[6] = {v.x, v.y, v.z, w.x, w.y, w.z};
  for (unsigned int i = 0; i < 6; ++i) values[index + i].value() = rows[i];
}

void OxFrameEndEffector::calculateAcceleration(OxIndividualManipulator const& manipulator,
                                               OxManipulatorActiveState& state, ValueVector& values,
                                               unsigned int index) const {
  OxVector a(0, 0, 0), alpha(0, 0, 0);
  if (OxManipulatorLink const* link = endEffectorLink(manipulator))
    frameAcceleration(*link, m_frame, state, a, alpha);
  // Unlike the velocity, this never shrinks: with 12 entries and index 0, entries 6 to 11 stay as
  // they are.
  if (values.size() < index + 6) values.resize(index + 6);
  double const rows[6] = {a.x, a.y, a.z, alpha.x, alpha.y, alpha.z};
  for (unsigned int i = 0; i < 6; ++i) values[index + i].value() = rows[i];
}

void OxFrameEndEffector::insertJacobianComponent(OxIndividualManipulator const& manipulator,
                                                 unsigned int first,
                                                 OxEndEffectorRelativeLinkData const& relative,
                                                 bool isFixedBase, OxManipulatorActiveState& state,
                                                 OxReArray& J) const {
  // Sizing comes before the link lookup, so J is prepared even when the link is missing. A free
  // base adds m_theBaseDof columns after the joint columns.
  rightSizeJacobian(first, manipulator.jointDof() + (isFixedBase ? 0 : m_theBaseDof), J);
  OxManipulatorLink const* link = endEffectorLinkOrWarn(
      manipulator, "OxFrameEndEffector::insertJacobianComponent(): bad label on frame end effector: %s.\n");
  if (link == nullptr) return;
  // Only the frame's translation is passed: the rows are in system axes, so turning the frame on
  // its link does not change them.
  insertFrameMotionRows(manipulator, *link, m_frame.translation(), relative, isFixedBase,
                        state.activePositionState(), 0, 6, first, J,
                        "OxFrameEndEffector::insertJacobianComponent()");
}

void OxFrameEndEffector::insertSparsityComponent(OxIndividualManipulator const& manipulator,
                                                 unsigned int first,
                                                 OxEndEffectorRelativeLinkData const& relative,
                                                 bool isFixedBase, SparsityMatrix& S) const {
  // The column count must stay the same expression as in insertJacobianComponent(), or the marks
  // no longer line up with the Jacobian.
  rightSizeSparsityDescriptionMatrix(first, manipulator.jointDof() + (isFixedBase ? 0 : m_theBaseDof), S);
  // The text names a point end effector, as it always has.
  OxManipulatorLink const* link = endEffectorLinkOrWarn(
      manipulator, "OxFrameEndEffector::insertSparsityComponent(): bad label on point end effector: %s.\n");
  // The link is passed on as a pointer even when null, with no early return as in the Jacobian, so
  // the helper has to handle null itself.
  markFrameMotionRows(manipulator, link, relative, isFixedBase, 0, 6, first, S,
                      "OxFrameEndEffector::insertSparsityComponent()");
}

void OxFrameEndEffector::insertErrorWeightComponent(unsigned int first, OxReArray& W) const {
  double const l = m_linearErrorWeight.value(), a = m_angularErrorWeight.value();
  // With the default weights the rows get 1, 1, 1, 0.2, 0.2, 0.2.
  double const weights[6] = {l, l, l, a, a, a};
  insertWeights(first, 6, weights, W);
}

void OxFrameEndEffector::filterFrameEndEffectorVelocity(OxIndividualManipulator const& manipulator,
                                                        OxCoordinateSystemTransformation const& desired,
                                                        OxGeneralMotion const& desiredVelocity,
                                                        double timeStep, OxManipulatorActiveState& state,
                                                        OxGeneralMotion& filtered) const {
  filterFromPlacement(manipulator, m_motionFilter, desired, desiredVelocity, timeStep, state, filtered);
}

OxGeneralMotion OxFrameEndEffector::motionFromValues(ValueVector const& values) {
  double v[6] = {0, 0, 0, 0, 0, 0};
  // Short input is padded and surplus input ignored: {1, 2} gives linear (1, 2, 0) and zero
  // angular velocity. The literal is 6u because std::min needs both arguments to have the same
  // type.
  for (unsigned int i = 0; i < std::min(values.size(), 6u); ++i) v[i] = values[i].value();
  return OxGeneralMotion(OxVector(v[0], v[1], v[2]), OxVector(v[3], v[4], v[5]));
}

void OxFrameEndEffector::filterEndEffectorVelocity(OxIndividualManipulator const& manipulator,
                                                   OxCoordinateSystemTransformation const& desired,
                                                   ValueVector const& desiredVelocity, double timeStep,
                                                   OxManipulatorActiveState& state,
                                                   ValueVector& filtered) const {
  OxGeneralMotion m;
  // Goes through the virtual general-motion form, so overriding that one also changes this vector
  // form.
  filterFrameEndEffectorVelocity(manipulator, desired, motionFromValues(desiredVelocity), timeStep, state, m);
  filtered.resize(6);
  for (unsigned int i = 0; i < 6; ++i) filtered[i].value() = m[i];
}

// Orientation does not count: two placements with the same origin but different rotation have
// difference zero.
double OxFrameEndEffector::difference(OxCoordinateSystemTransformation const& from,
                                      OxCoordinateSystemTransformation const& to) const {
  return originDistance(from, to);
}

double OxFrameEndEffector::minimumTime(OxCoordinateSystemTransformation const& from,
                                       OxCoordinateSystemTransformation const& to) const {
  return timeAtMotionThreshold(from, to);
}

// The returned reference is to the base class's buffer, which is rewritten on each call; copy the
// strings to keep them.
OxEndEffector::StringVector const& OxFrameEndEffector::editableValues() const {
  writeFrameEditableValues(m_frame, motionThreshold());
  return editableValueBuffer();
}

void OxFrameEndEffector::setEditableValues(StringVector const& values) {
  // A wrong number of values drops the whole edit without a message, leaving frame and threshold
  // unchanged.
  if (values.size() != editableValueCount()) return;
  double threshold = 0.0;
  readFrameEditableValues(values, m_frame, threshold);
  // The frame is written in place, but the threshold goes through the virtual setter, so an
  // override of it also takes part in edits.
  setMotionThreshold(threshold);
}
