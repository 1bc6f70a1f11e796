#ifndef OX_GRASPING_STAGEONE_OXSTAGEISPHEREGRASPINGRH_H
#define OX_GRASPING_STAGEONE_OXSTAGEISPHEREGRASPINGRH_H

#include "geometry/primitives/oxSphere.h"
#include "grasping/stageOne/oxStageIHalvikPalmAndFingers.h"

/// Stage-I grasp of a sphere ("stageISphereGraspingRh", an empty element):
/// the palm comes down on the sphere's +y side and the fingertips replay
/// fixed movements made for a sphere of radius 0.045, stretched in time by
/// the sphere's size: the closing phase is progress * 0.045 / r.
///
/// The grasped sphere (radius and centre in system coordinates) and the
/// results are working storage: a copy starts without them and equality
/// ignores them. Before a successful grasp (radius 0) every progress gives
/// the approach pose.
class OxStageISphereGraspingRh : public OxStageIHalvikPalmAndFingers {
public:
  static constexpr double s_ReferenceRadius = 0.045;
  /// Fingertips of the open hand and of the two closing phases, in the palm
  /// link's frame, thumb first.
  static OxVector const s_InitialTipPositions[NumberOfFingers];
  static OxVector const s_TipMovements0[NumberOfFingers];
  static OxVector const s_TipMovements1[NumberOfFingers];

  OxStageISphereGraspingRh() = default;
  OxStageISphereGraspingRh(OxStageISphereGraspingRh const& other) : OxStageIHalvikPalmAndFingers(other) {}
  OxStageISphereGraspingRh& operator=(OxStageISphereGraspingRh const& other);
  ~OxStageISphereGraspingRh() override;

  bool operator==(OxStageISphereGraspingRh const& other) const {
    return OxStageIHalvikPalmAndFingers::operator==(other);
  }

  OxToken token() const override { return classToken(); }
  OxXmlObject* clone() const override { return new OxStageISphereGraspingRh(*this); }
  OxXmlObject* newObject() const override { return new OxStageISphereGraspingRh(); }
  bool equality(OxXmlObject const* other) const override;
  /// The document round trip of "OxStageISphereGraspingRh.xml" with copies.
  bool selfTest() const override;

  /// Takes the object's sphere: its top shape, or the one level-1 bounding
  /// volume when that is a sphere. False with a message (the sphere kept)
  /// when there is none or the index names no object.
  bool calculateGrasp(OxGraspDescriptor const& request, OxStatedSystem const& objectSystem,
                      unsigned int objectIndex, OxStatedSystem const& handSystem,
                      unsigned int handIndex) override;
  /// Entry 0 the palm frame (system coordinates), entries 1 to 5 the
  /// fingertips (palm link's frame).
  OxManipulatorEndEffectorPlacement& endEffectorPositions(double progress) override;
  /// 12 N along x on the thumb and on the little finger.
  OxGraspForces& graspForces() override;

  /// The palm rotation over a sphere centred at `centre`: Rz(0) Ry(theta)
  /// Rx(-pi/2), theta = atan2(-centre.z, centre.x + 0.3).
  static OxOrientation palmOrientation(OxVector const& centre);
  /// The grasped sphere (radius 0 before a successful grasp).
  OxSphere const& sphere() const { return m_Sphere; }

  static OxToken const& classToken();
  static OxXmlObject* creator() { return new OxStageISphereGraspingRh(); }
  static OxStageISphereGraspingRh nullObject() { return OxStageISphereGraspingRh(); }
  static OxStageISphereGraspingRh testObject() { return OxStageISphereGraspingRh(); }

private:
  OxXmlVectorType<OxCoordinateSystemTransformation> m_Positions;
  OxSphere m_Sphere;
  OxManipulatorEndEffectorPlacement m_Placement;
  OxGraspForces m_GraspForces;
};

#endif
