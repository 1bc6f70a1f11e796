#ifndef OX_SIMULATION_CONTROL_OXBASEJOINTCONTROLLERSYSTEM_H
#define OX_SIMULATION_CONTROL_OXBASEJOINTCONTROLLERSYSTEM_H

#include "xml/oxBaseExpressionTreeElement.h"
#include "xml/oxXmlVectorType.h"

class OxManipulatorControlInput;
class OxManipulatorSystem;
class OxManipulatorSystemState;
class OxManipulatorTorque;
class OxStatedSystem;

/// The joint-level controller of a whole system, held by the joint
/// controller system container. It keeps a pointer to a manipulator system
/// that it does not own; the pointer is not written, compared or copied.
class OxBaseJointControllerSystem : public OxBaseExpressionTreeElement {
public:
  OxBaseJointControllerSystem() = default;
  /// The tree element only; the copy keeps a null system pointer.
  OxBaseJointControllerSystem(OxBaseJointControllerSystem const& other)
      : OxBaseExpressionTreeElement(other) {}
  /// The tree element only; the own system pointer stays.
  OxBaseJointControllerSystem& operator=(OxBaseJointControllerSystem const& other);
  ~OxBaseJointControllerSystem() override;

  bool operator==(OxBaseJointControllerSystem const& other) const {
    return OxBaseExpressionTreeElement::operator==(other);
  }
  bool operator!=(OxBaseJointControllerSystem const& other) const { return !(*this == other); }

  bool read(OxXmlReader& reader) override { return OxBaseExpressionTreeElement::read(reader); }
  bool write(OxXmlWriter& writer) const override { return OxBaseExpressionTreeElement::write(writer); }
  bool xmlInit() override { return OxBaseExpressionTreeElement::xmlInit(); }

  virtual void setSystemPointer(OxManipulatorSystem const* system) { m_system = system; }
  /// One torque record per manipulator of the stated system, from its
  /// actual state and the desired state.
  virtual void calculateControlTorques(OxStatedSystem const& stated, OxManipulatorSystemState const& desired,
                                       OxXmlVectorType<OxManipulatorTorque>& torques) const = 0;
  virtual void calculateControlInputs(OxStatedSystem const& stated, OxManipulatorSystemState const& desired,
                                      OxXmlVectorType<OxManipulatorControlInput>& inputs) const = 0;
  /// Takes over the other system's controllers (or, without a system of
  /// this kind, default ones for the stated system); true on success.
  virtual bool mergeWith(OxBaseJointControllerSystem const* other, OxStatedSystem const& stated) = 0;
  virtual bool sensorNoiseFlag() const = 0;
  virtual void setSensorNoiseFlag(bool on) = 0;

  OxManipulatorSystem const* systemPointer() const { return m_system; }

private:
  OxManipulatorSystem const* m_system = nullptr;
};

#endif
