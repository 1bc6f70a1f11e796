#ifndef OX_SIMULATIONSTUDY_MODIFICATIONS_OXJOINTACTUATORMODIFICATION_H
#define OX_SIMULATIONSTUDY_MODIFICATIONS_OXJOINTACTUATORMODIFICATION_H

#include "simulationStudy/modifications/oxSystemModification.h"

/// Sets the torque limits and the viscous friction coefficient of one link's
/// joint actuator. Values: "Min Torque", "Max Torque", "Viscous Friction
/// Coefficient". Element "jointActuatorModification".
class OxJointActuatorModification : public OxSystemModification {
public:
  OxJointActuatorModification();
  OxJointActuatorModification(OxJointActuatorModification const& other);
  OxJointActuatorModification& operator=(OxJointActuatorModification const& other);
  ~OxJointActuatorModification() override;

  bool operator==(OxJointActuatorModification const& other) const;
  bool operator!=(OxJointActuatorModification const& other) const { return !(*this == other); }

  OxToken token() const override { return classToken(); }
  void setFromModificationValues() override;
  /// The link keeps its shapes and takes the changed actuator (the torques go
  /// to its power converter, the coefficient to its mechanical component,
  /// each only when present). False for an index out of range.
  bool modifyStatedSystem(OxStatedSystem& statedSystem) const override;
  virtual double minTorque() const { return m_minTorque; }
  virtual void setMinTorque(double torque);
  virtual double maxTorque() const { return m_maxTorque; }
  virtual void setMaxTorque(double torque);
  virtual double frictionCoefficient() const { return m_frictionCoefficient; }
  virtual void setFrictionCoefficient(double coefficient);

  OxXmlObject* clone() const override { return new OxJointActuatorModification(*this); }
  OxXmlObject* newObject() const override { return new OxJointActuatorModification(); }
  bool equality(OxXmlObject const* other) const override;
  /// The round trip of "OxJointActuatorModification.xml", copies, and the
  /// sample applied to the sample simulation (maximum output torque 400).
  bool selfTest() const override;

  static OxToken const& classToken();
  static OxXmlObject* creator() { return new OxJointActuatorModification(); }
  static OxJointActuatorModification nullObject() { return OxJointActuatorModification(); }
  /// Manipulator 0, link 2, torques -10 and 10, friction coefficient 0.1.
  static OxJointActuatorModification testObject();

private:
  double m_minTorque = 0.0;
  double m_maxTorque = 0.0;
  double m_frictionCoefficient = 0.0;
};

#endif
