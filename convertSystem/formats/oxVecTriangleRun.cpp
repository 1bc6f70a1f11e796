#include "convertSystem/formats/oxVecTriangleRun.h"

#include <utility>

#include "geometry/meshes/oxPolygon.h"

void OxVecTriangleRun::append(std::string const& key, std::unique_ptr<unsigned[]> indices, unsigned count,
                              unsigned triangles, PolygonRuns& runs) {
  if (key != m_key) {
    end(runs);
    m_key = key;
  }
  m_lists.push_back(List{std::move(indices), count, triangles});
  m_triangles += triangles;
}

void OxVecTriangleRun::end(PolygonRuns& runs) {
  if (m_triangles > 0) {
    PolygonRun& run = runs.vectorContainer().emplace_back();
    run.first().value() = m_key;
    std::vector<OxPolygon>& polygons = run.second().vectorContainer();
    polygons.reserve(m_triangles);
    for (List const& list : m_lists) {
      // Each triangle is made in its place; three indices fit the record's
      // own room. Qualified calls reach the same operations as virtual
      // ones, without the look-up for each.
      // The six indices are taken before the triangle is written: read after
      // its first index is stored, each would be loaded again.
      unsigned const* corner = list.indices.get();
      unsigned const* normal = corner + list.count;
      for (unsigned t = 0; t < list.triangles; ++t, corner += 3, normal += 3) {
        unsigned const a = corner[0], b = corner[1], c = corner[2];
        unsigned const na = normal[0], nb = normal[1], nc = normal[2];
        OxPolygon& triangle = polygons.emplace_back();
        triangle.OxXmlObject::setSpecified(true);
        triangle.OxPolygon::addPointIndex(a);
        triangle.OxPolygon::addPointIndex(b);
        triangle.OxPolygon::addPointIndex(c);
        triangle.OxPolygon::addNormalIndex(na);
        triangle.OxPolygon::addNormalIndex(nb);
        triangle.OxPolygon::addNormalIndex(nc);
      }
    }
  }
  m_lists.clear();
  m_triangles = 0;
}
