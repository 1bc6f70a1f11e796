#include "geometry/meshes/oxFacetCorners.h"

#include <cstdint>
#include <memory>

OxFacetCorners::OxFacetCorners(unsigned facets) { m_Corners.reserve(3 * static_cast<std::size_t>(facets)); }

void OxFacetCorners::keepStarts() {
  // The facet just closed is the first that is not a triangle.
  unsigned const last = m_FacetCount - 1;
  m_Starts.reserve(m_Corners.capacity() / 3 + 1);
  for (unsigned j = 0; j <= last; ++j) m_Starts.push_back(3 * j);
  m_Starts.push_back(static_cast<unsigned>(m_Corners.size()));
}

void OxFacetCorners::fillVertexFacetTable(unsigned n, FacetPairTable& table,
                                          std::vector<unsigned>& ringStarts,
                                          std::vector<unsigned>& ringPoints) const {
  // First the facets around each vertex, in facet order, as indices into
  // the facet list; then the entries and rings are written vertex after
  // vertex. Both are large and freshly allocated: written in order, not
  // scattered facet by facet, they stay in cache.
  std::vector<unsigned> counts(n, 0);
  std::size_t ringLength = 0;
  unsigned const facets = m_FacetCount;
  if (m_Starts.empty()) {
    // All triangles: the corners in one run, three ring points for each kept.
    for (unsigned const corner : m_Corners)
      if (corner < n) {
        ++counts[corner];
        ringLength += 3;
      }
  } else {
    for (unsigned j = 0; j < facets; ++j) {
      unsigned const end = start(j + 1);
      unsigned const corners = end - start(j);
      for (unsigned r = start(j); r < end; ++r)
        if (m_Corners[r] < n) {
          ++counts[m_Corners[r]];
          ringLength += corners;
        }
    }
  }
  // facetStarts[v + 1] is the write position of vertex v while the facets
  // are placed, and the end of its facets afterwards.
  std::vector<unsigned> facetStarts(n + 1, 0);
  for (unsigned v = 1; v < n; ++v) facetStarts[v + 1] = facetStarts[v] + counts[v - 1];
  // Each facet around a vertex as its run (high half) and its place in the
  // facet list (low half). Every slot is written here before it is read.
  std::unique_ptr<std::uint64_t[]> const facetsAround(
      new std::uint64_t[n == 0 ? 0 : facetStarts[n] + counts[n - 1]]);
  std::uint64_t run = 0;
  for (unsigned j = 0; j < facets; ++j) {
    if (run + 1 < m_Runs.size() && m_Runs[run + 1].first == j) ++run;
    unsigned const end = start(j + 1);
    for (unsigned r = start(j); r < end; ++r)
      if (m_Corners[r] < n) facetsAround[facetStarts[m_Corners[r] + 1]++] = (run << 32) | j;
  }

  table.resize(n);
  ringStarts.resize(n + 1);
  // Appended into reserved room: a fresh list resized first would be written twice.
  ringPoints.clear();
  ringPoints.reserve(ringLength);
  // New pairs are copies of one filled in place: a default pair calls the
  // value types' constructors out of line, twice a pair.
  FacetPair filled;
  for (unsigned v = 0; v < n; ++v) {
    std::vector<FacetPair>& entry = table[v].vectorContainer();
    std::uint64_t const* const around = facetsAround.get() + facetStarts[v];
    unsigned const size = counts[v];
    ringStarts[v] = static_cast<unsigned>(ringPoints.size());
    // An entry that keeps its length is overwritten in place.
    bool const inPlace = entry.size() == size;
    if (!inPlace) {
      entry.clear();
      entry.reserve(size);
    }
    for (unsigned e = 0; e < size; ++e) {
      unsigned const j = static_cast<unsigned>(around[e]);
      Run const& facetRun = m_Runs[around[e] >> 32];
      if (inPlace) {
        FacetPair& pair = entry[e];
        pair.first().value() = facetRun.group;
        pair.second().value() = j - facetRun.first;
      } else {
        filled.first().value() = facetRun.group;
        filled.second().value() = j - facetRun.first;
        entry.push_back(filled);
      }
      // A few corners: a loop, not a library copy call per facet; triangles,
      // nearly every facet, take three appends.
      unsigned const first = start(j);
      unsigned const* const corners = m_Corners.data() + first;
      unsigned const count = start(j + 1) - first;
      if (count == 3) {
        ringPoints.push_back(corners[0]);
        ringPoints.push_back(corners[1]);
        ringPoints.push_back(corners[2]);
      } else {
        for (unsigned r = 0; r < count; ++r) ringPoints.push_back(corners[r]);
      }
    }
  }
  ringStarts[n] = static_cast<unsigned>(ringPoints.size());
}
