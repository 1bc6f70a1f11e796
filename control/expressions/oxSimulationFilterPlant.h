#ifndef OX_CONTROL_EXPRESSIONS_OXSIMULATIONFILTERPLANT_H
#define OX_CONTROL_EXPRESSIONS_OXSIMULATIONFILTERPLANT_H

#include <memory>
#include <utility>
#include <vector>

#include "xml/oxToken.h"

class OxManipulatorSystemState;
class OxStatedSystem;
class OxXmlObject;

/// The plant that the simulation filter drives for one trial step: joint
/// controllers and dynamic simulators. They belong to the simulation
/// library, which links this one, so the control library sees them only
/// through this interface; the simulation library implements it and
/// installs a maker for it when it loads (setMaker). Without a maker the
/// filter has no plant.
class OxSimulationFilterPlant {
public:
  typedef std::unique_ptr<OxSimulationFilterPlant> (*Maker)();
  typedef std::vector<std::pair<OxToken, OxXmlObject*> > Components;

  virtual ~OxSimulationFilterPlant();

  virtual std::unique_ptr<OxSimulationFilterPlant> clone() const = 0;
  /// Takes over the other's settings (a plant of the same kind); the
  /// objects that components() hands out stay the same.
  virtual void assign(OxSimulationFilterPlant const& other) = 0;
  virtual bool equals(OxSimulationFilterPlant const& other) const = 0;
  /// The document members, element name and object, in registration order.
  virtual Components components() = 0;
  /// Whether a joint controller exists for the manipulator, and whether it is on.
  virtual bool hasJointController(unsigned int manipulator) const = 0;
  virtual bool jointControllerIsOn(unsigned int manipulator) const = 0;
  /// Controls every manipulator towards `desired`, simulates the stated
  /// system's state to time t with those torques and resets the
  /// simulators' integration states; returns the simulated state.
  virtual OxManipulatorSystemState const& simulateStep(OxStatedSystem const& stated,
                                                       OxManipulatorSystemState const& desired, double t) = 0;
  /// Resets the simulators' integration states (after a read).
  virtual void configureIntegrationStates() = 0;

  static void setMaker(Maker maker);
  /// The installed maker; null without one.
  static Maker maker();
  /// A new plant from the installed maker; null without one.
  static std::unique_ptr<OxSimulationFilterPlant> make();
};

#endif
