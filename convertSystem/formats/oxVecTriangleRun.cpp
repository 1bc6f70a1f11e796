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
    // The six indices are taken before the triangle is written: read after
    // its first index is stored, each would be loaded again.
    unsigned const* corner = m_corners.data();
    unsigned const* normal = m_normals.data();
    for (std::size_t t = 0; t < triangles; ++t, corner += 3, normal += 3) {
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
  m_corners.clear();
  m_normals.clear();
}
