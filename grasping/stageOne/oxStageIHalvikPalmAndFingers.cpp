/*
 * Builds the end-effector sets and force lists of the hand from fixed link names and offsets,
 * leaving the object-dependent placements to the virtual endEffectorPositions of the derived
 * calculators. The sets are built on demand and kept in members. A set and its placement are
 * matched by position, so the order of the link table runs through both.
 */
#include "grasping/stageOne/oxStageIHalvikPalmAndFingers.h"

#include "control/endEffectors/oxEndEffectorRelativeLinkData.h"
#include "control/endEffectors/oxFrameEndEffector.h"
#include "control/endEffectors/oxPointEndEffector.h"
#include "control/endEffectors/oxPointMotionFilter.h"
#include "foundCore/oxPrint.h"

namespace {

// The index is shared by buildHand and the placements: 0 is the palm, 1 to 5 are the fingers.
char const* const theLinkIdentifiers[OxStageIHalvikPalmAndFingers::NumberOfLinks] = {
    "Arm_J6_R", "Thumb_J2_R", "Index_J3_R", "Middle_J3_R", "Ring_J3_R", "Pink_J3_R"};

}  // namespace

OxStageIHalvikPalmAndFingers::~OxStageIHalvikPalmAndFingers() = default;

OxStageIHalvikPalmAndFingers& OxStageIHalvikPalmAndFingers::operator=(
    OxStageIHalvikPalmAndFingers const& other) {
  OxBaseStageIGraspingModule::operator=(other);
  return *this;
}

// An index past the table gives an empty string, not null.
char const* OxStageIHalvikPalmAndFingers::linkIdentifier(unsigned int i) {
  return i < NumberOfLinks ? theLinkIdentifiers[i] : "";
}

// `fingers` may be at most 5, since it indexes the link table directly.
void OxStageIHalvikPalmAndFingers::buildHand(OxEndEffectorVector& endEffectors, unsigned int fingers,
                                             bool soft) {
  OxEndEffectorRelativeLinkData relative;
  relative.setRelativeLinkID(theLinkIdentifiers[0]);
  relative.setIsRelativeLink(true);
  OxPointMotionFilter filter;
  filter.setThreshold(0.2);

  endEffectors.clear();
  OxFrameEndEffector palm;
  palm.setLinkIdentifier(theLinkIdentifiers[0]);
  palm.setFrame(OxCoordinateSystemTransformation(OxVector(0.09, 0.0, 0.0)));
  endEffectors.pushBack(palm);
  for (unsigned int i = 1; i <= fingers; ++i) {
    OxPointEndEffector tip;
    tip.setLinkIdentifier(theLinkIdentifiers[i]);
    tip.setPoint(OxVector(0.025, 0.0, 0.0));
    // Ties the fingertip target to the palm link, so it moves along with the palm; the palm itself
    // gets no such data.
    tip.setRelativeLinkData(relative);
    if (soft) tip.setPointMotionFilter(filter);
    endEffectors.pushBack(tip);
  }
  if (!soft) return;
  for (unsigned int i = 0; i < endEffectors.size(); ++i) endEffectors[i].setIsHardConstraint(false);
}

// The first call builds the set even at progress 0.5, because nothing is stored yet. Each call at
// progress 0 or less builds again and reports a change, which restarts the set for a new grasp.
OxEndEffectorSet& OxStageIHalvikPalmAndFingers::endEffectorSet(double progress, bool& changed) {
  if (m_EndEffectors.size() > 0 && progress > 0.0) {
    changed = false;
    return m_EndEffectorSet;
  }
  buildHand(m_EndEffectors, NumberOfFingers, true);
  m_EndEffectorSet.setEndEffectors(m_EndEffectors);
  changed = true;
  return m_EndEffectorSet;
}

OxEndEffectorSet& OxStageIHalvikPalmAndFingers::endEffectorSetForForceControl() {
  if (m_ForceControlEndEffectors.size() == 0) {
    buildHand(m_ForceControlEndEffectors, NumberOfFingers - 1, false);
    m_ForceControlEndEffectorSet.setEndEffectors(m_ForceControlEndEffectors);
  }
  return m_ForceControlEndEffectorSet;
}

OxManipulatorEndEffectorPlacement& OxStageIHalvikPalmAndFingers::endEffectorPositionsForForceControl() {
  OxManipulatorEndEffectorPlacement const& closed = endEffectorPositions(1.0);
  // NumberOfFingers here counts end-effectors, the palm plus four fingertips, and has to match the
  // set built with NumberOfFingers - 1 fingers.
  m_ForceControlOffsets.resize(NumberOfFingers);
  if (closed.offsetTransformations().size() < NumberOfLinks) {
    Ox::Print::instance().write(
        4, "OxStageIHalvikPalmAndFingers::endEffectorPositionsForForceControl(): bad vector size.\n");
  } else {
    for (unsigned int i = 0; i < NumberOfFingers; ++i)
      m_ForceControlOffsets[i] = closed.offsetTransformations()[i];
  }
  m_ForceControlPlacement.setOffsetTransformations(m_ForceControlOffsets);
  return m_ForceControlPlacement;
}

// Existing entries are reused, and the list is cut or extended to the number of links, so repeated
// calls do not accumulate forces.
void OxStageIHalvikPalmAndFingers::setGraspForces(OxGraspForces& forces,
                                                  std::initializer_list<char const*> links,
                                                  OxVector const& force) {
  forces.resize(1);
  forces[0].resize(1);
  // Taken after both outer resizes, which could otherwise leave the reference dangling.
  OxXmlVectorType<OxDesiredForce>& list = forces[0][0];
  list.resize(static_cast<unsigned int>(links.size()));
  OxGeneralForce const wrench(force, OxVector(0.0, 0.0, 0.0));
  unsigned int i = 0;
  for (char const* link : links) {
    list[i].setLinkName(link);
    list[i].setForce(wrench);
    list[i].setType(OxDesiredForce::SCALAR);
    ++i;
  }
}
