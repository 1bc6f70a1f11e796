#ifndef OX_MANIPULATOR_ACTUATORS_OXBASEPOWERCONVERTER_H
#define OX_MANIPULATOR_ACTUATORS_OXBASEPOWERCONVERTER_H

#include "xml/oxToken.h"
#include "xml/oxXmlBasicType.h"
#include "xml/oxXmlCompoundType.h"
#include "xml/oxXmlVectorType.h"

class OxActuatorState;
class OxManipulatorLink;

/// The part of a joint actuator that turns the joint's control input into
/// a motor-side torque and bounds it. A converter's state variables live in
/// the actuator state's power-converter states at its joint index, as many as
/// `numStateVariables()`; the converter holds parameters only.
///
/// The per-state operations find the joint index from the converter's link
/// (`linkIndex()`); the forms taking the index explicitly do the work. A
/// converter without a link has no index: a motor or cylinder reports its
/// index out of range, the pass-through converter does not need one.
class OxBasePowerConverter : public OxXmlCompoundType {
public:
  typedef OxXmlVectorType<OxXmlBasicType<double> > RealVector;

  OxBasePowerConverter() = default;
  OxBasePowerConverter(OxBasePowerConverter const& other);
  OxBasePowerConverter& operator=(OxBasePowerConverter const& other);
  ~OxBasePowerConverter() override = default;

  bool xmlInit() override;
  bool read(OxXmlReader& reader) override;
  bool write(OxXmlWriter& writer) const override;
  void registerComponents() override;

  virtual OxToken const& token() const = 0;
  /// The link driven; not owned, not written, not compared.
  virtual void setManipulatorLink(OxManipulatorLink const* link) { m_link = link; }
  virtual OxManipulatorLink const* manipulatorLink() const { return m_link; }
  /// Motor-side torque bounds; any value is stored.
  virtual double maxTorque() const { return m_maxTorque.value(); }
  virtual void setMaxTorque(double torque) { m_maxTorque.setValue(torque); }
  virtual double minTorque() const { return m_minTorque.value(); }
  virtual void setMinTorque(double torque) { m_minTorque.setValue(torque); }
  virtual unsigned int numStateVariables() const = 0;
  /// Length factor a, mass factor b: both bounds times a cubed; b unused.
  virtual void scaleBy(double lengthFactor, double massFactor);
  /// The torque delivered for control input `input` by the converter of
  /// joint `jointIndex`, bounded by `limitOutputTorque`.
  virtual double outputTorque(unsigned int jointIndex, double input, OxActuatorState& state) const = 0;
  /// The time derivatives of the converter's state variables for `input`.
  virtual void computeStateDerivatives(unsigned int jointIndex, double input, OxActuatorState& state,
                                       RealVector& derivatives) const = 0;
  /// The same at the joint index of the converter's link.
  virtual double outputTorque(double input, OxActuatorState& state) const;
  virtual void computeStateDerivatives(double input, OxActuatorState& state, RealVector& derivatives) const;
  /// Above maxTorque gives maxTorque (tested first), else below minTorque
  /// gives minTorque; not-a-number passes unchanged.
  virtual void limitOutputTorque(double& torque) const;

  bool operator==(OxBasePowerConverter const& other) const;
  bool operator!=(OxBasePowerConverter const& other) const { return !(*this == other); }

private:
  unsigned int jointIndex() const;

  OxXmlBasicType<double> m_minTorque{-1e300};
  OxXmlBasicType<double> m_maxTorque{1e300};
  OxManipulatorLink const* m_link = nullptr;
};

#endif
