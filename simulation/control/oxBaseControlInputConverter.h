#ifndef OX_SIMULATION_CONTROL_OXBASECONTROLINPUTCONVERTER_H
#define OX_SIMULATION_CONTROL_OXBASECONTROLINPUTCONVERTER_H

#include "xml/oxBaseExpressionTreeElement.h"
#include "xml/oxXmlVectorType.h"

class OxManipulatorControlInput;
class OxManipulatorSystem;
class OxManipulatorSystemState;
class OxManipulatorTorque;
class OxStatedSystem;

/// Turns the joint controllers' torques into the control inputs of the
/// joint actuators' power converters. The system defines no kind; a kind
/// comes from application code or a run-time class library. The manipulator
/// system pointer is not owned, written, compared or copied.
class OxBaseControlInputConverter : public OxBaseExpressionTreeElement {
public:
  OxBaseControlInputConverter() = default;
  /// The tree element only; the copy keeps a null system pointer.
  OxBaseControlInputConverter(OxBaseControlInputConverter const& other)
      : OxBaseExpressionTreeElement(other) {}
  /// The tree element only; the own system pointer stays.
  OxBaseControlInputConverter& operator=(OxBaseControlInputConverter const& other);
  ~OxBaseControlInputConverter() override;

  bool operator==(OxBaseControlInputConverter const& other) const {
    return OxBaseExpressionTreeElement::operator==(other);
  }

  bool read(OxXmlReader& reader) override { return OxBaseExpressionTreeElement::read(reader); }
  bool write(OxXmlWriter& writer) const override { return OxBaseExpressionTreeElement::write(writer); }
  bool xmlInit() override { return OxBaseExpressionTreeElement::xmlInit(); }

  virtual void setSystemPointer(OxManipulatorSystem const* system) { m_system = system; }
  /// Fills `inputs` from the torques of every manipulator.
  virtual void calculateControlInputs(OxStatedSystem const& stated, OxManipulatorSystemState const& desired,
                                      OxXmlVectorType<OxManipulatorTorque> const& torques,
                                      OxXmlVectorType<OxManipulatorControlInput>& inputs) const = 0;
  /// Takes over the other converter (possibly null); true on success.
  virtual bool mergeWith(OxBaseControlInputConverter const* other, OxStatedSystem const& stated) = 0;

  OxManipulatorSystem const* systemPointer() const { return m_system; }

private:
  OxManipulatorSystem const* m_system = nullptr;
};

#endif
