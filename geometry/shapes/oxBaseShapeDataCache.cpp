/*
 * Reads a manipulator system and reports the sizes that the nested cache arrays need.
 * pathExtents() checks the indices of one pair and gives the extents along its path, while
 * shapeCounts() walks the links of every manipulator.
 */
#include "geometry/shapes/oxBaseShapeDataCache.h"

#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxManipulatorSystem.h"

bool OxShapeDataCacheDetail::pathExtents(OxManipulatorSystem const& system, unsigned int m1, unsigned int l1,
                                         unsigned int m2, unsigned int l2, PathExtents& extents) {
  unsigned int const count = system.numberOfManipulators();
  // The indices are tested before manipulators() is subscripted with them, and extents is written
  // only after the last check, so a false return leaves it untouched.
  if (m1 >= count || m2 >= count) return false;
  OxIndividualManipulator const& first = system.manipulators()[m1];
  OxIndividualManipulator const& second = system.manipulators()[m2];
  OxManipulatorLink const* link1 = first.linkByIndex(l1);
  OxManipulatorLink const* link2 = second.linkByIndex(l2);
  if (!link1 || !link2) return false;
  extents.manipulators = count;
  extents.links1 = first.jointDof() + 1;
  extents.links2 = second.jointDof() + 1;
  extents.shapes1 = link1->numberOfShapes();
  extents.shapes2 = link2->numberOfShapes();
  return true;
}

void OxShapeDataCacheDetail::shapeCounts(OxManipulatorSystem const& system,
                                         std::vector<std::vector<unsigned int> >& counts) {
  unsigned int const n = system.numberOfManipulators();
  counts.assign(n, std::vector<unsigned int>());
  for (unsigned int i = 0; i < n; ++i) {
    OxIndividualManipulator const& manipulator = system.manipulators()[i];
    unsigned int const dof = manipulator.jointDof();
    counts[i].assign(dof + 1, 0);
    for (unsigned int row = 0; row <= dof; ++row) {
      // Row 0 asks for link -2, the base. With jointDof() 6 there are 7 rows, and row 3 asks for
      // link 2.
      OxManipulatorLink const* link = manipulator.linkByIndex(row == 0 ? 0xFFFFFFFEu : row - 1);
      counts[i][row] = link ? link->numberOfShapes() : 0;
    }
  }
}
