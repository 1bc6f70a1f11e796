#ifndef OX_SIMULATION_CONTROL_OXJOINTCONTROLLERSYSTEMCONTAINER_H
#define OX_SIMULATION_CONTROL_OXJOINTCONTROLLERSYSTEMCONTAINER_H

#include "simulation/control/oxBaseJointControllerSystem.h"
#include "xml/oxBaseExpressionTreeContainer.h"

/// Holds at most one joint controller system, created by its element name
/// ("jointControllerSystem") and owned; copies are deep. Element
/// "jointControllerSystemContainer".
class OxJointControllerSystemContainer : public OxBaseExpressionTreeContainer<OxBaseJointControllerSystem> {
public:
  OxJointControllerSystemContainer() = default;
  OxJointControllerSystemContainer(OxJointControllerSystemContainer const& other);
  OxJointControllerSystemContainer& operator=(OxJointControllerSystemContainer const& other);
  ~OxJointControllerSystemContainer() override;

  bool operator==(OxJointControllerSystemContainer const& other) const {
    return OxBaseExpressionTreeContainer<OxBaseJointControllerSystem>::operator==(other);
  }
  bool operator!=(OxJointControllerSystemContainer const& other) const { return !(*this == other); }

  OxToken token() const override { return classToken(); }
  void registerComponentCreators() override;
  OxXmlObject* clone() const override { return new OxJointControllerSystemContainer(*this); }
  OxXmlObject* newObject() const override { return new OxJointControllerSystemContainer(); }
  bool equality(OxXmlObject const* other) const override;
  /// The document round trip of "OxJointControllerSystemContainer.xml" with
  /// copies.
  bool selfTest() const override;
  /// Tells the held system its container.
  void setTopElementContainerToThis() override;

  /// Forwarded to the held system; without one `torques` is left as it was.
  virtual void calculateControlTorques(OxStatedSystem const& stated, OxManipulatorSystemState const& desired,
                                       OxXmlVectorType<OxManipulatorTorque>& torques) const;
  /// Forwarded to the held system; without one `inputs` is left as it was.
  virtual void calculateControlInputs(OxStatedSystem const& stated, OxManipulatorSystemState const& desired,
                                      OxXmlVectorType<OxManipulatorControlInput>& inputs) const;
  /// False without a held system; else its merge with the other's (or none).
  virtual bool mergeWith(OxJointControllerSystemContainer const& other, OxStatedSystem const& stated);

  static OxToken const& classToken();
  static OxXmlObject* creator() { return new OxJointControllerSystemContainer(); }
  static OxJointControllerSystemContainer nullObject() { return OxJointControllerSystemContainer(); }
  /// Holds the joint controller system's sample.
  static OxJointControllerSystemContainer testObject();
};

#endif
