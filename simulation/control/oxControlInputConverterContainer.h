#ifndef OX_SIMULATION_CONTROL_OXCONTROLINPUTCONVERTERCONTAINER_H
#define OX_SIMULATION_CONTROL_OXCONTROLINPUTCONVERTERCONTAINER_H

#include "simulation/control/oxBaseControlInputConverter.h"
#include "xml/oxBaseExpressionTreeContainer.h"

/// Holds at most one control-input converter, owned and deep-copied. No kind
/// is registered: a converter comes from application code (setTopElement)
/// or a library named under "addLibraries". Empty, it passes each joint
/// torque through as that joint's control input. Element
/// "controlInputConverterContainer".
class OxControlInputConverterContainer : public OxBaseExpressionTreeContainer<OxBaseControlInputConverter> {
public:
  OxControlInputConverterContainer() = default;
  OxControlInputConverterContainer(OxControlInputConverterContainer const& other);
  OxControlInputConverterContainer& operator=(OxControlInputConverterContainer const& other);
  ~OxControlInputConverterContainer() override;

  bool operator==(OxControlInputConverterContainer const& other) const {
    return OxBaseExpressionTreeContainer<OxBaseControlInputConverter>::operator==(other);
  }
  bool operator!=(OxControlInputConverterContainer const& other) const { return !(*this == other); }

  OxToken token() const override { return classToken(); }
  void registerComponentCreators() override {}
  OxXmlObject* clone() const override { return new OxControlInputConverterContainer(*this); }
  OxXmlObject* newObject() const override { return new OxControlInputConverterContainer(); }
  bool equality(OxXmlObject const* other) const override;
  /// The document round trip of "OxControlInputConverterContainer.xml" with
  /// copies.
  bool selfTest() const override;
  void setTopElementContainerToThis() override;

  /// The held converter's inputs; without one, `inputs` resized to the
  /// torque records and each one's joint inputs a copy of its joint torques
  /// (general inputs untouched).
  virtual void calculateControlInputs(OxStatedSystem const& stated, OxManipulatorSystemState const& desired,
                                      OxXmlVectorType<OxManipulatorTorque> const& torques,
                                      OxXmlVectorType<OxManipulatorControlInput>& inputs) const;
  /// True without a converter of its own; else the converter's merge with
  /// the other's (or none).
  virtual bool mergeWith(OxControlInputConverterContainer const& other, OxStatedSystem const& stated);

  static OxToken const& classToken();
  static OxXmlObject* creator() { return new OxControlInputConverterContainer(); }
  static OxControlInputConverterContainer nullObject() { return OxControlInputConverterContainer(); }
  static OxControlInputConverterContainer testObject() { return OxControlInputConverterContainer(); }
};

#endif
