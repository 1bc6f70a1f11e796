#include "control/endEffectors/oxFreeSpinInZEndEffector.h"

#include <typeinfo>

#include "control/endEffectors/oxFrameEndEffector.h"
#include "control/oxControlTokens.h"
#include "foundCore/oxPrint.h"
#include "geometry/spatial/oxGeneralMotion.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/state/oxManipActiveState.h"
#include "xml/oxSelfTestRoundTrip.h"

OxFreeSpinInZEndEffector::OxFreeSpinInZEndEffector() { setFrameEditing(); }

OxFreeSpinInZEndEffector::OxFreeSpinInZEndEffector(OxFreeSpinInZEndEffector const& other)
    : OxEndEffector(other),
      m_frame(other.m_frame),
      m_linearErrorWeight(other.m_linearErrorWeight),
      m_motionFilter(other.m_motionFilter),
      m_angularErrorWeight(other.m_angularErrorWeight) {}

OxFreeSpinInZEndEffector& OxFreeSpinInZEndEffector::operator=(OxFreeSpinInZEndEffector const& other) {
  if (this != &other) {
    OxEndEffector::operator=(other);
    m_frame = other.m_frame;
    m_linearErrorWeight.value() = other.m_linearErrorWeight.value();
    m_motionFilter = other.m_motionFilter;
    m_angularErrorWeight.value() = other.m_angularErrorWeight.value();
  }
  return *this;
}

bool OxFreeSpinInZEndEffector::operator==(OxFreeSpinInZEndEffector const& other) const {
  return OxEndEffector::operator==(other) && m_frame == other.m_frame &&
         m_motionFilter == other.m_motionFilter &&
         m_linearErrorWeight.value() == other.m_linearErrorWeight.value() &&
         m_angularErrorWeight.value() == other.m_angularErrorWeight.value();
}

OxToken const& OxFreeSpinInZEndEffector::classToken() { return OxControl::OxFreeSpinInZEndEffectorToken; }

OxToken const& OxFreeSpinInZEndEffector::token() const { return classToken(); }

OxFreeSpinInZEndEffector OxFreeSpinInZEndEffector::testObject() {
  OxFreeSpinInZEndEffector result;
  result.setLinkIdentifier("testString");
  result.setFrame(OxCoordinateSystemTransformation::testObject());
  return result;
}

OxXmlObject* OxFreeSpinInZEndEffector::clone() const { return new OxFreeSpinInZEndEffector(*this); }

OxXmlObject* OxFreeSpinInZEndEffector::newObject() const { return new OxFreeSpinInZEndEffector(); }

bool OxFreeSpinInZEndEffector::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxFreeSpinInZEndEffector const*>(other);
}

bool OxFreeSpinInZEndEffector::selfTest() const {
  return OxXml::roundTripSelfTest(testObject(), "OxFreeSpinInZEndEffector.xml",
                                  OxControl::OxFreeSpinInZEndEffectorToken);
}

void OxFreeSpinInZEndEffector::registerComponents() {
  OxEndEffector::registerComponents();
  registerComponent(OxControl::OxFrameToken, &m_frame);
  registerComponent(OxControl::OxLinearErrorWeightToken, &m_linearErrorWeight);
  registerComponent(OxControl::OxMotionFilterToken, &m_motionFilter);
  registerComponent(OxControl::OxAngularErrorWeightToken, &m_angularErrorWeight);
}

void OxFreeSpinInZEndEffector::calculatePlacement(OxIndividualManipulator const& manipulator,
                                                  OxManipulatorActiveState& state,
                                                  OxCoordinateSystemTransformation& placement) const {
  offsetPlacement(
      manipulator, state, m_frame,
      "OxFreeSpinInZEndEffector::calculateFramePlacement():  bad label on frame end effector: %s.\n",
      placement);
}

void OxFreeSpinInZEndEffector::calculateVelocity(OxIndividualManipulator const& manipulator,
                                                 OxManipulatorActiveState& state, ValueVector& values,
                                                 unsigned int index) const {
  OxVector v(0, 0, 0), w(0, 0, 0);
  if (OxManipulatorLink const* link = endEffectorLink(manipulator)) {
    OxFrameEndEffector::frameVelocity(*link, m_frame.translation(), state, v, w);
    m_placement = link->primaryFrameInSystem(state.activePositionState()) * m_frame;
    OxOrientation const inverse = m_placement.orientation().inverse();
    v = inverse * v;
    w = inverse * w;
  }
  values.resize(index + 5);
  double const rows[5] = {v.x, v.y, v.z, w.x, w.y};
  for (unsigned int i = 0; i < 5; ++i) values[index + i].value() = rows[i];
}

void OxFreeSpinInZEndEffector::calculateAcceleration(OxIndividualManipulator const& manipulator,
                                                     OxManipulatorActiveState& state, ValueVector& values,
                                                     unsigned int index) const {
  OxVector a(0, 0, 0), alpha(0, 0, 0);
  if (OxManipulatorLink const* link = endEffectorLink(manipulator)) {
    OxVector v, w;
    OxFrameEndEffector::frameVelocity(*link, m_frame.translation(), state, v, w);
    OxFrameEndEffector::frameAcceleration(*link, m_frame, state, a, alpha);
    OxOrientation const inverse =
        (link->primaryFrameInSystem(state.activePositionState()) * m_frame).orientation().inverse();
    // The rows are components along axes that turn with the frame, so their
    // rate loses w x v; the angular rows' own such term vanishes.
    OxVector const wLocal = inverse * w;
    a = inverse * a - wLocal.cross(inverse * v);
    alpha = inverse * alpha;
  }
  if (values.size() < index + 5) values.resize(index + 5);
  double const rows[5] = {a.x, a.y, a.z, alpha.x, alpha.y};
  for (unsigned int i = 0; i < 5; ++i) values[index + i].value() = rows[i];
}

void OxFreeSpinInZEndEffector::insertJacobianComponent(OxIndividualManipulator const& manipulator,
                                                       unsigned int first,
                                                       OxEndEffectorRelativeLinkData const& relative,
                                                       bool isFixedBase, OxManipulatorActiveState& state,
                                                       OxReArray& J) const {
  unsigned int const columns = manipulator.jointDof() + (isFixedBase ? 0 : m_theBaseDof);
  rightSizeJacobian(first, columns, J);
  m_systemRows.resize(6);
  for (unsigned int i = 0; i < 6; ++i) m_systemRows[i].assign(columns, 0.0);
  OxManipulatorLink const* link = endEffectorLinkOrWarn(
      manipulator,
      "OxFreeSpinInZEndEffector::insertJacobianComponent(): bad label on frame end effector: %s.\n");
  if (link == nullptr) return;
  OxManipulatorActivePositionState& positions = state.activePositionState();
  m_placement = link->primaryFrameInSystem(positions) * m_frame;
  insertFrameMotionRows(manipulator, *link, m_frame.translation(), relative, isFixedBase, positions, 0, 6, 0,
                        m_systemRows, "OxFreeSpinInZEndEffector::insertJacobianComponent()");
  // Both three-row blocks turned into end-effector axes; the spin row is dropped.
  OxOrientation const inverse = m_placement.orientation().inverse();
  for (unsigned int j = 0; j < columns; ++j) {
    OxVector const v = inverse * OxVector(m_systemRows[0][j], m_systemRows[1][j], m_systemRows[2][j]);
    OxVector const w = inverse * OxVector(m_systemRows[3][j], m_systemRows[4][j], m_systemRows[5][j]);
    J[first][j] = v.x;
    J[first + 1][j] = v.y;
    J[first + 2][j] = v.z;
    J[first + 3][j] = w.x;
    J[first + 4][j] = w.y;
  }
}

void OxFreeSpinInZEndEffector::insertSparsityComponent(OxIndividualManipulator const& manipulator,
                                                       unsigned int first,
                                                       OxEndEffectorRelativeLinkData const& relative,
                                                       bool isFixedBase, SparsityMatrix& S) const {
  unsigned int const columns = manipulator.jointDof() + (isFixedBase ? 0 : m_theBaseDof);
  rightSizeSparsityDescriptionMatrix(first, columns, S);
  m_systemMarks.resize(6);
  for (unsigned int i = 0; i < 6; ++i) m_systemMarks[i].assign(columns, false);
  OxManipulatorLink const* link = endEffectorLinkOrWarn(
      manipulator,
      "OxFreeSpinInZEndEffector::insertSparsityComponent(): bad label on point end effector: %s.\n");
  markFrameMotionRows(manipulator, link, relative, isFixedBase, 0, 6, 0, m_systemMarks,
                      "OxFreeSpinInZEndEffector::insertSparsityComponent()");
  // A rotation into frame axes mixes the three rows of each block.
  for (unsigned int j = 0; j < columns; ++j) {
    bool const linear = m_systemMarks[0][j] || m_systemMarks[1][j] || m_systemMarks[2][j];
    bool const angular = m_systemMarks[3][j] || m_systemMarks[4][j] || m_systemMarks[5][j];
    S[first][j] = S[first + 1][j] = S[first + 2][j] = linear;
    S[first + 3][j] = S[first + 4][j] = angular;
  }
}

void OxFreeSpinInZEndEffector::insertErrorWeightComponent(unsigned int first, OxReArray& W) const {
  double const l = m_linearErrorWeight.value(), a = m_angularErrorWeight.value();
  double const weights[5] = {l, l, l, a, a};
  insertWeights(first, 5, weights, W);
}

void OxFreeSpinInZEndEffector::filterFrameEndEffectorVelocity(OxIndividualManipulator const& manipulator,
                                                              OxCoordinateSystemTransformation const& desired,
                                                              OxGeneralMotion const& desiredVelocity,
                                                              double timeStep,
                                                              OxManipulatorActiveState& state,
                                                              OxGeneralMotion& filtered) const {
  filterFromPlacement(manipulator, m_motionFilter, desired, desiredVelocity, timeStep, state, filtered);
}

void OxFreeSpinInZEndEffector::filterEndEffectorVelocity(OxIndividualManipulator const& manipulator,
                                                         OxCoordinateSystemTransformation const& desired,
                                                         ValueVector const& desiredVelocity, double timeStep,
                                                         OxManipulatorActiveState& state,
                                                         ValueVector& filtered) const {
  if (desiredVelocity.size() != 5) {
    Ox::Print::instance().write(
        4, "OxFreeSpinInZEndEffector::filterEndEffectorVelocity input velocity size wrong.");
    return;
  }
  OxManipulatorLink const* link = endEffectorLink(manipulator);
  filtered.resize(5);
  if (link == nullptr) {
    // Held, not steered from the system origin.
    for (unsigned int i = 0; i < 5; ++i) filtered[i].value() = 0.0;
    return;
  }
  m_placement = link->primaryFrameInSystem(state.activePositionState()) * m_frame;
  OxOrientation const& R = m_placement.orientation();
  OxGeneralMotion const feedForward(
      R * OxVector(desiredVelocity[0].value(), desiredVelocity[1].value(), desiredVelocity[2].value()),
      R * OxVector(desiredVelocity[3].value(), desiredVelocity[4].value(), 0.0));
  OxGeneralMotion m;
  filterFrameEndEffectorVelocity(manipulator, desired, feedForward, timeStep, state, m);
  OxOrientation const inverse = R.inverse();
  OxVector const v = inverse * m.linear();
  OxVector const w = inverse * m.angular();
  double const rows[5] = {v.x, v.y, v.z, w.x, w.y};
  for (unsigned int i = 0; i < 5; ++i) filtered[i].value() = rows[i];
}

double OxFreeSpinInZEndEffector::difference(OxCoordinateSystemTransformation const& from,
                                            OxCoordinateSystemTransformation const& to) const {
  return originDistance(from, to);
}

double OxFreeSpinInZEndEffector::minimumTime(OxCoordinateSystemTransformation const& from,
                                             OxCoordinateSystemTransformation const& to) const {
  return timeAtMotionThreshold(from, to);
}

OxEndEffector::StringVector const& OxFreeSpinInZEndEffector::editableValues() const {
  writeFrameEditableValues(m_frame, motionThreshold());
  return editableValueBuffer();
}

void OxFreeSpinInZEndEffector::setEditableValues(StringVector const& values) {
  if (values.size() != editableValueCount()) return;
  double threshold = 0.0;
  readFrameEditableValues(values, m_frame, threshold);
  setMotionThreshold(threshold);
}
