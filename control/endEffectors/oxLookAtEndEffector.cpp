/*
 * Steers a link so that a target comes onto the line of sight of a frame fixed to it, using two
 * rows that hold the focus point's sideways motion. Placement, velocity, acceleration, Jacobian
 * and filter are built on the same focus offset and turn system-axis vectors into focus axes,
 * keeping y and z. Their row order and axes must therefore stay in step: a change to the frame
 * convention in one method has to be made in the others. The Jacobian goes through a mutable
 * scratch matrix, so calls on one object share state even though they are const.
 */
#include "control/endEffectors/oxLookAtEndEffector.h"

#include <typeinfo>

#include "control/endEffectors/oxEndEffectorSelfTest.h"
#include "control/endEffectors/oxFrameEndEffector.h"
#include "control/oxControlTokens.h"
#include "foundCore/oxStringConversions.h"
#include "geometry/spatial/oxGeneralMotion.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/state/oxManipActiveState.h"
#include "xml/oxSelfTestRoundTrip.h"

OxLookAtEndEffector::OxLookAtEndEffector() {
  setFrameEditing();
  setEditableValueCount(10);
  addEditingLabel("focal_length");
}

// The scratch rows are left out on purpose of the copy: insertJacobianComponent resizes and clears
// them before each use, so they carry nothing between calls. The same holds for assignment and
// comparison.
OxLookAtEndEffector::OxLookAtEndEffector(OxLookAtEndEffector const& other)
    : OxEndEffector(other),
      m_frame(other.m_frame),
      m_linearErrorWeight(other.m_linearErrorWeight),
      m_motionFilter(other.m_motionFilter),
      m_focusDistance(other.m_focusDistance) {}

OxLookAtEndEffector& OxLookAtEndEffector::operator=(OxLookAtEndEffector const& other) {
  if (this != &other) {
    OxEndEffector::operator=(other);
    m_frame = other.m_frame;
    m_linearErrorWeight.value() = other.m_linearErrorWeight.value();
    m_motionFilter = other.m_motionFilter;
    m_focusDistance.value() = other.m_focusDistance.value();
  }
  return *this;
}

bool OxLookAtEndEffector::operator==(OxLookAtEndEffector const& other) const {
  return OxEndEffector::operator==(other) && m_frame == other.m_frame &&
         m_motionFilter == other.m_motionFilter &&
         m_linearErrorWeight.value() == other.m_linearErrorWeight.value() &&
         m_focusDistance.value() == other.m_focusDistance.value();
}

OxToken const& OxLookAtEndEffector::classToken() { return OxControl::OxLookAtEndEffectorToken; }

OxToken const& OxLookAtEndEffector::token() const { return classToken(); }

OxLookAtEndEffector OxLookAtEndEffector::testObject() {
  OxLookAtEndEffector result;
  result.setLinkIdentifier("testString");
  result.setFrame(OxCoordinateSystemTransformation::testObject());
  return result;
}

OxXmlObject* OxLookAtEndEffector::clone() const { return new OxLookAtEndEffector(*this); }

OxXmlObject* OxLookAtEndEffector::newObject() const { return new OxLookAtEndEffector(); }

// Comparing dynamic types first makes the cast valid and keeps an object of a derived class from
// equalling a plain one. Null compares unequal.
bool OxLookAtEndEffector::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxLookAtEndEffector const*>(other);
}

bool OxLookAtEndEffector::selfTest() const {
  bool const result =
      OxXml::roundTripSelfTest(testObject(), "OxLookAtEndEffector.xml", OxControl::OxLookAtEndEffectorToken);
  OxLookAtEndEffector a = testObject();
  // The round trip has already run at this point, and its result is tested last, so a failed round
  // trip does not skip the derivative check.
  return OxEndEffectorSelfTest::accelerationMatchesVelocityDerivative(a, 1e-7) && result;
}

void OxLookAtEndEffector::registerComponents() {
  OxEndEffector::registerComponents();
  registerComponent(OxControl::OxFrameToken, &m_frame);
  registerComponent(OxControl::OxLinearErrorWeightToken, &m_linearErrorWeight);
  registerComponent(OxControl::OxMotionFilterToken, &m_motionFilter);
  registerComponent(OxControl::OxFocusDistanceToken, &m_focusDistance);
}

// Works on a copy, so the stored frame is unchanged. The translation acts along the frame's own x
// axis: with an unrotated frame at (0, 0, 2) and focus distance 3, the offset's origin is (3, 0,
// 2). A distance of 0 gives back the frame itself.
OxCoordinateSystemTransformation OxLookAtEndEffector::focusOffset() const {
  OxCoordinateSystemTransformation offset = m_frame;
  offset.outboardTransformBy(OxVector(m_focusDistance.value(), 0.0, 0.0));
  return offset;
}

void OxLookAtEndEffector::calculatePlacement(OxIndividualManipulator const& manipulator,
                                             OxManipulatorActiveState& state,
                                             OxCoordinateSystemTransformation& placement) const {
  offsetPlacement(manipulator, state, focusOffset(),
                  "OxLookAtEndEffector::calculateFramePlacement():  bad label on frame end effector: %s.\n",
                  placement);
}

void OxLookAtEndEffector::calculateVelocity(OxIndividualManipulator const& manipulator,
                                            OxManipulatorActiveState& state, ValueVector& values,
                                            unsigned int index) const {
  OxVector v(0, 0, 0);
  if (OxManipulatorLink const* link = endEffectorLink(manipulator)) {
    OxCoordinateSystemTransformation const offset = focusOffset();
    OxVector w;
    OxFrameEndEffector::frameVelocity(*link, offset.translation(), state, v, w);
    // Brings the velocity from system axes into focus axes. The x component, motion along the line
    // of sight, is then dropped because it does not change where the frame points.
    v = (link->primaryFrameInSystem(state.activePositionState()) * offset).orientation().inverse() * v;
  }
  values.resize(index + 2);
  values[index].value() = v.y;
  values[index + 1].value() = v.z;
}

void OxLookAtEndEffector::calculateAcceleration(OxIndividualManipulator const& manipulator,
                                                OxManipulatorActiveState& state, ValueVector& values,
                                                unsigned int index) const {
  OxVector a(0, 0, 0);
  if (OxManipulatorLink const* link = endEffectorLink(manipulator)) {
    OxCoordinateSystemTransformation const offset = focusOffset();
    OxVector v, w, alpha;
    // The linear and angular velocities are needed as well as the accelerations, since the
    // correction for the turning axes below is built from both.
    OxFrameEndEffector::frameVelocity(*link, offset.translation(), state, v, w);
    OxFrameEndEffector::frameAcceleration(*link, offset, state, a, alpha);
    OxOrientation const inverse =
        (link->primaryFrameInSystem(state.activePositionState()) * offset).orientation().inverse();
    // Focus axes turn with the frame: the rows' rate loses w x v.
    a = inverse * a - (inverse * w).cross(inverse * v);
  }
  if (values.size() < index + 2) values.resize(index + 2);
  values[index].value() = a.y;
  values[index + 1].value() = a.z;
}

void OxLookAtEndEffector::insertJacobianComponent(OxIndividualManipulator const& manipulator,
                                                  unsigned int first,
                                                  OxEndEffectorRelativeLinkData const& relative,
                                                  bool isFixedBase, OxManipulatorActiveState& state,
                                                  OxReArray& J) const {
  unsigned int const columns = manipulator.jointDof() + (isFixedBase ? 0 : m_theBaseDof);
  // Sizing comes before the link lookup, so a bad label still returns with J sized for these two
  // rows.
  rightSizeJacobian(first, columns, J);
  OxManipulatorLink const* link = endEffectorLinkOrWarn(
      manipulator, "OxLookAtEndEffector::insertJacobianComponent(): bad label on frame end effector: %s.\n");
  if (link == nullptr) return;
  // All three system components are needed, although two rows result, because the rotation mixes
  // them. Clearing to 0 removes what an earlier call left and gives zeros in columns that the
  // link's motion does not reach, including base columns that are skipped.
  m_systemRows.resize(3);
  for (unsigned int i = 0; i < 3; ++i) m_systemRows[i].assign(columns, 0.0);
  OxManipulatorActivePositionState& positions = state.activePositionState();
  OxCoordinateSystemTransformation const offset = focusOffset();
  // The focus point's motion relative to the system; a relative link only
  // keeps the base columns empty, as for every kind.
  insertFrameMotionRows(manipulator, *link, offset.translation(),
                        OxEndEffectorRelativeLinkData::referenceObject(),
                        isFixedBase || relative.isRelativeLink(), positions, 0, 3, 0, m_systemRows,
                        "OxLookAtEndEffector::insertJacobianComponent()");
  // Each column is the focus point's velocity for a unit rate of one joint or base freedom, so it
  // rotates like any velocity. With the focus frame turned 90 degrees about z, a column (1, 0, 0)
  // becomes y = -1, z = 0, while (0, 1, 0) lies along the line of sight and gives 0 in both rows.
  OxOrientation const inverse = (link->primaryFrameInSystem(positions) * offset).orientation().inverse();
  for (unsigned int j = 0; j < columns; ++j) {
    OxVector const v = inverse * OxVector(m_systemRows[0][j], m_systemRows[1][j], m_systemRows[2][j]);
    J[first][j] = v.y;
    J[first + 1][j] = v.z;
  }
}

void OxLookAtEndEffector::insertSparsityComponent(OxIndividualManipulator const& manipulator,
                                                  unsigned int first,
                                                  OxEndEffectorRelativeLinkData const& relative,
                                                  bool isFixedBase, SparsityMatrix& S) const {
  unsigned int const n = manipulator.jointDof();
  rightSizeSparsityDescriptionMatrix(first, n + (isFixedBase ? 0 : m_theBaseDof), S);
  OxManipulatorLink const* link = endEffectorLinkOrWarn(
      manipulator, "OxLookAtEndEffector::insertSparsityComponent(): bad label on point end effector: %s.\n");
  // Marks the link's chain in both rows. With relative data the reference link's chain is marked
  // too, and the return that follows leaves the base columns unmarked even for a free base.
  if (link != nullptr) markChain(*link, first, 2, S);
  if (relative.isRelativeLink()) {
    if (OxManipulatorLink const* reference =
            relativeLink(manipulator, relative, "OxLookAtEndEffector::insertSparsityComponent()"))
      markChain(*reference, first, 2, S);
    return;
  }
  if (isFixedBase) return;
  // Reached only for a free base without a relative link. Base columns follow the joint columns,
  // starting at n, the same layout the Jacobian is sized for.
  for (unsigned int i = 0; i < 2; ++i)
    for (unsigned int c = 0; c < m_theBaseDof; ++c) S[first + i][n + c] = true;
}

void OxLookAtEndEffector::insertErrorWeightComponent(unsigned int first, OxReArray& W) const {
  // Both sideways directions share one weight, so neither is preferred when errors are traded off.
  double const weights[2] = {m_linearErrorWeight.value(), m_linearErrorWeight.value()};
  insertWeights(first, 2, weights, W);
}

void OxLookAtEndEffector::filterFrameEndEffectorVelocity(OxIndividualManipulator const& manipulator,
                                                         OxCoordinateSystemTransformation const& desired,
                                                         OxGeneralMotion const& desiredVelocity,
                                                         double timeStep, OxManipulatorActiveState& state,
                                                         OxGeneralMotion& filtered) const {
  OxCoordinateSystemTransformation current;
  // Runs before the link check so that a bad label gives its warning here; the zero motion is then
  // returned without using the placement.
  calculatePlacement(manipulator, state, current);
  if (endEffectorLink(manipulator) == nullptr) {
    filtered = OxGeneralMotion();
    return;
  }
  // Only the error across the line of sight counts.
  OxOrientation const& R = current.orientation();
  // The error is taken into focus axes so that its part along the line of sight can be removed.
  // With the focus frame unrotated at the origin and the target at (5, 0.2, 0), d becomes (0, 0.2,
  // 0), and the filter is asked to move 0.2 sideways rather than 5 forward.
  OxVector d = R.inverse() * (desired.translation() - current.translation());
  d.x = 0.0;
  OxCoordinateSystemTransformation const target(current.translation() + R * d, desired.orientation());
  m_motionFilter.calculateGeneralMotion(current, target, desiredVelocity, timeStep, filtered);
}

void OxLookAtEndEffector::filterEndEffectorVelocity(OxIndividualManipulator const& manipulator,
                                                    OxCoordinateSystemTransformation const& desired,
                                                    ValueVector const&, double timeStep,
                                                    OxManipulatorActiveState& state,
                                                    ValueVector& filtered) const {
  OxCoordinateSystemTransformation current;
  OxGeneralMotion m;
  filterFrameEndEffectorVelocity(manipulator, desired, OxGeneralMotion(), timeStep, state, m);
  // The placement is needed again for its orientation, since the filtered motion is in system
  // axes. Checking the link first avoids a second warning; for a missing link the motion is
  // already zero.
  if (endEffectorLink(manipulator) != nullptr) calculatePlacement(manipulator, state, current);
  OxVector const v = current.orientation().inverse() * m.linear();
  filtered.resize(2);
  filtered[0].value() = v.y;
  filtered[1].value() = v.z;
}

double OxLookAtEndEffector::difference(OxCoordinateSystemTransformation const& from,
                                       OxCoordinateSystemTransformation const& to) const {
  return originDistance(from, to);
}

double OxLookAtEndEffector::minimumTime(OxCoordinateSystemTransformation const& from,
                                        OxCoordinateSystemTransformation const& to) const {
  return timeAtMotionThreshold(from, to);
}

OxEndEffector::StringVector const& OxLookAtEndEffector::editableValues() const {
  writeFrameEditableValues(m_frame, motionThreshold());
  // Index 9 is the last of the ten entries set up in the constructor and matches the focal_length
  // label. The returned reference is to a buffer that the next call rewrites, so copy it to keep
  // the values.
  editableValueBuffer()[9].value() = OxDOUBLE2STRING(m_focusDistance.value());
  return editableValueBuffer();
}

void OxLookAtEndEffector::setEditableValues(StringVector const& values) {
  // A list of the wrong length is ignored without a message and leaves the object unchanged.
  if (values.size() != editableValueCount()) return;
  double threshold = 0.0;
  readFrameEditableValues(values, m_frame, threshold);
  // The threshold belongs to the motion filter, not to the frame, so it is read into a local and
  // passed on through the setter.
  setMotionThreshold(threshold);
  m_focusDistance.value() = OxSTRING2DOUBLE(values[9].value());
}
