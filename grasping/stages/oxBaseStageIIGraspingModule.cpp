/*
 * Assigns and compares stage-II modules with regard to their precursor link.
 */
#include "grasping/stages/oxBaseStageIIGraspingModule.h"

OxBaseStageIIGraspingModule::~OxBaseStageIIGraspingModule() = default;

OxBaseStageIIGraspingModule& OxBaseStageIIGraspingModule::operator=(
    OxBaseStageIIGraspingModule const& other) {
  if (this != &other) {
    OxBaseExpressionTreeElement::operator=(other);
    // The target's own earlier link is dropped as well, so it must be linked again before use.
    m_precursor = nullptr;
  }
  return *this;
}

bool OxBaseStageIIGraspingModule::operator==(OxBaseStageIIGraspingModule const& other) const {
  if (!OxBaseExpressionTreeElement::operator==(other)) return false;
  // A linked and an unlinked module are unequal.
  if (!m_precursor || !other.m_precursor) return !m_precursor && !other.m_precursor;
  return m_precursor->equality(other.m_precursor);
}
