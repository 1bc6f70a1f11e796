/*
 * Computes the palm frame and fingertip positions that close the hand on a sphere as progress
 * grows. calculateGrasp stores the sphere's radius and centre in system coordinates, and
 * endEffectorPositions derives the whole pose from them on each call. A failed calculateGrasp
 * leaves the previous sphere in place, so its result must be checked before the poses are used.
 * graspForces does not depend on the sphere.
 */
#include "grasping/stageOne/oxStageISphereGraspingRh.h"

#include <cmath>
#include <typeinfo>

#include "foundCore/oxMath.h"
#include "foundCore/oxPrint.h"
#include "grasping/oxGraspObject.h"
#include "grasping/oxGraspingTokens.h"
#include "manipulator/model/oxFiniteValues.h"
#include "xml/oxSelfTestRoundTrip.h"

OxVector const OxStageISphereGraspingRh::s_InitialTipPositions[NumberOfFingers] = {
    OxVector(0.0962588, 0.0847967, 0.000463304), OxVector(0.192618, 0.0343403, 0.0103396),
    OxVector(0.192972, 0.00368766, 0.010285), OxVector(0.174519, -0.0339006, -0.0291847),
    OxVector(0.170323, -0.0675315, -0.0270887)};
OxVector const OxStageISphereGraspingRh::s_TipMovements0[NumberOfFingers] = {
    OxVector(-0.02, -0.03, -0.06), OxVector(-0.04, -0.005, -0.07), OxVector(-0.05, -0.01, -0.07),
    OxVector(-0.04, 0.0075, -0.03), OxVector(-0.04, 0.0175, -0.03)};
OxVector const OxStageISphereGraspingRh::s_TipMovements1[NumberOfFingers] = {
    OxVector(0.012, -0.012, 0.0), OxVector(-0.02, -0.006, 0.0), OxVector(-0.01, -0.001, 0.0),
    OxVector(-0.015, 0.002, 0.0), OxVector(-0.06, 0.02, 0.0)};

OxStageISphereGraspingRh::~OxStageISphereGraspingRh() = default;

OxStageISphereGraspingRh& OxStageISphereGraspingRh::operator=(OxStageISphereGraspingRh const& other) {
  // Only the base part is assigned: the target keeps the sphere and results it had.
  OxStageIHalvikPalmAndFingers::operator=(other);
  return *this;
}

OxToken const& OxStageISphereGraspingRh::classToken() { return OxGrasping::OxStageISphereGraspingRhToken; }

bool OxStageISphereGraspingRh::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxStageISphereGraspingRh const*>(other);
}

bool OxStageISphereGraspingRh::selfTest() const {
  return OxXml::roundTripSelfTest(testObject(), "OxStageISphereGraspingRh.xml", classToken());
}

OxOrientation OxStageISphereGraspingRh::palmOrientation(OxVector const& centre) {
  // Read as hand to system, the rotation points the hand's x axis along (centre.x + 0.3, 0,
  // centre.z), that is, away from x = -0.3. A centre at (0, 0, 0.3) gives theta = atan2(-0.3, 0.3)
  // = -45 degrees.
  double const theta = OxMath::atan2(-centre.z, centre.x + 0.3);
  OxOrientation rotation;
  rotation.setFrom321Euler(0.0, theta, -M_PI / 2.0);
  return rotation;
}

bool OxStageISphereGraspingRh::calculateGrasp(OxGraspDescriptor const&, OxStatedSystem const& objectSystem,
                                              unsigned int objectIndex, OxStatedSystem const&, unsigned int) {
  if (!OxGraspObject::checkIndex(objectSystem, objectIndex, "OxStageISphereGraspingRh::calculateGrasp()"))
    return false;
  auto const* sphere = dynamic_cast<OxSphere const*>(OxGraspObject::shapeOrBoundingVolumeOfType(
      OxGraspObject::topShape(objectSystem, objectIndex), OxShape::OxSphereType));
  // Null covers both a missing shape and one of another type.
  if (!sphere) {
    Ox::Print::instance().write(
        4, "OxStageISphereGraspingRh::calculateGrasp() Error: object is not a sphere.\n");
    return false;
  }
  double const radius = sphere->radius();
  OxVector const centre = OxGraspObject::baseFrameInSystem(objectSystem, objectIndex) * sphere->center();
  // The hand's placements are made of both: a NaN or infinite one would be
  // handed out as a placement to reach.
  if (!std::isfinite(radius) || !OxFinite::isFinite(centre)) {
    Ox::Print::instance().write(4,
                                "OxStageISphereGraspingRh::calculateGrasp() Error: the sphere's radius or "
                                "centre is not finite.\n");
    return false;
  }
  m_Sphere.setRadius(radius);
  m_Sphere.setCenter(centre);
  return true;
}

OxManipulatorEndEffectorPlacement& OxStageISphereGraspingRh::endEffectorPositions(double progress) {
  double const r = m_Sphere.radius();
  OxVector const& centre = m_Sphere.center();
  // Without a grasped sphere the phase would not be finite: stay in the approach pose.
  double const c = r > 0.0 ? progress * s_ReferenceRadius / r : 0.0;
  m_Positions.resize(NumberOfLinks);

  // For r = 0.09 the palm stands 0.13 from the centre along y, steps to 0.10 once c is positive
  // and to 0.089 when c passes 0.1, which is at progress 0.2.
  double distance = r - 0.001;
  if (c <= 0.0)
    distance = r + 0.04;
  else if (c <= 0.1)
    distance = r + 0.01;
  // Overrides all three steps: below the reference radius the palm keeps one distance and only the
  // fingers move. Radius 0 ends here too.
  if (r < s_ReferenceRadius) distance = 0.045;
  m_Positions[0].setOrientation(palmOrientation(centre));
  m_Positions[0].setTranslation(centre + OxVector(0.0, distance, 0.0));

  for (unsigned int i = 0; i < NumberOfFingers; ++i) {
    OxVector displacement(0.0, 0.0, 0.0);
    // The pieces meet at c = 0.5, where both give s_TipMovements0, so the tips do not jump. At
    // progress 1, r = 0.09 gives c = 0.5 and s_TipMovements1 is not reached, while r = 0.03 gives
    // c = 1.5 and adds it twice, since c has no upper limit.
    if (c > 0.5)
      displacement = s_TipMovements0[i] + ((c - 0.5) / OxMath::nonZeroPos(0.5)) * s_TipMovements1[i];
    else if (c > 0.1)
      displacement = ((c - 0.1) / OxMath::nonZeroPos(0.4)) * s_TipMovements0[i];
    m_Positions[i + 1].setTranslation(s_InitialTipPositions[i] + displacement);
  }
  m_Placement.setOffsetTransformations(m_Positions);
  return m_Placement;
}

OxGraspForces& OxStageISphereGraspingRh::graspForces() {
  setGraspForces(m_GraspForces, {"Thumb_J2_R", "Pink_J3_R"}, OxVector(12.0, 0.0, 0.0));
  return m_GraspForces;
}
