/*
 * Gives stage-III modules the same link rules on assignment and comparison as stage II.
 */
#include "grasping/stages/oxBaseStageIIIGraspingModule.h"

OxBaseStageIIIGraspingModule::~OxBaseStageIIIGraspingModule() = default;

OxBaseStageIIIGraspingModule& OxBaseStageIIIGraspingModule::operator=(
    OxBaseStageIIIGraspingModule const& other) {
  if (this != &other) {
    OxBaseExpressionTreeElement::operator=(other);
    // Copying the pointer would tie this module to the other one's precursor.
    m_precursor = nullptr;
  }
  return *this;
}

bool OxBaseStageIIIGraspingModule::operator==(OxBaseStageIIIGraspingModule const& other) const {
  if (!OxBaseExpressionTreeElement::operator==(other)) return false;
  // Past this line both pointers are set and can be followed.
  if (!m_precursor || !other.m_precursor) return !m_precursor && !other.m_precursor;
  return m_precursor->equality(other.m_precursor);
}
