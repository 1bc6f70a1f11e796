/*
 * Turns a manipulator's linear and, optionally, angular momentum into rows of a velocity-control
 * problem. insertJacobianComponent() builds the rows that map joint and base rates to momentum,
 * insertSparsityComponent() marks which of those entries can be nonzero, and writeDesired()
 * supplies the target values for both calculateVelocity() and filterEndEffectorVelocity(). doc()
 * sets the row count for all of them, so includeAngular must not change between sizing a system
 * and filling it. The Jacobian step works in mutable members, so calls on one object must not
 * overlap even though the method is const.
 */
#include "control/endEffectors/oxSpatialMomentumEndEffector.h"

#include <typeinfo>

#include "control/endEffectors/oxEndEffectorSelfTest.h"
#include "control/oxControlTokens.h"
#include "foundCore/oxStringConversions.h"
#include "manipulator/dynamics/oxRigidBodyMassProperties.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/state/oxManipActiveState.h"
#include "xml/oxSelfTestRoundTrip.h"

OxSpatialMomentumEndEffector::OxSpatialMomentumEndEffector() {
  // Six values are exposed whatever includeAngular says, so the count stays 6 when doc() is 3. The
  // label order has to match the order used in editableValues() and setEditableValues().
  setEditableValueCount(6);
  setEditingLabels({"linear_x", "linear_y", "linear_z", "angular_x", "angular_y", "angular_z"});
}

OxSpatialMomentumEndEffector::OxSpatialMomentumEndEffector(OxSpatialMomentumEndEffector const& other)
    : OxEndEffector(other),
      m_errorWeight(other.m_errorWeight),
      m_desiredLinearMomentum(other.m_desiredLinearMomentum),
      m_desiredAngularMomentum(other.m_desiredAngularMomentum),
      m_includeAngular(other.m_includeAngular) {}

OxSpatialMomentumEndEffector& OxSpatialMomentumEndEffector::operator=(OxSpatialMomentumEndEffector const& other) {
  if (this != &other) {
    OxEndEffector::operator=(other);
    // m_dTool and m_dInSystem are left out, which works because insertJacobianComponent() sets the
    // manipulator and recomputes D before reading it. A new value field needs a line here and in
    // the copy constructor, operator== and registerComponents().
    m_errorWeight.value() = other.m_errorWeight.value();
    m_desiredLinearMomentum.value() = other.m_desiredLinearMomentum.value();
    m_desiredAngularMomentum.value() = other.m_desiredAngularMomentum.value();
    m_includeAngular.value() = other.m_includeAngular.value();
  }
  return *this;
}

bool OxSpatialMomentumEndEffector::operator==(OxSpatialMomentumEndEffector const& other) const {
  return OxEndEffector::operator==(other) && m_errorWeight.value() == other.m_errorWeight.value() &&
         m_desiredLinearMomentum.value() == other.m_desiredLinearMomentum.value() &&
         m_desiredAngularMomentum.value() == other.m_desiredAngularMomentum.value() &&
         m_includeAngular.value() == other.m_includeAngular.value();
}

OxToken const& OxSpatialMomentumEndEffector::classToken() { return OxControl::OxSpatialMomentumEndEffectorToken; }

OxToken const& OxSpatialMomentumEndEffector::token() const { return classToken(); }

OxSpatialMomentumEndEffector OxSpatialMomentumEndEffector::testObject() {
  OxSpatialMomentumEndEffector result;
  result.setLinkIdentifier("testString");
  result.setErrorWeight(0.5);
  return result;
}

OxXmlObject* OxSpatialMomentumEndEffector::clone() const { return new OxSpatialMomentumEndEffector(*this); }

OxXmlObject* OxSpatialMomentumEndEffector::newObject() const { return new OxSpatialMomentumEndEffector(); }

bool OxSpatialMomentumEndEffector::equality(OxXmlObject const* other) const {
  // The exact type check has to come before the cast, and it makes an object of a derived class
  // unequal even when the fields match.
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxSpatialMomentumEndEffector const*>(other);
}

bool OxSpatialMomentumEndEffector::selfTest() const {
  bool const result = OxXml::roundTripSelfTest(testObject(), "OxSpatialMomentumEndEffector.xml",
                                               OxControl::OxSpatialMomentumEndEffectorToken);
  OxSpatialMomentumEndEffector a = testObject();
  // calculateVelocity() reports constants, so the derivative to match is the zero that
  // calculateAcceleration() writes.
  return OxEndEffectorSelfTest::accelerationMatchesVelocityDerivative(a, 1e-8) && result;
}

void OxSpatialMomentumEndEffector::registerComponents() {
  OxEndEffector::registerComponents();
  registerComponent(OxControl::OxErrorWeightToken, &m_errorWeight);
  registerComponent(OxControl::OxDesiredLinearMomentumToken, &m_desiredLinearMomentum);
  registerComponent(OxControl::OxDesiredAngularMomentumToken, &m_desiredAngularMomentum);
  registerComponent(OxControl::OxIncludeAngularToken, &m_includeAngular);
}

void OxSpatialMomentumEndEffector::calculatePlacement(OxIndividualManipulator const&, OxManipulatorActiveState&,
                                                      OxCoordinateSystemTransformation& placement) const {
  placement = OxCoordinateSystemTransformation();
}

void OxSpatialMomentumEndEffector::writeDesired(ValueVector& values, unsigned int index) const {
  // Resizing also cuts off anything beyond this block, so blocks sharing a vector must be written
  // in ascending order: index 6 with doc() 3 leaves 9 entries, this block being 6 to 8.
  values.resize(index + doc());
  OxVector const& p = desiredLinearMomentum();
  values[index].value() = p.x;
  values[index + 1].value() = p.y;
  values[index + 2].value() = p.z;
  // With doc() 3 the vector ends here, and the writes below would run past it.
  if (!includeAngular()) return;
  OxVector const& h = desiredAngularMomentum();
  values[index + 3].value() = h.x;
  values[index + 4].value() = h.y;
  values[index + 5].value() = h.z;
}

void OxSpatialMomentumEndEffector::calculateVelocity(OxIndividualManipulator const&, OxManipulatorActiveState&,
                                                     ValueVector& values, unsigned int index) const {
  writeDesired(values, index);
}

void OxSpatialMomentumEndEffector::calculateAcceleration(OxIndividualManipulator const&, OxManipulatorActiveState&,
                                                         ValueVector& values, unsigned int index) const {
  values.resize(index + doc());
  for (unsigned int r = 0; r < doc(); ++r) values[index + r].value() = 0.0;
}

void OxSpatialMomentumEndEffector::filterEndEffectorVelocity(OxIndividualManipulator const&,
                                                             OxCoordinateSystemTransformation const&,
                                                             ValueVector const&, double, OxManipulatorActiveState&,
                                                             ValueVector& filtered) const {
  writeDesired(filtered, 0);
}

void OxSpatialMomentumEndEffector::insertJacobianComponent(OxIndividualManipulator const& manipulator,
                                                           unsigned int first, OxEndEffectorRelativeLinkData const&,
                                                           bool isFixedBase, OxManipulatorActiveState& state,
                                                           OxReArray& J) const {
  unsigned int const d = doc();
  m_dTool.setManipulator(&manipulator);
  OxReArray const& D = m_dTool.matrixD(state);
  OxOrientation const& baseRotation = manipulator.dhFrameInSystem(state.activePositionState()).orientation();
  // The desired momenta are in system axes, so D has to be turned by the base rotation before its
  // entries can serve as Jacobian columns.
  m_dTool.transformMatrixD(D, baseRotation, m_dInSystem);
  unsigned int const n = manipulator.jointDof();
  rightSizeJacobian(first, n + (isFixedBase ? 0 : m_theBaseDof), J);
  // D has a row per joint and a column per momentum component, so it goes in transposed: entry
  // [2][0], the share of joint 2 in linear x, lands in J[first][2].
  for (unsigned int i = 0; i < n && i < m_dInSystem.rows(); ++i)
    for (unsigned int k = 0; k < d; ++k) J[first + k][i] = m_dInSystem[i][k];
  if (isFixedBase) return;
  // Only a rotation is applied, so the moments change axes but stay about the base origin, as the
  // table below requires.
  OxRigidBodyMassProperties const whole = transform(baseRotation, manipulator.crbi(state));
  double const m = whole.mass();
  OxVector const& c = whole.firstMoment();
  OxSecondMoment const& I = whole.secondMoment();
  unsigned int const b = n;
  // The upper triangle of the spatial inertia about the base origin, then
  // its mirror: p = m v + w x c, h = c x v + I w.
  double const upper[6][6] = {{m, 0, 0, 0, c.z, -c.y},
                              {0, m, 0, -c.z, 0, c.x},
                              {0, 0, m, c.y, -c.x, 0},
                              {0, 0, 0, I.jxx(), I.jxy(), I.jxz()},
                              {0, 0, 0, 0, I.jyy(), I.jyz()},
                              {0, 0, 0, 0, 0, I.jzz()}};
  // Row h is a momentum component and column b + i a base rate, linear before angular. With c =
  // (0, 0, 1) and an angular rate of 3 about y, row 0 yields c.z * 3 = 3 of linear x momentum.
  for (unsigned int h = 0; h < d; ++h)
    for (unsigned int i = h; i < 6; ++i) J[first + h][b + i] = upper[h][i];
  // Must follow the loop above, because each entry is read from an earlier row i < h. For h = 3
  // and i = 1 it copies -c.z from row 1, column 3, which is the y-velocity term in the x component
  // of c x v.
  for (unsigned int h = 1; h < d; ++h)
    for (unsigned int i = 0; i < h; ++i) J[first + h][b + i] = J[first + i][b + h];
}

void OxSpatialMomentumEndEffector::insertSparsityComponent(OxIndividualManipulator const& manipulator,
                                                           unsigned int first, OxEndEffectorRelativeLinkData const&,
                                                           bool isFixedBase, SparsityMatrix& S) const {
  unsigned int const d = doc();
  unsigned int const n = manipulator.jointDof();
  rightSizeSparsityDescriptionMatrix(first, n + (isFixedBase ? 0 : m_theBaseDof), S);
  // All joints are marked in each row, since the motion of any joint can change the momentum of
  // the whole manipulator.
  for (unsigned int k = 0; k < d; ++k)
    for (unsigned int i = 0; i < n; ++i) S[first + k][i] = true;
  if (isFixedBase) return;
  // Has to follow any change to the inertia table in insertJacobianComponent(). Row 0 is true at
  // 0, 4 and 5, where that table holds m, c.z and -c.y; an entry stays marked even when a posture
  // happens to make it zero.
  static bool const upper[6][6] = {{true, false, false, false, true, true},  {false, true, false, true, false, true},
                                   {false, false, true, true, true, false},  {false, false, false, true, true, true},
                                   {false, false, false, false, true, true}, {false, false, false, false, false, true}};
  unsigned int const b = n;
  for (unsigned int h = 0; h < d; ++h)
    for (unsigned int i = h; i < 6; ++i) S[first + h][b + i] = upper[h][i];
  for (unsigned int h = 1; h < d; ++h)
    for (unsigned int i = 0; i < h; ++i) S[first + h][b + i] = S[first + i][b + h];
}

void OxSpatialMomentumEndEffector::insertErrorWeightComponent(unsigned int first, OxReArray& W) const {
  double weights[6];
  // Only the first doc() weights are set, and the same count goes to insertWeights(). Linear and
  // angular rows share one weight.
  for (unsigned int r = 0; r < doc(); ++r) weights[r] = m_errorWeight.value();
  insertWeights(first, doc(), weights, W);
}

OxEndEffector::StringVector const& OxSpatialMomentumEndEffector::editableValues() const {
  StringVector& buffer = editableValueBuffer();
  buffer.resize(editableValueCount());
  OxVector const& p = desiredLinearMomentum();
  OxVector const& h = desiredAngularMomentum();
  double const values[6] = {p.x, p.y, p.z, h.x, h.y, h.z};
  // The fixed six writes rest on the count set in the constructor. The buffer is reused, so a
  // later call overwrites what an earlier returned reference shows.
  for (unsigned int i = 0; i < 6; ++i) buffer[i].value() = OxDOUBLE2STRING(values[i]);
  return buffer;
}

void OxSpatialMomentumEndEffector::setEditableValues(StringVector const& values) {
  // A list of another length is ignored without a message and both momenta keep their values. The
  // angular entries are stored even while includeAngular is off.
  if (values.size() != editableValueCount()) return;
  double v[6];
  for (unsigned int i = 0; i < 6; ++i) v[i] = OxSTRING2DOUBLE(values[i].value());
  setDesiredLinearMomentum(OxVector(v[0], v[1], v[2]));
  setDesiredAngularMomentum(OxVector(v[3], v[4], v[5]));
}
