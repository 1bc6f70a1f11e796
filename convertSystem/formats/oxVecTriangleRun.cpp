#include "convertSystem/formats/oxVecTriangleRun.h"

#include "geometry/meshes/oxPolygon.h"

void OxVecTriangleRun::append(std::string const& key, unsigned const* corners, unsigned const* normals,
                              unsigned triangles, PolygonRuns& runs) {
  if (key != m_key) {
    end(runs);
    m_key = key;
  }
  m_corners.insert(m_corners.end(), corners, corners + 3 * static_cast<std::size_t>(triangles));
  m_normals.insert(m_normals.end(), normals, normals + 3 * static_cast<std::size_t>(triangles));
}

void OxVecTriangleRun::end(PolygonRuns& runs) {
  std::size_t const triangles = m_corners.size() / 3;
  if (triangles > 0) {
    PolygonRun& run = runs.vectorContainer().emplace_back();
    run.first().value() = m_key;
    std::vector<OxPolygon>& polygons = run.second().vectorContainer();
    polygons.reserve(triangles);
    // Each triangle is made in its place; three indices fit the record's own
    // room. Qualified calls reach the same operations as virtual ones,
    // without the look-up for each.
    for (std::size_t t = 0; t < triangles; ++t) {
      OxPolygon& triangle = polygons.emplace_back();
      triangle.OxXmlObject::setSpecified(true);
      for (std::size_t c = 3 * t; c < 3 * t + 3; ++c) triangle.OxPolygon::addPointIndex(m_corners[c]);
      for (std::size_t c = 3 * t; c < 3 * t + 3; ++c) triangle.OxPolygon::addNormalIndex(m_normals[c]);
    }
  }
  m_corners.clear();
  m_normals.clear();
}
