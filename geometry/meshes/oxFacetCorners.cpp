#include "geometry/meshes/oxFacetCorners.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <type_traits>

OxFacetCorners::OxFacetCorners(unsigned facets)
    : m_Corners(new unsigned[3 * static_cast<std::size_t>(facets)]), m_Room(3 * static_cast<std::size_t>(facets)) {}

void OxFacetCorners::keepStarts() {
  // The facet just closed is the first that is not a triangle.
  unsigned const last = m_FacetCount - 1;
  m_Starts.reserve(m_Room / 3 + 1);
  for (unsigned j = 0; j <= last; ++j) m_Starts.push_back(3 * j);
  m_Starts.push_back(static_cast<unsigned>(m_Count));
}

void OxFacetCorners::grow(std::size_t more) {
  std::size_t const room = std::max(2 * m_Room, m_Count + more);
  std::unique_ptr<unsigned[]> corners(new unsigned[room]);
  std::copy(m_Corners.get(), m_Corners.get() + m_Count, corners.get());
  m_Corners = std::move(corners);
  m_Room = room;
}

void OxFacetCorners::fillVertexFacetTable(unsigned n, FacetPairTable& table, RingList& ringStarts,
                                          RingList& ringPoints) const {
  bool const oneRun = m_Runs.size() <= 1;
  if (m_Starts.empty())
    oneRun ? fill<true, true>(n, table, ringStarts, ringPoints) : fill<true, false>(n, table, ringStarts, ringPoints);
  else
    oneRun ? fill<false, true>(n, table, ringStarts, ringPoints) : fill<false, false>(n, table, ringStarts, ringPoints);
}

namespace {

/// Walks the facets around a vertex and yields each one's pair: an entry
/// assigned from a range of these is sized once and each pair built in place.
template <class Around, class MakePair>
struct PairMaker {
  using iterator_category = std::forward_iterator_tag;
  using value_type = OxFacetCorners::FacetPair;
  using difference_type = std::ptrdiff_t;
  using pointer = value_type const*;
  using reference = value_type;

  Around const* facet;
  MakePair const* make;

  value_type operator*() const { return (*make)(*facet); }
  PairMaker& operator++() {
    ++facet;
    return *this;
  }
  PairMaker operator++(int) {
    PairMaker const before = *this;
    ++facet;
    return before;
  }
  bool operator==(PairMaker const& other) const { return facet == other.facet; }
  bool operator!=(PairMaker const& other) const { return facet != other.facet; }
};

}  // namespace

template <bool AllTriangles, bool OneRun>
void OxFacetCorners::fill(unsigned n, FacetPairTable& table, RingList& ringStarts,
                          RingList& ringPoints) const {
  // Where facet j's corners begin and how many it has: with only triangles
  // both are known without a look-up, and the corner loops have three rounds.
  auto const begin = [this](unsigned j) { return AllTriangles ? 3 * j : m_Starts[j]; };
  auto const cornersOf = [this](unsigned j) { return AllTriangles ? 3u : m_Starts[j + 1] - m_Starts[j]; };
  // First the facets around each vertex, in facet order, as indices into
  // the facet list; then the entries and rings are written vertex after
  // vertex. Both are large and freshly allocated: written in order, not
  // scattered facet by facet, they stay in cache.
  unsigned const facets = m_FacetCount;
  bool const counted = n > 0 && m_CornersOfVertex.size() == n;
  std::vector<unsigned> countedHere;
  std::size_t ringLength = 0;
  if (counted) {
    // Every corner was counted, so below n: each facet is in the ring of
    // each of its corners.
    if constexpr (AllTriangles) {
      ringLength = 3 * m_Count;
    } else {
      for (unsigned j = 0; j < facets; ++j) ringLength += std::size_t(cornersOf(j)) * cornersOf(j);
    }
  } else if constexpr (AllTriangles) {
    countedHere.assign(n, 0);
    // The corners in one run, three ring points for each kept.
    for (unsigned const* corner = m_Corners.get(); corner != m_Corners.get() + m_Count; ++corner)
      if (*corner < n) {
        ++countedHere[*corner];
        ringLength += 3;
      }
  } else {
    countedHere.assign(n, 0);
    for (unsigned j = 0; j < facets; ++j) {
      unsigned const corners = cornersOf(j);
      unsigned const end = begin(j) + corners;
      for (unsigned r = begin(j); r < end; ++r)
        if (m_Corners[r] < n) {
          ++countedHere[m_Corners[r]];
          ringLength += corners;
        }
    }
  }
  std::vector<unsigned> const& counts = counted ? m_CornersOfVertex : countedHere;
  // facetStarts[v + 1] is the write position of vertex v while the facets
  // are placed, and the end of its facets afterwards.
  std::vector<unsigned> facetStarts(n + 1, 0);
  for (unsigned v = 1; v < n; ++v) facetStarts[v + 1] = facetStarts[v] + counts[v - 1];
  // Each facet around a vertex as its place in the facet list, below its
  // run in the high half where there are several runs: with one, the list
  // written in scattered order is half as large. Every slot is written here
  // before it is read.
  using Around = std::conditional_t<OneRun, std::uint32_t, std::uint64_t>;
  std::unique_ptr<Around[]> const facetsAround(new Around[n == 0 ? 0 : facetStarts[n] + counts[n - 1]]);
  std::uint64_t run = 0;
  for (unsigned j = 0; j < facets; ++j) {
    if (!OneRun && run + 1 < m_Runs.size() && m_Runs[run + 1].first == j) ++run;
    Around const facet = OneRun ? Around(j) : Around((run << 32) | j);
    auto const place = [&](unsigned corner) {
      if (corner < n) facetsAround[facetStarts[corner + 1]++] = facet;
    };
    if constexpr (AllTriangles) {
      // Three corners, placed without a loop for each facet.
      unsigned const* const corners = m_Corners.get() + 3 * static_cast<std::size_t>(j);
      place(corners[0]);
      place(corners[1]);
      place(corners[2]);
    } else {
      unsigned const end = begin(j) + cornersOf(j);
      for (unsigned r = begin(j); r < end; ++r) place(m_Corners[r]);
    }
  }

  table.resize(n);
  ringStarts.resize(n + 1);
  // Sized once and written through: appended, each ring point would test
  // for room and store the list's end again.
  ringPoints.clear();
  ringPoints.resize(ringLength);
  unsigned* const ringBegin = ringPoints.data();
  unsigned* out = ringBegin;
  // New pairs are copies of one made here: a default pair calls the value
  // types' constructors out of line, twice a pair.
  FacetPair const blank;
  // A facet around a vertex as its pair: a copy of the blank with both values set.
  auto const pairOf = [&](Around facet) {
    unsigned const j = static_cast<unsigned>(facet);
    Run const& facetRun = m_Runs[OneRun ? 0 : std::size_t(std::uint64_t(facet) >> 32)];
    FacetPair pair(blank);
    pair.first().value() = facetRun.group;
    pair.second().value() = j - facetRun.first;
    return pair;
  };
  using Maker = PairMaker<Around, decltype(pairOf)>;
  for (unsigned v = 0; v < n; ++v) {
    std::vector<FacetPair>& entry = table[v].FacetPairList::vectorContainer();
    Around const* const around = facetsAround.get() + facetStarts[v];
    unsigned const size = counts[v];
    // An entry that keeps its length is overwritten in place; another is
    // made from its pairs at once, each written only once.
    if (entry.size() != size) {
      entry.clear();
      entry.assign(Maker{around, &pairOf}, Maker{around + size, &pairOf});
    } else {
      for (unsigned e = 0; e < size; ++e) {
        FacetPair const pair = pairOf(around[e]);
        entry[e].first().value() = pair.first().value();
        entry[e].second().value() = pair.second().value();
      }
    }
    ringStarts[v] = static_cast<unsigned>(out - ringBegin);
    for (unsigned e = 0; e < size; ++e) {
      unsigned const j = static_cast<unsigned>(around[e]);
      unsigned const* const corners = m_Corners.get() + begin(j);
      unsigned const count = cornersOf(j);
      if (count == 3) {
        out[0] = corners[0];
        out[1] = corners[1];
        out[2] = corners[2];
      } else {
        for (unsigned r = 0; r < count; ++r) out[r] = corners[r];
      }
      out += count;
    }
  }
  ringStarts[n] = static_cast<unsigned>(out - ringBegin);
}
