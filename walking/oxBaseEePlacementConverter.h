#ifndef OX_WALKING_OXBASEEEPLACEMENTCONVERTER_H
#define OX_WALKING_OXBASEEEPLACEMENTCONVERTER_H

#include "control/endEffectors/oxEndEffectorSet.h"
#include "walking/oxTrajGeneratorVector.h"
#include "xml/oxXmlBasicType.h"
#include "xml/oxXmlCompoundType.h"

class OxIndividualManipulator;
class OxManipulatorActiveState;
class OxManipulatorEndEffectorPlacement;
class OxManipulatorEndEffectorVelocity;
class OxPositionControlSystem;

/// Stands between what users ask of one manipulator of a position control
/// system and what its control cycle tracks: users state desired placements
/// and velocities of the converter's own input end-effectors, the converter
/// turns them into placements and velocities of the end-effectors that the
/// manipulator's active control description controls.
///
/// Once per control cycle the position control system calls
/// `convertEndEffectorPlacement` of every converter whose manipulator exists,
/// in vector order, then `convertEndEffectorVelocity` likewise; `input` is
/// the user-level request of manipulator `manipulatorIndex()`, `output` the
/// tracked entry of the same manipulator, of which the converter writes what
/// it means to set. A false return ends the cycle without a new state.
///
/// A trajectory time step of zero or less is refused by the setter and on
/// reading, with the same message.
class OxBaseEndEffectorPlacementConverter : public OxXmlCompoundType {
public:
  OxBaseEndEffectorPlacementConverter() = default;
  OxBaseEndEffectorPlacementConverter(OxBaseEndEffectorPlacementConverter const& other);
  OxBaseEndEffectorPlacementConverter& operator=(OxBaseEndEffectorPlacementConverter const& other);
  ~OxBaseEndEffectorPlacementConverter() override = default;

  bool operator==(OxBaseEndEffectorPlacementConverter const& other) const;
  bool operator!=(OxBaseEndEffectorPlacementConverter const& other) const { return !(*this == other); }

  void registerComponents() override;
  /// The members; false, with the setter's message and the step kept, when
  /// the document's trajectory time step is not positive.
  bool read(OxXmlReader& reader) override;

  virtual OxToken const& token() const = 0;
  virtual unsigned int manipulatorIndex() const { return m_manipulatorIndex.value(); }
  virtual void setManipulatorIndex(unsigned int index) { m_manipulatorIndex.value() = index; }
  /// The input end-effectors.
  virtual OxEndEffectorSet const& endEffectorSet() const { return m_endEffectorSet; }
  virtual void setEndEffectorSet(OxEndEffectorSet const& set) { m_endEffectorSet = set; }
  virtual OxEndEffectorRelativeLinkData const& relativeLinkData(unsigned int endEffectorIndex) const {
    return m_endEffectorSet.relativeLinkData(endEffectorIndex);
  }
  virtual bool setRelativeLinkData(unsigned int endEffectorIndex, OxEndEffectorRelativeLinkData const& data) {
    return m_endEffectorSet.setRelativeLinkData(endEffectorIndex, data);
  }
  /// Seconds between the samples of the foot trajectories.
  virtual double trajectoryTimeStep() const { return m_trajectoryTimeStep.value(); }
  virtual void setTrajectoryTimeStep(double timeStep);
  virtual OxTrajectoryGeneratorVector const& trajectoryGeneratorVector() const {
    return m_trajectoryGeneratorVector;
  }
  virtual void setTrajectoryGeneratorVector(OxTrajectoryGeneratorVector const& generators) {
    m_trajectoryGeneratorVector = generators;
  }
  virtual bool convertEndEffectorPlacement(double time, OxIndividualManipulator const& manipulator,
                                           OxPositionControlSystem& positionControlSystem,
                                           OxManipulatorActiveState& activeState,
                                           OxManipulatorEndEffectorPlacement const& input,
                                           OxManipulatorEndEffectorPlacement& output) = 0;
  virtual bool convertEndEffectorVelocity(double time, OxIndividualManipulator const& manipulator,
                                          OxPositionControlSystem const& positionControlSystem,
                                          OxManipulatorActiveState& activeState,
                                          OxManipulatorEndEffectorVelocity const& input,
                                          OxManipulatorEndEffectorVelocity& output) = 0;

protected:
  /// False, writing `message` (type 4), when value is not above zero.
  static bool isPositive(double value, char const* message);

private:
  OxXmlBasicType<unsigned int> m_manipulatorIndex{0u};
  OxEndEffectorSet m_endEffectorSet;
  OxXmlBasicType<double> m_trajectoryTimeStep{0.1};
  OxTrajectoryGeneratorVector m_trajectoryGeneratorVector;
};

#endif
