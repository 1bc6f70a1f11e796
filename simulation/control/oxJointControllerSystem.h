#ifndef OX_SIMULATION_CONTROL_OXJOINTCONTROLLERSYSTEM_H
#define OX_SIMULATION_CONTROL_OXJOINTCONTROLLERSYSTEM_H

#include "manipulator/state/oxPositionState.h"
#include "manipulator/state/oxVelocityState.h"
#include "simulation/control/oxBaseJointControllerSystem.h"
#include "simulation/control/oxManipJointController.h"
#include "simulation/control/oxManipJointControllerVector.h"
#include "xml/oxXmlBasicType.h"
#include "xml/oxXmlVectorType.h"

/// The joint controllers of a whole system: controller i serves manipulator
/// i. Each step it turns the stated system's actual state (or, with sensor
/// noise on, a sensed copy whose joint values carry Gaussian noise) and the
/// desired state into one torque record per manipulator.
///
/// The old form "manipulatorJointControllers" is only read: a document that
/// holds it gets one feed-forward controller with the sample servo per old
/// entry, and the old entries' settings are dropped.
///
/// calculateControlTorques is const but writes the sensed states; one
/// system serves one thread at a time.
class OxJointControllerSystem : public OxBaseJointControllerSystem {
public:
  typedef OxXmlVectorType<OxManipulatorJointController> OldControllerVector;
  typedef OxXmlVectorType<OxXmlBasicType<double> > RealVector;
  typedef OxXmlVectorType<RealVector> SigmaLists;

  /// One-sigmas of the sensed joint positions and velocities where a list
  /// gives none.
  static constexpr double DefaultPositionSigma = 0.1;
  static constexpr double DefaultVelocitySigma = 0.5;

  OxJointControllerSystem() = default;
  /// The five members; fresh sensed states.
  OxJointControllerSystem(OxJointControllerSystem const& other);
  OxJointControllerSystem& operator=(OxJointControllerSystem const& other);
  ~OxJointControllerSystem() override;

  /// The base, the controllers, the noise flag and both sigma lists (not the
  /// old form).
  bool operator==(OxJointControllerSystem const& other) const;
  bool operator!=(OxJointControllerSystem const& other) const { return !(*this == other); }

  /// Grows `torques` to the manipulator count and controls the first n
  /// manipulators, n the least of that count, the controllers and the desired
  /// position states. Sensed states keep the actual base placement and
  /// velocity; the sigma lists are not changed (missing entries use the
  /// defaults).
  void calculateControlTorques(OxStatedSystem const& stated, OxManipulatorSystemState const& desired,
                               OxXmlVectorType<OxManipulatorTorque>& torques) const override;
  /// The torques of calculateControlTorques as joint control inputs; the
  /// general inputs are left.
  void calculateControlInputs(OxStatedSystem const& stated, OxManipulatorSystemState const& desired,
                              OxXmlVectorType<OxManipulatorControlInput>& inputs) const override;
  /// With another joint controller system, its controllers appended; else
  /// one feed-forward controller per manipulator of `stated`, keyed by its
  /// links' labels with the sample servo. True.
  bool mergeWith(OxBaseJointControllerSystem const* other, OxStatedSystem const& stated) override;
  bool sensorNoiseFlag() const override { return m_noiseFlag.value(); }
  void setSensorNoiseFlag(bool on) override { m_noiseFlag.value() = on; }
  /// Appends copies of the other's controllers, in order. True.
  virtual bool mergeWith(OxJointControllerSystem const& other);
  virtual OldControllerVector const& manipulatorJointControllers() const { return m_oldForm; }
  /// Stores the old form, warns that it should not be used, and converts it.
  virtual void setManipulatorJointControllers(OldControllerVector const& controllers);
  virtual OxManipulatorJointControllerVector const& variableManipulatorJointControllers() const {
    return m_controllers;
  }
  virtual void setVariableManipulatorJointControllers(OxManipulatorJointControllerVector const& controllers) {
    m_controllers = controllers;
  }
  virtual SigmaLists const& jointPositionOneSigmas() const { return m_positionSigmas; }
  virtual void setJointPositionOneSigmas(SigmaLists const& sigmas) { m_positionSigmas = sigmas; }
  virtual SigmaLists const& jointVelocityOneSigmas() const { return m_velocitySigmas; }
  virtual void setJointVelocityOneSigmas(SigmaLists const& sigmas) { m_velocitySigmas = sigmas; }
  /// `out` gets one sample per value, mean the value and standard deviation
  /// the matching sigma (1.0 beyond the sigma list).
  virtual void addSensorNoise(RealVector const& values, RealVector const& sigmas, RealVector& out) const;
  /// Replaces the controllers by one feed-forward controller with the sample
  /// servo per old entry, empties the old form and says so (type 4).
  virtual void convertOldFormToNew();

  OxToken token() const override { return classToken(); }
  void registerComponents() override;
  /// The members, then the old form converted when a document held one.
  bool read(OxXmlReader& reader) override;
  OxXmlObject* clone() const override { return new OxJointControllerSystem(*this); }
  OxXmlObject* newObject() const override { return new OxJointControllerSystem(); }
  bool equality(OxXmlObject const* other) const override;
  /// The document round trip of "OxJointControllerSystem.xml" with copies; a
  /// failing check says which (type 4).
  bool selfTest() const override;

  static OxToken const& classToken();
  static OxXmlObject* creator() { return new OxJointControllerSystem(); }
  static OxJointControllerSystem nullObject() { return OxJointControllerSystem(); }
  /// The gravity-compensating and the feed-forward samples; noise off.
  static OxJointControllerSystem testObject();

private:
  /// `sensed` joint j: a sample about `actual` j with sigma j of `sigmas`
  /// (null: none), `fallback` beyond it.
  static void sense(RealVector const& actual, RealVector const* sigmas, double fallback, RealVector& sensed);

  OldControllerVector m_oldForm;
  OxManipulatorJointControllerVector m_controllers;
  OxXmlBasicType<bool> m_noiseFlag{false};
  SigmaLists m_positionSigmas;
  SigmaLists m_velocitySigmas;
  mutable OxPositionState m_sensedPosition;
  mutable OxVelocityState m_sensedVelocity;
};

#endif
