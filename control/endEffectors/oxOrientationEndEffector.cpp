/*
 * Controls the orientation of one link and leaves its position free. The target orientation is the
 * link's primary frame orientation times a stored offset, and velocity, acceleration, Jacobian and
 * weights each take three entries beginning at an index the caller gives. Each calculation looks
 * the link up again in the manipulator passed in, so a missing link shows up per call: as an
 * unchanged output, as zeros or as a printed warning, depending on the method. The filter methods
 * compare the actual with the desired orientation and return a corrected angular velocity. The
 * editing methods exchange the offset, the filter threshold and the constraint flag as six texts.
 */
#include "control/endEffectors/oxOrientationEndEffector.h"

#include <algorithm>
#include <typeinfo>

#include "control/endEffectors/oxEndEffectorSelfTest.h"
#include "control/oxControlTokens.h"
#include "foundCore/oxStringConversions.h"
#include "geometry/spatial/oxGeneralMotion.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/state/oxManipActiveState.h"
#include "xml/oxSelfTestRoundTrip.h"

OxOrientationEndEffector::OxOrientationEndEffector() {
  // The count and the order of the labels are a contract with editableValues and
  // setEditableValues: places 0 to 3 hold angle and axis, 4 the threshold and 5 the constraint
  // flag. Change all of them together.
  setEditableValueCount(6);
  setEditingLabels({"angle", "axis_x", "axis_y", "axis_z", "filter_threshold", "is_hard_constraint"});
}

OxOrientationEndEffector::OxOrientationEndEffector(OxOrientationEndEffector const& other)
    : OxEndEffector(other),
      m_orientation(other.m_orientation),
      m_errorWeight(other.m_errorWeight),
      m_motionFilter(other.m_motionFilter) {}

OxOrientationEndEffector& OxOrientationEndEffector::operator=(OxOrientationEndEffector const& other) {
  if (this != &other) {
    // Takes over what the base class holds, which operator== compares along with the three members
    // below.
    OxEndEffector::operator=(other);
    m_orientation.value() = other.m_orientation.value();
    m_errorWeight.value() = other.m_errorWeight.value();
    m_motionFilter = other.m_motionFilter;
  }
  return *this;
}

bool OxOrientationEndEffector::operator==(OxOrientationEndEffector const& other) const {
  return OxEndEffector::operator==(other) && m_orientation.value() == other.m_orientation.value() &&
         m_motionFilter == other.m_motionFilter && m_errorWeight.value() == other.m_errorWeight.value();
}

OxToken const& OxOrientationEndEffector::classToken() { return OxControl::OxOrientationEndEffectorToken; }

OxToken const& OxOrientationEndEffector::token() const { return classToken(); }

OxOrientationEndEffector OxOrientationEndEffector::testObject() {
  // Only the link identifier and the orientation are set; the error weight and the motion filter
  // keep their defaults, so the round trip in selfTest covers these two with default values only.
  OxOrientationEndEffector result;
  result.setLinkIdentifier("testString");
  result.setOrientation(OxOrientation::testObject());
  return result;
}

OxXmlObject* OxOrientationEndEffector::clone() const { return new OxOrientationEndEffector(*this); }

OxXmlObject* OxOrientationEndEffector::newObject() const { return new OxOrientationEndEffector(); }

bool OxOrientationEndEffector::equality(OxXmlObject const* other) const {
  // A null pointer must be ruled out before typeid, which throws on it; the exact type match then
  // makes the cast valid.
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxOrientationEndEffector const*>(other);
}

bool OxOrientationEndEffector::selfTest() const {
  // Kept in a variable so that the derivative check below runs even after a failed round trip.
  bool const result = OxXml::roundTripSelfTest(testObject(), "OxOrientationEndEffector.xml",
                                               OxControl::OxOrientationEndEffectorToken);
  OxOrientationEndEffector a = testObject();
  return OxEndEffectorSelfTest::accelerationMatchesVelocityDerivative(a, 1e-7) && result;
}

void OxOrientationEndEffector::registerComponents() {
  // The base class registers its own components here; without this call they would be missing from
  // what this class registers.
  OxEndEffector::registerComponents();
  registerComponent(OxControl::OxOrientationToken, &m_orientation);
  registerComponent(OxControl::OxErrorWeightToken, &m_errorWeight);
  // Saved like the frame kinds' filter, so that an edited threshold
  // survives; a document without it keeps the reader's filter.
  registerComponent(OxControl::OxMotionFilterToken, &m_motionFilter);
}

void OxOrientationEndEffector::calculatePlacement(OxIndividualManipulator const& manipulator,
                                                  OxManipulatorActiveState& state,
                                                  OxCoordinateSystemTransformation& placement) const {
  OxManipulatorLink const* link = endEffectorLinkOrWarn(
      manipulator,
      "OxOrientationEndEffector::calculateFramePlacement():  bad label on frame end effector: %s.\n");
  // With no link the caller's placement stays untouched, so it should hold a meaningful value
  // before the call.
  if (link == nullptr) return;
  // The offset stands on the right because it is given in the link's primary frame. Only an
  // orientation is passed on, so the translation of the placement does not tell where the link is.
  placement = OxCoordinateSystemTransformation(
      link->primaryFrameInSystem(state.activePositionState()).orientation() * m_orientation.value());
}

void OxOrientationEndEffector::calculateVelocity(OxIndividualManipulator const& manipulator,
                                                 OxManipulatorActiveState& state, ValueVector& values,
                                                 unsigned int index) const {
  // These zeros are what the caller gets when the link is not found; no warning is printed on this
  // path. The stored offset does not appear because a constant rotation relative to the link
  // leaves its angular velocity unchanged.
  OxVector w(0, 0, 0);
  if (OxManipulatorLink const* link = endEffectorLink(manipulator))
    w = link->primaryFrameVelocityInSystem(state).angular();
  values.resize(index + 3);
  values[index].value() = w.x;
  values[index + 1].value() = w.y;
  values[index + 2].value() = w.z;
}

void OxOrientationEndEffector::calculateAcceleration(OxIndividualManipulator const& manipulator,
                                                     OxManipulatorActiveState& state, ValueVector& values,
                                                     unsigned int index) const {
  OxVector alpha(0, 0, 0);
  // The link's acceleration comes in the axes of its own DH frame, so it is rotated by that
  // frame's orientation into system axes. A missing link leaves the zeros in place without a
  // warning.
  if (OxManipulatorLink const* link = endEffectorLink(manipulator))
    alpha = link->dhFrameInSystem(state.activePositionState()).orientation() *
            link->dhFrameAccelerationInLocal(state).angular();
  // Grows the vector only when it is too short, so entries of other end-effectors behind these
  // three survive. With index 3, a length of 4 becomes 6 and a length of 9 stays 9.
  if (values.size() < index + 3) values.resize(index + 3);
  values[index].value() = alpha.x;
  values[index + 1].value() = alpha.y;
  values[index + 2].value() = alpha.z;
}

void OxOrientationEndEffector::insertJacobianComponent(OxIndividualManipulator const& manipulator,
                                                       unsigned int first,
                                                       OxEndEffectorRelativeLinkData const& relative,
                                                       bool isFixedBase, OxManipulatorActiveState& state,
                                                       OxReArray& J) const {
  // Sizing comes before the link lookup, so J is sized even when the link is missing and no rows
  // are inserted. A base that is not fixed adds m_theBaseDof to the joint count.
  rightSizeJacobian(first, manipulator.jointDof() + (isFixedBase ? 0 : m_theBaseDof), J);
  OxManipulatorLink const* link = endEffectorLinkOrWarn(
      manipulator,
      "OxOrientationEndEffector::insertJacobianComponent(): bad label on frame end effector: %s.\n");
  if (link == nullptr) return;
  // The zero vector serves as the point on the link, since the angular motion of a rigid body is
  // the same at all its points. The pair 3, 3 must agree with the one in insertSparsityComponent,
  // or the marked pattern would no longer describe the rows inserted here.
  insertFrameMotionRows(manipulator, *link, OxVector::zeroVector(), relative, isFixedBase,
                        state.activePositionState(), 3, 3, first, J,
                        "OxOrientationEndEffector::insertJacobianComponent()");
}

void OxOrientationEndEffector::insertSparsityComponent(OxIndividualManipulator const& manipulator,
                                                       unsigned int first,
                                                       OxEndEffectorRelativeLinkData const& relative,
                                                       bool isFixedBase, SparsityMatrix& S) const {
  // Uses the same width as insertJacobianComponent, so that the columns of S and J correspond.
  rightSizeSparsityDescriptionMatrix(first, manipulator.jointDof() + (isFixedBase ? 0 : m_theBaseDof), S);
  OxManipulatorLink const* link = endEffectorLinkOrWarn(
      manipulator,
      "OxOrientationEndEffector::insertSparsityComponent(): bad label on point end effector: %s.\n");
  // Unlike in insertJacobianComponent, a missing link does not end the method here: the null
  // pointer is passed on to markFrameMotionRows.
  markFrameMotionRows(manipulator, link, relative, isFixedBase, 3, 3, first, S,
                      "OxOrientationEndEffector::insertSparsityComponent()");
}

void OxOrientationEndEffector::insertErrorWeightComponent(unsigned int first, OxReArray& W) const {
  double const w = m_errorWeight.value();
  // One weight serves all three rows, so no rotation axis is favoured: a weight of 2 gives {2, 2,
  // 2}.
  double const weights[3] = {w, w, w};
  insertWeights(first, 3, weights, W);
}

void OxOrientationEndEffector::filterFrameEndEffectorVelocity(OxIndividualManipulator const& manipulator,
                                                              OxCoordinateSystemTransformation const& desired,
                                                              OxGeneralMotion const& desiredVelocity,
                                                              double timeStep,
                                                              OxManipulatorActiveState& state,
                                                              OxGeneralMotion& filtered) const {
  OxCoordinateSystemTransformation actual;
  // Run before the link test because this call prints the warning for a missing link, while the
  // lookup below is silent.
  calculatePlacement(manipulator, state, actual);
  if (endEffectorLink(manipulator) == nullptr) {
    filtered = OxGeneralMotion();
    return;
  }
  // Replaces the translation by the desired one, so the filter sees no position error and corrects
  // the orientation alone.
  actual = OxCoordinateSystemTransformation(desired.translation(), actual.orientation());
  m_motionFilter.calculateGeneralMotion(actual, desired, desiredVelocity, timeStep, filtered);
}

void OxOrientationEndEffector::filterEndEffectorVelocity(OxIndividualManipulator const& manipulator,
                                                         OxCoordinateSystemTransformation const& desired,
                                                         ValueVector const& desiredVelocity, double timeStep,
                                                         OxManipulatorActiveState& state,
                                                         ValueVector& filtered) const {
  double f[3] = {0.0, 0.0, 0.0};
  // A short input is padded with zeros and values beyond the third are ignored: {0.1, 0.2} becomes
  // (0.1, 0.2, 0).
  for (unsigned int i = 0; i < std::min(desiredVelocity.size(), 3u); ++i) f[i] = desiredVelocity[i].value();
  OxGeneralMotion m;
  filterFrameEndEffectorVelocity(manipulator, desired,
                                 OxGeneralMotion(OxVector(0, 0, 0), OxVector(f[0], f[1], f[2])), timeStep,
                                 state, m);
  // The input was fully read above, so desiredVelocity and filtered may be the same vector. Just
  // the angular part is returned; the linear part of the motion is dropped.
  filtered.resize(3);
  filtered[0].value() = m.angular().x;
  filtered[1].value() = m.angular().y;
  filtered[2].value() = m.angular().z;
}

// Takes the rotation that leads from the first orientation to the second and weights its angle: an
// angle of 0.5 with a weight of 2 gives 1. Translations play no part, so two frames that differ
// only in position have no difference here. The axis is needed for the call but not used.
double OxOrientationEndEffector::difference(OxCoordinateSystemTransformation const& from,
                                            OxCoordinateSystemTransformation const& to) const {
  double angle = 0.0;
  OxVector axis;
  (from.orientation().inverse() * to.orientation()).getAngleAxis(angle, axis);
  return m_errorWeight.value() * angle;
}

double OxOrientationEndEffector::minimumTime(OxCoordinateSystemTransformation const& from,
                                             OxCoordinateSystemTransformation const& to) const {
  return timeAtMotionThreshold(from, to);
}

OxEndEffector::StringVector const& OxOrientationEndEffector::editableValues() const {
  // The buffer is refilled at each call and returned by reference, so a caller that wants to keep
  // the texts, or compare them with later ones, must copy them.
  StringVector& buffer = editableValueBuffer();
  buffer.resize(editableValueCount());
  writeAngleAxis(m_orientation.value(), 0);
  buffer[4].value() = OxDOUBLE2STRING(motionThreshold());
  buffer[5].value() = hardConstraintText(isHardConstraint());
  return buffer;
}

void OxOrientationEndEffector::setEditableValues(StringVector const& values) {
  // A list of the wrong length is dropped without a message and changes nothing. The test also
  // guards the fixed places 4 and 5 read below.
  if (values.size() != editableValueCount()) return;
  m_orientation.value() = readAngleAxis(values, 0);
  setMotionThreshold(OxSTRING2DOUBLE(values[4].value()));
  setIsHardConstraint(hardConstraintFromText(values[5].value()));
}
