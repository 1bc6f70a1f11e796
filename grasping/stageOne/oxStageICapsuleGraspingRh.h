#ifndef OX_GRASPING_STAGEONE_OXSTAGEICAPSULEGRASPINGRH_H
#define OX_GRASPING_STAGEONE_OXSTAGEICAPSULEGRASPINGRH_H

#include "geometry/primitives/oxCapsule.h"
#include "grasping/stageOne/oxStageIHalvikPalmAndFingers.h"

/// Stage-I grasp of a capsule ("stageICapsuleGraspingRh", an empty
/// element): the palm comes down on the capsule's +y side, turned to its
/// axis, and the fingertips close in two phases; the closing phase is
/// progress * 0.03 / r, so a thinner capsule closes further. Force control
/// holds it with the palm and the thumb only.
///
/// Equality and copies cover the grasped capsule (system coordinates) and
/// the last placements; the placement object and the forces are working
/// storage. Before a successful grasp (radius 0) every progress gives the
/// approach pose.
class OxStageICapsuleGraspingRh : public OxStageIHalvikPalmAndFingers {
public:
  static constexpr double s_ReferenceRadius = 0.03;
  /// Fingertips of the open hand and of the two closing phases, in the palm
  /// link's frame, thumb first.
  static OxVector const s_InitialTipPositions[NumberOfFingers];
  static OxVector const s_TipMovements0[NumberOfFingers];
  static OxVector const s_TipMovements1[NumberOfFingers];

  OxStageICapsuleGraspingRh() = default;
  OxStageICapsuleGraspingRh(OxStageICapsuleGraspingRh const& other);
  OxStageICapsuleGraspingRh& operator=(OxStageICapsuleGraspingRh const& other);
  ~OxStageICapsuleGraspingRh() override;

  bool operator==(OxStageICapsuleGraspingRh const& other) const;

  OxToken token() const override { return classToken(); }
  OxXmlObject* clone() const override { return new OxStageICapsuleGraspingRh(*this); }
  OxXmlObject* newObject() const override { return new OxStageICapsuleGraspingRh(); }
  bool equality(OxXmlObject const* other) const override;
  /// The document round trip of "OxStageICapsuleGraspingRh.xml" with copies.
  bool selfTest() const override;

  /// Takes the object's capsule: its top shape, or the one level-1 bounding
  /// volume when that is a capsule, moved into system coordinates. False
  /// with a message (the capsule kept) when there is none or the index
  /// names no object.
  bool calculateGrasp(OxGraspDescriptor const& request, OxStatedSystem const& objectSystem,
                      unsigned int objectIndex, OxStatedSystem const& handSystem,
                      unsigned int handIndex) override;
  /// The palm frame and the thumb, built on the first call.
  OxEndEffectorSet& endEffectorSetForForceControl() override;
  OxManipulatorEndEffectorPlacement& endEffectorPositions(double progress) override;
  /// Entries 0 and 1 (palm and thumb) of endEffectorPositions(1.0).
  OxManipulatorEndEffectorPlacement& endEffectorPositionsForForceControl() override;
  /// 12 N along x on each of the five fingers.
  OxGraspForces& graspForces() override;

  /// The angle of a capsule axis `delta` about y, the axis first turned to a
  /// non-negative z: within [-pi/2, pi/2].
  static double axisAngle(OxVector const& delta);
  /// The grasped capsule (radius 0 before a successful grasp).
  OxCapsule const& capsule() const { return m_Capsule; }

  static OxToken const& classToken();
  static OxXmlObject* creator() { return new OxStageICapsuleGraspingRh(); }
  static OxStageICapsuleGraspingRh nullObject() { return OxStageICapsuleGraspingRh(); }
  static OxStageICapsuleGraspingRh testObject() { return OxStageICapsuleGraspingRh(); }

private:
  OxXmlVectorType<OxCoordinateSystemTransformation> m_Positions;
  OxCapsule m_Capsule;
  OxManipulatorEndEffectorPlacement m_Placement;
  OxGraspForces m_GraspForces;
};

#endif
