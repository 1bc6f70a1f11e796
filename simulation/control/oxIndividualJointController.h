#ifndef OX_SIMULATION_CONTROL_OXINDIVIDUALJOINTCONTROLLER_H
#define OX_SIMULATION_CONTROL_OXINDIVIDUALJOINTCONTROLLER_H

#include "xml/oxXmlBasicType.h"
#include "xml/oxXmlCompoundType.h"

/// The proportional-derivative servo of one joint. Its gains are either
/// derived (Kp = I wn^2, Kd = 2 z wn I from the assumed inertia I, the
/// undamped frequency wn in rad/s and the damping ratio z) or explicit. What
/// the output means is up to the holder: a joint torque for the
/// gravity-compensating controller, a joint acceleration for the
/// feed-forward one. No member is checked; a plain value object.
class OxIndividualJointController : public OxXmlCompoundType {
public:
  OxIndividualJointController() = default;
  OxIndividualJointController(OxIndividualJointController const& other);
  OxIndividualJointController& operator=(OxIndividualJointController const& other);
  ~OxIndividualJointController() override;

  bool operator==(OxIndividualJointController const& other) const;
  bool operator!=(OxIndividualJointController const& other) const { return !(*this == other); }

  virtual bool isOn() const { return m_isOn.value(); }
  virtual void setIsOn(bool on) { m_isOn.value() = on; }
  virtual double dampingRatio() const { return m_dampingRatio.value(); }
  virtual void setDampingRatio(double z) { m_dampingRatio.value() = z; }
  virtual double undampedFrequency() const { return m_undampedFrequency.value(); }
  virtual void setUndampedFrequency(double wn) { m_undampedFrequency.value() = wn; }
  virtual double assumedInertia() const { return m_assumedInertia.value(); }
  virtual void setAssumedInertia(double inertia) { m_assumedInertia.value() = inertia; }
  virtual double minimumOutput() const { return m_minOutput.value(); }
  virtual void setMinimumOutput(double u) { m_minOutput.value() = u; }
  virtual double maximumOutput() const { return m_maxOutput.value(); }
  virtual void setMaximumOutput(double u) { m_maxOutput.value() = u; }
  virtual double explicitPositionGain() const { return m_explicitPositionGain.value(); }
  virtual void setExplicitPositionGain(double kp) { m_explicitPositionGain.value() = kp; }
  virtual double explicitVelocityGain() const { return m_explicitVelocityGain.value(); }
  virtual void setExplicitVelocityGain(double kd) { m_explicitVelocityGain.value() = kd; }
  virtual bool useExplicitGainsIgnoreDampingRatioAndFrequency() const { return m_useExplicitGains.value(); }
  virtual void setUseExplicitGainsIgnoreDampingRatioAndFrequency(bool use) {
    m_useExplicitGains.value() = use;
  }
  /// bias + Kp (qDesired - q) + Kd (vDesired - v), or 0 when off; then
  /// limited from above by the maximum and from below by the minimum, in
  /// that order. A not-a-number output passes both limits.
  virtual double control(double q, double qDesired, double v, double vDesired, double bias) const;
  /// The settling time 4 / (z wn) of the servo in seconds, every divisor
  /// kept positive.
  virtual double settlingTimeBound() const;

  void registerComponents() override;
  OxXmlObject* clone() const override { return new OxIndividualJointController(*this); }
  OxXmlObject* newObject() const override { return new OxIndividualJointController(); }
  bool equality(OxXmlObject const* other) const override;
  /// The document round trip of "OxIndividualJointController.xml" with copies.
  bool selfTest() const override;

  static OxToken const& classToken();
  static OxIndividualJointController nullObject() { return OxIndividualJointController(); }
  /// On, z = 1, wn = 50, I = 1 (Kp 2500, Kd 100); explicit gains 1 and 1.5,
  /// not selected.
  static OxIndividualJointController testObject();

private:
  OxXmlBasicType<bool> m_isOn{true};
  OxXmlBasicType<double> m_dampingRatio{1.0};
  OxXmlBasicType<double> m_undampedFrequency{1.0};
  OxXmlBasicType<double> m_assumedInertia{1.0};
  OxXmlBasicType<double> m_minOutput{-1e300};
  OxXmlBasicType<double> m_maxOutput{1e300};
  OxXmlBasicType<double> m_explicitPositionGain{0.0};
  OxXmlBasicType<double> m_explicitVelocityGain{0.0};
  OxXmlBasicType<bool> m_useExplicitGains{false};
};

#endif
