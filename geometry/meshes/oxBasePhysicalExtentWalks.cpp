// The neighbour walks that every concrete mesh shares: the vertex-to-facet
// table with its corner rings, the support point's climb (and its run over
// one distance query, OxMeshSupportRun), the deformation walk within a radius
// and the finite-sphere deformation. They reach the facets only through the
// facet-access operations, so the polygon and triangle meshes run the same
// code (the polygon mesh gathers the table's corners from its records
// directly).

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <typeinfo>
#include <utility>
#include <vector>

#include "foundCore/oxPrint.h"
#include "geometry/meshes/oxBasePhysicalExtent.h"
#include "geometry/meshes/oxFacetCorners.h"
#include "geometry/meshes/oxMeshSupportRun.h"
#include "geometry/meshes/oxPolyPhysicalExtent.h"
#include "geometry/meshes/oxTriPhysicalExtent.h"
#include "manipulator/model/oxDataMap.h"

bool OxBasePhysicalExtent::buildVertexFacetTable() {
  OxFacetCorners corners(totalNumberOfFacets());
  for (unsigned g = 0; g < numberOfGroups(); ++g) {
    unsigned const facets = numberOfFacetsInGroup(g);
    for (unsigned f = 0; f < facets; ++f) {
      unsigned const c = numberOfPointsInFacet(g, f);
      // k stays below the facet's corner count: the checked access would
      // only repeat that test for every corner.
      for (unsigned k = 0; k < c; ++k) corners.addCorner(getFacetPointIndexNoCheck(g, f, k));
      corners.endFacet(g, f);
    }
  }
  corners.fillVertexFacetTable(m_Points.size(), m_VertexNeighborFacetsVector, m_RingStarts, m_RingPoints);
  m_VertexNeighborFacetsBuilt = true;
  return true;
}

void OxBasePhysicalExtent::dropRings() {
  m_RingStarts.clear();
  m_RingPoints.clear();
}

namespace {

// What a climbing step reads, copied into locals: a store through the
// byte-sized marks may alias anything, and would make every member and
// reference be read again for each neighbour.
struct ClimbWalk {
  // Whether every index the rings name is below n, so that none is tested.
  static constexpr bool ringsInRange = false;
  // Read only for indices below n.
  OxVector const* points;
  unsigned n;
  OxVector d;
};

// The walk over rings that name only indices below n.
struct InRangeWalk : ClimbWalk {
  static constexpr bool ringsInRange = true;
};

// The visited marks a walk tests and sets: the mesh's bytes.
struct ByteMarks {
  unsigned char* bytes;
  bool test(unsigned v) const { return bytes[v] != 0; }
  void set(unsigned v) { bytes[v] = 1; }
};

// The same bytes, for a mesh of at most 64 vertices tested in a word of
// bits held in a register: many ring entries name a vertex already marked
// (the step's own vertex, neighbours an earlier step weighed), and each then
// costs a bit test instead of a load.
struct WordMarks {
  unsigned char* bytes;
  std::uint64_t bits;
  bool test(unsigned v) const { return (bits >> v) & 1u; }
  void set(unsigned v) {
    bits |= std::uint64_t(1) << v;
    bytes[v] = 1;
  }
};

// The marks of a climb over at most 64 vertices in the word alone, for a
// climb that writes them to the bytes when it ends (writeMarks).
struct BitMarks {
  std::uint64_t bits;
  bool test(unsigned v) const { return (bits >> v) & 1u; }
  void set(unsigned v) { bits |= std::uint64_t(1) << v; }
};

// Bits 0 to 7 of b as the bytes of a word, 0 or 1 each, bit k in byte k.
inline std::uint64_t bitsAsBytes(std::uint64_t b) {
  b = (b | (b << 28)) & 0x0000000F0000000Full;
  b = (b | (b << 14)) & 0x0003000300030003ull;
  return (b | (b << 7)) & 0x0101010101010101ull;
}

// The bytes of n vertices (at most 64) as the word's bits say: 1 for a set
// bit, 0 for a clear one, eight at a time where the byte order allows.
inline void writeMarks(std::uint64_t bits, unsigned char* bytes, unsigned n) {
  unsigned k = 0;
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
  for (; k + 8 <= n; k += 8) {
    std::uint64_t const eight = bitsAsBytes((bits >> k) & 0xFFu);
    std::memcpy(bytes + k, &eight, sizeof eight);
  }
#endif
  for (; k < n; ++k) bytes[k] = static_cast<unsigned char>((bits >> k) & 1u);
}

// One neighbour v of a step: skipped when marked (or, counted in `beyond`,
// beyond the vertices), else marked and kept when its projection is at least
// the best so far or it is the first weighed.
template <class Walk, class Marks>
[[gnu::always_inline]] inline void weighNeighbour(Walk const& walk, Marks& marks, unsigned v, double& top,
                                                  unsigned& at, bool& found, unsigned& beyond) {
  if (!Walk::ringsInRange && v >= walk.n) {
    ++beyond;
    return;
  }
  if (marks.test(v)) return;
  marks.set(v);
  double const x = walk.points[v].dot(walk.d);
  if (x >= top || !found) {
    top = x;
    at = v;
    found = true;
  }
}

// Whether a climb may walk the corner rings: they belong to the table, and
// the mesh has lost no vertex since they were built. A ring holds a vertex
// once where its facets may name it again; a vertex lost since is reported
// each time the facets name it, as a step over them does.
inline bool ringsServe(std::size_t ringStarts, std::size_t entries, std::size_t vertices) {
  return ringStarts == entries + 1 && entries <= vertices;
}

using RingList = OxFacetCorners::RingList;

// Whether each ring holds a vertex only once: the mark that
// keepEachVertexOnce leaves, one entry beyond the last ring. A rebuild fills
// the lists anew without it, and a copy keeps it.
inline bool eachVertexOnce(RingList const& starts, RingList const& points) {
  return points.size() == std::size_t(starts.back()) + 1;
}

// Of rings that hold each vertex once: whether they name only the vertices
// they were built for, as the mark says (0; 1 when one names an index
// beyond).
inline bool ringsNameTheirVerticesOnly(RingList const& points) { return points.back() == 0; }

// The vertices a ring holds, for keepEachVertexOnce: bits of a word for a
// mesh of at most 64 vertices, else the last ring that took each.
struct HeldInWord {
  std::uint64_t bits = 0;
  void startRing(unsigned) { bits = 0; }
  bool takes(unsigned u) {
    std::uint64_t const bit = std::uint64_t(1) << u;
    if (bits & bit) return false;
    bits |= bit;
    return true;
  }
};

struct HeldByRing {
  std::vector<unsigned> lastRing;
  unsigned ring = 0;
  explicit HeldByRing(unsigned vertices) : lastRing(vertices, vertices) {}
  void startRing(unsigned v) { ring = v; }
  bool takes(unsigned u) {
    if (lastRing[u] == ring) return false;
    lastRing[u] = ring;
    return true;
  }
};

template <class Held>
void keepEachVertexOnce(RingList& starts, RingList& points, Held held) {
  unsigned const entries = static_cast<unsigned>(starts.size() - 1);
  unsigned* const ring = points.data();
  unsigned out = 0;
  bool beyond = false;
  for (unsigned v = 0; v < entries; ++v) {
    unsigned const* r = ring + starts[v];
    unsigned const* const end = ring + starts[v + 1];
    starts[v] = out;
    held.startRing(v);
    for (; r != end; ++r) {
      unsigned const u = *r;
      if (u >= entries) {
        beyond = true;
        ring[out++] = u;
      } else if (held.takes(u)) {
        ring[out++] = u;
      }
    }
  }
  starts[entries] = out;
  points.resize(std::size_t(out) + 1);
  points[out] = beyond ? 1 : 0;
}

// Keeps in each ring a vertex only where it first appears, in place: at a
// repeat the climb finds the vertex marked, so the step is the same without
// it. Indices beyond the vertices the rings were built for are kept each
// time (a vertex added since is marked at its first appearance too).
[[gnu::noinline]] void keepEachVertexOnce(RingList& starts, RingList& points) {
  unsigned const entries = static_cast<unsigned>(starts.size() - 1);
  if (entries <= 64)
    keepEachVertexOnce(starts, points, HeldInWord());
  else
    keepEachVertexOnce(starts, points, HeldByRing(entries));
}

// The message of each index beyond the vertices that a walk met, said after
// the walk: a call within it would keep the walk's values out of registers.
// Nothing else speaks meanwhile, so the messages keep their order.
[[gnu::noinline, gnu::cold]] void sayBeyond(unsigned& beyond) {
  for (; beyond > 0; --beyond) Ox::Print::instance().write(4, "Error\n");
}

}  // namespace

bool OxBasePhysicalExtent::climbStep(OxVector const& direction, double& best, unsigned& index) const {
  best = -1e16;
  index = 0;
  // The index itself: the climb runs on this mesh's support index, and the
  // virtual read would cost a call at every step.
  unsigned const c = m_SupportPointIndex;
  if (c >= m_VertexNeighborFacetsVector.size()) return false;
  unsigned const n = m_Points.size();
  if (m_VisitedMarks.size() != n) clearVisitedMarks();
  ClimbWalk const walk{n != 0 ? &m_Points[0] : nullptr, n, direction};
  ByteMarks marks{m_VisitedMarks.data()};
  double top = -1e16;
  unsigned at = 0;
  // Whether an unvisited neighbour was weighed: a vertex whose neighbours are
  // all visited ends the climb, even when the support values lie below the
  // starting best (far-away coordinates would otherwise step to vertex 0
  // forever).
  bool found = false;
  unsigned beyond = 0;
  if (ringsServe(m_RingStarts.size(), m_VertexNeighborFacetsVector.size(), n)) {
    unsigned const* const ring = m_RingPoints.data();
    for (unsigned r = m_RingStarts[c], end = m_RingStarts[c + 1]; r < end; ++r)
      weighNeighbour(walk, marks, ring[r], top, at, found, beyond);
    if (beyond > 0) sayBeyond(beyond);
  } else {
    FacetPairVector const& facets = m_VertexNeighborFacetsVector[c];
    for (unsigned e = 0; e < facets.size(); ++e) {
      unsigned const g = facets[e].first().value();
      unsigned const f = facets[e].second().value();
      unsigned const corners = numberOfPointsInFacet(g, f);
      for (unsigned k = 0; k < corners; ++k) {
        // The facet reads may speak too: each message is said at once.
        weighNeighbour(walk, marks, getFacetPointIndex(g, f, k), top, at, found, beyond);
        if (beyond > 0) sayBeyond(beyond);
      }
    }
  }
  best = top;
  index = at;
  return found;
}

namespace {

// One step's weighing of the ring [r, end): the best unmarked neighbour in
// top and at, found when there was one. Many entries name a marked vertex,
// and cost little more than the loop's own test: eight a round at fixed
// offsets of one pointer, then four, two and one (a counted loop over the
// rest cost more).
template <class Walk, class Marks>
[[gnu::always_inline]] inline void weighRing(Walk const& walk, Marks& marks, unsigned const* r,
                                             unsigned const* const end, double& top, unsigned& at,
                                             bool& found, unsigned& beyond) {
  for (; end - r >= 8; r += 8) {
    weighNeighbour(walk, marks, r[0], top, at, found, beyond);
    weighNeighbour(walk, marks, r[1], top, at, found, beyond);
    weighNeighbour(walk, marks, r[2], top, at, found, beyond);
    weighNeighbour(walk, marks, r[3], top, at, found, beyond);
    weighNeighbour(walk, marks, r[4], top, at, found, beyond);
    weighNeighbour(walk, marks, r[5], top, at, found, beyond);
    weighNeighbour(walk, marks, r[6], top, at, found, beyond);
    weighNeighbour(walk, marks, r[7], top, at, found, beyond);
  }
  if (end - r >= 4) {
    weighNeighbour(walk, marks, r[0], top, at, found, beyond);
    weighNeighbour(walk, marks, r[1], top, at, found, beyond);
    weighNeighbour(walk, marks, r[2], top, at, found, beyond);
    weighNeighbour(walk, marks, r[3], top, at, found, beyond);
    r += 4;
  }
  if (end - r >= 2) {
    weighNeighbour(walk, marks, r[0], top, at, found, beyond);
    weighNeighbour(walk, marks, r[1], top, at, found, beyond);
    r += 2;
  }
  if (r < end) weighNeighbour(walk, marks, *r, top, at, found, beyond);
}

// The climb over the corner rings from vertex c, whose projection is
// `current`, as the stepwise climb goes: a step from a vertex with no
// unvisited neighbour ends it, and so does a neighbour below the present
// projection. Returns the vertex it ends at; one without an entry (not below
// `entries`) ends it too, for the mesh's own step to end with its message.
// Indices beyond the vertices are counted in `beyond`.
template <class Marks>
[[gnu::always_inline]] inline unsigned climbOverRings(ClimbWalk const& walk, Marks& marks,
                                                      unsigned const* starts, unsigned const* ring,
                                                      unsigned entries, unsigned c, double current,
                                                      unsigned& beyond) {
  while (c < entries) {
    double top = -1e16;
    unsigned at = 0;
    bool found = false;
    weighRing(walk, marks, ring + starts[c], ring + starts[c + 1], top, at, found, beyond);
    if (!found || top < current || at >= walk.n) break;
    c = at;
    current = top;
  }
  return c;
}

}  // namespace

OxVector OxBasePhysicalExtent::supportPoint(OxVector const& direction) const {
  unsigned const n = m_Points.size();
  // An index from before the mesh lost vertices names nothing: start over.
  if (m_SupportPointIndex >= n) m_SupportPointIndex = 0;
  FacetPairTable const& table = m_VertexNeighborFacetsVector;
  auto advanceToUsedVertex = [&]() {
    unsigned const last = table.size() - 1;
    while (m_SupportPointIndex < last && table[m_SupportPointIndex].size() == 0) ++m_SupportPointIndex;
    if (m_SupportPointIndex >= n) m_SupportPointIndex = 0;
  };
  if (direction.x == 0.0 && direction.y == 0.0 && direction.z == 0.0) {
    m_SupportPointIndex = 0;
    if (m_IsConvex.value()) {
      if (table.size() == 0)
        Ox::Print::instance().write(
            4, "OxBasePhysicalExtent::supportPoint this physical ext has no neighbor info.");
      else
        advanceToUsedVertex();
    }
    if (n == 0) return OxVector::zeroVector();
    return m_Points[m_SupportPointIndex];
  }
  if (n == 0) return OxVector::zeroVector();
  if (m_IsConvex.value()) {
    // Marks of the right length are only zeroed, here rather than through
    // the call: every support point of a convex mesh clears them.
    if (m_VisitedMarks.size() == n)
      std::fill(m_VisitedMarks.begin(), m_VisitedMarks.end(), 0);
    else
      clearVisitedMarks();
    if (m_SupportPointIndex == 0) {
      if (table.size() == 0)
        Ox::Print::instance().write(4,
                                    "OxBasePhysicalExtent::supportPoint m_VertexNeighborFacetsVector empty.");
      else
        advanceToUsedVertex();
    }
    double current = m_Points[m_SupportPointIndex].dot(direction);
    m_VisitedMarks[m_SupportPointIndex] = true;
    // The polygon and triangle meshes step by climbStep alone: their climb
    // runs in one loop over the corner rings, not a virtual step and its
    // set-up per neighbour vertex, and in this call. A derived kind may step
    // otherwise.
    std::type_info const& kind = typeid(*this);
    unsigned const entries = table.size();
    if ((kind == typeid(OxPolyPhysicalExtent) || kind == typeid(OxTriPhysicalExtent)) &&
        ringsServe(m_RingStarts.size(), entries, n)) {
      if (!eachVertexOnce(m_RingStarts, m_RingPoints)) keepEachVertexOnce(m_RingStarts, m_RingPoints);
      ClimbWalk const walk{&m_Points[0], n, direction};
      unsigned const* const starts = m_RingStarts.data();
      unsigned const* const ring = m_RingPoints.data();
      unsigned const start = m_SupportPointIndex;
      unsigned beyond = 0;
      if (n <= 64) {
        WordMarks marks{m_VisitedMarks.data(), std::uint64_t(1) << start};
        m_SupportPointIndex = climbOverRings(walk, marks, starts, ring, entries, start, current, beyond);
      } else {
        ByteMarks marks{m_VisitedMarks.data()};
        m_SupportPointIndex = climbOverRings(walk, marks, starts, ring, entries, start, current, beyond);
      }
      if (beyond > 0) sayBeyond(beyond);
      if (m_SupportPointIndex < entries) return m_Points[m_SupportPointIndex];
      // A vertex without an entry: the mesh's own step ends the climb there.
    }
    for (;;) {
      double best = 0.0;
      unsigned index = 0;
      if (!bestNeighbor(direction, best, index)) break;
      if (best < current || index >= n) break;
      m_SupportPointIndex = index;
      current = best;
    }
    return m_Points[m_SupportPointIndex];
  }
  unsigned bestIndex = 0;
  double best = m_Points[0].dot(direction);
  for (unsigned i = 1; i < n; ++i) {
    double const x = m_Points[i].dot(direction);
    if (x > best) {
      best = x;
      bestIndex = i;
    }
  }
  m_SupportPointIndex = bestIndex;
  return m_Points[bestIndex];
}

OxMeshSupportRun::OxMeshSupportRun(OxBasePhysicalExtent const& mesh, bool shared)
    : m_mesh(mesh), m_shared(shared) {
  std::type_info const& kind = typeid(mesh);
  if (kind != typeid(OxPolyPhysicalExtent) && kind != typeid(OxTriPhysicalExtent)) return;
  if (!mesh.m_IsConvex.value()) return;
  unsigned const n = mesh.m_Points.size();
  OxBasePhysicalExtent::FacetPairTable const& table = mesh.m_VertexNeighborFacetsVector;
  if (n == 0 || n > 64 || table.size() != n || !ringsServe(mesh.m_RingStarts.size(), n, n)) return;
  // What the mesh's first climb would do: the climbs are the same with it.
  if (!eachVertexOnce(mesh.m_RingStarts, mesh.m_RingPoints))
    keepEachVertexOnce(mesh.m_RingStarts, mesh.m_RingPoints);
  if (!ringsNameTheirVerticesOnly(mesh.m_RingPoints)) return;
  unsigned first = 0;
  while (first < n - 1 && table[first].size() == 0) ++first;
  m_firstUsed = first;
  m_count = n;
}

namespace {

// climbOverRings over rings that name only vertices below the count, with
// the marks in a word: a step once every vertex is marked finds none, and a
// step with one vertex left unmarked weighs it when the ring holds it, which
// a look for that index tells at less cost than weighing the ring.
inline unsigned climbOverRingsInRange(InRangeWalk const& walk, BitMarks& marks, unsigned const* starts,
                                      unsigned const* ring, unsigned c, double current) {
  // No entry is beyond the vertices: none is counted.
  unsigned beyond = 0;
  std::uint64_t const all = walk.n == 64 ? ~std::uint64_t(0) : (std::uint64_t(1) << walk.n) - 1;
  for (;;) {
    std::uint64_t const open = all & ~marks.bits;
    if (open == 0) break;
    unsigned const* r = ring + starts[c];
    unsigned const* const end = ring + starts[c + 1];
    double top = -1e16;
    unsigned at = 0;
    if ((open & (open - 1)) == 0) {
      unsigned const last = static_cast<unsigned>(__builtin_ctzll(open));
      while (r != end && *r != last) ++r;
      if (r == end) break;
      marks.bits = all;
      top = walk.points[last].dot(walk.d);
      at = last;
    } else {
      bool found = false;
      weighRing(walk, marks, r, end, top, at, found, beyond);
      if (!found) break;
    }
    if (top < current) break;
    c = at;
    current = top;
  }
  return c;
}

}  // namespace

// supportPoint's own steps for a mesh the run serves: the index past the
// vertices starts over, a zero direction and a climb from vertex 0 start at
// the first vertex with facets, and every vertex has a table entry and the
// rings name no other, so the climb over the rings always ends at one and
// says nothing.
OxVector OxMeshSupportRun::computeSupportPoint(OxVector const& direction) const {
  unsigned const n = m_count;
  OxBasePhysicalExtent const& mesh = m_mesh;
  if (n == 0) return mesh.OxBasePhysicalExtent::supportPoint(direction);
  unsigned& at = mesh.m_SupportPointIndex;
  if (at >= n) at = 0;
  OxVector const* const points = &mesh.m_Points[0];
  if (direction.x == 0.0 && direction.y == 0.0 && direction.z == 0.0) {
    at = m_firstUsed;
    return points[at];
  }
  if (at == 0) at = m_firstUsed;
  unsigned const start = at;
  InRangeWalk const walk{{points, n, direction}};
  BitMarks marks{std::uint64_t(1) << start};
  unsigned const end = climbOverRingsInRange(walk, marks, mesh.m_RingStarts.data(), mesh.m_RingPoints.data(),
                                             start, points[start].dot(direction));
  at = end;
  m_marks = marks.bits;
  m_marksPending = true;
  if (m_shared) writePendingMarks();
  return points[end];
}

void OxMeshSupportRun::writePendingMarks() const {
  m_marksPending = false;
  if (m_mesh.m_VisitedMarks.size() != m_count) m_mesh.clearVisitedMarks();
  writeMarks(m_marks, m_mesh.m_VisitedMarks.data(), m_count);
}

bool OxBasePhysicalExtent::walkDeformInRadius(unsigned const& index, OxVector const& centre,
                                              double const& squaredRadius, OxVector const& displacement,
                                              OxXmlVectorVector const& restPositions, bool const& reset) {
  unsigned const n = m_Points.size();
  if (index >= n || restPositions.size() < n) return false;
  if (m_VisitedMarks.size() != n) clearVisitedMarks();
  if (m_DeformedMarks.size() != n) m_DeformedMarks.assign(n, false);
  // Moves a vertex inside the ball; false for one outside, which ends the walk
  // on that branch.
  auto move = [&](unsigned v) {
    OxVector const& rest = restPositions[v];
    double const d2 = (rest - centre).magSquared();
    if (!(d2 < squaredRadius)) return false;
    m_Points[v] = reset ? rest : rest + displacement * (1.0 - d2 / squaredRadius);
    m_VisitedMarks[v] = true;
    m_DeformedMarks[v] = false;
    return true;
  };
  if (!move(index)) return true;
  // Depth first over the facets around each vertex, as a recursion would go,
  // on a stack of its own so that a large mesh cannot exhaust the call stack.
  struct Frame {
    unsigned vertex;
    unsigned facet;
    unsigned corner;
  };
  std::vector<Frame> stack;
  stack.push_back({index, 0, 0});
  while (!stack.empty()) {
    Frame& frame = stack.back();
    if (frame.vertex >= m_VertexNeighborFacetsVector.size() ||
        frame.facet >= m_VertexNeighborFacetsVector[frame.vertex].size()) {
      stack.pop_back();
      continue;
    }
    FacetPair const& pair = m_VertexNeighborFacetsVector[frame.vertex][frame.facet];
    unsigned const g = pair.first().value();
    unsigned const f = pair.second().value();
    if (g >= numberOfGroups() || f >= numberOfFacetsInGroup(g)) {
      ++frame.facet;
      frame.corner = 0;
      continue;
    }
    if (frame.corner >= numberOfPointsInFacet(g, f)) {
      appendModifiedFacet(pair);
      ++frame.facet;
      frame.corner = 0;
      continue;
    }
    unsigned const k = getFacetPointIndex(g, f, frame.corner++);
    if (k < n && !m_VisitedMarks[k] && move(k)) stack.push_back({k, 0, 0});
  }
  markModified();
  return true;
}

bool OxBasePhysicalExtent::deformByFiniteSpheres(char const* className, unsigned const& index,
                                                 OxVector const& a, OxVector const& b, double const& radius,
                                                 OxXmlVectorVector const& restPositions) {
  unsigned const n = m_Points.size();
  if (index >= n) return false;
  if (restPositions.size() < n) {
    Ox::Print::instance().write(4, "%s::deformUsingMFSNeighbor(): %u rest positions for %u vertices.\n",
                                className, restPositions.size(), n);
    return false;
  }
  OxMFS& mfs = m_Mfs;
  if (mfs.m_NeedsSetUp) {
    // The support radius: twice the mean circumradius of the facets (over
    // every group). A facet without area has no circumradius; the model is
    // then left unset, so that no infinite radius reaches the vertices.
    double sum = 0.0;
    unsigned facets = 0;
    for (unsigned g = 0; g < numberOfGroups(); ++g)
      for (unsigned f = 0; f < numberOfFacetsInGroup(g); ++f) {
        if (numberOfPointsInFacet(g, f) < 3) continue;
        unsigned const i0 = getFacetPointIndex(g, f, 0);
        unsigned const i1 = getFacetPointIndex(g, f, 1);
        unsigned const i2 = getFacetPointIndex(g, f, 2);
        if (i0 >= n || i1 >= n || i2 >= n) continue;
        OxVector const& A = m_Points[i0];
        OxVector const& B = m_Points[i1];
        OxVector const& C = m_Points[i2];
        double const p = (B - A).mag();
        double const q = (C - B).mag();
        double const r = (A - C).mag();
        double const area = 0.5 * (B - A).cross(C - B).mag();
        double const circumradius = p * q * r / (4.0 * area);
        if (!(area > 0.0) || !std::isfinite(circumradius)) {
          Ox::Print::instance().write(4,
                                      "%s::deformUsingMFSNeighbor(): facet of group %u has no "
                                      "area; no finite-sphere model.\n",
                                      className, g);
          return false;
        }
        sum += circumradius;
        ++facets;
      }
    mfs.m_NeedsSetUp = false;
    mfs.setNumberOfSphere(n);
    mfs.setRadiusOfInfluence(radius);
    mfs.setRadiusOfSupport(facets > 0 ? 2.0 * sum / facets : 0.0);
    for (unsigned k = 0; k < n; ++k) {
      mfs.m_pSpheres[k].m_Center = restPositions[k];
      mfs.m_pSpheres[k].m_Radius = mfs.getRadiusOfSupport();
    }
    if (!mfs.m_UseLocalMFS && mfs.m_UseGlobalMFS) {
      mfs.setGlobalMFSObject(-0.7, 2);
      mfs.readInverseMatrixOfKhatForGlobalMFS();
    }
  }
  // The model holds a sphere for each vertex the mesh had when it was set
  // up; vertices added since lie outside it and stay at rest.
  unsigned const spheres = mfs.getNumberOfSphere();
  OxVector const tool = b - a;
  mfs.getToolPosition(tool.x, tool.y, tool.z);
  auto recordFacets = [&](unsigned k) {
    if (k >= m_VertexNeighborFacetsVector.size()) return;
    FacetPairVector const& entry = m_VertexNeighborFacetsVector[k];
    for (unsigned e = 0; e < entry.size(); ++e) appendModifiedFacet(entry[e]);
  };
  if (mfs.m_UseLocalMFS && !mfs.m_UseGlobalMFS) {
    // A failed solve reports and leaves every vertex where it is.
    if (!mfs.setValidSphereInInfluence(index) || !mfs.buildStiffnessMatrixForLocalMFS(index) ||
        !mfs.computeNodalDeformationFromLocalMFS()) {
      markModified();
      return false;
    }
    double const* displacement = mfs.m_pLocalDisplacements;
    unsigned next = 3;
    unsigned const available = 3 + 3 * mfs.getNumberOfValidSphereInInfluence();
    for (unsigned k = 0; k < n; ++k) {
      if (k == index) {
        m_Points[k] = restPositions[k] + OxVector(displacement[0], displacement[1], displacement[2]);
        recordFacets(k);
      } else if (k < spheres && mfs.m_pSpheres[k].m_InInfluence && next + 2 < available) {
        m_Points[k] =
            restPositions[k] + OxVector(displacement[next], displacement[next + 1], displacement[next + 2]);
        next += 3;
        recordFacets(k);
      } else {
        m_Points[k] = restPositions[k];
      }
    }
  } else if (!mfs.m_UseLocalMFS && mfs.m_UseGlobalMFS) {
    if (!mfs.computeToolForceFromGlobalMFS(index) || !mfs.computeNodalDeformationFromGlobalMFS(index)) {
      markModified();
      return false;
    }
    double const* displacement = mfs.m_pNodalDisplacements;
    for (unsigned k = 0; k < n; ++k) {
      if (k >= spheres || k >= mfs.m_GlobalSize / 3 || mfs.m_pSpheres[k].m_Fixed) {
        m_Points[k] = restPositions[k];
        continue;
      }
      OxVector const d(displacement[3 * k], displacement[3 * k + 1], displacement[3 * k + 2]);
      m_Points[k] = restPositions[k] + d;
      if (!(d == OxVector())) recordFacets(k);
    }
  }
  markModified();
  return true;
}

OxFacetBoxTree const& OxBasePhysicalExtent::facetBoxTree() const {
  if (m_FacetBoxTreeGeneration != m_GeometryGeneration) {
    m_FacetBoxTree.build(*this);
    m_FacetBoxTreeGeneration = m_GeometryGeneration;
  }
  return m_FacetBoxTree;
}

void OxBasePhysicalExtent::appendListsOf(OxBasePhysicalExtent const& other) {
  m_Points.reserve(m_Points.size() + other.m_Points.size());
  for (OxVector const& p : other.m_Points.vectorContainer()) m_Points.pushBack(p);
  m_Normals.reserve(m_Normals.size() + other.m_Normals.size());
  for (OxVector const& v : other.m_Normals.vectorContainer()) m_Normals.pushBack(v);
  m_RasterMapPoints.reserve(m_RasterMapPoints.size() + other.m_RasterMapPoints.size());
  for (OxPlanarVector const& uv : other.m_RasterMapPoints.vectorContainer()) m_RasterMapPoints.pushBack(uv);
}

void OxBasePhysicalExtent::mergeSurfacesOf(OxBasePhysicalExtent const& other,
                                           std::map<std::string, std::string>& renamed,
                                           std::set<std::string>& fresh) {
  SurfaceMap& mine = surfaces();
  for (auto const& entry : other.surfaces().mapContainer()) {
    std::string const& key = entry.first.value();
    OxDataMap const& data = entry.second;
    OxDataMap const* existing = mine.lookupPointer(OxXmlBasicType<std::string>(key));
    if (existing == nullptr) {
      mine.add(OxXmlBasicType<std::string>(key), data);
      fresh.insert(key);
    } else if (!(*existing == data)) {
      std::string name;
      for (unsigned i = 0;; ++i) {
        name = key + "-" + std::to_string(i);
        if (mine.lookupPointer(OxXmlBasicType<std::string>(name)) == nullptr) break;
      }
      renamed[key] = name;
      mine.add(OxXmlBasicType<std::string>(name), data);
      fresh.insert(key);
    }
  }
}

void OxBasePhysicalExtent::finishConvexHull() {
  resetNeighborFlags();
  findVertexNeighborFacetsVector();
  setIsConvex(true);
  m_VisitedMarks.clear();
  m_DeformedMarks.clear();
  setIdentifier("qHull");
}
