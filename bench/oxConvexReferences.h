#ifndef OX_BENCH_OXCONVEXREFERENCES_H
#define OX_BENCH_OXCONVEXREFERENCES_H

// What the convex benchmarks need to hand our shapes to libccd and FCL:
// the hull-neighbour support walk both engines are given, libccd's support
// and centre callbacks on a placed shape, and hull faces for FCL's convex.

#include <ccd/ccd.h>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

#include "geometry/convex/oxGjk.h"

namespace OxBench {

/// The support point of a point set by walking the hull's vertex neighbours
/// from vertex 0, as FCL's convex does, so that every engine pays the same
/// for a support point.
inline OxVector walkSupport(std::vector<OxVector> const& points, std::vector<std::vector<int>> const& neighbours,
                            OxVector const& d) {
  int best = 0;
  double bestDot = points[0].dot(d);
  for (bool moved = true; moved;) {
    moved = false;
    for (int n : neighbours[best]) {
      double const p = points[n].dot(d);
      if (p > bestDot) {
        bestDot = p, best = n, moved = true;
        break;
      }
    }
  }
  return points[best];
}

/// A placed shape for raw libccd: the support in the common frame.
struct CcdObject {
  OxGJKSupport const* shape;
  OxGJK::Placement place;
};

inline void ccdSupport(void const* obj, ccd_vec3_t const* dir, ccd_vec3_t* out) {
  CcdObject const* o = static_cast<CcdObject const*>(obj);
  OxVector const d(dir->v[0], dir->v[1], dir->v[2]);
  OxVector const p = o->place.apply(o->shape->computeSupportPoint(o->place.toLocal(d)));
  out->v[0] = p.x, out->v[1] = p.y, out->v[2] = p.z;
}

inline void ccdCenter(void const* obj, ccd_vec3_t* out) {
  CcdObject const* o = static_cast<CcdObject const*>(obj);
  OxVector const p = o->place.apply(OxVector());
  out->v[0] = p.x, out->v[1] = p.y, out->v[2] = p.z;
}

/// Faces of the hull of points in general position, by brute force (set-up
/// only), wound outward: FCL's convex wants them for its vertex walk.
inline std::shared_ptr<std::vector<int>> hullFaces(std::vector<OxVector> const& p, int& count) {
  auto faces = std::make_shared<std::vector<int>>();
  count = 0;
  std::size_t const n = p.size();
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t j = i + 1; j < n; ++j)
      for (std::size_t k = j + 1; k < n; ++k) {
        OxVector const nrm = (p[j] - p[i]).cross(p[k] - p[i]);
        int above = 0, below = 0;
        for (std::size_t m = 0; m < n && !(above && below); ++m) {
          double const s = nrm.dot(p[m] - p[i]);
          if (s > 1e-12) ++above;
          if (s < -1e-12) ++below;
        }
        if (above && below) continue;
        faces->push_back(3);
        faces->push_back(static_cast<int>(i));
        if (above) {  // the outward normal points away from the rest
          faces->push_back(static_cast<int>(k));
          faces->push_back(static_cast<int>(j));
        } else {
          faces->push_back(static_cast<int>(j));
          faces->push_back(static_cast<int>(k));
        }
        ++count;
      }
  return faces;
}

/// The vertex neighbours of every point along the edges of faces given as
/// FCL does (a count, then that many indices).
inline std::vector<std::vector<int>> faceNeighbours(std::size_t points, std::vector<int> const& faces) {
  std::vector<std::vector<int>> neighbours(points);
  for (std::size_t f = 0; f < faces.size(); f += 1 + faces[f]) {
    int const c = faces[f];
    for (int e = 0; e < c; ++e) {
      int const i = faces[f + 1 + e], j = faces[f + 1 + (e + 1) % c];
      auto& ni = neighbours[i];
      if (std::find(ni.begin(), ni.end(), j) == ni.end()) ni.push_back(j);
      auto& nj = neighbours[j];
      if (std::find(nj.begin(), nj.end(), i) == nj.end()) nj.push_back(i);
    }
  }
  return neighbours;
}

}  // namespace OxBench

#endif
