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
      // Each triangle is made in its place, its six indices written into the
      // record's own room at once: added one by one, each would be tested
      // for growth and its list's count and storage loaded again.
      unsigned const* corner = list.indices.get();
      unsigned const* normal = corner + list.count;
      for (unsigned t = 0; t < list.triangles; ++t, corner += 3, normal += 3) {
        OxPolygon& triangle = polygons.emplace_back();
        triangle.setTriangleIndices(corner[0], corner[1], corner[2], normal[0], normal[1], normal[2]);
        // Marked specified as an assignment marks it, inline: setSpecified
        // is a call out of the library for each triangle.
        triangle.OxXmlObject::operator=(triangle);
      }
    }
  }
  m_lists.clear();
  m_triangles = 0;
}
