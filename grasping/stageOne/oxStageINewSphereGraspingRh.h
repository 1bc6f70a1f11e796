#ifndef OX_GRASPING_STAGEONE_OXSTAGEINEWSPHEREGRASPINGRH_H
#define OX_GRASPING_STAGEONE_OXSTAGEINEWSPHEREGRASPINGRH_H

#include "geometry/primitives/oxSphere.h"
#include "grasping/stageOne/oxStageIHalvikPalmAndFingers.h"

/// Stage-I grasp of a sphere by finger planes ("stageINewSphereGraspingRh",
/// an empty element), chosen by the request "newAlgorithm". The palm is
/// placed as in the sphere grasp; each finger is a string from its knuckle
/// that runs onto the sphere and wraps along the circle in which its closing
/// plane cuts it. The length a finger has on the reference sphere (radius
/// 0.045, fully closed fixed tables) is kept, and calculateGrasp puts the
/// fingertip where that length ends on the actual sphere; the fingertips
/// then move linearly from the open to that closed pose.
///
/// The grasped sphere and the closing displacements are working storage: a
/// copy starts without them and equality ignores them.
class OxStageINewSphereGraspingRh : public OxStageIHalvikPalmAndFingers {
public:
  static constexpr double s_ReferenceRadius = 0.045;
  /// The palm frame's origin in the palm link's frame.
  static OxVector const s_PalmOffset;
  /// The knuckles in the palm link's frame, thumb first.
  static OxVector const s_KnuckleOffsets[NumberOfFingers];
  /// Unit normals of the fingers' closing planes, in the axes of the fixed
  /// scene in which the displacements are computed.
  static OxVector const s_FingerPlaneNorms[NumberOfFingers];

  OxStageINewSphereGraspingRh();
  OxStageINewSphereGraspingRh(OxStageINewSphereGraspingRh const& other);
  OxStageINewSphereGraspingRh& operator=(OxStageINewSphereGraspingRh const& other);
  ~OxStageINewSphereGraspingRh() override;

  bool operator==(OxStageINewSphereGraspingRh const& other) const {
    return OxStageIHalvikPalmAndFingers::operator==(other);
  }

  OxToken token() const override { return classToken(); }
  OxXmlObject* clone() const override { return new OxStageINewSphereGraspingRh(*this); }
  OxXmlObject* newObject() const override { return new OxStageINewSphereGraspingRh(); }
  bool equality(OxXmlObject const* other) const override;
  /// The document round trip of "OxStageINewSphereGraspingRh.xml" with copies.
  bool selfTest() const override;

  /// Finds the sphere as the sphere grasp does, reports "radius 1 = %f \n"
  /// (type 0) and computes the five closing displacements from its radius.
  /// A finger plane that misses the sphere is reported; a displacement that
  /// is not finite (such a plane, a root or arc cosine outside its domain)
  /// is reported too and makes the result false. Every false result keeps
  /// the previous sphere and displacements.
  bool calculateGrasp(OxGraspDescriptor const& request, OxStatedSystem const& objectSystem,
                      unsigned int objectIndex, OxStatedSystem const& handSystem,
                      unsigned int handIndex) override;
  /// Entry 0 the palm frame (system coordinates), entries 1 to 5 the
  /// fingertips (palm link's frame). Before a successful grasp (radius 0)
  /// every progress gives the approach pose.
  OxManipulatorEndEffectorPlacement& endEffectorPositions(double progress) override;
  /// 12 N along x on the thumb and on the little finger.
  OxGraspForces& graspForces() override;

  OxSphere const& sphere() const { return m_Sphere; }
  /// The closing displacement of finger i (palm link's frame).
  OxVector const& tipMovement(unsigned int i) const { return m_TipMovements[i]; }

  static OxToken const& classToken();
  static OxXmlObject* creator() { return new OxStageINewSphereGraspingRh(); }
  static OxStageINewSphereGraspingRh nullObject() { return OxStageINewSphereGraspingRh(); }
  static OxStageINewSphereGraspingRh testObject() { return OxStageINewSphereGraspingRh(); }

private:
  /// The closing displacement of finger i on a sphere of radius r; not
  /// finite where the construction fails (a missed finger plane is reported).
  static OxVector closingDisplacement(unsigned int i, double r);

  OxXmlVectorType<OxCoordinateSystemTransformation> m_Positions;
  OxSphere m_Sphere;
  OxManipulatorEndEffectorPlacement m_Placement;
  OxGraspForces m_GraspForces;
  OxVector m_TipMovements[NumberOfFingers];
};

#endif
