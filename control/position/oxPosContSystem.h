#ifndef OX_CONTROL_POSITION_OXPOSCONTSYSTEM_H
#define OX_CONTROL_POSITION_OXPOSCONTSYSTEM_H

#include <string>
#include <vector>

#include "control/endEffectors/oxEndEffectorTool.h"
#include "control/endEffectors/oxManipEndEffectorPlacement.h"
#include "control/endEffectors/oxManipEndEffectorVelocity.h"
#include "control/velocity/oxVelocityControlSystem.h"
#include "manipulator/state/oxManipSysState.h"
#include "manipulator/stated/oxPropagationResultData.h"
#include "matrixUtilities/oxReArray.h"
#include "xml/oxXmlBasicType.h"
#include "xml/oxXmlCompoundType.h"
#include "xml/oxXmlEnumType.h"
#include "xml/oxXmlVectorType.h"

class OxDataMap;
class OxStatedSystem;

/// Kinematic position control of a stated system ("positionControlSystem"):
/// it owns a clone of the stated system it is given and, in control steps of
/// `timeStep` seconds, drives every end-effector towards its desired
/// placement (with the desired velocities as feed-forward) through the
/// embedded velocity control system, integrating the rates it returns.
///
/// `calculateState(t, state)` takes at most `maxIterations` steps towards t,
/// then propagates the rest of the way (at most `maxFinalPropagationSize`
/// steps, without collision checks) into `state` without changing its own
/// copy. With `useTwoPasses` a step is a predictor-corrector: the rates
/// are computed again one step ahead and averaged, and a manipulator whose
/// primary determinant changed sign in between (it passed a singularity)
/// stops for that step, unless the sign came from comparing null-space
/// bases and the determinant grew: that manipulator is leaving a
/// singularity and goes on. A manipulator
/// that hits a joint limit or collides is put back to where the step began
/// and left at rest.
///
/// Per-manipulator vectors are indexed by manipulator index; within one,
/// end-effectors by their place in the active end-effector set. Every
/// working vector is a member sized once per manipulator count, so a step
/// allocates nothing once the shapes are settled. One thread at a time.
class OxPositionControlSystem : public OxXmlCompoundType {
public:
  typedef OxXmlVectorType<OxManipulatorEndEffectorPlacement> Placements;
  typedef OxXmlVectorType<OxManipulatorEndEffectorVelocity> Velocities;
  typedef OxXmlVectorType<OxPropagationResultData> PropagationResults;
  typedef OxXmlVectorType<OxVelocityState> VelocityStates;
  typedef OxXmlVectorType<OxXmlBasicType<double> > Determinants;
  typedef OxXmlVectorType<OxXmlBasicType<double> > Values;
  typedef OxXmlVectorType<OxCoordinateSystemTransformation> Frames;
  typedef std::vector<OxEndEffectorTool> Tools;

  /// Collision handling of a step's propagation, passed to the stated system.
  enum CollisionAvoidanceMode { NO_COLLISION_CHECK = 0, SYSTEM_COLLISION = 1, MANIPULATOR_COLLISION = 2 };
  /// Velocities that calculateState returns.
  enum VelocityStateReturnMode { POSITION_CONTROL_RESULT = 0, DESIRED_VELOCITY_BASED = 1, ZERO_VELOCITY = 2 };

  OxPositionControlSystem();
  /// Clones the other's stated system; not the return-mode velocity states.
  OxPositionControlSystem(OxPositionControlSystem const& other);
  OxPositionControlSystem& operator=(OxPositionControlSystem const& other);
  ~OxPositionControlSystem() override;

  /// The XML members, the velocity control system, the stated systems, the
  /// desired, commanded and actual motions, the initial state and the tools.
  bool operator==(OxPositionControlSystem const& other) const;
  bool operator!=(OxPositionControlSystem const& other) const { return !(*this == other); }

  OxXmlObject* clone() const override { return new OxPositionControlSystem(*this); }
  bool selfTest() const override;
  bool equality(OxXmlObject const* other) const override;
  OxXmlObject* newObject() const override { return new OxPositionControlSystem(); }
  bool xmlInit() override;
  void registerComponents() override;
  /// Reconnects after the read; false until a stated system is set, because
  /// the stated system is not part of the document.
  bool read(OxXmlReader& reader) override;
  bool write(OxXmlWriter& writer) const override;

  virtual bool mergeWith(OxPositionControlSystem const& other);
  virtual OxVelocityControlSystem const& velocityControlSystem() const { return m_velocityControlSystem; }
  virtual void setVelocityControlSystem(OxVelocityControlSystem const& system);
  /// The owned copy; null until one is set.
  virtual OxStatedSystem const* statedSystem() const { return m_statedSystem; }
  /// Owns a clone of *system from here on (the system's own stated system
  /// may be passed); the clone's state becomes the initial state.
  virtual void setStatedSystem(OxStatedSystem const* system);
  virtual double timeStep() const { return m_timeStep.value(); }
  virtual void setTimeStep(double timeStep);
  /// 0 without a stated system.
  virtual double time() const;
  virtual void setTime(double t);
  virtual void setCurrentState(OxManipulatorSystemState const& state);
  virtual unsigned int maxIterations() const { return m_maxIterations.value(); }
  virtual void setMaxIterations(unsigned int n) { m_maxIterations.value() = n; }
  virtual unsigned int maxFinalPropagationSize() const { return m_maxFinalPropagationSize.value(); }
  virtual void setMaxFinalPropagationSize(unsigned int n) { m_maxFinalPropagationSize.value() = n; }
  virtual bool useTwoPasses() const { return m_useTwoPasses.value(); }
  virtual void setUseTwoPasses(bool use) { m_useTwoPasses.value() = use; }
  virtual bool isOn() const { return m_isOn.value(); }
  virtual void setIsOn(bool on) { m_isOn.value() = on; }
  virtual unsigned int collisionAvoidanceMode() const { return m_collisionAvoidanceMode.value(); }
  virtual void setCollisionAvoidanceMode(unsigned int mode) { m_collisionAvoidanceMode = mode; }
  virtual unsigned int velocityStateReturnMode() const { return m_velocityStateReturnMode.value(); }
  virtual void setVelocityStateReturnMode(unsigned int mode) { m_velocityStateReturnMode = mode; }
  virtual double const& collisionBreakdownThreshold() const { return m_collisionBreakdownThreshold.value(); }
  virtual void setCollisionBreakdownThreshold(double const& threshold) {
    m_collisionBreakdownThreshold.value() = threshold;
  }
  virtual unsigned int bvhPrecisionLevel() const { return m_bvhPrecisionLevel.value(); }
  virtual void setBvhPrecisionLevel(unsigned int level) { m_bvhPrecisionLevel.value() = level; }
  virtual double defaultFeedbackAssimilationRate() const { return m_defaultFeedbackAssimilationRate.value(); }
  virtual void setDefaultFeedbackAssimilationRate(double rate) {
    m_defaultFeedbackAssimilationRate.value() = rate;
  }
  virtual Tools const& endEffectorTools() const { return m_endEffectorTools; }
  virtual VelocityStates const& noPosControlVelocityStateVector() const {
    return m_noPosControlVelocityStateVector;
  }
  virtual Placements const& desiredPlacementVector() const { return m_desiredPlacementVector; }
  virtual void setDesiredPlacementVector(Placements const& placements) {
    m_desiredPlacementVector = placements;
  }
  virtual void setDesiredPlacement(OxManipulatorEndEffectorPlacement const& placement, unsigned int i);
  /// The identity, with a warning, for a bad manipulator or end-effector.
  virtual OxCoordinateSystemTransformation const& desiredPlacement(unsigned int i, unsigned int j) const;
  virtual bool setDesiredPlacement(unsigned int i, unsigned int j,
                                   OxCoordinateSystemTransformation const& frame);
  /// Appends the frames of p to desired placement i.
  virtual void addDesiredPlacement(unsigned int const& i, OxManipulatorEndEffectorPlacement const& p);
  virtual OxEndEffectorRelativeLinkData const& endEffectorRelativeLinkData(unsigned int i,
                                                                           unsigned int j) const;
  virtual bool setEndEffectorRelativeLinkData(unsigned int i, unsigned int j,
                                              OxEndEffectorRelativeLinkData const& d);
  virtual Velocities const& desiredVelocityVector() const { return m_desiredVelocityVector; }
  virtual void setDesiredVelocityVector(Velocities const& velocities) {
    m_desiredVelocityVector = velocities;
  }
  virtual void setDesiredVelocity(OxManipulatorEndEffectorVelocity const& velocity, unsigned int i);
  virtual bool setDesiredVelocity(unsigned int i, unsigned int j, Values const& values);
  virtual void zeroDesiredVelocityVector();
  /// One zero velocity per end-effector of each manipulator; unchanged
  /// without a stated system.
  virtual void setToZeroDesiredVelocityVector(Velocities& out) const;
  /// The identity, with a warning, for a bad manipulator or end-effector.
  virtual OxCoordinateSystemTransformation const& actualPlacement(unsigned int i, unsigned int j) const;
  virtual Placements const& actualPlacementVector() const { return m_actualPlacementVector; }
  virtual void setActualPlacementVector(Placements const& placements) {
    m_actualPlacementVector = placements;
  }
  virtual OxIndividualVelocityControlDescription const& individualVelocityControlDescription(
      unsigned int i) const;
  virtual void setIndividualVelocityControlDescription(OxIndividualVelocityControlDescription const& d,
                                                       unsigned int i);
  virtual bool addControlDescription(OxIndividualVelocityControlDescription const& d, unsigned int i);
  /// The velocity control system's default description for `manipulator`,
  /// added for manipulator `index`.
  virtual bool addDefaultControlDescription(OxIndividualManipulator const& manipulator,
                                            unsigned int const& index);
  virtual bool deleteControlDescription(unsigned int i, unsigned int n);
  virtual bool deleteControlDescriptions(unsigned int i);
  virtual bool setActiveControlDescription(unsigned int i, unsigned int n);
  virtual bool setActiveControlDescription(unsigned int i, std::string const& label);
  virtual unsigned int activeControlDescriptionIndex(unsigned int i) const;
  virtual OxControlExpressionContainer const& controlExpressionContainer(unsigned int i) const;
  virtual void setControlExpressionContainer(OxControlExpressionContainer const& container, unsigned int i);
  virtual OxEndEffectorSet const& endEffectorSet(unsigned int i) const;
  virtual void setEndEffectorSet(OxEndEffectorSet const& set, unsigned int i);
  /// Advances the owned copy towards t in control steps and writes the
  /// state at t (or earlier when the steps were capped) into `state`. False,
  /// `state` untouched, without a stated system or when the control
  /// descriptions do not match the manipulators.
  virtual bool calculateState(double t, OxManipulatorSystemState& state);
  /// Pulls the base placement of every free-floating manipulator towards the
  /// sensed one, by 1 - (1 - rate)^elapsed.
  virtual void setSensedState(OxManipulatorSystemState const& sensed, double const& elapsed);
  /// Placement of end-effector j of manipulator i in the given active state.
  virtual bool calcEndEffectorPlacement(unsigned int i, unsigned int j, OxManipulatorActiveState& state,
                                        OxCoordinateSystemTransformation& frame) const;
  virtual bool calcAllEndEffectorPlacements(unsigned int i, OxManipulatorActiveState& state,
                                            Frames& frames) const;
  virtual void calcAllEndEffectorPlacements(OxXmlVectorType<OxManipulatorActiveState>& states,
                                            OxXmlVectorType<Frames>& frames) const;
  virtual OxToken const& token() const { return classToken(); }
  /// A stated system with manipulators, one description list per manipulator.
  virtual bool integrityCheck() const;
  virtual PropagationResults const& propagationResultDataVector() const {
    return m_propagationResultDataVector;
  }
  virtual void setSystemTimeStep(double timeStep);
  virtual void connectComponents();
  /// Sizes the per-manipulator vectors, binds the tools and tells every
  /// manipulator to hold its placement; false on a description mismatch.
  virtual bool initializeStates();
  /// One control step of timeStep; `lastStep` marks the last of a call.
  virtual void moveForwardOneTimeStep(bool lastStep);
  virtual void resetAndStopManipulatorsAtLimits(OxStatedSystem& system, PropagationResults const& results,
                                                OxManipulatorSystemState const& before);
  /// Averages the rates of both passes into `out` (positions and time of
  /// `before`), or stops a manipulator whose determinants are 0 or disagree
  /// in sign (for one whose null-space bases were compared, without growing
  /// in magnitude).
  virtual void multipassFilter(OxManipulatorSystemState const& before, OxManipulatorSystemState const& after,
                               Determinants const& det1, Determinants const& det2,
                               OxManipulatorSystemState& out);
  /// Commanded velocities of every manipulator, then the rates, written into
  /// the stated system's velocity states.
  virtual void calculateVelocityState();
  /// The rates that realise the desired velocities alone.
  virtual void calculateVelocityStateNoPositionControl(VelocityStates& out);
  virtual void calculateNewPlacements();
  /// Negates det2[i] where the null-space bases of the passes turned
  /// orientation, so that a sign change left means a singularity, and
  /// notes for which manipulators the bases were compared.
  virtual void processDeterminants(Determinants& det2, std::vector<OxReArray> const& N1,
                                   std::vector<OxReArray> const& N2) const;
  /// Commanded velocities of manipulator i; false (and zero commands) when
  /// they cannot be formed.
  virtual bool calculateGeneralMotion(unsigned int i);
  virtual void resetActiveVelocityStates();

  void setDataMapPointer(unsigned int i, OxDataMap const* map);
  OxDataMap const* dataMapPointer(unsigned int i) const;
  /// The end-effector velocities handed to the velocity control system.
  Velocities const& commandedVelocities() const { return m_commandedVelocities; }
  OxManipulatorSystemState const& initialState() const { return m_initialState; }

  static OxToken const& classToken();
  static OxXmlObject* creator() { return new OxPositionControlSystem(); }
  static OxPositionControlSystem nullObject() { return OxPositionControlSystem(); }
  /// The velocity control system's test object (its end-effector velocities
  /// initialised) with timeStep 0.012, maxIterations 16 and two passes; no
  /// stated system.
  static OxPositionControlSystem testObject();
  /// The same on the velocity control system's one-manipulator test object.
  static OxPositionControlSystem testObjectOneManipulator();

protected:
  /// Write access for variants that correct the commands after forming them.
  Velocities& commandedVelocitiesToWrite() { return m_commandedVelocities; }
  /// The desired placements and velocities that the control cycle tracks,
  /// for variants that fill them from requests of their own.
  Placements& trackedDesiredPlacements() { return m_desiredPlacementVector; }
  Velocities& trackedDesiredVelocities() { return m_desiredVelocityVector; }
  /// initializeStates, its description-count message naming `owner`.
  bool initializeStatesOf(char const* owner);

private:
  /// The body of calculateVelocityState; with `plainMotion` this class's own
  /// commanded velocities are used, so that initialisation gives every kind
  /// of position control system the same starting velocities whichever
  /// class runs it.
  void solveVelocityState(bool plainMotion);
  void copyFrom(OxPositionControlSystem const& other);
  void reconnect() {
    connectComponents();
    initializeStates();
  }
  /// Points the tools at the active end-effector sets, which move when the
  /// description lists grow.
  void bindToolSets();
  void unbindTools();
  /// Zero commanded velocities for manipulator i, one per row of its set.
  void holdCommands(unsigned int i);
  /// Joint and base velocities of the return-mode state i := 0.
  void holdReturnVelocity(unsigned int i);
  unsigned int numberOfManipulators() const;
  bool descriptionsMatchManipulators() const;

  OxVelocityControlSystem m_velocityControlSystem;
  OxXmlBasicType<double> m_timeStep{0.008};
  OxXmlBasicType<unsigned int> m_maxIterations{10u};
  OxXmlBasicType<unsigned int> m_maxFinalPropagationSize{2u};
  OxXmlBasicType<bool> m_useTwoPasses{true};
  OxXmlBasicType<bool> m_isOn{true};
  OxXmlEnumType<unsigned int> m_collisionAvoidanceMode{0u};
  OxXmlEnumType<unsigned int> m_velocityStateReturnMode{0u};
  OxXmlBasicType<double> m_collisionBreakdownThreshold{1.0};
  OxXmlBasicType<unsigned int> m_bvhPrecisionLevel{1u};
  OxXmlBasicType<double> m_defaultFeedbackAssimilationRate{0.98};

  OxStatedSystem* m_statedSystem = nullptr;
  Placements m_desiredPlacementVector;
  Velocities m_desiredVelocityVector;
  Velocities m_commandedVelocities;
  OxManipulatorSystemState m_initialState;
  Placements m_actualPlacementVector;
  PropagationResults m_propagationResultDataVector;
  Tools m_endEffectorTools;
  VelocityStates m_noPosControlVelocityStateVector;
  OxManipulatorSystemState m_stateBeforeStep;
  OxManipulatorSystemState m_stateAfterFirstPass;
  Determinants m_firstPassDeterminants;
  Determinants m_secondPassDeterminants;
  std::vector<OxReArray> m_firstPassNullSpaces;
  mutable std::vector<OxReArray> m_nullSpaceProducts;
  /// Per manipulator: the last `processDeterminants` compared its bases.
  mutable std::vector<bool> m_comparedNullSpaces;
};

#endif
