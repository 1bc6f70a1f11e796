#ifndef OX_CONTROL_FORCE_OXFORCECONTROLSYSTEM_H
#define OX_CONTROL_FORCE_OXFORCECONTROLSYSTEM_H

#include <string>
#include <vector>

#include "control/endEffectors/oxEndEffectorSet.h"
#include "control/endEffectors/oxManipEndEffectorPlacement.h"
#include "control/force/oxDesiredForce.h"
#include "control/force/oxForceControllerParameters.h"
#include "control/force/oxSensorProcessorContainer.h"
#include "geometry/spatial/oxGeneralForce.h"
#include "geometry/spatial/oxGeneralMotion.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "xml/oxXmlBasicType.h"
#include "xml/oxXmlCompoundType.h"
#include "xml/oxXmlMapType.h"
#include "xml/oxXmlVectorType.h"

class OxDynamicSimulatorSystem;
class OxPositionControlSystem;
class OxStatedSystem;

/// Turns desired contact forces into desired placements for position
/// control. Every desired force that a sensor serves gets a point (type
/// scalar) or frame (type generalPrimary) end-effector on its link; each
/// step the sensor's force error drives a PI controller whose twist (in
/// the link's primary frame, rotated into system axes) moves the sensor's
/// pose over the step, and the moved pose becomes the end-effector's
/// desired placement.
///
/// Per-manipulator lists are indexed by manipulator index; the middle level
/// of the desired forces is a force group: a group of one is controlled in
/// system coordinates, in a larger group the first force's link is the
/// reference and the others get end-effectors relative to it.
///
/// The derived tables (controllers, sensor keys per force, end-effector
/// types and indices) are rebuilt by the first step after the desired forces
/// change, after a merge and after a read: the stored "initialized" flag
/// alone never stands for them. No element token of its own: the owner
/// names it. One thread at a time.
class OxForceControlSystem : public OxXmlCompoundType {
public:
  enum OxEndEffectorType { POINT_END_EFFECTOR = 0, FRAME_END_EFFECTOR = 1 };

  typedef OxXmlMapType<OxXmlBasicType<std::string>, OxSensorProcessorContainer> SensorMap;
  typedef OxXmlVectorType<SensorMap> SensorMapVector;
  typedef OxXmlVectorType<OxManipulatorEndEffectorPlacement> Placements;
  typedef OxXmlVectorType<OxXmlVectorType<OxXmlVectorType<OxDesiredForce> > > DesiredForces;
  typedef OxXmlVectorType<OxEndEffectorSet> EndEffectorSets;
  typedef OxXmlVectorType<OxXmlVectorType<OxXmlVectorType<OxForceControllerParameters> > > Controllers;
  typedef std::vector<std::vector<OxEndEffectorType> > EndEffectorTypes;
  typedef std::vector<std::vector<std::vector<std::string> > > SensorKeys;
  typedef std::vector<std::vector<std::vector<int> > > EndEffectorIndices;

  OxForceControlSystem() = default;
  OxForceControlSystem(OxForceControlSystem const& other);
  /// Leaves needToUpdateEndEffectors() as it was.
  OxForceControlSystem& operator=(OxForceControlSystem const& other);
  ~OxForceControlSystem() override;

  /// Every member but needToUpdateEndEffectors() and the working lists.
  bool operator==(OxForceControlSystem const& other) const;
  bool operator!=(OxForceControlSystem const& other) const { return !(*this == other); }

  OxXmlObject* clone() const override { return new OxForceControlSystem(*this); }
  bool selfTest() const override;
  /// The derived tables are rebuilt at the next step, whatever the flag read.
  bool read(OxXmlReader& reader) override;
  bool write(OxXmlWriter& writer) const override { return OxXmlCompoundType::write(writer); }
  bool equality(OxXmlObject const* other) const override;
  OxXmlObject* newObject() const override { return new OxForceControlSystem(); }
  void registerComponents() override;

  virtual SensorMapVector const& sensorMapVector() const { return m_sensorMapVector; }
  virtual void setSensorMapVector(SensorMapVector const& maps) { m_sensorMapVector = maps; }
  virtual Placements const& forcePlacementVector() const { return m_forcePlacementVector; }
  virtual void setForcePlacementVector(Placements const& placements) { m_forcePlacementVector = placements; }
  virtual DesiredForces const& desiredForceVec3D() const { return m_desiredForces; }
  /// Also clears the inited flag.
  virtual void setDesiredForceVec3D(DesiredForces const& forces);
  virtual EndEffectorSets const& endEffectorSetVec() const { return m_endEffectorSets; }
  virtual void setEndEffectorSetVec(EndEffectorSets const& sets) { m_endEffectorSets = sets; }
  virtual Controllers const& forceContParaVec3D() const { return m_controllers; }
  virtual void setForceContParaVec3D(Controllers const& controllers) { m_controllers = controllers; }
  /// Builds the derived tables unless they are built and the flag is set.
  /// True.
  virtual bool init();
  /// One force-control step of timeStep seconds against the position
  /// control system's stated system and active states. False, stopping at
  /// that force, when no sensor (or an empty container) serves a force, its
  /// error cannot be computed (no fresh reading), its link is unknown, its
  /// end-effector cannot be aligned, or a per-manipulator list lacks the
  /// force's manipulator; all but the error and the link give a message.
  /// A force without an end-effector (unknown type) is skipped with a
  /// message. Placements and integral states set before the failure stay.
  virtual bool calculatePlacementVector(OxPositionControlSystem const& positionControl,
                                        double const& timeStep);
  virtual OxXmlBasicType<double> const& defaultKp() const { return m_defaultKp; }
  virtual void setDefaultKp(OxXmlBasicType<double> const& kp) { m_defaultKp = kp; }
  virtual OxXmlBasicType<double> const& defaultKi() const { return m_defaultKi; }
  virtual void setDefaultKi(OxXmlBasicType<double> const& ki) { m_defaultKi = ki; }
  /// Whether the last step rebuilt the force end-effector sets (true before
  /// the first step).
  virtual bool needToUpdateEndEffectors() const { return m_needToUpdateEndEffectors; }
  /// Lets every sensor produce its reading from the simulator's active
  /// state; false at the first entry without a processor (with a message)
  /// or without a reading.
  virtual bool simulateSensorReadings(OxDynamicSimulatorSystem& dynamics,
                                      OxStatedSystem const& statedSystem) const;
  /// Appends the other's per-manipulator entries; clears the inited flag.
  virtual bool mergeWith(OxForceControlSystem const& other);
  /// A point (type 0) or frame (type 1) end-effector on the force's link;
  /// false, nothing added, for any other type.
  virtual bool addEndEffector(OxEndEffectorSet& set, std::vector<OxEndEffectorType>& types,
                              OxDesiredForce const& force);
  virtual bool initDesiredForceToSensorMap();
  virtual bool initForceContParaVec3D();
  virtual bool initEndEffectors();
  /// Makes every velocity after the first relative to the first and moves
  /// its frame with it into placement offset indices[i]. True.
  virtual bool filterVelocities(OxXmlVectorType<OxCoordinateSystemTransformation>& frames,
                                OxXmlVectorType<OxGeneralMotion>& velocities, double const& timeStep,
                                OxManipulatorEndEffectorPlacement& placement, std::vector<int>& indices);

  bool inited() const { return m_initialized.value(); }
  void setInited(bool inited) { m_initialized.value() = inited; }
  /// Puts the end-effector at index onto the sensor (its frame, or for a
  /// point the frame's translation, in the link's primary frame); false
  /// when there is none there or it is of another kind than type says.
  bool alignEndEffectorWithSensor(OxEndEffectorSet& set, unsigned int const& index,
                                  OxEndEffectorType const& type,
                                  OxCoordinateSystemTransformation const& sensorFrame);

  EndEffectorTypes const& endEffectorTypes() const { return m_endEffectorTypes; }
  SensorKeys const& desiredForceToSensorMap() const { return m_desiredForceToSensorMap; }
  EndEffectorIndices const& endEffectorIndexMap() const { return m_endEffectorIndexMap; }
  OxGeneralForce const& forceDelta() const { return m_forceDelta; }

  static OxForceControlSystem nullObject() { return OxForceControlSystem(); }
  /// One manipulator, groups of one and two desired-force samples, sensors
  /// "touch Sensor 1" and "touch Sensor 2" (container samples).
  static OxForceControlSystem testObject();
  /// One manipulator, one force (1, 0, 0) on "link-6" of type scalar, the
  /// sensor "touchSensor".
  static OxForceControlSystem testObject2();

private:
  /// False, with a message, when a list the step indexes lacks
  /// manipulator i or group j of it.
  bool tablesCover(unsigned int i, unsigned int j, unsigned int manipulators,
                   unsigned int activeStates) const;
  bool placeForce(unsigned int i, unsigned int j, unsigned int k, OxStatedSystem const& statedSystem,
                  OxManipulatorActivePositionState& position, double const& timeStep, bool& skipped);

  SensorMapVector m_sensorMapVector;
  Placements m_forcePlacementVector;
  DesiredForces m_desiredForces;
  EndEffectorSets m_endEffectorSets;
  OxXmlBasicType<bool> m_initialized{false};
  OxXmlBasicType<double> m_defaultKp{1.0};
  OxXmlBasicType<double> m_defaultKi{1.0};

  bool m_needToUpdateEndEffectors = true;
  /// The derived tables were built from the present desired forces.
  bool m_tablesBuilt = false;
  Controllers m_controllers;
  EndEffectorTypes m_endEffectorTypes;
  SensorKeys m_desiredForceToSensorMap;
  EndEffectorIndices m_endEffectorIndexMap;
  OxGeneralForce m_forceDelta;
  OxXmlVectorType<OxGeneralMotion> m_groupVelocities;
  OxXmlVectorType<OxCoordinateSystemTransformation> m_groupFrames;
  /// Scratch for looking up a force's sensor without allocating per step.
  OxXmlBasicType<std::string> m_sensorKey{std::string()};
};

#endif
