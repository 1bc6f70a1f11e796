/*
 * Keeps a robot simulation's plant, its controllers, its dynamic simulators and its force control
 * consistent with each other while they are copied, read, merged, edited or written. Changes that
 * restart the run go through initializeComponents(), which takes the plant's present state as the
 * rewind point, reconnects the controllers and reseeds the generator; lighter setters only
 * reconnect or raise change flags. Force control merges its end-effectors into the sets held by
 * position control, so the plain guide frames are kept beside the merged sets, and comparing the
 * two tells which form is held. Vectors indexed by manipulator must stay aligned with the plant's
 * manipulators.
 */
#include "simulation/oxSystemSimulation.h"

#include <typeinfo>

#include "foundCore/oxPrint.h"
#include "foundCore/oxRandom.h"
#include "simulation/control/oxJointControllerSystem.h"
#include "simulation/oxSimTokens.h"
#include "simulation/testSimulations/oxTestSimulationBuilder.h"
#include "visualization/oxVisualizableStatedSystem.h"
#include "xml/oxSelfTestRoundTrip.h"
#include "xml/oxXmlRegistersAlike.h"

namespace {
// Simulations being read on this thread: a controller may hold a simulation
// of its own, which holds a controller again.
thread_local unsigned int t_readDepth = 0;

// Drops the capture of the deleted manipulator. The captures name their
// manipulators by index: those behind it move down with their manipulators,
// or they would capture their neighbours, the last one nothing.
void removeDeletedManipulator(OxSystemDataCapture& capture, unsigned int deleted) {
  // The removal comes before the renumbering: with manipulator 1 deleted from 0, 1, 2 and 3,
  // capture 1 goes first, then 2 becomes 1 and 3 becomes 2. The other way round, two captures
  // would carry index 1 for a while.
  capture.removeManipulatorDataCapture(deleted);
  OxSystemDataCapture::ManipulatorCaptures captures = capture.manipulatorDataCaptureVector();
  bool moved = false;
  for (OxManipulatorDataCapture& one : captures.vectorContainer()) {
    if (one.manipulatorIndex() <= deleted) continue;
    one.setManipulatorIndex(one.manipulatorIndex() - 1);
    moved = true;
  }
  // Deleting the last manipulator leaves no higher index behind, so the capture needs no
  // rebuilding.
  if (!moved) return;
  // The renumbering was done on a local container, so the capture is emptied and filled again from
  // it, in the same order.
  capture.removeAllDataCaptureTypes();
  for (OxManipulatorDataCapture const& one : captures.vectorContainer()) capture.addManipulatorDataCapture(one);
}
}  // namespace

// A default simulation's simulators equal their rewind copy, and its
// generator starts at the seed: of the re-initialisation only the start from
// the plant remains.
OxSystemSimulation::OxSystemSimulation() : m_generator(m_randomNumberSeed.value()) {
  // The generator is seeded in the initialiser list, so the class must declare the seed member
  // before the generator: members are initialised in order of declaration.
  startFromPlant();
  m_storageSystemDataCapture.setLabel("Storage");
}

// The rewind state, the rewind simulators, the simulation time and the generator are not copied
// but derived again from the copied plant and seed. A copy taken in mid-run therefore rewinds to
// the moment of copying, and its random numbers start over from the seed.
OxSystemSimulation::OxSystemSimulation(OxSystemSimulation const& other) : OxXmlCompoundType(other) {
  copyMembers(other);
  initializeComponents();
}

OxSystemSimulation& OxSystemSimulation::operator=(OxSystemSimulation const& other) {
  // Without this test a self-assignment would not be harmless: initializeComponents() would move
  // the rewind point to the present state and restart the random numbers.
  if (this != &other) {
    OxXmlCompoundType::operator=(other);
    copyMembers(other);
    initializeComponents();
  }
  return *this;
}

OxSystemSimulation::~OxSystemSimulation() = default;

// A new stored member has to be added here, in operator== and in registerComponents(); left out
// here, it would silently keep its old value in an assignment. The caller must run
// initializeComponents() afterwards, since position control still has to be given this object's
// own plant.
void OxSystemSimulation::copyMembers(OxSystemSimulation const& other) {
  m_statedSystem = other.m_statedSystem;
  m_positionControlContainer = other.m_positionControlContainer;
  m_jointControllerSystemContainer = other.m_jointControllerSystemContainer;
  m_dynamicSimulatorSystem = other.m_dynamicSimulatorSystem;
  m_timeStep = other.m_timeStep;
  m_maxIterations = other.m_maxIterations;
  m_dynamicallySimulate = other.m_dynamicallySimulate;
  m_visualizationParameters = other.m_visualizationParameters;
  m_randomNumberSeed = other.m_randomNumberSeed;
  m_viewerParameters = other.m_viewerParameters;
  m_manipulatorGraspingModules = other.m_manipulatorGraspingModules;
  m_forceControlSystem = other.m_forceControlSystem;
  m_isForceControlOn = other.m_isForceControlOn;
  m_storageSystemDataCapture = other.m_storageSystemDataCapture;
  m_displaySystemDataCapture = other.m_displaySystemDataCapture;
  m_outputWriterVector = other.m_outputWriterVector;
  m_imageSensorVector = other.m_imageSensorVector;
  m_shareStatedSystemWithControl = other.m_shareStatedSystemWithControl;
  m_controlStatedSystem = other.m_controlStatedSystem;
  m_noiseFlag = other.m_noiseFlag;
  m_jointTorqueOneSigmas = other.m_jointTorqueOneSigmas;
  m_systemRandomVariation = other.m_systemRandomVariation;
  m_stateRandomVariation = other.m_stateRandomVariation;
  m_controlInputConverterContainer = other.m_controlInputConverterContainer;
  m_useControlTorquesInDynamicSimulation = other.m_useControlTorquesInDynamicSimulation;

  // From here on the members are run-time state, neither registered nor compared. The guide frames
  // and merged sets must be in place before initializeComponents(), because startFromPlant()
  // compares them to decide which guide frames to keep.
  m_guideFrameEndEffectorSetVec = other.m_guideFrameEndEffectorSetVec;
  m_mergedEndEffectorSetVec = other.m_mergedEndEffectorSetVec;
  m_positionControlState = other.m_positionControlState;
  m_lastAppliedTorques = other.m_lastAppliedTorques;
  m_lastComputedControlInputs = other.m_lastComputedControlInputs;
  m_externalPositionControl = other.m_externalPositionControl;
  // The change flags travel too, so a change still pending in the source stays pending in the
  // copy.
  m_endEffectorSetsChanged = other.m_endEffectorSetsChanged;
  m_desiredPlacementsChanged = other.m_desiredPlacementsChanged;
}

// Compares the base class and the members that registerComponents() registers. The rewind point,
// the simulation time, the generator and the change flags do not count, so a simulation that has
// merely been reseeded still equals its copy.
bool OxSystemSimulation::operator==(OxSystemSimulation const& other) const {
  return OxXmlCompoundType::operator==(other) && m_statedSystem == other.m_statedSystem &&
         m_positionControlContainer == other.m_positionControlContainer &&
         m_jointControllerSystemContainer == other.m_jointControllerSystemContainer &&
         m_dynamicSimulatorSystem == other.m_dynamicSimulatorSystem && m_timeStep == other.m_timeStep &&
         m_maxIterations == other.m_maxIterations && m_dynamicallySimulate == other.m_dynamicallySimulate &&
         m_visualizationParameters == other.m_visualizationParameters &&
         m_randomNumberSeed == other.m_randomNumberSeed && m_viewerParameters == other.m_viewerParameters &&
         m_manipulatorGraspingModules == other.m_manipulatorGraspingModules &&
         m_forceControlSystem == other.m_forceControlSystem &&
         m_isForceControlOn == other.m_isForceControlOn &&
         m_storageSystemDataCapture == other.m_storageSystemDataCapture &&
         m_displaySystemDataCapture == other.m_displaySystemDataCapture &&
         m_outputWriterVector == other.m_outputWriterVector &&
         m_imageSensorVector == other.m_imageSensorVector &&
         m_shareStatedSystemWithControl == other.m_shareStatedSystemWithControl &&
         m_controlStatedSystem == other.m_controlStatedSystem && m_noiseFlag == other.m_noiseFlag &&
         m_jointTorqueOneSigmas == other.m_jointTorqueOneSigmas &&
         m_systemRandomVariation == other.m_systemRandomVariation &&
         m_stateRandomVariation == other.m_stateRandomVariation &&
         m_controlInputConverterContainer == other.m_controlInputConverterContainer &&
         m_useControlTorquesInDynamicSimulation == other.m_useControlTorquesInDynamicSimulation;
}

// Each token is tied to the address of a member of this very object, so a registration is of no
// use to another object, not even to a copy.
void OxSystemSimulation::registerComponents() {
  OxXml::registersComponentsAlike(*this, typeid(OxSystemSimulation));
  registerComponent(OxSim::OxSimStatedSystemToken, &m_statedSystem);
  registerComponent(OxSim::OxPositionControlContainerToken, &m_positionControlContainer);
  registerComponent(OxSim::OxJointControllerSystemContainerToken, &m_jointControllerSystemContainer);
  registerComponent(OxSim::OxDynamicSimulatorSystemToken, &m_dynamicSimulatorSystem);
  registerComponent(OxSim::OxTimeStepToken, &m_timeStep);
  registerComponent(OxSim::OxMaxIterationsToken, &m_maxIterations);
  registerComponent(OxSim::OxDynamicallySimulateToken, &m_dynamicallySimulate);
  registerComponent(OxSim::OxSimVisualizationParametersToken, &m_visualizationParameters);
  registerComponent(OxSim::OxRandomNumberSeedToken, &m_randomNumberSeed);
  registerComponent(OxSim::OxViewerParametersToken, &m_viewerParameters);
  registerComponent(OxSim::OxManipulatorGraspingModulesToken, &m_manipulatorGraspingModules);
  registerComponent(OxSim::OxForceControlSystemToken, &m_forceControlSystem);
  registerComponent(OxSim::OxIsForceControlOnToken, &m_isForceControlOn);
  registerComponent(OxSim::OxStorageSystemDataCaptureToken, &m_storageSystemDataCapture);
  registerComponent(OxSim::OxDisplaySystemDataCaptureToken, &m_displaySystemDataCapture);
  registerComponent(OxSim::OxOutputWriterVectorToken, &m_outputWriterVector);
  registerComponent(OxSim::OxImageSensorVectorToken, &m_imageSensorVector);
  registerComponent(OxSim::OxShareStatedSystemWithControlToken, &m_shareStatedSystemWithControl);
  registerComponent(OxSim::OxControlStatedSystemToken, &m_controlStatedSystem);
  registerComponent(OxSim::OxNoiseFlagToken, &m_noiseFlag);
  registerComponent(OxSim::OxJointTorqueOneSigmasToken, &m_jointTorqueOneSigmas);
  registerComponent(OxSim::OxSystemRandomVariationToken, &m_systemRandomVariation);
  registerComponent(OxSim::OxStateRandomVariationToken, &m_stateRandomVariation);
  registerComponent(OxSim::OxControlInputConverterContainerToken, &m_controlInputConverterContainer);
  registerComponent(OxSim::OxUseControlTorquesInDynamicSimulationToken,
                    &m_useControlTorquesInDynamicSimulation);
}

// The exact type is compared before the cast, which makes the static_cast valid. Null gives false,
// and so does an object of a derived class, even if all members compared here are equal.
bool OxSystemSimulation::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxSystemSimulation const*>(other);
}

bool OxSystemSimulation::read(OxXmlReader& reader) {
  // The counter holds the reads already in progress on this thread, so the outermost read sees 0.
  // With a limit of 3, three nested simulations would be read and the fourth refused.
  if (t_readDepth >= maxReadDepth()) {
    // Every level builds a whole simulation and controller: a small hostile
    // document must not exhaust the stack or the memory.
    Ox::Print::instance().write(4,
                                "OxSystemSimulation::read(): simulations nested deeper than %u levels are "
                                "refused (line %d)\n",
                                maxReadDepth(), reader.lineCountOfFile());
    if (reader.mode() != 3) reader.nextMatchingEndTag();
    // The refusal comes before the counter is raised and before a member is touched, so there is
    // nothing to undo.
    return false;
  }
  // Connected even after a failed read: the components must never point at
  // members that the read replaced.
  ++t_readDepth;
  // The result is kept instead of returned at once, because the counter must come down and the
  // components must be connected on failure as well. A nested simulation enters this method again
  // from inside this call, with the counter one higher.
  bool const read = OxXmlCompoundType::read(reader);
  --t_readDepth;
  // The document's sets are the guide frames: nothing of them is merged yet.
  m_mergedEndEffectorSetVec.clear();
  // The merged sets must be cleared before this call: with none left, holdsMergedSet() is false
  // for each manipulator and the guide frames are taken afresh from the sets just read.
  initializeComponents();
  // A simulation of no manipulator (the default one) has nothing to check.
  if (m_statedSystem.system().numberOfManipulators() == 0) return read;
  // The check stands first so that it also runs after a failed read; with the operands swapped it
  // would be skipped.
  return integrityCheck() && read;
}

// Starts the random sequence over: the same seed gives the same draws again.
void OxSystemSimulation::reseed() { m_generator.seed(m_randomNumberSeed.value()); }

// For changes to the control descriptions and end-effector sets. Unlike read(), it does not hand
// the result of the check to the caller.
void OxSystemSimulation::reinitialize() {
  initializeComponents();
  integrityCheck();
}

// The setters below ask this before they change anything, to learn whether the manipulator has an
// active description that the change can reach.
bool OxSystemSimulation::describesManipulator(unsigned int i) const {
  return positionControlSystem().velocityControlSystem().hasActiveControlDescription(i);
}

void OxSystemSimulation::initializeComponents() {
  // Must come before startFromPlant(), which may initialize the simulators on the plant: the
  // rewind copy is to hold them as they were before that start.
  m_initialDynamicSimulatorSystem = m_dynamicSimulatorSystem;
  startFromPlant();
  reseed();
}

// Makes the present plant state the start of the run. A plant standing at time 2.5 gives a rewind
// state and a simulation time of 2.5, not 0. The generator is left alone; initializeComponents()
// adds the reseeding.
void OxSystemSimulation::startFromPlant() {
  m_initialState = m_statedSystem.state();
  m_simulationTime = m_initialState.time();
  if (m_dynamicallySimulate.value()) m_dynamicSimulatorSystem.initialize(m_statedSystem);
  connectComponents();
  // A set that still holds the force end-effectors merged into it keeps its
  // guide frames: taken whole, the force end-effectors would become guide
  // frames held where they stand, and be merged in a second time.
  unsigned int const held = m_guideFrameEndEffectorSetVec.size();
  unsigned int const manipulators = m_statedSystem.system().manipulators().size();
  // The old size was read before this line because the resize adds empty sets. If one manipulator
  // was held and there are now two, index 1 is not below the old size and always takes its set
  // from position control; index 0 does so only if it holds no merged set.
  m_guideFrameEndEffectorSetVec.resize(manipulators);
  for (unsigned int i = 0; i < manipulators; ++i)
    if (i >= held || !holdsMergedSet(i))
      m_guideFrameEndEffectorSetVec[i] = m_positionControlContainer.endEffectorSet(i);
}

// The sets are compared by value, so a merged set that was replaced from outside is noticed
// without any flag. The two size tests come first and guard the indexing; an index beyond either
// vector counts as not merged.
bool OxSystemSimulation::holdsMergedSet(unsigned int i) const {
  return i < m_guideFrameEndEffectorSetVec.size() && i < m_mergedEndEffectorSetVec.size() &&
         m_positionControlContainer.endEffectorSet(i) == m_mergedEndEffectorSetVec[i];
}

bool OxSystemSimulation::holdsAnyMergedSet() const {
  for (unsigned int i = 0; i < m_mergedEndEffectorSetVec.size(); ++i)
    if (holdsMergedSet(i)) return true;
  return false;
}

// The test looks at this simulation's own container while the change goes to the argument, so the
// argument has to be a copy of that container with the same manipulator order. Working on a copy
// leaves the running position control undisturbed.
void OxSystemSimulation::restoreGuideFrames(OxPositionControlContainer& container) const {
  for (unsigned int i = 0; i < m_mergedEndEffectorSetVec.size(); ++i)
    if (holdsMergedSet(i)) container.setEndEffectorSet(m_guideFrameEndEffectorSetVec[i], i);
}

bool OxSystemSimulation::write(OxXmlWriter& writer) const {
  // The usual case is written directly, which spares a copy of the whole simulation.
  if (!holdsAnyMergedSet()) return OxXmlCompoundType::write(writer);
  // The merged sets are run-time state: a document that held them would
  // reopen with the force end-effectors among the guide frames.
  OxSystemSimulation stored(*this);
  restoreGuideFrames(stored.m_positionControlContainer);
  // The base class is named on purpose. A call to write() would come back to this method, and
  // where a merged set happens to equal its guide frames it would copy and call again without end.
  return stored.OxXmlCompoundType::write(writer);
}

// Needed whenever the plant or a controller was replaced. It leaves the rewind point, the
// simulators and the generator as they are, which is what sets it apart from
// initializeComponents().
void OxSystemSimulation::connectComponents() {
  m_positionControlContainer.setStatedSystem(&controlStatedSystem());
  // The container may have no top element, in which case there is no controller to take the noise
  // flag.
  if (OxBaseJointControllerSystem* top = m_jointControllerSystemContainer.topElement())
    top->setSensorNoiseFlag(m_noiseFlag.value());
  remergeReplacedSets();
}

// Only raises flags; the merging itself is not done here. The flags stand for the whole
// simulation, so the first replaced set settles the matter and the loop ends. Manipulators without
// an active description are passed over, and with nothing merged so far no flag is raised.
void OxSystemSimulation::remergeReplacedSets() {
  // A set put in place of a merged one lacks force control's end-effectors,
  // and position control started again without the force placements.
  for (unsigned int i = 0; i < m_mergedEndEffectorSetVec.size(); ++i)
    if (describesManipulator(i) &&
        m_positionControlContainer.endEffectorSet(i) != m_mergedEndEffectorSetVec[i]) {
      m_endEffectorSetsChanged = true;
      m_desiredPlacementsChanged = true;
      return;
    }
}

bool OxSystemSimulation::mergeWith(OxSystemSimulation const& other) {
  bool result = m_statedSystem.mergeWith(other.m_statedSystem);
  // From here on each call stands before "&& result", so a failure in one part does not keep the
  // later parts from being merged. The return value is true only if all of them succeeded.
  result = m_controlStatedSystem.mergeWith(other.m_controlStatedSystem) && result;
  // The other's merged sets are its run-time state: taken whole, its force
  // end-effectors would become guide frames here and be merged in again.
  if (other.holdsAnyMergedSet()) {
    // The guide frames are put back in a copy, as the other simulation is const and may go on
    // running with its merged sets.
    OxPositionControlContainer guideFrameControl(other.m_positionControlContainer);
    other.restoreGuideFrames(guideFrameControl);
    result = m_positionControlContainer.mergeWith(guideFrameControl) && result;
  } else {
    result = m_positionControlContainer.mergeWith(other.m_positionControlContainer) && result;
  }
  result = m_jointControllerSystemContainer.mergeWith(other.m_jointControllerSystemContainer,
                                                      other.m_statedSystem) &&
           result;
  result = m_dynamicSimulatorSystem.mergeWith(other.m_dynamicSimulatorSystem) && result;
  result = m_forceControlSystem.mergeWith(other.m_forceControlSystem) && result;
  // Runs even after a failed merge, since some parts may have grown already. With two manipulators
  // here and one in the other plant, the guide frames grow from two to three: merged sets among
  // the first two keep their guide frames, and the third is taken from position control.
  initializeComponents();
  return result;
}

bool OxSystemSimulation::findAndConvertToReferences() {
  bool const converted = m_statedSystem.findAndConvertToReferences();
  // The controller holds a copy of the plant made before the conversion.
  connectComponents();
  return converted;
}

// The new plant's state becomes the rewind point, and the generator is reseeded. A separate
// control plant is not replaced by this call.
void OxSystemSimulation::setStatedSystem(OxStatedSystem const& statedSystem) {
  m_statedSystem = statedSystem;
  initializeComponents();
}

// Gives the new container this simulation's plant. The variant WithState leaves that step out, so
// that the container keeps the state it came with.
void OxSystemSimulation::setPositionControlContainer(OxPositionControlContainer const& container) {
  m_positionControlContainer = container;
  connectComponents();
}

void OxSystemSimulation::setPositionControlContainerWithState(OxPositionControlContainer const& container) {
  m_positionControlContainer = container;
  // Only the check for replaced sets is made here: connectComponents() would also hand over the
  // plant and so override the state that the caller wants kept.
  remergeReplacedSets();
}

void OxSystemSimulation::setPositionControlSystem(OxPositionControlSystem const& system) {
  m_positionControlContainer.setElement(system);
  connectComponents();
}

// Differs from setPositionControlSystem() in the same way as the two container setters: the plant
// is not handed over again.
void OxSystemSimulation::setPositionControlSystemWithState(OxPositionControlSystem const& system) {
  m_positionControlContainer.setElement(system);
  remergeReplacedSets();
}

void OxSystemSimulation::setStatedAndPositionControlSystem(OxStatedSystem const& statedSystem,
                                                           OxPositionControlSystem const& system) {
  m_statedSystem = statedSystem;
  m_positionControlContainer.setElement(system);
  // Sharing is switched on before the initialization, so that the new control system is connected
  // with the plant given here and not with an earlier separate one.
  m_shareStatedSystemWithControl.value() = true;
  initializeComponents();
}

void OxSystemSimulation::setJointControllerSystemContainer(
    OxJointControllerSystemContainer const& container) {
  m_jointControllerSystemContainer = container;
  // The new controller brings a noise setting of its own; the simulation's flag takes precedence
  // over it.
  if (OxBaseJointControllerSystem* top = m_jointControllerSystemContainer.topElement())
    top->setSensorNoiseFlag(m_noiseFlag.value());
}

void OxSystemSimulation::setNoiseInSimulationFlag(bool const& flag) {
  m_noiseFlag.value() = flag;
  if (OxBaseJointControllerSystem* top = m_jointControllerSystemContainer.topElement())
    top->setSensorNoiseFlag(flag);
}

void OxSystemSimulation::setJointPositionOneSigmas(SigmaLists const& sigmas) {
  // The cast gives null both for an empty container and for a top controller of another type. In
  // either case the sigmas are dropped without a message.
  auto* system = dynamic_cast<OxJointControllerSystem*>(m_jointControllerSystemContainer.topElement());
  if (system) system->setJointPositionOneSigmas(sigmas);
}

void OxSystemSimulation::setJointVelocityOneSigmas(SigmaLists const& sigmas) {
  auto* system = dynamic_cast<OxJointControllerSystem*>(m_jointControllerSystemContainer.topElement());
  if (system) system->setJointVelocityOneSigmas(sigmas);
}

void OxSystemSimulation::setDynamicSimulatorSystem(OxDynamicSimulatorSystem const& system) {
  m_dynamicSimulatorSystem = system;
  // The rewind copy is replaced as well, or a rewind would bring the former simulators back.
  m_initialDynamicSimulatorSystem = system;
}

void OxSystemSimulation::setDynamicallySimulate(bool const& flag) {
  m_dynamicallySimulate.value() = flag;
  // Switching on starts the simulators from the plant as it stands now, even if they were on
  // already. Switching off leaves their states untouched until the next start.
  if (flag) m_dynamicSimulatorSystem.initialize(m_statedSystem);
}

void OxSystemSimulation::setControlStatedSystem(OxStatedSystem const& statedSystem) {
  // While the plant is shared, control has no plant of its own, so the call is ignored.
  if (m_shareStatedSystemWithControl.value()) return;
  m_controlStatedSystem = statedSystem;
  m_positionControlContainer.setStatedSystem(&m_controlStatedSystem);
}

void OxSystemSimulation::setShareStatedSystemWithControl(bool const& share) {
  m_shareStatedSystemWithControl.value() = share;
  if (share) m_controlStatedSystem = OxStatedSystem::nullObject();
}

void OxSystemSimulation::setDesiredPlacementVector(Placements const& placements) {
  m_positionControlContainer.setDesiredPlacementVector(placements);
  // The new placements hold the guide frames alone, so the force placements have to be appended to
  // them again.
  m_desiredPlacementsChanged = true;
}

void OxSystemSimulation::setDesiredPlacement(OxManipulatorEndEffectorPlacement const& placement,
                                             unsigned int manipulatorIndex) {
  // A refused index replaces nothing: the force placements are still there,
  // and appending them again would give each manipulator a second copy.
  bool const accepted = manipulatorIndex < m_positionControlContainer.desiredPlacementVector().size();
  m_positionControlContainer.setDesiredPlacement(placement, manipulatorIndex);
  if (accepted) m_desiredPlacementsChanged = true;
}

void OxSystemSimulation::addDesiredPlacementVector(Placements const& placements) {
  // There must be exactly one placement for each manipulator; with two given for three
  // manipulators nothing is added at all. The placements are added to those present instead of
  // replacing them, so the change flag is not needed.
  if (placements.size() != m_positionControlContainer.desiredPlacementVector().size()) return;
  for (unsigned int i = 0; i < placements.size(); ++i)
    m_positionControlContainer.addDesiredPlacement(i, placements[i]);
}

void OxSystemSimulation::setGuideFrameEndEffectorSetVec(EndEffectorSets const& sets) {
  m_guideFrameEndEffectorSetVec = sets;
  // A set installed for a manipulator restarts position control, whose
  // desired placements then hold the guide frames alone: the force
  // placements must be appended to them again.
  bool installed = false;
  for (unsigned int i = 0; i < sets.size(); ++i) {
    // Asked before the set is handed over, and once true it stays true. If only manipulator 1 of
    // three is described, the values are false, true, true, and the placements are marked as
    // changed after the loop.
    installed = installed || describesManipulator(i);
    m_positionControlContainer.setEndEffectorSet(sets[i], i);
  }
  m_endEffectorSetsChanged = true;
  if (installed) m_desiredPlacementsChanged = true;
}

void OxSystemSimulation::setEndEffectorSet(OxEndEffectorSet const& set, unsigned int i) {
  // For no manipulator nothing changes, and starting again from the plant
  // would move the rewind point and drop the desires.
  bool const changed = describesManipulator(i);
  m_positionControlContainer.setEndEffectorSet(set, i);
  if (changed) reinitialize();
}

void OxSystemSimulation::setControlExpressionContainer(OxControlExpressionContainer const& container,
                                                       unsigned int i) {
  // As in setEndEffectorSet(), the question is asked before the change, and an index without an
  // active description does not restart the run.
  bool const changed = describesManipulator(i);
  m_positionControlContainer.setControlExpressionContainer(container, i);
  if (changed) reinitialize();
}

void OxSystemSimulation::setIndividualVelocityControlDescription(
    OxIndividualVelocityControlDescription const& d, unsigned int i) {
  bool const changed = describesManipulator(i);
  m_positionControlContainer.setIndividualVelocityControlDescription(d, i);
  if (changed) reinitialize();
}

void OxSystemSimulation::setControlDescriptions(OxVelocityControlSystem const& system) {
  m_positionControlContainer.setVelocityControlSystem(system);
  reinitialize();
}

bool OxSystemSimulation::setActiveControlDescription(unsigned int i, unsigned int index) {
  // A refused index returns before reinitialize(), so the rewind point and the random sequence
  // survive a failed call. The overload by name and deleteControlDescription() keep the same rule.
  if (!m_positionControlContainer.setActiveControlDescription(i, index)) return false;
  reinitialize();
  return true;
}

bool OxSystemSimulation::setActiveControlDescription(unsigned int i, std::string const& name) {
  if (!m_positionControlContainer.setActiveControlDescription(i, name)) return false;
  reinitialize();
  return true;
}

bool OxSystemSimulation::deleteControlDescription(unsigned int i, unsigned int index) {
  if (!m_positionControlContainer.deleteControlDescription(i, index)) return false;
  reinitialize();
  return true;
}

void OxSystemSimulation::setDynamicSystemTimeStep(double const& dt) {
  m_dynamicSimulatorSystem.setDynamicSystemTimeStep(dt);
}

bool OxSystemSimulation::generateCollisionReport(PropagationResults& report) const {
  // The collisions are those of the simulated plant, even if control works on a separate one; only
  // the precision level comes from position control.
  return m_statedSystem.generateCollisionReport(report, positionControlSystem().bvhPrecisionLevel());
}

// Only the plant and the visualization parameters are passed on. A simulation built from such a
// document has none of this one's controllers, simulators or seed.
void OxSystemSimulation::getVisualizableStatedSystem(OxVisualizableStatedSystem& document) const {
  document.setStatedSystem(m_statedSystem);
  document.setVisualizationParameters(m_visualizationParameters);
}

// Starts a new run: the state becomes the rewind point and the generator is reseeded. Use
// setCurrentState() to move the plant within a run.
void OxSystemSimulation::setState(OxManipulatorSystemState const& state) {
  m_statedSystem.setState(state);
  if (!m_shareStatedSystemWithControl.value()) m_controlStatedSystem.setState(state);
  initializeComponents();
}

void OxSystemSimulation::setIndividualPositionState(unsigned int i, OxPositionState const& state) {
  // A manipulator the plant lacks is reported by the plant, which changes
  // nothing; starting again from it would move the rewind point and drop
  // the desires.
  bool const known = i < m_statedSystem.state().positionStates().size();
  m_statedSystem.setIndividualPositionState(i, state);
  if (!known) return;
  if (!m_shareStatedSystemWithControl.value()) m_controlStatedSystem.setIndividualPositionState(i, state);
  initializeComponents();
}

void OxSystemSimulation::setIndividualVelocityState(unsigned int i, OxVelocityState const& state) {
  // The same guard as for positions, but measured on the velocity states, and taken before the
  // plant is asked to change.
  bool const known = i < m_statedSystem.state().velocityStates().size();
  m_statedSystem.setIndividualVelocityState(i, state);
  if (!known) return;
  if (!m_shareStatedSystemWithControl.value()) m_controlStatedSystem.setIndividualVelocityState(i, state);
  initializeComponents();
}

// Moves the plant and control to the state without touching the rewind point or the generator, so
// a later rewind still leads to the earlier start.
void OxSystemSimulation::setCurrentState(OxManipulatorSystemState const& state) {
  m_statedSystem.setState(state);
  if (!m_shareStatedSystemWithControl.value()) m_controlStatedSystem.setState(state);
  m_positionControlContainer.setCurrentState(state);
  if (m_dynamicallySimulate.value()) {
    m_simulationTime = m_statedSystem.state().time();
    // The simulators integrate from states of their own, so without this start the next step would
    // go on from where they were and not from the state just set.
    m_dynamicSimulatorSystem.initialize(m_statedSystem);
  }
}

// Only the clock goes back: a plant at time 3.2 keeps its positions and velocities and continues
// from 0. The rewind state keeps the time it was stored with.
void OxSystemSimulation::resetTime() {
  OxManipulatorSystemState state = m_statedSystem.state();
  state.setTime(0.0);
  m_statedSystem.setState(state);
  m_simulationTime = 0.0;
  // The simulators keep their own clock and integrated states, which would
  // carry the run before on over the plant: they restart from it, as they do
  // in a copy.
  if (m_dynamicallySimulate.value()) m_dynamicSimulatorSystem.initialize(m_statedSystem);
}

int OxSystemSimulation::deleteManipulator(std::string const& identifier) {
  int const index = m_statedSystem.deleteManipulator(identifier);
  // Must come before the cast below: -1 turned into an unsigned int would become a huge index.
  // Nothing besides the plant has been asked to change by then.
  if (index < 0) return index;
  if (!m_shareStatedSystemWithControl.value()) m_controlStatedSystem.deleteManipulator(identifier);
  auto const i = static_cast<unsigned int>(index);
  m_positionControlContainer.setStatedSystem(&controlStatedSystem());
  m_positionControlContainer.deleteControlDescriptions(i);
  // Entry i of each vector has to belong to manipulator i. Deleting the second of three gives
  // index 1, and the erase moves the third manipulator's entry from 2 to 1, as in the plant.
  if (i < m_guideFrameEndEffectorSetVec.size()) m_guideFrameEndEffectorSetVec.erase(i);
  // The merged sets tell which held sets still carry force end-effectors:
  // left unshifted, a later manipulator's merged set would be taken for its
  // guide frames by a copy or a document.
  if (i < m_mergedEndEffectorSetVec.size()) m_mergedEndEffectorSetVec.erase(i);
  // The rewind state is trimmed instead of being taken anew from the plant, so a rewind still
  // leads the remaining manipulators back to the start of the run.
  if (i < m_initialState.positionStates().size()) m_initialState.positionStates().erase(i);
  if (i < m_initialState.velocityStates().size()) m_initialState.velocityStates().erase(i);
  removeDeletedManipulator(m_storageSystemDataCapture, i);
  // Each display holds a left and a right capture with manipulator indices of their own, so both
  // need the renumbering.
  for (unsigned int k = 0; k < m_displaySystemDataCapture.size(); ++k) {
    removeDeletedManipulator(m_displaySystemDataCapture[k].leftSystemDataCapture(), i);
    removeDeletedManipulator(m_displaySystemDataCapture[k].rightSystemDataCapture(), i);
  }
  // The simulators keep their settings, but their integrated states are those
  // of the manipulators they stepped: left so, the next step would hand each
  // manipulator after the deleted one the states of the one before it.
  if (m_dynamicallySimulate.value()) m_dynamicSimulatorSystem.initialize(m_statedSystem);
  return index;
}

OxSystemSimulation OxSystemSimulation::testObject() { return *OxTestSimulationBuilder().testSimulation(); }

bool OxSystemSimulation::demo() {
  return OxTestSimulationBuilder::buildObjectsOnTableDynamicSimulationDemo();
}

bool OxSystemSimulation::selfTest() const {
  OxSystemSimulation const sample = testObject();
  // The checks are chained so that each one runs even if an earlier one failed.
  bool result = OxXml::roundTripSelfTest(sample, "simulation.xml", OxSim::OxSimulationToken);
  OxSystemSimulation merged(sample);
  // Merges a simulation with its own equal, so each manipulator of the sample meets its double.
  result = merged.mergeWith(sample) && result;
  OxVisualizableStatedSystem document;
  sample.getVisualizableStatedSystem(document);
  OxSystemSimulation fromDocument;
  result = fromDocument.setFromVisualizableStatedSystem(document) && result;
  OxManipulatorSystemState state;
  // The computed state is not examined: this step only shows that a simulation built from a
  // document of plant and visualization parameters, without the sample's controllers, can be
  // stepped.
  fromDocument.calculateState(fromDocument.timeStep(), state);
  return result;
}
