#ifndef OX_SIMULATION_OXSYSTEMSIMULATION_H
#define OX_SIMULATION_OXSYSTEMSIMULATION_H

#include <string>

#include "control/force/oxForceControlSystem.h"
#include "control/position/oxPosContContainer.h"
#include "foundCore/oxRandom.h"
#include "grasping/oxManipulatorGraspingModule.h"
#include "imageSensor/oxImageSensorVector.h"
#include "manipulator/state/oxManipSysState.h"
#include "manipulator/state/oxManipulatorTorque.h"
#include "manipulator/state/oxStateRandomVariation.h"
#include "manipulator/state/oxSystemRandomVariation.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "simulation/control/oxControlInputConverterContainer.h"
#include "simulation/control/oxJointControllerSystemContainer.h"
#include "simulation/dynamics/oxDynSimulatorSystem.h"
#include "simulation/dynamics/oxManipulatorControlInput.h"
#include "simulation/viewer/oxViewerParameters.h"
#include "simulationAnalysis/capture/oxDisplaySystemDataCapture.h"
#include "simulationAnalysis/capture/oxSystemDataCapture.h"
#include "simulationAnalysis/writers/oxOutputWriterVector.h"
#include "visualization/oxVisualizationParameters.h"
#include "xml/oxXmlBasicType.h"
#include "xml/oxXmlCompoundType.h"
#include "xml/oxXmlVectorType.h"

class OxVisualizableStatedSystem;

/// The document of a simulation and the object that steps it: the plant (a
/// stated system), the position control container that turns desired
/// end-effector placements into a desired system state, the force control
/// system, the joint controllers that turn the desired state into motor-side
/// torques, the dynamic simulators that integrate the plant, the control-input
/// converters, and what travels with a simulation (visualization and viewer
/// parameters, grasping modules, image sensors, captures, output writers,
/// torque noise, random variations). The captures are filled only on request;
/// writers, sensors, grasping modules and variations are only carried.
///
/// The controller works on the plant itself while "shareStatedSystemWithControl"
/// is true, on the separate control stated system otherwise.
///
/// The class has no element name of its own; a simulation file holds one
/// under "simulation". Times are in seconds. Copying re-initialises the copy,
/// whose rewind point is the source's current state. One thread at a time.
class OxSystemSimulation : public OxXmlCompoundType {
public:
  typedef OxXmlVectorType<OxManipulatorTorque> Torques;
  typedef OxXmlVectorType<OxManipulatorControlInput> ControlInputs;
  typedef OxXmlVectorType<OxManipulatorGraspingModule> GraspingModules;
  typedef OxXmlVectorType<OxDisplaySystemDataCapture> DisplayCaptures;
  typedef OxXmlVectorType<OxXmlVectorType<OxXmlBasicType<double> > > SigmaLists;
  typedef OxForceControlSystem::EndEffectorSets EndEffectorSets;
  typedef OxForceControlSystem::DesiredForces DesiredForces;
  typedef OxPositionControlSystem::Placements Placements;
  typedef OxPositionControlSystem::Velocities Velocities;
  typedef OxPositionControlSystem::PropagationResults PropagationResults;

  /// Every member at its default, re-initialised on the empty plant; the
  /// storage capture is labelled "Storage".
  OxSystemSimulation();
  /// Every XML member and the last step's values, then a re-initialisation.
  OxSystemSimulation(OxSystemSimulation const& other);
  OxSystemSimulation& operator=(OxSystemSimulation const& other);
  ~OxSystemSimulation() override;

  /// Every XML member; none of the run-time ones.
  bool operator==(OxSystemSimulation const& other) const;
  bool operator!=(OxSystemSimulation const& other) const { return !(*this == other); }

  // Merging and the plant.
  /// Merges the plant, the control stated system, position control, joint
  /// controllers, simulators and force control (all of them whatever their
  /// results), then re-initialises; true when every merge succeeded.
  virtual bool mergeWith(OxSystemSimulation const& other);
  virtual OxStatedSystem const& statedSystem() const { return m_statedSystem; }
  virtual OxStatedSystem& statedSystem() { return m_statedSystem; }
  /// Copies, then re-initialises.
  virtual void setStatedSystem(OxStatedSystem const& statedSystem);

  // Position control.
  virtual OxPositionControlContainer const& positionControlContainer() const {
    return m_positionControlContainer;
  }
  /// Copies, then connects the controller to the control stated system.
  virtual void setPositionControlContainer(OxPositionControlContainer const& container);
  /// Copies only: the held system keeps the stated system it brought.
  virtual void setPositionControlContainerWithState(OxPositionControlContainer const& container);
  virtual OxPositionControlSystem const& positionControlSystem() const {
    return m_positionControlContainer.controlSystem();
  }
  /// Holds a copy, then connects it to the control stated system.
  virtual void setPositionControlSystem(OxPositionControlSystem const& system);
  /// Holds a copy that keeps the stated system it brought.
  virtual void setPositionControlSystemWithState(OxPositionControlSystem const& system);
  /// The desired state of the last control step.
  virtual OxManipulatorSystemState const& positionControlState() const { return m_positionControlState; }
  virtual void setPositionControlState(OxManipulatorSystemState const& state) {
    m_positionControlState = state;
  }
  /// True: the control step does not run position control and uses the
  /// desired state last set.
  virtual bool externalPositionControl() const { return m_externalPositionControl; }
  virtual void setExternalPositionControl(bool external) { m_externalPositionControl = external; }
  /// Builds a ready-to-run kinematic simulation around the system's stated
  /// system: switched-off feed-forward joint controllers, sample simulators,
  /// time step 0.014. False with a message, nothing changed, when the system
  /// holds no stated system.
  virtual bool setFromPositionControlSystem(OxPositionControlSystem const& system,
                                            OxVisualizationParameters const& parameters);
  /// Copies the plant and the position control system, shares the plant with
  /// the controller, then re-initialises.
  virtual void setStatedAndPositionControlSystem(OxStatedSystem const& statedSystem,
                                                 OxPositionControlSystem const& system);

  // Joint controllers and simulators.
  virtual OxJointControllerSystemContainer const& jointControllerSystemContainer() const {
    return m_jointControllerSystemContainer;
  }
  /// Copies, then hands the noise flag to the held joint controller system.
  virtual void setJointControllerSystemContainer(OxJointControllerSystemContainer const& container);
  virtual OxDynamicSimulatorSystem const& dynamicSimulatorSystem() const { return m_dynamicSimulatorSystem; }
  /// Copies; the copy is also what a rewind restores, so that a rewind never
  /// brings back simulators that were replaced.
  virtual void setDynamicSimulatorSystem(OxDynamicSimulatorSystem const& system);

  // Stepping settings.
  /// The control step, seconds.
  virtual double const& timeStep() const { return m_timeStep.value(); }
  virtual void setTimeStep(double const& dt) { m_timeStep.value() = dt; }
  /// The most control steps one calculateState call takes.
  virtual unsigned int const& maxIterations() const { return m_maxIterations.value(); }
  virtual void setMaxIterations(unsigned int const& n) { m_maxIterations.value() = n; }
  /// False: position control alone computes the states.
  virtual bool const& dynamicallySimulate() const { return m_dynamicallySimulate.value(); }
  /// Sets the flag; switching on initialises the simulators from the plant.
  virtual void setDynamicallySimulate(bool const& flag);

  // Parameters.
  virtual OxVisualizationParameters const& visualizationParameters() const {
    return m_visualizationParameters;
  }
  virtual void setVisualizationParameters(OxVisualizationParameters const& parameters) {
    m_visualizationParameters = parameters;
  }
  /// The seed of the simulation's own generator, which every draw of its
  /// steps (torque and sensor noise) comes from; it is set at every
  /// re-initialisation and rewind, so a run from the rewind point repeats its
  /// noise. The calling thread's generator is never reseeded or drawn from,
  /// and copies draw independently of each other.
  virtual unsigned int const& randomNumberSeed() const { return m_randomNumberSeed.value(); }
  virtual void setRandomNumberSeed(unsigned int const& seed) { m_randomNumberSeed.value() = seed; }
  virtual OxViewerParameters const& viewerParameters() const { return m_viewerParameters; }
  virtual void setViewerParameters(OxViewerParameters const& parameters) { m_viewerParameters = parameters; }
  /// Motor-side joint torques of the last step, after noise and limits.
  virtual Torques const& lastAppliedTorques() const { return m_lastAppliedTorques; }
  /// The converters' inputs of the last step that did not use the torques
  /// directly.
  virtual ControlInputs const& lastComputedControlInputs() const { return m_lastComputedControlInputs; }

  // Placements, forwarded to the position control container.
  virtual Placements const& desiredPlacementVector() const {
    return m_positionControlContainer.desiredPlacementVector();
  }
  /// Forwarded; the force placements are appended again at the next step.
  virtual void setDesiredPlacementVector(Placements const& placements);
  /// Forwarded; an index the container refuses changes nothing.
  virtual void setDesiredPlacement(OxManipulatorEndEffectorPlacement const& placement,
                                   unsigned int manipulatorIndex);
  virtual bool setEndEffectorRelativeLinkData(unsigned int i, unsigned int j,
                                              OxEndEffectorRelativeLinkData const& data) {
    return m_positionControlContainer.setEndEffectorRelativeLinkData(i, j, data);
  }
  virtual Velocities const& desiredVelocityVector() const {
    return m_positionControlContainer.desiredVelocityVector();
  }
  virtual void setDesiredVelocityVector(Velocities const& velocities) {
    m_positionControlContainer.setDesiredVelocityVector(velocities);
  }
  /// Appends each entry's transformations to its manipulator's desired
  /// placement; nothing when the counts differ.
  virtual void addDesiredPlacementVector(Placements const& placements);
  virtual Placements const& actualPlacementVector() const {
    return m_positionControlContainer.actualPlacementVector();
  }
  virtual void setActualPlacementVector(Placements const& placements) {
    m_positionControlContainer.setActualPlacementVector(placements);
  }

  // Control descriptions, forwarded; a change re-initialises.
  virtual OxVelocityControlSystem const& controlDescriptions() const {
    return m_positionControlContainer.velocityControlSystem();
  }
  virtual void setControlDescriptions(OxVelocityControlSystem const& system);
  virtual OxIndividualVelocityControlDescription const& individualVelocityControlDescription(
      unsigned int i) const {
    return m_positionControlContainer.individualVelocityControlDescription(i);
  }
  virtual void setIndividualVelocityControlDescription(OxIndividualVelocityControlDescription const& d,
                                                       unsigned int i);
  virtual bool addControlDescription(OxIndividualVelocityControlDescription const& d, unsigned int i) {
    return m_positionControlContainer.addControlDescription(d, i);
  }
  /// False when the container refuses, with nothing else done.
  virtual bool deleteControlDescription(unsigned int i, unsigned int index);
  virtual bool setActiveControlDescription(unsigned int i, unsigned int index);
  virtual bool setActiveControlDescription(unsigned int i, std::string const& name);
  virtual unsigned int activeControlDescriptionIndex(unsigned int i) const {
    return m_positionControlContainer.activeControlDescriptionIndex(i);
  }
  virtual OxControlExpressionContainer const& controlExpressionContainer(unsigned int i) const {
    return m_positionControlContainer.controlExpressionContainer(i);
  }
  virtual void setControlExpressionContainer(OxControlExpressionContainer const& container, unsigned int i);
  virtual OxEndEffectorSet const& endEffectorSet(unsigned int i) const {
    return m_positionControlContainer.endEffectorSet(i);
  }
  virtual void setEndEffectorSet(OxEndEffectorSet const& set, unsigned int i);

  // Time, documents and stepping.
  /// The plant's state at time 0 and simulationTime 0; simulators restart from it.
  virtual void resetTime();
  /// A ready-to-run kinematic simulation with a default control set-up for
  /// the document's stated system; the result of setFromPositionControlSystem.
  virtual bool setFromVisualizableStatedSystem(OxVisualizableStatedSystem const& document);
  /// The document takes the plant and the visualization parameters.
  virtual void getVisualizableStatedSystem(OxVisualizableStatedSystem& document) const;
  virtual GraspingModules const& manipulatorGraspingModules() const { return m_manipulatorGraspingModules; }
  virtual void setManipulatorGraspingModules(GraspingModules const& modules) {
    m_manipulatorGraspingModules = modules;
  }
  /// Brings the plant towards t in control steps and writes its state,
  /// propagated to min(t, plant time + time step), into `state`. A request
  /// more than a step before the plant rewinds to the last re-initialisation.
  /// False when a step failed (the state is still written).
  virtual bool calculateState(double t, OxManipulatorSystemState& state);
  /// Stores every manipulator equal to an earlier one as a reference to it;
  /// the controller then works on the converted plant too.
  virtual bool findAndConvertToReferences();
  /// Writes the three-objects-on-the-table demo into "./selfTest"; its result.
  virtual bool demo();
  /// The position control system's integrity check.
  virtual bool integrityCheck() const { return positionControlSystem().integrityCheck(); }
  virtual OxXmlBasicType<bool> const& isForceControlOn() const { return m_isForceControlOn; }
  /// The end-effector sets the user drives, one per manipulator.
  virtual EndEffectorSets const& guideFrameEndEffectorSetVec() const { return m_guideFrameEndEffectorSetVec; }

  // States.
  /// The plant (and the unshared control model) takes the state, which
  /// becomes the rewind point.
  virtual void setState(OxManipulatorSystemState const& state);
  /// The plant, the control model and position control take the state; the
  /// rewind point stays.
  virtual void setCurrentState(OxManipulatorSystemState const& state);
  virtual void setIndividualVelocityState(unsigned int i, OxVelocityState const& state);
  virtual void setIndividualPositionState(unsigned int i, OxPositionState const& state);

  // Captures, writers, sensors.
  virtual OxSystemDataCapture const& storageSystemDataCapture() const { return m_storageSystemDataCapture; }
  virtual void setStorageSystemDataCapture(OxSystemDataCapture const& capture) {
    m_storageSystemDataCapture = capture;
  }
  /// The storage capture captures from this simulation; its result.
  virtual bool captureStorageData();
  virtual DisplayCaptures const& displaySystemDataCaptureVector() const { return m_displaySystemDataCapture; }
  virtual void setDisplaySystemDataCaptureVector(DisplayCaptures const& captures) {
    m_displaySystemDataCapture = captures;
  }
  /// The left, then the right capture of every display capture, in order.
  virtual void captureDisplayData();
  virtual OxOutputWriterVector const& outputWriterVector() const { return m_outputWriterVector; }
  virtual void setOutputWriterVector(OxOutputWriterVector const& writers) { m_outputWriterVector = writers; }
  virtual OxImageSensorVector const& imageSensorVector() const { return m_imageSensorVector; }
  virtual void setImageSensorVector(OxImageSensorVector const& sensors) { m_imageSensorVector = sensors; }

  // Collision reports.
  virtual PropagationResults const& propagationResultDataVector() const {
    return positionControlSystem().propagationResultDataVector();
  }
  /// The plant's report at the position control system's precision level.
  virtual bool generateCollisionReport(PropagationResults& report) const;

  // Control model, noise, variations, converters.
  virtual bool const& shareStatedSystemWithControl() const { return m_shareStatedSystemWithControl.value(); }
  /// Switching on empties the control stated system; nothing is reconnected.
  virtual void setShareStatedSystemWithControl(bool const& share);
  /// The plant while sharing, the separate control stated system otherwise.
  virtual OxStatedSystem const& controlStatedSystem() const {
    return m_shareStatedSystemWithControl.value() ? m_statedSystem : m_controlStatedSystem;
  }
  /// Ignored while sharing; else copies and connects position control to it.
  virtual void setControlStatedSystem(OxStatedSystem const& statedSystem);
  virtual bool const& noiseInSimulationFlag() const { return m_noiseFlag.value(); }
  /// Sets the flag and hands it to the held joint controller system.
  virtual void setNoiseInSimulationFlag(bool const& flag);
  /// Per manipulator, per joint standard deviations of the torque noise.
  virtual SigmaLists const& jointTorqueOneSigmas() const { return m_jointTorqueOneSigmas; }
  virtual void setJointTorqueOneSigmas(SigmaLists const& sigmas) { m_jointTorqueOneSigmas = sigmas; }
  /// Given to the held joint controller system; nothing is stored here.
  virtual void setJointPositionOneSigmas(SigmaLists const& sigmas);
  virtual void setJointVelocityOneSigmas(SigmaLists const& sigmas);
  virtual OxSystemRandomVariation const& systemRandomVariation() const { return m_systemRandomVariation; }
  virtual void setSystemRandomVariation(OxSystemRandomVariation const& variation) {
    m_systemRandomVariation = variation;
  }
  virtual OxStateRandomVariation const& stateRandomVariation() const { return m_stateRandomVariation; }
  virtual void setStateRandomVariation(OxStateRandomVariation const& variation) {
    m_stateRandomVariation = variation;
  }
  virtual OxControlInputConverterContainer const& controlInputConverterContainer() const {
    return m_controlInputConverterContainer;
  }
  virtual void setControlInputConverterContainer(OxControlInputConverterContainer const& container) {
    m_controlInputConverterContainer = container;
  }
  /// False: the simulators are driven by the converters' control inputs.
  virtual bool const& useControlTorquesInDynamicSimulation() const {
    return m_useControlTorquesInDynamicSimulation.value();
  }
  virtual void setUseControlTorquesInDynamicSimulation(bool const& use) {
    m_useControlTorquesInDynamicSimulation.value() = use;
  }

  // System changes and the inner step.
  virtual bool isSystemModified() const { return m_statedSystem.isSystemModified(); }
  virtual void resetIsSystemModified() const { m_statedSystem.resetIsSystemModified(); }
  /// The dynamic simulators' sub-step, seconds.
  virtual void setDynamicSystemTimeStep(double const& dt);
  virtual double dynamicSystemTimeStep() const { return m_dynamicSimulatorSystem.dynamicSystemTimeStep(); }
  /// Removes the manipulator of that label from the plant and everything
  /// indexed by manipulator except the joint controllers, simulators (which
  /// restart from the plant), grasping modules, sigmas and last torques. Its
  /// former index, or the plant's negative result with nothing changed.
  virtual int deleteManipulator(std::string const& identifier);

  // Steps used by the simulation itself.
  /// The rewind point becomes the plant's state, the simulators are copied
  /// for rewinding and initialised, position control is connected, the
  /// guide-frame sets are taken from position control (but for a set force
  /// control merged into, which keeps its guide frames) and the simulation's
  /// own generator is reseeded.
  virtual void initializeComponents();
  /// Position control gets the control stated system; the joint controllers
  /// the noise flag.
  virtual void connectComponents();
  /// One control step of dt seconds. simulationTime advances only when the
  /// step succeeds; false when force control, position control or a
  /// simulator failed. After a simulator failure the plant is back at the
  /// state the step began with and the simulators are re-initialised there,
  /// so a retry simulates the whole step again.
  virtual bool dynamicallySimulateOneStep(double dt);
  /// Clamps motor-side joint torques to the motor-side range of each joint's
  /// converter (the joint-side bounds divided by a non-zero gear ratio).
  virtual void limitControlTorques(Torques& torques) const;
  /// The force-control placements and end-effectors merged into position
  /// control; false on a failure, with a message for the size and merge
  /// errors.
  virtual bool calcForcePlacement(double dt);
  /// The plant's state goes to position control as the sensed state.
  virtual void updatePositionControlState(double dt);
  /// Gaussian noise on the joint torques: sigma from the list, 1.0 past its
  /// end; base forces untouched.
  virtual void addNoiseToControlTorques(Torques& torques, SigmaLists const& sigmas) const;

  OxForceControlSystem const& forceControlSystem() const { return m_forceControlSystem; }
  void setForceControlSystem(OxForceControlSystem const& system) { m_forceControlSystem = system; }
  void setIsForceControlOn(OxXmlBasicType<bool> const& on) { m_isForceControlOn = on; }
  void setDesiredForceVec3D(DesiredForces const& forces) {
    m_forceControlSystem.setDesiredForceVec3D(forces);
  }
  /// Installs set i as manipulator i's end-effector set; the force
  /// end-effectors are merged in again at the next step.
  void setGuideFrameEndEffectorSetVec(EndEffectorSets const& sets);

  /// The time reached by the control steps.
  double simulationTime() const { return m_simulationTime; }
  /// The rewind point.
  OxManipulatorSystemState const& initialState() const { return m_initialState; }

  /// The compound read, then a re-initialisation; the integrity check's
  /// result, or false when the document was refused. A simulation nested in
  /// its controllers deeper than maxReadDepth() is refused and skipped.
  bool read(OxXmlReader& reader) override;
  /// How many simulations a document may nest, the outermost included.
  static unsigned int maxReadDepth() { return 32; }
  /// The compound write; a set that force control merged into is written as
  /// its guide frames, as force control merges into it again at the next step.
  bool write(OxXmlWriter& writer) const override;
  void registerComponents() override;
  OxXmlObject* clone() const override { return new OxSystemSimulation(*this); }
  OxXmlObject* newObject() const override { return new OxSystemSimulation(); }
  bool equality(OxXmlObject const* other) const override;
  /// The document round trip of "simulation.xml" under "simulation", copies,
  /// a merge with itself and a simulation set up from its system document.
  bool selfTest() const override;

  static OxXmlObject* creator() { return new OxSystemSimulation(); }
  static OxSystemSimulation nullObject() { return OxSystemSimulation(); }
  static OxSystemSimulation testObject();

private:
  void copyMembers(OxSystemSimulation const& other);
  /// The seed to the simulation's own generator.
  void reseed();
  /// initializeComponents() but the simulators' rewind copy and the reseed:
  /// the rewind point and clock from the plant, the simulators initialised,
  /// position control connected, the guide-frame sets taken.
  void startFromPlant();
  /// Re-initialisation and integrity check after a forwarded change.
  void reinitialize();
  /// Whether position control has an active description for manipulator i.
  bool describesManipulator(unsigned int i) const;
  /// Whether manipulator i's set in position control is the one force
  /// control merged, so that its guide-frame set is the user's part of it.
  bool holdsMergedSet(unsigned int i) const;
  /// When position control holds, for a manipulator, a set other than the
  /// one force control merged into, the next step merges force control's
  /// end-effectors and appends its placements again.
  void remergeReplacedSets();
  /// Whether position control holds a set that force control merged into.
  bool holdsAnyMergedSet() const;
  /// Puts this simulation's guide-frame sets into `container` in place of
  /// the sets that force control merged.
  void restoreGuideFrames(OxPositionControlContainer& container) const;

  OxStatedSystem m_statedSystem;
  OxPositionControlContainer m_positionControlContainer;
  OxJointControllerSystemContainer m_jointControllerSystemContainer;
  OxDynamicSimulatorSystem m_dynamicSimulatorSystem;
  OxXmlBasicType<double> m_timeStep{0.005};
  OxXmlBasicType<unsigned int> m_maxIterations{20u};
  OxXmlBasicType<bool> m_dynamicallySimulate{true};
  OxVisualizationParameters m_visualizationParameters;
  OxXmlBasicType<unsigned int> m_randomNumberSeed{0u};
  /// Lent to the calling thread for each step; not an XML member.
  OxRandom::Generator m_generator;
  OxViewerParameters m_viewerParameters;
  GraspingModules m_manipulatorGraspingModules;
  OxForceControlSystem m_forceControlSystem;
  OxXmlBasicType<bool> m_isForceControlOn{false};
  OxSystemDataCapture m_storageSystemDataCapture;
  DisplayCaptures m_displaySystemDataCapture;
  OxOutputWriterVector m_outputWriterVector;
  OxImageSensorVector m_imageSensorVector;
  OxXmlBasicType<bool> m_shareStatedSystemWithControl{true};
  OxStatedSystem m_controlStatedSystem;
  OxXmlBasicType<bool> m_noiseFlag{false};
  SigmaLists m_jointTorqueOneSigmas;
  OxSystemRandomVariation m_systemRandomVariation;
  OxStateRandomVariation m_stateRandomVariation;
  OxControlInputConverterContainer m_controlInputConverterContainer;
  OxXmlBasicType<bool> m_useControlTorquesInDynamicSimulation{true};

  OxManipulatorSystemState m_positionControlState;
  Torques m_lastAppliedTorques;
  ControlInputs m_lastComputedControlInputs;
  OxManipulatorSystemState m_initialState;
  /// The plant's state at the start of the running control step.
  OxManipulatorSystemState m_stepStartState;
  OxDynamicSimulatorSystem m_initialDynamicSimulatorSystem;
  EndEffectorSets m_guideFrameEndEffectorSetVec;
  EndEffectorSets m_mergedEndEffectorSetVec;
  bool m_endEffectorSetsChanged = true;
  bool m_desiredPlacementsChanged = true;
  double m_simulationTime = 0.0;
  bool m_externalPositionControl = false;
};

#endif
