/*
 * Keeps the deforming contacts in two fixed lists that trade places when a processing ends.
 */
#include "simulation/deformation/oxDeformationContactPairs.h"

#include "geometry/shapes/oxShape.h"

bool OxDeformationContactPairs::record(OxDeformationContactPair const& pair) {
  if (m_recorded >= m_MaxNumConcurrentDeformationPoints) return false;
  m_current[m_recorded++] = pair;
  return true;
}

void OxDeformationContactPairs::endUpdate() {
  m_last.swap(m_current);
  m_lastCount = m_recorded;
  // Entries swapped back into m_current are stale; the zero count lets record() overwrite them.
  m_recorded = 0;
}

bool OxDeformationContactPairs::deforms(OxShape const& tested, OxShape const* contacted) {
  return tested.canDeform() || (contacted != nullptr && contacted->canDeform());
}
