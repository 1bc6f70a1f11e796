// The pose, obstacle, constraint and reload operations of the control
// interface.

#include "control/endEffectors/oxEndEffectorSet.h"
#include "control/position/oxPosContContainer.h"
#include "manipulator/model/oxDenavitHartenberg.h"
#include "manipulator/state/oxManipActiveState.h"
#include "manipulator/state/oxManipSysState.h"
#include "manipulator/stated/oxPropagationResultData.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "manipulator/stated/oxSystemActiveState.h"
#include "rovelControlInterface/oxBaseControlInterface.h"
#include "rovelControlInterface/oxControlInterfaceDetail.h"
#include "rovelControlInterface/rovelConvert.h"

namespace Ox {

namespace {

// The distance query's upper bound, reported when there is no obstacle.
double const theNoDistance = 1e300;

// A row holds only a, alpha and d. The general form fits it just when its precursor is the
// identity to within 1e-10; any other precursor would be lost from the table.
bool isCraigRow(OxDenavitHartenberg const& dh) {
  return dh.dhType() == OxDenavitHartenberg::Craig ||
         (dh.dhType() == OxDenavitHartenberg::GeneralCraig &&
          dh.precursor().approxEq(OxCoordinateSystemTransformation::identity(), 1e-10));
}

}  // namespace

bool baseControlInterface::getLastActualEndEffectorPose(coordinateSystemTransformation& pose) const {
  if (!m_positionControlContainer) return false;
  OxPositionControlContainer::Placements const& placements =
      m_positionControlContainer->actualPlacementVector();
  // Both levels are tested because actualPlacement(0, 0) below takes the first entry of the first
  // manipulator; the pose is written only once that entry is known to exist.
  if (placements.size() == 0 || placements[0].size() == 0) return false;
  pose = rovelConvert(m_positionControlContainer->actualPlacement(0, 0));
  return true;
}

// Places the end-effector on scratch copies, so the reference model is only read. The method is
// const but writes what m_posePosition and m_poseState hold, so two calls on one object must not
// overlap.
bool baseControlInterface::computeEndEffectorPose(std::vector<double> const& jointValues,
                                                  coordinateSystemTransformation& pose) const {
  if (!m_positionControlContainer || !m_statedSystem) return false;
  OxPositionState& position = *m_posePosition;
  // Taken afresh in each call, so no joint value of an earlier call lingers: given two values for
  // a seven-joint arm, the other five are the reference model's.
  position = m_statedSystem->state().positionStates()[0];
  if (!OxControlInterfaceDetail::transfersFinitely(jointValues, position)) return false;
  OxControlInterfaceDetail::transferJointValues(jointValues, position);
  // The active state is a cache of the position state it is given: reused,
  // it recomputes what the new values change and gives what a fresh one
  // would.
  if (!m_poseState) m_poseState = std::make_unique<OxManipulatorActiveState>();
  m_poseState->setPositionState(position);
  OxCoordinateSystemTransformation placement;
  if (!m_positionControlContainer->calcEndEffectorPlacement(0, 0, *m_poseState, placement)) return false;
  pose = rovelConvert(placement);
  return true;
}

bool baseControlInterface::getCraigDhParameters(std::vector<std::vector<double> >& table) const {
  table.clear();
  if (!m_positionControlContainer || !m_statedSystem || m_statedSystem->system().manipulators().size() == 0)
    return false;
  OxIndividualManipulator const& arm = m_statedSystem->system().manipulators()[0];
  unsigned int const joints = arm.jointDof();
  table.resize(joints);
  for (unsigned int i = 0; i < joints; ++i) {
    OxManipulatorLink const* link = arm.linkByIndex(i);
    // A missing link gives null here, and dynamic_cast of null is null, so the one test of dh
    // below covers missing links and links of another kind alike.
    OxLinkKinematics const* kinematics = link ? link->linkKinematicsContainer().topElement() : nullptr;
    OxDenavitHartenberg const* dh = dynamic_cast<OxDenavitHartenberg const*>(kinematics);
    // A link that does not qualify keeps its empty row, so row i still belongs to joint i.
    if (dh && isCraigRow(*dh)) table[i] = {dh->dhA(), static_cast<double>(dh->dhAlpha().value()), dh->dhD()};
  }
  return true;
}

// The set and its end-effectors are edited as copies, so the flag takes effect only when the
// changed vector goes back into the set and the set into the controller. The reference model does
// not hold it: a controller loaded by loadAndApplyNewControlSystem brings its own set.
void baseControlInterface::setIsHardConstraint(bool hard, unsigned int i) {
  if (!m_positionControlContainer) return;
  OxEndEffectorSet set(m_positionControlContainer->endEffectorSet(0));
  if (i >= set.size()) return;
  OxEndEffectorVector endEffectors(set.endEffectors());
  endEffectors[i].setIsHardConstraint(hard);
  set.setEndEffectors(endEffectors);
  m_positionControlContainer->setEndEffectorSet(set, 0);
}

// Follows the same copy and write-back as setIsHardConstraint, which carries the other
// end-effectors over unchanged.
void baseControlInterface::setEndEffectorMotionThreshold(double threshold, unsigned int i) {
  if (!m_positionControlContainer) return;
  OxEndEffectorSet set(m_positionControlContainer->endEffectorSet(0));
  if (i >= set.size()) return;
  OxEndEffectorVector endEffectors(set.endEffectors());
  endEffectors[i].setMotionThreshold(threshold);
  set.setEndEffectors(endEffectors);
  m_positionControlContainer->setEndEffectorSet(set, 0);
}

double baseControlInterface::endEffectorMotionThreshold(unsigned int i) const {
  if (!m_positionControlContainer) return 0.0;
  OxEndEffectorSet const& set = m_positionControlContainer->endEffectorSet(0);
  if (i >= set.size()) return 0.0;
  return set.endEffectors()[i].motionThreshold();
}

// The shape gets its index in the reference model first, then a control description under that
// index, and only then does the controller restart on the enlarged model. With the arm alone the
// first shape gets index 1, so 0 can only mean failure; a second gets 2 and becomes the obstacle.
unsigned int baseControlInterface::addShape(OxShape const& shape, coordinateSystemTransformation const& pose,
                                            std::string const& name) {
  if (!m_statedSystem || !m_positionControlContainer) return 0;
  unsigned int const index = m_statedSystem->addShapeAsManipulator(shape, rovelConvert(pose), name);
  m_positionControlContainer->addDefaultControlDescription(m_statedSystem->system().manipulators()[index],
                                                           index);
  m_positionControlContainer->setStatedSystem(m_statedSystem);
  showReferenceModel();
  return index;
}

bool baseControlInterface::setCustomerPose(coordinateSystemTransformation const& pose) {
  if (!m_statedSystem || !m_positionControlContainer) return false;
  bool moved = false;
  unsigned int const n = m_statedSystem->system().manipulators().size();
  OxStatedSystem const* controlled = m_positionControlContainer->statedSystem();
  // With two manipulators the obstacle is index 1; with one, n - 1 would be the arm itself.
  if (n >= 2) {
    OxCoordinateSystemTransformation const placement = rovelConvert(pose);
    m_statedSystem->setIndividualCoordinateSystemTransformation(n - 1, placement);
    // Taken afresh, so that the sensed state holds every manipulator the
    // controller knows, at the base poses it has reached.
    if (controlled && controlled->state().positionStates().size() >= n) {
      *m_controlState = controlled->state();
      // Set after the copy, which would otherwise bring back the obstacle's old pose.
      m_controlState->positionStates()[n - 1].setCoordSysXForm(placement);
      m_positionControlContainer->setSensedState(*m_controlState, 1000.0);
      moved = true;
    }
  }
  // What is drawn is the controller's state, not the reference model's; without a controlled
  // system there is nothing to draw, which counts as success.
  bool const drawn = controlled ? redraw(controlled->state()) : true;
  return moved && drawn;
}

coordinateSystemTransformation const& baseControlInterface::customerPose() const {
  if (!m_statedSystem) return coordinateSystemTransformation::identity();
  unsigned int const n = m_statedSystem->system().manipulators().size();
  OxManipulatorSystemState::PositionStates const& positions = m_statedSystem->state().positionStates();
  if (n < 2 || positions.size() < n) return coordinateSystemTransformation::identity();
  m_customerPose = rovelConvert(positions[n - 1].coordSysXForm());
  return m_customerPose;
}

bool baseControlInterface::getLastManipulatorToCustomerDistance(double& distance, Vector& onArm,
                                                                Vector& onCustomer,
                                                                unsigned int precision) const {
  if (!m_statedSystem) return false;
  unsigned int const n = m_statedSystem->system().manipulators().size();
  if (n < 2) {
    distance = theNoDistance;
    return false;
  }
  // The model's own active state is only a cache: it is brought to the
  // model's state first, or the query would measure where the manipulators
  // stood at some earlier query, or nowhere.
  m_statedSystem->ownActiveState().setNonredundantState(m_statedSystem->state());
  OxVector pointOnArm, pointOnCustomer;
  distance = m_statedSystem->distanceAndWitnessPointsBetweenManipulators(
      0, n - 1, 0.0, theNoDistance, pointOnArm, pointOnCustomer, nullptr, precision);
  onArm = rovelConvert(pointOnArm);
  onCustomer = rovelConvert(pointOnCustomer);
  // The same bound limits the query, so a distance that reaches it means that no nearer pair was
  // found.
  return distance < theNoDistance;
}

bool baseControlInterface::getPropagationResults(OxPropagationResultData& result) const {
  if (m_positionControlContainer) {
    OxPositionControlSystem::PropagationResults const& results =
        static_cast<OxPositionControlContainer const*>(m_positionControlContainer)
            ->controlSystem()
            .propagationResultDataVector();
    if (results.size() > 0) {
      result = results[0];
      return true;
    }
  }
  result.reset();
  return false;
}

// The new controller is completed in a local object before it replaces the old one. With an arm
// and two obstacles and a document of one description, the loop adds those for indices 1 and 2.
// Assigning to the existing controller keeps its address, so pointers from controller() remain
// valid.
bool baseControlInterface::loadAndApplyNewControlSystem(std::string const& fileName) {
  std::unique_ptr<OxPositionControlContainer> read;
  if (!OxControlInterfaceDetail::readByName(read, fileName)) return false;
  OxPositionControlContainer& container = *read;
  m_controlSystemFilename = fileName;
  if (!m_positionControlContainer || !m_statedSystem) return false;
  OxManipulatorSystem::ManipulatorVector const& manipulators = m_statedSystem->system().manipulators();
  // Obstacles added since the document was written keep a description.
  for (unsigned int i = container.velocityControlSystem().controlDescriptionVectors().size();
       i < manipulators.size(); ++i)
    container.addDefaultControlDescription(manipulators[i], i);
  *m_positionControlContainer = container;
  // The assignment replaced the controller's content, so it must be given the reference model
  // again before it steps.
  m_positionControlContainer->setStatedSystem(m_statedSystem);
  return true;
}

// The set lives in the controller alone: a later loadAndApplyNewControlSystem replaces it with
// that of its own document. Its file name is not stored.
bool baseControlInterface::loadAndApplyNewEndEffectorSet(std::string const& fileName) {
  std::unique_ptr<OxEndEffectorSet> set;
  if (!OxControlInterfaceDetail::readByName(set, fileName)) return false;
  if (!m_positionControlContainer) return false;
  m_positionControlContainer->setEndEffectorSet(*set, 0);
  return true;
}

}  // namespace Ox
