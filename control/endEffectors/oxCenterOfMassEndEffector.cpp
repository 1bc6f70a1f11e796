/*
 * Computes the Jacobian, placement, velocity, acceleration and filtered command of the centre of
 * mass of a whole manipulator, as three rows x, y, z. The Jacobian comes from the composite mass
 * properties of subtrees, whereas velocity and acceleration are mass-weighted sums over the single
 * bodies; the self test checks the acceleration against the velocity's derivative. Row sizing,
 * relative link lookup, base columns and weight layout come from OxEndEffector. A command is made
 * by passing the actual centre of mass and the desired translation through the point filter, whose
 * threshold is also the one editable value.
 */
#include "control/endEffectors/oxCenterOfMassEndEffector.h"

#include <algorithm>
#include <typeinfo>

#include "control/endEffectors/oxEndEffectorSelfTest.h"
#include "control/oxControlTokens.h"
#include "foundCore/oxPrint.h"
#include "foundCore/oxStringConversions.h"
#include "geometry/spatial/oxGeneralMotion.h"
#include "manipulator/dynamics/oxRigidBodyMassProperties.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/state/oxManipActiveState.h"
#include "matrixUtilities/oxReArray.h"
#include "xml/oxSelfTestRoundTrip.h"

namespace {

/// 1 / the manipulator's total mass, 0 for a massless one.
double inverseMass(OxRigidBodyMassProperties const& composite) {
  double const m = composite.mass();
  // With the factor 0 a massless manipulator gets zero joint columns in the Jacobian instead of
  // infinite or NaN ones.
  return m > 0.0 ? 1.0 / m : 0.0;
}

/// Calls f(link) for every non-base link and then the base.
template <class F>
void forEveryBody(OxIndividualManipulator const& manipulator, F f) {
  // An index without a link is passed over, so f can take a reference and needs no null test.
  for (unsigned int i = 0; i < manipulator.jointDof(); ++i)
    if (OxManipulatorLink const* link = manipulator.linkByIndex(i)) f(*link);
  // The manipulator is itself a link, the base. Without this call the base's own mass would be
  // missing from the velocity and acceleration sums.
  f(static_cast<OxManipulatorLink const&>(manipulator));
}

void setRows(OxEndEffector::ValueVector& values, unsigned int index, OxVector const& v) {
  // The size becomes index + 3: with index 3 there are six entries and v takes 3, 4 and 5.
  values.resize(index + 3);
  values[index].value() = v.x;
  values[index + 1].value() = v.y;
  values[index + 2].value() = v.z;
}

}  // namespace

OxCenterOfMassEndEffector::OxCenterOfMassEndEffector() {
  // Must match the number of labels: editableValues sizes its buffer by this count, and
  // setEditableValues turns down a list of another length.
  setEditableValueCount(1);
  setEditingLabels({"filter_threshold"});
}

OxCenterOfMassEndEffector::OxCenterOfMassEndEffector(OxCenterOfMassEndEffector const& other)
    : OxEndEffector(other), m_pointMotionFilter(other.m_pointMotionFilter), m_errorWeight(other.m_errorWeight) {}

OxCenterOfMassEndEffector& OxCenterOfMassEndEffector::operator=(OxCenterOfMassEndEffector const& other) {
  if (this != &other) {
    OxEndEffector::operator=(other);
    m_pointMotionFilter = other.m_pointMotionFilter;
    m_errorWeight.value() = other.m_errorWeight.value();
  }
  return *this;
}

// The weight is compared exactly, so a difference in the last bit makes two objects unequal.
bool OxCenterOfMassEndEffector::operator==(OxCenterOfMassEndEffector const& other) const {
  return OxEndEffector::operator==(other) && m_pointMotionFilter == other.m_pointMotionFilter &&
         m_errorWeight.value() == other.m_errorWeight.value();
}

OxToken const& OxCenterOfMassEndEffector::classToken() { return OxControl::OxCenterOfMassEndEffectorToken; }

OxToken const& OxCenterOfMassEndEffector::token() const { return classToken(); }

OxCenterOfMassEndEffector OxCenterOfMassEndEffector::testObject() {
  OxCenterOfMassEndEffector result;
  result.setLinkIdentifier("testString");
  result.setErrorWeight(0.5);
  return result;
}

OxXmlObject* OxCenterOfMassEndEffector::clone() const { return new OxCenterOfMassEndEffector(*this); }

OxXmlObject* OxCenterOfMassEndEffector::newObject() const { return new OxCenterOfMassEndEffector(); }

// The typeid test makes the static_cast valid and keeps an object of a derived class from
// comparing equal to one of this class.
bool OxCenterOfMassEndEffector::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxCenterOfMassEndEffector const*>(other);
}

bool OxCenterOfMassEndEffector::selfTest() const {
  // Kept in a variable so that the derivative test below runs even when the round trip has failed.
  bool const result = OxXml::roundTripSelfTest(testObject(), "OxCenterOfMassEndEffector.xml",
                                               OxControl::OxCenterOfMassEndEffectorToken);
  OxCenterOfMassEndEffector a = testObject();
  return OxEndEffectorSelfTest::accelerationMatchesVelocityDerivative(a, 1e-8) && result;
}

void OxCenterOfMassEndEffector::registerComponents() {
  OxEndEffector::registerComponents();
  registerComponent(OxControl::OxPointMotionFilterToken, &m_pointMotionFilter);
  registerComponent(OxControl::OxErrorWeightToken, &m_errorWeight);
}

// The placement, the relative part of the Jacobian and the filter take their point from here, so
// an override changes them together. calculateVelocity and calculateAcceleration do their own sums
// and would have to be changed to match.
void OxCenterOfMassEndEffector::calculatePointPlacement(OxIndividualManipulator const& manipulator,
                                                        OxManipulatorActiveState& state, OxVector& point) const {
  point = manipulator.getCenterOfMassInSystem(state);
}

void OxCenterOfMassEndEffector::calculatePlacement(OxIndividualManipulator const& manipulator,
                                                   OxManipulatorActiveState& state,
                                                   OxCoordinateSystemTransformation& placement) const {
  OxVector p;
  calculatePointPlacement(manipulator, state, p);
  placement = OxCoordinateSystemTransformation(p);
}

// A subtree that moves rigidly with its joint changes its first moment at the rate w x (m c) + m
// v, with w and v the unit motion of the joint. For w = (0, 0, 1), v = 0 and the first moment (2,
// 0, 0) the local result is (0, 2, 0); with a total mass of 4 and DH axes parallel to the
// system's, the Jacobian column is (0, 0.5, 0).
OxVector OxCenterOfMassEndEffector::firstMomentRate(OxManipulatorLink const& link,
                                                    OxManipulatorActiveState& state) const {
  auto const& q = state.activePositionState().positionState().jointPositions();
  std::uint32_t const index = link.linkIndex();
  // A joint position the state does not hold counts as 0.
  double const position = index < q.size() ? q[index].value() : 0.0;
  OxGeneralMotion const& unit = link.linkKinematicsContainer().calculateVelocity(position, 1.0);
  OxRigidBodyMassProperties const& subtree = link.crbi(state);
  OxVector const local = unit.angular().cross(subtree.firstMoment()) + unit.linear() * subtree.mass();
  // Up to here the rate is in the link's DH axes. The orientation alone is applied, since a rate
  // is a free vector and the frame's translation must not enter.
  return link.dhFrameInSystem(state.activePositionState()).orientation() * local;
}

void OxCenterOfMassEndEffector::insertJacobianComponent(OxIndividualManipulator const& manipulator,
                                                        unsigned int first,
                                                        OxEndEffectorRelativeLinkData const& relative,
                                                        bool isFixedBase, OxManipulatorActiveState& state,
                                                        OxReArray& J) const {
  unsigned int const n = manipulator.jointDof();
  // Clears the three rows. The code below depends on it, because it skips missing links and writes
  // just the non-zero base entries.
  rightSizeJacobian(first, n + (isFixedBase ? 0 : m_theBaseDof), J);
  // Taken at the base, the composite covers the whole manipulator, so the columns are divided by
  // the total mass and not by that of a subtree.
  OxRigidBodyMassProperties const& composite = manipulator.crbi(state);
  double const inv = inverseMass(composite);
  for (unsigned int i = 0; i < n; ++i) {
    OxManipulatorLink const* link = manipulator.linkByIndex(i);
    if (link == nullptr) continue;
    OxVector const u = firstMomentRate(*link, state) * inv;
    J[first][i] = u.x;
    J[first + 1][i] = u.y;
    J[first + 2][i] = u.z;
  }
  OxManipulatorActivePositionState& position = state.activePositionState();
  if (relative.isRelativeLink()) {
    OxManipulatorLink const* reference =
        relativeLink(manipulator, relative, "OxCenterOfMassEndEffector::insertJacobianComponent()");
    // relativeLink has written its message by now. The rows keep the absolute joint motion, with
    // the base columns at zero.
    if (reference == nullptr) return;
    OxVector P;
    calculatePointPlacement(manipulator, state, P);
    OxCoordinateSystemTransformation const identity;
    // Walks from the relative link up to the base, which has no parent. Joints off this chain do
    // not move the relative link, so their columns keep the absolute motion.
    for (OxManipulatorLink const* k = reference; k->parentLink() != nullptr; k = k->parentLink()) {
      std::uint32_t const j = k->linkIndex();
      if (j >= n) continue;
      OxGeneralMotion g;
      getFrameMotion(*k, *reference, identity, position, g);
      // The same point getFrameMotion uses for the identity frame, the origin of the link's
      // primary frame. The cross product then shifts the motion from p to the centre of mass P.
      OxVector const p = pointPosition(*reference, OxVector(0.0, 0.0, 0.0), position);
      OxVector const u = g.angular().cross(P - p) + g.linear();
      J[first][j] -= u.x;
      J[first + 1][j] -= u.y;
      J[first + 2][j] -= u.z;
    }
    // A moving base carries the centre of mass and the coinciding point of the relative link
    // alike, so the base columns stay zero.
    return;
  }
  if (isFixedBase) return;
  // The lever arm from the base's DH origin to the centre of mass, turned into system axes; a base
  // rotation moves the centre of mass by its cross product with r.
  OxVector const r = manipulator.dhFrameInSystem(position).orientation() * (composite.firstMoment() * inv);
  insertPointBaseRows(first, r, n, J);
}

void OxCenterOfMassEndEffector::insertSparsityComponent(OxIndividualManipulator const& manipulator,
                                                        unsigned int first, OxEndEffectorRelativeLinkData const&,
                                                        bool isFixedBase, SparsityMatrix& S) const {
  unsigned int const n = manipulator.jointDof();
  rightSizeSparsityDescriptionMatrix(first, n + (isFixedBase ? 0 : m_theBaseDof), S);
  // Any joint may shift the centre of mass, and a relative link changes columns that are marked
  // here anyway. The fill stops after n entries and leaves the base columns to markPointBaseRows.
  for (unsigned int r = 0; r < 3; ++r) std::fill(S[first + r].begin(), S[first + r].begin() + n, true);
  if (!isFixedBase) markPointBaseRows(first, n, S);
}

void OxCenterOfMassEndEffector::insertErrorWeightComponent(unsigned int first, OxReArray& W) const {
  // One weight serves the three axes. insertWeights chooses between diagonal and single-column
  // storage by the present shape of W.
  double const w = m_errorWeight.value();
  double const weights[3] = {w, w, w};
  insertWeights(first, 3, weights, W);
}

void OxCenterOfMassEndEffector::calculateVelocity(OxIndividualManipulator const& manipulator,
                                                  OxManipulatorActiveState& state, ValueVector& values,
                                                  unsigned int index) const {
  double total = 0.0;
  OxVector sum(0.0, 0.0, 0.0);
  forEveryBody(manipulator, [&](OxManipulatorLink const& link) {
    OxRigidBodyMassProperties const& body = link.massProperties();
    double const m = body.mass();
    OxGeneralMotion const& V = link.primaryFrameVelocityInSystem(state);
    OxOrientation const& R = link.primaryFrameInSystem(state.activePositionState()).orientation();
    total += m;
    // Adds the body's momentum, m v + w x (R m c), with v taken at the primary frame's origin. For
    // two bodies that do not rotate, mass 2 moving at (1, 0, 0) and mass 6 at rest, the sum is (2,
    // 0, 0) and the total 8, which gives (0.25, 0, 0).
    sum = sum + V.linear() * m + V.angular().cross(R * body.firstMoment());
  });
  setRows(values, index, total > 0.0 ? sum * (1.0 / total) : OxVector(0.0, 0.0, 0.0));
}

void OxCenterOfMassEndEffector::calculateAcceleration(OxIndividualManipulator const& manipulator,
                                                      OxManipulatorActiveState& state, ValueVector& values,
                                                      unsigned int index) const {
  // Each body's centre of mass as a point fixed in its DH frame, weighted by
  // its mass.
  double total = 0.0;
  OxVector sum(0.0, 0.0, 0.0);
  forEveryBody(manipulator, [&](OxManipulatorLink const& link) {
    OxRigidBodyMassProperties const& body = link.massProperties();
    double const m = body.mass();
    // A body without mass has no defined centre of mass, so it must be left out before the point
    // is asked for. The negated comparison skips a NaN mass too.
    if (!(m > 0.0)) return;
    OxVector c;
    body.getCenterOfMass(c);
    total += m;
    // c is in primary frame coordinates, which is what pointAcceleration expects.
    sum = sum + pointAcceleration(link, c, state) * m;
  });
  setRows(values, index, total > 0.0 ? sum * (1.0 / total) : OxVector(0.0, 0.0, 0.0));
}

// The translation of the desired placement is the target; its orientation has no effect.
void OxCenterOfMassEndEffector::filterPointEndEffectorVelocity(OxIndividualManipulator const& manipulator,
                                                               OxCoordinateSystemTransformation const& desired,
                                                               OxVector const& feedForward, double timeStep,
                                                               OxManipulatorActiveState& state,
                                                               OxVector& velocity) const {
  OxVector actual;
  calculatePointPlacement(manipulator, state, actual);
  m_pointMotionFilter.calculate3DVelocity(actual, desired.translation(), feedForward, timeStep, velocity);
}

void OxCenterOfMassEndEffector::filterEndEffectorVelocity(OxIndividualManipulator const& manipulator,
                                                          OxCoordinateSystemTransformation const& desired,
                                                          ValueVector const& desiredVelocity, double timeStep,
                                                          OxManipulatorActiveState& state,
                                                          ValueVector& filtered) const {
  // Components that are not given count as 0: a single desired value of 0.2 gives the feed-forward
  // (0.2, 0, 0). Entries after the third are ignored.
  double f[3] = {0.0, 0.0, 0.0};
  for (unsigned int i = 0; i < std::min(desiredVelocity.size(), 3u); ++i) f[i] = desiredVelocity[i].value();
  OxVector u;
  filterPointEndEffectorVelocity(manipulator, desired, OxVector(f[0], f[1], f[2]), timeStep, state, u);
  setRows(filtered, 0, u);
}

double OxCenterOfMassEndEffector::difference(OxCoordinateSystemTransformation const& from,
                                             OxCoordinateSystemTransformation const& to) const {
  return originDistance(from, to);
}

double OxCenterOfMassEndEffector::minimumTime(OxCoordinateSystemTransformation const& from,
                                              OxCoordinateSystemTransformation const& to) const {
  return timeAtMotionThreshold(from, to);
}

OxEndEffector::StringVector const& OxCenterOfMassEndEffector::editableValues() const {
  // The caller gets a reference to this buffer, so a later call overwrites the texts it refers to.
  StringVector& buffer = editableValueBuffer();
  buffer.resize(editableValueCount());
  buffer[0].value() = OxDOUBLE2STRING(motionThreshold());
  return buffer;
}

void OxCenterOfMassEndEffector::setEditableValues(StringVector const& values) {
  // A list of the wrong length is dropped without a message and the threshold stays as it was.
  if (values.size() != editableValueCount()) return;
  setMotionThreshold(OxSTRING2DOUBLE(values[0].value()));
}
