#ifndef OX_GRASPING_STAGEONE_OXSTAGEIBARBELLGRASPINGRH_H
#define OX_GRASPING_STAGEONE_OXSTAGEIBARBELLGRASPINGRH_H

#include "geometry/primitives/oxCapsule.h"
#include "grasping/stageOne/oxStageIHalvikPalmAndFingers.h"

/// Stage-I grasp of a barbell-like object around the middle of its length
/// ("stageIBarbellGraspingRh", an empty element), through the bounding
/// capsule of the object's mesh: a fixed hand pose beside the capsule's
/// centre, turned to its axis, and a fixed two-phase closing motion of the
/// fingers, whatever the object's size. Boxes reach it too in the built-in
/// hand tree.
///
/// The capsule and the results are working storage: a copy starts without
/// them and equality ignores them.
class OxStageIBarbellGraspingRh : public OxStageIHalvikPalmAndFingers {
public:
  OxStageIBarbellGraspingRh() = default;
  OxStageIBarbellGraspingRh(OxStageIBarbellGraspingRh const& other) : OxStageIHalvikPalmAndFingers(other) {}
  OxStageIBarbellGraspingRh& operator=(OxStageIBarbellGraspingRh const& other);
  ~OxStageIBarbellGraspingRh() override;

  bool operator==(OxStageIBarbellGraspingRh const& other) const {
    return OxStageIHalvikPalmAndFingers::operator==(other);
  }

  OxToken token() const override { return classToken(); }
  OxXmlObject* clone() const override { return new OxStageIBarbellGraspingRh(*this); }
  OxXmlObject* newObject() const override { return new OxStageIBarbellGraspingRh(); }
  bool equality(OxXmlObject const* other) const override;
  /// The document round trip of "OxStageIBarbellGraspingRh.xml" with copies.
  bool selfTest() const override;

  /// Keeps the bounding capsule of the object's mesh in system coordinates.
  /// False with a message when the object has no shape or the index names
  /// no object.
  bool calculateGrasp(OxGraspDescriptor const& request, OxStatedSystem const& objectSystem,
                      unsigned int objectIndex, OxStatedSystem const& handSystem,
                      unsigned int handIndex) override;
  /// Entry 0 the palm frame (system coordinates), entries 1 to 5 the
  /// fingertips (palm link's frame); the progress is used as it is.
  OxManipulatorEndEffectorPlacement& endEffectorPositions(double progress) override;
  /// 0.1 N along x on the thumb and on the index finger.
  OxGraspForces& graspForces() override;

  /// The grasped capsule.
  OxCapsule const& capsule() const { return m_Capsule; }

  static OxToken const& classToken();
  static OxXmlObject* creator() { return new OxStageIBarbellGraspingRh(); }
  static OxStageIBarbellGraspingRh nullObject() { return OxStageIBarbellGraspingRh(); }
  static OxStageIBarbellGraspingRh testObject() { return OxStageIBarbellGraspingRh(); }

  /// The two-finger force of the barbell and box grasps, 0.1 N along x on
  /// thumb and index finger, into `forces`.
  static void setTwoFingerForces(OxGraspForces& forces);

private:
  OxXmlVectorType<OxCoordinateSystemTransformation> m_Positions;
  OxCapsule m_Capsule;
  OxManipulatorEndEffectorPlacement m_Placement;
  OxGraspForces m_GraspForces;
};

#endif
