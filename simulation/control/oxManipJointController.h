#ifndef OX_SIMULATION_CONTROL_OXMANIPJOINTCONTROLLER_H
#define OX_SIMULATION_CONTROL_OXMANIPJOINTCONTROLLER_H

#include <memory>
#include <string>

#include "manipulator/dynamics/oxGravitationalTorqueTool.h"
#include "matrixUtilities/oxReArray.h"
#include "simulation/control/oxBaseManipJointController.h"
#include "simulation/control/oxIndividualJointController.h"
#include "xml/oxXmlMapType.h"

/// Gravity compensation for the actual configuration plus, for every joint
/// whose link label has an entry (exact match, case included) and whose
/// torque is not given elsewhere, that entry's limited servo torque on top.
/// Each result is divided by the joint actuator's gear ratio unless that is
/// 0, so it is a motor-side torque.
///
/// calculateControlTorques is const but writes the gravity tool and the
/// kept gravity torques; one controller serves one thread at a time.
class OxManipulatorJointController : public OxBaseManipulatorJointController {
public:
  typedef OxXmlMapType<OxXmlBasicType<std::string>, OxIndividualJointController> CollectionMap;

  OxManipulatorJointController();
  /// The base and the collection; fresh work members.
  OxManipulatorJointController(OxManipulatorJointController const& other);
  OxManipulatorJointController& operator=(OxManipulatorJointController const& other);
  ~OxManipulatorJointController() override;

  bool operator==(OxManipulatorJointController const& other) const;
  bool operator!=(OxManipulatorJointController const& other) const { return !(*this == other); }

  void calculateControlTorques(OxPositionState const& actualPosition, OxVelocityState const& actualVelocity,
                               OxPositionState const& desiredPosition, OxVelocityState const& desiredVelocity,
                               OxIndividualManipulator const& manipulator, OxStatedSystem const& stated,
                               OxManipulatorTorque& torque) const override;
  void calculateControlInputs(OxPositionState const& actualPosition, OxVelocityState const& actualVelocity,
                              OxPositionState const& desiredPosition, OxVelocityState const& desiredVelocity,
                              OxIndividualManipulator const& manipulator, OxStatedSystem const& stated,
                              OxManipulatorControlInput& input) const override;

  virtual CollectionMap const& jointControllerCollection() const { return m_collection; }
  virtual void setJointControllerCollection(CollectionMap const& collection) { m_collection = collection; }

  OxToken token() const override { return classToken(); }
  void registerComponents() override;
  OxXmlObject* clone() const override { return new OxManipulatorJointController(*this); }
  OxXmlObject* newObject() const override { return new OxManipulatorJointController(); }
  bool equality(OxXmlObject const* other) const override;
  /// The document round trip of "OxManipulatorJointController.xml" with copies.
  bool selfTest() const override;

  static OxToken const& classToken();
  static OxXmlObject* creator() { return new OxManipulatorJointController(); }
  static OxManipulatorJointController nullObject() { return OxManipulatorJointController(); }
  /// On; entries "link-0" to "link-11", each the sample servo.
  static OxManipulatorJointController testObject();

private:
  /// Whether joint i's torque is given elsewhere: with any flag set, a
  /// joint beyond the flag list counts as given.
  bool torqueGivenElsewhere(unsigned int i) const;

  CollectionMap m_collection;
  // Most controllers are read, copied and destroyed without computing a
  // torque: the tool is made by the first torque computation.
  mutable std::unique_ptr<OxGravitationalTorqueTool> m_gravityTool;
  mutable OxReArray m_gravityTorques;
  mutable OxXmlBasicType<std::string> m_lookupKey;
};

#endif
