#ifndef OX_CONTROL_POSITION_OXPOSCONTSYSTEMWITHSIM_H
#define OX_CONTROL_POSITION_OXPOSCONTSYSTEMWITHSIM_H

#include <memory>

#include "control/position/oxPosContSystem.h"
#include "manipulator/state/oxManipSysState.h"

class OxSystemSimulation;

/// Position control that checks every new set of desired placements by
/// running a simulation of its own towards them
/// ("positionControlSystemWithSimulation"): when the simulation does not
/// bring every end-effector within "simulationTolerance" of its desired
/// placement in "simulationSteps" calls, the desired placements become the
/// actual ones and the manipulators stay where they are. Times in seconds.
///
/// The simulation is held on the heap, so that a default system, which holds
/// a default simulation holding an empty position control container, never
/// recurses. It remembers the last desired placements it was given: giving
/// the same vector again changes nothing, even after a refused check.
class OxPositionControlSystemWithSimulation : public OxPositionControlSystem {
public:
  OxPositionControlSystemWithSimulation();
  /// The base part and the settings with a copy of the simulation; the last
  /// desired placements and the output state start empty.
  OxPositionControlSystemWithSimulation(OxPositionControlSystemWithSimulation const& other);
  OxPositionControlSystemWithSimulation& operator=(OxPositionControlSystemWithSimulation const& other);
  ~OxPositionControlSystemWithSimulation() override;

  bool operator==(OxPositionControlSystemWithSimulation const& other) const;
  bool operator!=(OxPositionControlSystemWithSimulation const& other) const { return !(*this == other); }

  OxXmlObject* clone() const override { return new OxPositionControlSystemWithSimulation(*this); }
  OxXmlObject* newObject() const override { return new OxPositionControlSystemWithSimulation(); }
  bool equality(OxXmlObject const* other) const override;
  /// The document round trip of the test object with copies.
  bool selfTest() const override;
  void registerComponents() override;
  OxToken const& token() const override { return classToken(); }

  /// Nothing when `placements` equals the last vector given; otherwise it
  /// becomes the last vector and the desired placements, and unless
  /// "simulationSteps" is 0 the simulation checks it.
  void setDesiredPlacementVector(Placements const& placements) override;

  /// Holds a copy of `simulation` (of its own kind).
  virtual void setSimulation(OxSystemSimulation const& simulation);
  /// The simulated time of a check; 0 computes it from the end-effectors'
  /// minimum times times the scale factor.
  virtual void setSimRunTime(OxXmlBasicType<double> const& time) { m_runTime = time; }
  virtual void setSimRunTimeScaleFactor(OxXmlBasicType<double> const& factor) { m_runTimeScaleFactor = factor; }
  /// The most simulation calls of a check; 0 switches the check off.
  virtual void setSteps(OxXmlBasicType<unsigned int> const& steps) { m_steps = steps; }
  /// The largest end-effector difference that counts as reached.
  virtual void setTol(OxXmlBasicType<double> const& tolerance) { m_tolerance = tolerance; }
  /// Desired placements := actual placements: the manipulators stay.
  virtual void setSafePlacementVector();

  static OxToken const& classToken();
  static OxXmlObject* creator() { return new OxPositionControlSystemWithSimulation(); }
  static OxPositionControlSystemWithSimulation nullObject() { return OxPositionControlSystemWithSimulation(); }
  /// The base's sample with the sample simulation.
  static OxPositionControlSystemWithSimulation testObject();

private:
  /// The simulated time over which the check runs.
  double runTime() const;
  /// Whether every end-effector of the simulation is within tolerance.
  bool reached() const;
  /// End-effector j of this system's active set of manipulator i, or null.
  OxEndEffector const* endEffector(unsigned int i, unsigned int j) const;

  std::unique_ptr<OxSystemSimulation> m_simulation;
  OxXmlBasicType<double> m_runTime{3.0};
  OxXmlBasicType<double> m_runTimeScaleFactor{30.0};
  OxXmlBasicType<unsigned int> m_steps{30u};
  OxXmlBasicType<double> m_tolerance{0.0001};
  Placements m_lastDesiredPlacements;
  OxManipulatorSystemState m_output;
};

#endif
