/*
 * Implements end-effectors that sit on a frame fixed to a link and constrain some of its six
 * motion components, measured along the frame's own axes. rowComponents() lists the kept
 * components, and the velocity, acceleration, Jacobian, sparsity, weight and filter methods follow
 * that table, so their rows agree. The usual path is to find the link, compute the motion in
 * system axes, turn it by the inverse of the frame's orientation and write the kept rows. Several
 * const methods reuse working members, so one object must not be evaluated from two threads at
 * once.
 */
#include "control/endEffectors/oxFrameAxesEndEffector.h"

#include <string>

#include "control/endEffectors/oxFrameEndEffector.h"
#include "control/oxControlTokens.h"
#include "foundCore/oxPrint.h"
#include "geometry/spatial/oxGeneralMotion.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/state/oxManipActiveState.h"

namespace {

// Components 0 to 2 are linear x, y, z and 3 to 5 are angular x, y, z. For c = 4 the angular
// vector is chosen and 4 % 3 = 1 picks its y.
double componentOf(OxVector const& linear, OxVector const& angular, unsigned int c) {
  OxVector const& v = c < 3 ? linear : angular;
  unsigned int const i = c % 3;
  return i == 0 ? v.x : (i == 1 ? v.y : v.z);
}

}  // namespace

OxFrameAxesEndEffector::OxFrameAxesEndEffector() { setFrameEditing(); }

// The working members m_placement, m_systemRows and m_systemMarks are not copied here; the methods
// below fill them before reading them.
OxFrameAxesEndEffector::OxFrameAxesEndEffector(OxFrameAxesEndEffector const& other)
    : OxEndEffector(other),
      m_frame(other.m_frame),
      m_linearErrorWeight(other.m_linearErrorWeight),
      m_motionFilter(other.m_motionFilter),
      m_angularErrorWeight(other.m_angularErrorWeight) {}

OxFrameAxesEndEffector& OxFrameAxesEndEffector::operator=(OxFrameAxesEndEffector const& other) {
  if (this != &other) {
    OxEndEffector::operator=(other);
    m_frame = other.m_frame;
    m_linearErrorWeight.value() = other.m_linearErrorWeight.value();
    m_motionFilter = other.m_motionFilter;
    m_angularErrorWeight.value() = other.m_angularErrorWeight.value();
  }
  return *this;
}

bool OxFrameAxesEndEffector::operator==(OxFrameAxesEndEffector const& other) const {
  return OxEndEffector::operator==(other) && m_frame == other.m_frame && m_motionFilter == other.m_motionFilter &&
         m_linearErrorWeight.value() == other.m_linearErrorWeight.value() &&
         m_angularErrorWeight.value() == other.m_angularErrorWeight.value();
}

void OxFrameAxesEndEffector::registerComponents() {
  OxEndEffector::registerComponents();
  registerComponent(OxControl::OxFrameToken, &m_frame);
  registerComponent(OxControl::OxLinearErrorWeightToken, &m_linearErrorWeight);
  registerComponent(OxControl::OxMotionFilterToken, &m_motionFilter);
  registerComponent(OxControl::OxAngularErrorWeightToken, &m_angularErrorWeight);
}

bool OxFrameAxesEndEffector::findFrameInSystem(OxIndividualManipulator const& manipulator,
                                               OxManipulatorActiveState& state,
                                               OxCoordinateSystemTransformation& placement) const {
  OxManipulatorLink const* link = endEffectorLink(manipulator);
  if (link == nullptr) return false;
  // m_frame is given relative to the link's primary frame, so it goes on the right of the product.
  // Without a link the function has already returned and placement keeps the caller's value.
  placement = link->primaryFrameInSystem(state.activePositionState()) * m_frame;
  return true;
}

void OxFrameAxesEndEffector::calculatePlacement(OxIndividualManipulator const& manipulator,
                                                OxManipulatorActiveState& state,
                                                OxCoordinateSystemTransformation& placement) const {
  // An unknown link only produces the message; the caller gets no failure result and placement
  // stays as it was passed in.
  if (!findFrameInSystem(manipulator, state, placement))
    Ox::Print::instance().write(4, "%s::calculateFramePlacement():  bad label on frame end effector: %s.\n",
                                kindName(), linkIdentifier().c_str());
}

void OxFrameAxesEndEffector::writeRows(OxVector const& linear, OxVector const& angular, ValueVector& values,
                                       unsigned int index) const {
  // values has to reach index + rows.count already, as nothing is resized here. With a table of
  // {0, 1, 5} the three rows receive linear x, linear y and angular z.
  RowComponents const& rows = rowComponents();
  for (unsigned int r = 0; r < rows.count; ++r)
    values[index + r].value() = componentOf(linear, angular, rows.component[r]);
}

void OxFrameAxesEndEffector::calculateVelocity(OxIndividualManipulator const& manipulator,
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
  // The list is made to end right after these rows, so a longer one is cut; end-effectors sharing
  // one list have to be written in ascending index order. doc() has to equal
  // rowComponents().count, since one sizes the list and the other bounds the writing. Without a
  // link the rows are zeros.
  values.resize(index + doc());
  writeRows(v, w, values, index);
}

void OxFrameAxesEndEffector::calculateAcceleration(OxIndividualManipulator const& manipulator,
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
    // With wLocal = (0, 0, 1), a frame-axis velocity of (2, 0, 0) and no system acceleration this
    // gives -(0, 2, 0) = (0, -2, 0): the velocity is constant, yet its share along the turning y
    // axis falls.
    a = inverse * a - wLocal.cross(inverse * v);
    alpha = inverse * alpha;
  }
  // Grows only, so values beyond these rows survive, unlike in calculateVelocity.
  if (values.size() < index + doc()) values.resize(index + doc());
  writeRows(a, alpha, values, index);
}

void OxFrameAxesEndEffector::insertJacobianComponent(OxIndividualManipulator const& manipulator,
                                                     unsigned int first,
                                                     OxEndEffectorRelativeLinkData const& relative,
                                                     bool isFixedBase, OxManipulatorActiveState& state,
                                                     OxReArray& J) const {
  // A free base adds its own columns to those of the joints: 7 joints give 7 columns on a fixed
  // base and 7 + m_theBaseDof otherwise.
  unsigned int const columns = manipulator.jointDof() + (isFixedBase ? 0 : m_theBaseDof);
  rightSizeJacobian(first, columns, J);
  // All six system rows are built first, because a row along one frame axis mixes the three system
  // rows of its block. They are zeroed since the storage may still hold an earlier call's values.
  m_systemRows.resize(6);
  for (unsigned int i = 0; i < 6; ++i) m_systemRows[i].assign(columns, 0.0);
  OxManipulatorLink const* link = endEffectorLink(manipulator);
  if (link == nullptr) {
    Ox::Print::instance().write(4, "%s::insertJacobianComponent(): bad label on frame end effector: %s.\n",
                                jacobianWarningName(), linkIdentifier().c_str());
    return;
  }
  OxManipulatorActivePositionState& positions = state.activePositionState();
  m_placement = link->primaryFrameInSystem(positions) * m_frame;
  std::string const context = std::string(kindName()) + "::insertJacobianComponent()";
  insertFrameMotionRows(manipulator, *link, m_frame.translation(), relative, isFixedBase, positions, 0, 6, 0,
                        m_systemRows, context.c_str());
  // Both three-row blocks turned into end-effector axes; the free rows dropped.
  OxOrientation const inverse = m_placement.orientation().inverse();
  RowComponents const& rows = rowComponents();
  for (unsigned int j = 0; j < columns; ++j) {
    OxVector const v = inverse * OxVector(m_systemRows[0][j], m_systemRows[1][j], m_systemRows[2][j]);
    OxVector const w = inverse * OxVector(m_systemRows[3][j], m_systemRows[4][j], m_systemRows[5][j]);
    for (unsigned int r = 0; r < rows.count; ++r) J[first + r][j] = componentOf(v, w, rows.component[r]);
  }
}

void OxFrameAxesEndEffector::insertSparsityComponent(OxIndividualManipulator const& manipulator,
                                                     unsigned int first,
                                                     OxEndEffectorRelativeLinkData const& relative,
                                                     bool isFixedBase, SparsityMatrix& S) const {
  unsigned int const columns = manipulator.jointDof() + (isFixedBase ? 0 : m_theBaseDof);
  rightSizeSparsityDescriptionMatrix(first, columns, S);
  m_systemMarks.resize(6);
  for (unsigned int i = 0; i < 6; ++i) m_systemMarks[i].assign(columns, false);
  OxManipulatorLink const* link = endEffectorLink(manipulator);
  // There is no return here, unlike in the Jacobian: the null link is handed on and the rows of S
  // are still written from the marks.
  if (link == nullptr)
    Ox::Print::instance().write(4, "%s::insertSparsityComponent(): bad label on point end effector: %s.\n",
                                kindName(), linkIdentifier().c_str());
  std::string const context = std::string(kindName()) + "::insertSparsityComponent()";
  markFrameMotionRows(manipulator, link, relative, isFixedBase, 0, 6, 0, m_systemMarks, context.c_str());
  // A rotation into frame axes mixes the three rows of each block.
  RowComponents const& rows = rowComponents();
  for (unsigned int j = 0; j < columns; ++j) {
    // One mark is enough for its whole block: if only row 0 is marked in a column, the kept linear
    // rows are all marked there and the angular ones are not. An entry may thus be marked and
    // still turn out zero, but the pattern holds for any orientation.
    bool const linear = m_systemMarks[0][j] || m_systemMarks[1][j] || m_systemMarks[2][j];
    bool const angular = m_systemMarks[3][j] || m_systemMarks[4][j] || m_systemMarks[5][j];
    for (unsigned int r = 0; r < rows.count; ++r) S[first + r][j] = rows.component[r] < 3 ? linear : angular;
  }
}

void OxFrameAxesEndEffector::insertErrorWeightComponent(unsigned int first, OxReArray& W) const {
  RowComponents const& rows = rowComponents();
  // Six places suffice as long as the table names each component at most once. Table {0, 1, 5}
  // with linear weight 2 and angular weight 0.5 gives 2, 2, 0.5.
  double weights[6];
  for (unsigned int r = 0; r < rows.count; ++r)
    weights[r] = rows.component[r] < 3 ? m_linearErrorWeight.value() : m_angularErrorWeight.value();
  insertWeights(first, rows.count, weights, W);
}

void OxFrameAxesEndEffector::filterFrameEndEffectorVelocity(OxIndividualManipulator const& manipulator,
                                                            OxCoordinateSystemTransformation const& desired,
                                                            OxGeneralMotion const& desiredVelocity, double timeStep,
                                                            OxManipulatorActiveState& state,
                                                            OxGeneralMotion& filtered) const {
  filterFromPlacement(manipulator, m_motionFilter, desired, desiredVelocity, timeStep, state, filtered);
}

void OxFrameAxesEndEffector::filterEndEffectorVelocity(OxIndividualManipulator const& manipulator,
                                                       OxCoordinateSystemTransformation const& desired,
                                                       ValueVector const& desiredVelocity, double timeStep,
                                                       OxManipulatorActiveState& state,
                                                       ValueVector& filtered) const {
  unsigned int const rows = doc();
  // The size is tested before filtered is touched, so a wrong length leaves the caller's result
  // unchanged.
  if (desiredVelocity.size() != rows) {
    Ox::Print::instance().write(4, "%s::filterEndEffectorVelocity input velocity size wrong.", kindName());
    return;
  }
  OxManipulatorLink const* link = endEffectorLink(manipulator);
  filtered.resize(rows);
  if (link == nullptr) {
    for (unsigned int i = 0; i < rows; ++i) filtered[i].value() = 0.0;
    return;
  }
  m_placement = link->primaryFrameInSystem(state.activePositionState()) * m_frame;
  // The desired values fill the kept components; the free ones are zero.
  double six[6] = {0, 0, 0, 0, 0, 0};
  RowComponents const& kept = rowComponents();
  // Spreads the short list over the six places: table {0, 1, 5} with values (1, 2, 3) gives {1, 2,
  // 0, 0, 0, 3}.
  for (unsigned int r = 0; r < rows; ++r) six[kept.component[r]] = desiredVelocity[r].value();
  OxOrientation const& R = m_placement.orientation();
  OxGeneralMotion const feedForward(R * OxVector(six[0], six[1], six[2]), R * OxVector(six[3], six[4], six[5]));
  OxGeneralMotion m;
  filterFrameEndEffectorVelocity(manipulator, desired, feedForward, timeStep, state, m);
  OxOrientation const inverse = R.inverse();
  // Back in frame axes only the kept components are written, so whatever the filter put along the
  // free axes is dropped.
  writeRows(inverse * m.linear(), inverse * m.angular(), filtered, 0);
}

double OxFrameAxesEndEffector::difference(OxCoordinateSystemTransformation const& from,
                                          OxCoordinateSystemTransformation const& to) const {
  return originDistance(from, to);
}

double OxFrameAxesEndEffector::minimumTime(OxCoordinateSystemTransformation const& from,
                                           OxCoordinateSystemTransformation const& to) const {
  return timeAtMotionThreshold(from, to);
}

OxEndEffector::StringVector const& OxFrameAxesEndEffector::editableValues() const {
  writeFrameEditableValues(m_frame, motionThreshold());
  // The result refers to a buffer, not to a fresh vector, so a caller that wants to keep the
  // strings has to copy them.
  return editableValueBuffer();
}

void OxFrameAxesEndEffector::setEditableValues(StringVector const& values) {
  // A list of the wrong length changes nothing.
  if (values.size() != editableValueCount()) return;
  double threshold = 0.0;
  // m_frame is written in place, while the threshold is read into a local because it goes through
  // its setter.
  readFrameEditableValues(values, m_frame, threshold);
  setMotionThreshold(threshold);
}
