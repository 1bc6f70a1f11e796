// The box's closed forms against segments, lines, planes, triangles and
// rectangles, all given in the box's shape frame.

#include <array>
#include <cmath>

#include "geometry/convex/oxWideDoubles.h"
#include "geometry/elements/oxGeomTriangle.h"
#include "geometry/elements/oxLineSegment.h"
#include "geometry/elements/oxPlane.h"
#include "geometry/elements/oxRectangle.h"
#include "geometry/primitives/oxBox.h"
#include "geometry/primitives/oxBoxCorners.h"

namespace {

// Moves P_k onto the slab of axis k, adding the squared step to q.
inline void clampAxis(unsigned int k, OxVector& P, OxVector const& e, double& q) {
  if (P[k] < -e[k]) {
    double const d = P[k] + e[k];
    q += d * d;
    P[k] = -e[k];
  } else if (P[k] > e[k]) {
    double const d = P[k] - e[k];
    q += d * d;
    P[k] = e[k];
  }
}

// std::fmax and std::fmin with their NaN rule (a NaN operand yields the
// other), written out: the library calls are not inlined and sit in the
// box-pair inner loop.
inline double fmaxOf(double a, double b) { return a < b || a != a ? b : a; }
inline double fminOf(double a, double b) { return b < a || a != a ? b : a; }

inline OxVector crossOf(OxVector const& a, OxVector const& b) {
  return OxVector(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}

// True when p (on the plane of the convex polygon with normal n) lies in it.
inline bool insideConvex(OxVector const* corners, unsigned int count, OxVector const& n, OxVector const& p) {
  for (unsigned int k = 0; k < count; ++k) {
    OxVector const& a = corners[k];
    OxVector const& b = corners[k + 1 == count ? 0 : k + 1];
    if (crossOf(b - a, p - a).dot(n) < 0.0) return false;
  }
  return true;
}

inline bool disjoint(double aMin, double aMax, double bMin, double bMax) {
  return aMax < bMin || bMax < aMin;
}

}  // namespace

// --- line and segment ---------------------------------------------------------------

void OxBox::case000(OxVector& P, double& q) const {
  OxVector const& e = extents();
  clampAxis(0, P, e, q);
  clampAxis(1, P, e, q);
  clampAxis(2, P, e, q);
}

void OxBox::case00(unsigned int i0, unsigned int i1, unsigned int i2, OxVector& P, OxVector const& D,
                   double& t, double& q) const {
  OxVector const& e = extents();
  t = (e[i0] - P[i0]) / D[i0];
  P[i0] = e[i0];
  clampAxis(i1, P, e, q);
  clampAxis(i2, P, e, q);
}

void OxBox::case0(unsigned int i0, unsigned int i1, unsigned int i2, OxVector& P, OxVector const& D,
                  double& t, double& q) const {
  OxVector const& e = extents();
  double const M0 = P[i0] - e[i0];
  double const M1 = P[i1] - e[i1];
  double const g0 = D[i1] * M0;
  double const g1 = D[i0] * M1;
  if (g0 >= g1) {
    P[i0] = e[i0];
    double const N1 = P[i1] + e[i1];
    double const delta = g0 - D[i0] * N1;
    if (delta >= 0.0) {
      double const w = 1.0 / (D[i0] * D[i0] + D[i1] * D[i1]);
      q += delta * delta * w;
      P[i1] = -e[i1];
      t = -(D[i0] * M0 + D[i1] * N1) * w;
    } else {
      P[i1] -= g0 / D[i0];
      t = -M0 / D[i0];
    }
  } else {
    P[i1] = e[i1];
    double const N0 = P[i0] + e[i0];
    double const delta = g1 - D[i1] * N0;
    if (delta >= 0.0) {
      double const w = 1.0 / (D[i0] * D[i0] + D[i1] * D[i1]);
      q += delta * delta * w;
      P[i0] = -e[i0];
      t = -(D[i0] * N0 + D[i1] * M1) * w;
    } else {
      P[i0] -= g1 / D[i1];
      t = -M1 / D[i1];
    }
  }
  clampAxis(i2, P, e, q);
}

void OxBox::caseNoZeros(OxVector& P, OxVector const& D, double& t, double& q) const {
  OxVector const& e = extents();
  OxVector const M(P.x - e.x, P.y - e.y, P.z - e.z);
  if (D.y * M.x >= D.x * M.y) {
    if (D.z * M.x >= D.x * M.z)
      face(0, 1, 2, P, D, M, t, q);
    else
      face(2, 0, 1, P, D, M, t, q);
  } else {
    if (D.z * M.y >= D.y * M.z)
      face(1, 2, 0, P, D, M, t, q);
    else
      face(2, 0, 1, P, D, M, t, q);
  }
}

void OxBox::face(unsigned int i0, unsigned int i1, unsigned int i2, OxVector& P, OxVector const& D,
                 OxVector const& M, double& t, double& q) const {
  OxVector const& e = extents();
  double const M0 = M[i0];
  double const N1 = P[i1] + e[i1];
  double const N2 = P[i2] + e[i2];

  // The nearest line point against the edge x_i0 = e_i0, x_i2 = -e_i2 (over
  // i1), or its end corner when the foot runs past the edge.
  auto edgeOverI1 = [&](double h, double L) {
    if (h <= 2.0 * L * e[i1]) {
      double const u = h / L;
      L += D[i1] * D[i1];
      double const r = N1 - u;
      double const delta = D[i0] * M0 + D[i1] * r + D[i2] * N2;
      t = -delta / L;
      q += M0 * M0 + r * r + N2 * N2 + delta * t;
      P[i0] = e[i0];
      P[i1] = u - e[i1];
      P[i2] = -e[i2];
    } else {
      L += D[i1] * D[i1];
      double const delta = D[i0] * M0 + D[i1] * M[i1] + D[i2] * N2;
      t = -delta / L;
      q += M0 * M0 + M[i1] * M[i1] + N2 * N2 + delta * t;
      P[i0] = e[i0];
      P[i1] = e[i1];
      P[i2] = -e[i2];
    }
  };
  auto edgeOverI2 = [&](double h, double L) {
    if (h <= 2.0 * L * e[i2]) {
      double const u = h / L;
      L += D[i2] * D[i2];
      double const r = N2 - u;
      double const delta = D[i0] * M0 + D[i1] * N1 + D[i2] * r;
      t = -delta / L;
      q += M0 * M0 + N1 * N1 + r * r + delta * t;
      P[i0] = e[i0];
      P[i1] = -e[i1];
      P[i2] = u - e[i2];
    } else {
      L += D[i2] * D[i2];
      double const delta = D[i0] * M0 + D[i1] * N1 + D[i2] * M[i2];
      t = -delta / L;
      q += M0 * M0 + N1 * N1 + M[i2] * M[i2] + delta * t;
      P[i0] = e[i0];
      P[i1] = -e[i1];
      P[i2] = e[i2];
    }
  };
  auto hOverI1 = [&](double& L) {
    L = D[i0] * D[i0] + D[i2] * D[i2];
    return L * N1 - D[i1] * (D[i0] * M0 + D[i2] * N2);
  };
  auto hOverI2 = [&](double& L) {
    L = D[i0] * D[i0] + D[i1] * D[i1];
    return L * N2 - D[i2] * (D[i0] * M0 + D[i1] * N1);
  };

  bool const in1 = D[i0] * N1 >= D[i1] * M0;
  bool const in2 = D[i0] * N2 >= D[i2] * M0;
  double L = 0.0;
  if (in1 && in2) {
    // The line passes through the face.
    P[i0] = e[i0];
    P[i1] -= D[i1] * M0 / D[i0];
    P[i2] -= D[i2] * M0 / D[i0];
    t = -M0 / D[i0];
  } else if (in1) {
    double const h = hOverI1(L);
    edgeOverI1(h, L);
  } else if (in2) {
    double const h = hOverI2(L);
    edgeOverI2(h, L);
  } else {
    double h = hOverI1(L);
    if (h >= 0.0) {
      edgeOverI1(h, L);
      return;
    }
    h = hOverI2(L);
    if (h >= 0.0) {
      edgeOverI2(h, L);
      return;
    }
    L = D[i0] * D[i0] + D[i1] * D[i1] + D[i2] * D[i2];
    double const delta = D[i0] * M0 + D[i1] * N1 + D[i2] * N2;
    t = -delta / L;
    q += M0 * M0 + N1 * N1 + N2 * N2 + delta * t;
    P[i0] = e[i0];
    P[i1] = -e[i1];
    P[i2] = -e[i2];
  }
}

double OxBox::distanceSquaredToLine(OxLineSegment segment, double& t, OxVector& closest) const {
  double const q = lineSquared(segment.endpoint0(), segment.delta(), t);
  distanceSquaredTo(segment.endpoint0() + segment.delta() * t, closest);
  return q;
}

double OxBox::lineSquared(OxVector const& e0, OxVector const& dir, double& t) const {
  OxVector const O = e0 + dir * 0.5 - center();
  OxVector P, D;
  bool reflected[3];
  for (unsigned int i = 0; i < 3; ++i) {
    P[i] = O.dot(m_axes[i]);
    D[i] = dir.dot(m_axes[i]);
    reflected[i] = D[i] < 0.0;
    if (reflected[i]) {
      P[i] = -P[i];
      D[i] = -D[i];
    }
  }
  double q = 0.0;
  double s = 0.0;
  bool const p0 = D.x > 0.0, p1 = D.y > 0.0, p2 = D.z > 0.0;
  if (p0) {
    if (p1) {
      if (p2)
        caseNoZeros(P, D, s, q);
      else
        case0(0, 1, 2, P, D, s, q);
    } else {
      if (p2)
        case0(0, 2, 1, P, D, s, q);
      else
        case00(0, 1, 2, P, D, s, q);
    }
  } else {
    if (p1) {
      if (p2)
        case0(1, 2, 0, P, D, s, q);
      else
        case00(1, 0, 2, P, D, s, q);
    } else {
      if (p2) {
        case00(2, 0, 1, P, D, s, q);
      } else {
        case000(P, q);
        s = -0.5;
      }
    }
  }
  // The routines measure from the centre; a point-like segment is its first
  // end point.
  t = s + 0.5;
  return q;
}

double OxBox::segmentSquared(OxVector const& e0, OxVector const& e1, double& t) const {
  double const q = lineSquared(e0, e1 - e0, t);
  if (t < 0.0) {
    t = 0.0;
    OxVector closest;
    return distanceSquaredTo(e0, closest);
  }
  if (t > 1.0) {
    t = 1.0;
    OxVector closest;
    return distanceSquaredTo(e1, closest);
  }
  return q;
}

double OxBox::distanceSquaredTo(OxLineSegment const& segment, double& t, OxVector& closest) const {
  double const q = segmentSquared(segment.endpoint0(), segment.endpoint1(), t);
  distanceSquaredTo(segment.endpoint0() + segment.delta() * t, closest);
  return q;
}

double OxBox::distanceTo(OxLineSegment const& segment) const {
  // The distance alone: the box point nearest the segment is not needed.
  double t = 0.0;
  return std::sqrt(segmentSquared(segment.endpoint0(), segment.endpoint1(), t));
}

bool OxBox::checkIntersect(OxLineSegment const& segment) const { return distanceTo(segment) == 0.0; }

// --- plane ----------------------------------------------------------------------------

bool OxBox::checkIntersect(OxPlane const& plane, double const& tolerance) const {
  OxVector const& n = plane.normal();
  double const d = n.dot(plane.basePoint());
  double min, max;
  projectBox(n, min, max);
  return d - tolerance <= max && min <= d + tolerance;
}

double OxBox::distanceTo(OxPlane const& plane) const {
  if (checkIntersect(plane, 0.0)) return 0.0;
  OxVector const& n = plane.normal();
  double const d = n.dot(plane.basePoint());
  double min, max;
  projectBox(n, min, max);
  double const above = max - d, below = min - d;
  return std::fabs(above) <= std::fabs(below) ? above : below;
}

// --- triangle and rectangle -------------------------------------------------------------

bool OxBox::checkIntersect(OxGeomTriangle const& triangle) const {
  OxVector const& e0 = triangle.edge0();
  OxVector const& e1 = triangle.edge1();
  // The triangle's own plane, unnormalised: it only has to separate.
  OxVector const n = crossOf(e0, e1);
  {
    double const d = n.dot(triangle.origin());
    double min, max;
    projectBox(n, min, max);
    if (d > max || min > d) return false;
  }
  double tMin, tMax, bMin, bMax;
  for (unsigned int i = 0; i < 3; ++i) {
    triangle.projectTriangle(m_axes[i], tMin, tMax);
    double const c = m_primaryFrame.translation().dot(m_axes[i]);
    if (disjoint(tMin, tMax, c - extents()[i], c + extents()[i])) return false;
  }
  OxVector const edges[3] = {e0, e1, e1 - e0};
  for (unsigned int i = 0; i < 3; ++i) {
    for (OxVector const& f : edges) {
      OxVector const w = crossOf(f, m_axes[i]);
      triangle.projectTriangle(w, tMin, tMax);
      projectBox(w, bMin, bMax);
      if (disjoint(tMin, tMax, bMin, bMax)) return false;
    }
  }
  return true;
}

bool OxBox::checkIntersect(OxRectangle const& rectangle, double const& tolerance) const {
  OxVector const& e0 = rectangle.edge0();
  OxVector const& e1 = rectangle.edge1();
  OxVector const n = crossOf(e0, e1);
  {
    double const d = n.dot(rectangle.origin());
    double min, max;
    projectBox(n, min, max);
    if (!(d - tolerance <= max && min <= d + tolerance)) return false;
  }
  double rMin, rMax, bMin, bMax;
  for (unsigned int i = 0; i < 3; ++i) {
    rectangle.projectRectangle(m_axes[i], rMin, rMax);
    double const c = m_primaryFrame.translation().dot(m_axes[i]);
    if (disjoint(rMin - tolerance, rMax + tolerance, c - extents()[i], c + extents()[i])) return false;
  }
  OxVector const edges[2] = {e0, e1};
  for (unsigned int i = 0; i < 3; ++i) {
    for (OxVector const& f : edges) {
      OxVector const w = crossOf(f, m_axes[i]);
      rectangle.projectRectangle(w, rMin, rMax);
      projectBox(w, bMin, bMax);
      if (disjoint(rMin - tolerance, rMax + tolerance, bMin, bMax)) return false;
    }
  }
  return true;
}

void OxBox::faces(std::vector<OxVector> const& v, OxRectangle* out) {
  out[0].setFromPoints(v[0], v[1], v[3]);
  out[1].setFromPoints(v[1], v[2], v[5]);
  out[2].setFromPoints(v[4], v[5], v[7]);
  out[3].setFromPoints(v[0], v[3], v[4]);
  out[4].setFromPoints(v[0], v[1], v[4]);
  out[5].setFromPoints(v[3], v[2], v[7]);
}

// Distance from the box to a flat convex polygon that does not meet it (the
// corners in order; `inside` tells whether a point of the polygon's plane
// lies in the polygon). The nearest pair of two disjoint convex solids
// includes a vertex of one of them or a point on an edge of each: so the
// polygon's edges against the box, and the box's vertices that project into
// the polygon against its plane, cover every case.
template <class Inside>
double OxBox::distanceToDisjointPolygon(OxVector const* corners, unsigned int n, OxVector const& normal,
                                        Inside inside) const {
  double best = 1e300;
  for (unsigned int k = 0; k < n; ++k) {
    double t = 0.0;
    double const q = segmentSquared(corners[k], corners[(k + 1) % n], t);
    if (q < best) best = q;
  }
  double const area = normal.magSquared();
  if (area > 0.0) {
    computeVertices(m_vertices);
    for (OxVector const& v : m_vertices) {
      double const h = normal.dot(v - corners[0]);
      if (h * h >= best * area) continue;
      OxVector const onPlane = v - normal * (h / area);
      if (inside(onPlane)) best = h * h / area;
    }
  }
  return std::sqrt(best);
}

double OxBox::distanceTo(OxGeomTriangle const& triangle) const {
  if (checkIntersect(triangle)) return 0.0;
  OxVector const o = triangle.origin();
  OxVector const corners[3] = {o, o + triangle.edge0(), o + triangle.edge1()};
  OxVector const n = crossOf(triangle.edge0(), triangle.edge1());
  return distanceToDisjointPolygon(corners, 3, n,
                                   [&](OxVector const& p) { return insideConvex(corners, 3, n, p); });
}

double OxBox::distanceTo(OxRectangle const& rectangle) const {
  if (checkIntersect(rectangle, 0.0)) return 0.0;
  OxVector const o = rectangle.origin();
  OxVector const& e0 = rectangle.edge0();
  OxVector const& e1 = rectangle.edge1();
  OxVector const corners[4] = {o, o + e0, o + e0 + e1, o + e1};
  OxVector const n = crossOf(e0, e1);
  return distanceToDisjointPolygon(corners, 4, n,
                                   [&](OxVector const& p) { return insideConvex(corners, 4, n, p); });
}

// --- another box ------------------------------------------------------------------------

namespace {

/// A box's frame in plain vectors: the pair kernel reads them many times,
/// and through the members each read is an indexed XML lookup.
struct BoxFrame {
  OxVector c;
  OxVector a0, a1, a2;
  OxVector e;
  BoxFrame(OxVector const& center, OxXmlVectorVector const& axes, OxVector const& extents)
      : c(center), a0(axes[0]), a1(axes[1]), a2(axes[2]), e(extents) {}

  /// The corners in computeVertices' order and arithmetic.
  void corners(OxVector v[8]) const { boxCorners(c, a0, a1, a2, e, v); }
  /// distanceSquaredTo's value, without the nearest point.
  double pointSquared(OxVector const& p) const {
    OxVector const d = p - c;
    double q = 0.0;
    outside(d.dot(a0), e.x, q);
    outside(d.dot(a1), e.y, q);
    outside(d.dot(a2), e.z, q);
    return q;
  }
  static void outside(double x, double half, double& q) {
    if (x < -half)
      q += (x + half) * (x + half);
    else if (x > half)
      q += (x - half) * (x - half);
  }
  /// projectBox's interval.
  void project(OxVector const& n, double& lo, double& hi) const {
    double const m = n.dot(c);
    double const r = e.x * std::fabs(n.dot(a0)) + e.y * std::fabs(n.dot(a1)) + e.z * std::fabs(n.dot(a2));
    lo = m - r;
    hi = m + r;
  }
  /// Coordinates along the axes of a point given relative to the centre.
  OxVector local(OxVector const& d) const { return OxVector(d.dot(a0), d.dot(a1), d.dot(a2)); }
};

/// Eight vectors made by f(0) .. f(7) in turn, built in place: a plain
/// array of vectors is zeroed first.
template <class F>
[[gnu::always_inline]] inline std::array<OxVector, 8> eachCorner(F f) {
  return {{f(0), f(1), f(2), f(3), f(4), f(5), f(6), f(7)}};
}

/// The squared gap along one axis between the interval of p and q and the
/// slab [-f, f], when positive.
inline void slabGap(double p, double q, double f, double& bound) {
  double const gap = fmaxOf(fminOf(p, q) - f, -f - fmaxOf(p, q));
  if (gap > 0.0) bound += gap * gap;
}

/// The distance of two boxes apart, this one `mine` and the other `theirs`
/// placed by xf, with the other's segmentSquared; for both builds.
template <class SegmentSquared>
[[gnu::always_inline]] inline double apartDistance(BoxFrame const& mine, BoxFrame const& theirs,
                                                   OxCoordinateSystemTransformation const& xf,
                                                   SegmentSquared const& segmentSquared) {
  // A nearest pair of two disjoint boxes holds a vertex of the other box, or
  // a point on an edge of this one. That edge bounds a face of this box
  // whose outer side holds a point of the other box (the nearest point lies
  // on such a face), so only the edges of those faces are measured, each as
  // a segment against the other box in the other box's frame.
  static unsigned int const edges[12][4] = {{0, 1, 0, 4}, {1, 2, 0, 1}, {2, 3, 0, 5}, {3, 0, 0, 3},
                                            {4, 5, 2, 4}, {5, 6, 2, 1}, {6, 7, 2, 5}, {7, 4, 2, 3},
                                            {0, 4, 3, 4}, {1, 5, 1, 4}, {2, 6, 1, 5}, {3, 7, 3, 5}};
  OxVector corners[8];
  mine.corners(corners);
  OxCoordinateSystemTransformation const inverse = xf.inverse();
  std::array<OxVector, 8> const v = eachCorner([&](unsigned int k) { return inverse * corners[k]; });
  // Faces 0 and 2 are the -z and +z faces, 3 and 1 the -x and +x faces, 4
  // and 5 the -y and +y faces. The outward normals of a pair are opposite:
  // rotating and projecting the negated axis gives the negated results
  // exactly, so the -side test reads the +side interval mirrored.
  OxOrientation const& R = inverse.orientation();
  bool facing[6];
  double lo, hi;
  OxVector const nx = R * mine.a0;
  theirs.project(nx, lo, hi);
  facing[1] = hi > nx.dot(v[1]);
  facing[3] = lo < nx.dot(v[0]);
  OxVector const ny = R * mine.a1;
  theirs.project(ny, lo, hi);
  facing[5] = hi > ny.dot(v[3]);
  facing[4] = lo < ny.dot(v[0]);
  OxVector const nz = R * mine.a2;
  theirs.project(nz, lo, hi);
  facing[2] = hi > nz.dot(v[4]);
  facing[0] = lo < nz.dot(v[0]);
  // The other box's vertices first: they are cheap and set a bound that
  // most edges cannot beat.
  double best = 1e300;
  theirs.corners(corners);
  for (OxVector const& w : corners) {
    double const q = mine.pointSquared(xf * w);
    if (q < best) best = q;
  }
  // This box's vertices in the other box's coordinates: the gap between an
  // edge's bounding interval and the other box, axis by axis, bounds the
  // edge's distance from below.
  std::array<OxVector, 8> const local = eachCorner([&](unsigned int k) { return theirs.local(v[k] - theirs.c); });
  OxVector const& f = theirs.e;
  // This box's vertices are points of it too, measured from the same
  // coordinates: a vertex over a face of the other box (a box resting on
  // another) gives the distance that the bounds of its edges then meet, so
  // that no edge is measured.
  for (OxVector const& p : local) {
    double q = 0.0;
    BoxFrame::outside(p.x, f.x, q);
    BoxFrame::outside(p.y, f.y, q);
    BoxFrame::outside(p.z, f.z, q);
    if (q < best) best = q;
  }
  for (auto const& edge : edges) {
    if (!facing[edge[2]] && !facing[edge[3]]) continue;
    OxVector const& p = local[edge[0]];
    OxVector const& q = local[edge[1]];
    // The bound only grows from axis to axis (it adds squares), so it is
    // dropped as soon as it reaches the best distance.
    double bound = 0.0;
    slabGap(p.x, q.x, f.x, bound);
    if (bound >= best) continue;
    slabGap(p.y, q.y, f.y, bound);
    if (bound >= best) continue;
    slabGap(p.z, q.z, f.z, bound);
    if (bound >= best) continue;
    double t = 0.0;
    double const squared = segmentSquared(v[edge[0]], v[edge[1]], t);
    if (squared < best) best = squared;
  }
  return std::sqrt(best);
}

#if OX_HAS_WIDE_DOUBLES
template <class SegmentSquared>
OX_WIDE double wideApartDistance(BoxFrame const& mine, BoxFrame const& theirs,
                                 OxCoordinateSystemTransformation const& xf, SegmentSquared const& segmentSquared) {
  return apartDistance(mine, theirs, xf, segmentSquared);
}
#endif

}  // namespace

double OxBox::distanceTo(OxBox const& other, OxCoordinateSystemTransformation const& xf) const {
  if (checkIntersect(other, xf)) return 0.0;
  BoxFrame const mine(center(), m_axes, extents());
  BoxFrame const theirs(other.center(), other.m_axes, other.extents());
  auto const segmentSquared = [&other](OxVector const& e0, OxVector const& e1, double& t) {
    return other.segmentSquared(e0, e1, t);
  };
#if OX_HAS_WIDE_DOUBLES
  if (OxWideDoubles::available) return wideApartDistance(mine, theirs, xf, segmentSquared);
#endif
  return apartDistance(mine, theirs, xf, segmentSquared);
}
