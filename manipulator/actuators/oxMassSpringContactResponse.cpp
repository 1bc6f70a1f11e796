// The contact laws of the mass-spring collision force processor: the
// contact-patch estimate, the principal moments of a patch, the normal
// spring and damper and the patch (torsional) response.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <new>
#include <string>

#if defined(__x86_64__)
#include <immintrin.h>
#elif defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "foundCore/oxMath.h"
#include "foundCore/oxVectorLength.h"
#include "geometry/convex/oxWideDoubles.h"
#include "geometry/shapes/oxShapeProximityData.h"
#include "geometry/shapes/oxStateCacheKey.h"
#include "manipulator/actuators/oxCollisionDescriptor.h"
#include "manipulator/actuators/oxContactMaterials.h"
#include "manipulator/actuators/oxContactRegion.h"
#include "manipulator/actuators/oxContactTwist.h"
#include "manipulator/actuators/oxMassSpringCollisionForceProcessor.h"
#include "manipulator/model/oxManipulatorLink.h"
#include "manipulator/state/oxManipActiveState.h"
#include "manipulator/stated/oxSystemActiveState.h"

using namespace OxContactTwist;

namespace {

/// Points closer than this (component by component) are one point.
double const OxSamePointTolerance = 0.01;

/// OxVector::approxEq with the tolerance above, inlined: the patch estimate
/// compares each of the ring's points with up to three kept ones per body,
/// which makes this compare most of its cost. x and y are compared in one
/// step where the processor has two-wide doubles; the lanes compute what the
/// scalar expressions do (a NaN compares false in both).
inline bool samePoint(OxVector const& a, OxVector const& b) {
#if defined(__SSE2__)
  __m128d const difference = _mm_sub_pd(_mm_set_pd(a.y, a.x), _mm_set_pd(b.y, b.x));
  __m128d const magnitude = _mm_andnot_pd(_mm_set1_pd(-0.0), difference);
  if (_mm_movemask_pd(_mm_cmple_pd(magnitude, _mm_set1_pd(OxSamePointTolerance))) != 3) return false;
  return std::fabs(a.z - b.z) <= OxSamePointTolerance;
#else
  return std::fabs(a.x - b.x) <= OxSamePointTolerance && std::fabs(a.y - b.y) <= OxSamePointTolerance &&
         std::fabs(a.z - b.z) <= OxSamePointTolerance;
#endif
}

#if defined(__x86_64__)
/// All bits set in the lanes where both bounds lie within the tolerance of
/// kept's and no NaN was met.
__attribute__((target("avx"))) inline __m256d boundsHold(__m256d low, __m256d high, __m256d sum,
                                                         __m256d keptLanes) {
  __m256d const tolerance = _mm256_set1_pd(OxSamePointTolerance);
  __m256d const above = _mm256_cmp_pd(_mm256_sub_pd(high, keptLanes), tolerance, _CMP_LE_OS);
  __m256d const below = _mm256_cmp_pd(_mm256_sub_pd(keptLanes, low), tolerance, _CMP_LE_OS);
  return _mm256_and_pd(_mm256_and_pd(above, below), _mm256_cmp_pd(sum, sum, _CMP_ORD_Q));
}

/// All bits set in the lanes of `lanes` within the tolerance of kept's; a
/// NaN fails.
__attribute__((target("avx"))) inline bool nearLanes(__m256d lanes, __m256d keptLanes) {
  __m256d const distance = _mm256_andnot_pd(_mm256_set1_pd(-0.0), _mm256_sub_pd(lanes, keptLanes));
  return _mm256_movemask_pd(_mm256_cmp_pd(distance, _mm256_set1_pd(OxSamePointTolerance), _CMP_LE_OS)) == 15;
}

/// allRepeat() for n >= 4, four points a step: four points are twelve
/// doubles, and the lanes hold (x, y, z, x), (y, z, x, y), (z, x, y, z).
/// The bounds, the tests and the sums are those of the two-wide steps.
__attribute__((target("avx"))) bool allRepeatWide(OxVector const* point, unsigned int n,
                                                  OxVector const& kept) {
  static_assert(sizeof(OxVector) == 3 * sizeof(double), "a point is three packed doubles");
  double const* d = &point->x;
  __m256d const keptA = _mm256_set_pd(kept.x, kept.z, kept.y, kept.x);
  __m256d lowA = _mm256_loadu_pd(d), lowB = _mm256_loadu_pd(d + 4), lowC = _mm256_loadu_pd(d + 8);
  unsigned int const j = n & ~3u;
  // A ring that holds several corners mostly shows another one in slot 0 or
  // 4: the first lanes of the first two steps (those slots and the x of the
  // next) are compared first, which spares such a ring the reduction of
  // every point.
  if (!nearLanes(lowA, keptA) || (j >= 8 && !nearLanes(_mm256_loadu_pd(d + 12), keptA))) return false;
  __m256d highA = lowA, highB = lowB, highC = lowC;
  __m256d sumA = lowA, sumB = lowB, sumC = lowC;
  for (double const* e = d + 12; e != d + 3 * j; e += 12) {
    __m256d const a = _mm256_loadu_pd(e), b = _mm256_loadu_pd(e + 4), c = _mm256_loadu_pd(e + 8);
    lowA = _mm256_min_pd(lowA, a);
    lowB = _mm256_min_pd(lowB, b);
    lowC = _mm256_min_pd(lowC, c);
    highA = _mm256_max_pd(highA, a);
    highB = _mm256_max_pd(highB, b);
    highC = _mm256_max_pd(highC, c);
    sumA = _mm256_add_pd(sumA, a);
    sumB = _mm256_add_pd(sumB, b);
    sumC = _mm256_add_pd(sumC, c);
  }
  __m256d const all = _mm256_and_pd(
      _mm256_and_pd(boundsHold(lowA, highA, sumA, keptA),
                    boundsHold(lowB, highB, sumB, _mm256_set_pd(kept.y, kept.x, kept.z, kept.y))),
      boundsHold(lowC, highC, sumC, _mm256_set_pd(kept.z, kept.y, kept.x, kept.z)));
  if (_mm256_movemask_pd(all) != 15) return false;
  for (unsigned int i = j; i < n; ++i)
    if (!samePoint(point[i], kept)) return false;
  return true;
}
#endif

/// Whether all n points are samePoint() of `kept`. The answer is nearly
/// always yes, so the points are reduced to their bounds, lane by lane, and
/// only the bounds are compared: rounding keeps order, so the point of the
/// largest (smallest) coordinate lies farthest above (below) kept's. A NaN
/// slips past the bounds; the lanes' sums, which it turns to NaN, catch it
/// (in whatever order they add).
inline bool allRepeat(OxVector const* point, unsigned int n, OxVector const& kept) {
#if defined(__x86_64__)
  if (n >= 4 && OxWideDoubles::available) return allRepeatWide(point, n, kept);
#endif
  unsigned int j = 0;
#if defined(__SSE2__)
  if (n >= 2) {
    static_assert(sizeof(OxVector) == 3 * sizeof(double), "a point is three packed doubles");
    // Two points are six doubles: the lanes hold (x, y), (z, x), (y, z).
    double const* d = &point->x;
    __m128d lowA = _mm_loadu_pd(d), lowB = _mm_loadu_pd(d + 2), lowC = _mm_loadu_pd(d + 4);
    __m128d highA = lowA, highB = lowB, highC = lowC;
    __m128d sumA = lowA, sumB = lowB, sumC = lowC;
    auto take = [&](double const* e) {
      __m128d const a = _mm_loadu_pd(e), b = _mm_loadu_pd(e + 2), c = _mm_loadu_pd(e + 4);
      lowA = _mm_min_pd(lowA, a);
      lowB = _mm_min_pd(lowB, b);
      lowC = _mm_min_pd(lowC, c);
      highA = _mm_max_pd(highA, a);
      highB = _mm_max_pd(highB, b);
      highC = _mm_max_pd(highC, c);
      sumA = _mm_add_pd(sumA, a);
      sumB = _mm_add_pd(sumB, b);
      sumC = _mm_add_pd(sumC, c);
    };
    // Four points a step while they last.
    j = n & ~1u;
    double const* e = d + 6;
    double const* const end = d + 3 * j;
    for (; end - e >= 12; e += 12) {
      take(e);
      take(e + 6);
    }
    if (e != end) take(e);
    __m128d const tolerance = _mm_set1_pd(OxSamePointTolerance);
    // Both bounds within the tolerance of kept and no NaN among the points.
    auto holds = [&](__m128d low, __m128d high, __m128d sum, __m128d keptLanes) {
      __m128d const above = _mm_cmple_pd(_mm_sub_pd(high, keptLanes), tolerance);
      __m128d const below = _mm_cmple_pd(_mm_sub_pd(keptLanes, low), tolerance);
      return _mm_and_pd(_mm_and_pd(above, below), _mm_cmpord_pd(sum, sum));
    };
    __m128d const all = _mm_and_pd(_mm_and_pd(holds(lowA, highA, sumA, _mm_set_pd(kept.y, kept.x)),
                                              holds(lowB, highB, sumB, _mm_set_pd(kept.x, kept.z))),
                                   holds(lowC, highC, sumC, _mm_set_pd(kept.z, kept.y)));
    if (_mm_movemask_pd(all) != 3) return false;
  }
#endif
  for (; j < n; ++j)
    if (!samePoint(point[j], kept)) return false;
  return true;
}

/// Whether kept lies within the tolerance of the bounds low and high on
/// every axis: then so does every point inside them, as in allRepeat().
inline bool boundsNear(OxVector const& low, OxVector const& high, OxVector const& kept) {
  return high.x - kept.x <= OxSamePointTolerance && kept.x - low.x <= OxSamePointTolerance &&
         high.y - kept.y <= OxSamePointTolerance && kept.y - low.y <= OxSamePointTolerance &&
         high.z - kept.z <= OxSamePointTolerance && kept.z - low.z <= OxSamePointTolerance;
}

/// Bounds low and high grown to take in p.
inline void widen(OxVector& low, OxVector& high, OxVector const& p) {
  low.x = std::min(low.x, p.x);
  low.y = std::min(low.y, p.y);
  low.z = std::min(low.z, p.z);
  high.x = std::max(high.x, p.x);
  high.y = std::max(high.y, p.y);
  high.z = std::max(high.z, p.z);
}

/// allRepeat() of ring b's stored points and its newest point, answered
/// from the ring's note where it can. A note is taken of a ring that
/// repeats its newest point: the run of its `count` newest points, all
/// within the tolerance of the newest, and their bounds. A ring written once
/// since carries the run on when the new point lies within the tolerance of
/// the bounds, and then repeats its newest point; any other ring is read.
[[gnu::noinline]] bool ringRepeatsNewestRead(OxShapeProximityData::RingNote& note, std::uint64_t writes,
                                             OxShapeProximityData::PenetrationRing const& stored,
                                             OxVector const& newest) {
  unsigned int const n = static_cast<unsigned int>(stored.size());
  if (!allRepeat(stored.data(), n, newest)) return false;
  note.writes = writes;
  note.count = n;
  note.low = note.high = stored[0];
  for (OxVector const& p : stored) widen(note.low, note.high, p);
  return true;
}

/// The same; inline, the common case first.
inline bool ringRepeatsNewest(OxShapeProximityData& data, unsigned int b, OxVector const& newest) {
  OxShapeProximityData::PenetrationRing const& stored = data.penetrationRing(b);
  OxShapeProximityData::RingNote& note = data.ringNote(b);
  std::uint64_t const writes = data.ringWrites(b);
  if (note.writes + 1 == writes && note.count > 0 && note.count + 1 >= stored.size() &&
      boundsNear(note.low, note.high, newest)) {
    ++note.count;
    widen(note.low, note.high, newest);
    note.writes = writes;
    return true;
  }
  return ringRepeatsNewestRead(note, writes, stored, newest);
}

unsigned int const RingSize = OxShapeProximityData::m_thePenetrationPointBufferSize;
static_assert(OxShapeProximityData::m_thePenetrationPointBufferSize <= 64, "a ring's ages fit a 64-bit mask");

/// A walk over a body's ring newest first, in place, in the order
/// penetrationPointsNewestFirst() copies it: from the newest point down to
/// the first slot, then (a full ring only) from the last slot down past the
/// newest; past the stored points it reads zero vectors. A scan stops once
/// its patch is full, mostly long before the ring's end, so walking in place
/// spares it the copy of every point.
class RingWalk {
public:
  /// At the ring's newest point `newest` (null without one).
  RingWalk(OxShapeProximityData::PenetrationRing const& ring, OxVector const* newest)
      : m_zero(&OxVector::zeroVector()), m_at(m_zero), m_first(m_zero), m_wrap(m_zero) {
    OxVector const* const first = ring.data();
    std::size_t const size = ring.size();
    std::less<OxVector const*> const before;
    if (!newest || before(newest, first) || !before(newest, first + size)) return;
    m_at = newest;
    m_first = first;
    if (size >= RingSize) m_wrap = first + (size - 1);
  }
  OxVector const& point() const { return *m_at; }
  /// On to the point one age older.
  void next() {
    if (m_at == m_first)
      m_at = m_wrap;
    else if (m_at != m_zero)
      --m_at;
  }
  /// The points from this one down to the ring's first slot, side by side
  /// in the ring; none past its stored points.
  unsigned int inStretch() const {
    return m_at != m_zero ? static_cast<unsigned int>(m_at - m_first) + 1 : 0;
  }
  /// On n of the `stretch` points inStretch() gave.
  void skip(unsigned int n, unsigned int stretch) {
    if (n == stretch)
      m_at = m_wrap;
    else
      m_at -= n;
  }

private:
  OxVector const* m_zero;
  OxVector const* m_at;
  OxVector const* m_first;
  OxVector const* m_wrap;
};

#if defined(__x86_64__)
/// The two doubles at low and the two at high.
__attribute__((target("avx"))) inline __m256d pairAt(double const* low, double const* high) {
  return _mm256_insertf128_pd(_mm256_castpd128_pd256(_mm_loadu_pd(low)), _mm_loadu_pd(high), 1);
}

/// All bits set in the lanes where value lies within the tolerance of
/// kept's, as samePoint() compares a coordinate (a NaN fails).
__attribute__((target("avx"))) inline __m256d withinTolerance(__m256d value, __m256d kept) {
  __m256d const distance = _mm256_andnot_pd(_mm256_set1_pd(-0.0), _mm256_sub_pd(value, kept));
  return _mm256_cmp_pd(distance, _mm256_set1_pd(OxSamePointTolerance), _CMP_LE_OS);
}

/// All bits set in the lanes where the point of x, y and z is samePoint() of
/// kept, whose x, y and z stand in keptX, keptY and keptZ four times over.
__attribute__((target("avx"))) inline __m256d samePointLanes(__m256d x, __m256d y, __m256d z, __m256d keptX,
                                                              __m256d keptY, __m256d keptZ) {
  return _mm256_and_pd(_mm256_and_pd(withinTolerance(x, keptX), withinTolerance(y, keptY)),
                       withinTolerance(z, keptZ));
}

/// How many of the `most` points from `top` down (top the highest) are
/// samePoint() of one of the K kept points (two or three) before the first
/// that is none's, which sets `stopped`. Four points a step: their x, y and
/// z in a register each, lanes for points 0, 2, 1, 3 of the step (from the
/// lowest). The points of a step less than four are left.
template <unsigned int K>
__attribute__((target("avx"))) unsigned int repeatsDownWide(OxVector const* top, unsigned int most,
                                                            OxVector const* kept, bool& stopped) {
  static_assert(sizeof(OxVector) == 3 * sizeof(double), "a point is three packed doubles");
  static_assert(K == 2 || K == 3, "two or three kept points");
  // Each kept point's coordinates in registers of their own, the third
  // point's only where there is one.
  __m256d const x0 = _mm256_broadcast_sd(&kept[0].x), y0 = _mm256_broadcast_sd(&kept[0].y),
                z0 = _mm256_broadcast_sd(&kept[0].z);
  __m256d const x1 = _mm256_broadcast_sd(&kept[1].x), y1 = _mm256_broadcast_sd(&kept[1].y),
                z1 = _mm256_broadcast_sd(&kept[1].z);
  OxVector const& third = kept[K - 1];
  __m256d const x2 = _mm256_broadcast_sd(&third.x), y2 = _mm256_broadcast_sd(&third.y),
                z2 = _mm256_broadcast_sd(&third.z);
  unsigned int passed = 0;
  for (; most - passed >= 4; passed += 4) {
    double const* const d = &(top - (passed + 3))->x;
    __m256d const xy01 = pairAt(d, d + 3), xy23 = pairAt(d + 6, d + 9);
    __m256d const x = _mm256_unpacklo_pd(xy01, xy23);
    __m256d const y = _mm256_unpackhi_pd(xy01, xy23);
    __m256d const z = _mm256_shuffle_pd(pairAt(d + 2, d + 5), pairAt(d + 7, d + 10), 0xA);
    __m256d repeats =
        _mm256_or_pd(samePointLanes(x, y, z, x0, y0, z0), samePointLanes(x, y, z, x1, y1, z1));
    if (K == 3) repeats = _mm256_or_pd(repeats, samePointLanes(x, y, z, x2, y2, z2));
    int const mask = _mm256_movemask_pd(repeats);
    if (mask == 15) continue;
    // From the highest point down: points 3, 2, 1 and 0, in lanes 3, 1, 2, 0.
    unsigned int n = 0;
    while (n < 4 && (mask >> (n == 0 ? 3 : n == 1 ? 1 : n == 2 ? 2 : 0) & 1)) ++n;
    stopped = true;
    return passed + n;
  }
  stopped = false;
  return passed;
}
#endif

/// The distinct points of one body's patch, up to four, in the order the
/// patch estimate meets them, and the plane of the first three.
struct PatchPoints {
  // Left unset: only the first k points are read, and the plane once it is
  // set with the third. Zeroing both for each contact cost about as much as
  // a ring's scan.
  union {
    OxVector points[4];
  };
  union {
    OxVector planeNormal;
  };
  unsigned int k = 0;

  PatchPoints() {}

  bool full() const { return k == 4; }
  /// Offers the points newest first, passing over the ages set in `skip`,
  /// until the patch is full. Returns the ages whose point lay off the plane.
  std::uint64_t scan(RingWalk const& ring, unsigned int count, std::uint64_t skip) {
    // Body 1, and body 2 mostly, pass over no age: their loops skip the test.
    return skip == 0u ? scanPassing<false>(ring, count, 0u) : scanPassing<true>(ring, count, skip);
  }
  template <bool Passes>
  std::uint64_t scanPassing(RingWalk ring, unsigned int count, std::uint64_t skip) {
    auto passed = [skip](unsigned int age) { return Passes && ((skip >> age) & 1u); };
    std::uint64_t offPlane = 0u;
    unsigned int j = 0;
    // The first two points: no plane yet, so each distinct point is kept.
    for (; j < count && k < 2; ++j, ring.next()) {
      if (passed(j)) continue;
      if (k == 1) {
        // Most rings open with a run of their newest point.
        OxVector const& kept = points[0];
        while (j < count && !passed(j) && samePoint(ring.point(), kept)) {
          ++j;
          ring.next();
        }
        if (j == count || passed(j)) continue;
      }
      offerDistinct(ring.point());
    }
    // Most points repeat a kept one, and a ring holds its corners in runs:
    // the kept point the last repeat (or the newest kept one) matched is
    // tried first. Which one a point repeats is of no account.
    // The patch fills only where a point is kept: the test waits till then.
    unsigned int last = 1;
    for (; j < count; ++j, ring.next()) {
      if (passed(j)) continue;
      bool repeatsNone = false;
#if defined(__x86_64__)
      // Where the processor can, repeats are passed over four points a step,
      // a stretch of the ring at a time, up to the first point that repeats
      // none.
      if (!Passes && (k == 2 || k == 3) && OxWideDoubles::available) {
        unsigned int stretch = 0;
        while (j + 4 <= count && (stretch = ring.inStretch()) >= 4) {
          unsigned int const most = std::min(count - j, stretch);
          unsigned int const n = k == 2 ? repeatsDownWide<2>(&ring.point(), most, points, repeatsNone)
                                        : repeatsDownWide<3>(&ring.point(), most, points, repeatsNone);
          j += n;
          ring.skip(n, stretch);
          if (repeatsNone) break;
        }
        if (j == count) break;
      }
#endif
      OxVector const& p = ring.point();
      if (!repeatsNone) {
        if (samePoint(p, points[last])) continue;
        unsigned int i = 0;
        while (i < k && (i == last || !samePoint(p, points[i]))) ++i;
        if (i < k) {
          last = i;
          continue;
        }
      }
      unsigned int const before = k;
      if (!offerDistinct(p)) {
        offPlane |= std::uint64_t(1) << j;
      } else if (k > before) {
        if (full()) break;
        last = before;
      }
    }
    return offPlane;
  }
  /// Keeps p, a point far from every kept one, when it is new to the patch:
  /// false when the patch holds three points and p lies off their plane.
  bool offerDistinct(OxVector const& p) {
    if (k < 2) {
      points[k++] = p;
      return true;
    }
    if (k == 2) {
      OxVector const e = points[1] - points[0];
      OxVector const b = p - points[0];
      OxVector const x = e.cross(b);
      double const x2 = x.magSquared();
      // Not within a small band about the line through the first two points.
      if (x2 / e.magSquared() > 0.0001 && x2 / b.magSquared() > 0.0001) {
        points[k++] = p;
        planeNormal = OxVectorLength::unitVector(x);
      }
      return true;
    }
    if (std::fabs((p - points[0]).dot(planeNormal)) >= OxSamePointTolerance) return false;
    points[k++] = p;
    return true;
  }
};

/// Sets frame to the contact frame's orientation of a one-point patch: its z
/// axis the outward normal n_i (primary frame axes).
void setPointFrame(OxVector const& n_i, OxOrientation& frame) {
  // The auxiliary axis is the coordinate axis of n_i's smallest component.
  double const ax = std::fabs(n_i.x), ay = std::fabs(n_i.y), az = std::fabs(n_i.z);
  OxVector h;
  if (ay > ax)
    h = az > ax ? OxVector::xVector() : OxVector::zVector();
  else
    h = az > ay ? OxVector::yVector() : OxVector::zVector();
  OxVector const y = OxVectorLength::unitVector(n_i.cross(h));
  OxVector const x = y.cross(n_i);
  frame.setFromDcmColumns(x, y, n_i);
}

/// setPointFrame()'s orientation for n_i from `slots`, the processor's
/// point patch frames, worked out afresh when the slot that n_i's bits hash
/// to holds another normal.
template <class Slots>
inline OxOrientation const& pointPatchFrame(Slots& slots, OxVector const& n_i) {
  static_assert(sizeof(OxVector) == 3 * sizeof(std::uint64_t), "a normal is three packed doubles");
  static_assert(sizeof(slots) / sizeof(slots[0]) == 16u, "the slot is the hash's top four bits");
  // Bits, not values: 0 and -0 give frames of different bits.
  std::uint64_t bits[3];
  std::memcpy(bits, &n_i, sizeof bits);
  auto rotated = [](std::uint64_t x, unsigned int r) { return (x << r) | (x >> (64u - r)); };
  std::uint64_t const mixed = (bits[0] ^ rotated(bits[1], 21u) ^ rotated(bits[2], 42u)) * 0x9E3779B97F4A7C15u;
  auto& slot = slots[mixed >> 60];
  if (!slot.kept || slot.normalBits[0] != bits[0] || slot.normalBits[1] != bits[1] ||
      slot.normalBits[2] != bits[2]) {
    setPointFrame(n_i, slot.frame);
    slot.normalBits[0] = bits[0];
    slot.normalBits[1] = bits[1];
    slot.normalBits[2] = bits[2];
    slot.kept = true;
  }
  return slot.frame;
}

/// The region of a one-point patch at `point` with the frame's orientation.
void fillPointRegion(OxOrientation const& frame, OxVector const& point, OxContactRegion& region) {
  region.setContactFrameTranslation(point);
  region.setContactFrameOrientation(frame);
  region.setMomentX(0.0);
  region.setMomentY(0.0);
  region.setMomentZ(0.0);
}

/// The contact frame and moments of one body's patch from its k distinct
/// points (2 to 4), n_i being the body's outward normal in its primary frame.
void fillRegion(OxMassSpringCollisionForceProcessor const& processor, PatchPoints const& patch,
                OxVector const& n_i, OxContactRegion& region) {
  OxVector const* const points = patch.points;
  unsigned int const k = patch.k;
  OxOrientation frame;
  if (k == 2) {
    OxVector const e = points[1] - points[0];
    OxVector const s = OxVectorLength::unitVector(e);
    OxVector const sn = s.cross(n_i);
    frame.setFromDcmColumns(s, sn, s.cross(sn));
    region.setContactFrameTranslation((points[0] + points[1]) * 0.5);
    region.setContactFrameOrientation(frame);
    region.setMomentX(0.5 * e.magSquared());
    region.setMomentY(0.0);
    region.setMomentZ(0.0);
    return;
  }
  OxVector c;
  for (unsigned int j = 0; j < k; ++j) c += points[j];
  c = c * (1.0 / k);
  // The unit normal of the first three points, which the scan derived when it
  // kept the third.
  OxVector N = patch.planeNormal;
  if (N.dot(n_i) < 0.0) N = -N;
  OxVector const u_x = OxVectorLength::unitVector(points[1] - points[0]);
  OxVector const u_y = N.cross(u_x);
  double Sxx = 0.0, Syy = 0.0, Sxy = 0.0;
  for (unsigned int j = 0; j < k; ++j) {
    OxVector const q = points[j] - c;
    double const qx = q.dot(u_x), qy = q.dot(u_y);
    Sxx += qx * qx;
    Syy += qy * qy;
    Sxy += qx * qy;
  }
  Sxx /= k;
  Syy /= k;
  Sxy /= k;
  double cosine = 1.0, sine = 0.0, lambda1 = 0.0, lambda2 = 0.0;
  processor.calculatePrincipalMoments(Sxx, Syy, Sxy, cosine, sine, lambda1, lambda2);
  frame.setFromDcmColumns(cosine * u_x + sine * u_y, cosine * u_y - sine * u_x, N);
  region.setContactFrameTranslation(c);
  region.setContactFrameOrientation(frame);
  region.setMomentX(lambda1);
  region.setMomentY(lambda2);
  region.setMomentZ(0.0);
}

#if defined(__x86_64__)
/// *out[i] = q_i *in[i] for four vectors, q_i being a for the first two and b
/// for the last two, in one step, a vector to a lane: each lane takes the
/// steps of OxOrientation's rotation of a vector, product for product and sum
/// for sum. Every input is read before an output is written.
__attribute__((target("avx"))) void rotatedFourWide(OxOrientation const& a, OxOrientation const& b,
                                                    OxVector const* const (&in)[4],
                                                    OxVector* const (&out)[4]) {
  __m256d const q0 = _mm256_set_pd(b.q0(), b.q0(), a.q0(), a.q0());
  __m256d const ux = _mm256_set_pd(b.q1(), b.q1(), a.q1(), a.q1());
  __m256d const uy = _mm256_set_pd(b.q2(), b.q2(), a.q2(), a.q2());
  __m256d const uz = _mm256_set_pd(b.q3(), b.q3(), a.q3(), a.q3());
  __m256d const vx = _mm256_set_pd(in[3]->x, in[2]->x, in[1]->x, in[0]->x);
  __m256d const vy = _mm256_set_pd(in[3]->y, in[2]->y, in[1]->y, in[0]->y);
  __m256d const vz = _mm256_set_pd(in[3]->z, in[2]->z, in[1]->z, in[0]->z);
  __m256d const two = _mm256_set1_pd(2.0);
  __m256d const tx = _mm256_mul_pd(two, _mm256_sub_pd(_mm256_mul_pd(uy, vz), _mm256_mul_pd(uz, vy)));
  __m256d const ty = _mm256_mul_pd(two, _mm256_sub_pd(_mm256_mul_pd(uz, vx), _mm256_mul_pd(ux, vz)));
  __m256d const tz = _mm256_mul_pd(two, _mm256_sub_pd(_mm256_mul_pd(ux, vy), _mm256_mul_pd(uy, vx)));
  __m256d const ox = _mm256_add_pd(_mm256_add_pd(vx, _mm256_mul_pd(q0, tx)),
                                   _mm256_sub_pd(_mm256_mul_pd(uy, tz), _mm256_mul_pd(uz, ty)));
  __m256d const oy = _mm256_add_pd(_mm256_add_pd(vy, _mm256_mul_pd(q0, ty)),
                                   _mm256_sub_pd(_mm256_mul_pd(uz, tx), _mm256_mul_pd(ux, tz)));
  __m256d const oz = _mm256_add_pd(_mm256_add_pd(vz, _mm256_mul_pd(q0, tz)),
                                   _mm256_sub_pd(_mm256_mul_pd(ux, ty), _mm256_mul_pd(uy, tx)));
  alignas(32) double x[4], y[4], z[4];
  _mm256_store_pd(x, ox);
  _mm256_store_pd(y, oy);
  _mm256_store_pd(z, oz);
  for (unsigned int i = 0; i < 4; ++i) *out[i] = OxVector(x[i], y[i], z[i]);
}
#endif

/// *out[i] = q_i *in[i], q_i being a for the first two vectors and b for the
/// last two.
inline void rotatedFour(OxOrientation const& a, OxOrientation const& b, OxVector const* const (&in)[4],
                        OxVector* const (&out)[4]) {
#if defined(__x86_64__)
  if (OxWideDoubles::available) {
    rotatedFourWide(a, b, in, out);
    return;
  }
#endif
  OxVector const rotated[4] = {a * *in[0], a * *in[1], b * *in[2], b * *in[3]};
  for (unsigned int i = 0; i < 4; ++i) *out[i] = rotated[i];
}

/// rotated(a, m) and rotated(b, n).
inline void rotatedTwists(OxOrientation const& a, Twist const& m, OxOrientation const& b, Twist const& n,
                          Twist& m_a, Twist& n_b) {
  rotatedFour(a, b, {&m.linear, &m.angular, &n.linear, &n.angular},
              {&m_a.linear, &m_a.angular, &n_b.linear, &n_b.angular});
}

/// Whether a placement of this mode rotates what it transforms.
bool rotates(std::uint32_t mode) {
  return mode == OxCoordinateSystemTransformation::General ||
         mode == OxCoordinateSystemTransformation::RotationOnly;
}

/// transformed(X, m) and transformed(Y, n), X and Y each a Pose or an
/// OxCoordinateSystemTransformation; the four rotations in one step where
/// both placements rotate.
template <class PlacementX, class PlacementY>
void transformedTwists(PlacementX const& X, Twist const& m, PlacementY const& Y, Twist const& n, Twist& m_X,
                       Twist& n_Y) {
  if (!rotates(X.mode()) || !rotates(Y.mode())) {
    Twist const first = transformed(X, m);
    n_Y = transformed(Y, n);
    m_X = first;
    return;
  }
  rotatedTwists(X.orientation(), m, Y.orientation(), n, m_X, n_Y);
  if (X.mode() == OxCoordinateSystemTransformation::General) m_X = shifted(m_X, X.translation());
  if (Y.mode() == OxCoordinateSystemTransformation::General) n_Y = shifted(n_Y, Y.translation());
}

/// transformed(X, w) and transformed(Y, v), as transformedTwists() for wrenches.
template <class PlacementX, class PlacementY>
void transformedWrenches(PlacementX const& X, Wrench const& w, PlacementY const& Y, Wrench const& v,
                         Wrench& w_X, Wrench& v_Y) {
  if (!rotates(X.mode()) || !rotates(Y.mode())) {
    Wrench const first = transformed(X, w);
    v_Y = transformed(Y, v);
    w_X = first;
    return;
  }
  rotatedFour(X.orientation(), Y.orientation(), {&w.force, &w.moment, &v.force, &v.moment},
              {&w_X.force, &w_X.moment, &v_Y.force, &v_Y.moment});
  if (X.mode() == OxCoordinateSystemTransformation::General)
    w_X = appliedAt(X.translation(), w_X.force, w_X.moment);
  if (Y.mode() == OxCoordinateSystemTransformation::General)
    v_Y = appliedAt(Y.translation(), v_Y.force, v_Y.moment);
}

/// The bodies' placements and velocities as the damper and the patch
/// response both use them: each body's velocity in its own primary axes,
/// primary frame 1 seen from primary frame 2 and the normal in primary
/// frame 2 axes. A contact works them out once for both laws.
struct BodyMotions {
  OxCoordinateSystemTransformation const& T_1;
  OxCoordinateSystemTransformation const& T_2;
  OxOrientation const& R_1_inv;
  OxOrientation const& R_2_inv;
  Twist w_1;
  Twist w_2;
  /// T_2^-1 T_1: primary frame 1 coordinates into primary frame 2's.
  Pose const& T_21;
  /// R_2^-1 n.
  OxVector const n_2;

  /// `frames_` those of T_1_ and T_2_, referred to while this object lives.
  BodyMotions(OxCoordinateSystemTransformation const& T_1_, OxCoordinateSystemTransformation const& T_2_,
              FramePair const& frames_, OxGeneralMotion const& v_1, OxGeneralMotion const& v_2,
              OxVector const& n)
      : T_1(T_1_),
        T_2(T_2_),
        R_1_inv(frames_.R1_inv),
        R_2_inv(frames_.R2_inv),
        T_21(frames_.X_21),
        n_2(R_2_inv * n) {
    rotatedTwists(R_1_inv, twistOf(v_1), R_2_inv, twistOf(v_2), w_1, w_2);
  }
};

/// The velocity of body 1's material point at r_2 (primary frame 2)
/// relative to body 2, in primary frame 2 axes.
Twist relativeAt(BodyMotions const& motion, OxVector const& r_2) {
  return shifted(transformed(motion.T_21, motion.w_1) - motion.w_2, -r_2);
}

/// The normal damping force c (u . n) n, u the relative velocity at the
/// contact: the normal is taken in the same axes as the velocity.
OxVector damperResponse(OxVector const& n, BodyMotions const& motion, Twist const& u, double c) {
  return n * (c * u.linear.dot(motion.n_2));
}

#if defined(__x86_64__)
/// value where mask is set, +0 elsewhere.
__attribute__((target("avx"))) inline __m256d keptWhere(__m256d value, __m256d mask) {
  return _mm256_and_pd(value, mask);
}

/// The eight samples' spring and damper forces and their moments summed in
/// sample order, as the patch response sums them one sample at a time: four
/// samples a step, one to a lane, each lane computing what the scalar steps
/// compute for its sample, product for product and sum for sum. A sample
/// clear of the other patch adds +0, which leaves every sum as it is: a sum
/// begun at +0 is never -0. The samples lie in the plane z = 0, whose +0
/// enters the products as it does in the scalar steps.
__attribute__((target("avx"))) void sumPressedWide(double a, double b, OxVector const& c_o, OxVector const& m,
                                                   Twist const& u, double k, double c, Wrench& Z) {
  double const root2 = 1.4142135623730951;
  double const aRoot = a / root2, bRoot = b / root2, aRootNegative = -a / root2, bRootNegative = -b / root2;
  // Lanes low to high: samples 0 to 3, then 4 to 7.
  __m256d const sampleX[2] = {_mm256_set_pd(0.0, 0.0, -a, a),
                              _mm256_set_pd(aRootNegative, aRootNegative, aRoot, aRoot)};
  __m256d const sampleY[2] = {_mm256_set_pd(-b, b, 0.0, 0.0),
                              _mm256_set_pd(bRootNegative, bRoot, bRootNegative, bRoot)};
  __m256d const zero = _mm256_setzero_pd();
  __m256d const mx = _mm256_set1_pd(m.x), my = _mm256_set1_pd(m.y), mz = _mm256_set1_pd(m.z);
  __m256d const cx = _mm256_set1_pd(c_o.x), cy = _mm256_set1_pd(c_o.y);
  // The terms the samples' zero z gives alike.
  __m256d const depthZ = _mm256_set1_pd((0.0 - c_o.z) * m.z);
  OxVector const& v = u.linear;
  OxVector const& omega = u.angular;
  __m256d const wx = _mm256_set1_pd(omega.x), wy = _mm256_set1_pd(omega.y), wz = _mm256_set1_pd(omega.z);
  __m256d const wxZ = _mm256_set1_pd(omega.x * 0.0), wyZ = _mm256_set1_pd(omega.y * 0.0);
  __m256d const vx = _mm256_set1_pd(v.x), vy = _mm256_set1_pd(v.y), vz = _mm256_set1_pd(v.z);
  __m256d const spring = _mm256_set1_pd(k), damper = _mm256_set1_pd(c);
  __m256d const sign = _mm256_set1_pd(-0.0);
  __m256d sumA = zero;              // force x, y, z, moment x
  __m128d sumB = _mm_setzero_pd();  // moment y, z
  for (unsigned int batch = 0; batch < 2; ++batch) {
    __m256d const px = sampleX[batch], py = sampleY[batch];
    __m256d const dot = _mm256_add_pd(
        _mm256_add_pd(_mm256_mul_pd(_mm256_sub_pd(px, cx), mx), _mm256_mul_pd(_mm256_sub_pd(py, cy), my)),
        depthZ);
    __m256d const depth = _mm256_xor_pd(dot, sign);
    // Pressed: depth > 0, so a NaN depth presses nothing, as in the scalar test.
    __m256d const pressed = _mm256_cmp_pd(depth, zero, _CMP_GT_OQ);
    __m256d const velocityX = _mm256_add_pd(vx, _mm256_sub_pd(wyZ, _mm256_mul_pd(wz, py)));
    __m256d const velocityY = _mm256_add_pd(vy, _mm256_sub_pd(_mm256_mul_pd(wz, px), wxZ));
    __m256d const velocityZ = _mm256_add_pd(vz, _mm256_sub_pd(_mm256_mul_pd(wx, py), _mm256_mul_pd(wy, px)));
    __m256d const along =
        _mm256_add_pd(_mm256_add_pd(_mm256_mul_pd(velocityX, mx), _mm256_mul_pd(velocityY, my)),
                      _mm256_mul_pd(velocityZ, mz));
    __m256d const pushed = _mm256_mul_pd(spring, depth);
    __m256d const damped = _mm256_mul_pd(damper, along);
    __m256d const fx = _mm256_sub_pd(_mm256_mul_pd(mx, pushed), _mm256_mul_pd(mx, damped));
    __m256d const fy = _mm256_sub_pd(_mm256_mul_pd(my, pushed), _mm256_mul_pd(my, damped));
    __m256d const fz = _mm256_sub_pd(_mm256_mul_pd(mz, pushed), _mm256_mul_pd(mz, damped));
    __m256d const gx = keptWhere(_mm256_sub_pd(_mm256_mul_pd(py, fz), _mm256_mul_pd(zero, fy)), pressed);
    __m256d const gy = keptWhere(_mm256_sub_pd(_mm256_mul_pd(zero, fx), _mm256_mul_pd(px, fz)), pressed);
    __m256d const gz = keptWhere(_mm256_sub_pd(_mm256_mul_pd(px, fy), _mm256_mul_pd(py, fx)), pressed);
    // One register a sample, (force, moment x), and the moments' y and z.
    __m256d const fxy02 = _mm256_unpacklo_pd(keptWhere(fx, pressed), keptWhere(fy, pressed));
    __m256d const fxy13 = _mm256_unpackhi_pd(keptWhere(fx, pressed), keptWhere(fy, pressed));
    __m256d const fzgx02 = _mm256_unpacklo_pd(keptWhere(fz, pressed), gx);
    __m256d const fzgx13 = _mm256_unpackhi_pd(keptWhere(fz, pressed), gx);
    __m256d const gyz02 = _mm256_unpacklo_pd(gy, gz);
    __m256d const gyz13 = _mm256_unpackhi_pd(gy, gz);
    sumA = _mm256_add_pd(sumA, _mm256_permute2f128_pd(fxy02, fzgx02, 0x20));
    sumA = _mm256_add_pd(sumA, _mm256_permute2f128_pd(fxy13, fzgx13, 0x20));
    sumA = _mm256_add_pd(sumA, _mm256_permute2f128_pd(fxy02, fzgx02, 0x31));
    sumA = _mm256_add_pd(sumA, _mm256_permute2f128_pd(fxy13, fzgx13, 0x31));
    sumB = _mm_add_pd(sumB, _mm256_castpd256_pd128(gyz02));
    sumB = _mm_add_pd(sumB, _mm256_castpd256_pd128(gyz13));
    sumB = _mm_add_pd(sumB, _mm256_extractf128_pd(gyz02, 1));
    sumB = _mm_add_pd(sumB, _mm256_extractf128_pd(gyz13, 1));
  }
  alignas(32) double sums[6];
  _mm256_store_pd(sums, sumA);
  _mm_store_pd(sums + 4, sumB);
  Z.force = OxVector(sums[0], sums[1], sums[2]);
  Z.moment = OxVector(sums[3], sums[4], sums[5]);
}
#endif

/// The patch response of both bodies and its weight w.
void torsionalResponse(OxVector const& n, OxContactRegion const& region_1, OxContactRegion const& region_2,
                       double k, double c, BodyMotions const& motion, Wrench& G_1, Wrench& G_2,
                       double& w) {
  // The smaller patch is sampled and pressed against the other.
  double const x_1 = region_1.momentX(), y_1 = region_1.momentY();
  double const x_2 = region_2.momentX(), y_2 = region_2.momentY();
  double const p_1 = x_1 * y_1;
  double const p_2 = x_2 * y_2;
  bool const sampleBody2 = (p_1 == 0.0 && p_2 == 0.0) ? x_1 > x_2 : p_1 > p_2;
  OxContactRegion const& region_s = sampleBody2 ? region_2 : region_1;
  OxContactRegion const& region_o = sampleBody2 ? region_1 : region_2;
  Twist const& w_s = sampleBody2 ? motion.w_2 : motion.w_1;
  Twist const& w_o = sampleBody2 ? motion.w_1 : motion.w_2;

  // The placements are built from the frames in place: copying each frame
  // into a Pose first, and calling out for the inverses, cost about as much
  // as the arithmetic.
  OxCoordinateSystemTransformation const& CF_s = region_s.contactFrame();
  Pose const CF_s_inv = inverseOf(CF_s);
  // M maps primary frame o coordinates into the contact frame of s. It
  // copies CF_s_inv only once it is needed: copied at once, the inverse was
  // read back in wide loads before its narrow stores had landed.
  Pose M;
  if (sampleBody2) {
    M = CF_s_inv;
    M *= motion.T_21;
  } else {
    Pose T_12 = inverseOf(motion.T_1);
    T_12 *= motion.T_2;
    M = CF_s_inv;
    M *= T_12;
  }
  Pose CF_o_in_s = M;
  CF_o_in_s *= region_o.contactFrame();
  OxVector const& c_o = CF_o_in_s.translation();
  OxVector const z_o = zAxisOf(CF_o_in_s.orientation());

  Wrench Z;
  if (z_o.z < 0.0) {
    // Both velocities in their own primary axes before they are carried into
    // the contact frame, so that they are compared in one frame.
    Twist s_in_s;
    Twist o_in_s;
    transformedTwists(CF_s_inv, w_s, M, w_o, s_in_s, o_in_s);
    Twist const u = s_in_s - o_in_s;
    OxVector m = M.orientation() * (sampleBody2 ? motion.R_1_inv * n : motion.n_2);
    double q = z_o.dot(m);
    if (q < 0.0) {
      m = -m;
      q = -q;
    }
    // f = the spring and damper force of the sample at p; false when p is
    // clear of the other patch.
    auto pressed = [&](OxVector const& p, OxVector& f) {
      double const depth = -(p - c_o).dot(m);
      // Only a positive depth presses: a NaN depth (a NaN placement) gives
      // no force rather than NaN forces.
      if (!(depth > 0.0)) return false;
      OxVector const velocity = u.linear + u.angular.cross(p);
      f = m * (k * depth) - m * (c * velocity.dot(m));
      return true;
    };
    double const a = OxMath::sqrt(sampleBody2 ? x_2 : x_1);
    double const b = OxMath::sqrt(sampleBody2 ? y_2 : y_1);
    OxVector f;
    if (a == 0.0 && b == 0.0) {
      // A patch of one point: its eight samples lie on its origin, so they
      // press alike and turn nothing. The sum keeps the eight additions.
      if (pressed(OxVector(), f))
        for (unsigned int i = 0; i < 8; ++i) Z.force += f;
    } else {
#if defined(__x86_64__)
      if (OxWideDoubles::available) {
        sumPressedWide(a, b, c_o, m, u, k, c, Z);
      } else
#endif
      {
        double const root2 = 1.4142135623730951;
        OxVector const samples[8] = {OxVector(a, 0.0, 0.0),
                                     OxVector(-a, 0.0, 0.0),
                                     OxVector(0.0, b, 0.0),
                                     OxVector(0.0, -b, 0.0),
                                     OxVector(a / root2, b / root2, 0.0),
                                     OxVector(a / root2, -b / root2, 0.0),
                                     OxVector(-a / root2, b / root2, 0.0),
                                     OxVector(-a / root2, -b / root2, 0.0)};
        for (OxVector const& p : samples) {
          if (!pressed(p, f)) continue;
          Z.force += f;
          Z.moment += p.cross(f);
        }
      }
    }
    w = -z_o.z * q;
    double const mean = w * 0.125;
    Z.force *= mean;
    Z.moment *= mean;
  } else {
    // The patches do not face: no response, and nothing to sample.
    w = 0.0;
  }
  transformedWrenches(CF_s, Z, inverseOf(M), -Z, sampleBody2 ? G_2 : G_1, sampleBody2 ? G_1 : G_2);
}

/// The spring constant, damper constant and spring exponent of a contact
/// whose bodies have materials type_1 and type_2: from the pair's record when
/// it holds them for these materials, else looked up (and kept in it).
OxContactMaterials::Surface surfaceValuesOf(OxMassSpringCollisionForceProcessor const& processor,
                                            OxCollisionDescriptor const& contact,
                                            OxManipulatorLink const& link_1, unsigned int s_1,
                                            std::string const& type_1, OxManipulatorLink const& link_2,
                                            unsigned int s_2, std::string const& type_2) {
  OxContactMaterials* materials = contact.contactMaterials();
  if (materials) {
    materials->select(type_1, type_2);
    if (OxContactMaterials::Surface const* kept = materials->surface()) return *kept;
  }
  OxDataMap const* map_1 = nullptr;
  OxDataMap const* map_2 = nullptr;
  processor.lookupSurfaceProperty(link_1, s_1, contact.closestPointIndex1(), type_1, map_1);
  processor.lookupSurfaceProperty(link_2, s_2, contact.closestPointIndex2(), type_2, map_2);
  OxContactMaterials::Surface values;
  values.springConstant = processor.getSpringConstant(map_1, map_2);
  values.damperConstant = processor.getDamperConstant(map_1, map_2);
  values.springExponent = processor.getSpringExponent(map_1, map_2);
  if (materials) materials->setSurface(values);
  return values;
}

}  // namespace

bool OxMassSpringCollisionForceProcessor::estimateContactSurface(OxVector const& n,
                                                                 OxCoordinateSystemTransformation const& T_1,
                                                                 OxCoordinateSystemTransformation const& T_2,
                                                                 OxShapeProximityData& data,
                                                                 OxContactRegion& region_1,
                                                                 OxContactRegion& region_2) const {
  estimatePatches(n, T_1, T_2, data, region_1, region_2, false);
  return true;
}

void OxMassSpringCollisionForceProcessor::resetRegion(OxContactRegion& region) {
  static OxCoordinateSystemTransformation const identity;
  region.setContactFrame(identity);
  region.setMomentX(0.0);
  region.setMomentY(0.0);
  region.setMomentZ(0.0);
}

void OxMassSpringCollisionForceProcessor::estimatePatches(OxVector const& n,
                                                          OxCoordinateSystemTransformation const& T_1,
                                                          OxCoordinateSystemTransformation const& T_2,
                                                          OxShapeProximityData& data, OxContactRegion& region_1,
                                                          OxContactRegion& region_2, bool resetEmpty) const {
  OxVector const normal[2] = {T_1.orientation().inverse() * n, -(T_2.orientation().inverse() * n)};
  unsigned int const count = std::min(data.numPenetrationPoints(), RingSize);
  OxVector const* const newest[2] = {data.getPenetrationPointShape1Primary(0),
                                     data.getPenetrationPointShape2Primary(0)};
  // Most rings repeat their newest point throughout: such a ring is its
  // newest point alone, in whatever order its points are read. A ring
  // shorter than slot 0's reads as zero vectors beyond its end, so it is
  // read in order.
  auto repeatsNewest = [&](unsigned int b) {
    return count > 0 && newest[b] && data.penetrationRing(b).size() >= count &&
           ringRepeatsNewest(data, b, *newest[b]);
  };
  auto newestFirst = [&](unsigned int b) { return RingWalk(data.penetrationRing(b), newest[b]); };
  PatchPoints patch[2];
  // Body 1's point off its plane also passes over body 2's point of this age.
  std::uint64_t passedOver = 0u;
  if (repeatsNewest(0))
    patch[0].offerDistinct(*newest[0]);
  else
    passedOver = patch[0].scan(newestFirst(0), count, 0u);
  if (passedOver == 0u && repeatsNewest(1))
    patch[1].offerDistinct(*newest[1]);
  else
    patch[1].scan(newestFirst(1), count, passedOver);
  // A filled region is written whole: its frame's translation and
  // orientation, and so its mode, and all three moments.
  OxContactRegion* const region[2] = {&region_1, &region_2};
  for (unsigned int b = 0; b < 2; ++b) {
    if (patch[b].k == 1)
      fillPointRegion(pointPatchFrame(m_pointPatchFrames, normal[b]), patch[b].points[0], *region[b]);
    else if (patch[b].k > 0)
      fillRegion(*this, patch[b], normal[b], *region[b]);
    else if (resetEmpty)
      resetRegion(*region[b]);
  }
}

void OxMassSpringCollisionForceProcessor::calculatePrincipalMoments(double const& a, double const& b,
                                                                    double const& c, double& cosine,
                                                                    double& sine, double& lambda1,
                                                                    double& lambda2) const {
  double const d = a + b;
  double const e = OxMath::sqrt(d * d - 4.0 * (a * b - c * c));
  lambda1 = (d + e) / 2.0;
  lambda2 = (d - e) / 2.0;
  if (lambda2 > lambda1) std::swap(lambda1, lambda2);
  if (lambda1 == lambda2) {
    cosine = 1.0;
    sine = 0.0;
    return;
  }
  // The columns of [[a - lambda2, c], [c, b - lambda2]] span the eigenvector
  // of lambda1; the longer one gives it best.
  double const m = c * c + (a - lambda2) * (a - lambda2);
  double const o = c * c + (b - lambda2) * (b - lambda2);
  if (m > o) {
    double const length = std::sqrt(m);
    cosine = (a - lambda2) / length;
    sine = c / length;
  } else {
    double const length = std::sqrt(o);
    cosine = c / length;
    sine = (b - lambda2) / length;
  }
}

bool OxMassSpringCollisionForceProcessor::computeSpringForceResponse(OxVector const& n, double const& depth,
                                                                     double const& k, double const& e,
                                                                     OxVector& out) const {
  double const magnitude = std::fabs(depth);
  // pow(x, 1) is x itself: the linear spring, the common one, skips the call.
  out = n * (-k * (e == 1.0 ? magnitude : std::pow(magnitude, e)));
  return true;
}

bool OxMassSpringCollisionForceProcessor::computeDamperForceResponse(
    OxVector const& n, OxGeneralMotion const& v_1, OxGeneralMotion const& v_2,
    OxCoordinateSystemTransformation const& T_1, OxCoordinateSystemTransformation const& T_2,
    OxVector const& r_2, double const& c, OxVector& out) const {
  // The motions refer to the frames: both live to the end of the response.
  FramePair const frames(T_1, T_2);
  BodyMotions const motion(T_1, T_2, frames, v_1, v_2, n);
  out = damperResponse(n, motion, relativeAt(motion, r_2), c);
  return true;
}

bool OxMassSpringCollisionForceProcessor::computeTorsionalForceResponse(
    OxVector const& n, OxContactRegion const& region_1, OxContactRegion const& region_2, double const& k,
    double const& c, OxGeneralMotion const& v_1, OxGeneralMotion const& v_2,
    OxCoordinateSystemTransformation const& T_1, OxCoordinateSystemTransformation const& T_2,
    OxGeneralForce& G_1, OxGeneralForce& G_2, double& w) const {
  Wrench onBody1;
  Wrench onBody2;
  torsionalResponse(n, region_1, region_2, k, c, BodyMotions(T_1, T_2, FramePair(T_1, T_2), v_1, v_2, n),
                    onBody1, onBody2, w);
  G_1 = generalForceOf(onBody1);
  G_2 = generalForceOf(onBody2);
  return true;
}

bool OxMassSpringCollisionForceProcessor::computeRepulsionForce(
    OxCollisionDescriptor const& contact, OxShapeStateCacheKey const& key_1,
    OxShapeStateCacheKey const& key_2, OxContactRegion const& region_1, OxContactRegion const& region_2,
    OxSystemActiveState& state, OxVector& N, OxGeneralForce& P_1, OxGeneralForce& P_2) const {
  OxManipulatorLink const* link_1 = contact.link1Pointer();
  OxManipulatorLink const* link_2 = contact.link2Pointer();
  if (!link_1 || !link_2) return true;
  // What process() looked up for this very contact, else looked up here.
  ContactScratch::LookedUp const* const given =
      m_scratch && m_scratch->lookedUp.contact == &contact && m_scratch->lookedUp.state == &state &&
              m_scratch->lookedUp.key_1 == &key_1 && m_scratch->lookedUp.key_2 == &key_2
          ? &m_scratch->lookedUp
          : nullptr;
  OxManipulatorActiveState* A[2];
  unsigned int const s_1 = key_1.shapeID();
  unsigned int const s_2 = key_2.shapeID();
  OxShape const* shape[2];
  if (given) {
    A[0] = given->states[0];
    A[1] = given->states[1];
    shape[0] = given->shapes[0];
    shape[1] = given->shapes[1];
  } else {
    auto& states = state.manipulatorActiveStateVector();
    if (key_1.manipID() >= states.size() || key_2.manipID() >= states.size()) return true;
    A[0] = &states[key_1.manipID()];
    A[1] = &states[key_2.manipID()];
    shape[0] = link_1->shapeByIndex(s_1);
    shape[1] = link_2->shapeByIndex(s_2);
  }
  OxManipulatorActiveState& A_1 = *A[0];
  OxManipulatorActiveState& A_2 = *A[1];

  std::string const& type_1 = impactedSurfaceType(shape[0], contact.closestPointIndex1());
  std::string const& type_2 = impactedSurfaceType(shape[1], contact.closestPointIndex2());
  OxContactMaterials::Surface const values =
      surfaceValuesOf(*this, contact, *link_1, s_1, type_1, *link_2, s_2, type_2);
  // Which selected the pair's record for these materials.
  if (m_scratch) {
    m_scratch->materials[0] = &type_1;
    m_scratch->materials[1] = &type_2;
    m_scratch->materialsSelected = contact.contactMaterials() != nullptr;
  }
  double const k = values.springConstant;
  double const e = values.springExponent;
  double const delta = contact.separationDistance();
  // Bodies that only touch or are apart get no repulsion.
  if (!(delta < 0.0)) return true;

  OxVector const& n = contact.collisionNormal();
  OxVector F_s;
  computeSpringForceResponse(n, delta, k, e, F_s);
  double const c = values.damperConstant;
  // The links' own entries, read in place: nothing below moves them.
  OxCoordinateSystemTransformation const& T_1 =
      given ? *given->frames[0] : link_1->primaryFrameInSystem(A_1.activePositionState());
  OxCoordinateSystemTransformation const& T_2 =
      given ? *given->frames[1] : link_2->primaryFrameInSystem(A_2.activePositionState());
  OxGeneralMotion const& v_1 = link_1->primaryFrameVelocityInSystem(A_1);
  OxGeneralMotion const& v_2 = link_2->primaryFrameVelocityInSystem(A_2);
  // The damper and the patch response share the bodies' motions, and the
  // friction of the contact the placements of the frames, the relative
  // velocity at the contact and the normal. They are built where the
  // friction reads them: copied there from values built aside, they were
  // read back in wide loads before their narrow stores had landed.
  union Unkept {
    FramePair frames;
    Unkept() {}
  } unkept;
  static_assert(std::is_trivially_destructible<FramePair>::value, "the unkept frames are never destroyed");
  FramePair const& frames =
      m_scratch ? m_scratch->frames.emplace(T_1, T_2) : *::new (&unkept.frames) FramePair(T_1, T_2);
  BodyMotions const motion(T_1, T_2, frames, v_1, v_2, n);
  OxVector const& r_2 = contact.contactPointRel2();
  Twist const u = relativeAt(motion, r_2);
  if (m_scratch) {
    m_scratch->primaryFrames[0] = &T_1;
    m_scratch->primaryFrames[1] = &T_2;
    m_scratch->motion.emplace(&frames, twistOf(v_1), twistOf(v_2), r_2, n, u, motion.n_2);
  }
  OxVector const F_d = damperResponse(n, motion, u, c);
  OxVector F = F_s - F_d;
  // The contact never pulls body 1 towards body 2.
  if (F.dot(n) > 0.0) F = OxVector();

  OxVector const F_1 = motion.R_1_inv * F;
  OxVector const F_2 = motion.R_2_inv * (-F);
  Wrench G_1;
  Wrench G_2;
  double w = 0.0;
  torsionalResponse(n, region_1, region_2, k, c, motion, G_1, G_2, w);
  // The point force and the patch response blended component by component,
  // written in place rather than through general force temporaries.
  double const blend = torsionalRepulsionContributionFactor() * w;
  double const keep = 1.0 - blend;
  P_1.linear() = F_1 * keep + G_1.force * blend;
  P_1.angular() = contact.contactPointRel1().cross(F_1) * keep + G_1.moment * blend;
  P_2.linear() = F_2 * keep + G_2.force * blend;
  P_2.angular() = contact.contactPointRel2().cross(F_2) * keep + G_2.moment * blend;
  N = F;
  return true;
}
