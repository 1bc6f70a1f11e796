#include "geometry/meshes/oxFacetCorners.h"

OxFacetCorners::OxFacetCorners(unsigned facets) : m_Starts{0} {
  m_Starts.reserve(facets + 1);
  m_Corners.reserve(3 * static_cast<std::size_t>(facets));
  m_Facets.reserve(facets);
}

void OxFacetCorners::fillVertexFacetTable(unsigned n, FacetPairTable& table,
                                          std::vector<unsigned>& ringStarts,
                                          std::vector<unsigned>& ringPoints) const {
  // Per vertex, its entry's length and its ring's length: then every pair
  // and every ring run goes straight to its place in one walk over the
  // facets, which visits them in entry order.
  std::vector<unsigned> counts(n, 0);
  std::vector<unsigned> next(n, 0);
  unsigned const facets = static_cast<unsigned>(m_Facets.size());
  for (unsigned j = 0; j < facets; ++j) {
    unsigned const corners = m_Starts[j + 1] - m_Starts[j];
    for (unsigned r = m_Starts[j]; r < m_Starts[j + 1]; ++r)
      if (m_Corners[r] < n) {
        ++counts[m_Corners[r]];
        next[m_Corners[r]] += corners;
      }
  }
  ringStarts.resize(n + 1);
  unsigned ringLength = 0;
  for (unsigned v = 0; v < n; ++v) {
    ringStarts[v] = ringLength;
    ringLength += next[v];
    next[v] = ringStarts[v];
  }
  ringStarts[n] = ringLength;
  ringPoints.resize(ringLength);

  table.resize(n);
  // An entry that keeps its length is overwritten in place (`written` counts
  // its pairs so far); any other is refilled from empty with room for all.
  std::vector<unsigned> written(n, 0);
  // The entries' lists looked up once, not once a corner.
  std::vector<std::vector<FacetPair>*> entries(n);
  for (unsigned v = 0; v < n; ++v) {
    std::vector<FacetPair>& entry = table[v].vectorContainer();
    entries[v] = &entry;
    if (entry.size() == counts[v]) continue;
    entry.clear();
    entry.reserve(counts[v]);
  }
  // New pairs are copies of one filled in place: a default pair calls the
  // value types' constructors out of line, twice a pair.
  FacetPair filled;
  for (unsigned j = 0; j < facets; ++j) {
    unsigned const* const first = m_Corners.data() + m_Starts[j];
    unsigned const* const last = m_Corners.data() + m_Starts[j + 1];
    for (unsigned const* corner = first; corner != last; ++corner) {
      unsigned const v = *corner;
      if (v >= n) continue;
      std::vector<FacetPair>& entry = *entries[v];
      if (entry.size() < counts[v]) {
        filled.first().value() = m_Facets[j].first;
        filled.second().value() = m_Facets[j].second;
        entry.push_back(filled);
      } else {
        FacetPair& pair = entry[written[v]++];
        pair.first().value() = m_Facets[j].first;
        pair.second().value() = m_Facets[j].second;
      }
      // A few corners: a loop, not a library copy call per corner.
      unsigned* ring = ringPoints.data() + next[v];
      for (unsigned const* c = first; c != last; ++c) *ring++ = *c;
      next[v] += static_cast<unsigned>(last - first);
    }
  }
}
