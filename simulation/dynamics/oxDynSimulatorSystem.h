#ifndef OX_SIMULATION_DYNAMICS_OXDYNSIMULATORSYSTEM_H
#define OX_SIMULATION_DYNAMICS_OXDYNSIMULATORSYSTEM_H

#include <string>
#include <vector>

#include "manipulator/actuators/oxShapeCollisionEvent.h"
#include "manipulator/state/oxManipSysState.h"
#include "manipulator/state/oxManipulatorExternalForce.h"
#include "manipulator/state/oxManipulatorTorque.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "manipulator/stated/oxSystemActiveState.h"
#include "simulation/deformation/oxDeformationContactPairs.h"
#include "simulation/deformation/oxDeformationMaterialMap.h"
#include "simulation/deformation/oxDeformationProcessorInput.h"
#include "simulation/deformation/oxRadiusOfInfluenceDeformationProcessor.h"
#include "simulation/dynamics/oxIndDynSimulator.h"
#include "simulation/dynamics/oxManipulatorControlInput.h"
#include "xml/oxXmlBasicType.h"
#include "xml/oxXmlCompoundType.h"
#include "xml/oxXmlVectorType.h"

/// Forward dynamics of a whole stated system in fixed sub-steps of its own
/// (default 0.001 s). Each sub-step runs the system's link interactions
/// (contact and spring forces into the system active state), then every
/// manipulator's individual simulator up to the sub-step's end with its
/// drive and those forces, then, when switched on, deformation processing
/// of the shapes in contact by material pair.
///
/// Sub-steps end at t0 + h, t0 + 2h, ... (repeated addition) while the end
/// stays strictly below the requested time, so the result lags it by up to
/// one sub-step. Only as many manipulators are simulated as there are
/// drives, states, manipulators and simulators in common.
///
/// The system active state is the shared cache of the simulated contacts
/// (read by sensors); the stated system of a call is shared copy-on-write,
/// never copied deeply. Its deformation states are changed by the
/// processing: they are made the stated system's own first, so that other
/// holders of it (a rewind copy) keep theirs. One thread at a time.
class OxDynamicSimulatorSystem : public OxXmlCompoundType {
public:
  typedef OxXmlVectorType<OxIndividualDynamicSimulator> Simulators;
  typedef OxXmlVectorType<OxManipulatorTorque> Torques;
  typedef OxXmlVectorType<OxManipulatorControlInput> ControlInputs;
  typedef OxXmlVectorType<OxManipulatorExternalForce> ExternalForces;

  /// Deforming contacts remembered from one processing to the next.
  static constexpr unsigned int m_MaxNumConcurrentDeformationPoints =
      OxDeformationContactPairs::m_MaxNumConcurrentDeformationPoints;
  /// The processor of every material pair that names none.
  static OxRadiusOfInfluenceDeformationProcessor const m_theDefualtDeformationProcessor;

  OxDynamicSimulatorSystem() = default;
  /// The registered members, the system active state and the remembered
  /// contacts; the working state starts empty.
  OxDynamicSimulatorSystem(OxDynamicSimulatorSystem const& other);
  /// The same; the target keeps its working state.
  OxDynamicSimulatorSystem& operator=(OxDynamicSimulatorSystem const& other);
  ~OxDynamicSimulatorSystem() override;

  /// The registered members and the system active state.
  bool operator==(OxDynamicSimulatorSystem const& other) const;
  bool operator!=(OxDynamicSimulatorSystem const& other) const { return !(*this == other); }

  /// Appends copies of the other's simulators; true.
  virtual bool mergeWith(OxDynamicSimulatorSystem const& other);
  virtual Simulators const& dynamicSimulators() const { return m_dynamicSimulators; }
  virtual Simulators& dynamicSimulators() { return m_dynamicSimulators; }
  virtual void setDynamicSimulators(Simulators const& simulators) { m_dynamicSimulators = simulators; }
  /// The sub-step h, seconds.
  virtual double dynamicSystemTimeStep() const { return m_timeStep.value(); }
  virtual void setDynamicSystemTimeStep(double h) { m_timeStep.value() = h; }
  virtual void pushIndividualSimulator(OxIndividualDynamicSimulator const& simulator) {
    m_dynamicSimulators.pushBack(simulator);
  }

  /// Advances the stated system's state towards t with joint torques (one
  /// per manipulator) and stores the result as its state (no propagation,
  /// no collision handling). False when an individual simulator failed: the
  /// sub-step it failed in was completed, no further one taken, and the
  /// stated system holds the state reached.
  virtual bool simulateThrough(OxStatedSystem& stated, Torques const& torques,
                               OxManipulatorSystemState const& controlState, double t);
  /// The stated system's state advanced towards t (see the class comment);
  /// with `flag` false nothing is advanced. A manipulator whose simulator is
  /// off takes the position and velocity of `controlState`. The stated
  /// system's deformation states change when deformation processing runs.
  virtual OxManipulatorSystemState const& simulateThrough(OxStatedSystem const& stated,
                                                          Torques const& torques,
                                                          OxManipulatorSystemState const& controlState,
                                                          double t, bool flag);
  /// The same two with the actuators' control inputs.
  virtual bool simulateThrough(OxStatedSystem& stated, ControlInputs const& inputs,
                               OxManipulatorSystemState const& controlState, double t);
  virtual OxManipulatorSystemState const& simulateThrough(OxStatedSystem const& stated,
                                                          ControlInputs const& inputs,
                                                          OxManipulatorSystemState const& controlState,
                                                          double t, bool flag);
  /// One simulator per manipulator that has states, each initialised with
  /// its manipulator and states; the active state reset for a system
  /// change. The number of manipulators simulated.
  virtual unsigned int initialize(OxStatedSystem const& stated);
  /// Re-configures every individual simulator (clock 0, history dropped).
  virtual void configureIntegrationStates();
  virtual OxSystemActiveState const& systemActiveState() const { return m_activeState; }
  virtual OxSystemActiveState& systemActiveState() { return m_activeState; }
  virtual void setSystemActiveState(OxSystemActiveState const& state) { m_activeState = state; }
  virtual bool const& performDeformationProcessing() const { return m_performDeformationProcessing.value(); }
  virtual void setPerformDeformationProcessing(bool perform) {
    m_performDeformationProcessing.value() = perform;
  }
  /// Runs the deformation processors for the shapes in contact in the
  /// active state's collision records, and one reset for each remembered
  /// contact of the previous processing that ended. The processors change
  /// deformation states of the stated system, made its own first.
  virtual void processDeformationProperties(OxSystemActiveState& activeState, OxStatedSystem const& stated,
                                            unsigned int precisionLevel, ExternalForces& forces);
  /// The processor of the unordered material pair, the default when the
  /// map names none.
  virtual OxBaseDeformationProcessor const& lookupDeformationProcessor(std::string const& a,
                                                                       std::string const& b) const;
  /// Prepares one call: the simulators cut or extended to the common count
  /// of n, manipulators and states, the working state and active state
  /// loaded from the stated system, the system-level caches invalidated, the deformation
  /// forces zeroed. The count.
  virtual unsigned int initSimulateThrough(OxStatedSystem const& stated, unsigned int n);

  OxDeformationMaterialMap const& deformationProcessorMaterialMap() const { return m_materialMap; }
  void setDeformationProcessorMaterialMap(OxDeformationMaterialMap const& map) { m_materialMap = map; }
  /// The deforming contacts of the last processing.
  OxDeformationContactPairs const& contactPairs() const { return m_contactPairs; }

  bool read(OxXmlReader& reader) override { return OxXmlCompoundType::read(reader); }
  bool write(OxXmlWriter& writer) const override { return OxXmlCompoundType::write(writer); }
  bool xmlInit() override { return OxXmlCompoundType::xmlInit(); }
  void registerComponents() override;
  OxXmlObject* clone() const override { return new OxDynamicSimulatorSystem(*this); }
  OxXmlObject* newObject() const override { return new OxDynamicSimulatorSystem(); }
  bool equality(OxXmlObject const* other) const override;
  /// The document round trip of "OxDynamicSimulatorSystem.xml" (element
  /// "dynamicSimulatorSystem") with an assigned and a copied object.
  bool selfTest() const override;

  static OxToken const& classToken();
  static OxXmlObject* creator() { return new OxDynamicSimulatorSystem(); }
  static OxDynamicSimulatorSystem nullObject() { return OxDynamicSimulatorSystem(); }
  /// Two automatic simulators of step 0.0048 with Adams-Bashforth-Moulton
  /// integrators.
  static OxDynamicSimulatorSystem testObject();

private:
  void copyMembers(OxDynamicSimulatorSystem const& other);
  /// The sub-steps of both drive kinds.
  template <class Drives>
  OxManipulatorSystemState const& advance(OxStatedSystem const& stated, Drives const& drives,
                                          OxManipulatorSystemState const& controlState, double t, bool flag);
  /// Link interactions, simulators and deformation of one sub-step ending
  /// at te; false when a simulator failed.
  template <class Drives>
  bool subStep(OxStatedSystem const& stated, Drives const& drives,
               OxManipulatorSystemState const& controlState, unsigned int count, double t0, double te);
  /// External force i of the active state, zero when it has none.
  OxManipulatorExternalForce const& externalForce(unsigned int i) const;

  /// Sizes the simulator list to n; simulators added for manipulators past
  /// the given ones have default integrators.
  void completeSimulatorList(unsigned int n);

  // Deformation processing (in a file of their own).
  /// The processing of the contacts of one shape of link `link` of
  /// manipulator u; `states` is fetched (and un-shared) on first need.
  void processShape(OxSystemActiveState& activeState, OxStatedSystem const& stated, OxShape const& shape,
                    unsigned int u, unsigned int link, unsigned int precisionLevel, ExternalForces& forces,
                    OxStatedSystem::DeformationStates*& states);
  /// One reset call for a remembered contact that ended.
  void release(OxDeformationContactPair const& pair, OxSystemActiveState& activeState,
               OxStatedSystem const& stated, ExternalForces& forces,
               OxStatedSystem::DeformationStates*& states);

  Simulators m_dynamicSimulators;
  OxXmlBasicType<double> m_timeStep{0.001};
  OxXmlBasicType<bool> m_performDeformationProcessing{false};
  OxDeformationMaterialMap m_materialMap;

  OxSystemActiveState m_activeState;
  OxDeformationContactPairs m_contactPairs;
  OxManipulatorSystemState m_workingState;
  ExternalForces m_deformationExternalForces;
  std::vector<OxShapeCollisionEvent> m_shapeCollisionEvents;
  OxManipulatorExternalForce m_noForce;
  OxAccelerationState m_freshAcceleration;
  /// Whether every individual simulator of the last call succeeded.
  bool m_simulatorsSucceeded = true;
  OxDeformationProcessorInput m_input;
};

#endif
