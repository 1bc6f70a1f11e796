#ifndef OX_CONVERTSIMULATION_LOADERS_OXSIMULATIONEXPANDER_H
#define OX_CONVERTSIMULATION_LOADERS_OXSIMULATIONEXPANDER_H

#include "xml/oxXmlCompoundType.h"

class OxBasePhysicalExtent;
class OxIndividualManipulator;
class OxJointControllerSystemContainer;
class OxStatedSystem;
class OxSystemSimulation;
class OxVelocityControlSystem;
class OxVisualizableStatedSystem;

/// Completes a bare system into a ready-to-run simulation: position control
/// (time step 0.008, at most 16 iterations, two passes) around a velocity
/// control that gives each manipulator one end-effector chosen by its joint
/// count, a PD joint controller for every joint, the sample dynamic
/// simulators with dynamics switched off, and an outer time step of 0.008.
/// The expander holds no data: its document is an empty element and any two
/// compare equal. Every step calls the others through the virtual slots, so a
/// derived expander can replace one.
class OxSimulationExpander : public OxXmlCompoundType {
public:
  OxSimulationExpander();
  OxSimulationExpander(OxSimulationExpander const& other);
  ~OxSimulationExpander() override;
  OxSimulationExpander& operator=(OxSimulationExpander const& other);

  OxXmlObject* clone() const override;
  /// Round trip through "selfTest/OxSimulationExpander.xml", then an assigned
  /// and a copied expander.
  bool selfTest() const override;
  bool equality(OxXmlObject const* other) const override;
  OxXmlObject* newObject() const override;
  /// Registers nothing.
  void registerComponents() override;

  virtual OxToken token() const;
  /// Wraps the manipulator into a visualizable stated system with the
  /// physical system expander and expands that; always true.
  virtual bool convertIndividualManipulatorToSimulation(OxIndividualManipulator const& manipulator,
                                                        OxSystemSimulation& simulation) const;
  /// Replaces the simulation's stated system, position control, joint
  /// controllers, dynamic simulators, visualization parameters and time
  /// step; always true.
  virtual bool convertVisualizableStatedSystemToSimulation(OxVisualizableStatedSystem const& document,
                                                           OxSystemSimulation& simulation) const;
  /// False, with the simulation untouched, when the extent cannot be wrapped.
  virtual bool convertExtentToSimulation(OxBasePhysicalExtent const& extent, OxSystemSimulation& simulation) const;
  /// One control description per manipulator; the velocity control keeps a
  /// pointer to `stated`, which must outlive its use. Always true.
  virtual bool buildVelocityControlSystem(OxStatedSystem const& stated, OxVelocityControlSystem& system) const;
  /// One switched-on PD controller per joint, keyed by the joint link's
  /// label. False when a joint index has no link; the other joints still get
  /// theirs.
  virtual bool buildJointController(OxStatedSystem const& stated, OxJointControllerSystemContainer& container) const;

  bool operator==(OxSimulationExpander const& other) const;
  bool operator!=(OxSimulationExpander const& other) const { return !(*this == other); }

  static OxToken const& classToken();
  static OxSimulationExpander nullObject() { return OxSimulationExpander(); }
  static OxSimulationExpander testObject() { return OxSimulationExpander(); }
  static OxXmlObject* creator() { return new OxSimulationExpander(); }
};

#endif
