#include "grasping/stageOne/oxStageIBarbellGraspingRh.h"

#include <algorithm>
#include <typeinfo>

#include "foundCore/oxMath.h"
#include "foundCore/oxPrint.h"
#include "geometry/elements/oxLineSegment.h"
#include "geometry/meshes/oxBasePhysicalExtent.h"
#include "grasping/oxGraspObject.h"
#include "grasping/oxGraspingTokens.h"
#include "grasping/stageOne/oxStageICapsuleGraspingRh.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxManipulatorSystem.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "xml/oxSelfTestRoundTrip.h"

namespace {

// Fingertip base positions and the two closing phases, palm link's frame,
// thumb first.
OxVector const theTipBase[OxStageIHalvikPalmAndFingers::NumberOfFingers] = {
    OxVector(0.0962588, 0.02, -0.04), OxVector(0.192618, 0.0343403, 0.0103396),
    OxVector(0.192972, 0.00368766, 0.010285), OxVector(0.17, -0.038, -0.007), OxVector(0.166, -0.07, -0.006)};
OxVector const theTipMovements0[OxStageIHalvikPalmAndFingers::NumberOfFingers] = {
    OxVector(0.0, 0.0, 0.0), OxVector(-0.087, -0.012, -0.061), OxVector(-0.087, 0.0, -0.061),
    OxVector(-0.068, 0.02, -0.039), OxVector(-0.068, 0.027, -0.039)};
OxVector const theTipMovements1[OxStageIHalvikPalmAndFingers::NumberOfFingers] = {
    OxVector(0.0, 0.0, 0.0), OxVector(-0.01, 0.0, 0.0), OxVector(-0.015, 0.0, 0.0),
    0.84 * OxVector(-0.06, 0.015, 0.028), 0.84 * OxVector(-0.06, 0.025, 0.028)};

}  // namespace

OxStageIBarbellGraspingRh& OxStageIBarbellGraspingRh::operator=(OxStageIBarbellGraspingRh const& other) {
  OxStageIHalvikPalmAndFingers::operator=(other);
  return *this;
}

OxStageIBarbellGraspingRh::~OxStageIBarbellGraspingRh() = default;

OxToken const& OxStageIBarbellGraspingRh::classToken() { return OxGrasping::OxStageIBarbellGraspingRhToken; }

bool OxStageIBarbellGraspingRh::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxStageIBarbellGraspingRh const*>(other);
}

bool OxStageIBarbellGraspingRh::selfTest() const {
  return OxXml::roundTripSelfTest(testObject(), "OxStageIBarbellGraspingRh.xml", classToken());
}

bool OxStageIBarbellGraspingRh::calculateGrasp(OxGraspDescriptor const&, OxStatedSystem const& objectSystem,
                                               unsigned int objectIndex, OxStatedSystem const&,
                                               unsigned int) {
  if (!OxGraspObject::checkIndex(objectSystem, objectIndex, "OxStageIBarbellGraspingRh::calculateGrasp()"))
    return false;
  // An object without shape has no mesh whose capsule could be grasped.
  if (!OxGraspObject::topShape(objectSystem, objectIndex)) {
    Ox::Print::instance().write(4,
                                "OxStageIBarbellGraspingRh::calculateGrasp() Error: object has no shape.\n");
    return false;
  }
  OxIndividualManipulator const& object = objectSystem.system().manipulators()[objectIndex];
  OxCapsule const* bounding = object.physicalExtent().capsuleBoundingVolume();
  if (!bounding) {
    Ox::Print::instance().write(
        4, "OxStageIBarbellGraspingRh::calculateGrasp() Error: object has no bounding capsule.\n");
    return false;
  }
  m_Capsule = *bounding;
  m_Capsule.transformBy(OxGraspObject::baseFrameInSystem(objectSystem, objectIndex));
  return true;
}

OxManipulatorEndEffectorPlacement& OxStageIBarbellGraspingRh::endEffectorPositions(double progress) {
  m_Positions.resize(NumberOfLinks);
  OxVector const centre = m_Capsule.lineSegment().center();
  double const a = OxStageICapsuleGraspingRh::axisAngle(m_Capsule.lineSegment().delta());
  OxOrientation palm;
  palm.setFrom321Euler(0.0, a - 0.1, 1.5707963267948966);
  m_Positions[0].setOrientation(palm);
  OxVector const offset(-0.01, -0.02, progress <= 0.0 ? -0.24 : 0.0);
  m_Positions[0].setTranslation(centre + offset);

  for (unsigned int i = 0; i < NumberOfFingers; ++i) {
    OxVector tip = theTipBase[i];
    if (progress > 0.75) {
      double const w = (progress - 0.75) / OxMath::nonZeroPos(0.25);
      tip = tip + theTipMovements0[i] + w * theTipMovements1[i];
    } else if (progress > 0.45) {
      double const w = std::min((progress - 0.45) / OxMath::nonZeroPos(0.3), 1.0);
      tip = tip + w * theTipMovements0[i];
    }
    m_Positions[i + 1].setTranslation(tip);
  }
  m_Placement.setOffsetTransformations(m_Positions);
  return m_Placement;
}

void OxStageIBarbellGraspingRh::setTwoFingerForces(OxGraspForces& forces) {
  setGraspForces(forces, {"Thumb_J2_R", "Index_J3_R"}, OxVector(0.1, 0.0, 0.0));
}

OxGraspForces& OxStageIBarbellGraspingRh::graspForces() {
  setTwoFingerForces(m_GraspForces);
  return m_GraspForces;
}
