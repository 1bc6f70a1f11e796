#ifndef OX_SIMULATION_CONTROL_OXMANIPJOINTCONTROLLERVECTOR_H
#define OX_SIMULATION_CONTROL_OXMANIPJOINTCONTROLLERVECTOR_H

#include "simulation/control/oxBaseManipJointController.h"
#include "xml/oxXmlVariableVectorType.h"

/// One joint controller per manipulator, in manipulator order, each written
/// under its kind's element name ("manipulatorJointController",
/// "feedforwardManipulatorJointController") and created from it. Element
/// "manipulatorJointControllerVector".
class OxManipulatorJointControllerVector : public OxXmlVariableVectorType<OxBaseManipulatorJointController> {
public:
  OxManipulatorJointControllerVector() = default;
  OxManipulatorJointControllerVector(OxManipulatorJointControllerVector const& other) = default;
  OxManipulatorJointControllerVector& operator=(OxManipulatorJointControllerVector const& other) = default;
  ~OxManipulatorJointControllerVector() override;

  OxToken token() const override { return classToken(); }
  void registerComponentCreators() override;
  OxXmlObject* clone() const override { return new OxManipulatorJointControllerVector(*this); }
  OxXmlObject* newObject() const override { return new OxManipulatorJointControllerVector(); }
  bool equality(OxXmlObject const* other) const override;
  /// The document round trip of "OxManipulatorJointControllerVector.xml"
  /// with copies.
  bool selfTest() const override;

  static OxToken const& classToken();
  static OxXmlObject* creator() { return new OxManipulatorJointControllerVector(); }
  static OxManipulatorJointControllerVector nullObject() { return OxManipulatorJointControllerVector(); }
  /// One default gravity-compensating controller.
  static OxManipulatorJointControllerVector testObject();
};

#endif
