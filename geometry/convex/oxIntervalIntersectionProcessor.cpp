#include "geometry/convex/oxIntervalIntersectionProcessor.h"

#include <algorithm>
#include <string>
#include <typeinfo>

#include "foundCore/oxPrint.h"
#include "geometry/oxGeomTokens.h"

OxAxisAlignedBoundingBox OxIntervalIntersectionProcessor::m_theDummyBoundingBox;

namespace {

// Closed overlap on all three axes of two boxes given as six corners
// (minima, then maxima).
inline bool boxesOverlap(double const* a, double const* b) {
  return !(b[0] > a[3] || a[0] > b[3] || b[1] > a[4] || a[1] > b[4] || b[2] > a[5] || a[2] > b[5]);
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
      m_pairBits(o.m_pairBits) {}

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
  std::string buffer;
  OxIntervalIntersectionProcessor const sample = testObject();
  OxIntervalIntersectionProcessor copy;
  return sample.writeToBuffer(buffer, classToken()) && copy.readFromBuffer(buffer) && copy == sample;
}

bool OxIntervalIntersectionProcessor::xmlInit() { return OxXmlCompoundType::xmlInit(); }
bool OxIntervalIntersectionProcessor::read(OxXmlReader& reader) { return OxXmlCompoundType::read(reader); }
bool OxIntervalIntersectionProcessor::write(OxXmlWriter& writer) const {
  return OxXmlCompoundType::write(writer);
}
void OxIntervalIntersectionProcessor::registerComponents() {}

void OxIntervalIntersectionProcessor::fillEnds(std::vector<OxIntervalEndPoint>& ends, unsigned int i,
                                               double lo, double hi) {
  ends[2 * i] = OxIntervalEndPoint(i, lo, 0);
  ends[2 * i + 1] = OxIntervalEndPoint(i, hi, 1);
}

void OxIntervalIntersectionProcessor::initialize(OxXmlVectorType<OxAxisAlignedBoundingBox> const& boxes) {
  m_boxes = boxes;
  unsigned int const n = boxes.size();
  for (int a = 0; a < 3; ++a) {
    m_ends[a].assign(2 * n, OxIntervalEndPoint());
    m_positions[a].assign(2 * n, 0);
  }
  m_extents.resize(6 * static_cast<std::size_t>(n));
  for (unsigned int i = 0; i < n; ++i) {
    OxAxisAlignedBoundingBox const& b = m_boxes[i];
    double* x = &m_extents[6 * static_cast<std::size_t>(i)];
    x[0] = b.xMin(), x[1] = b.yMin(), x[2] = b.zMin(), x[3] = b.xMax(), x[4] = b.yMax(), x[5] = b.zMax();
    fillEnds(m_ends[0], i, b.xMin(), b.xMax());
    fillEnds(m_ends[1], i, b.yMin(), b.yMax());
    fillEnds(m_ends[2], i, b.zMin(), b.zMax());
  }
  m_lists.resize(n);
  for (auto& list : m_lists) list.reserve(n);
  m_membership.assign(n, std::vector<bool>(n, false));
  for (int a = 0; a < 3; ++a) {
    std::sort(m_ends[a].begin(), m_ends[a].end());
    for (unsigned int k = 0; k < 2 * n; ++k) {
      OxIntervalEndPoint const& e = m_ends[a][k];
      m_positions[a][2 * e.m_index + e.m_type] = k;
    }
  }
  m_pairs.clear();
  m_pairBits.assign((static_cast<std::size_t>(n) * n + 63) / 64, 0);
  std::set<unsigned int> active;
  for (OxIntervalEndPoint const& e : m_ends[0]) {
    if (e.m_type == 1) {
      active.erase(e.m_index);
      continue;
    }
    OxAxisAlignedBoundingBox const& bi = m_boxes[e.m_index];
    for (unsigned int k : active) {
      OxAxisAlignedBoundingBox const& bk = m_boxes[k];
      if (bk.hasYOverlap(bi) && bk.hasZOverlap(bi)) addPair(k, e.m_index);
    }
    active.insert(e.m_index);
  }
  buildIntersectionVector();
}

void OxIntervalIntersectionProcessor::updateAABB(OxAxisAlignedBoundingBox const& box, unsigned int const& i) {
  if (i >= m_boxes.size()) {
    Ox::Print::instance().write(4, "OxIntervalIntersectionProcessor::updateAABB(): index (%d) out of range",
                                i);
    return;
  }
  double const lo[3] = {box.xMin(), box.yMin(), box.zMin()};
  double const hi[3] = {box.xMax(), box.yMax(), box.zMax()};
  // The corners alone: this runs for every box at every state.
  OxAxisAlignedBoundingBox& b = m_boxes[i];
  b.m_min.value() = OxVector(lo[0], lo[1], lo[2]);
  b.m_max.value() = OxVector(hi[0], hi[1], hi[2]);
  std::size_t const k = 2 * static_cast<std::size_t>(i);
  for (int a = 0; a < 3; ++a) {
    m_ends[a][m_positions[a][k]].m_value = lo[a];
    m_ends[a][m_positions[a][k + 1]].m_value = hi[a];
  }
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

void OxIntervalIntersectionProcessor::sortAxis(std::vector<OxIntervalEndPoint>& e,
                                               std::vector<unsigned int>& pos) {
  std::size_t const count = e.size();
  if (count < 2) return;
  for (std::size_t i = 0; i + 1 < count; ++i) {
    if (!(e[i + 1] < e[i])) continue;  // the common case: already in place
    OxIntervalEndPoint const key = e[i + 1];
    std::ptrdiff_t j = static_cast<std::ptrdiff_t>(i);
    while (j >= 0 && key < e[static_cast<std::size_t>(j)]) {
      std::size_t const uj = static_cast<std::size_t>(j);
      OxIntervalEndPoint const& passed = e[uj];
      if (passed.m_type == 1 && key.m_type == 0) {
        // A lower end moves below an upper end: the intervals begin to
        // overlap on this axis.
        if (boxesOverlap(&m_extents[6 * static_cast<std::size_t>(passed.m_index)],
                         &m_extents[6 * static_cast<std::size_t>(key.m_index)]))
          addPair(passed.m_index, key.m_index);
      } else if (passed.m_type == 0 && key.m_type == 1) {
        removePair(passed.m_index, key.m_index);
      }
      e[uj + 1] = passed;
      pos[2 * passed.m_index + passed.m_type] = static_cast<unsigned int>(uj + 1);
      --j;
    }
    std::size_t const place = static_cast<std::size_t>(j + 1);
    e[place] = key;
    pos[2 * key.m_index + key.m_type] = static_cast<unsigned int>(place);
  }
}

void OxIntervalIntersectionProcessor::update() {
  // getAABB hands out the boxes themselves: take their current corners.
  for (unsigned int i = 0; i < m_boxes.size(); ++i) {
    OxVector const& lo = m_boxes[i].minimum();
    OxVector const& hi = m_boxes[i].maximum();
    double* x = &m_extents[6 * static_cast<std::size_t>(i)];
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
