/*
 * Steers one link-fixed point to a target position and supplies the three matrix rows a controller
 * needs for it. The methods that need the link look it up again in each call, and the point,
 * stored in link coordinates, is carried into system axes with the active state. Filtering runs
 * from filterEndEffectorVelocity() through filterPointEndEffectorVelocity() to the motion filter,
 * which sees only positions and a feed-forward. The Jacobian, sparsity and error weight inserts
 * each place their block by `first`, so one end-effector needs the same offset in all three.
 */
#include "control/endEffectors/oxPointEndEffector.h"

#include <algorithm>
#include <typeinfo>

#include "control/endEffectors/oxEndEffectorSelfTest.h"
#include "control/oxControlTokens.h"
#include "foundCore/oxPrint.h"
#include "foundCore/oxStringConversions.h"
#include "geometry/spatial/oxGeneralMotion.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/state/oxManipActiveState.h"
#include "matrixUtilities/oxReArray.h"
#include "xml/oxSelfTestRoundTrip.h"
#include "xml/oxXmlRegistersAlike.h"

OxPointEndEffector::OxPointEndEffector() {
  // The count and the label order are a contract with editableValues() and setEditableValues(),
  // which use fixed indices 0 to 4; a new value has to be added in all three places.
  setEditableValueCount(5);
  setEditingLabels({"trans_x", "trans_y", "trans_z", "filter_threshold", "is_hard_constraint"});
}

OxPointEndEffector::OxPointEndEffector(OxPointEndEffector const& other)
    : OxEndEffector(other),
      m_point(other.m_point),
      m_pointMotionFilter(other.m_pointMotionFilter),
      m_errorWeight(other.m_errorWeight) {}

// Copying is written out by hand, so a new field must be added here, in the copy constructor, in
// operator== and in registerComponents(), or it is lost on copy, compare or XML output.
OxPointEndEffector& OxPointEndEffector::operator=(OxPointEndEffector const& other) {
  if (this != &other) {
    OxEndEffector::operator=(other);
    m_point.value() = other.m_point.value();
    m_pointMotionFilter = other.m_pointMotionFilter;
    m_errorWeight.value() = other.m_errorWeight.value();
  }
  return *this;
}

bool OxPointEndEffector::operator==(OxPointEndEffector const& other) const {
  return OxEndEffector::operator==(other) && m_point.value() == other.m_point.value() &&
         m_pointMotionFilter == other.m_pointMotionFilter &&
         m_errorWeight.value() == other.m_errorWeight.value();
}

OxToken const& OxPointEndEffector::classToken() { return OxControl::OxPointEndEffectorToken; }

OxToken const& OxPointEndEffector::token() const { return classToken(); }

OxPointEndEffector OxPointEndEffector::testObject() {
  OxPointEndEffector result;
  result.setLinkIdentifier("testString");
  result.setPoint(OxVector(1.8, 2.8, 3.8));
  result.setErrorWeight(0.5);
  return result;
}

OxXmlObject* OxPointEndEffector::clone() const { return new OxPointEndEffector(*this); }

OxXmlObject* OxPointEndEffector::newObject() const { return new OxPointEndEffector(); }

bool OxPointEndEffector::equality(OxXmlObject const* other) const {
  // The exact types are compared before the cast, so an object of a derived class never equals a
  // plain OxPointEndEffector, even with the same values.
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxPointEndEffector const*>(other);
}

bool OxPointEndEffector::selfTest() const {
  // The round trip is stored first and combined last, so a failure there does not stop the
  // derivative check from running.
  bool const result =
      OxXml::roundTripSelfTest(testObject(), "OxPointEndEffector.xml", OxControl::OxPointEndEffectorToken);
  OxPointEndEffector a = testObject();
  return OxEndEffectorSelfTest::accelerationMatchesVelocityDerivative(a, 1e-8) && result;
}

void OxPointEndEffector::registerComponents() {
  OxXml::registersComponentsAlike(*this, typeid(OxPointEndEffector));
  OxEndEffector::registerComponents();
  registerComponent(OxControl::OxPointToken, &m_point);
  registerComponent(OxControl::OxPointMotionFilterToken, &m_pointMotionFilter);
  registerComponent(OxControl::OxErrorWeightToken, &m_errorWeight);
}

// On failure `point` is not touched, so a caller that goes on to use it must initialise it or act
// on the false return.
bool OxPointEndEffector::findPointPlacement(OxIndividualManipulator const& manipulator,
                                            OxManipulatorActiveState& state, OxVector& point) const {
  OxManipulatorLink const* link = endEffectorLink(manipulator);
  if (link == nullptr) {
    Ox::Print::instance().write(
        4, "OxPointEndEffector::calculatePointPlacement(): bad label on point end effector: %s.\n",
        linkIdentifier().c_str());
    return false;
  }
  // The frame maps link coordinates to system coordinates: with an unrotated link at (1, 0, 0) and
  // a stored point (0, 0, 2), the result is (1, 0, 2).
  point = link->primaryFrameInSystem(state.activePositionState()) * m_point.value();
  return true;
}

void OxPointEndEffector::calculatePointPlacement(OxIndividualManipulator const& manipulator,
                                                 OxManipulatorActiveState& state, OxVector& point) const {
  // The found flag is dropped here, so a caller can't tell a missing link from an unchanged
  // position; code in this class that must know calls findPointPlacement() directly.
  findPointPlacement(manipulator, state, point);
}

void OxPointEndEffector::calculatePlacement(OxIndividualManipulator const& manipulator,
                                            OxManipulatorActiveState& state,
                                            OxCoordinateSystemTransformation& placement) const {
  OxVector p(0.0, 0.0, 0.0);
  // Both branches assign, so the previous content of `placement` never survives, unlike the point
  // in calculatePointPlacement().
  if (findPointPlacement(manipulator, state, p))
    placement = OxCoordinateSystemTransformation(p);
  else
    placement = OxCoordinateSystemTransformation();
}

void OxPointEndEffector::calculateVelocity(OxIndividualManipulator const& manipulator,
                                           OxManipulatorActiveState& state, ValueVector& values,
                                           unsigned int index) const {
  OxVector v(0.0, 0.0, 0.0);
  if (OxManipulatorLink const* link = endEffectorLink(manipulator))
    v = pointVelocity(*link, m_point.value(), state);
  // Entries beyond the block are cut off, so several end-effectors sharing one vector must be
  // written in rising index order. With index 3 the size becomes 6 and entries 3, 4 and 5 are set.
  values.resize(index + 3);
  values[index].value() = v.x;
  values[index + 1].value() = v.y;
  values[index + 2].value() = v.z;
}

void OxPointEndEffector::calculateAcceleration(OxIndividualManipulator const& manipulator,
                                               OxManipulatorActiveState& state, ValueVector& values,
                                               unsigned int index) const {
  // The zeros stand when the link is not found, so the three entries are written in either case
  // and no stale values remain in the block.
  OxVector a(0.0, 0.0, 0.0);
  if (OxManipulatorLink const* link = endEffectorLink(manipulator))
    a = pointAcceleration(*link, m_point.value(), state);
  values.resize(index + 3);
  values[index].value() = a.x;
  values[index + 1].value() = a.y;
  values[index + 2].value() = a.z;
}

OxVector OxPointEndEffector::pointMotion(OxManipulatorLink const& jointLink,
                                         OxManipulatorLink const& endEffectorLink, OxVector const& point,
                                         OxManipulatorActivePositionState& state) const {
  OxGeneralMotion m;
  // The point is moved into system axes before the joint motion is taken, and only the linear part
  // is kept. For a revolute joint about z through the origin and a point at system (2, 0, 0), a
  // unit rate gives (0, 2, 0).
  unitJointMotion(jointLink, endEffectorLink.primaryFrameInSystem(state) * point, state, m);
  return m.linear();
}

void OxPointEndEffector::insertJacobianComponent(OxIndividualManipulator const& manipulator,
                                                 unsigned int first,
                                                 OxEndEffectorRelativeLinkData const& relative,
                                                 bool isFixedBase, OxManipulatorActiveState& state,
                                                 OxReArray& J) const {
  // Sizing comes before the link lookup, so the matrix has its full shape even when the method
  // returns early. Columns are the joints plus, for a moving base, m_theBaseDof more.
  rightSizeJacobian(first, manipulator.jointDof() + (isFixedBase ? 0 : m_theBaseDof), J);
  OxManipulatorLink const* link = endEffectorLinkOrWarn(
      manipulator, "OxPointEndEffector::insertJacobianComponent(): bad label on point end effector: %s.\n");
  if (link == nullptr) return;
  // The pair 0, 3 selects three components starting at the first, the linear part, which land in
  // rows first to first + 2; the angular part is left out.
  insertFrameMotionRows(manipulator, *link, m_point.value(), relative, isFixedBase,
                        state.activePositionState(), 0, 3, first, J,
                        "OxPointEndEffector::insertJacobianComponent()");
}

void OxPointEndEffector::insertSparsityComponent(OxIndividualManipulator const& manipulator,
                                                 unsigned int first,
                                                 OxEndEffectorRelativeLinkData const& relative,
                                                 bool isFixedBase, SparsityMatrix& S) const {
  rightSizeSparsityDescriptionMatrix(first, manipulator.jointDof() + (isFixedBase ? 0 : m_theBaseDof), S);
  OxManipulatorLink const* link = endEffectorLinkOrWarn(
      manipulator, "OxPointEndEffector::insertSparsityComponent(): bad label on point end effector: %s.\n");
  // Size and component range must match insertJacobianComponent(), or the pattern would describe
  // other entries than the Jacobian fills. There is no early return here: a null link is passed on
  // to markFrameMotionRows().
  markFrameMotionRows(manipulator, link, relative, isFixedBase, 0, 3, first, S,
                      "OxPointEndEffector::insertSparsityComponent()");
}

void OxPointEndEffector::insertErrorWeightComponent(unsigned int first, OxReArray& W) const {
  double const w = m_errorWeight.value();
  // One weight serves all three rows, so an error counts the same in any direction: 0.5 gives 0.5,
  // 0.5, 0.5.
  double const weights[3] = {w, w, w};
  insertWeights(first, 3, weights, W);
}

void OxPointEndEffector::filterPointEndEffectorVelocity(OxIndividualManipulator const& manipulator,
                                                        OxCoordinateSystemTransformation const& desired,
                                                        OxVector const& feedForward, double timeStep,
                                                        OxManipulatorActiveState& state,
                                                        OxVector& result) const {
  OxVector actual(0.0, 0.0, 0.0);
  // Without its link the end-effector is held: steering the origin towards
  // the target would drive the manipulator at a point it does not have.
  if (!findPointPlacement(manipulator, state, actual)) {
    // The feed-forward is dropped as well, so the commanded velocity is zero and not merely
    // uncorrected.
    result = OxVector(0.0, 0.0, 0.0);
    return;
  }
  // Only the translation of `desired` is read; its rotation has no effect on the command.
  m_pointMotionFilter.calculate3DVelocity(actual, desired.translation(), feedForward, timeStep, result);
}

void OxPointEndEffector::filterEndEffectorVelocity(OxIndividualManipulator const& manipulator,
                                                   OxCoordinateSystemTransformation const& desired,
                                                   ValueVector const& desiredVelocity, double timeStep,
                                                   OxManipulatorActiveState& state,
                                                   ValueVector& filtered) const {
  double f[3] = {0.0, 0.0, 0.0};
  // A short list is padded with zeros and a long one is read only up to its third entry: {0.1}
  // becomes (0.1, 0, 0). std::min needs both arguments of one type, so size() must return unsigned
  // int to go with 3u.
  for (unsigned int i = 0; i < std::min(desiredVelocity.size(), 3u); ++i) f[i] = desiredVelocity[i].value();
  OxVector u;
  filterPointEndEffectorVelocity(manipulator, desired, OxVector(f[0], f[1], f[2]), timeStep, state, u);
  filtered.resize(3);
  filtered[0].value() = u.x;
  filtered[1].value() = u.y;
  filtered[2].value() = u.z;
}

double OxPointEndEffector::difference(OxCoordinateSystemTransformation const& from,
                                      OxCoordinateSystemTransformation const& to) const {
  // The result is a plain distance: rotation is ignored and m_errorWeight is not applied, unlike
  // the orientation kind, whose difference is weighted.
  return originDistance(from, to);
}

double OxPointEndEffector::minimumTime(OxCoordinateSystemTransformation const& from,
                                       OxCoordinateSystemTransformation const& to) const {
  // The threshold acts as a speed here, matching its role as the limit on the filter's correction:
  // a distance of 3 at threshold 1.5 takes 2 time units.
  return timeAtMotionThreshold(from, to);
}

OxEndEffector::StringVector const& OxPointEndEffector::editableValues() const {
  // The returned reference is to a buffer refilled by this method, so a caller that wants to keep
  // the texts across a later call should copy them.
  StringVector& buffer = editableValueBuffer();
  buffer.resize(editableValueCount());
  buffer[0].value() = OxDOUBLE2STRING(m_point.value().x);
  buffer[1].value() = OxDOUBLE2STRING(m_point.value().y);
  buffer[2].value() = OxDOUBLE2STRING(m_point.value().z);
  buffer[3].value() = OxDOUBLE2STRING(motionThreshold());
  buffer[4].value() = hardConstraintText(isHardConstraint());
  return buffer;
}

void OxPointEndEffector::setEditableValues(StringVector const& values) {
  // A list of any other length is ignored as a whole and without a message, so no field is half
  // updated and the fixed indices below stay in range.
  if (values.size() != editableValueCount()) return;
  m_point.value() = OxVector(OxSTRING2DOUBLE(values[0].value()), OxSTRING2DOUBLE(values[1].value()),
                             OxSTRING2DOUBLE(values[2].value()));
  setMotionThreshold(OxSTRING2DOUBLE(values[3].value()));
  setIsHardConstraint(hardConstraintFromText(values[4].value()));
}
