/*
 * Declares the calls a single-record joint actuator has to answer and stores nothing itself but a
 * pointer to its link. The torque, acceleration and initialization calls come in two forms: one
 * takes the joint's actuator states directly, the other takes a manipulator's active state, where
 * the link tells which joint is meant. The second form therefore needs the link to be set first.
 */
#ifndef OX_MANIPULATOR_ACTUATORS_OXBASEJOINTACTUATOR_H
#define OX_MANIPULATOR_ACTUATORS_OXBASEJOINTACTUATOR_H

#include "manipulator/actuators/oxJointActuatorStates.h"
#include "xml/oxToken.h"
#include "xml/oxXmlCompoundType.h"

// Pointers and references are all this header uses of these two types, so declaring them is enough
// and their headers are not pulled in.
class OxManipulatorActiveState;
class OxManipulatorLink;

/// The earlier single-record form of a joint actuator, still read from
/// older files and converted into the composite joint actuator. It holds the
/// owning link (not owned, not written, not compared).
class OxBaseJointActuator : public OxXmlCompoundType {
public:
  OxBaseJointActuator() = default;
  explicit OxBaseJointActuator(OxManipulatorLink const* link) : m_link(link) {}
  // The copy refers to the same link as the source until setManipulatorLink() gives it another.
  OxBaseJointActuator(OxBaseJointActuator const& other) : OxXmlCompoundType(other), m_link(other.m_link) {}
  OxBaseJointActuator& operator=(OxBaseJointActuator const& other) {
    if (this != &other) {
      OxXmlCompoundType::operator=(other);
      m_link = other.m_link;
    }
    return *this;
  }
  ~OxBaseJointActuator() override = default;

  virtual OxToken const& token() const = 0;
  virtual void setManipulatorLink(OxManipulatorLink const* link) { m_link = link; }
  virtual OxManipulatorLink const* manipulatorLink() const { return m_link; }
  virtual double lowerLimit() const = 0;
  virtual void setLowerLimit(double v) = 0;
  virtual double upperLimit() const = 0;
  virtual void setUpperLimit(double v) = 0;
  virtual double maxOutputRate() const = 0;
  virtual void setMaxOutputRate(double v) = 0;
  virtual double maxOutputTorque() const = 0;
  virtual double minOutputTorque() const = 0;
  virtual double maxTorque() const = 0;
  virtual void setMaxTorque(double v) = 0;
  virtual double minTorque() const = 0;
  virtual void setMinTorque(double v) = 0;
  virtual double inertia() const = 0;
  virtual void setInertia(double v) = 0;
  virtual double frictionCoefficient() const = 0;
  virtual void setFrictionCoefficient(double v) = 0;
  virtual double gearRatio() const = 0;
  virtual bool isRigid() const = 0;
  virtual double outputTorque(double u, double load, OxJointActuatorStates const& states) const = 0;
  virtual double linearTorque(OxJointActuatorStates const& states) const = 0;
  virtual void acceleration(double u, OxJointActuatorStates const& states) const = 0;
  virtual double effectiveInertia(double jointPosition) const = 0;
  virtual void scaleBy(double a, double b) = 0;
  virtual void initializeActuatorStates(OxJointActuatorStates const& states) const = 0;

  // Not virtual: a call through a reference to this type runs this comparison, even if the kind
  // behind it declares its own.
  bool operator==(OxBaseJointActuator const& other) const { return OxXmlCompoundType::operator==(other); }

  // The per-joint operations on a manipulator's active state, at the joint
  // of the actuator's link.
  virtual double outputTorque(double u, double load, OxManipulatorActiveState& state) const = 0;
  virtual double linearTorque(OxManipulatorActiveState& state) const = 0;
  // Returns nothing, so the non-const `state` is where a kind can leave the result.
  virtual void acceleration(double u, OxManipulatorActiveState& state) const = 0;
  virtual void initializeActuatorStates(OxManipulatorActiveState& state) const = 0;

private:
  // Null after default construction. The destructor leaves the link alone, and the link must
  // outlive any use of this pointer.
  OxManipulatorLink const* m_link = nullptr;
};

#endif
