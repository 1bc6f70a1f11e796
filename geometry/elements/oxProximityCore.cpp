#include "geometry/elements/oxProximityCore.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace OxProximity {

namespace {

constexpr double NearZero = 1e-300;
/// Relative size of a determinant below which two directions are parallel.
constexpr double ParallelTolerance = 1e-14;

inline OxVector crossOf(OxVector const& a, OxVector const& b) {
  return OxVector(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}

inline bool isZero(OxVector const& v) { return v.x == 0.0 && v.y == 0.0 && v.z == 0.0; }

/// Squared distance, relative to the squared size of the coordinates, within
/// which a distance computed for a crossing is rounding: some 1e-14 of it.
constexpr double TouchTolerance = 1e-28;

inline double coordinateSize(OxVector const& p, OxVector const& e0, OxVector const& e1) {
  return p.magSquared() + e0.magSquared() + e1.magSquared();
}

inline double clamp01(double v) { return v < 0.0 ? 0.0 : (v > 1.0 ? 1.0 : v); }

inline bool inside01(double v) { return 0.0 <= v && v <= 1.0; }

/// Keeps the first candidate and replaces it only by a strictly smaller one.
struct Best {
  double value = 0.0;
  bool set = false;
  bool offer(double candidate) {
    if (!set || candidate < value) {
      value = candidate;
      set = true;
      return true;
    }
    return false;
  }
  /// Nothing can beat an exact zero under the strictly-smaller rule.
  bool final() const { return set && value == 0.0; }
};

inline double pointSegmentImpl(Segment const& seg, OxVector const& p, double& s) {
  if (seg.lengthSquared > 0.0) {
    OxVector const d = p - seg.a;
    s = seg.delta.dot(d) / seg.lengthSquared;
    if (s <= 0.0) return d.magSquared();
    if (s >= 1.0) return (p - seg.b).magSquared();
    return (seg.delta * s - d).magSquared();
  }
  s = 0.0;
  return (p - seg.a).magSquared();
}

inline double pointLineImpl(Segment const& seg, OxVector const& p, double& s) {
  if (seg.lengthSquared > 0.0) {
    OxVector const d = p - seg.a;
    s = seg.delta.dot(d) / seg.lengthSquared;
    return (seg.delta * s - d).magSquared();
  }
  s = 1e300;
  return 0.0;
}

inline double lineLineImpl(Segment const& seg0, Segment const& seg1, double& s, double& t) {
  double const b = seg0.delta.dot(seg1.delta);
  double const den = seg0.lengthSquared * seg1.lengthSquared - b * b;
  // Carriers parallel up to rounding count as parallel: the stationary
  // parameters of a determinant that is only rounding noise are arbitrary.
  if (den <= ParallelTolerance * seg0.lengthSquared * seg1.lengthSquared) {
    s = 0.0;
    return pointLineImpl(seg1, seg0.a, t);
  }
  OxVector const w = seg0.a - seg1.a;
  double const e0 = seg0.delta.dot(w);
  double const e1 = seg1.delta.dot(w);
  s = (b * e1 - seg1.lengthSquared * e0) / den;
  t = (seg0.lengthSquared * e1 - b * e0) / den;
  return (w + seg0.delta * s - seg1.delta * t).magSquared();
}

/// `interior`, when given, tells whether the result is the carriers' own
/// closest pair (the one case that depends on the order of the segments, with
/// parallel carriers).
inline double nondegenerateImpl(Segment const& seg0, Segment const& seg1, double& s, double& t,
                                bool* interior = nullptr) {
  double const r = lineLineImpl(seg0, seg1, s, t);
  bool const sIn = inside01(s);
  bool const tIn = inside01(t);
  if (interior) *interior = sIn && tIn;
  if (sIn && tIn) return r;
  if (sIn) {
    bool const low = t < 0.0;
    t = low ? 0.0 : 1.0;
    return pointSegmentImpl(seg0, low ? seg1.a : seg1.b, s);
  }
  if (tIn) {
    bool const low = s < 0.0;
    s = low ? 0.0 : 1.0;
    return pointSegmentImpl(seg1, low ? seg0.a : seg0.b, t);
  }
  double p;
  double best = pointSegmentImpl(seg0, seg1.a, p);
  s = p;
  t = 0.0;
  double d = pointSegmentImpl(seg0, seg1.b, p);
  if (d < best) {
    best = d;
    s = p;
    t = 1.0;
  }
  d = pointSegmentImpl(seg1, seg0.a, p);
  if (d < best) {
    best = d;
    s = 0.0;
    t = p;
  }
  d = pointSegmentImpl(seg1, seg0.b, p);
  if (d < best) {
    best = d;
    s = 1.0;
    t = p;
  }
  return best;
}

inline double segmentSegmentImpl(Segment const& seg0, Segment const& seg1, double& s, double& t) {
  s = 0.0;
  t = 0.0;
  double p;
  if (seg0.degenerate()) {
    double const d = pointSegmentImpl(seg1, seg0.a, p);
    t = clamp01(p);
    return d;
  }
  if (seg1.degenerate()) {
    double const d = pointSegmentImpl(seg0, seg1.a, p);
    s = clamp01(p);
    return d;
  }
  return nondegenerateImpl(seg0, seg1, s, t);
}

/// The edge products of a triangle that its point queries share.
struct EdgeTerms {
  double a00;   ///< E0 . E0
  double a01;   ///< E0 . E1
  double a11;   ///< E1 . E1
  double gram;  ///< a00 a11 - a01^2
  double det;   ///< |gram|
  double den;   ///< a00 - 2 a01 + a11
  EdgeTerms(OxVector const& e0, OxVector const& e1)
      : a00(e0.dot(e0)),
        a01(e0.dot(e1)),
        a11(e1.dot(e1)),
        gram(a00 * a11 - a01 * a01),
        det(std::fabs(gram)),
        den(a00 - 2.0 * a01 + a11) {}
};

/// Point to a triangle with independent edges.
inline double pointTriangleCore(OxVector const& p0, OxVector const& e0, OxVector const& e1,
                                EdgeTerms const& k, OxVector const& q, double& s, double& t) {
  OxVector const D = p0 - q;
  double const a00 = k.a00;
  double const a01 = k.a01;
  double const a11 = k.a11;
  double const b0 = D.dot(e0);
  double const b1 = D.dot(e1);
  double const c = D.dot(D);
  double const det = k.det;
  double const S = a01 * b1 - a11 * b0;
  double const T = a01 * b0 - a00 * b1;
  double const den = k.den;

  auto vertex0 = [&]() {
    s = 0.0;
    t = 0.0;
    return c;
  };
  auto vertex1 = [&]() {
    s = 1.0;
    t = 0.0;
    return a00 + 2.0 * b0 + c;
  };
  auto vertex2 = [&]() {
    s = 0.0;
    t = 1.0;
    return a11 + 2.0 * b1 + c;
  };
  auto edge0 = [&]() {
    s = -b0 / a00;
    t = 0.0;
    return b0 * s + c;
  };
  auto edge1 = [&]() {
    s = 0.0;
    t = -b1 / a11;
    return b1 * t + c;
  };
  auto general = [&]() {
    return s * (a00 * s + a01 * t + 2.0 * b0) + t * (a01 * s + a11 * t + 2.0 * b1) + c;
  };

  double result;
  if (S + T <= det) {
    if (S >= 0.0 && T >= 0.0) {
      s = S / det;
      t = T / det;
      result = general();
    } else if (S >= 0.0) {
      result = b0 >= 0.0 ? vertex0() : (a00 <= -b0 ? vertex1() : edge0());
    } else if (T < 0.0 && b0 < 0.0) {
      result = a00 <= -b0 ? vertex1() : edge0();
    } else {
      result = b1 >= 0.0 ? vertex0() : (a11 <= -b1 ? vertex2() : edge1());
    }
  } else if (S < 0.0) {
    double const w0 = a01 + b0;
    double const w1 = a11 + b1;
    if (w1 > w0) {
      double const n = w1 - w0;
      if (n >= den) {
        result = vertex1();
      } else {
        s = n / den;
        t = 1.0 - s;
        result = general();
      }
    } else {
      result = w1 <= 0.0 ? vertex2() : (b1 >= 0.0 ? vertex0() : edge1());
    }
  } else if (T >= 0.0) {
    double const n = a11 + b1 - a01 - b0;
    if (n <= 0.0) {
      result = vertex2();
    } else if (n >= den) {
      result = vertex1();
    } else {
      s = n / den;
      t = 1.0 - s;
      result = general();
    }
  } else {
    double const w0 = a01 + b1;
    double const w1 = a00 + b0;
    if (w1 > w0) {
      double const n = w1 - w0;
      if (n >= den) {
        result = vertex2();
      } else {
        t = n / den;
        s = 1.0 - t;
        result = general();
      }
    } else {
      result = w1 <= 0.0 ? vertex1() : (b0 >= 0.0 ? vertex0() : edge0());
    }
  }
  return std::fabs(result);
}

inline double pointTriangleImpl(OxVector const& p0, OxVector const& e0, OxVector const& e1, OxVector const& q,
                                double& s, double& t) {
  return pointTriangleCore(p0, e0, e1, EdgeTerms(e0, e1), q, s, t);
}

inline void mapSubstitute(double const st0[2], double const st1[2], double w, double& s, double& t) {
  double const c = clamp01(w);
  s = st0[0] + c * (st1[0] - st0[0]);
  t = st0[1] + c * (st1[1] - st0[1]);
}

/// A non-degenerate triangle with the terms that all its segment and point
/// queries share: its three edges as segments (P0-P1, P0-P2, P1-P2), the edge
/// products and the normal E0 x E1.
struct TriangleTerms {
  Triangle const& tri;
  Segment e[3];
  EdgeTerms edge;
  OxVector N;
  double NN;
  // The edges are built in place: default members first would cost a
  // clearing pass on every query.
  explicit TriangleTerms(Triangle const& t)
      : tri(t),
        e{Segment(t.p0, t.p0 + t.e0), Segment(t.p0, t.p0 + t.e1), Segment(t.p0 + t.e0, t.p0 + t.e1)},
        edge(t.e0, t.e1),
        N(crossOf(t.e0, t.e1)),
        NN(N.dot(N)) {}
};

/// The candidates of a segment-triangle query: the segment against an edge,
/// or an end point against the triangle.
enum Candidate : unsigned char { EdgeE0, EdgeE1, ThirdEdge, EndA, EndB };

/// Which candidates decide the distance of a segment of non-zero length to a
/// non-degenerate triangle, in their order of evaluation. Returns true, with
/// (r, s, t) of the crossing, when the segment pierces the triangle.
inline bool segmentCandidates(TriangleTerms const& tt, Segment const& seg, Candidate list[5], int& count,
                              double& rOut, double& sOut, double& tOut) {
  OxVector const& d = seg.delta;
  OxVector const D = tt.tri.p0 - seg.a;
  double const a00 = seg.lengthSquared;
  double const a01 = -d.dot(tt.tri.e0);
  double const a02 = -d.dot(tt.tri.e1);
  double const a11 = tt.edge.a00;
  double const a12 = tt.edge.a01;
  double const a22 = tt.edge.a11;
  double const b0 = D.dot(d);
  double const b1 = D.dot(tt.tri.e0);
  double const b2 = D.dot(tt.tri.e1);
  double const dn = d.dot(tt.N);
  count = 0;

  // Parallel to the plane up to rounding (a zero-length segment never gets here).
  if (dn * dn <= ParallelTolerance * a00 * tt.NN) {
    list[0] = EdgeE0;
    list[1] = EdgeE1;
    list[2] = ThirdEdge;
    list[3] = EndA;
    list[4] = EndB;
    count = 5;
    return false;
  }
  double const c00 = tt.edge.gram;
  double const c01 = a02 * a12 - a01 * a22;
  double const c02 = a01 * a12 - a02 * a11;
  double const c11 = a00 * a22 - a02 * a02;
  double const c12 = a02 * a01 - a00 * a12;
  double const c22 = a00 * a11 - a01 * a01;
  double const inv = 1.0 / (a00 * c00 + a01 * c01 + a02 * c02);
  double const q0 = b0 * inv;
  double const q1 = -b1 * inv;
  double const q2 = -b2 * inv;
  double const r = c00 * q0 + c01 * q1 + c02 * q2;
  double const s = c01 * q0 + c11 * q1 + c12 * q2;
  double const t = c02 * q0 + c12 * q1 + c22 * q2;

  bool pierced = false;
  if (s + t <= 1.0) {
    if (s < 0.0) {
      list[count++] = EdgeE1;
      if (t < 0.0) list[count++] = EdgeE0;
    } else if (t < 0.0) {
      list[count++] = EdgeE0;
    } else {
      pierced = true;
    }
  } else if (s < 0.0) {
    list[count++] = EdgeE1;
    list[count++] = ThirdEdge;
  } else if (t >= 0.0) {
    list[count++] = ThirdEdge;
  } else {
    list[count++] = EdgeE0;
    list[count++] = ThirdEdge;
  }
  if (r < 0.0) {
    list[count++] = EndA;
  } else if (r <= 1.0) {
    if (pierced) {
      rOut = r;
      sOut = s;
      tOut = t;
      return true;
    }
  } else {
    list[count++] = EndB;
  }
  return false;
}

/// The squared distance of one candidate with its (r, s, t).
inline double segmentCandidate(TriangleTerms const& tt, Segment const& seg, Candidate c, double& r, double& s,
                               double& t) {
  double u;
  r = s = t = 0.0;
  switch (c) {
    case EdgeE0: {
      double const value = segmentSegmentImpl(seg, tt.e[0], r, u);
      s = u;
      return value;
    }
    case EdgeE1: {
      double const value = segmentSegmentImpl(seg, tt.e[1], r, u);
      t = u;
      return value;
    }
    case ThirdEdge: {
      double const value = segmentSegmentImpl(seg, tt.e[2], r, u);
      s = 1.0 - u;
      t = u;
      return value;
    }
    case EndA:
      return pointTriangleCore(tt.tri.p0, tt.tri.e0, tt.tri.e1, tt.edge, seg.a, s, t);
    default:
      r = 1.0;
      return pointTriangleCore(tt.tri.p0, tt.tri.e0, tt.tri.e1, tt.edge, seg.b, s, t);
  }
}

/// Segment of non-zero length to a non-degenerate triangle.
double segmentTriangleImpl(TriangleTerms const& tt, Segment const& seg, double& rOut, double& sOut,
                           double& tOut) {
  Candidate list[5];
  int count;
  if (segmentCandidates(tt, seg, list, count, rOut, sOut, tOut)) return 0.0;
  Best best;
  for (int i = 0; i < count && !best.final(); ++i) {
    double r, s, t;
    if (best.offer(segmentCandidate(tt, seg, list[i], r, s, t))) {
      rOut = r;
      sOut = s;
      tOut = t;
    }
  }
  return best.value;
}

/// Segment to any triangle; terms, when given, are those of tri (never for a
/// degenerate one).
double segmentTriangleDispatch(Triangle const& tri, TriangleTerms const* terms, Segment const& seg, double& r,
                               double& s, double& t) {
  if (seg.degenerate()) {
    r = 0.0;
    return pointTriangle(tri, seg.a, s, t);
  }
  if (tri.degenerate) {
    Segment sub;
    double st0[2], st1[2], w;
    tri.substituteSegment(sub, st0, st1);
    double const d = segmentSegmentImpl(seg, sub, r, w);
    mapSubstitute(st0, st1, w, s, t);
    return d;
  }
  if (terms) return segmentTriangleImpl(*terms, seg, r, s, t);
  TriangleTerms const own(tri);
  return segmentTriangleImpl(own, seg, r, s, t);
}

inline bool separated(double min0, double max0, double min1, double max1) {
  return min1 > max0 || min0 > max1;
}

inline void projectPoints(OxVector const* v, int n, OxVector const& axis, double& minimum, double& maximum) {
  minimum = maximum = axis.dot(v[0]);
  for (int i = 1; i < n; ++i) {
    double const d = axis.dot(v[i]);
    if (d < minimum)
      minimum = d;
    else if (d > maximum)
      maximum = d;
  }
}

/// Signed distance of p from the plane through base with normal n, sign of
/// n . (p - base) times the length to the foot point.
inline double signedPlaneDistance(OxVector const& base, OxVector const& n, OxVector const& p) {
  double const dn = n.dot(p - base);
  OxVector const foot = p - n * (dn / n.magSquared());
  double const m = (foot - p).mag();
  return dn > 0.0 ? m : (dn < 0.0 ? -m : 0.0);
}

inline OxVector projectOnPlane(Disk const& disk, OxVector const& p) {
  return p - disk.normal * disk.normal.dot(p - disk.center);
}

/// The point of the disk (radius taken as |R|) nearest to p.
inline OxVector nearestDiskPoint(Disk const& disk, OxVector const& p) {
  OxVector const v = p - disk.center;
  OxVector const w = v - disk.normal * v.dot(disk.normal);
  double const rho = w.mag();
  double const radius = std::fabs(disk.radius);
  if (rho <= radius) return disk.center + w;
  return disk.center + w * (radius / rho);
}

/// The closest pair of a triangle pair found so far: its squared distance,
/// (s, t) on tri0 and (u, v) on tri1. The first offer is taken whatever its
/// value (as the ordered search takes its first candidate, even a NaN), a
/// later one only when strictly smaller.
struct TrianglePairPick {
  double value = std::numeric_limits<double>::infinity();
  double s = 0.0, t = 0.0, u = 0.0, v = 0.0;
  bool set = false;

  bool beatenBy(double candidate) const { return !set || candidate < value; }
  void take(double candidate, double s0, double t0, double u0, double v0) {
    set = true;
    value = candidate;
    s = s0;
    t = t0;
    u = u0;
    v = v0;
  }
};

/// Edge k of a triangle (as in TriangleTerms) runs from vertex EdgeFrom[k] to
/// vertex EdgeTo[k].
constexpr int EdgeFrom[3] = {0, 0, 1};
constexpr int EdgeTo[3] = {1, 2, 2};

/// The triangle parameters of the point at w along edge k.
inline void edgePoint(int k, double w, double& s, double& t) {
  s = k == 0 ? w : (k == 1 ? 0.0 : 1.0 - w);
  t = k == 0 ? 0.0 : w;
}

/// The triangle parameters of vertex k.
inline void vertexPoint(int k, double& s, double& t) {
  s = k == 1 ? 1.0 : 0.0;
  t = k == 2 ? 1.0 : 0.0;
}

/// Query k < 3 measures edge k of tri0 against tri1, query k >= 3 edge k - 3
/// of tri1 against tri0; (r, p, q) are the segment query's outputs.
inline void offerQuery(TrianglePairPick& pick, int k, double d, double r, double p, double q) {
  if (!pick.beatenBy(d)) return;
  double e0, e1;
  edgePoint(k % 3, r, e0, e1);
  if (k < 3)
    pick.take(d, e0, e1, p, q);
  else
    pick.take(d, p, q, e0, e1);
}

/// Every query in order, each stopping at an exact zero (nothing can beat it).
void orderedTriangleTriangle(TriangleTerms const& terms0, TriangleTerms const& terms1,
                             TrianglePairPick& pick) {
  for (int k = 0; k < 6 && pick.value != 0.0; ++k) {
    double r = 0.0, p = 0.0, q = 0.0;
    double const d = k < 3 ? segmentTriangleDispatch(terms1.tri, &terms1, terms0.e[k], r, p, q)
                           : segmentTriangleDispatch(terms0.tri, &terms0, terms1.e[k - 3], r, p, q);
    offerQuery(pick, k, d, r, p, q);
  }
}

// Written to compile to min/max instructions: the inputs are random, so
// branches would mispredict.
inline double least(double a, double b) { return b < a ? b : a; }
inline double most(double a, double b) { return b > a ? b : a; }

/// The largest coordinate magnitude of the vertices of both triangles; NaN
/// when a coordinate is NaN.
inline double coordinateScale(TriangleTerms const& terms0, TriangleTerms const& terms1) {
  // Branch-free: a NaN shows in the sum of the magnitudes, not in the
  // maximum (which passes it over).
  double m = 0.0;
  double sum = 0.0;
  auto widen = [&m, &sum](OxVector const& v) {
    double const x = std::fabs(v.x), y = std::fabs(v.y), z = std::fabs(v.z);
    m = most(most(m, x), most(y, z));
    sum += x + y + z;
  };
  for (TriangleTerms const* tt : {&terms0, &terms1}) {
    widen(tt->e[0].a);
    widen(tt->e[0].b);
    widen(tt->e[1].b);
  }
  return sum != sum ? sum : m;
}

/// The direct search needs finite coordinates whose squares and products stay
/// normal numbers, edges of non-zero length, and triangles whose edges are
/// not within 1e-3 rad of parallel: their normals are then accurate enough
/// for the plane tests, and no candidate value is NaN.
inline bool wellShaped(TriangleTerms const& terms0, TriangleTerms const& terms1) {
  double const scale = coordinateScale(terms0, terms1);
  if (!(scale >= 1e-50 && scale <= 1e40)) return false;
  for (TriangleTerms const* tt : {&terms0, &terms1}) {
    if (tt->tri.degenerate || !(tt->NN >= 1e-6 * (tt->edge.a00 * tt->edge.a11)) || tt->NN < 1e-200)
      return false;
    for (Segment const& edge : tt->e)
      if (edge.degenerate()) return false;
  }
  return true;
}

/// Two well-shaped triangles measured through the features that can hold
/// their closest pair, with the parameters of the query that finds it.
/// Crossing triangles: an edge pierces the other triangle, found in query
/// order by the segment query's own solve on the edges that reach across the
/// other plane. Otherwise the closest pair is a vertex over the inside of the
/// other face or a pair of edges; the search ends at the first feature pair
/// that proves itself closest, and skips the edge pairs that keep farther
/// from a triangle's plane than the best value found.
void directTriangleTriangle(TriangleTerms const& terms0, TriangleTerms const& terms1,
                            TrianglePairPick& pick) {
  TriangleTerms const* tt[2] = {&terms0, &terms1};
  OxVector const* V[2][3] = {{&terms0.e[0].a, &terms0.e[0].b, &terms0.e[1].b},
                             {&terms1.e[0].a, &terms1.e[0].b, &terms1.e[1].b}};
  // h[i][k]: vertex k of triangle i over the other's plane, in units of the
  // other's normal length.
  double h[2][3];
  bool reaches[2];    // triangle i meets the other's plane
  bool onOneSide[2];  // it has no vertex strictly on one side of it
  int nearest[2];     // its vertex nearest to that plane
  for (int i = 0; i < 2; ++i) {
    OxVector const& N = tt[1 - i]->N;
    OxVector const& base = *V[1 - i][0];
    for (int k = 0; k < 3; ++k) h[i][k] = N.dot(*V[i][k] - base);
    double const low = least(least(h[i][0], h[i][1]), h[i][2]);
    double const high = most(most(h[i][0], h[i][1]), h[i][2]);
    reaches[i] = low <= 0.0 && high >= 0.0;
    onOneSide[i] = low >= 0.0 || high <= 0.0;
    double const m0 = std::fabs(h[i][0]), m1 = std::fabs(h[i][1]), m2 = std::fabs(h[i][2]);
    nearest[i] = m1 < m0 ? (m2 < m1 ? 2 : 1) : (m2 < m0 ? 2 : 0);
  }

  if (reaches[0] && reaches[1]) {
    for (int k = 0; k < 6; ++k) {
      int const i = k < 3 ? 0 : 1;
      int const edge = k % 3;
      if (h[i][EdgeFrom[edge]] * h[i][EdgeTo[edge]] > 0.0) continue;
      Candidate list[5];
      int count;
      double r, p, q;
      if (segmentCandidates(*tt[1 - i], tt[i]->e[edge], list, count, r, p, q)) {
        offerQuery(pick, k, 0.0, r, p, q);
        return;
      }
    }
  }

  // A vertex over the inside of the other face holds the closest pair only
  // when it is its triangle's nearest to the face's plane, the triangle on
  // one side of it; then it does. (Where another vertex is as near, an edge
  // of that height crosses over the face's boundary, and the edge pairs find
  // the same distance.)
  for (int i = 0; i < 2; ++i) {
    if (!onOneSide[i]) continue;
    TriangleTerms const& face = *tt[1 - i];
    EdgeTerms const& e = face.edge;
    int const k = nearest[i];
    OxVector const D = face.tri.p0 - *V[i][k];
    double const b0 = D.dot(face.tri.e0);
    double const b1 = D.dot(face.tri.e1);
    double const S = e.a01 * b1 - e.a11 * b0;
    double const T = e.a01 * b0 - e.a00 * b1;
    // The point query's interior case.
    if (!(S >= 0.0 && T >= 0.0 && S + T <= e.det)) continue;
    double a, b, c, d;
    double const value = pointTriangleCore(face.tri.p0, face.tri.e0, face.tri.e1, e, *V[i][k], a, b);
    vertexPoint(k, c, d);
    if (i == 0)
      pick.take(value, c, d, a, b);
    else
      pick.take(value, a, b, c, d);
    return;
  }

  // The edge pair facing each other along the line joining the vertex sums
  // first: it is most often the closest, and its test then ends the search.
  OxVector const axis = (*V[1][0] + *V[1][1] + *V[1][2]) - (*V[0][0] + *V[0][1] + *V[0][2]);
  double const a0 = axis.dot(*V[0][0]), a1 = axis.dot(*V[0][1]), a2 = axis.dot(*V[0][2]);
  double const b0 = axis.dot(*V[1][0]), b1 = axis.dot(*V[1][1]), b2 = axis.dot(*V[1][2]);
  // The edge opposite vertex v is edge 2 - v.
  int const back0 = a1 < a0 ? (a2 < a1 ? 2 : 1) : (a2 < a0 ? 2 : 0);
  int const front1 = b1 > b0 ? (b2 > b1 ? 2 : 1) : (b2 > b0 ? 2 : 0);
  int const first = (2 - back0) * 3 + (2 - front1);

  // Edge k of tri0 against edge j of tri1; true when the pair's closest
  // points are those of the triangles. The closest points of two segments
  // leave each segment behind the plane through its point normal to the
  // joining vector; with the third vertices behind too, the planes separate
  // the triangles.
  auto measure = [&](int k, int j) {
    Segment const& seg0 = terms0.e[k];
    Segment const& seg1 = terms1.e[j];
    double r, w;
    double const value = nondegenerateImpl(seg0, seg1, r, w);
    if (!pick.beatenBy(value)) return false;
    double s, t, u, v;
    edgePoint(k, r, s, t);
    edgePoint(j, w, u, v);
    pick.take(value, s, t, u, v);
    OxVector const P = seg0.pointAt(r);
    OxVector const Q = seg1.pointAt(w);
    OxVector const PQ = Q - P;
    return (*V[0][2 - k] - P).dot(PQ) <= 0.0 && (*V[1][2 - j] - Q).dot(PQ) >= 0.0;
  };
  if (measure(first / 3, first % 3)) return;

  // Squared heights over the other plane of the edges that stay on one side
  // of it: lower bounds of their edge pairs.
  double edgeBound[2][3];
  for (int i = 0; i < 2; ++i) {
    double const inv = 1.0 / tt[1 - i]->NN;
    for (int k = 0; k < 3; ++k) {
      double const from = h[i][EdgeFrom[k]], to = h[i][EdgeTo[k]];
      double const near = least(std::fabs(from), std::fabs(to));
      edgeBound[i][k] = from * to > 0.0 ? near * near * inv : 0.0;
    }
  }
  for (int pair = 0; pair < 9; ++pair) {
    if (pair == first) continue;
    if (pick.value == 0.0) return;
    int const k = pair / 3;
    int const j = pair % 3;
    if (most(edgeBound[0][k], edgeBound[1][j]) >= pick.value) continue;
    if (measure(k, j)) return;
  }
}

}  // namespace

OxVector Segment::pointAt(double s) const {
  if (s <= 0.0) return a;
  if (s >= 1.0) return b;
  return a + delta * s;
}

Triangle::Triangle(OxVector const& origin, OxVector const& edge0, OxVector const& edge1)
    : p0(origin), e0(edge0), e1(edge1) {
  updateDegenerate();
}

void Triangle::updateDegenerate() {
  // Collinear vertices given in decimals leave a cross product of rounding
  // noise, on which the face formulas divide noise by noise.
  OxVector const n = crossOf(e0, e1);
  degenerate = n.magSquared() <= ParallelTolerance * e0.magSquared() * e1.magSquared();
}

void Triangle::substituteSegment(Segment& out, double st0[2], double st1[2]) const {
  OxVector const v1 = p1();
  OxVector const v2 = p2();
  // P0-P2 unless P1 lies strictly farther from P0; then the pair P1-P2 when it
  // is strictly longer still (P0 between the other two).
  OxVector const* from = &p0;
  OxVector const* to = &v2;
  double fromST[2] = {0.0, 0.0};
  double toST[2] = {0.0, 1.0};
  double length = p0.distanceTo(v2);
  double const l01 = p0.distanceTo(v1);
  if (l01 > length) {
    to = &v1;
    toST[0] = 1.0;
    toST[1] = 0.0;
    length = l01;
  }
  if (v1.distanceTo(v2) > length) {
    from = &v1;
    to = &v2;
    fromST[0] = 1.0;
    toST[0] = 0.0;
    toST[1] = 1.0;
  }
  out.set(*from, *to);
  st0[0] = fromST[0];
  st0[1] = fromST[1];
  st1[0] = toST[0];
  st1[1] = toST[1];
}

OxVector Rectangle::pointAt(double s, double t) const {
  OxVector out = s <= 0.0 ? o : (s >= 1.0 ? o + e0 : o + e0 * s);
  if (t >= 1.0)
    out += e1;
  else if (t > 0.0)
    out += e1 * t;
  return out;
}

void Rectangle::project(OxVector const& axis, double& minimum, double& maximum) const {
  OxVector const corners[4] = {o, o + e0, o + e1, o + e0 + e1};
  projectPoints(corners, 4, axis, minimum, maximum);
}

double pointSegment(Segment const& seg, OxVector const& p, double& s) { return pointSegmentImpl(seg, p, s); }

double pointSegment(Segment const& seg, OxVector const& p) {
  double s;
  return pointSegmentImpl(seg, p, s);
}

double pointLine(Segment const& seg, OxVector const& p, double& s) { return pointLineImpl(seg, p, s); }

double lineLine(Segment const& seg0, Segment const& seg1, double& s, double& t) {
  return lineLineImpl(seg0, seg1, s, t);
}

double segmentSegment(Segment const& seg0, Segment const& seg1, double& s, double& t) {
  return segmentSegmentImpl(seg0, seg1, s, t);
}

double segmentSegment(Segment const& seg0, Segment const& seg1) {
  double s, t;
  return segmentSegmentImpl(seg0, seg1, s, t);
}

double nondegenerateSegmentSegment(Segment const& seg0, Segment const& seg1, double& s, double& t) {
  return nondegenerateImpl(seg0, seg1, s, t);
}

double pointRectangle(Rectangle const& rect, OxVector const& p, double& s, double& t) {
  OxVector const d = rect.o - p;
  double const a0 = rect.e0.magSquared();
  double const a1 = rect.e1.magSquared();
  double const b0 = d.dot(rect.e0);
  double const b1 = d.dot(rect.e1);
  double q = d.magSquared();
  // An edge of zero length contributes nothing: its parameter is 0.
  if (-b0 < 0.0 || a0 == 0.0) {
    s = 0.0;
  } else if (-b0 <= a0) {
    s = -b0 / a0;
    q += s * b0;
  } else {
    s = 1.0;
    q += 2.0 * b0 + a0;
  }
  if (-b1 < 0.0 || a1 == 0.0) {
    t = 0.0;
  } else if (-b1 <= a1) {
    t = -b1 / a1;
    q += t * b1;
  } else {
    t = 1.0;
    q += 2.0 * b1 + a1;
  }
  return std::fabs(q);
}

double segmentRectangle(Rectangle const& rect, Segment const& seg, double& uOut, double& sOut, double& tOut) {
  OxVector const& e0 = rect.e0;
  OxVector const& e1 = rect.e1;
  OxVector const& d = seg.delta;
  double const a = seg.lengthSquared;
  double const a0 = e0.magSquared();
  double const a1 = e1.magSquared();
  OxVector const D = rect.o - seg.a;
  double const b0 = e0.dot(d);
  double const b1 = e1.dot(d);
  double const c = d.dot(D);
  double const f0 = e0.dot(D);
  double const f1 = e1.dot(D);
  double const det = a * a0 * a1 - b0 * b0 * a1 - b1 * b1 * a0;

  enum Candidate { EdgeS0, EdgeS1, EdgeT0, EdgeT1, End0, End1 };
  Candidate list[6];
  int count = 0;
  // Parallel to the plane up to rounding, or an element of zero extent.
  if (std::fabs(det) < NearZero || std::fabs(det) <= ParallelTolerance * a * a0 * a1) {
    list[0] = EdgeT0;
    list[1] = EdgeS0;
    list[2] = EdgeT1;
    list[3] = EdgeS1;
    list[4] = End0;
    list[5] = End1;
    count = 6;
  } else {
    double const u = (a0 * a1 * c - a1 * b0 * f0 - a0 * b1 * f1) / det;
    double const s = (-(a * a1 - b1 * b1) * f0 - b0 * b1 * f1 + a1 * b0 * c) / det;
    double const t = (-b0 * b1 * f0 - (a * a0 - b0 * b0) * f1 + a0 * b1 * c) / det;
    bool const uIn = inside01(u);
    bool const sIn = inside01(s);
    bool const tIn = inside01(t);
    if (uIn && sIn && tIn) {
      uOut = u;
      sOut = s;
      tOut = t;
      // The residual itself, not its expansion, which loses the digits of a
      // value near 0 to cancellation.
      return (D + e0 * s + e1 * t - d * u).magSquared();
    }
    if (!sIn) list[count++] = s < 0.0 ? EdgeS0 : EdgeS1;
    if (!tIn) list[count++] = t < 0.0 ? EdgeT0 : EdgeT1;
    if (!uIn) list[count++] = u < 0.0 ? End0 : End1;
  }

  Best best;
  Segment edge;
  for (int i = 0; i < count && !best.final(); ++i) {
    double u = 0.0, s = 0.0, t = 0.0, value;
    switch (list[i]) {
      case EdgeS0:
        edge.set(rect.o, rect.o + e1);
        value = segmentSegmentImpl(seg, edge, u, t);
        break;
      case EdgeS1: {
        OxVector const from = rect.o + e0;
        edge.set(from, from + e1);
        value = segmentSegmentImpl(seg, edge, u, t);
        s = 1.0;
        break;
      }
      case EdgeT0:
        edge.set(rect.o, rect.o + e0);
        value = segmentSegmentImpl(seg, edge, u, s);
        break;
      case EdgeT1: {
        OxVector const from = rect.o + e1;
        edge.set(from, from + e0);
        value = segmentSegmentImpl(seg, edge, u, s);
        t = 1.0;
        break;
      }
      case End0:
        value = pointRectangle(rect, seg.a, s, t);
        break;
      default:
        value = pointRectangle(rect, seg.b, s, t);
        u = 1.0;
        break;
    }
    if (best.offer(value)) {
      uOut = u;
      sOut = s;
      tOut = t;
    }
  }
  return std::fabs(best.value);
}

double rectangleRectangle(Rectangle const& rect0, Rectangle const& rect1, double& s0, double& t0, double& s1,
                          double& t1) {
  Best best;
  Segment edge;
  double u, s, t;
  // Candidates 0-3: the edges of rect0 against rect1; 4-7: those of rect1
  // against rect0.
  OxVector const c01 = rect0.o + rect0.e0;
  OxVector const c02 = rect0.o + rect0.e1;
  OxVector const c11 = rect1.o + rect1.e0;
  OxVector const c12 = rect1.o + rect1.e1;
  for (int k = 0; k < 8 && !best.final(); ++k) {
    double value;
    switch (k) {
      case 0:
        edge.set(rect0.o, c01);
        break;
      case 1:
        edge.set(rect0.o, c02);
        break;
      case 2:
        edge.set(c01, c01 + rect0.e1);
        break;
      case 3:
        edge.set(c02, c02 + rect0.e0);
        break;
      case 4:
        edge.set(rect1.o, c11);
        break;
      case 5:
        edge.set(rect1.o, c12);
        break;
      case 6:
        edge.set(c11, c11 + rect1.e1);
        break;
      default:
        edge.set(c12, c12 + rect1.e0);
        break;
    }
    value = segmentRectangle(k < 4 ? rect1 : rect0, edge, u, s, t);
    if (!best.offer(value)) continue;
    switch (k) {
      case 0:
        s0 = u;
        t0 = 0.0;
        s1 = s;
        t1 = t;
        break;
      case 1:
        s0 = 0.0;
        t0 = u;
        s1 = s;
        t1 = t;
        break;
      case 2:
        s0 = 1.0;
        t0 = u;
        s1 = s;
        t1 = t;
        break;
      case 3:
        s0 = u;
        t0 = 1.0;
        s1 = s;
        t1 = t;
        break;
      case 4:
        s0 = s;
        t0 = t;
        s1 = u;
        t1 = 0.0;
        break;
      case 5:
        s0 = s;
        t0 = t;
        s1 = 0.0;
        t1 = u;
        break;
      case 6:
        s0 = s;
        t0 = t;
        s1 = 1.0;
        t1 = u;
        break;
      default:
        s0 = s;
        t0 = t;
        s1 = u;
        t1 = 1.0;
        break;
    }
  }
  return best.value;
}

bool rectangleTriangleOverlap(Rectangle const& rect, Triangle const& tri) {
  OxVector const V[3] = {tri.p0, tri.p0 + tri.e0, tri.p0 + tri.e1};
  OxVector const R0 = rect.o;
  OxVector const R1 = rect.o + rect.e0;
  OxVector const R2 = rect.o + rect.e1;
  OxVector const R3 = rect.o + rect.e0 + rect.e1;
  OxVector const E[4] = {R2 - R0, R3 - R2, R1 - R3, R0 - R1};
  OxVector const F[3] = {V[1] - V[0], V[2] - V[1], V[0] - V[2]};
  double triMin, triMax, rectMin, rectMax;

  OxVector const nR = crossOf(E[0], E[1]);
  double const dR = nR.dot(R0);
  projectPoints(V, 3, nR, triMin, triMax);
  if (triMin > dR || dR > triMax) return false;

  OxVector const nT = crossOf(F[0], F[1]);
  // Without a normal the axes below vanish, or point anywhere when they are
  // rounding noise.
  if (tri.degenerate || isZero(nR) || isZero(nT)) {
    double s, t, u, v;
    return triangleRectangle(tri, rect, s, t, u, v) <=
           TouchTolerance * (coordinateSize(tri.p0, tri.e0, tri.e1) + coordinateSize(rect.o, rect.e0, rect.e1));
  }
  auto separatedOn = [&](OxVector const& axis) {
    projectPoints(V, 3, axis, triMin, triMax);
    rect.project(axis, rectMin, rectMax);
    return separated(triMin, triMax, rectMin, rectMax);
  };
  if (crossOf(nR, nT).magSquared() >= nT.magSquared() * nR.magSquared() * NearZero) {
    double const dT = nT.dot(V[0]);
    rect.project(nT, rectMin, rectMax);
    if (rectMin > dT || dT > rectMax) return false;
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 4; ++j)
        if (separatedOn(crossOf(F[i], E[j]))) return false;
    return true;
  }
  for (int i = 0; i < 3; ++i)
    if (separatedOn(crossOf(nR, F[i]))) return false;
  for (int j = 0; j < 4; ++j)
    if (separatedOn(crossOf(nT, E[j]))) return false;
  return true;
}

double pointTriangle(Triangle const& tri, OxVector const& q, double& s, double& t) {
  if (tri.degenerate) {
    Segment sub;
    double st0[2], st1[2], w;
    tri.substituteSegment(sub, st0, st1);
    double const d = pointSegmentImpl(sub, q, w);
    mapSubstitute(st0, st1, w, s, t);
    return d;
  }
  return pointTriangleImpl(tri.p0, tri.e0, tri.e1, q, s, t);
}

double segmentTriangle(Triangle const& tri, Segment const& seg, double& r, double& s, double& t) {
  return segmentTriangleDispatch(tri, nullptr, seg, r, s, t);
}

double triangleTriangle(Triangle const& tri0, Triangle const& tri1, double& s, double& t, double& u,
                        double& v) {
  if (tri0.degenerate) {
    Segment sub;
    double st0[2], st1[2], r;
    tri0.substituteSegment(sub, st0, st1);
    double const d = segmentTriangle(tri1, sub, r, u, v);
    mapSubstitute(st0, st1, r, s, t);
    return std::fabs(d);
  }
  TriangleTerms const terms0(tri0);
  TriangleTerms const terms1(tri1);
  TrianglePairPick pick;
  if (wellShaped(terms0, terms1))
    directTriangleTriangle(terms0, terms1, pick);
  else
    orderedTriangleTriangle(terms0, terms1, pick);
  s = pick.s;
  t = pick.t;
  u = pick.u;
  v = pick.v;
  return std::fabs(pick.value);
}

double triangleRectangle(Triangle const& tri, Rectangle const& rect, double& s, double& t, double& u,
                         double& v) {
  double r, p, q;
  if (tri.degenerate) {
    Segment sub;
    double st0[2], st1[2];
    tri.substituteSegment(sub, st0, st1);
    double const d = segmentRectangle(rect, sub, r, u, v);
    mapSubstitute(st0, st1, r, s, t);
    return d;
  }
  TriangleTerms const terms(tri);
  Best best;
  for (int k = 0; k < 3 && !best.final(); ++k) {
    if (!best.offer(segmentRectangle(rect, terms.e[k], r, p, q))) continue;
    s = k == 0 ? r : (k == 1 ? 0.0 : 1.0 - r);
    t = k == 0 ? 0.0 : r;
    u = p;
    v = q;
  }
  Segment edge;
  OxVector const c1 = rect.o + rect.e0;
  OxVector const c2 = rect.o + rect.e1;
  for (int k = 0; k < 4 && !best.final(); ++k) {
    switch (k) {
      case 0:
        edge.set(rect.o, c1);
        break;
      case 1:
        edge.set(rect.o, c2);
        break;
      case 2:
        edge.set(c2, c2 + rect.e0);
        break;
      default:
        edge.set(c1, c1 + rect.e1);
        break;
    }
    if (!best.offer(segmentTriangleDispatch(tri, &terms, edge, r, p, q))) continue;
    switch (k) {
      case 0:
        u = r;
        v = 0.0;
        break;
      case 1:
        u = 0.0;
        v = r;
        break;
      case 2:
        u = r;
        v = 1.0;
        break;
      default:
        u = 1.0;
        v = r;
        break;
    }
    s = p;
    t = q;
  }
  return std::fabs(best.value);
}

void projectTriangle(Triangle const& tri, OxVector const& axis, double& minimum, double& maximum) {
  OxVector const v[3] = {tri.p0, tri.p0 + tri.e0, tri.p0 + tri.e1};
  projectPoints(v, 3, axis, minimum, maximum);
}

bool triangleTriangleOverlap(Triangle const& tri0, Triangle const& tri1) {
  OxVector const V0[3] = {tri0.p0, tri0.p0 + tri0.e0, tri0.p0 + tri0.e1};
  OxVector const V1[3] = {tri1.p0, tri1.p0 + tri1.e0, tri1.p0 + tri1.e1};
  OxVector const D0[3] = {V0[1] - V0[0], V0[2] - V0[1], V0[0] - V0[2]};
  OxVector const D1[3] = {V1[1] - V1[0], V1[2] - V1[1], V1[0] - V1[2]};
  OxVector const N0 = crossOf(D0[0], D0[1]);
  OxVector const N1 = crossOf(D1[0], D1[1]);
  // A point or a segment has no normal: the axes built from the normals
  // vanish, or point anywhere when they are rounding noise.
  bool const flat0 = tri0.degenerate || isZero(N0);
  if (flat0 || tri1.degenerate || isZero(N1)) {
    double s, t, u, v;
    return (flat0 ? triangleTriangle(tri0, tri1, s, t, u, v) : triangleTriangle(tri1, tri0, s, t, u, v)) <=
           TouchTolerance * (coordinateSize(tri0.p0, tri0.e0, tri0.e1) + coordinateSize(tri1.p0, tri1.e0, tri1.e1));
  }
  double min0, max0, min1, max1;
  auto separatedOn = [&](OxVector const& axis) {
    projectPoints(V0, 3, axis, min0, max0);
    projectPoints(V1, 3, axis, min1, max1);
    return separated(min0, max0, min1, max1);
  };

  double const c0 = N0.dot(V0[0]);
  projectPoints(V1, 3, N0, min1, max1);
  if (c0 < min1 || c0 > max1) return false;

  OxVector const M = crossOf(N0, N1);
  if (M.dot(M) >= NearZero * N0.dot(N0) * N1.dot(N1)) {
    double const c1 = N1.dot(V1[0]);
    projectPoints(V0, 3, N1, min0, max0);
    if (c1 < min0 || c1 > max0) return false;
    for (int j = 0; j < 3; ++j)
      for (int i = 0; i < 3; ++i)
        if (separatedOn(crossOf(D0[i], D1[j]))) return false;
    return true;
  }
  for (int i = 0; i < 3; ++i)
    if (separatedOn(crossOf(N0, D0[i]))) return false;
  for (int j = 0; j < 3; ++j)
    if (separatedOn(crossOf(N1, D1[j]))) return false;
  return true;
}

bool segmentPiercesTriangle(Triangle const& tri, Segment const& seg, double& hitDistance) {
  if (tri.degenerate) return false;
  OxVector const N = crossOf(tri.e0, tri.e1);
  double const a = (tri.p0 - seg.a).dot(N);
  double const b = seg.delta.dot(N);
  if (b == 0.0) return false;
  double const r = a / b;
  if (!(0.0 <= r && r <= 1.0)) return false;
  OxVector const X = seg.a + seg.delta * r;
  OxVector const P1 = tri.p0 + tri.e0;
  OxVector const P2 = tri.p0 + tri.e1;
  if (crossOf(X - tri.p0, tri.e1).dot(N) < 0.0) return false;
  if (crossOf(X - P1, tri.e0).dot(N) > 0.0) return false;
  if (crossOf(X - P2, P1 - P2).dot(N) < 0.0) return false;
  hitDistance = r * std::sqrt(seg.lengthSquared);
  return true;
}

bool lineMeetsDiskPlane(Disk const& disk, Segment const& seg, bool& inside, double& r, OxVector& x) {
  inside = false;
  double const w = (disk.center - seg.a).dot(disk.normal);
  double const a = seg.delta.dot(disk.normal);
  if (std::fabs(a) <= NearZero) return false;
  r = w / a;
  x = seg.a + seg.delta * r;
  inside = disk.radius * disk.radius > (x - disk.center).magSquared();
  return true;
}

double pointDisk(Disk const& disk, OxVector const& q, OxVector& nearest) {
  OxVector const v = q - disk.center;
  double const h = v.dot(disk.normal);
  // Rounding can leave v . v a hair below h^2 on the axis.
  double const rho = std::sqrt(std::max(0.0, v.dot(v) - h * h));
  OxVector const foot = projectOnPlane(disk, q);
  if (rho - disk.radius <= 0.0) {
    nearest = foot;
    return h;
  }
  disk.center.computeDirectionalVector(foot, disk.radius, nearest);
  double const out = rho - disk.radius;
  return std::sqrt(out * out + h * h);
}

double segmentDisk(Disk const& disk, Segment const& seg, double& r, OxVector& nearest) {
  if (seg.degenerate()) {
    r = 0.0;
    return std::fabs(pointDisk(disk, seg.a, nearest));
  }
  double const R = disk.radius;
  bool inside;
  double r0;
  OxVector x;
  if (lineMeetsDiskPlane(disk, seg, inside, r0, x)) {
    if (inside01(r0) && (inside || (x - disk.center).magSquared() <= R * R)) {
      r = r0;
      nearest = seg.pointAt(r0);
      return 0.0;
    }
    // The segment misses the disk: the squared distance to the disk is convex
    // along the segment, so its slope changes sign once; bisect on it.
    auto slope = [&](double rr) {
      OxVector const X = seg.a + seg.delta * rr;
      return (X - nearestDiskPoint(disk, X)).dot(seg.delta);
    };
    if (slope(0.0) >= 0.0) {
      r = 0.0;
    } else if (slope(1.0) <= 0.0) {
      r = 1.0;
    } else {
      double lo = 0.0, hi = 1.0;
      for (int i = 0; i < 200; ++i) {
        double const mid = 0.5 * (lo + hi);
        if (mid <= lo || mid >= hi) break;
        if (slope(mid) < 0.0)
          lo = mid;
        else
          hi = mid;
      }
      r = 0.5 * (lo + hi);
    }
    OxVector const X = seg.pointAt(r);
    nearest = nearestDiskPoint(disk, X);
    return (X - nearest).mag();
  }

  // Parallel to the plane: project the segment into it.
  OxVector const p0 = projectOnPlane(disk, seg.a);
  OxVector const p1 = projectOnPlane(disk, seg.b);
  Segment const flat(p0, p1);
  double const h = signedPlaneDistance(disk.center, disk.normal, seg.a);
  double const c2 = pointSegmentImpl(flat, disk.center, r);
  if (R * R > c2) {
    double const L = flat.lengthSquared;
    OxVector const g = p0 - disk.center;
    double const B = 2.0 * g.dot(p1 - p0);
    double const disc = B * B - 4.0 * L * (g.dot(g) - R * R);
    if (L > 0.0 && disc >= 0.0) {
      double const m = std::sqrt(disc);
      double const t1 = (-B - m) / (2.0 * L);
      double const t2 = (m - B) / (2.0 * L);
      r = 0.5 * (std::max(t1, 0.0) + std::min(t2, 1.0));
      nearest = projectOnPlane(disk, flat.pointAt(r));
    }
    return std::fabs(h);
  }
  double const f = std::sqrt(c2);
  disk.center.computeDirectionalVector(flat.pointAt(r), R, nearest);
  return std::sqrt(std::max(0.0, R * R - 2.0 * R * f + c2 + h * h));
}

}  // namespace OxProximity
