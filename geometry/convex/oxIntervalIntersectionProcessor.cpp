#include "geometry/convex/oxIntervalIntersectionProcessor.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <typeinfo>

#include "foundCore/oxPrint.h"
#include "geometry/convex/oxIntervalEndOrder.h"
#include "geometry/oxGeomTokens.h"
#include "xml/oxSelfTestRoundTrip.h"

OxAxisAlignedBoundingBox OxIntervalIntersectionProcessor::m_theDummyBoundingBox;

namespace {

// Closed overlap on all three axes of two boxes given as six corners
// (minima, then maxima); bitwise, as the outcome is hard to predict.
inline bool boxesOverlap(double const* a, double const* b) {
  return (b[0] <= a[3]) & (a[0] <= b[3]) & (b[1] <= a[4]) & (a[1] <= b[4]) & (b[2] <= a[5]) & (a[2] <= b[5]);
}

constexpr std::size_t ExtentStride = 8;

// The six ends of a box with a NaN corner all hold NaN: sorted after every
// number and box by box, the lists then show it overlapping no box, and the
// crossings that take it there drop the pairs it had, as they drop those of
// boxes moving apart.
constexpr double theNaN = std::numeric_limits<double>::quiet_NaN();

// Three comparisons for six corners: this runs for every box at every state.
inline bool hasNaNCorner(OxVector const& lo, OxVector const& hi) {
  return std::isunordered(lo.x, lo.y) || std::isunordered(lo.z, hi.x) || std::isunordered(hi.y, hi.z);
}

[[gnu::noinline, gnu::cold]] void sayNaNCorner(char const* function, unsigned int box) {
  Ox::Print::instance().write(
      4, "OxIntervalIntersectionProcessor::%s(): box (%u) has a NaN corner and overlaps no box", function,
      box);
}

// Writes NaN into the six ends of a box that has a NaN corner, saying so
// when it turns NaN; out of line, apart from the path of every box at every
// state.
template <class Ends>
[[gnu::noinline, gnu::cold]] void spoilEnds(Ends (&ends)[3], std::vector<unsigned int> const (&positions)[3],
                                            unsigned int box) {
  std::size_t const k = 2 * static_cast<std::size_t>(box);
  if (!std::isnan(ends[0][positions[0][k]].m_value)) sayNaNCorner("updateAABB", box);
  for (int a = 0; a < 3; ++a)
    ends[a][positions[a][k]].m_value = ends[a][positions[a][k + 1]].m_value = theNaN;
}

// The order of the box ends on one axis, for the full sort and the
// insertion steps alike (Key: the processor's sort key).
template <class Key>
inline bool endBefore(Key const& l, Key const& r) {
  return OxIntervalEndOrder::before(l.m_value, l.m_end, r.m_value, r.m_end);
}

inline std::pair<unsigned int, unsigned int> ordered(unsigned int a, unsigned int b) {
  return a < b ? std::make_pair(a, b) : std::make_pair(b, a);
}

}  // namespace

OxIntervalIntersectionProcessor::OxIntervalIntersectionProcessor() = default;

OxIntervalIntersectionProcessor::OxIntervalIntersectionProcessor(
    OxXmlVectorType<OxAxisAlignedBoundingBox> const& boxes) {
  initialize(boxes);
}

OxIntervalIntersectionProcessor::OxIntervalIntersectionProcessor(OxIntervalIntersectionProcessor const& o)
    : OxXmlCompoundType(o),
      m_boxes(o.m_boxes),
      m_ends{o.m_ends[0], o.m_ends[1], o.m_ends[2]},
      m_positions{o.m_positions[0], o.m_positions[1], o.m_positions[2]},
      m_pairs(o.m_pairs),
      m_lists(o.m_lists),
      m_membership(o.m_membership),
      m_extents(o.m_extents),
      m_pairBits(o.m_pairBits),
      m_crossed(o.m_crossed) {}

OxIntervalIntersectionProcessor::~OxIntervalIntersectionProcessor() = default;

OxIntervalIntersectionProcessor& OxIntervalIntersectionProcessor::operator=(
    OxIntervalIntersectionProcessor const& o) {
  if (this != &o) {
    OxXmlCompoundType::operator=(o);
    m_boxes = o.m_boxes;
    for (int a = 0; a < 3; ++a) {
      m_ends[a] = o.m_ends[a];
      m_positions[a] = o.m_positions[a];
    }
    m_pairs = o.m_pairs;
    m_lists = o.m_lists;
    m_membership = o.m_membership;
    m_extents = o.m_extents;
    m_pairBits = o.m_pairBits;
    m_crossed = o.m_crossed;
  }
  return *this;
}

OxToken const& OxIntervalIntersectionProcessor::classToken() {
  return OxGeom::OxIntervalIntersectionProcessorToken;
}
OxToken const& OxIntervalIntersectionProcessor::token() const { return classToken(); }
OxXmlObject* OxIntervalIntersectionProcessor::clone() const {
  return new OxIntervalIntersectionProcessor(*this);
}
OxXmlObject* OxIntervalIntersectionProcessor::newObject() const {
  return new OxIntervalIntersectionProcessor();
}

bool OxIntervalIntersectionProcessor::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxIntervalIntersectionProcessor const*>(other);
}

bool OxIntervalIntersectionProcessor::operator==(OxIntervalIntersectionProcessor const& o) const {
  if (!OxXmlCompoundType::operator==(o) || !(m_boxes == o.m_boxes)) return false;
  for (int a = 0; a < 3; ++a)
    if (m_ends[a] != o.m_ends[a] || m_positions[a] != o.m_positions[a]) return false;
  return m_pairs == o.m_pairs && m_lists == o.m_lists && m_membership == o.m_membership;
}

bool OxIntervalIntersectionProcessor::selfTest() const {
  OxIntervalIntersectionProcessor a;
  bool ok = OxXml::roundTripSelfTest(a, "OxIntervalIntersectionProcessor.xml", classToken(),
                                     OxXml::OxRoundTripChecks::WithoutCopy);
  auto bounds = [](double x0, double x1, double y0, double y1, double z0, double z1) {
    OxAxisAlignedBoundingBox box;
    box.setXMin(x0);
    box.setXMax(x1);
    box.setYMin(y0);
    box.setYMax(y1);
    box.setZMin(z0);
    box.setZMax(z1);
    return box;
  };
  OxXmlVectorType<OxAxisAlignedBoundingBox> boxes;
  boxes.pushBack(bounds(1, 10, 1, 10, 1, 10));
  boxes.pushBack(bounds(12, 13, 1, 10, 1, 10));
  boxes.pushBack(bounds(1, 10, 1, 10, 10.5, 10.7));
  boxes.pushBack(bounds(1, 10, 1, 10, 1, 10.5));
  a.initialize(boxes);
  // Boxes 2 and 3 touch at z = 10.5 and count as intersecting.
  std::set<Pair> const before{Pair(0, 3), Pair(2, 3)};
  ok = a.intersections().size() == 2 && ok;
  ok = a.intersections() == before && ok;
  // Moved away from the others, box 3 leaves no pair behind.
  boxes[3].setXMin(200);
  boxes[3].setXMax(205);
  a.updateAABB(boxes[3], 3);
  a.update();
  ok = a.intersections().empty() && ok;
  return ok;
}

bool OxIntervalIntersectionProcessor::xmlInit() { return OxXmlCompoundType::xmlInit(); }
bool OxIntervalIntersectionProcessor::read(OxXmlReader& reader) { return OxXmlCompoundType::read(reader); }
bool OxIntervalIntersectionProcessor::write(OxXmlWriter& writer) const {
  return OxXmlCompoundType::write(writer);
}
void OxIntervalIntersectionProcessor::registerComponents() {}

void OxIntervalIntersectionProcessor::initialize(OxXmlVectorType<OxAxisAlignedBoundingBox> const& boxes) {
  m_boxes = boxes;
  unsigned int const n = boxes.size();
  for (int a = 0; a < 3; ++a) {
    m_ends[a].assign(2 * n, SortKey{0.0, 0});
    m_positions[a].assign(2 * n, 0);
  }
  m_crossed.assign(2 * static_cast<std::size_t>(n), 0);
  m_extents.assign(ExtentStride * static_cast<std::size_t>(n), 0.0);
  for (unsigned int i = 0; i < n; ++i) {
    OxAxisAlignedBoundingBox const& b = m_boxes[i];
    double* x = &m_extents[ExtentStride * static_cast<std::size_t>(i)];
    x[0] = b.xMin(), x[1] = b.yMin(), x[2] = b.zMin(), x[3] = b.xMax(), x[4] = b.yMax(), x[5] = b.zMax();
    bool const broken = hasNaNCorner(b.minimum(), b.maximum());
    if (broken) sayNaNCorner("initialize", i);
    for (int a = 0; a < 3; ++a) {
      m_ends[a][2 * i] = SortKey{broken ? theNaN : x[a], 2 * i};
      m_ends[a][2 * i + 1] = SortKey{broken ? theNaN : x[a + 3], 2 * i + 1};
    }
  }
  // Emptied with the bits cleared: a bit is set while its entry is listed.
  m_lists.resize(n);
  for (auto& list : m_lists) {
    list.clear();
    list.reserve(n);
  }
  m_membership.assign(n, std::vector<bool>(n, false));
  for (int a = 0; a < 3; ++a) {
    std::sort(m_ends[a].begin(), m_ends[a].end(), endBefore<SortKey>);
    for (unsigned int k = 0; k < 2 * n; ++k) m_positions[a][m_ends[a][k].m_end] = k;
  }
  m_pairs.clear();
  m_pairBits.assign((static_cast<std::size_t>(n) * n + 63) / 64, 0);
  std::set<unsigned int> active;
  for (SortKey const& e : m_ends[0]) {
    unsigned int const index = e.m_end >> 1;
    if (e.m_end & 1) {
      active.erase(index);
      continue;
    }
    OxAxisAlignedBoundingBox const& bi = m_boxes[index];
    for (unsigned int k : active) {
      OxAxisAlignedBoundingBox const& bk = m_boxes[k];
      if (bk.hasYOverlap(bi) && bk.hasZOverlap(bi)) addPair(k, index);
    }
    active.insert(index);
  }
  buildIntersectionVector();
}

void OxIntervalIntersectionProcessor::updateAABB(OxAxisAlignedBoundingBox const& box, unsigned int const& i) {
  if (i >= m_boxes.size()) {
    Ox::Print::instance().write(4, "OxIntervalIntersectionProcessor::updateAABB(): index (%d) out of range",
                                i);
    return;
  }
  OxVector const& lo = box.minimum();
  OxVector const& hi = box.maximum();
  // The corners alone: this runs for every box at every state.
  OxAxisAlignedBoundingBox& b = m_boxes[i];
  b.m_min.value() = lo;
  b.m_max.value() = hi;
  std::size_t const k = 2 * static_cast<std::size_t>(i);
  if (hasNaNCorner(lo, hi)) {
    spoilEnds(m_ends, m_positions, i);
    return;
  }
  unsigned int const* p0 = m_positions[0].data();
  unsigned int const* p1 = m_positions[1].data();
  unsigned int const* p2 = m_positions[2].data();
  m_ends[0][p0[k]].m_value = lo.x;
  m_ends[0][p0[k + 1]].m_value = hi.x;
  m_ends[1][p1[k]].m_value = lo.y;
  m_ends[1][p1[k + 1]].m_value = hi.y;
  m_ends[2][p2[k]].m_value = lo.z;
  m_ends[2][p2[k + 1]].m_value = hi.z;
}

OxAxisAlignedBoundingBox& OxIntervalIntersectionProcessor::getAABB(unsigned int const& i) {
  if (i >= m_boxes.size()) return m_theDummyBoundingBox;
  return m_boxes[i];
}

inline void OxIntervalIntersectionProcessor::addPair(unsigned int a, unsigned int b) {
  std::pair<unsigned int, unsigned int> const p = ordered(a, b);
  std::size_t const k = static_cast<std::size_t>(p.first) * m_boxes.size() + p.second;
  std::uint64_t const mask = std::uint64_t(1) << (k & 63);
  if (m_pairBits[k >> 6] & mask) return;
  m_pairBits[k >> 6] |= mask;
  m_pairs.insert(p);
}

inline void OxIntervalIntersectionProcessor::removePair(unsigned int a, unsigned int b) {
  std::pair<unsigned int, unsigned int> const p = ordered(a, b);
  std::size_t const k = static_cast<std::size_t>(p.first) * m_boxes.size() + p.second;
  std::uint64_t const mask = std::uint64_t(1) << (k & 63);
  if (!(m_pairBits[k >> 6] & mask)) return;
  m_pairBits[k >> 6] &= ~mask;
  m_pairs.erase(p);
}

void OxIntervalIntersectionProcessor::sortAxis(std::vector<SortKey>& ends,
                                               std::vector<unsigned int>& positions) {
  std::size_t const count = ends.size();
  if (count < 2) return;
  SortKey* const e = ends.data();
  unsigned int* const pos = positions.data();
  double const* const extents = m_extents.data();
  for (std::size_t i = 1; i < count; ++i) {
    if (!endBefore(e[i], e[i - 1])) continue;  // the common case: already in place
    SortKey const key = e[i];
    unsigned int const keyBox = key.m_end >> 1;
    double const* const keyExtent = extents + ExtentStride * keyBox;
    std::uint32_t const keyType = key.m_end & 1;
    // Shift the run the key passes, noting the ends of the other type
    // (those are the crossings that change an overlap) without a branch;
    // the pair set is then changed for the noted ends alone.
    std::uint32_t* const crossed = m_crossed.data();
    std::size_t crossings = 0;
    std::size_t j = i;
    do {
      SortKey const passed = e[j - 1];
      crossed[crossings] = passed.m_end >> 1;
      crossings += (passed.m_end & 1) ^ keyType;
      e[j] = passed;
      pos[passed.m_end] = static_cast<unsigned int>(j);
      --j;
    } while (j > 0 && endBefore(key, e[j - 1]));
    if (keyType == 0) {
      // A lower end moved below upper ends: those intervals begin to
      // overlap on this axis.
      for (std::size_t c = 0; c < crossings; ++c)
        if (boxesOverlap(extents + ExtentStride * crossed[c], keyExtent)) addPair(crossed[c], keyBox);
    } else {
      for (std::size_t c = 0; c < crossings; ++c) removePair(crossed[c], keyBox);
    }
    e[j] = key;
    pos[key.m_end] = static_cast<unsigned int>(j);
  }
}

void OxIntervalIntersectionProcessor::update() {
  // getAABB hands out the boxes themselves: take their current corners.
  for (unsigned int i = 0; i < m_boxes.size(); ++i) {
    OxVector const& lo = m_boxes[i].minimum();
    OxVector const& hi = m_boxes[i].maximum();
    double* x = &m_extents[ExtentStride * static_cast<std::size_t>(i)];
    x[0] = lo.x, x[1] = lo.y, x[2] = lo.z, x[3] = hi.x, x[4] = hi.y, x[5] = hi.z;
  }
  for (int a = 0; a < 3; ++a) sortAxis(m_ends[a], m_positions[a]);
}

std::set<OxIntervalIntersectionProcessor::Pair> const& OxIntervalIntersectionProcessor::intersections()
    const {
  return m_pairs;
}

std::vector<OxIntervalIntersectionProcessor::Pair> const& OxIntervalIntersectionProcessor::intersectionsVec()
    const {
  return m_pairVector;
}

void OxIntervalIntersectionProcessor::buildIntersectionVector() {
  m_pairVector.clear();
  for (unsigned int i = 0; i < m_lists.size(); ++i)
    for (unsigned int j : m_lists[i]) m_pairVector.emplace_back(i, j);
}

void OxIntervalIntersectionProcessor::insertPair(Pair const& p) {
  if (p.first >= m_membership.size() || p.second >= m_membership.size()) return;
  if (m_membership[p.first][p.second]) return;
  m_lists[p.first].push_back(p.second);
  m_membership[p.first][p.second] = true;
}

void OxIntervalIntersectionProcessor::deletePair(Pair const& p) {
  if (p.first >= m_membership.size() || p.second >= m_membership.size()) return;
  if (!m_membership[p.first][p.second]) return;
  std::vector<unsigned int>& list = m_lists[p.first];
  for (std::size_t k = 0; k < list.size(); ++k)
    if (list[k] == p.second) {
      list[k] = list.back();
      list.pop_back();
      m_membership[p.first][p.second] = false;
      return;
    }
  Ox::Print::instance().write(4, "OxIntervalIntersectionProcessor::deletePair--Entry not found");
}
