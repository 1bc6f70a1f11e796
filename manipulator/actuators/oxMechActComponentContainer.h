#ifndef OX_MANIPULATOR_ACTUATORS_OXMECHACTCOMPONENTCONTAINER_H
#define OX_MANIPULATOR_ACTUATORS_OXMECHACTCOMPONENTCONTAINER_H

#include "manipulator/actuators/oxMechActComponent.h"
#include "xml/oxXmlVariableElementType.h"

/// Holds at most one mechanical actuator component, created by its token.
/// Empty, it passes the motor torque through and has no linear torque.
class OxMechanicalActuatorComponentContainer
    : public OxXmlVariableElementType<OxMechanicalActuatorComponent> {
public:
  OxMechanicalActuatorComponentContainer() = default;
  OxMechanicalActuatorComponentContainer(OxMechanicalActuatorComponentContainer const& other) = default;
  OxMechanicalActuatorComponentContainer& operator=(OxMechanicalActuatorComponentContainer const& other) =
      default;
  ~OxMechanicalActuatorComponentContainer() override = default;

  OxToken token() const override;
  /// The held object is the document's: an element without a kind child
  /// reads as an empty holder, as an empty holder is written.
  bool read(OxXmlReader& reader) override;
  void registerComponentCreators() override;
  OxXmlObject* clone() const override { return new OxMechanicalActuatorComponentContainer(*this); }
  OxXmlObject* newObject() const override { return new OxMechanicalActuatorComponentContainer(); }
  bool equality(OxXmlObject const* other) const override;
  bool selfTest() const override;

  /// The component's output torque, or u unchanged without one.
  virtual double outputTorque(double u, double load, OxJointActuatorStates const& states) const;
  /// The component's answer; false without one (u passes unchanged).
  virtual bool outputTorqueDependsOnLoad() const {
    return element() && element()->outputTorqueDependsOnLoad();
  }
  /// The component's linear torque, or 0 without one.
  virtual double linearTorque(OxJointActuatorStates const& states) const;

  bool operator==(OxMechanicalActuatorComponentContainer const& other) const {
    return OxXmlVariableElementType<OxMechanicalActuatorComponent>::operator==(other);
  }
  bool operator!=(OxMechanicalActuatorComponentContainer const& other) const { return !(*this == other); }

  static OxToken const& classToken();
  static OxXmlObject* creator() { return new OxMechanicalActuatorComponentContainer(); }
  static OxMechanicalActuatorComponentContainer nullObject() {
    return OxMechanicalActuatorComponentContainer();
  }
  /// Holds the component's test object.
  static OxMechanicalActuatorComponentContainer testObject();

  /// The same on a manipulator's active state.
  virtual double outputTorque(double u, double load, OxManipulatorActiveState& state) const;
  virtual double linearTorque(OxManipulatorActiveState& state) const;
};

#endif
