#include "geometry/meshes/oxFacetCorners.h"

OxFacetCorners::OxFacetCorners(unsigned facets) : m_Starts{0} {
  m_Starts.reserve(facets + 1);
  m_Corners.reserve(3 * static_cast<std::size_t>(facets));
  m_Facets.reserve(facets);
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
  unsigned const facets = static_cast<unsigned>(m_Facets.size());
  for (unsigned j = 0; j < facets; ++j) {
    unsigned const corners = m_Starts[j + 1] - m_Starts[j];
    for (unsigned r = m_Starts[j]; r < m_Starts[j + 1]; ++r)
      if (m_Corners[r] < n) {
        ++counts[m_Corners[r]];
        ringLength += corners;
      }
  }
  std::vector<unsigned> facetStarts(n + 1, 0);
  for (unsigned v = 0; v < n; ++v) facetStarts[v + 1] = facetStarts[v] + counts[v];
  std::vector<unsigned> facetsAround(facetStarts[n]);
  std::vector<unsigned> next(facetStarts.begin(), facetStarts.end() - 1);
  for (unsigned j = 0; j < facets; ++j)
    for (unsigned r = m_Starts[j]; r < m_Starts[j + 1]; ++r)
      if (m_Corners[r] < n) facetsAround[next[m_Corners[r]]++] = j;

  table.resize(n);
  ringStarts.resize(n + 1);
  ringPoints.resize(ringLength);
  unsigned* ring = ringPoints.data();
  // New pairs are copies of one filled in place: a default pair calls the
  // value types' constructors out of line, twice a pair.
  FacetPair filled;
  for (unsigned v = 0; v < n; ++v) {
    std::vector<FacetPair>& entry = table[v].vectorContainer();
    unsigned const* const around = facetsAround.data() + facetStarts[v];
    unsigned const size = counts[v];
    ringStarts[v] = static_cast<unsigned>(ring - ringPoints.data());
    // An entry that keeps its length is overwritten in place.
    bool const inPlace = entry.size() == size;
    if (!inPlace) {
      entry.clear();
      entry.reserve(size);
    }
    for (unsigned e = 0; e < size; ++e) {
      unsigned const j = around[e];
      if (inPlace) {
        FacetPair& pair = entry[e];
        pair.first().value() = m_Facets[j].first;
        pair.second().value() = m_Facets[j].second;
      } else {
        filled.first().value() = m_Facets[j].first;
        filled.second().value() = m_Facets[j].second;
        entry.push_back(filled);
      }
      // A few corners: a loop, not a library copy call per facet; triangles,
      // nearly every facet, take three plain copies.
      unsigned const* const corners = m_Corners.data() + m_Starts[j];
      unsigned const count = m_Starts[j + 1] - m_Starts[j];
      if (count == 3) {
        ring[0] = corners[0];
        ring[1] = corners[1];
        ring[2] = corners[2];
        ring += 3;
      } else {
        for (unsigned r = 0; r < count; ++r) *ring++ = corners[r];
      }
    }
  }
  ringStarts[n] = static_cast<unsigned>(ring - ringPoints.data());
}
