#ifndef OX_GRASPING_STAGEONE_OXSTAGEIBOXGRASPINGRH_H
#define OX_GRASPING_STAGEONE_OXSTAGEIBOXGRASPINGRH_H

#include "grasping/stageOne/oxStageIHalvikPalmAndFingers.h"

/// The stage-I module of box leaves ("stageIBoxGraspingRh", an empty
/// element). It plans no grasp: calculateGrasp says so and fails, the
/// placements are empty; the hand's sets and two fixed finger forces are all
/// it hands out. The built-in hand tree sends boxes to the barbell grasp.
class OxStageIBoxGraspingRh : public OxStageIHalvikPalmAndFingers {
public:
  OxStageIBoxGraspingRh() = default;
  OxStageIBoxGraspingRh(OxStageIBoxGraspingRh const& other) : OxStageIHalvikPalmAndFingers(other) {}
  OxStageIBoxGraspingRh& operator=(OxStageIBoxGraspingRh const& other);
  ~OxStageIBoxGraspingRh() override;

  bool operator==(OxStageIBoxGraspingRh const& other) const {
    return OxStageIHalvikPalmAndFingers::operator==(other);
  }

  OxToken token() const override { return classToken(); }
  OxXmlObject* clone() const override { return new OxStageIBoxGraspingRh(*this); }
  OxXmlObject* newObject() const override { return new OxStageIBoxGraspingRh(); }
  bool equality(OxXmlObject const* other) const override;
  /// The document round trip of "OxStageIBoxGraspingRh.xml" with copies.
  bool selfTest() const override;

  /// False with "no box grasp is available", changing nothing.
  bool calculateGrasp(OxGraspDescriptor const& request, OxStatedSystem const& objectSystem,
                      unsigned int objectIndex, OxStatedSystem const& handSystem,
                      unsigned int handIndex) override;
  /// Empty, whatever the progress: the calculator's own placement, emptied
  /// again at every call.
  OxManipulatorEndEffectorPlacement& endEffectorPositions(double progress) override;
  /// Empty, as endEffectorPositions.
  OxManipulatorEndEffectorPlacement& endEffectorPositionsForForceControl() override;
  /// 0.1 N along x on the thumb and on the index finger.
  OxGraspForces& graspForces() override;

  static OxToken const& classToken();
  static OxXmlObject* creator() { return new OxStageIBoxGraspingRh(); }
  static OxStageIBoxGraspingRh nullObject() { return OxStageIBoxGraspingRh(); }
  static OxStageIBoxGraspingRh testObject() { return OxStageIBoxGraspingRh(); }

private:
  OxManipulatorEndEffectorPlacement m_Placement;
  OxManipulatorEndEffectorPlacement m_ForceControlPlacement;
  OxGraspForces m_GraspForces;
};

#endif
