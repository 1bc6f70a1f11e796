/*
 * Computes joint velocities for every manipulator of a stated system from one control description
 * each. Index i ties together description, manipulator, position state, desired end-effector
 * velocity and result. connectComponents hands the control expressions pointers into the stated
 * system and into this object's velocities, so it runs again whenever either is replaced. The
 * usual order is descriptions, stated system, optionally velocities, then calculate, which leaves
 * joint velocities, determinants and null spaces behind. exactHandMotion can afterwards check
 * those joint velocities against the desired motion.
 */
#include "control/acceleration/oxAccelerationControlSystem.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "control/endEffectors/oxEndEffectorSet.h"
#include "control/endEffectors/oxFrameEndEffector.h"
#include "control/endEffectors/oxPointEndEffector.h"
#include "control/expressions/oxControlExpressionContainer.h"
#include "control/expressions/oxControlExpressionCore.h"
#include "control/expressions/oxControlExpressionJointRateFilter.h"
#include "control/expressions/oxExpressionDiagonalMatrix.h"
#include "control/oxControlTokens.h"
#include "control/velocity/oxJacobianTool.h"
#include "foundCore/oxPrint.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxManipulatorSystem.h"
#include "manipulator/stated/oxStatedSystem.h"

OxAccelerationControlSystem::OxAccelerationControlSystem(OxAccelerationControlSystem const& other)
    : OxXmlCompoundType(other),
      m_controlDescriptions(other.m_controlDescriptions),
      m_endEffectorVelocities(other.m_endEffectorVelocities),
      m_statedSystem(other.m_statedSystem),
      m_calculatedVelocityStates(other.m_calculatedVelocityStates),
      m_primaryDeterminants(other.m_primaryDeterminants),
      m_nullSpaces(other.m_nullSpaces) {
  // Expressions need the addresses of this object's velocities, not those of the source. With a
  // stated system attached, this also fills the active states, which are not copied above.
  connectComponents();
}

OxAccelerationControlSystem& OxAccelerationControlSystem::operator=(
    OxAccelerationControlSystem const& other) {
  // Assignment to itself is skipped. In any other case the pointers are renewed last, once all
  // members they refer to have been replaced.
  if (this != &other) {
    OxXmlCompoundType::operator=(other);
    m_controlDescriptions = other.m_controlDescriptions;
    m_endEffectorVelocities = other.m_endEffectorVelocities;
    m_statedSystem = other.m_statedSystem;
    m_calculatedVelocityStates = other.m_calculatedVelocityStates;
    m_primaryDeterminants = other.m_primaryDeterminants;
    m_nullSpaces = other.m_nullSpaces;
    connectComponents();
  }
  return *this;
}

OxAccelerationControlSystem::~OxAccelerationControlSystem() = default;

bool OxAccelerationControlSystem::operator==(OxAccelerationControlSystem const& other) const {
  if (!OxXmlCompoundType::operator==(other) || !(m_controlDescriptions == other.m_controlDescriptions) ||
      !(m_endEffectorVelocities == other.m_endEffectorVelocities) ||
      !(m_primaryDeterminants == other.m_primaryDeterminants) ||
      m_nullSpaces.size() != other.m_nullSpaces.size())
    return false;
  for (std::size_t i = 0; i < m_nullSpaces.size(); ++i)
    if (!(m_nullSpaces[i] == other.m_nullSpaces[i])) return false;
  // The same pointer, or null on both sides, is equal without a deep comparison. Two different
  // systems are compared by content, and null never equals an attached system.
  if (m_statedSystem == other.m_statedSystem) return true;
  return m_statedSystem != nullptr && other.m_statedSystem != nullptr &&
         *m_statedSystem == *other.m_statedSystem;
}

OxXmlObject* OxAccelerationControlSystem::clone() const { return new OxAccelerationControlSystem(*this); }

OxXmlObject* OxAccelerationControlSystem::newObject() const { return new OxAccelerationControlSystem(); }

bool OxAccelerationControlSystem::equality(OxXmlObject const* other) const {
  // Requires exactly the same dynamic type, so a derived object is never equal to a base object,
  // and the static_cast is valid once that test has passed.
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxAccelerationControlSystem const*>(other);
}

void OxAccelerationControlSystem::registerComponents() {
  OxXmlCompoundType::registerComponents();
  // Only the control descriptions are registered. The stated system and the desired velocities are
  // supplied through the setters.
  registerComponent(OxControl::OxControlDescriptionsToken, &m_controlDescriptions);
}

bool OxAccelerationControlSystem::read(OxXmlReader& reader) {
  // Connected even after a failed read: the tools must never point at
  // descriptions that the read replaced.
  bool const read = OxXmlCompoundType::read(reader);
  // Runs before connectComponents because resizing may move the velocities, whose addresses are
  // handed out there. Every desired velocity is back at its zero value after a read.
  initializeEndEffectorVelocities();
  connectComponents();
  // Without a stated system (a member read before its owner attaches one)
  // there is nothing to check yet.
  if (m_statedSystem == nullptr) return read;
  // The check stands first so that count mismatches are reported even when the read itself failed.
  return integrityCheck() && read;
}

bool OxAccelerationControlSystem::write(OxXmlWriter& writer) const {
  return OxXmlCompoundType::write(writer);
}

// Appends behind the existing descriptions, so their indices stay the same. Nothing is connected
// here; setEndEffectorVelocities, given one entry per description of the longer list, reconnects.
bool OxAccelerationControlSystem::mergeWith(OxAccelerationControlSystem const& other) {
  for (unsigned int i = 0; i < other.m_controlDescriptions.size(); ++i)
    m_controlDescriptions.pushBack(other.m_controlDescriptions[i]);
  return true;
}

// Resets the desired velocities to zero for the new end-effector sets, so velocities of the
// caller's own must be set after this call.
void OxAccelerationControlSystem::setControlDescriptions(Descriptions const& descriptions) {
  m_controlDescriptions = descriptions;
  initializeEndEffectorVelocities();
  connectComponents();
}

void OxAccelerationControlSystem::setEndEffectorVelocities(EndEffectorVelocities const& velocities) {
  m_endEffectorVelocities = velocities;
  // The assignment may move the stored velocities, so the expressions need their new addresses.
  // The count is not checked here; integrityCheck compares it with the descriptions.
  connectComponents();
}

void OxAccelerationControlSystem::setEndEffectorAccelerations(EndEffectorAccelerations const& accelerations) {
  m_endEffectorAccelerations = accelerations;
  connectComponents();
}

// Keeps the pointer without taking ownership: the stated system must outlive its use here. A
// mismatch in counts is only printed, as the result of the check is not passed on.
void OxAccelerationControlSystem::setStatedSystem(OxStatedSystem const* statedSystem) {
  m_statedSystem = statedSystem;
  connectComponents();
  integrityCheck();
}

// Reaches only the descriptions present now, so it has to be called after setControlDescriptions.
void OxAccelerationControlSystem::setSystemTimeStep(double dt) {
  for (unsigned int i = 0; i < m_controlDescriptions.size(); ++i)
    m_controlDescriptions[i].controlExpression().setTimeStep(dt);
}

// Makes one velocity per description, with the zero value supplied by that description's
// end-effector set. Callers follow it with connectComponents, since the resize may move the
// elements.
void OxAccelerationControlSystem::initializeEndEffectorVelocities() {
  unsigned int const n = m_controlDescriptions.size();
  m_endEffectorVelocities.resize(n);
  for (unsigned int i = 0; i < n; ++i)
    m_endEffectorVelocities[i] = m_controlDescriptions[i].endEffectorSet().hardCompatibleZeroVelocity();
}

// Gives every expression pointers to the data it works on. They stay valid only while the stated
// system and m_endEffectorVelocities keep their elements in place, so whatever replaces those must
// call this again. Without a stated system nothing is done.
void OxAccelerationControlSystem::connectComponents() {
  if (m_statedSystem == nullptr) return;
  unsigned int const d = m_controlDescriptions.size();
  auto const& manipulators = m_statedSystem->system().manipulators();
  auto const& state = m_statedSystem->state();
  for (unsigned int i = 0; i < d; ++i) {
    OxControlExpressionContainer& expression = m_controlDescriptions[i].controlExpression();
    expression.setSystem(m_statedSystem);
    expression.setIndex(i);
  }
  // Copying the current velocity states gives calculate one entry per state with joints to fill.
  // It also discards earlier results, so calculate has to run again after any reconnect.
  m_calculatedVelocityStates = state.velocityStates();
  // The counts may differ until integrityCheck has passed, so each loop stops at the shorter list.
  // With 3 descriptions and 2 manipulators, descriptions 0 and 1 are given a manipulator and the
  // third is not.
  for (unsigned int i = 0; i < std::min(m_endEffectorVelocities.size(), d); ++i)
    m_controlDescriptions[i].controlExpression().setDesiredEndEffectorVelocity(&m_endEffectorVelocities[i]);
  for (unsigned int i = 0; i < std::min(manipulators.size(), d); ++i)
    m_controlDescriptions[i].controlExpression().setIndividualManipulator(&manipulators[i]);
  for (unsigned int i = 0; i < std::min(state.positionStates().size(), d); ++i)
    m_controlDescriptions[i].controlExpression().setPositionState(&state.positionStates()[i]);
  resetActiveStates();
}

void OxAccelerationControlSystem::resetActiveStates() {
  if (m_statedSystem == nullptr) return;
  unsigned int const n = m_statedSystem->system().manipulators().size();
  auto const& state = m_statedSystem->state();
  // A state shorter than its system leaves the extra active states as they
  // were, apart from their caches.
  unsigned int const positions = std::min(n, state.positionStates().size());
  unsigned int const velocities = std::min(n, state.velocityStates().size());
  // The list only grows. After a change to a smaller system, the surplus entries at the end remain
  // and are not refreshed.
  if (m_activeStates.size() < n) m_activeStates.resize(n);
  for (unsigned int i = 0; i < n; ++i) {
    OxManipulatorActiveState& active = m_activeStates[i];
    if (i < positions) active.setPositionState(state.positionStates()[i]);
    if (i < velocities) active.setVelocityState(state.velocityStates()[i]);
    // Done for every manipulator, even one that received no new state, so that nothing cached from
    // an earlier state is used again.
    active.invalidateAll();
  }
}

// Fails silently without a stated system or without manipulators. Otherwise all three comparisons
// run, so each mismatch gets its own message. Velocities are compared with descriptions, not
// manipulators: with 2 manipulators, 2 states, 1 description and 1 velocity, only the description
// count is reported.
bool OxAccelerationControlSystem::integrityCheck() {
  if (m_statedSystem == nullptr) return false;
  unsigned int const m = m_statedSystem->system().manipulators().size();
  if (m == 0) return false;
  unsigned int const s = m_statedSystem->state().positionStates().size();
  unsigned int const d = m_controlDescriptions.size();
  unsigned int const v = m_endEffectorVelocities.size();
  bool result = true;
  if (s != m) {
    Ox::Print::instance().write(
        4,
        "OxAccelerationControlSystem::integrityCheck(): the number of states, %d, does not "
        "match the number of manipulators, %d.\n",
        s, m);
    result = false;
  }
  if (d != m) {
    Ox::Print::instance().write(
        4,
        "OxAccelerationControlSystem::integrityCheck(): the number of control descriptions, "
        "%d, does not match the number of manipulators, %d.\n",
        d, m);
    result = false;
  }
  if (v != d) {
    Ox::Print::instance().write(
        4,
        "OxAccelerationControlSystem::integrityCheck(): the number of control descriptions, "
        "%d, does not match the number of end-effector velocities, %d.\n",
        d, v);
    result = false;
  }
  return result;
}

bool OxAccelerationControlSystem::calculate() {
  unsigned int const n = m_controlDescriptions.size();
  // The velocity states get their number from the stated system in connectComponents, so this also
  // catches descriptions set while none was attached. With no descriptions and no states the call
  // succeeds and does nothing.
  if (m_calculatedVelocityStates.size() != n) {
    Ox::Print::instance().write(
        4,
        "OxAccelerationControlSystem::calculate(): the number of control descriptions, %d, "
        "does not match the number of calculated velocity states, %d.\n",
        n, m_calculatedVelocityStates.size());
    return false;
  }
  if (n > 0 && m_statedSystem == nullptr) {
    Ox::Print::instance().write(4,
                                "OxAccelerationControlSystem::calculate(): no stated system is attached.\n");
    return false;
  }
  m_primaryDeterminants.resize(n);
  m_nullSpaces.resize(n);
  for (unsigned int i = 0; i < n; ++i) {
    m_data = m_controlDescriptions[i].value();
    m_primaryDeterminants[i].value() = m_data.primaryDeterminant();
    // The active states follow the manipulators, not the descriptions, so the index is checked.
    // Where no null space can be had, the entry keeps what it held before.
    if (i < m_activeStates.size()) {
      OxManipulatorActivePositionState& position = m_activeStates[i].activePositionState();
      // As in velocity control: without a Jacobian there is no null space.
      if (position.nullSpaceValid() || position.jacobianValid()) m_nullSpaces[i] = position.nullSpace();
    }
    OxVelocityState::JointVector& joints = m_calculatedVelocityStates[i].jointVelocities();
    unsigned int const rows = m_data.rows();
    // The first column of the result holds the joint rates. A joint without a row, or with an
    // empty one, is set to 0 so that no old rate remains: with 6 joints and 4 rows, joints 4 and 5
    // become 0.
    for (unsigned int r = 0; r < joints.size(); ++r)
      joints[r].value() = r < rows && !m_data[r].empty() ? m_data[r][0] : 0.0;
  }
  return true;
}

// Multiplies each manipulator's hard Jacobian by its calculated joint velocities and compares the
// product with the desired end-effector velocity. A description lacking its manipulator, state,
// result or velocity gives false; an attached system with no descriptions gives true.
bool OxAccelerationControlSystem::exactHandMotion() const {
  if (m_statedSystem == nullptr) return false;
  unsigned int const d = m_controlDescriptions.size();
  auto const& manipulators = m_statedSystem->system().manipulators();
  auto const& positions = m_statedSystem->state().positionStates();
  bool result = true;
  for (unsigned int i = 0; i < d; ++i) {
    if (i >= manipulators.size() || i >= positions.size() || i >= m_calculatedVelocityStates.size() ||
        i >= m_endEffectorVelocities.size())
      return false;
    OxJacobianTool tool;
    tool.setManipulator(&manipulators[i]);
    tool.setPositionState(positions[i]);
    tool.setEndEffectorSet(&m_controlDescriptions[i].endEffectorSet());
    OxReArray J;
    tool.getHardJacobian(J);
    OxVelocityState::JointVector const& joints = m_calculatedVelocityStates[i].jointVelocities();
    OxManipulatorEndEffectorVelocity const& desired = m_endEffectorVelocities[i];
    // The loops below index J by row without a further check, so the Jacobian needs at least as
    // many rows as the desired velocity has components.
    if (J.rows() < desired.doc()) return false;
    auto const& lists = desired.generalEndEffectorVelocities();
    // Runs on across all end effectors, since their rows are stacked in J. If the first has 3
    // components and the second 6, they use rows 0 to 2 and 3 to 8.
    unsigned int row = 0;
    for (unsigned int e = 0; e < lists.size(); ++e) {
      for (unsigned int c = 0; c < lists[e].size(); ++c, ++row) {
        double v = 0.0;
        for (unsigned int j = 0; j < J[row].size() && j < joints.size(); ++j)
          v += J[row][j] * joints[j].value();
        // The tolerance is absolute and applies to each component. Written as a negated <=, the
        // test also fails when v is not a number.
        if (!(std::fabs(v - lists[e][c].value()) <= 1e-12)) result = false;
      }
    }
  }
  return result;
}

namespace {

/// A core weighted by the diagonal `weight` under a joint-rate filter that
/// keeps every joint of `manipulator` within its actuator's rate.
OxControlExpressionContainer filteredWeightedCore(OxIndividualManipulator const& manipulator, unsigned int n,
                                                  double weight) {
  OxExpressionDiagonalMatrix diagonal;
  diagonal.setRowSize(n);
  diagonal.setColumnSize(n);
  // The diagonal has n entries to match the row and column sizes set above. With n = 3 and weight
  // 2 it is (2, 2, 2).
  diagonal.setDiagonal(OxXmlVectorType<OxXmlBasicType<double> >(n, OxXmlBasicType<double>(weight)));
  OxControlExpressionCore core;
  core.setMatrixElement(diagonal);
  OxControlExpressionJointRateFilter rateFilter;
  rateFilter.assignParametersFromManip(manipulator);
  rateFilter.setUnfilteredRatesElement(core);
  OxControlExpressionContainer container;
  container.setTopElement(rateFilter);
  return container;
}

}  // namespace

OxAccelerationControlSystem OxAccelerationControlSystem::testObject() {
  OxStatedSystem const stated = OxStatedSystem::testObject();
  // Collects the labels of links without children, the ends of the first manipulator's branches.
  // The end effectors below need exactly two.
  std::vector<std::string> leaves;
  if (stated.system().manipulators().size() > 0) {
    OxIndividualManipulator const& manipulator = stated.system().manipulators()[0];
    for (unsigned int k = 0; k < manipulator.jointDof(); ++k) {
      OxManipulatorLink const* link = manipulator.linkByIndex(k);
      if (link != nullptr && link->childLinks().size() == 0) leaves.push_back(link->label());
    }
  }
  if (leaves.size() != 2) {
    Ox::Print::instance().write(
        4, "OxAccelerationControlSystem::testObject(): incorrect system size assumption.\n");
    // Pads with empty labels or drops extra ones, so that leaves[0] and leaves[1] exist in any
    // case.
    leaves.resize(2);
  }
  OxPointEndEffector point;
  point.setLinkIdentifier(leaves[0]);
  OxFrameEndEffector frame;
  frame.setLinkIdentifier(leaves[1]);
  OxEndEffectorSet set;
  set.addEndEffector(point);
  set.addEndEffector(frame);
  // A named object, so that the reference below stays bound to something alive when the system has
  // no manipulators.
  OxIndividualManipulator const none;
  OxIndividualManipulator const& first =
      stated.system().manipulators().size() > 0 ? stated.system().manipulators()[0] : none;
  // At least 1, so that the diagonal matrix is never built with size zero.
  unsigned int const dof = first.jointDof() > 0 ? first.jointDof() : 1;
  Descriptions descriptions(2);
  for (unsigned int i = 0; i < 2; ++i) {
    descriptions[i].setEndEffectorSet(set);
    // The weights are 1 for the first description and 2 for the second, which makes the two
    // expressions differ. Both take their rate limits from the first manipulator.
    descriptions[i].setControlExpression(filteredWeightedCore(first, dof, 1.0 + i));
  }
  OxAccelerationControlSystem result;
  // The stated system is not attached: it is local to this function, and the result would keep a
  // pointer to it after its end. A caller must call setStatedSystem before calculate.
  result.setControlDescriptions(descriptions);
  result.setSystemTimeStep(0.008);
  return result;
}
