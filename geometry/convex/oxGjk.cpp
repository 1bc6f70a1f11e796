#include "geometry/convex/oxGjk.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <optional>
#include <typeinfo>
#include <utility>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "foundCore/oxClassicLocale.h"
#include "foundCore/oxMath.h"
#include "foundCore/oxPrint.h"
#include "foundCore/oxTimerUtil.h"
#include "geometry/convex/oxWideDoubles.h"
#include "geometry/meshes/oxMeshSupportRun.h"
#include "geometry/meshes/oxPolyPhysicalExtent.h"
#include "geometry/meshes/oxPolygonWithKey.h"
#include "geometry/meshes/oxTriPhysicalExtent.h"
#include "geometry/primitives/oxBox.h"
#include "geometry/primitives/oxCapsule.h"
#include "geometry/primitives/oxSphere.h"
#include "geometry/shapes/oxShape.h"
#include "geometry/shapes/oxShapeSelfTestFixture.h"
#include "geometry/spatial/oxXmlVectorVector.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "matrixUtilities/oxReArray.h"
#include "xml/oxXmlVectorType.h"

namespace {

inline unsigned int bit(unsigned int slot) { return 1u << slot; }

// Sets a table of doubles to +0 by pairs. Every query clears the simplex
// tables; gcc makes the plain loops a string store, which pays a start-up of
// some dozens of cycles each time.
template <std::size_t Rows, std::size_t Columns>
inline void zeroed(double (&table)[Rows][Columns]) {
  constexpr std::size_t count = Rows * Columns;
  static_assert(count % 2 == 0, "the table is cleared by pairs");
  double* const p = &table[0][0];
#if defined(__SSE2__)
  __m128d const zero = _mm_setzero_pd();
#pragma GCC unroll 32
  for (std::size_t k = 0; k < count; k += 2) _mm_storeu_pd(p + k, zero);
#else
  for (std::size_t k = 0; k < count; ++k) p[k] = 0.0;
#endif
}

// The slots of each four-bit mask in increasing order: the simplex step
// reads them for every new point instead of testing the four bits.
struct SlotList {
  unsigned int count;
  unsigned int slots[4];
};
constexpr SlotList slotLists[16] = {
    {0, {0, 0, 0, 0}},
    {1, {0, 0, 0, 0}},
    {1, {1, 0, 0, 0}},
    {2, {0, 1, 0, 0}},
    {1, {2, 0, 0, 0}},
    {2, {0, 2, 0, 0}},
    {2, {1, 2, 0, 0}},
    {3, {0, 1, 2, 0}},
    {1, {3, 0, 0, 0}},
    {2, {0, 3, 0, 0}},
    {2, {1, 3, 0, 0}},
    {3, {0, 1, 3, 0}},
    {2, {2, 3, 0, 0}},
    {3, {0, 2, 3, 0}},
    {3, {1, 2, 3, 0}},
    {4, {0, 1, 2, 3}},
};

// The engine's vectors are of ordinary size: the plain root of the squared
// length serves, without the foundation's overflow scaling.
inline double length(OxVector const& v) { return std::sqrt(v.magSquared()); }

// The warm start moved by `fraction` of its length at right angles to
// itself, away from the axis it leans on least. The move is fixed rather than
// drawn: the thread's generator also feeds torque noise, and a draw here would
// make equal simulations part and a noisy run depend on the geometry before it.
OxVector nudged(OxVector const& v, double fraction) {
  double const ax = std::fabs(v.x), ay = std::fabs(v.y), az = std::fabs(v.z);
  OxVector const axis =
      ax <= ay && ax <= az ? OxVector(1, 0, 0) : (ay <= az ? OxVector(0, 1, 0) : OxVector(0, 0, 1));
  OxVector side = v.cross(axis);
  side.normalize();
  return v + side * (v.mag() * fraction);
}

// Divisor of a guarded substitution: the pivot itself unless it is too close
// to zero, then a tiny value of the pivot's sign.
inline double guardedPivot(double p) { return p < 0.0 ? -OxMath::nonZeroPos(-p) : OxMath::nonZeroPos(p); }

// Solves the 3 x 3 system m x = (1, 0, 0) by elimination with partial
// pivoting and guarded divisors; for the singular systems only.
void guardedSolve3(double m[3][3], double x[3]) {
  double b[3] = {1.0, 0.0, 0.0};
  for (int c = 0; c < 3; ++c) {
    int p = c;
    for (int r = c + 1; r < 3; ++r)
      if (std::fabs(m[r][c]) > std::fabs(m[p][c])) p = r;
    if (p != c) {
      for (int k = 0; k < 3; ++k) std::swap(m[c][k], m[p][k]);
      std::swap(b[c], b[p]);
    }
    double const d = guardedPivot(m[c][c]);
    for (int r = c + 1; r < 3; ++r) {
      double const f = m[r][c] / d;
      for (int k = c; k < 3; ++k) m[r][k] -= f * m[c][k];
      b[r] -= f * b[c];
    }
  }
  for (int r = 2; r >= 0; --r) {
    double s = b[r];
    for (int k = r + 1; k < 3; ++k) s -= m[r][k] * x[k];
    x[r] = s / guardedPivot(m[r][r]);
  }
}

// How far the support point w reaches beyond the face point d, along d:
// the growth a split would give the polytope there. (The plain difference
// of the lengths counts a far corner sideways of d as growth, and the
// expansion would split the same face again and again until its iteration
// limit.) A face through the origin has no direction; the lengths serve.
inline double progressAlong(OxVector const& w, OxVector const& d) {
  double const l = length(d);
  if (l == 0.0) return length(w);
  return w.dot(d) / l - l;
}

// Rows 1 and 2 of the 3 x 3 system of three points p0, p1, p2 (row 0 is all
// ones): p . e1 and p . e2 with e1 = p1 - p0, e2 = p2 - p0. Entries 0 and 1
// of row 1 and entries 0 and 2 of row 2 are also the end products of the
// edges p0 p1 and p0 p2, which the face's outside answer reads.
struct FaceRows {
  double m10, m11, m12;
  double m20, m21, m22;
  FaceRows(OxVector const& p0, OxVector const& p1, OxVector const& p2) {
    OxVector const e1 = p1 - p0, e2 = p2 - p0;
    m10 = p0.dot(e1), m11 = p1.dot(e1), m12 = p2.dot(e1);
    m20 = p0.dot(e2), m21 = p1.dot(e2), m22 = p2.dot(e2);
  }
};

// Weights of the three points whose combination is the point of their
// plane nearest the origin: the system of the rows against (1, 0, 0).
// Inline for the polytope, which solves it for every face it makes.
inline void faceWeights(FaceRows const& r, double w[3]) {
  // The first row is all ones, so the solution against (1, 0, 0) is the
  // cofactors of that row over their sum (the determinant).
  double const c0 = r.m11 * r.m22 - r.m12 * r.m21;
  double const c1 = r.m12 * r.m20 - r.m10 * r.m22;
  double const c2 = r.m10 * r.m21 - r.m11 * r.m20;
  double const det = c0 + c1 + c2;
  if (det != 0.0) {
    w[0] = c0 / det;
    w[1] = c1 / det;
    w[2] = c2 / det;
  } else {
    double m[3][3] = {{1.0, 1.0, 1.0}, {r.m10, r.m11, r.m12}, {r.m20, r.m21, r.m22}};
    guardedSolve3(m, w);
  }
}

inline void faceWeights(OxVector const& p0, OxVector const& p1, OxVector const& p2, double w[3]) {
  faceWeights(FaceRows(p0, p1, p2), w);
}

// The weights of pa and pb in the point of the segment pa pb nearest the
// origin, and whether it lies strictly inside the segment. x and y are
// pa . (pb - pa) and pb . (pb - pa).
inline bool edgeWeights(double x, double y, double& wa, double& wb) {
  double const den = y - x;
  wa = 0.5, wb = 0.5;
  if (den != 0.0) {
    wa = y / den;
    wb = -x / den;
  }
  return wa > 0.0 && wb > 0.0;
}

// That point q when it lies strictly inside the segment, with the weights;
// false when it does not.
inline bool edgeInterior(OxVector const& pa, OxVector const& pb, double x, double y, double& wa, double& wb,
                         OxVector& q) {
  if (!edgeWeights(x, y, wa, wb)) return false;
  q = pa * wa + pb * wb;
  return true;
}

inline bool segmentInterior(OxVector const& pa, OxVector const& pb, double& wa, double& wb, OxVector& q) {
  OxVector const d = pb - pa;
  return edgeInterior(pa, pb, pa.dot(d), pb.dot(d), wa, wb, q);
}

// The weights of edges 01 and 02 and whether each edge's nearest point lies
// strictly inside it, as edgeWeights gives them.
struct EdgeWeights {
  double a01, b01, a02, b02;
  bool in01, in02;
};

// A face's answer when its plane's nearest point has all three weights
// positive; false, and the face untouched, when it has not.
[[gnu::always_inline]] inline bool insideFace(OxVector const& p0, OxVector const& p1, OxVector const& p2, double w0,
                                              double w1, double w2, OxGJKTriangle& t) {
  if (!(w0 > 0.0 && w1 > 0.0 && w2 > 0.0)) return false;
  t.nearestPoint = p0 * w0 + p1 * w1 + p2 * w2;
  t.squaredDistance = t.nearestPoint.magSquared();
  t.weights = OxVector(w0, w1, w2);
  return true;
}

// The nearest edge interior, edges 01, 02, 12 in turn, a later one only when
// strictly nearer; else the nearest vertex. For both builds.
[[gnu::always_inline]] inline void outsideFace(OxVector const& p0, OxVector const& p1, OxVector const& p2,
                                               EdgeWeights const& e, OxGJKTriangle& t) {
  t.squaredDistance = 1e20;
  bool taken = false;
  auto take = [&t, &taken](OxVector const& q, OxVector const& weights) {
    double const sq = q.magSquared();
    if (!(sq < t.squaredDistance)) return;
    t.nearestPoint = q;
    t.squaredDistance = sq;
    t.weights = weights;
    taken = true;
  };
  if (e.in01) take(p0 * e.a01 + p1 * e.b01, OxVector(e.a01, e.b01, 0.0));
  if (e.in02) take(p0 * e.a02 + p2 * e.b02, OxVector(e.a02, 0.0, e.b02));
  double wa, wb;
  OxVector q;
  if (segmentInterior(p1, p2, wa, wb, q)) take(q, OxVector(0.0, wa, wb));
  if (taken) return;
  auto vertex = [&t](OxVector const& p, OxVector const& weights) {
    double const sq = p.magSquared();
    if (!(sq < t.squaredDistance)) return;
    t.nearestPoint = p;
    t.squaredDistance = sq;
    t.weights = weights;
  };
  vertex(p0, OxVector(1.0, 0.0, 0.0));
  vertex(p1, OxVector(0.0, 1.0, 0.0));
  vertex(p2, OxVector(0.0, 0.0, 1.0));
}

// distanceToTriangle of a face of the given points.
inline void solveFace(std::vector<OxVector> const& points, OxGJKTriangle& t) {
  OxVector const& p0 = points[t.vertices[0]];
  OxVector const& p1 = points[t.vertices[1]];
  OxVector const& p2 = points[t.vertices[2]];
  FaceRows const rows(p0, p1, p2);
  double w[3];
  faceWeights(rows, w);
  if (insideFace(p0, p1, p2, w[0], w[1], w[2], t)) return;
  // Edges 01 and 02 run along e1 and e2: the rows hold their products.
  EdgeWeights e;
  e.in01 = edgeWeights(rows.m10, rows.m11, e.a01, e.b01);
  e.in02 = edgeWeights(rows.m20, rows.m22, e.a02, e.b02);
  outsideFace(p0, p1, p2, e, t);
}

#if OX_HAS_WIDE_DOUBLES
// p . e1 and p . e2 side by side, from e1 and e2 side by side coordinate by
// coordinate: the products and sums of the dot product, in its order.
OX_WIDE inline __m128d pairedProducts(OxVector const& p, __m128d ex, __m128d ey, __m128d ez) {
  return _mm_add_pd(_mm_add_pd(_mm_mul_pd(_mm_set1_pd(p.x), ex), _mm_mul_pd(_mm_set1_pd(p.y), ey)),
                    _mm_mul_pd(_mm_set1_pd(p.z), ez));
}

OX_WIDE inline __m128d swapped(__m128d a) { return _mm_shuffle_pd(a, a, 1); }

OX_WIDE inline double high(__m128d a) { return _mm_cvtsd_f64(_mm_unpackhi_pd(a, a)); }

// solveFace out of line, for the singular faces of the paired build: held
// in line, the room of its guarded solve would cost every face.
[[gnu::noinline]] bool singularFace(std::vector<OxVector> const& points, OxGJKTriangle& t) {
  solveFace(points, t);
  return true;
}

// solveFace in pairs of doubles: each column of rows 1 and 2 is one pair, a
// cofactor the difference of the lanes of one column times the next one
// swapped, and edges 01 and 02 take their weights side by side. Every
// product, sum, quotient and comparison is the scalar form's.
OX_WIDE bool wideFace(std::vector<OxVector> const& points, OxGJKTriangle& t) {
  OxVector const& p0 = points[t.vertices[0]];
  OxVector const& p1 = points[t.vertices[1]];
  OxVector const& p2 = points[t.vertices[2]];
  __m128d const ex = _mm_sub_pd(_mm_set_pd(p2.x, p1.x), _mm_set1_pd(p0.x));
  __m128d const ey = _mm_sub_pd(_mm_set_pd(p2.y, p1.y), _mm_set1_pd(p0.y));
  __m128d const ez = _mm_sub_pd(_mm_set_pd(p2.z, p1.z), _mm_set1_pd(p0.z));
  __m128d const r0 = pairedProducts(p0, ex, ey, ez);  // m10, m20
  __m128d const r1 = pairedProducts(p1, ex, ey, ez);  // m11, m21
  __m128d const r2 = pairedProducts(p2, ex, ey, ez);  // m12, m22
  // c0 = m11 m22 - m12 m21, c1 = m12 m20 - m10 m22, c2 = m10 m21 - m11 m20.
  __m128d const c01 = _mm_hsub_pd(_mm_mul_pd(r1, swapped(r2)), _mm_mul_pd(r2, swapped(r0)));
  __m128d const p20 = _mm_mul_pd(r0, swapped(r1));
  __m128d const c2 = _mm_hsub_pd(p20, p20);
  // (c0 + c1) + c2 in both lanes.
  __m128d const det = _mm_add_pd(_mm_hadd_pd(c01, c01), c2);
  if (_mm_cvtsd_f64(det) == 0.0) return singularFace(points, t);
  __m128d const w01 = _mm_div_pd(c01, det);
  double const w0 = _mm_cvtsd_f64(w01), w1 = high(w01);
  double const w2 = _mm_cvtsd_f64(_mm_div_sd(c2, det));
  if (insideFace(p0, p1, p2, w0, w1, w2, t)) return true;
  // Edge 01 in the low lanes, edge 02 in the high ones: x = (m10, m20),
  // y = (m11, m22).
  __m128d const y = _mm_blend_pd(r1, r2, 2);
  __m128d const den = _mm_sub_pd(y, r0);
  __m128d const given = _mm_cmpneq_pd(den, _mm_setzero_pd());
  __m128d const half = _mm_set1_pd(0.5);
  __m128d const wa = _mm_blendv_pd(half, _mm_div_pd(y, den), given);
  __m128d const wb = _mm_blendv_pd(half, _mm_div_pd(_mm_xor_pd(r0, _mm_set1_pd(-0.0)), den), given);
  __m128d const zero = _mm_setzero_pd();
  int const inside = _mm_movemask_pd(_mm_and_pd(_mm_cmpgt_pd(wa, zero), _mm_cmpgt_pd(wb, zero)));
  EdgeWeights e;
  e.a01 = _mm_cvtsd_f64(wa), e.b01 = _mm_cvtsd_f64(wb), e.in01 = inside & 1;
  e.a02 = high(wa), e.b02 = high(wb), e.in02 = inside & 2;
  outsideFace(p0, p1, p2, e, t);
  return true;
}
#endif

}  // namespace

// --- placements ------------------------------------------------------------

void OxGJK::Placement::set(OxCoordinateSystemTransformation const& xf) {
  std::uint32_t const mode = xf.mode();
  t = (mode == OxCoordinateSystemTransformation::General ||
       mode == OxCoordinateSystemTransformation::TranslationOnly)
          ? xf.translation()
          : OxVector();
  rotates = mode == OxCoordinateSystemTransformation::General ||
            mode == OxCoordinateSystemTransformation::RotationOnly;
  if (rotates) {
    OxVector r0, r1, r2;
    xf.orientation().getDcmRows(r0, r1, r2);
    r[0] = r0.x, r[1] = r0.y, r[2] = r0.z;
    r[3] = r1.x, r[4] = r1.y, r[5] = r1.z;
    r[6] = r2.x, r[7] = r2.y, r[8] = r2.z;
  }
}

namespace {

// The placement's two transforms, inline for the loop and the expansion,
// which place every support point through them (the members are the
// library's calls and cannot be inlined across it).
inline OxVector placed(OxGJK::Placement const& x, OxVector const& p) {
  if (!x.rotates) return p + x.t;
  double const(&r)[9] = x.r;
  return OxVector(r[0] * p.x + r[1] * p.y + r[2] * p.z + x.t.x, r[3] * p.x + r[4] * p.y + r[5] * p.z + x.t.y,
                  r[6] * p.x + r[7] * p.y + r[8] * p.z + x.t.z);
}

inline OxVector inPlacedFrame(OxGJK::Placement const& x, OxVector const& d) {
  if (!x.rotates) return d;
  double const(&r)[9] = x.r;
  return OxVector(r[0] * d.x + r[3] * d.y + r[6] * d.z, r[1] * d.x + r[4] * d.y + r[7] * d.z,
                  r[2] * d.x + r[5] * d.y + r[8] * d.z);
}

// The Minkowski support point for d: the support of a for d and of b for -d,
// and their placed difference. Inline for the expansion, which asks for one
// at every split (the member is the library's call and cannot be inlined;
// left to itself the compiler keeps this one out of line too).
[[gnu::always_inline]] inline void minkowskiPoint(OxGJKSupport const& a, OxGJKSupport const& b,
                                                  OxGJK::Placement const& xa, OxGJK::Placement const& xb,
                                                  OxVector const& d, OxVector& sa, OxVector& sb,
                                                  OxVector& w) {
  sa = a.computeSupportPoint(inPlacedFrame(xa, d));
  sb = b.computeSupportPoint(inPlacedFrame(xb, -d));
  w = placed(xa, sa) - placed(xb, sb);
}

}  // namespace

OxVector OxGJK::Placement::apply(OxVector const& p) const { return placed(*this, p); }

OxVector OxGJK::Placement::toLocal(OxVector const& d) const { return inPlacedFrame(*this, d); }

// --- life cycle --------------------------------------------------------------

OxGJK::OxGJK()
    : m_simplexMask(0),
      m_newestSlot(0),
      m_newestMask(0),
      m_unionMask(0),
      m_tolerance(1e-8),
      m_maxIterations(120),
      m_cacheValid(false),
      m_vertexCount(0),
      m_triangleReserve(500),
      m_pointReserve(500) {
  for (auto& row : m_subDeterminants)
    for (double& w : row) w = 0.0;
  for (auto& row : m_dotProducts)
    for (double& w : row) w = 0.0;
  for (unsigned int& m : m_cacheMasks) m = 0;
  m_placeA.set(OxCoordinateSystemTransformation::identity());
  m_placeB = m_placeA;
}

OxGJK::OxGJK(OxGJK const& o)
    : m_simplexMask(o.m_simplexMask),
      m_newestSlot(o.m_newestSlot),
      m_newestMask(o.m_newestMask),
      m_unionMask(o.m_unionMask),
      m_tolerance(o.m_tolerance),
      m_maxIterations(o.m_maxIterations),
      m_cacheValid(false),
      m_placeA(o.m_placeA),
      m_placeB(o.m_placeB),
      m_triangles(o.m_triangles),
      m_polytopePoints(o.m_polytopePoints),
      m_polytopeSupportA(o.m_polytopeSupportA),
      m_polytopeSupportB(o.m_polytopeSupportB),
      m_vertexTriangles(o.m_vertexTriangles),
      m_vertexCount(o.m_vertexCount),
      m_triangleReserve(o.m_triangleReserve),
      m_pointReserve(o.m_pointReserve) {
  for (int i = 0; i < 4; ++i) {
    m_supportPointsA[i] = o.m_supportPointsA[i];
    m_supportPointsB[i] = o.m_supportPointsB[i];
    m_simplexPoints[i] = o.m_simplexPoints[i];
    m_cacheMasks[i] = 0;
    for (int j = 0; j < 4; ++j) m_dotProducts[i][j] = o.m_dotProducts[i][j];
  }
  for (int s = 0; s < 16; ++s)
    for (int i = 0; i < 4; ++i) m_subDeterminants[s][i] = o.m_subDeterminants[s][i];
}

OxGJK::~OxGJK() = default;

OxGJK& OxGJK::operator=(OxGJK const& o) {
  if (this == &o) return *this;
  m_simplexMask = o.m_simplexMask;
  m_newestSlot = o.m_newestSlot;
  m_newestMask = o.m_newestMask;
  m_unionMask = o.m_unionMask;
  m_tolerance = o.m_tolerance;
  m_maxIterations = o.m_maxIterations;
  for (int i = 0; i < 4; ++i) {
    m_supportPointsA[i] = o.m_supportPointsA[i];
    m_supportPointsB[i] = o.m_supportPointsB[i];
    m_simplexPoints[i] = o.m_simplexPoints[i];
    for (int j = 0; j < 4; ++j) m_dotProducts[i][j] = o.m_dotProducts[i][j];
  }
  for (int s = 0; s < 16; ++s)
    for (int i = 0; i < 4; ++i) m_subDeterminants[s][i] = o.m_subDeterminants[s][i];
  m_triangles = o.m_triangles;
  m_polytopePoints = o.m_polytopePoints;
  m_polytopeSupportA = o.m_polytopeSupportA;
  m_polytopeSupportB = o.m_polytopeSupportB;
  m_vertexTriangles = o.m_vertexTriangles;
  m_vertexCount = o.m_vertexCount;
  m_triangleReserve = o.m_triangleReserve;
  m_pointReserve = o.m_pointReserve;
  return *this;
}

bool OxGJK::operator==(OxGJK const& o) const {
  if (m_simplexMask != o.m_simplexMask || m_newestSlot != o.m_newestSlot || m_newestMask != o.m_newestMask ||
      m_unionMask != o.m_unionMask || m_tolerance != o.m_tolerance || m_maxIterations != o.m_maxIterations)
    return false;
  for (int i = 0; i < 4; ++i) {
    if (m_supportPointsA[i] != o.m_supportPointsA[i] || m_supportPointsB[i] != o.m_supportPointsB[i] ||
        m_simplexPoints[i] != o.m_simplexPoints[i])
      return false;
    for (int j = 0; j < 4; ++j)
      if (m_dotProducts[i][j] != o.m_dotProducts[i][j]) return false;
  }
  for (int s = 0; s < 16; ++s)
    for (int i = 0; i < 4; ++i)
      if (m_subDeterminants[s][i] != o.m_subDeterminants[s][i]) return false;
  return m_triangles == o.m_triangles && m_polytopePoints == o.m_polytopePoints &&
         m_polytopeSupportA == o.m_polytopeSupportA && m_polytopeSupportB == o.m_polytopeSupportB &&
         m_vertexTriangles == o.m_vertexTriangles && m_vertexCount == o.m_vertexCount &&
         m_triangleReserve == o.m_triangleReserve && m_pointReserve == o.m_pointReserve;
}

double const& OxGJK::tolerance() const { return m_tolerance; }
void OxGJK::setTolerance(double tolerance) { m_tolerance = tolerance; }
void OxGJK::setMaxIterations(unsigned int limit) { m_maxIterations = limit; }
unsigned int OxGJK::maxIterations() const { return m_maxIterations; }

void OxGJK::reset() {
  m_simplexMask = m_newestSlot = m_newestMask = m_unionMask = 0;
  zeroed(m_subDeterminants);
  zeroed(m_dotProducts);
}

// --- the distance loop -------------------------------------------------------

bool OxGJK::nearerInUnion(OxVector& v, double upper) {
  bool found = false;
  double best = upper;
  OxVector nearest;
  for (unsigned int mask = m_newestMask; mask <= 15; ++mask) {
    if ((mask & m_newestMask) == 0 || (mask & ~m_unionMask) != 0) continue;
    SlotList const& slots = slotLists[mask];
    bool positive = true;
    for (unsigned int k = 0; k < slots.count && positive; ++k)
      positive = m_subDeterminants[mask][slots.slots[k]] > 0.0;
    if (!positive) continue;
    OxVector candidate;
    closestPoint(mask, candidate);
    double const d = length(candidate);
    if (d < best) {
      best = d;
      nearest = candidate;
      m_simplexMask = mask;
      found = true;
    }
  }
  if (found) v = nearest;
  return found;
}

bool OxGJK::withinBounds(double upper, double lower) const {
  // The closest vector of the simplex attains the upper bound; every
  // support plane proves the lower one. Apart from the rounding of
  // coordinates of unit size they meet at the answer.
  return upper - lower <= 1e-6 * (upper > 1.0 ? upper : 1.0);
}

bool OxGJK::withinRounding(double upper, double lower) const {
  // The sub-algorithm's rounding on a thin simplex grows with the length of
  // its points, not with the distance: a round shape against a flat one can
  // stop a few millionths of that length short of its lower bound.
  if (withinBounds(upper, lower)) return true;
  double scale = 1.0;
  for (unsigned int slot = 0; slot < 4; ++slot)
    if ((m_unionMask | m_simplexMask) & bit(slot))
      scale = std::max(scale, 10.0 * length(m_simplexPoints[slot]));
  return upper - lower <= 1e-6 * scale;
}

void OxGJK::minkowskiSupport(OxGJKSupport const& a, OxGJKSupport const& b, OxVector const& d, OxVector& sa,
                             OxVector& sb, OxVector& w) const {
  minkowskiPoint(a, b, m_placeA, m_placeB, d, sa, sb, w);
}

bool OxGJK::distance(OxGJKSupport const& a, OxGJKSupport const& b,
                     OxCoordinateSystemTransformation const& xfA, OxCoordinateSystemTransformation const& xfB,
                     bool computePenetration, OxVector& witnessA, OxVector& witnessB, double& dist,
                     OxVector* proximity) {
  reset();
  m_cacheValid = false;
  m_placeA.set(xfA);
  m_placeB.set(xfB);
  m_placedA = &xfA;
  m_placedB = &xfB;
  bool converged = true;

  OxVector previous(1e12, 1e12, 1e12);
  OxVector v;
  // The start points are the witnesses of a loop that never runs.
  OxVector startA, startB;
  auto startFromSupports = [&]() {
    startA = a.computeSupportPoint(OxVector());
    startB = b.computeSupportPoint(OxVector());
    v = placed(m_placeA, startA) - placed(m_placeB, startB);
  };
  bool warm = false;
  if (proximity != nullptr && *proximity != OxVector::zeroVector()) {
    v = nudged(*proximity, 0.01);
    warm = true;
  }
  // A warm start too short to give a direction is no warm start: with it the
  // loop would not run and nothing would realise the answer.
  if (!(length(v) > 1e-10)) {
    startFromSupports();
    warm = false;
    // Shapes whose first support points meet (equal shapes placed alike)
    // give no start either; the loop would not run and leave the polytope no
    // simplex to grow from. Any direction starts it, as a warm start does;
    // one off the axes and diagonals that boxes are built on.
    if (computePenetration && !(length(v) > 1e-10)) {
      v = OxVector(0.6, 0.48, 0.64);
      warm = true;
    }
  }

  dist = length(v);
  double lowerBound = 0.0;
  m_lowerBound = 0.0;
  m_simplexMask = 0;
  m_unionMask = 0;
  double previousDistance = 1e20;
  unsigned int iterations = 0;

  while (m_simplexMask <= 14 && dist > 1e-10) {
    // A cycling loop (rounding near contact) must not hang the caller.
    if (++iterations > m_maxIterations) {
      converged = false;
      break;
    }
    unsigned int slot = 0;
    while (m_simplexMask & bit(slot)) ++slot;
    m_newestSlot = slot;
    m_newestMask = bit(slot);

    m_supportPointsA[slot] = a.computeSupportPoint(inPlacedFrame(m_placeA, -v));
    m_supportPointsB[slot] = b.computeSupportPoint(inPlacedFrame(m_placeB, v));
    OxVector const w = placed(m_placeA, m_supportPointsA[slot]) - placed(m_placeB, m_supportPointsB[slot]);

    double const bound = v.dot(w) / dist;
    if (bound > lowerBound) lowerBound = bound;
    // The start vector only gives a direction (a warm start is not even a
    // point of the difference): the answer must come from a simplex, so the
    // first point always enters it.
    if (m_simplexMask != 0 && dist * m_tolerance >= dist - lowerBound) break;
    if (repeatPoint(w)) break;

    m_simplexPoints[slot] = w;
    m_unionMask = m_simplexMask | m_newestMask;
    if (m_simplexMask != 0) saveCache();
    if (!closestInUnion(v)) {
      // No sub-simplex holds the closest point: the simplex has degenerated.
      // Near convergence rounding alone does that; the estimate is then
      // within its bound. Far from it the answer is not to be trusted.
      // Short of the bounds, the nearest sub-simplex whose weights are all
      // positive carries the loop on.
      if (!withinBounds(dist, lowerBound) && nearerInUnion(v, dist)) {
        dist = length(v);
        previous = v;
        previousDistance = dist;
        continue;
      }
      converged = withinRounding(dist, lowerBound);
      break;
    }
    dist = length(v);
    if (dist > previousDistance) {
      // Back to the simplex this iteration started with, and to its closest
      // vector: the witnesses and the proximity vector come from that simplex.
      // A growing distance is the sub-algorithm's rounding on a thin simplex
      // (a flat face against a round one does it near contact): the previous
      // distance is attained by that simplex and answers when the bounds
      // have met. Calling a small one the tolerance instead would take a
      // measured gap for contact, and the penetration would then fail on
      // shapes that do not overlap.
      restoreFromCache();
      v = previous;
      dist = previousDistance;
      converged = withinRounding(dist, lowerBound);
      break;
    }
    if ((previous - v).magSquared() < m_tolerance * m_tolerance * previous.magSquared() && dist > 1e-8) break;
    previous = v;
    previousDistance = dist;
  }

  // A loop stopped before its first point (an iteration limit of 0) must not
  // report a warm start, which no pair of points realises.
  if (m_simplexMask == 0 && warm) {
    startFromSupports();
    dist = length(v);
  }
  m_lowerBound = lowerBound;
  // A support point that is not finite leaves no distance at all; a NaN
  // would stop the loop and compare as "apart" everywhere.
  if (!std::isfinite(dist)) converged = false;
  auto witnesses = [&]() {
    if (m_simplexMask != 0) {
      pointsInLocal(static_cast<int>(m_simplexMask), witnessA, witnessB);
    } else {
      witnessA = startA;
      witnessB = startB;
    }
  };
  if (dist <= m_tolerance && computePenetration) {
    OxVector pv;
    OxVector pa = witnessA, pb = witnessB;
    if (penetration(a, b, xfA, xfB, pa, pb, pv)) {
      dist = -length(pv);
      if (proximity != nullptr) *proximity = pv;
      witnessA = pa;
      witnessB = pb;
    } else {
      witnesses();
      // Shapes proven apart (a separating direction) yet within the
      // tolerance touch: their depth is 0 within the tolerance, and the
      // polytope has no volume to expand. Otherwise the depth is unknown.
      if (converged && lowerBound > 0.0) {
        if (proximity != nullptr) *proximity = v;
        dist = 0.0;
      } else {
        converged = false;
      }
    }
  } else {
    witnesses();
    if (proximity != nullptr) *proximity = v;
    if (dist <= m_tolerance) dist = 0.0;
  }
  m_placedA = m_placedB = nullptr;
  return converged;
}

namespace {

// A shape seen by the engine: its support point in its own frame.
class ShapeSupport : public OxGJKSupport {
public:
  explicit ShapeSupport(OxShape const& shape) : m_shape(shape) {}
  OxVector computeSupportPoint(OxVector const& d) const override { return m_shape.computeSupportPoint(d); }

private:
  OxShape const& m_shape;
};

// A rigid box seen by the engine: centre, axes and half extents read once a
// query instead of through three calls of the shape at every support point.
// The point is OxBox::supportPoint's bit for bit: each axis is scaled by its
// half extent once, and negating that product is exact, as scaling by the
// negated extent was.
class BoxSupport : public OxGJKSupport {
public:
  explicit BoxSupport(OxBox const& box) : m_center(box.center()) {
    OxXmlVectorVector const& axes = box.axes();
    OxVector const& e = box.extents();
    // Unrolled, lest the axes' copy become a call of memmove.
#pragma GCC unroll 3
    for (unsigned int i = 0; i < 3; ++i) {
      m_axes[i] = axes[i];
      m_halfAxes[i][1] = m_axes[i] * e[i];
      m_halfAxes[i][0] = -m_halfAxes[i][1];
    }
  }
  OxVector computeSupportPoint(OxVector const& d) const override { return farthest(d); }

protected:
  // The side of each axis is picked by index, not by a branch: the signs of
  // successive directions follow no pattern the processor could predict.
  [[gnu::always_inline]] inline OxVector farthest(OxVector const& d) const {
    OxVector p = m_center;
    p += m_halfAxes[0][m_axes[0].dot(d) > 0.0];
    p += m_halfAxes[1][m_axes[1].dot(d) > 0.0];
    p += m_halfAxes[2][m_axes[2].dot(d) > 0.0];
    return p;
  }

private:
  OxVector m_center;
  OxVector m_axes[3];
  // Each axis scaled by minus and by plus its half extent.
  OxVector m_halfAxes[3][2];
};

#if OX_HAS_WIDE_DOUBLES
// The same box built for AVX.
class WideBoxSupport final : public BoxSupport {
public:
  explicit WideBoxSupport(OxBox const& box) : BoxSupport(box) {}
  OX_WIDE OxVector computeSupportPoint(OxVector const& d) const override { return farthest(d); }
};
#endif

// A box whose support points are its own parameters' (not a deformed mesh's,
// nor a derived kind's).
OxBox const* rigidBox(OxShape const& shape) {
  if (typeid(shape) != typeid(OxBox) || shape.deformable()) return nullptr;
  OxBox const& box = static_cast<OxBox const&>(shape);
  return box.axes().size() >= 3 ? &box : nullptr;
}

// A mesh whose support point is the mesh base's own climb: a polygon or
// triangle mesh (neither kind overrides it), not deformed. The kinds are
// told by the addresses of their type information, which the library holds
// once: a shape of another kind then costs no comparison of names, and a
// missed match would only take the shape's own way.
OxBasePhysicalExtent const* climbingMesh(OxShape const& shape) {
  std::type_info const* const kind = &typeid(shape);
  if ((kind != &typeid(OxPolyPhysicalExtent) && kind != &typeid(OxTriPhysicalExtent)) || shape.deformable())
    return nullptr;
  return static_cast<OxBasePhysicalExtent const*>(&shape);
}

// A rigid capsule seen by the engine: its end points and radius read once a
// query instead of through the shape's deformation test, its virtual
// support point and three calls at every support point.
class CapsuleSupport final : public OxGJKSupport {
public:
  explicit CapsuleSupport(OxCapsule const& capsule)
      : m_end0(capsule.lineSegment().endpoint0()),
        m_end1(capsule.lineSegment().endpoint1()),
        m_radius(capsule.radius()) {}
  OxVector computeSupportPoint(OxVector const& d) const override {
    return OxCapsule::supportPointOf(m_end0, m_end1, m_radius, d);
  }

private:
  OxVector m_end0;
  OxVector m_end1;
  double m_radius;
};

// A capsule whose support points are its own parameters' (not a deformed
// mesh's, nor a derived kind's).
OxCapsule const* rigidCapsule(OxShape const& shape) {
  if (typeid(shape) != typeid(OxCapsule) || shape.deformable()) return nullptr;
  return static_cast<OxCapsule const*>(&shape);
}

// One shape's support for a query: a rigid box's through a Box, a mesh's
// through its support run (shared when the query's other side is the same
// mesh), a rigid capsule's through a CapsuleSupport, any other through the
// shape.
template <class Box>
class SideSupport {
public:
  SideSupport(OxShape const& shape, OxBox const* box, bool shared) : m_shape(shape) {
    if (box != nullptr)
      m_box.emplace(*box);
    else if (OxBasePhysicalExtent const* mesh = climbingMesh(shape))
      m_mesh.emplace(*mesh, shared);
    else if (OxCapsule const* capsule = rigidCapsule(shape))
      m_capsule.emplace(*capsule);
  }
  OxGJKSupport const& support() const {
    if (m_box) return *m_box;
    if (m_mesh) return *m_mesh;
    if (m_capsule) return *m_capsule;
    return m_shape;
  }

private:
  ShapeSupport m_shape;
  std::optional<OxMeshSupportRun> m_mesh;
  std::optional<Box> m_box;
  std::optional<CapsuleSupport> m_capsule;
};

// The engine's query on the shapes' supports. Two boxes, the commonest
// pair, are set up without choosing a way for each.
template <class Box>
bool distanceOfSupports(OxGJK& engine, OxShape const& a, OxBox const* boxA, OxShape const& b, OxBox const* boxB,
                        OxCoordinateSystemTransformation const& xfA, OxCoordinateSystemTransformation const& xfB,
                        bool computePenetration, OxVector& witnessA, OxVector& witnessB, double& dist,
                        OxVector* proximity) {
  if (boxA && boxB) {
    Box const sa(*boxA), sb(*boxB);
    return engine.distance(sa, sb, xfA, xfB, computePenetration, witnessA, witnessB, dist, proximity);
  }
  bool const oneShape = &a == &b;
  SideSupport<Box> const sa(a, boxA, oneShape), sb(b, boxB, oneShape);
  return engine.distance(sa.support(), sb.support(), xfA, xfB, computePenetration, witnessA, witnessB, dist,
                         proximity);
}

}  // namespace

bool OxGJK::distance(OxShape const& a, OxShape const& b, OxCoordinateSystemTransformation const& xfA,
                     OxCoordinateSystemTransformation const& xfB, bool computePenetration, OxVector& witnessA,
                     OxVector& witnessB, double& dist, OxVector* proximity) {
  // Boxes are the commonest contact shapes; the engine asks each for a
  // support point at every iteration and polytope split.
  OxBox const* const boxA = rigidBox(a);
  OxBox const* const boxB = rigidBox(b);
#if OX_HAS_WIDE_DOUBLES
  if (OxWideDoubles::available && (boxA || boxB))
    return distanceOfSupports<WideBoxSupport>(*this, a, boxA, b, boxB, xfA, xfB, computePenetration, witnessA,
                                              witnessB, dist, proximity);
#endif
  return distanceOfSupports<BoxSupport>(*this, a, boxA, b, boxB, xfA, xfB, computePenetration, witnessA, witnessB,
                                        dist, proximity);
}

bool OxGJK::closestInUnion(OxVector& v) {
  updateSubDeterminants();
  if (m_unionMask == 15 && minConvex(15)) {
    m_simplexMask = 15;
    closestPoint(15, v);
    return true;
  }
  SlotList const& slots = slotLists[m_simplexMask & 15];
  unsigned int const(&L)[4] = slots.slots;
  int const n = static_cast<int>(slots.count);
  for (int x = n - 1; x >= 1; --x)
    for (int y = x - 1; y >= 0; --y) {
      unsigned int const mask = bit(L[x]) | bit(L[y]) | m_newestMask;
      if (minConvex(static_cast<int>(mask))) {
        m_simplexMask = mask;
        closestPoint(mask, v);
        return true;
      }
    }
  for (int x = n - 1; x >= 0; --x) {
    unsigned int const mask = bit(L[x]) | m_newestMask;
    if (minConvex(static_cast<int>(mask))) {
      m_simplexMask = mask;
      closestPoint(mask, v);
      return true;
    }
  }
  if (minConvex(static_cast<int>(m_newestMask))) {
    m_simplexMask = m_newestMask;
    v = m_simplexPoints[m_newestSlot];
    return true;
  }
  return false;
}

void OxGJK::triangleWeights(OxVector const& p0, OxVector const& p1, OxVector const& p2, double w[3]) const {
  faceWeights(p0, p1, p2, w);
}

void OxGJK::updateSubDeterminants() {
  // Every product below comes from the table of simplex dot products, of
  // which only the newest slot's row changes per iteration.
  updateDotProduct();
  double const(&d)[4][4] = m_dotProducts;
  unsigned int const n = m_newestSlot;
  m_subDeterminants[m_newestMask][n] = 1.0;
  // The older slots in increasing order: the subsets below are those that
  // hold the newest slot.
  SlotList const& slots = slotLists[m_simplexMask & 15];
  unsigned int const(&older)[4] = slots.slots;
  unsigned int const count = slots.count;
  for (unsigned int a = 0; a < count; ++a) {
    unsigned int const i = older[a];
    unsigned int const s = bit(i) | m_newestMask;
    double wi = d[n][n] - d[n][i];
    double wn = d[i][i] - d[i][n];
    double const sum = wi + wn;
    if (sum != 0.0) {
      double const inv = 1.0 / sum;
      wi *= inv;
      wn *= inv;
    }
    m_subDeterminants[s][i] = wi;
    m_subDeterminants[s][n] = wn;
  }
  for (unsigned int a = 1; a < count; ++a) {
    unsigned int const i = older[a];
    for (unsigned int b = 0; b < a; ++b) {
      unsigned int const j = older[b];
      unsigned int const s = bit(i) | bit(j) | m_newestMask;
      // Rows y . (y[i] - y[j]) and y . (y[n] - y[j]) for y = y[j], y[i], y[n].
      double const m10 = d[j][i] - d[j][j], m11 = d[i][i] - d[i][j], m12 = d[n][i] - d[n][j];
      double const m20 = d[j][n] - d[j][j], m21 = d[i][n] - d[i][j], m22 = d[n][n] - d[n][j];
      double const c0 = m11 * m22 - m12 * m21;
      double const c1 = m12 * m20 - m10 * m22;
      double const c2 = m10 * m21 - m11 * m20;
      double const det = c0 + c1 + c2;
      // A singular (collinear) triple gets zero weights: it never qualifies
      // itself and never blocks a smaller subset.
      double const inv = det != 0.0 ? 1.0 / det : 0.0;
      m_subDeterminants[s][j] = c0 * inv;
      m_subDeterminants[s][i] = c1 * inv;
      m_subDeterminants[s][n] = c2 * inv;
    }
  }
  if (m_unionMask == 15) {
    // Row r, column c: y[c] . (y[r + 1] - y[0]). The dot-product table is
    // symmetric, so each row reads one row of it.
    double m[3][4];
    for (int k = 1; k <= 3; ++k) {
      double const(&dk)[4] = d[k];
      double const(&d0)[4] = d[0];
      for (int c = 0; c < 4; ++c) m[k - 1][c] = dk[c] - d0[c];
    }
    // Cofactors of the all-ones first row: signed 3 x 3 minors of the rest.
    auto minor = [&m](int a, int b, int c) {
      return m[0][a] * (m[1][b] * m[2][c] - m[1][c] * m[2][b]) -
             m[0][b] * (m[1][a] * m[2][c] - m[1][c] * m[2][a]) +
             m[0][c] * (m[1][a] * m[2][b] - m[1][b] * m[2][a]);
    };
    double const c[4] = {minor(1, 2, 3), -minor(0, 2, 3), minor(0, 1, 3), -minor(0, 1, 2)};
    double const det = c[0] + c[1] + c[2] + c[3];
    double const inv = det != 0.0 ? 1.0 / det : 0.0;
    for (int k = 0; k < 4; ++k) m_subDeterminants[15][k] = c[k] * inv;
  }
}

bool OxGJK::minConvex(int mask) const {
  unsigned int const m = static_cast<unsigned int>(mask);
  SlotList const& slots = slotLists[m_unionMask & 15];
  for (unsigned int k = 0; k < slots.count; ++k) {
    unsigned int const i = slots.slots[k];
    if (m & bit(i)) {
      if (!(m_subDeterminants[m][i] > 1e-9)) return false;
    } else {
      if (!(m_subDeterminants[m | bit(i)][i] <= 0.0)) return false;
    }
  }
  return true;
}

void OxGJK::closestPoint(unsigned int mask, OxVector& v) const {
  double sum = 0.0;
  OxVector p;
  SlotList const& slots = slotLists[mask & 15];
  for (unsigned int k = 0; k < slots.count; ++k) {
    unsigned int const i = slots.slots[k];
    double const w = m_subDeterminants[mask & 15][i];
    p += m_simplexPoints[i] * w;
    sum += w;
  }
  v = p * (1.0 / OxMath::nonZeroPos(sum));
}

void OxGJK::pointsInLocal(int mask, OxVector& a, OxVector& b) const {
  unsigned int const m = static_cast<unsigned int>(mask) & 15;
  double sum = 0.0;
  OxVector pa, pb;
  for (unsigned int i = 0; i < 4; ++i)
    if (m & bit(i)) {
      double const w = m_subDeterminants[m][i];
      pa += m_supportPointsA[i] * w;
      pb += m_supportPointsB[i] * w;
      sum += w;
    }
  if (m == 0) {
    a = OxVector();
    b = OxVector();
    return;
  }
  double const inv = 1.0 / OxMath::nonZeroPos(sum);
  a = pa * inv;
  b = pb * inv;
}

bool OxGJK::repeatPoint(OxVector const& w) const {
  SlotList const& slots = slotLists[m_unionMask & 15];
  for (unsigned int k = 0; k < slots.count; ++k)
    if (m_simplexPoints[slots.slots[k]] == w) return true;
  return false;
}

void OxGJK::updateDotProduct() {
  unsigned int const n = m_newestSlot;
  SlotList const& slots = slotLists[m_simplexMask & 15];
  for (unsigned int k = 0; k < slots.count; ++k) {
    unsigned int const i = slots.slots[k];
    m_dotProducts[i][n] = m_dotProducts[n][i] = m_simplexPoints[i].dot(m_simplexPoints[n]);
  }
  m_dotProducts[n][n] = m_simplexPoints[n].magSquared();
}

void OxGJK::debugInverse(int) {}

void OxGJK::saveCache() const {
  for (int i = 0; i < 4; ++i) {
    m_cacheSupportA[i] = m_supportPointsA[i];
    m_cacheSupportB[i] = m_supportPointsB[i];
    m_cacheSimplex[i] = m_simplexPoints[i];
  }
  m_cacheMasks[0] = m_simplexMask;
  m_cacheMasks[1] = m_newestSlot;
  m_cacheMasks[2] = m_newestMask;
  m_cacheMasks[3] = m_unionMask;
  m_cacheValid = true;
}

bool OxGJK::restoreFromCache() {
  // A cache from another query (or none) would put foreign points in the
  // simplex.
  if (!m_cacheValid) return false;
  for (int i = 0; i < 4; ++i) {
    m_supportPointsA[i] = m_cacheSupportA[i];
    m_supportPointsB[i] = m_cacheSupportB[i];
    m_simplexPoints[i] = m_cacheSimplex[i];
  }
  m_simplexMask = m_cacheMasks[0];
  m_newestSlot = m_cacheMasks[1];
  m_newestMask = m_cacheMasks[2];
  m_unionMask = m_cacheMasks[3];
  return true;
}

void OxGJK::dumpSimplex(std::string const& fileName) const {
  std::FILE* f = std::fopen(fileName.c_str(), "w");
  if (f == nullptr) return;
  // The numbers keep their decimal point under a user's locale, as MATLAB reads them.
  OxClassicLocaleScope const classic;
  std::fprintf(f, "X = [ ...\n");
  for (int i = 0; i < 4; ++i)
    std::fprintf(f, "%.16e %.16e %.16e \n", m_simplexPoints[i].x, m_simplexPoints[i].y, m_simplexPoints[i].z);
  std::fprintf(f, "]; \n\n");
  std::fclose(f);
}

// --- the expanding polytope --------------------------------------------------

void OxGJK::resetPenetration() {
  if (m_triangles.capacity() < m_triangleReserve) m_triangles.reserve(m_triangleReserve);
  if (m_polytopePoints.capacity() < m_pointReserve) {
    m_polytopePoints.reserve(m_pointReserve);
    m_polytopeSupportA.reserve(m_pointReserve);
    m_polytopeSupportB.reserve(m_pointReserve);
  }
  // The lists themselves get their room when their point first takes a
  // triangle (trianglesOf): reserving all of them here cost every new
  // engine 500 allocations, for the few dozen points its polytopes reach.
  if (m_vertexTriangles.size() < m_pointReserve) m_vertexTriangles.resize(m_pointReserve);
  m_triangles.clear();
  // The lists of the first vertexCount points and of every polytope point,
  // in one walk: the first splits of the triangle case fill lists before
  // the count covers them.
  std::size_t const used = std::min<std::size_t>(std::max<std::size_t>(m_vertexCount, m_polytopePoints.size()),
                                                 m_vertexTriangles.size());
  for (std::size_t i = 0; i < used; ++i) m_vertexTriangles[i].clear();
  m_polytopePoints.clear();
  m_polytopeSupportA.clear();
  m_polytopeSupportB.clear();
  m_vertexCount = 0;
}

void OxGJK::answerFromTriangle(OxGJKTriangle const& t, OxVector& witnessA, OxVector& witnessB,
                               OxVector& penetrationVector) const {
  penetrationVector = t.nearestPoint;
  OxVector pa, pb;
  for (int j = 0; j < 3; ++j) {
    pa += m_polytopeSupportA[t.vertices[j]] * t.weights[j];
    pb += m_polytopeSupportB[t.vertices[j]] * t.weights[j];
  }
  witnessA = pa;
  witnessB = pb;
}

bool OxGJK::penetration(OxGJKSupport const& a, OxGJKSupport const& b,
                        OxCoordinateSystemTransformation const& xfA,
                        OxCoordinateSystemTransformation const& xfB, OxVector& witnessA, OxVector& witnessB,
                        OxVector& penetrationVector) {
  // Called from the distance query on its own placements, the members hold
  // them already.
  if (&xfA != m_placedA || &xfB != m_placedB) {
    m_placeA.set(xfA);
    m_placeB.set(xfB);
  }
  resetPenetration();
  unsigned int count = 0;
  for (unsigned int i = 0; i < 4; ++i)
    if (m_simplexMask & bit(i)) ++count;
  if (count == 0) return false;
  if (count == 1) {
    unsigned int s = 0;
    while (!(m_simplexMask & bit(s))) ++s;
    penetrationVector = m_simplexPoints[s];
    witnessA = m_supportPointsA[s];
    witnessB = m_supportPointsB[s];
    return true;
  }
  for (unsigned int i = 0; i < 4; ++i)
    if (m_simplexMask & bit(i))
      addPolytopePoint(m_supportPointsA[i], m_supportPointsB[i], m_simplexPoints[i]);

  OxVector sa, sb, w;
  if (count == 2) {
    OxVector const& p0 = m_polytopePoints[0];
    OxVector const& p1 = m_polytopePoints[1];
    OxVector const e = p1 - p0;
    double const x = p0.dot(e), y = p1.dot(e);
    if (y - x != 0.0) {
      if (std::fabs(y / (y - x)) < 1e-9) {
        penetrationVector = p1;
        witnessA = m_polytopeSupportA[1];
        witnessB = m_polytopeSupportB[1];
        return true;
      }
      if (std::fabs(x / (y - x)) < 1e-9) {
        penetrationVector = p0;
        witnessA = m_polytopeSupportA[0];
        witnessB = m_polytopeSupportB[0];
        return true;
      }
    }
    OxVector n = (e.x == 0.0 && e.y == 0.0) ? OxVector(1, 1, 0) : OxVector(e.y, -e.x, 0);
    minkowskiPoint(a, b, m_placeA, m_placeB, n, sa, sb, w);
    addPolytopePoint(sa, sb, w);
    minkowskiPoint(a, b, m_placeA, m_placeB, -n, sa, sb, w);
    addPolytopePoint(sa, sb, w);
    n = e.cross(n);
    minkowskiPoint(a, b, m_placeA, m_placeB, n, sa, sb, w);
    addPolytopePoint(sa, sb, w);
    minkowskiPoint(a, b, m_placeA, m_placeB, -n, sa, sb, w);
    addPolytopePoint(sa, sb, w);
    // The six points form a double pyramid over the segment: apexes 0 and 1,
    // and the ring n (2), e x n (4), -n (3), -(e x n) (5) around the axis.
    static unsigned int const ring[4] = {2, 4, 3, 5};
    for (int k = 0; k < 4; ++k) {
      unsigned int const r0 = ring[k], r1 = ring[(k + 1) % 4];
      OxGJKTriangle& t = m_scratchTriangle;
      t.reset();
      t.vertices[0] = 0, t.vertices[1] = r0, t.vertices[2] = r1;
      distanceToTriangle(t);
      m_triangles.push_back(t);
      t.reset();
      t.vertices[0] = 1, t.vertices[1] = r1, t.vertices[2] = r0;
      distanceToTriangle(t);
      m_triangles.push_back(t);
    }
  } else if (count == 3) {
    m_scratchTriangle.reset();
    m_scratchTriangle.vertices[0] = 0, m_scratchTriangle.vertices[1] = 1, m_scratchTriangle.vertices[2] = 2;
    distanceToTriangle(m_scratchTriangle);
    m_triangles.push_back(m_scratchTriangle);
    m_triangles.push_back(m_scratchTriangle);
    OxVector const n =
        (m_polytopePoints[1] - m_polytopePoints[0]).cross(m_polytopePoints[2] - m_polytopePoints[0]);
    if (!splitTriangle(a, b, xfA, xfB, 0, n, 1e-6, true)) return false;
    if (!splitTriangle(a, b, xfA, xfB, 1, -n, 1e-6, true)) return false;
  } else {
    static unsigned int const faces[4][3] = {{0, 1, 2}, {0, 1, 3}, {0, 2, 3}, {1, 2, 3}};
    double smallest = 1e300;
    for (auto const& f : faces) {
      // Worked out in place: a face worked out aside and copied in was read
      // back in wide loads before its narrow stores had landed.
      OxGJKTriangle& t = m_triangles.emplace_back();
      for (int j = 0; j < 3; ++j) t.vertices[j] = f[j];
      distanceToTriangle(t);
      if (t.squaredDistance < smallest) smallest = t.squaredDistance;
    }
    if (smallest < 1e-16) {
      // The origin on a face leaves that face no direction to grow in. When
      // it lies inside the face, as inside a three-point simplex, the face
      // alone starts the polytope as such a simplex does: the slots but the
      // one off the face (face f leaves out slot 3 - f).
      unsigned int f = 0;
      while (m_triangles[f].squaredDistance != smallest) ++f;
      OxVector const& weights = m_triangles[f].weights;
      if (!(weights.x > 1e-9 && weights.y > 1e-9 && weights.z > 1e-9)) return false;
      unsigned int const tetrahedron = m_simplexMask;
      m_simplexMask &= ~bit(3 - f);
      bool const found = OxGJK::penetration(a, b, xfA, xfB, witnessA, witnessB, penetrationVector);
      m_simplexMask = tetrahedron;
      return found;
    }
  }

  if (!assignNeighborTrisVec()) {
    Ox::Print::instance().write(4, "OxGJK::assignNeighborTrisVec() failed.");
    return false;
  }
  unsigned int iterations = 0;
  bool bestFound = false;
  OxGJKTriangle best;
  while (!m_triangles.empty()) {
    int k = -1;
    double smallest = 1e20;
    for (std::size_t i = 0; i < m_triangles.size(); ++i)
      if (m_triangles[i].squaredDistance < smallest) {
        smallest = m_triangles[i].squaredDistance;
        k = static_cast<int>(i);
      }
    if (k < 0) break;
    OxGJKTriangle const& tk = m_triangles[static_cast<std::size_t>(k)];
    if (bestFound && best.squaredDistance > tk.squaredDistance) {
      answerFromTriangle(best, witnessA, witnessB, penetrationVector);
      return true;
    }
    if (++iterations > m_maxIterations) {
      answerFromTriangle(tk, witnessA, witnessB, penetrationVector);
      return true;
    }
    best = tk;
    double const w0 = best.weights.x, w1 = best.weights.y, w2 = best.weights.z;
    if (w0 > 1e-16 && w1 > 1e-16 && w2 > 1e-16) {
      OxVector const dir = best.nearestPoint;
      if (splitTriangle(a, b, xfA, xfB, k, dir, -1.0, false)) {
        bestFound = true;
        continue;
      }
      answerFromTriangle(best, witnessA, witnessB, penetrationVector);
      return true;
    }
    double const nearOne = 1.0 - 1e-16;
    for (int j = 0; j < 3; ++j)
      if (best.weights[static_cast<unsigned int>(j)] > nearOne) {
        penetrationVector = best.nearestPoint;
        witnessA = m_polytopeSupportA[best.vertices[j]];
        witnessB = m_polytopeSupportB[best.vertices[j]];
        return true;
      }
    int edge = 0;
    for (int j = 0; j < 3; ++j)
      if (best.weights[static_cast<unsigned int>(j)] < 1e-16) edge = (j + 1) % 3;
    if (splitEdge(a, b, xfA, xfB, k, edge)) {
      // Without progress nothing changed: every later round would pick the
      // same triangle until the iteration limit answers from it.
      if (!m_edgeSplitChanged) {
        answerFromTriangle(m_triangles[static_cast<std::size_t>(k)], witnessA, witnessB, penetrationVector);
        return true;
      }
      bestFound = true;
      continue;
    }
    return false;
  }
  if (!bestFound) return false;
  answerFromTriangle(best, witnessA, witnessB, penetrationVector);
  return true;
}

bool OxGJK::distanceToTriangle(OxGJKTriangle& t) {
#if OX_HAS_WIDE_DOUBLES
  if (OxWideDoubles::available) return wideFace(m_polytopePoints, t);
#endif
  solveFace(m_polytopePoints, t);
  return true;
}

double OxGJK::distanceToTriangle(OxVector const& p0, OxVector const& p1, OxVector const& p2,
                                 bool planeOnly) const {
  double w[3];
  faceWeights(p0, p1, p2, w);
  if (planeOnly || (w[0] > 0.0 && w[1] > 0.0 && w[2] > 0.0)) return (p0 * w[0] + p1 * w[1] + p2 * w[2]).mag();
  double best = 1e20;
  bool taken = false;
  OxVector const* p[3] = {&p0, &p1, &p2};
  static int const edges[3][2] = {{0, 1}, {0, 2}, {1, 2}};
  for (auto const& e : edges) {
    double wa, wb;
    OxVector q;
    if (segmentInterior(*p[e[0]], *p[e[1]], wa, wb, q)) {
      double const l = q.mag();
      if (l < best) best = l;
      taken = true;
    }
  }
  if (taken) return best;
  for (auto const* q : p) {
    double const l = q->mag();
    if (l < best) best = l;
  }
  return best;
}

bool OxGJK::splitTriangle(OxGJKSupport const& a, OxGJKSupport const& b,
                          OxCoordinateSystemTransformation const&, OxCoordinateSystemTransformation const&,
                          int ti, OxVector const& direction, double minHeight, bool skipProgressCheck) {
  if (ti < 0 || static_cast<std::size_t>(ti) >= m_triangles.size()) return false;
  unsigned int const at = static_cast<unsigned int>(ti);
  OxVector sa, sb, w;
  minkowskiPoint(a, b, m_placeA, m_placeB, direction, sa, sb, w);
  unsigned int const q0 = m_triangles[at].vertices[0];
  unsigned int const q1 = m_triangles[at].vertices[1];
  unsigned int const q2 = m_triangles[at].vertices[2];
  if (minHeight >= 0.0 && minHeight > distanceToTriangle(m_polytopePoints[q0] - w, m_polytopePoints[q1] - w,
                                                         m_polytopePoints[q2] - w, true))
    return false;
  if (!skipProgressCheck && m_tolerance > progressAlong(w, direction)) return false;

  unsigned int const nv = static_cast<unsigned int>(m_polytopePoints.size());
  addPolytopePoint(sa, sb, w);
  ++m_vertexCount;
  if (m_vertexTriangles.size() < m_vertexCount + 10) m_vertexTriangles.resize(m_vertexCount + 10);
  if (m_vertexTriangles.size() <= nv) m_vertexTriangles.resize(nv + 10);

  unsigned int const F = static_cast<unsigned int>(m_triangles.size());
  // The three faces are worked out in place, as the first four are; the
  // last replaces the face split.
  auto place = [&](OxGJKTriangle& t, unsigned int v0, unsigned int v1) {
    t.vertices[0] = v0, t.vertices[1] = v1, t.vertices[2] = nv;
    distanceToTriangle(t);
  };
  place(m_triangles.emplace_back(), q0, q1);
  place(m_triangles.emplace_back(), q1, q2);
  OxGJKTriangle& replaced = m_triangles[at];
  replaced.reset();
  place(replaced, q2, q0);

  std::vector<unsigned int>& lnv = trianglesOf(nv);
  lnv.clear();
  lnv.push_back(F);
  lnv.push_back(F + 1);
  lnv.push_back(at);
  // The older points' lists got their room with the table or at their own
  // split.
  m_vertexTriangles[q0].push_back(F);
  m_vertexTriangles[q2].push_back(F + 1);
  std::vector<unsigned int>& l1 = m_vertexTriangles[q1];
  for (unsigned int& e : l1)
    if (e == at) {
      e = F;
      break;
    }
  l1.push_back(F + 1);
  return true;
}

bool OxGJK::edgeSharedBy(int ti, int e, int& other, int& otherEdge) const {
  if (ti < 0 || static_cast<std::size_t>(ti) >= m_triangles.size() || e < 0 || e > 2) return false;
  OxGJKTriangle const& t = m_triangles[static_cast<std::size_t>(ti)];
  unsigned int const i = t.vertices[e], j = t.vertices[(e + 1) % 3];
  if (i >= m_vertexCount || j >= m_vertexCount || i >= m_vertexTriangles.size() ||
      j >= m_vertexTriangles.size())
    return false;
  std::vector<unsigned int> const& li = m_vertexTriangles[i];
  std::vector<unsigned int> const& lj = m_vertexTriangles[j];
  int s = -1;
  for (std::size_t x = li.size(); x-- > 0 && s < 0;) {
    if (static_cast<int>(li[x]) == ti) continue;
    for (std::size_t y = lj.size(); y-- > 0;)
      if (lj[y] == li[x]) {
        s = static_cast<int>(li[x]);
        break;
      }
  }
  if (s < 0) return false;
  OxGJKTriangle const& ts = m_triangles[static_cast<std::size_t>(s)];
  int p = -1;
  for (int k = 0; k < 3; ++k)
    if (ts.vertices[k] == i) p = k;
  if (p < 0) return false;
  other = s;
  otherEdge = ts.vertices[(p + 1) % 3] == j ? p : (p + 2) % 3;
  return true;
}

bool OxGJK::splitEdge(OxGJKSupport const& a, OxGJKSupport const& b, OxCoordinateSystemTransformation const&,
                      OxCoordinateSystemTransformation const&, int ti, int e) {
  m_edgeSplitChanged = false;
  if (ti < 0 || static_cast<std::size_t>(ti) >= m_triangles.size() || e < 0 || e > 2) return false;
  int si = 0, f = 0;
  if (!edgeSharedBy(ti, e, si, f)) return false;
  unsigned int const at = static_cast<unsigned int>(ti), st = static_cast<unsigned int>(si);
  unsigned int const bv = m_triangles[at].vertices[e];
  unsigned int const cv = m_triangles[at].vertices[(e + 1) % 3];
  unsigned int const h = m_triangles[at].vertices[(e + 2) % 3];
  unsigned int const g = m_triangles[st].vertices[(f + 2) % 3];
  OxVector const dir = m_triangles[at].nearestPoint;
  OxVector sa, sb, w;
  minkowskiPoint(a, b, m_placeA, m_placeB, dir, sa, sb, w);
  if (m_tolerance > progressAlong(w, dir)) return true;
  m_edgeSplitChanged = true;

  OxGJKTriangle& t = m_scratchTriangle;
  auto removeOne = [](std::vector<unsigned int>& list, unsigned int value) {
    for (std::size_t k = 0; k < list.size(); ++k)
      if (list[k] == value) {
        list[k] = list.back();
        list.pop_back();
        return;
      }
  };
  if (w == m_polytopePoints[h] || w == m_polytopePoints[g]) {
    t.reset();
    t.vertices[0] = h, t.vertices[1] = bv, t.vertices[2] = g;
    distanceToTriangle(t);
    m_triangles[at] = t;
    t.reset();
    t.vertices[0] = h, t.vertices[1] = cv, t.vertices[2] = g;
    distanceToTriangle(t);
    m_triangles[st] = t;
    m_vertexTriangles[h].push_back(st);
    m_vertexTriangles[g].push_back(at);
    removeOne(m_vertexTriangles[bv], st);
    removeOne(m_vertexTriangles[cv], at);
    return true;
  }

  unsigned int const nv = static_cast<unsigned int>(m_polytopePoints.size());
  addPolytopePoint(sa, sb, w);
  ++m_vertexCount;
  if (m_vertexTriangles.size() < m_vertexCount + 10) m_vertexTriangles.resize(m_vertexCount + 10);
  if (m_vertexTriangles.size() <= nv) m_vertexTriangles.resize(nv + 10);
  unsigned int const F = static_cast<unsigned int>(m_triangles.size());
  t.reset();
  t.vertices[0] = bv, t.vertices[1] = h, t.vertices[2] = nv;
  distanceToTriangle(t);
  m_triangles.push_back(t);
  t.reset();
  t.vertices[0] = h, t.vertices[1] = cv, t.vertices[2] = nv;
  distanceToTriangle(t);
  m_triangles[at] = t;
  t.reset();
  t.vertices[0] = cv, t.vertices[1] = g, t.vertices[2] = nv;
  distanceToTriangle(t);
  m_triangles.push_back(t);
  t.reset();
  t.vertices[0] = g, t.vertices[1] = bv, t.vertices[2] = nv;
  distanceToTriangle(t);
  m_triangles[st] = t;

  std::vector<unsigned int>& lnv = trianglesOf(nv);
  lnv.clear();
  lnv.push_back(F);
  lnv.push_back(at);
  lnv.push_back(F + 1);
  lnv.push_back(st);
  for (unsigned int& x : m_vertexTriangles[bv])
    if (x == at) {
      x = F;
      break;
    }
  m_vertexTriangles[h].push_back(F);
  for (unsigned int& x : m_vertexTriangles[cv])
    if (x == st) {
      x = F + 1;
      break;
    }
  m_vertexTriangles[g].push_back(F + 1);
  return true;
}

bool OxGJK::assignNeighborTrisVec() {
  std::size_t const points = m_polytopePoints.size();
  // The walk that empties the lists also gives each its room, once, rather
  // than at every entry below. Its bound and the walk over the faces below
  // are taken once: neither the lists' count nor the faces change meanwhile.
  std::size_t const emptied =
      std::min<std::size_t>(m_vertexTriangles.size(), std::max<std::size_t>(m_vertexCount, points));
  for (std::size_t i = 0; i < emptied; ++i) trianglesOf(static_cast<unsigned int>(i)).clear();
  if (m_vertexTriangles.size() < points) m_vertexTriangles.resize(points);
  m_vertexCount = static_cast<unsigned int>(points);
  std::vector<unsigned int>* const lists = m_vertexTriangles.data();
  OxGJKTriangle const* const faces = m_triangles.data();
  std::size_t const faceCount = m_triangles.size();
  for (std::size_t k = 0; k < faceCount; ++k)
    for (unsigned int v : faces[k].vertices) {
      if (v >= points) return false;
      lists[v].push_back(static_cast<unsigned int>(k));
    }
  return true;
}

bool OxGJK::vectorToEdge(int i, int j, OxVector& point) const {
  if (i < 0 || j < 0 || static_cast<std::size_t>(i) >= m_polytopePoints.size() ||
      static_cast<std::size_t>(j) >= m_polytopePoints.size())
    return false;
  OxVector const& pi = m_polytopePoints[static_cast<std::size_t>(i)];
  OxVector const& pj = m_polytopePoints[static_cast<std::size_t>(j)];
  OxVector const d = pj - pi;
  double const x = pi.dot(d), y = pj.dot(d);
  if (y - x == 0.0) return false;
  double const wi = y / (y - x), wj = -x / (y - x);
  if (wi < 0.0 || wj < 0.0) return false;
  point = pi * wi + pj * wj;
  return true;
}

void OxGJK::dump(std::string const& fileName) const {
  std::FILE* f = std::fopen(fileName.c_str(), "w");
  if (f == nullptr) return;
  // The numbers keep their decimal point under a user's locale, as MATLAB reads them.
  OxClassicLocaleScope const classic;
  std::fprintf(f, "X = [ ...\n");
  for (OxVector const& p : m_polytopePoints) std::fprintf(f, "%.16e %.16e %.16e \n", p.x, p.y, p.z);
  std::fprintf(f, "]; \n\n");
  std::fprintf(f, "Tri = [ ...\n");
  for (OxGJKTriangle const& t : m_triangles)
    std::fprintf(f, "%u %u %u \n", t.vertices[0], t.vertices[1], t.vertices[2]);
  std::fprintf(f, "]; \n");
  std::fclose(f);
}

namespace {

using OxShapeSelfTest::within;

OxXmlVectorVector selfTestAxes() {
  OxXmlVectorVector axes;
  axes.resize(3);
  axes[0] = OxVector(1, 0, 0);
  axes[1] = OxVector(0, 1, 0);
  axes[2] = OxVector(0, 0, 1);
  return axes;
}

OxBox selfTestBox(OxVector const& center, OxVector const& extents) {
  OxBox box;
  box.setCenter(center);
  box.setExtents(extents);
  box.setAxes(selfTestAxes());
  return box;
}

OxSphere selfTestSphere(OxVector const& center, double radius) {
  OxSphere sphere;
  sphere.setCenter(center);
  sphere.setRadius(radius);
  return sphere;
}

/// A convex polytope of the given points and faces (point ids, three or four
/// each).
void selfTestPolytope(OxPolyPhysicalExtent& mesh, std::vector<OxVector> const& points,
                      std::vector<std::vector<unsigned int> > const& faces) {
  OxXmlVectorVector list;
  for (OxVector const& p : points) list.pushBack(p);
  OxXmlVectorType<OxPolygonWithKey> polygons;
  for (std::vector<unsigned int> const& face : faces) {
    OxPolygonWithKey polygon;
    if (face.size() == 4)
      polygon.setPointIndices(4, face[0], face[1], face[2], face[3]);
    else
      polygon.setPointIndices(3, face[0], face[1], face[2]);
    polygons.pushBack(polygon);
  }
  mesh.setPoints(list);
  mesh.setNormalsAndPolygons(OxXmlVectorVector(), polygons);
  mesh.setIsConvex(true);
}

/// The two small solves of a simplex step, timed: the first column of the
/// inverse of a nearly singular 3 x 3 matrix through an LU decomposition, and
/// through a cross product. Nothing is checked.
void timeSimplexSolves() {
  double const rows[3][3] = {{1, 1, 1},
                             {4.6922957449054795e-05, 0.0002822629732, -0.00018838936589862},
                             {-4.694759309335648e-05, -0.00028225991644, 0.00018839242273994663}};
  OxReArray working(3, 3);
  for (unsigned int i = 0; i < 3; ++i)
    for (unsigned int j = 0; j < 3; ++j) working[i][j] = rows[i][j];
  std::vector<unsigned int> pivots(3, 0);
  OxVector solution;
  OxTimerUtil timers;
  timers.createTimer("LUTimer");
  std::puts("LU start");
  timers.tic("LUTimer");
  OxReArray w;
  for (int k = 0; k < 10000; ++k) {
    w = working;
    w.LUDecomposition(3, pivots);
    double& s0 = solution.x;
    double& s1 = solution.y;
    double& s2 = solution.z;
    s2 = (w[1][0] * w[2][1] - w[2][0]) / OxMath::nonZeroPos(w[2][2]);
    s1 = (-w[1][0] - w[1][2] * s2) / OxMath::nonZeroPos(w[1][1]);
    s0 = (1 - w[0][1] * s1 - w[0][2] * s2) / OxMath::nonZeroPos(w[0][0]);
    if (pivots[1] == 2) std::swap(s1, s2);
    if (pivots[0] != 0) std::swap(s0, solution[pivots[0] < 3 ? pivots[0] : 2]);
  }
  timers.toc("LUTimer");
  timers.report();
  timers.createTimer("INVTimer");
  std::puts("INV start");
  timers.tic("INVTimer");
  for (int k = 0; k < 10000; ++k) {
    w = working;
    OxVector const r0(w[0][0], w[0][1], w[0][2]), r1(w[1][0], w[1][1], w[1][2]),
        r2(w[2][0], w[2][1], w[2][2]);
    OxVector const c = r1.cross(r2);
    solution = c / c.dot(r0);
  }
  timers.toc("INVTimer");
  timers.report();
}

}  // namespace

bool OxGJK::selfTest() const {
  timeSimplexSolves();
  OxCoordinateSystemTransformation x1, x2;
  OxVector w1, w2;
  double d = 0.0;
  bool ok = true;
  // A distance check counts only when the engine answered.
  auto distanceWithin = [&](OxGJK& engine, OxShape const& a, OxShape const& b, double expected,
                            double tolerance, OxVector* direction) {
    if (!engine.distance(a, b, x1, x2, true, w1, w2, d, direction)) return true;
    return within(d, expected, tolerance);
  };

  // A point-sized box just inside a unit sphere, then just inside a box.
  OxGJK g1;
  double const c = 0.9999 * std::cos(M_PI / 4), s = 0.9999 * std::sin(M_PI / 4);
  OxBox const b1 = selfTestBox(OxVector(c, s, 0), OxVector(1e-12, 1e-12, 1e-12));
  OxSphere const s1 = selfTestSphere(OxVector(0, 0, 0), 1.0);
  ok = distanceWithin(g1, b1, s1, -0.0001, 1e-6, nullptr) && ok;
  OxBox const b3 = selfTestBox(OxVector(0.9999, 0.9999, 0), OxVector(1e-12, 1e-12, 1e-12));
  OxBox const b2 = selfTestBox(OxVector(0, 0, 0), OxVector(1, 1, 1));
  ok = distanceWithin(g1, b2, b3, -0.0001, 1e-8, nullptr) && ok;

  // The unit cube against the corner tetrahedron: a corner 0.25/sqrt(3) deep,
  // then 0.2 sqrt(3) apart.
  OxPolyPhysicalExtent e1, e2;
  selfTestPolytope(e1,
                   {{0, 0, 0}, {0, 0, 1}, {0, 1, 0}, {0, 1, 1}, {1, 0, 0}, {1, 0, 1}, {1, 1, 0}, {1, 1, 1}},
                   {{0, 1, 3, 2}, {0, 2, 6, 4}, {1, 5, 7, 3}, {5, 4, 6, 7}, {3, 7, 6, 2}, {0, 4, 5, 1}});
  selfTestPolytope(e2, {{0, 0, 0}, {0, 0, 1}, {0, 1, 0}, {1, 0, 0}},
                   {{0, 1, 2}, {0, 2, 3}, {0, 3, 1}, {1, 3, 2}});
  OxTimerUtil timers;
  x1.setTranslation(OxVector(0.25, 0.25, 0.25));
  timers.createTimer("GJKPenTimer");
  std::puts("penetration GJK start");
  timers.tic("GJKPenTimer");
  bool answered = true;
  for (int k = 0; k < 10000; ++k) answered = g1.distance(e1, e2, x1, x2, true, w1, w2, d, nullptr);
  timers.toc("GJKPenTimer");
  ok = (!answered || within(d, -std::sqrt(0.020833333333333325), 1e-8)) && ok;
  x1.setToIdentity();
  x2.setTranslation(OxVector(1.2, 1.2, 1.2));
  std::puts("separated GJK start");
  timers.createTimer("GJKTimer");
  timers.tic("GJKTimer");
  for (int k = 0; k < 10000; ++k) answered = g1.distance(e1, e2, x1, x2, true, w1, w2, d, nullptr);
  timers.toc("GJKTimer");
  timers.report();
  ok = (!answered || within(d, std::sqrt(0.12000000000000002), 1e-12)) && ok;

  // Two spheres 1 apart, then overlapping by 4 - sqrt(13) from a zero start.
  OxSphere const f1(OxVector(0, 0, 0), 2.0, 3), f2(OxVector(5, 0, 0), 2.0, 3);
  x1.setToIdentity();
  x2.setToIdentity();
  ok = distanceWithin(g1, f1, f2, 1.0, 1e-6, nullptr) && ok;
  x1.setTranslation(OxVector(2, 2, 0));
  g1.setTolerance(1e-8);
  OxTimerUtil sphereTimer;
  sphereTimer.createTimer("GJK2SphTimer");
  std::puts("2 Sphere GJK start");
  sphereTimer.tic("GJK2SphTimer");
  OxVector h;
  g1.setMaxIterations(200);
  for (int k = 0; k <= 1000; ++k) g1.distance(f1, f2, x1, x2, true, w1, w2, d, &h);
  sphereTimer.toc("GJK2SphTimer");
  sphereTimer.report();
  ok = within(d, -0.39444872453601, 0.001) && ok;

  // A sphere resting on a box face and sinking into it by steps of 1e-4.
  OxGJK g3;
  OxBox const b4 = selfTestBox(OxVector(0, -3, 0), OxVector(3, 3, 3));
  OxSphere const s2 = selfTestSphere(OxVector(0.1, 0, 0.2), 0.5);
  x1.setToIdentity();
  g3.setTolerance(1e-6);
  for (unsigned int ii = 0; ii <= 10; ++ii) {
    x2.setTranslation(OxVector(0.1, 0.5 - ii / 10000.0, -0.1));
    if (g3.distance(b4, s2, x1, x2, true, w1, w2, d, nullptr) && !within(d, -(ii / 10000.0), 1e-6)) {
      Ox::Print::instance().write(4, "ii=%u, dist=%20.20lf\n", ii, d);
      ok = false;
    }
  }

  // Two spheres of radii 0.5 and 0.6 moved from apart into each other.
  OxSphere const s3 = selfTestSphere(OxVector(0, 0, 0), 0.5), s4 = selfTestSphere(OxVector(0, 0, 0), 0.6);
  g3.setTolerance(1e-8);
  g3.setMaxIterations(200);
  for (unsigned int ii = 0; ii <= 50; ++ii) {
    double const a = 1 - ii / 100.0;
    x2.setTranslation(OxVector(a, a, 0));
    if (g3.distance(s3, s4, x1, x2, true, w1, w2, d, nullptr) &&
        !within(d, std::sqrt(a * a + a * a) - 1.1, 0.0001)) {
      Ox::Print::instance().write(4, "ii=%u, dist=%20.20lf\n", ii, d);
      ok = false;
    }
  }
  return ok;
}
