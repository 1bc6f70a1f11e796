#ifndef OX_GEOMETRY_PRIMITIVES_OXBOXCORNERS_H
#define OX_GEOMETRY_PRIMITIVES_OXBOXCORNERS_H

#include "foundCore/oxVector.h"

/// The eight corners of the box with centre c, unit axes a0, a1, a2 and half
/// extents e along them: the face at -a2 (-a0 -a1, +a0 -a1, +a0 +a1, -a0 +a1),
/// then the face at +a2 in the same order. v holds eight vectors.
inline void boxCorners(OxVector const& c, OxVector const& a0, OxVector const& a1, OxVector const& a2,
                       OxVector const& e, OxVector* v) {
  OxVector const E0 = a0 * e.x;
  OxVector const E1 = a1 * e.y;
  OxVector const E2 = a2 * e.z;
  v[0] = c - E0 - E1 - E2;
  v[1] = c + E0 - E1 - E2;
  v[2] = c + E0 + E1 - E2;
  v[3] = c - E0 + E1 - E2;
  v[4] = c - E0 - E1 + E2;
  v[5] = c + E0 - E1 + E2;
  v[6] = c + E0 + E1 + E2;
  v[7] = c - E0 + E1 + E2;
}

#endif
