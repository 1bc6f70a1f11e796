#ifndef OX_WALKING_OXHEXAPODEEPLACEMENTCONVERTER_H
#define OX_WALKING_OXHEXAPODEEPLACEMENTCONVERTER_H

#include <array>
#include <deque>
#include <vector>

#include "foundCore/oxVector.h"
#include "geometry/elements/oxPlane.h"
#include "walking/oxBaseEePlacementConverter.h"

/// The placement converter of a six-legged manipulator
/// ("HexapodEndEffectorPlacementConverter"). Users ask where the input
/// end-effectors (typically a frame on the body) should go; the converter
/// answers in the end-effectors of the manipulator's active control
/// description: feet 0 to 5 first, body end-effectors from 6 on.
///
/// Control description 0 is the walking description, 1 the standing one;
/// both sets begin with the six feet. While the largest in-plane displacement
/// asked of an input end-effector is under one footstep, the converter
/// stands: the feet hold and the body end-effectors are shifted by the
/// selected displacement. Otherwise it walks one cycle: six footholds one
/// footstep further along the in-plane displacement, put down on the
/// walking plane, reached along the first trajectory generator's samples by
/// feet 0, 2, 4 and then by feet 1, 3, 5, one sample per call (the time
/// argument is not used). After each cycle it decides again.
///
/// The selected displacements are recomputed on every decision (zero when no
/// input end-effector moves in the plane). A description is made active only
/// when it is not active already: each switch re-initialises the position
/// control system, which a cycle that walks on or a body that keeps standing
/// does not need. Maximum speed and footstep size
/// must be positive, in the setters and in a document alike.
///
/// The gait state is not part of the document and takes no part in
/// comparisons; copies carry it on (a copy made during a swing continues it).
class OxHexapodEndEffectorPlacementConverter : public OxBaseEndEffectorPlacementConverter {
public:
  typedef std::array<OxCoordinateSystemTransformation, 6> FootPlacements;
  typedef std::array<std::deque<OxCoordinateSystemTransformation>, 6> FootTrajectories;

  OxHexapodEndEffectorPlacementConverter() = default;
  /// Members and gait state; the selected displacements start at zero.
  OxHexapodEndEffectorPlacementConverter(OxHexapodEndEffectorPlacementConverter const& other);
  /// Members and gait state; the selected displacements stay this object's.
  OxHexapodEndEffectorPlacementConverter& operator=(OxHexapodEndEffectorPlacementConverter const& other);
  ~OxHexapodEndEffectorPlacementConverter() override = default;

  bool operator==(OxHexapodEndEffectorPlacementConverter const& other) const;
  bool operator!=(OxHexapodEndEffectorPlacementConverter const& other) const { return !(*this == other); }

  OxXmlObject* clone() const override { return new OxHexapodEndEffectorPlacementConverter(*this); }
  OxXmlObject* newObject() const override { return new OxHexapodEndEffectorPlacementConverter(); }
  bool equality(OxXmlObject const* other) const override;
  void registerComponents() override;
  /// The members; false, with the setters' messages and the values kept,
  /// when the document's maximum speed or footstep size is not positive.
  bool read(OxXmlReader& reader) override;
  /// The round trip of the test object with copies.
  bool selfTest() const override;

  OxToken const& token() const override { return classToken(); }
  /// One gait step; false (the state unchanged) when the input does not hold
  /// one entry per input end-effector or the output set has fewer than six
  /// end-effectors.
  bool convertEndEffectorPlacement(double time, OxIndividualManipulator const& manipulator,
                                   OxPositionControlSystem& positionControlSystem,
                                   OxManipulatorActiveState& activeState,
                                   OxManipulatorEndEffectorPlacement const& input,
                                   OxManipulatorEndEffectorPlacement& output) override;
  /// Sizes the output to the active set; converts nothing.
  bool convertEndEffectorVelocity(double time, OxIndividualManipulator const& manipulator,
                                  OxPositionControlSystem const& positionControlSystem,
                                  OxManipulatorActiveState& activeState,
                                  OxManipulatorEndEffectorVelocity const& input,
                                  OxManipulatorEndEffectorVelocity& output) override;

  /// Length per second.
  virtual double maximumSpeed() const { return m_maximumSpeed.value(); }
  virtual void setMaximumSpeed(double speed);
  /// Length of one footstep.
  virtual double footstepSize() const { return m_maximumFootstepSize.value(); }
  virtual void setFootstepSize(double size);
  virtual OxPlane const& walkingPlane() const { return m_walkingPlane; }
  virtual void setWalkingPlane(OxPlane const& plane) { m_walkingPlane = plane; }
  /// Sizes `output` to the set; false with a warning for fewer than six.
  virtual bool resizeEndEffectorPlacements(OxEndEffectorSet const& outputSet,
                                           OxManipulatorEndEffectorPlacement& output) const;
  /// The current placements of end-effectors 0 to 5 of the set.
  virtual void computeFootLocations(OxEndEffectorSet const& outputSet,
                                    OxIndividualManipulator const& manipulator,
                                    OxManipulatorActiveState& activeState);
  virtual bool isCycleCompleted() const { return m_firstTripodDone && m_secondTripodDone; }
  /// The next sample of each foot of the swinging tripod, the current
  /// placements of the other three. An empty queue ends its tripod's phase
  /// with the foot held.
  virtual bool continueCycle(OxManipulatorEndEffectorPlacement& output);
  /// Selects the input end-effector with the largest in-plane displacement
  /// (the earlier on a tie) and sets the step duration; true for at least
  /// one whole footstep.
  virtual bool needToWalk(OxIndividualManipulator const& manipulator, OxManipulatorActiveState& activeState,
                          OxManipulatorEndEffectorPlacement const& input);
  virtual bool planFootstepLocations();
  /// One trajectory per foot from the first generator; false without one.
  virtual bool computeTripodTrajectories();
  /// Output entries 6 and up := current placement moved by `displacement`.
  virtual bool convertBodyEndEffectors(OxVector const& displacement,
                                       OxIndividualManipulator const& manipulator,
                                       OxEndEffectorSet const& outputSet,
                                       OxManipulatorActiveState& activeState,
                                       OxManipulatorEndEffectorPlacement& output);

  // The gait state, for inspection.
  FootPlacements const& footPlacements() const { return m_footPlacements; }
  FootPlacements const& plannedFootPlacements() const { return m_plannedFootPlacements; }
  FootTrajectories const& footTrajectories() const { return m_footTrajectories; }
  double stepDuration() const { return m_stepDuration; }
  OxVector const& selectedDisplacement() const { return m_selectedDisplacement; }
  OxVector const& selectedPlanarDisplacement() const { return m_selectedPlanarDisplacement; }

  static OxToken const& classToken();
  static OxXmlObject* creator() { return new OxHexapodEndEffectorPlacementConverter(); }
  static OxHexapodEndEffectorPlacementConverter nullObject() {
    return OxHexapodEndEffectorPlacementConverter();
  }
  /// Manipulator 0, a point at the origin of link "manipulator", time step
  /// 0.1, footstep 0.02, speed 0.01, the plane y = 0 and one cycloid
  /// generator of height 0.01 lifting along y.
  static OxHexapodEndEffectorPlacementConverter testObject();

private:
  void copyGaitState(OxHexapodEndEffectorPlacementConverter const& other);
  /// The active set of this converter's manipulator; null when the
  /// manipulator has no description.
  OxEndEffectorSet const* outputSet(OxPositionControlSystem const& positionControlSystem) const;

  OxXmlBasicType<double> m_maximumSpeed{1.0};
  OxXmlBasicType<double> m_maximumFootstepSize{1.0};
  OxPlane m_walkingPlane;

  std::vector<OxCoordinateSystemTransformation> m_inputPlacements;
  FootPlacements m_footPlacements;
  FootPlacements m_plannedFootPlacements;
  double m_stepDuration = 1.0;
  bool m_firstTripodDone = true;
  bool m_secondTripodDone = true;
  FootTrajectories m_footTrajectories;
  OxVector m_selectedDisplacement{0.0, 0.0, 0.0};
  OxVector m_selectedPlanarDisplacement{0.0, 0.0, 0.0};
};

#endif
