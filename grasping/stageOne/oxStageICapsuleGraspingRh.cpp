/*
 * Turns a capsule into placements for the palm and the five fingertips. calculateGrasp stores the
 * object's capsule in system coordinates, and endEffectorPositions works from that stored copy, so
 * a moved object must be taken again before the placements follow it. The force-control placement
 * is cut from the same calculation at progress 1. The placements and forces are handed out as
 * references to members, which later calls overwrite.
 */
#include "grasping/stageOne/oxStageICapsuleGraspingRh.h"

#include <cmath>
#include <typeinfo>

#include "control/endEffectors/oxEndEffectorRelativeLinkData.h"
#include "control/endEffectors/oxFrameEndEffector.h"
#include "control/endEffectors/oxPointEndEffector.h"
#include "foundCore/oxMath.h"
#include "foundCore/oxPrint.h"
#include "geometry/elements/oxLineSegment.h"
#include "grasping/oxGraspObject.h"
#include "grasping/oxGraspingTokens.h"
#include "manipulator/model/oxFiniteValues.h"
#include "xml/oxSelfTestRoundTrip.h"

OxVector const OxStageICapsuleGraspingRh::s_InitialTipPositions[NumberOfFingers] = {
    OxVector(0.06, 0.075, -0.06), OxVector(0.175, 0.03, -0.03), OxVector(0.175, 0.0, -0.03),
    OxVector(0.17, -0.033, -0.033), OxVector(0.165, -0.068, -0.031)};
OxVector const OxStageICapsuleGraspingRh::s_TipMovements0[NumberOfFingers] = {
    OxVector(0.008, -0.014, -0.0025), OxVector(-0.03, -0.005, -0.022), OxVector(-0.04, -0.005, -0.032),
    OxVector(-0.045, 0.01, -0.028), OxVector(-0.05, 0.02, -0.035)};
OxVector const OxStageICapsuleGraspingRh::s_TipMovements1[NumberOfFingers] = {
    OxVector(0.02, -0.015, 0.0), OxVector(-0.024, -0.001, -0.001), OxVector(-0.028, 0.005, 0.0),
    OxVector(-0.025, 0.005, -0.005), OxVector(-0.023, 0.01, -0.005)};

OxStageICapsuleGraspingRh::OxStageICapsuleGraspingRh(OxStageICapsuleGraspingRh const& other)
    : OxStageIHalvikPalmAndFingers(other), m_Positions(other.m_Positions), m_Capsule(other.m_Capsule) {}

OxStageICapsuleGraspingRh& OxStageICapsuleGraspingRh::operator=(OxStageICapsuleGraspingRh const& other) {
  if (this != &other) {
    OxStageIHalvikPalmAndFingers::operator=(other);
    m_Positions = other.m_Positions;
    m_Capsule = other.m_Capsule;
  }
  return *this;
}

OxStageICapsuleGraspingRh::~OxStageICapsuleGraspingRh() = default;

bool OxStageICapsuleGraspingRh::operator==(OxStageICapsuleGraspingRh const& other) const {
  return OxStageIHalvikPalmAndFingers::operator==(other) && m_Positions == other.m_Positions &&
         m_Capsule == other.m_Capsule;
}

OxToken const& OxStageICapsuleGraspingRh::classToken() { return OxGrasping::OxStageICapsuleGraspingRhToken; }

// The exact type match makes the static_cast valid and keeps an object of a derived class from
// comparing equal to its base.
bool OxStageICapsuleGraspingRh::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxStageICapsuleGraspingRh const*>(other);
}

bool OxStageICapsuleGraspingRh::selfTest() const {
  return OxXml::roundTripSelfTest(testObject(), "OxStageICapsuleGraspingRh.xml", classToken());
}

// Swapping the endpoints leaves the angle unchanged when z is not 0: (1, 0, 1) and (-1, 0, -1)
// both give -pi/4. With z = 0 the direction does count, (1, 0, 0) giving -pi/2 and (-1, 0, 0)
// giving pi/2. The y component is ignored, so a tilted axis is treated as its projection on the
// x-z plane.
double OxStageICapsuleGraspingRh::axisAngle(OxVector const& delta) {
  return delta.z < 0.0 ? OxMath::atan2(delta.x, -delta.z) : OxMath::atan2(-delta.x, delta.z);
}

bool OxStageICapsuleGraspingRh::calculateGrasp(OxGraspDescriptor const&, OxStatedSystem const& objectSystem,
                                               unsigned int objectIndex, OxStatedSystem const&,
                                               unsigned int) {
  if (!OxGraspObject::checkIndex(objectSystem, objectIndex, "OxStageICapsuleGraspingRh::calculateGrasp()"))
    return false;
  // A missing shape and one of another type both end as null here, so the single test below covers
  // the two cases.
  auto const* capsule = dynamic_cast<OxCapsule const*>(OxGraspObject::shapeOrBoundingVolumeOfType(
      OxGraspObject::topShape(objectSystem, objectIndex), OxShape::OxCapsuleType));
  if (!capsule) {
    Ox::Print::instance().write(
        4, "OxStageICapsuleGraspingRh::calculateGrasp() Error: object is not a capsule.\n");
    return false;
  }
  double const radius = capsule->radius();
  OxCoordinateSystemTransformation const frame = OxGraspObject::baseFrameInSystem(objectSystem, objectIndex);
  OxVector const end0 = frame * capsule->lineSegment().endpoint0();
  OxVector const end1 = frame * capsule->lineSegment().endpoint1();
  // The hand's placements are made of these: a NaN or infinite one would be
  // handed out as a placement to reach.
  if (!std::isfinite(radius) || !OxFinite::isFinite(end0) || !OxFinite::isFinite(end1)) {
    Ox::Print::instance().write(4,
                                "OxStageICapsuleGraspingRh::calculateGrasp() Error: the capsule's radius or "
                                "axis is not finite.\n");
    return false;
  }
  // Stored only after every check has passed, which is what keeps the previous capsule intact on
  // failure.
  m_Capsule.setRadius(radius);
  m_Capsule.setLineSegment(OxLineSegment(end0, end1));
  return true;
}

// The phase s is not clamped. A radius of 0.03 gives s = progress; 0.06 reaches only s = 0.5 at
// progress 1 and so never enters the last phase; 0.015 reaches s = 2, where the second movement is
// applied (2 - 0.5) / 0.5 = 3 times.
OxManipulatorEndEffectorPlacement& OxStageICapsuleGraspingRh::endEffectorPositions(double progress) {
  double const r = m_Capsule.radius();
  // Without a grasped capsule the phase would not be finite: stay in the approach pose.
  double const s = r > 0.0 ? (s_ReferenceRadius / r) * progress : 0.0;
  m_Positions.resize(NumberOfLinks);
  OxVector const centre = m_Capsule.lineSegment().center();
  double const a = axisAngle(m_Capsule.lineSegment().delta());

  // Approach values, kept while s is 0 or less. Up to s = 0.2 the gap shrinks linearly to 0.001,
  // for example 0.0405 at s = 0.1.
  double gap = 0.08;
  double phi = -1.5907963267948966;
  if (s > 0.0 && s <= 0.2) {
    gap = 0.08 * (1.0 - s / 0.2) + 0.001 * (s / 0.2);
  } else if (s > 0.2 && s <= 0.5) {
    gap = 0.001;
  } else if (s > 0.5) {
    // Past s = 0.5 the palm target steps to 1 mm inside the capsule's surface and turns by another
    // 0.055 rad; neither change is interpolated.
    gap = -0.001;
    phi = -1.6457963267948965;
  }
  OxOrientation palm;
  palm.setFrom321Euler(0.0, a + 0.35, phi);
  m_Positions[0].setOrientation(palm);
  m_Positions[0].setTranslation(centre + OxVector(0.0, r + gap, 0.0));

  // Unlike the palm, the fingertips move without a jump: at s = 0.5 the first movement is complete
  // and the second starts from zero.
  for (unsigned int i = 0; i < NumberOfFingers; ++i) {
    OxVector tip = s_InitialTipPositions[i];
    if (s > 0.5)
      tip = tip + s_TipMovements0[i] + ((s - 0.5) / OxMath::nonZeroPos(0.5)) * s_TipMovements1[i];
    else if (s > 0.2)
      tip = tip + ((s - 0.2) / OxMath::nonZeroPos(0.3)) * s_TipMovements0[i];
    m_Positions[i + 1].setTranslation(tip);
  }
  m_Placement.setOffsetTransformations(m_Positions);
  return m_Placement;
}

OxEndEffectorSet& OxStageICapsuleGraspingRh::endEffectorSetForForceControl() {
  if (m_ForceControlEndEffectors.size() == 0) {
    // One finger means palm and thumb, two end-effectors in all;
    // endEffectorPositionsForForceControl must supply the same number of entries in the same
    // order.
    buildHand(m_ForceControlEndEffectors, 1, false);
    m_ForceControlEndEffectorSet.setEndEffectors(m_ForceControlEndEffectors);
  }
  return m_ForceControlEndEffectorSet;
}

OxManipulatorEndEffectorPlacement& OxStageICapsuleGraspingRh::endEffectorPositionsForForceControl() {
  // This call also rewrites m_Positions and the grasping placement with the closed pose. A
  // reference obtained earlier for another progress then shows that pose, and operator== sees the
  // change.
  OxManipulatorEndEffectorPlacement const& closed = endEffectorPositions(1.0);
  m_ForceControlOffsets.resize(2);
  if (closed.offsetTransformations().size() < NumberOfLinks) {
    Ox::Print::instance().write(
        4, "OxStageICapsuleGraspingRh::endEffectorPositionsForForceControl(): bad vector size.\n");
  } else {
    m_ForceControlOffsets[0] = closed.offsetTransformations()[0];
    m_ForceControlOffsets[1] = closed.offsetTransformations()[1];
  }
  m_ForceControlPlacement.setOffsetTransformations(m_ForceControlOffsets);
  return m_ForceControlPlacement;
}

OxGraspForces& OxStageICapsuleGraspingRh::graspForces() {
  setGraspForces(m_GraspForces, {"Thumb_J2_R", "Index_J3_R", "Middle_J3_R", "Ring_J3_R", "Pink_J3_R"},
                 OxVector(12.0, 0.0, 0.0));
  return m_GraspForces;
}
