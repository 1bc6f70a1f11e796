#include "geometry/meshes/oxFacetCorners.h"

OxFacetCorners::OxFacetCorners(unsigned facets) : m_Starts{0} {
  m_Starts.reserve(facets + 1);
  m_Corners.reserve(3 * static_cast<std::size_t>(facets));
  m_Facets.reserve(facets);
}

void OxFacetCorners::fillVertexFacetTable(unsigned n, FacetPairTable& table,
                                          std::vector<unsigned>& ringStarts,
                                          std::vector<unsigned>& ringPoints) const {
  std::vector<unsigned> counts(n, 0);
  // Each corner in the list puts its whole facet into that vertex's ring.
  std::size_t ringLength = 0;
  for (unsigned j = 0; j + 1 < m_Starts.size(); ++j)
    for (unsigned r = m_Starts[j]; r < m_Starts[j + 1]; ++r)
      if (m_Corners[r] < n) {
        ++counts[m_Corners[r]];
        ringLength += m_Starts[j + 1] - m_Starts[j];
      }
  std::vector<unsigned> facetStarts(n + 1, 0);
  for (unsigned v = 0; v < n; ++v) facetStarts[v + 1] = facetStarts[v] + counts[v];
  std::vector<unsigned> facetsAround(facetStarts[n]);
  std::vector<unsigned> next(facetStarts.begin(), facetStarts.end() - 1);
  for (unsigned j = 0; j + 1 < m_Starts.size(); ++j)
    for (unsigned r = m_Starts[j]; r < m_Starts[j + 1]; ++r)
      if (m_Corners[r] < n) facetsAround[next[m_Corners[r]]++] = j;

  table.resize(n);
  ringStarts.assign(n + 1, 0);
  ringPoints.clear();
  ringPoints.reserve(ringLength);
  // New pairs are copies of one filled in place: a default pair calls the
  // value types' constructors out of line, twice a pair.
  FacetPair filled;
  for (unsigned v = 0; v < n; ++v) {
    std::vector<FacetPair>& entry = table[v].vectorContainer();
    unsigned const size = counts[v];
    bool const inPlace = entry.size() == size;
    if (!inPlace) {
      entry.clear();
      entry.reserve(size);
    }
    ringStarts[v] = static_cast<unsigned>(ringPoints.size());
    for (unsigned e = 0; e < size; ++e) {
      unsigned const j = facetsAround[facetStarts[v] + e];
      FacetPair& pair = inPlace ? entry[e] : filled;
      pair.first().value() = m_Facets[j].first;
      pair.second().value() = m_Facets[j].second;
      if (!inPlace) entry.push_back(filled);
      ringPoints.insert(ringPoints.end(), m_Corners.begin() + m_Starts[j],
                        m_Corners.begin() + m_Starts[j + 1]);
    }
  }
  ringStarts[n] = static_cast<unsigned>(ringPoints.size());
}
