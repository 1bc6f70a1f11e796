#ifndef OX_GRASPING_STAGEONE_OXSTAGEIHALVIKPALMANDFINGERS_H
#define OX_GRASPING_STAGEONE_OXSTAGEIHALVIKPALMANDFINGERS_H

#include <initializer_list>

#include "control/endEffectors/oxEndEffectorVector.h"
#include "foundCore/oxVector.h"
#include "grasping/stages/oxBaseStageIGraspingModule.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"

/// The right five-fingered hand that every stage-I calculator grasps with:
/// the palm link "Arm_J6_R" and the links of thumb, index, middle, ring and
/// little finger, in this order, which is also the order of the
/// end-effectors in the sets and of the entries of every placement.
///
/// The grasping set is a soft frame end-effector 0.09 along the palm link's
/// x axis (placed in system coordinates) and a soft fingertip point 0.025
/// along each finger link's x axis, relative to the palm link (placed in its
/// frame), with point motion filters of threshold 0.2. The force-control set
/// is the palm frame and four fingertips (no little finger), all hard, with
/// default filters; its placement is the first five entries of the
/// calculator's placement at progress 1. Lengths in metres.
///
/// The sets and the force-control placement are working storage: a copy
/// starts without them, assignment keeps the target's, equality ignores them.
class OxStageIHalvikPalmAndFingers : public OxBaseStageIGraspingModule {
public:
  static constexpr unsigned int NumberOfLinks = 6;
  static constexpr unsigned int NumberOfFingers = 5;

  OxStageIHalvikPalmAndFingers() = default;
  /// The base part only; the sets start unbuilt.
  OxStageIHalvikPalmAndFingers(OxStageIHalvikPalmAndFingers const& other)
      : OxBaseStageIGraspingModule(other) {}
  /// The base part only.
  OxStageIHalvikPalmAndFingers& operator=(OxStageIHalvikPalmAndFingers const& other);
  ~OxStageIHalvikPalmAndFingers() override;

  bool operator==(OxStageIHalvikPalmAndFingers const& other) const {
    return OxBaseStageIGraspingModule::operator==(other);
  }

  /// Builds the six-end-effector set when none is built or progress is 0 or
  /// less (`changed` true); otherwise hands out the one built before
  /// (`changed` false).
  OxEndEffectorSet& endEffectorSet(double progress, bool& changed) override;
  /// Built on the first call, then kept.
  OxEndEffectorSet& endEffectorSetForForceControl() override;
  /// Entries 0 to 4 of endEffectorPositions(1.0); with fewer than six
  /// entries there a message, and the five entries stay as they were.
  OxManipulatorEndEffectorPlacement& endEffectorPositionsForForceControl() override;

  /// "Arm_J6_R", "Thumb_J2_R", "Index_J3_R", "Middle_J3_R", "Ring_J3_R",
  /// "Pink_J3_R" for i = 0 to 5.
  static char const* linkIdentifier(unsigned int i);

protected:
  /// Makes `forces` one manipulator entry holding one list with a desired
  /// force of type scalar per link, each the force `force` with zero moment;
  /// other fields of the desired forces keep their values.
  static void setGraspForces(OxGraspForces& forces, std::initializer_list<char const*> links,
                             OxVector const& force);
  /// The palm frame and the first `fingers` fingertips, relative to the
  /// palm link, hard unless `soft` (which also gives the fingertips motion
  /// filters of threshold 0.2).
  static void buildHand(OxEndEffectorVector& endEffectors, unsigned int fingers, bool soft);

  OxEndEffectorVector m_EndEffectors;
  OxEndEffectorSet m_EndEffectorSet;
  OxEndEffectorVector m_ForceControlEndEffectors;
  OxEndEffectorSet m_ForceControlEndEffectorSet;
  OxManipulatorEndEffectorPlacement m_ForceControlPlacement;
  OxXmlVectorType<OxCoordinateSystemTransformation> m_ForceControlOffsets;
};

#endif
