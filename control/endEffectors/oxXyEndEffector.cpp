/*
 * Controls a point on a link along the x and y axes of a chosen orientation, leaving its motion
 * along that orientation's z free. Velocities, accelerations and Jacobian columns are found in
 * system axes, turned by the inverse of xyOrientation() and stripped of z, so the two-row results
 * share the same axes. The filter compares the desired and actual planar points and returns a
 * planar velocity, and the Jacobian rows relate joint and base rates to that velocity.
 * insertSparsityComponent() follows the same link chains and has to mark each column the Jacobian
 * can fill.
 */
#include "control/endEffectors/oxXyEndEffector.h"

#include <algorithm>
#include <typeinfo>

#include "control/endEffectors/oxEndEffectorSelfTest.h"
#include "control/oxControlTokens.h"
#include "foundCore/oxMath.h"
#include "foundCore/oxPrint.h"
#include "foundCore/oxStringConversions.h"
#include "geometry/spatial/oxGeneralMotion.h"
#include "geometry/spatial/oxPlanarVector.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/state/oxManipActiveState.h"
#include "matrixUtilities/oxReArray.h"
#include "xml/oxSelfTestRoundTrip.h"

OxXyEndEffector::OxXyEndEffector() {
  // Entries 0 to 2 are the point, 3 to 6 the angle and axis, and 7 the threshold. editableValues()
  // and setEditableValues() address them by number, so the three must change together.
  setEditableValueCount(8);
  setEditingLabels({"trans_x", "trans_y", "trans_z", "angle", "axis_x", "axis_y", "axis_z", "filter_threshold"});
}

OxXyEndEffector::OxXyEndEffector(OxXyEndEffector const& other)
    : OxEndEffector(other),
      m_point(other.m_point),
      m_pointMotionFilter(other.m_pointMotionFilter),
      m_xyOrientation(other.m_xyOrientation),
      m_errorWeight(other.m_errorWeight) {}

OxXyEndEffector& OxXyEndEffector::operator=(OxXyEndEffector const& other) {
  if (this != &other) {
    OxEndEffector::operator=(other);
    m_point.value() = other.m_point.value();
    m_pointMotionFilter = other.m_pointMotionFilter;
    m_xyOrientation = other.m_xyOrientation;
    m_errorWeight.value() = other.m_errorWeight.value();
  }
  return *this;
}

bool OxXyEndEffector::operator==(OxXyEndEffector const& other) const {
  return OxEndEffector::operator==(other) && m_point.value() == other.m_point.value() &&
         m_xyOrientation.value() == other.m_xyOrientation.value() &&
         m_pointMotionFilter == other.m_pointMotionFilter && m_errorWeight.value() == other.m_errorWeight.value();
}

OxToken const& OxXyEndEffector::classToken() { return OxControl::OxXyEndEffectorToken; }

OxToken const& OxXyEndEffector::token() const { return classToken(); }

OxXyEndEffector OxXyEndEffector::testObject() {
  OxXyEndEffector result;
  result.setLinkIdentifier("testString");
  result.setPoint(OxVector(1.8, 2.8, 3.8));
  result.setXyOrientation(OxOrientation(-0.7071067811865475, 0.0, 0.7071067811865475, 0.0));
  result.setErrorWeight(0.5);
  return result;
}

OxXmlObject* OxXyEndEffector::clone() const { return new OxXyEndEffector(*this); }

OxXmlObject* OxXyEndEffector::newObject() const { return new OxXyEndEffector(); }

bool OxXyEndEffector::equality(OxXmlObject const* other) const {
  // The null test guards the typeid, which would throw on a null pointer, and the type test guards
  // the cast.
  return other != nullptr && typeid(*other) == typeid(*this) && *this == *static_cast<OxXyEndEffector const*>(other);
}

bool OxXyEndEffector::selfTest() const {
  bool const result = OxXml::roundTripSelfTest(testObject(), "OxXyEndEffector.xml", OxControl::OxXyEndEffectorToken);
  OxXyEndEffector a = testObject();
  return OxEndEffectorSelfTest::accelerationMatchesVelocityDerivative(a, 1e-7) && result;
}

void OxXyEndEffector::registerComponents() {
  OxEndEffector::registerComponents();
  registerComponent(OxControl::OxPointToken, &m_point);
  registerComponent(OxControl::OxPointMotionFilterToken, &m_pointMotionFilter);
  registerComponent(OxControl::OxXyOrientationToken, &m_xyOrientation);
  registerComponent(OxControl::OxErrorWeightToken, &m_errorWeight);
}

void OxXyEndEffector::calculatePlacement(OxIndividualManipulator const& manipulator, OxManipulatorActiveState& state,
                                         OxCoordinateSystemTransformation& placement) const {
  OxManipulatorLink const* link =
      endEffectorLinkOrWarn(manipulator, "OxXyEndEffector::calculatePlacement(): bad label on end effector: %s.\n");
  if (link == nullptr) return;
  // The position stays in system axes with its z; filter2DPointEndEffectorVelocity() turns a
  // desired placement of this form into planar axes itself. When the link is missing, placement
  // keeps what the caller passed in.
  placement = OxCoordinateSystemTransformation(pointPosition(*link, m_point.value(), state.activePositionState()));
}

void OxXyEndEffector::calculate2DPointPlacement(OxIndividualManipulator const& manipulator,
                                                OxManipulatorActiveState& state, OxPlanarVector& planar) const {
  OxManipulatorLink const* link =
      endEffectorLinkOrWarn(manipulator, "OxXyEndEffector::calculate2DPointPlacement(): bad label on point end effector: %s.\n");
  if (link == nullptr) return;
  // The inverse takes system coordinates into the planar axes. If xyOrientation() is a quarter
  // turn from x towards y, the system point (0, 2, 5) becomes (2, 0, 5) and planar receives (2,
  // 0).
  OxVector const q =
      xyOrientation().inverse() * pointPosition(*link, m_point.value(), state.activePositionState());
  planar.setX(q.x);
  planar.setY(q.y);
}

void OxXyEndEffector::calculateVelocity(OxIndividualManipulator const& manipulator, OxManipulatorActiveState& state,
                                        ValueVector& values, unsigned int index) const {
  // A missing link leaves this at zero, so the two entries are still written and a caller cannot
  // tell this case from a point at rest.
  OxVector v(0.0, 0.0, 0.0);
  if (OxManipulatorLink const* link = endEffectorLink(manipulator))
    v = xyOrientation().inverse() * pointVelocity(*link, m_point.value(), state);
  values.resize(index + 2);
  values[index].value() = v.x;
  values[index + 1].value() = v.y;
}

void OxXyEndEffector::calculateAcceleration(OxIndividualManipulator const& manipulator,
                                            OxManipulatorActiveState& state, ValueVector& values,
                                            unsigned int index) const {
  OxVector a(0.0, 0.0, 0.0);
  // xyOrientation() does not turn with the link, so rotating the system acceleration is enough and
  // no terms for moving axes are needed.
  if (OxManipulatorLink const* link = endEffectorLink(manipulator))
    a = xyOrientation().inverse() * pointAcceleration(*link, m_point.value(), state);
  values.resize(index + 2);
  values[index].value() = a.x;
  values[index + 1].value() = a.y;
}

OxVector OxXyEndEffector::pointMotion(OxManipulatorLink const& jointLink, OxManipulatorLink const& pointLink,
                                      OxVector const& point, OxManipulatorActivePositionState& state) const {
  OxGeneralMotion m;
  // The motion is asked for at the point's position rather than at the joint, so the linear part
  // returned is the velocity of the point for a unit joint rate.
  unitJointMotion(jointLink, pointPosition(pointLink, point, state), state, m);
  return m.linear();
}

void OxXyEndEffector::writeColumn(OxVector const& u, unsigned int j, unsigned int first, double sign,
                                  OxReArray& J) const {
  OxVector const g = xyOrientation().inverse() * u;
  // A sign of exactly 0.0 means overwrite and is not a factor; other values scale and add. For an
  // existing column (5, 5) and g = (2, 1), a sign of -1.0 leaves (3, 4), while 0.0 leaves (2, 1).
  if (sign == 0.0) {
    J[first][j] = g.x;
    J[first + 1][j] = g.y;
  } else {
    J[first][j] += sign * g.x;
    J[first + 1][j] += sign * g.y;
  }
}

void OxXyEndEffector::insertJacobianComponent(OxIndividualManipulator const& manipulator, unsigned int first,
                                              OxEndEffectorRelativeLinkData const& relative, bool isFixedBase,
                                              OxManipulatorActiveState& state, OxReArray& J) const {
  unsigned int const n = manipulator.jointDof();
  // Sizing comes before the link lookup, so the rows exist even when a missing link ends the
  // method early.
  rightSizeJacobian(first, n + (isFixedBase ? 0 : m_theBaseDof), J);
  OxManipulatorLink const* link =
      endEffectorLinkOrWarn(manipulator, "OxXyEndEffector::insertJacobianComponent(): bad label on end effector: %s.\n");
  if (link == nullptr) return;
  OxManipulatorActivePositionState& positions = state.activePositionState();
  // Walks from the link towards the root and stops at the link without a parent. Joints off this
  // path do not move the point, so their columns are not written here, and a link index of n or
  // more has no joint column.
  for (OxManipulatorLink const* k = link; k->parentLink() != nullptr; k = k->parentLink())
    if (k->linkIndex() < n) writeColumn(pointMotion(*k, *link, m_point.value(), positions), k->linkIndex(), first, 0.0, J);
  OxVector const p = pointPosition(*link, m_point.value(), positions);
  if (relative.isRelativeLink()) {
    OxManipulatorLink const* reference =
        relativeLink(manipulator, relative, "OxXyEndEffector::insertJacobianComponent()");
    if (reference == nullptr) return;
    OxVector const origin = pointPosition(*reference, OxVector(0.0, 0.0, 0.0), positions);
    OxCoordinateSystemTransformation const identity;
    for (OxManipulatorLink const* k = reference; k->parentLink() != nullptr; k = k->parentLink()) {
      if (k->linkIndex() >= n) continue;
      OxGeneralMotion m;
      getFrameMotion(*k, *reference, identity, positions, m);
      // This is the velocity the point would have if fixed to the reference link, subtracted to
      // leave the relative motion. A unit turn about z with p - origin = (2, 0, 0) and no linear
      // part gives (0, 2, 0), so with an identity xyOrientation() the second row drops by 2. It
      // must run after the loop over the point's own chain, which overwrites, and columns outside
      // that chain have to start at zero.
      writeColumn(m.angular().cross(p - origin) + m.linear(), k->linkIndex(), first, -1.0, J);
    }
    // Base motion carries the point and the reference link together, so it cancels in the
    // difference and the base columns get no entries.
    return;
  }
  if (isFixedBase) return;
  // The point's velocity for a unit base velocity along or about each axis.
  OxVector const r = p - manipulator.dhFrameInSystem(positions).translation();
  OxVector const axes[3] = {OxVector(1, 0, 0), OxVector(0, 1, 0), OxVector(0, 0, 1)};
  for (unsigned int k = 0; k < 3; ++k) {
    writeColumn(axes[k], n + k, first, 0.0, J);
    // Turning the base moves the point by axis x r, with r measured from the base DH origin. For r
    // = (1, 2, 0), a unit turn about z gives (-2, 1, 0), so with an identity xyOrientation()
    // column n + 5 receives (-2, 1).
    writeColumn(axes[k].cross(r), n + 3 + k, first, 0.0, J);
  }
}

void OxXyEndEffector::insertSparsityComponent(OxIndividualManipulator const& manipulator, unsigned int first,
                                              OxEndEffectorRelativeLinkData const& relative, bool isFixedBase,
                                              SparsityMatrix& S) const {
  unsigned int const n = manipulator.jointDof();
  rightSizeSparsityDescriptionMatrix(first, n + (isFixedBase ? 0 : m_theBaseDof), S);
  // A missing link is reported but does not end the method, unlike in insertJacobianComponent(),
  // so the reference or base columns are still marked.
  if (OxManipulatorLink const* link = endEffectorLink(manipulator))
    markChain(*link, first, 2, S);
  else
    Ox::Print::instance().write(4, "OxXyEndEffector::insertSparsityComponent(): bad label on end effector: %s.\n",
                                linkIdentifier().c_str());
  if (relative.isRelativeLink()) {
    if (OxManipulatorLink const* reference =
            relativeLink(manipulator, relative, "OxXyEndEffector::insertSparsityComponent()"))
      markChain(*reference, first, 2, S);
    return;
  }
  if (isFixedBase) return;
  // The length 6 has to agree with m_theBaseDof, which sized these rows above.
  for (unsigned int r = 0; r < 2; ++r) std::fill(S[first + r].begin() + n, S[first + r].begin() + n + 6, true);
}

void OxXyEndEffector::insertErrorWeightComponent(unsigned int first, OxReArray& W) const {
  double const weights[2] = {m_errorWeight.value(), m_errorWeight.value()};
  insertWeights(first, 2, weights, W);
}

void OxXyEndEffector::filter2DPointEndEffectorVelocity(OxIndividualManipulator const& manipulator,
                                                       OxCoordinateSystemTransformation const& desired,
                                                       OxPlanarVector const& feedForward, double timeStep,
                                                       OxManipulatorActiveState& state, OxPlanarVector& result) const {
  OxPlanarVector actual(0.0, 0.0);
  // A missing link is reported by this call, which then leaves actual at (0, 0); the check below
  // decides the result for that case.
  calculate2DPointPlacement(manipulator, state, actual);
  // Without its link the point is held rather than steered from (0, 0).
  if (endEffectorLink(manipulator) == nullptr) {
    result = OxPlanarVector(0.0, 0.0);
    return;
  }
  // The desired position arrives in system axes and is turned to match actual, while feedForward
  // is passed on unturned and must already be planar. The rotation part of desired is not used.
  OxVector const target = xyOrientation().inverse() * desired.translation();
  m_pointMotionFilter.calculate2DVelocity(actual, OxPlanarVector(target.x, target.y), feedForward, timeStep, result);
}

void OxXyEndEffector::filterEndEffectorVelocity(OxIndividualManipulator const& manipulator,
                                                OxCoordinateSystemTransformation const& desired,
                                                ValueVector const& desiredVelocity, double timeStep,
                                                OxManipulatorActiveState& state, ValueVector& filtered) const {
  OxPlanarVector d(0.0, 0.0);
  // Absent entries count as zero and extra ones are ignored: a single entry 0.3 gives d = (0.3,
  // 0).
  for (unsigned int i = 0; i < std::min(desiredVelocity.size(), 2u); ++i) d[i] = desiredVelocity[i].value();
  OxPlanarVector c;
  filter2DPointEndEffectorVelocity(manipulator, desired, d, timeStep, state, c);
  filtered.resize(2);
  filtered[0].value() = c.x();
  filtered[1].value() = c.y();
}

double OxXyEndEffector::difference(OxCoordinateSystemTransformation const& from,
                                   OxCoordinateSystemTransformation const& to) const {
  // The offset is expressed in the axes of from and its z part is dropped, so an offset of (3, 4,
  // 12) gives 5.
  OxVector const d = (from.inverse() * to).translation();
  return OxMath::sqrt(d.x * d.x + d.y * d.y);
}

double OxXyEndEffector::minimumTime(OxCoordinateSystemTransformation const& from,
                                    OxCoordinateSystemTransformation const& to) const {
  return timeAtMotionThreshold(from, to);
}

OxEndEffector::StringVector const& OxXyEndEffector::editableValues() const {
  StringVector& buffer = editableValueBuffer();
  buffer.resize(editableValueCount());
  buffer[0].value() = OxDOUBLE2STRING(m_point.value().x);
  buffer[1].value() = OxDOUBLE2STRING(m_point.value().y);
  buffer[2].value() = OxDOUBLE2STRING(m_point.value().z);
  // Fills entries 3 to 6 of the shared buffer, so the resize has to come first.
  writeAngleAxis(xyOrientation(), 3);
  buffer[7].value() = OxDOUBLE2STRING(motionThreshold());
  return buffer;
}

void OxXyEndEffector::setEditableValues(StringVector const& values) {
  // A list of the wrong length changes nothing and gives no message, and it keeps the fixed
  // indices up to 7 within range.
  if (values.size() != editableValueCount()) return;
  m_point.value() = OxVector(OxSTRING2DOUBLE(values[0].value()), OxSTRING2DOUBLE(values[1].value()),
                             OxSTRING2DOUBLE(values[2].value()));
  setXyOrientation(readAngleAxis(values, 3));
  setMotionThreshold(OxSTRING2DOUBLE(values[7].value()));
}
