#ifndef OX_MANIPULATOR_OXJOINTACTUATOR_H
#define OX_MANIPULATOR_OXJOINTACTUATOR_H

#include "xml/oxToken.h"
#include "xml/oxXmlCompoundType.h"

/// What drives a link's joint: the mechanics between motor and joint and
/// the power converter that bounds the motor torque. Every link owns one,
/// stored under "compositeJointActuator", so that any part of the system can
/// ask a link for its joint parameters.
///
/// So far the actuator answers for its joint limits (rad or m, in the joint
/// variable's unit), unbounded by default (-1e300, 1e300) as for a default
/// mechanical component; the mechanical component and converter containers
/// that will hold them, and their XML members, come with the actuators
/// themselves.
class OxJointActuator : public OxXmlCompoundType {
public:
  OxJointActuator() = default;
  OxJointActuator(OxJointActuator const& other)
      : OxXmlCompoundType(other), m_lowerLimit(other.m_lowerLimit), m_upperLimit(other.m_upperLimit) {}
  ~OxJointActuator() override = default;

  OxJointActuator& operator=(OxJointActuator const& other) {
    if (this != &other) {
      OxXmlCompoundType::operator=(other);
      m_lowerLimit = other.m_lowerLimit;
      m_upperLimit = other.m_upperLimit;
    }
    return *this;
  }

  OxXmlObject* clone() const override;
  bool selfTest() const override;
  bool xmlInit() override;
  bool read(OxXmlReader& reader) override;
  bool write(OxXmlWriter& writer) const override;
  bool equality(OxXmlObject const* other) const override;
  OxXmlObject* newObject() const override;
  void registerComponents() override;

  /// "compositeJointActuator".
  virtual OxToken const& token() const { return classToken(); }
  /// The lower joint limit; any value is accepted.
  virtual double lowerLimit() const { return m_lowerLimit; }
  virtual void setLowerLimit(double limit) { m_lowerLimit = limit; }
  /// The upper joint limit; any value is accepted.
  virtual double upperLimit() const { return m_upperLimit; }
  virtual void setUpperLimit(double limit) { m_upperLimit = limit; }

  bool operator==(OxJointActuator const& other) const;
  bool operator!=(OxJointActuator const& other) const { return !(*this == other); }

  static OxToken const& classToken();
  static OxJointActuator nullObject() { return OxJointActuator(); }
  /// Limits -150 and 150, those of the mechanical component's sample.
  static OxJointActuator testObject();
  static OxXmlObject* creator() { return new OxJointActuator(); }

private:
  double m_lowerLimit = -1e300;
  double m_upperLimit = 1e300;
};

#endif
