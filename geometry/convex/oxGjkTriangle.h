#ifndef OX_GEOMETRY_OXGJKTRIANGLE_H
#define OX_GEOMETRY_OXGJKTRIANGLE_H

#include "foundCore/oxVector.h"

/// One face of the expanding polytope of the GJK penetration: three indices
/// into the polytope's point lists, the face point nearest the origin (common
/// frame of the two shapes), its squared length and the weights of vertices
/// 0, 1, 2 (as x, y, z) that combine it. Edge e joins vertices[e] and
/// vertices[(e + 1) % 3].
class OxGJKTriangle {
public:
  OxGJKTriangle() { reset(); }

  void reset() {
    vertices[0] = vertices[1] = vertices[2] = 0;
    nearestPoint = OxVector();
    squaredDistance = 0.0;
    weights = OxVector();
  }

  /// Exact: indices, nearest point, squared distance, weights.
  bool operator==(OxGJKTriangle const& o) const {
    return vertices[0] == o.vertices[0] && vertices[1] == o.vertices[1] && vertices[2] == o.vertices[2] &&
           nearestPoint == o.nearestPoint && squaredDistance == o.squaredDistance && weights == o.weights;
  }
  bool operator!=(OxGJKTriangle const& o) const { return !(*this == o); }

  unsigned int vertices[3];
  OxVector nearestPoint;
  double squaredDistance;
  OxVector weights;
};

#endif
