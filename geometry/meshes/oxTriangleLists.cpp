/*
 * Joins one holder's index lists onto another's and turns held lists into polygon records,
 * starting at a chosen triangle.
 */
#include "geometry/meshes/oxTriangleLists.h"

#include <iterator>

void OxTriangleLists::take(OxTriangleLists& other) {
  m_lists.insert(m_lists.end(), std::make_move_iterator(other.m_lists.begin()),
                 std::make_move_iterator(other.m_lists.end()));
  m_triangles += other.m_triangles;
  other.clear();
}

void OxTriangleLists::appendRecords(std::vector<OxPolygon>& polygons, std::size_t list, unsigned from) const {
  // The start offset holds for the first list only; later lists begin at triangle 0.
  for (; list < m_lists.size(); ++list, from = 0) {
    List const& l = m_lists[list];
    // With count 6, triangle 1 takes points from 3 to 5 and normals from 9 to 11.
    unsigned const* corner = l.indices.get() + 3 * static_cast<std::size_t>(from);
    unsigned const* normal = corner + l.count;
    for (unsigned t = from; t < l.triangles; ++t, corner += 3, normal += 3)
      makeTriangle(polygons, corner, normal);
  }
}
