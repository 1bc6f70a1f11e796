/*
 * Collects scaled points, texture points and triangles from ASE text, which may hold several
 * meshes, into three lists shared by all of them. Two offsets, renewed where a mesh begins, turn
 * the mesh's own indices into positions in those lists. Point indices are tested as soon as a face
 * is read, so a mesh's vertices have to precede its faces. Texture indices are stored untested and
 * settled in a final loop over the new triangles.
 */
#include "convertSystem/conversion/oxAseMeshTextReader.h"

#include <utility>

#include "convertSystem/conversion/oxWordListReader.h"
#include "foundCore/oxPrint.h"

OxAseMeshTextReader::OxAseMeshTextReader(std::string className) : m_className(std::move(className)) {}

// Returns false in every case, so a caller can report and leave in one statement.
bool OxAseMeshTextReader::fail(char const* keyword) const {
  Ox::Print::instance().write(4, "%s::readASE(): %s ends early or holds a bad value\n", m_className.c_str(),
                              keyword);
  return false;
}

bool OxAseMeshTextReader::read(OxVector const& scale, std::istream& stream, OxXmlVectorVector& points,
                               OxXmlVectorType<OxPlanarVector>& rasterPoints,
                               OxXmlVectorType<OxPolygonWithKey>& polygons) const {
  unsigned int const firstPolygon = polygons.size();
  // Starting from the current sizes keeps the indices right for lists that already hold entries,
  // even if no mesh header precedes the first face.
  unsigned int pointOffset = points.size();
  unsigned int rasterOffset = rasterPoints.size();
  std::string word;
  while (OxWordListReader::word(stream, word)) {
    // If the first mesh brought 8 points to empty lists, the offset becomes 8 here and corner 2 of
    // the second mesh means point 10.
    if (word == "*MESH_NUMVERTEX") {
      // The count only hinted at room; it reserves none here.
      pointOffset = points.size();
      rasterOffset = rasterPoints.size();
    } else if (word == "*MESH_VERTEX") {
      double x = 0.0, y = 0.0, z = 0.0;
      // The first word is the vertex's own number; it is read only to get past it, and order of
      // arrival decides the index.
      if (!OxWordListReader::word(stream, word) || !OxWordListReader::finiteReal(stream, x) ||
          !OxWordListReader::finiteReal(stream, y) || !OxWordListReader::finiteReal(stream, z))
        return fail("*MESH_VERTEX");
      points.pushBack(OxVector(x * scale.x, y * scale.y, z * scale.z));
    } else if (word == "*MESH_TVERT") {
      double u = 0.0, v = 0.0;
      if (!OxWordListReader::word(stream, word) || !OxWordListReader::finiteReal(stream, u) ||
          !OxWordListReader::finiteReal(stream, v))
        return fail("*MESH_TVERT");
      rasterPoints.pushBack(OxPlanarVector(u, v));
    } else if (word == "*MESH_FACE") {
      if (!OxWordListReader::word(stream, word)) return fail("*MESH_FACE");
      unsigned int corners[3] = {0, 0, 0};
      int c = 0;
      // Label and value are separate words here, so each corner takes two reads.
      for (char const* label : {"A:", "B:", "C:"}) {
        if (!OxWordListReader::word(stream, word)) return fail("*MESH_FACE");
        if (word.compare(0, 2, label) != 0)
          Ox::Print::instance().write(4, "%s::readASE(): could not find %s\n", m_className.c_str(), label);
        if (!OxWordListReader::word(stream, word) || !OxWordListReader::toUnsigned(word, corners[c]))
          return fail("*MESH_FACE");
        ++c;
      }
      OxPolygonWithKey triangle;
      bool inside = true;
      for (unsigned int corner : corners) {
        // The sum is formed in 64 bits because it could wrap in 32: corner 4294967295 with offset
        // 8 would become 7 and pass the test below.
        unsigned long long const index = static_cast<unsigned long long>(corner) + pointOffset;
        if (index >= points.size()) inside = false;
        triangle.addPointIndex(static_cast<unsigned int>(index));
        triangle.addRasterMapPointIndex(
            static_cast<unsigned int>(corner + static_cast<unsigned long long>(rasterOffset)));
      }
      if (!inside) {
        Ox::Print::instance().write(
            4, "%s::readASE(): face with corners %u %u %u names a point outside its %u; dropped\n",
            m_className.c_str(), corners[0], corners[1], corners[2], points.size() - pointOffset);
        continue;
      }
      triangle.setSurfaceKey("aseMat");
      polygons.pushBack(triangle);
    }
  }

  // Texture points come after the faces in a mesh, so their indices are
  // checked once the whole text is read.
  unsigned int dropped = 0;
  for (unsigned int f = firstPolygon; f < polygons.size(); ++f) {
    // A reference, so clearing changes the stored triangle itself. Leaving the loop at the first
    // bad index counts each face once.
    OxPolygonWithKey& polygon = polygons[f];
    for (unsigned int k = 0; k < polygon.numRasterPoints(); ++k) {
      if (polygon.rasterMapIndex(k) >= rasterPoints.size()) {
        polygon.clearRasterMapIndices();
        ++dropped;
        break;
      }
    }
  }
  // Without a single texture point, each new face loses its indices, and that case passes
  // silently.
  if (dropped > 0 && rasterPoints.size() > 0)
    Ox::Print::instance().write(
        4, "%s::readASE(): %u faces name texture points beyond the %u read; their texture points dropped\n",
        m_className.c_str(), dropped, rasterPoints.size());
  return true;
}
