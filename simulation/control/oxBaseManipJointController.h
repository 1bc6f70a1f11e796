#ifndef OX_SIMULATION_CONTROL_OXBASEMANIPJOINTCONTROLLER_H
#define OX_SIMULATION_CONTROL_OXBASEMANIPJOINTCONTROLLER_H

#include <vector>

#include "xml/oxBaseExpressionTreeElement.h"
#include "xml/oxXmlBasicType.h"

class OxIndividualManipulator;
class OxManipulatorControlInput;
class OxManipulatorTorque;
class OxPositionState;
class OxStatedSystem;
class OxVelocityState;

/// What the joint controller of one manipulator shares: the on switch
/// (written) and, per joint in joint index order, whether the joint's
/// control torque is given elsewhere rather than computed (not written, not
/// compared, copied).
class OxBaseManipulatorJointController : public OxBaseExpressionTreeElement {
public:
  OxBaseManipulatorJointController() = default;
  OxBaseManipulatorJointController(OxBaseManipulatorJointController const& other);
  OxBaseManipulatorJointController& operator=(OxBaseManipulatorJointController const& other);
  ~OxBaseManipulatorJointController() override;

  /// The tree element and the on switch; the flags are not compared.
  bool operator==(OxBaseManipulatorJointController const& other) const;
  bool operator!=(OxBaseManipulatorJointController const& other) const { return !(*this == other); }

  void registerComponents() override;
  bool read(OxXmlReader& reader) override { return OxBaseExpressionTreeElement::read(reader); }
  bool write(OxXmlWriter& writer) const override { return OxBaseExpressionTreeElement::write(writer); }
  bool xmlInit() override { return OxBaseExpressionTreeElement::xmlInit(); }

  virtual bool isOn() const { return m_isOn.value(); }
  virtual void setIsOn(bool on) { m_isOn.value() = on; }
  /// Copies the flags (true: the joint's torque is given, its acceleration
  /// wanted) and notes whether any is set. Always true.
  virtual bool setSpecifyControlTorqueFlags(std::vector<bool> const& flags);
  /// Fills the joint torques of `torque` (one per joint of the shortest of
  /// the four states) from the actual and the desired motion.
  virtual void calculateControlTorques(OxPositionState const& actualPosition,
                                       OxVelocityState const& actualVelocity,
                                       OxPositionState const& desiredPosition,
                                       OxVelocityState const& desiredVelocity,
                                       OxIndividualManipulator const& manipulator,
                                       OxStatedSystem const& stated, OxManipulatorTorque& torque) const = 0;
  /// The same torques as joint control inputs; the general input is left.
  virtual void calculateControlInputs(OxPositionState const& actualPosition,
                                      OxVelocityState const& actualVelocity,
                                      OxPositionState const& desiredPosition,
                                      OxVelocityState const& desiredVelocity,
                                      OxIndividualManipulator const& manipulator,
                                      OxStatedSystem const& stated,
                                      OxManipulatorControlInput& input) const = 0;

  std::vector<bool> const& specifyControlTorqueFlags() const { return m_specifyControlTorqueFlags; }
  bool anyTorqueSpecified() const { return m_anyTorqueSpecified; }

protected:
  /// Runs calculateControlTorques into a fresh record and copies its joint
  /// torques into the input's joint control inputs.
  void controlInputsFromTorques(OxPositionState const& actualPosition, OxVelocityState const& actualVelocity,
                                OxPositionState const& desiredPosition,
                                OxVelocityState const& desiredVelocity,
                                OxIndividualManipulator const& manipulator, OxStatedSystem const& stated,
                                OxManipulatorControlInput& input) const;

private:
  OxXmlBasicType<bool> m_isOn{true};
  std::vector<bool> m_specifyControlTorqueFlags;
  bool m_anyTorqueSpecified = false;
};

#endif
