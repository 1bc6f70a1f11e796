/*
 * Reads one block of points and polygons from a word stream and appends them to the caller's
 * lists. Two leading counts steer the loops, and every word passes the checks of the word reader.
 * A malformed block stops the read through fail(), whereas a polygon with a bad index costs only
 * that polygon.
 */
#include "convertSystem/conversion/oxPointPolygonReader.h"

#include <utility>

#include "convertSystem/conversion/oxWordListReader.h"
#include "foundCore/oxPrint.h"

namespace {

bool readUnsigned(std::istream& stream, unsigned int& value) {
  std::string word;
  return OxWordListReader::word(stream, word) && OxWordListReader::toUnsigned(word, value);
}

}  // namespace

OxPointPolygonReader::OxPointPolygonReader(std::string className) : m_className(std::move(className)) {}

// Returns false in every case, so that a caller can report and leave in one statement.
bool OxPointPolygonReader::fail(char const* what, unsigned int index) const {
  Ox::Print::instance().write(
      4, "%s::readPointsAndPolygons(): the block ends early or holds a bad value in %s %u\n",
      m_className.c_str(), what, index);
  return false;
}

bool OxPointPolygonReader::read(std::istream& stream, OxXmlVectorVector& points,
                                OxXmlVectorType<OxPolygonWithKey>& polygons) const {
  unsigned int pointCount = 0, polygonCount = 0;
  if (!readUnsigned(stream, pointCount)) return fail("the point count", 0);
  if (!readUnsigned(stream, polygonCount)) return fail("the polygon count", 0);
  for (unsigned int p = 0; p < pointCount; ++p) {
    double x = 0.0, y = 0.0, z = 0.0;
    if (!OxWordListReader::finiteReal(stream, x) || !OxWordListReader::finiteReal(stream, y) ||
        !OxWordListReader::finiteReal(stream, z))
      return fail("point", p);
    points.pushBack(OxVector(x, y, z));
  }
  for (unsigned int f = 0; f < polygonCount; ++f) {
    unsigned int corners = 0;
    if (!readUnsigned(stream, corners)) return fail("polygon", f);
    OxPolygonWithKey polygon;
    bool inside = true;
    unsigned int outside = 0;
    for (unsigned int k = 0; k < corners; ++k) {
      unsigned int index = 0;
      if (!readUnsigned(stream, index)) return fail("polygon", f);
      // Only the first bad index is kept for the message, but the remaining corners are still read
      // so that the stream stands at the next polygon. With 4 points, "3 0 9 7" reports 9 and
      // still consumes 7.
      if (index >= pointCount && inside) {
        inside = false;
        outside = index;
      }
      polygon.addPointIndex(index);
      polygon.setSurfaceKey("aseMat");
    }
    if (!inside) {
      Ox::Print::instance().write(
          4, "%s::readPointsAndPolygons(): polygon %u names point %u of a block of %u points; dropped\n",
          m_className.c_str(), f, outside, pointCount);
      continue;
    }
    polygons.pushBack(polygon);
  }
  return true;
}
