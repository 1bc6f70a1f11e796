#ifndef OX_MANIPULATOR_OXJOINTACTUATOR_H
#define OX_MANIPULATOR_OXJOINTACTUATOR_H

#include "manipulator/actuators/oxJointActuatorStates.h"
#include "manipulator/actuators/oxManufacturerData.h"
#include "manipulator/actuators/oxMechActComponentContainer.h"
#include "manipulator/actuators/oxPowerConverterContainer.h"
#include "xml/oxToken.h"
#include "xml/oxXmlCompoundType.h"
#include "xml/oxXmlVectorType.h"

class OxBasePowerConverter;
class OxManipulatorActiveState;
class OxManipulatorLink;
class OxOldJointActuator;

/// What drives a link's joint: one mechanical component (gears, motor
/// inertia, friction, stoppers, flexible transmission) and one power
/// converter that bounds the motor torque, with the makers' records of the
/// motor and the gearheads. Every link owns one, stored under
/// "compositeJointActuator", so that any part of the system can ask a link
/// for its joint parameters: without a component the joint is unbounded
/// (-1e300, 1e300), rigid, of gear ratio 1 and without inertia or friction;
/// without a converter the torque bounds are -1e300 and 1e300.
///
/// The link pointer is not written or compared; constructors leave it
/// null, assignment keeps the target's, only `setManipulatorLink` sets it
/// (and hands it to the component and the converter).
///
/// A default-built actuator makes its default component and converter only
/// when something reaches them: most default links (the entries of a
/// deformation state) never do, and so are built, copied and freed without
/// a heap block of their actuator's.
class OxJointActuator : public OxXmlCompoundType {
public:
  typedef OxXmlVectorType<OxManufacturerData> ManufacturerDataVector;

  /// A default component and a default pass-through converter.
  OxJointActuator();
  /// Inertia, friction coefficient, gear ratio, lower and upper limit,
  /// maximum output rate, stopper zone, minimum and maximum (motor-side)
  /// torque, stopper spring and damping coefficients.
  OxJointActuator(double inertia, double frictionCoefficient, double gearRatio, double lowerLimit,
                  double upperLimit, double maxOutputRate, double stopperZone, double minTorque,
                  double maxTorque, double stopperSpringCoefficient, double stopperDampingCoefficient);
  OxJointActuator(OxJointActuator const& other);
  OxJointActuator& operator=(OxJointActuator const& other);
  ~OxJointActuator() override = default;

  OxXmlObject* clone() const override;
  bool selfTest() const override;
  bool xmlInit() override;
  bool read(OxXmlReader& reader) override;
  bool write(OxXmlWriter& writer) const override;
  bool equality(OxXmlObject const* other) const override;
  OxXmlObject* newObject() const override;
  void registerComponents() override;
  /// The members as they are seen from outside: deferred parts made first.
  ComponentMap* componentMap() override;

  /// "compositeJointActuator".
  virtual OxToken const& token() const { return classToken(); }
  virtual void setManipulatorLink(OxManipulatorLink const* link);
  virtual OxManipulatorLink const* manipulatorLink() const { return m_link; }
  virtual OxMechanicalActuatorComponentContainer const& mechanicalComponentContainer() const {
    makeDeferredElements();
    return m_mechanicalComponents;
  }
  /// The copied component keeps the link pointer it had.
  virtual void setMechanicalPartContainer(OxMechanicalActuatorComponentContainer const& container);
  /// Holds a copy of `component` that carries this actuator's link.
  virtual void setMechanicalComponent(OxMechanicalActuatorComponent const& component);
  virtual OxPowerConverterContainer const& powerConverterContainer() const {
    makeDeferredElements();
    return m_powerConverters;
  }
  /// The copied converter keeps the link pointer it had.
  virtual void setPowerConverterContainer(OxPowerConverterContainer const& container);
  /// Holds a copy of `converter` that carries this actuator's link.
  virtual void setPowerConverter(OxBasePowerConverter const& converter);
  /// The joint limits (rad or m, the joint variable's unit); any value.
  virtual double lowerLimit() const;
  virtual void setLowerLimit(double limit);
  virtual double upperLimit() const;
  virtual void setUpperLimit(double limit);
  virtual double maxOutputRate() const;
  virtual void setMaxOutputRate(double rate);
  /// Joint-side bounds: the converter's bounds times the gear ratio.
  virtual double maxOutputTorque() const;
  virtual double minOutputTorque() const;
  /// Motor-side bounds of the converter.
  virtual double maxTorque() const;
  virtual void setMaxTorque(double torque);
  virtual double minTorque() const;
  virtual void setMinTorque(double torque);
  virtual double inertia() const;
  virtual void setInertia(double inertia);
  virtual double frictionCoefficient() const;
  virtual void setFrictionCoefficient(double coefficient);
  virtual double gearRatio() const;
  virtual void setGearRatio(double ratio);
  virtual bool isRigid() const;
  virtual void setIsRigid(bool rigid);
  virtual OxManufacturerData const& primeMoveManufacturerData() const { return m_primeMover; }
  virtual void setPrimeMoveManufacturerData(OxManufacturerData const& data) { m_primeMover = data; }
  virtual ManufacturerDataVector const& gearheadManufacturerDataVector() const { return m_gearheads; }
  virtual void setGearheadManufacturerDataVector(ManufacturerDataVector const& data) { m_gearheads = data; }
  /// The inertia the motor adds to the joint (0 without a component).
  virtual double effectiveInertia(double jointPosition) const;
  /// Length factor a and joint-value factor b, to component and converter.
  virtual void scaleBy(double a, double b);
  /// The component's initialisation of the joint's actuator state.
  virtual void initializeActuatorStates(OxJointActuatorStates const& states) const;
  /// Replaces component and converter by those of a legacy actuator; the
  /// component's setter rules apply to its friction and transmission values.
  virtual void setFromOldJointActuator(OxOldJointActuator const& old);

  bool operator==(OxJointActuator const& other) const;
  bool operator!=(OxJointActuator const& other) const { return !(*this == other); }

  static OxToken const& classToken();
  static OxJointActuator nullObject() { return OxJointActuator(); }
  /// The mechanical component's and the pass-through converter's samples.
  static OxJointActuator testObject();
  static OxXmlObject* creator() { return new OxJointActuator(); }

  /// The component's initialisation on a manipulator's active state;
  /// nothing without a component.
  virtual void initializeActuatorStates(OxManipulatorActiveState& state) const;

private:
  void makeDeferredElements() const {
    if (m_elementsDeferred) makeDefaultElements();
  }
  void makeDefaultElements() const;
  OxMechanicalActuatorComponent const* component() const {
    makeDeferredElements();
    return m_mechanicalComponents.element();
  }
  OxMechanicalActuatorComponent* component() {
    makeDeferredElements();
    return m_mechanicalComponents.element();
  }
  OxBasePowerConverter const* converter() const {
    makeDeferredElements();
    return m_powerConverters.element();
  }
  OxBasePowerConverter* converter() {
    makeDeferredElements();
    return m_powerConverters.element();
  }

  mutable OxMechanicalActuatorComponentContainer m_mechanicalComponents;
  mutable OxPowerConverterContainer m_powerConverters;
  OxManufacturerData m_primeMover;
  ManufacturerDataVector m_gearheads;
  OxManipulatorLink const* m_link = nullptr;
  /// While set, both containers are empty and stand for a default
  /// component and a default pass-through converter that carry
  /// m_deferredLink.
  mutable bool m_elementsDeferred = false;
  OxManipulatorLink const* m_deferredLink = nullptr;
};

#endif
