#ifndef OX_GEOMETRY_OXFACETCORNERS_H
#define OX_GEOMETRY_OXFACETCORNERS_H

#include <utility>
#include <vector>

#include "xml/oxXmlBasicType.h"
#include "xml/oxXmlPairType.h"
#include "xml/oxXmlVectorType.h"

/// The point indices of a mesh's facets in one flat list, facet after facet
/// in facet order (groups in order, facets in order): facet j's corners are
/// corners[starts[j]] to corners[starts[j + 1] - 1] and facets[j] is its
/// (group, facet) address. The vertex-to-facet table and the corner rings
/// are filled from it, so that a mesh reads its facets once.
class OxFacetCorners {
public:
  using FacetPair = OxXmlPairType<OxXmlBasicType<unsigned>, OxXmlBasicType<unsigned>>;
  using FacetPairTable = OxXmlVectorType<OxXmlVectorType<FacetPair>>;

  /// Room for `facets` triangles, the common case; larger facets grow it.
  explicit OxFacetCorners(unsigned facets);

  void addCorner(unsigned pointIndex) { m_Corners.push_back(pointIndex); }
  /// Closes the facet whose corners were added since the last one.
  void endFacet(unsigned group, unsigned facet) {
    m_Starts.push_back(static_cast<unsigned>(m_Corners.size()));
    m_Facets.emplace_back(group, facet);
  }

  /// One entry per vertex of `n`: the facets that name the vertex, once for
  /// each time they name it; corners not below n are left out. `ringStarts`
  /// and `ringPoints` get, per vertex, the corners of those facets in entry
  /// order. Entries that keep their length are overwritten in place.
  void fillVertexFacetTable(unsigned n, FacetPairTable& table, std::vector<unsigned>& ringStarts,
                            std::vector<unsigned>& ringPoints) const;

private:
  std::vector<unsigned> m_Starts;
  std::vector<unsigned> m_Corners;
  std::vector<std::pair<unsigned, unsigned>> m_Facets;
};

#endif
