#include "grasping/stageOne/oxStageIBoxGraspingRh.h"

#include <typeinfo>

#include "foundCore/oxPrint.h"
#include "grasping/oxGraspObject.h"
#include "grasping/oxGraspingTokens.h"
#include "grasping/stageOne/oxStageIBarbellGraspingRh.h"
#include "xml/oxSelfTestRoundTrip.h"

OxStageIBoxGraspingRh& OxStageIBoxGraspingRh::operator=(OxStageIBoxGraspingRh const& other) {
  OxStageIHalvikPalmAndFingers::operator=(other);
  return *this;
}

OxStageIBoxGraspingRh::~OxStageIBoxGraspingRh() = default;

OxToken const& OxStageIBoxGraspingRh::classToken() { return OxGrasping::OxStageIBoxGraspingRhToken; }

bool OxStageIBoxGraspingRh::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxStageIBoxGraspingRh const*>(other);
}

bool OxStageIBoxGraspingRh::selfTest() const {
  return OxXml::roundTripSelfTest(testObject(), "OxStageIBoxGraspingRh.xml", classToken());
}

bool OxStageIBoxGraspingRh::calculateGrasp(OxGraspDescriptor const&, OxStatedSystem const& objectSystem,
                                           unsigned int objectIndex, OxStatedSystem const&, unsigned int) {
  if (!OxGraspObject::checkIndex(objectSystem, objectIndex, "OxStageIBoxGraspingRh::calculateGrasp()"))
    return false;
  // Its placements are empty: reporting success would send the caller on with nothing to install.
  Ox::Print::instance().write(4,
                              "OxStageIBoxGraspingRh::calculateGrasp() Error: no box grasp is available.\n");
  return false;
}

// Emptied at every call: the placements are handed out writable, and what a
// caller wrote must not reach the next caller.
OxManipulatorEndEffectorPlacement& OxStageIBoxGraspingRh::endEffectorPositions(double) {
  m_Placement = OxManipulatorEndEffectorPlacement();
  return m_Placement;
}

OxManipulatorEndEffectorPlacement& OxStageIBoxGraspingRh::endEffectorPositionsForForceControl() {
  m_ForceControlPlacement = OxManipulatorEndEffectorPlacement();
  return m_ForceControlPlacement;
}

OxGraspForces& OxStageIBoxGraspingRh::graspForces() {
  OxStageIBarbellGraspingRh::setTwoFingerForces(m_GraspForces);
  return m_GraspForces;
}
