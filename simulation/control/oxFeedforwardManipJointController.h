#ifndef OX_SIMULATION_CONTROL_OXFEEDFORWARDMANIPJOINTCONTROLLER_H
#define OX_SIMULATION_CONTROL_OXFEEDFORWARDMANIPJOINTCONTROLLER_H

#include <memory>
#include <string>
#include <vector>

#include "manipulator/dynamics/oxCrbiAccelerationTool.h"
#include "manipulator/dynamics/oxTotalTorqueTool.h"
#include "manipulator/state/oxAccelerationState.h"
#include "manipulator/state/oxManipulatorExternalForce.h"
#include "manipulator/state/oxManipulatorTorque.h"
#include "simulation/control/oxBaseManipJointController.h"
#include "simulation/control/oxIndividualJointController.h"
#include "xml/oxXmlMapType.h"

/// Computed-torque control of one manipulator: each joint's servo, chosen
/// by its link's label (the default servo for labels without an entry),
/// gives a desired joint acceleration from the actual and desired motion;
/// inverse dynamics of the whole manipulator (gravity from the environment's
/// up-gravity, the actuators' linear torque included) turns them into joint
/// torques, which come out on the motor side: divided by each actuator's
/// gear ratio, 0 for a gear ratio 0 or a servo that is off.
///
/// With any joint's torque given (specify flags), the hybrid dynamics take
/// the record's torques of the flagged joints and the servo accelerations of
/// the others, and write the others' torques already on the motor side.
///
/// calculateControlTorques is const but writes the work members; one
/// controller serves one thread at a time. Nothing allocates per call once
/// the joint count is settled.
class OxFeedforwardManipulatorJointController : public OxBaseManipulatorJointController {
public:
  typedef OxXmlMapType<OxXmlBasicType<std::string>, OxIndividualJointController> CollectionMap;

  /// Provided, not defaulted: value-initialisation (`new T()`, as the
  /// reader's creator makes each controller) would zero the whole object,
  /// some 75 KB of work members that construct themselves, before building it.
  OxFeedforwardManipulatorJointController();
  /// The base, the collection and the default servo; fresh work members.
  OxFeedforwardManipulatorJointController(OxFeedforwardManipulatorJointController const& other);
  OxFeedforwardManipulatorJointController& operator=(OxFeedforwardManipulatorJointController const& other);
  ~OxFeedforwardManipulatorJointController() override;

  bool operator==(OxFeedforwardManipulatorJointController const& other) const;
  bool operator!=(OxFeedforwardManipulatorJointController const& other) const { return !(*this == other); }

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
  virtual OxIndividualJointController const& defaultJointController() const { return m_defaultController; }
  virtual void setDefaultJointController(OxIndividualJointController const& servo) {
    m_defaultController = servo;
  }

  OxToken token() const override { return classToken(); }
  void registerComponents() override;
  OxXmlObject* clone() const override { return new OxFeedforwardManipulatorJointController(*this); }
  OxXmlObject* newObject() const override { return new OxFeedforwardManipulatorJointController(); }
  bool equality(OxXmlObject const* other) const override;
  /// The document round trip of "OxFeedforwardManipulatorJointController.xml"
  /// with copies.
  bool selfTest() const override;

  static OxToken const& classToken();
  static OxXmlObject* creator() { return new OxFeedforwardManipulatorJointController(); }
  static OxFeedforwardManipulatorJointController nullObject() {
    return OxFeedforwardManipulatorJointController();
  }
  /// On; entries "link-0" to "link-11" and the default servo all the
  /// sample servo.
  static OxFeedforwardManipulatorJointController testObject();
  /// On, no entries, the sample servo as default.
  static OxFeedforwardManipulatorJointController testObject2();

private:
  /// The servo of the joint whose link carries `label`.
  OxIndividualJointController const& servoFor(std::string const& label) const;

  CollectionMap m_collection;
  OxIndividualJointController m_defaultController;

  /// The work areas of calculateControlTorques(), made by its first call: a
  /// controller that is only read, copied or written never builds them.
  struct Workspace;
  Workspace& workspace() const;

  mutable std::unique_ptr<Workspace> m_workspace;
  mutable OxXmlBasicType<std::string> m_lookupKey;
};

#endif
