#ifndef OX_CONTROL_ENDEFFECTORS_OXENDEFFECTORTOOL_H
#define OX_CONTROL_ENDEFFECTORS_OXENDEFFECTORTOOL_H

#include <vector>

#include "manipulator/state/oxManipActiveState.h"
#include "manipulator/state/oxVelocityState.h"

class OxEndEffectorSet;
class OxIndividualManipulator;
class OxManipulatorActivePositionState;
class OxManipulatorEndEffectorPlacement;
class OxManipulatorEndEffectorVelocity;
class OxPositionState;

/// Evaluates the placements and velocities of the end-effectors of a set
/// for a manipulator in a given state: the tool's own active state, or one
/// the caller passes. The set and the manipulator are not owned.
///
/// Without a set or a manipulator nothing can be evaluated: the placement
/// and velocity operations then return false (the placement with a warning).
class OxEndEffectorTool {
public:
  typedef std::vector<unsigned int> IndexList;

  /// Provided, not defaulted: value-initialisation (each entry of a resized
  /// vector of tools) would zero the whole tool, its active state included,
  /// before building it.
  OxEndEffectorTool();
  /// Copies the two pointers and the active state.
  OxEndEffectorTool(OxEndEffectorTool const& other);
  OxEndEffectorTool& operator=(OxEndEffectorTool const& other);
  virtual ~OxEndEffectorTool() = default;

  /// The same or equal sets and manipulators, and equal active states.
  bool operator==(OxEndEffectorTool const& other) const;
  bool operator!=(OxEndEffectorTool const& other) const { return !(*this == other); }

  virtual OxEndEffectorSet const* endEffectorSet() const { return m_endEffectorSet; }
  virtual void setEndEffectorSet(OxEndEffectorSet const* set) { m_endEffectorSet = set; }
  virtual OxIndividualManipulator const* manipulator() const { return m_manipulator; }
  virtual void setManipulator(OxIndividualManipulator const* manipulator) { m_manipulator = manipulator; }
  virtual OxManipulatorActivePositionState const& activePositionState() const;
  virtual void setPositionState(OxPositionState const& state);
  virtual void setVelocityState(OxVelocityState const& state);
  /// Both states; joint rates missing from the velocity state are padded
  /// with zeros up to the position state's joint count.
  virtual void setPositionAndVelocityState(OxPositionState const& position, OxVelocityState const& velocity);
  virtual OxManipulatorActiveState const& activeState() const { return m_activeState; }

  virtual bool calcHardEndEffectorPlacement(OxManipulatorEndEffectorPlacement& placement);
  virtual bool calcSoftEndEffectorPlacement(OxManipulatorEndEffectorPlacement& placement);
  virtual bool calcAllEndEffectorPlacement(OxManipulatorEndEffectorPlacement& placement);
  virtual bool calcEndEffectorPlacement(IndexList const& indices,
                                        OxManipulatorEndEffectorPlacement& placement);
  virtual bool calcHardEndEffectorPlacement(OxManipulatorActiveState& state,
                                            OxManipulatorEndEffectorPlacement& placement) const;
  virtual bool calcSoftEndEffectorPlacement(OxManipulatorActiveState& state,
                                            OxManipulatorEndEffectorPlacement& placement) const;
  virtual bool calcAllEndEffectorPlacement(OxManipulatorActiveState& state,
                                           OxManipulatorEndEffectorPlacement& placement) const;
  /// One placement per listed end-effector (the record resized to fit),
  /// each starting from the identity. false, with a warning, without a set
  /// or a manipulator.
  virtual bool calcEndEffectorPlacement(IndexList const& indices, OxManipulatorActiveState& state,
                                        OxManipulatorEndEffectorPlacement& placement) const;
  /// The placement of end-effector `index` alone into frame, starting from
  /// the identity, with no record to size. false, with a warning, without a
  /// set or a manipulator, or for an index beyond the set.
  bool calcOneEndEffectorPlacement(unsigned int index, OxManipulatorActiveState& state,
                                   OxCoordinateSystemTransformation& frame) const;
  virtual bool calcHardEndEffectorVelocity(OxManipulatorEndEffectorVelocity& velocity);
  virtual bool calcSoftEndEffectorVelocity(OxManipulatorEndEffectorVelocity& velocity);
  virtual bool calcAllEndEffectorVelocity(OxManipulatorEndEffectorVelocity& velocity);
  virtual bool calcEndEffectorVelocity(IndexList const& indices, OxManipulatorEndEffectorVelocity& velocity);
  /// One velocity per listed end-effector; an end-effector whose link
  /// identifier names no link keeps its entry. false, nothing changed,
  /// without a set or a manipulator.
  virtual bool calcEndEffectorVelocity(IndexList const& indices, OxManipulatorActiveState& state,
                                       OxManipulatorEndEffectorVelocity& velocity) const;
  virtual bool setHardZeroEndEffectorVelocity(OxManipulatorEndEffectorVelocity& velocity) const;
  virtual bool setSoftZeroEndEffectorVelocity(OxManipulatorEndEffectorVelocity& velocity) const;
  virtual bool setAllZeroEndEffectorVelocity(OxManipulatorEndEffectorVelocity& velocity) const;
  /// doc() zeros per listed end-effector; true and nothing changed without a set.
  virtual bool setZeroEndEffectorVelocity(IndexList const& indices,
                                          OxManipulatorEndEffectorVelocity& velocity) const;
  virtual bool selfTest() const;

  static OxEndEffectorTool nullObject() { return OxEndEffectorTool(); }
  static OxEndEffectorTool testObject() { return OxEndEffectorTool(); }

private:
  /// True with a manipulator and a set; otherwise says so and is false.
  bool readyForPlacements() const;

  OxEndEffectorSet const* m_endEffectorSet = nullptr;
  OxIndividualManipulator const* m_manipulator = nullptr;
  OxManipulatorActiveState m_activeState;
  /// Working storage of setPositionAndVelocityState's padding.
  OxVelocityState m_paddedVelocity;
};

#endif
