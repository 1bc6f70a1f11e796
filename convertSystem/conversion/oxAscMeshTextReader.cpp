/*
 * Turns an ASCII mesh export into points, texture points and triangles, appending them to the
 * caller's lists. One loop over the words picks out vertex and face records, and both kinds go
 * through the same labelled-value step into one array of doubles. A second loop then tests the
 * triangles added by this call and closes the gaps left by dropped ones. Face indices are
 * positions in the whole points list, with no offset added.
 */
#include "convertSystem/conversion/oxAscMeshTextReader.h"

#include <utility>

#include "convertSystem/conversion/oxWordListReader.h"
#include "foundCore/oxPrint.h"

namespace {

char const* const theVertexLabels[] = {"X:", "Y:", "Z:", "U:", "V:"};
char const* const theFaceLabels[] = {"A:", "B:", "C:"};

}  // namespace

OxAscMeshTextReader::OxAscMeshTextReader(std::string className) : m_className(std::move(className)) {}

// A wrong label is only reported: the word is still used up and its text from the third character
// on is parsed, so "X:1.5" gives 1.5 and a bare "X:" gives the 0 stored beforehand.
bool OxAscMeshTextReader::readLabelled(std::istream& stream, char const* const* labels, int count,
                                       double* values) const {
  std::string word;
  for (int k = 0; k < count; ++k) {
    if (!OxWordListReader::word(stream, word)) return false;
    if (word.size() < 2 || word.compare(0, 2, labels[k]) != 0)
      Ox::Print::instance().write(4, "%s::readASC(): could not find %s\n", m_className.c_str(), labels[k]);
    values[k] = 0.0;
    if (word.size() > 2) OxWordListReader::toReal(word.substr(2), values[k]);
  }
  return true;
}

bool OxAscMeshTextReader::read(std::istream& stream, OxXmlVectorVector& points,
                               OxXmlVectorType<OxPlanarVector>& rasterPoints,
                               OxXmlVectorType<OxPolygonWithKey>& polygons) const {
  unsigned int const firstPolygon = polygons.size();
  std::string word;
  while (OxWordListReader::word(stream, word)) {
    bool const vertex = word == "Vertex";
    if (!vertex && word != "Face") continue;
    // This word is the record's own number. It appears in messages only, so a vertex's index is
    // its place in the text. A keyword that is the very last word ends the loop without an error.
    if (!OxWordListReader::word(stream, word)) break;
    if (word == "list:") continue;
    double values[5] = {0.0, 0.0, 0.0, 0.0, 0.0};
    if (!readLabelled(stream, vertex ? theVertexLabels : theFaceLabels, vertex ? 5 : 3, values)) {
      Ox::Print::instance().write(4, "%s::readASC(): %s %s ends early\n", m_className.c_str(),
                                  vertex ? "Vertex" : "Face", word.c_str());
      return false;
    }
    if (vertex) {
      points.pushBack(OxVector(values[0], values[1], values[2]));
      rasterPoints.pushBack(OxPlanarVector(values[3], values[4]));
      continue;
    }
    OxPolygonWithKey triangle;
    bool whole = true;
    for (int c = 0; c < 3; ++c) {
      double const v = values[c];
      // The range test must stand before the cast, because converting a double outside the
      // unsigned range is undefined. NaN fails the first comparison, and 2.5 fails the last one
      // since it truncates to 2.
      whole =
          whole && v >= 0.0 && v <= 4294967295.0 && v == static_cast<double>(static_cast<unsigned int>(v));
      unsigned int const index = whole ? static_cast<unsigned int>(v) : 0u;
      triangle.addPointIndex(index);
      triangle.addRasterMapPointIndex(index);
    }
    if (!whole) {
      Ox::Print::instance().write(4,
                                  "%s::readASC(): Face %s has a corner that is not a point index; dropped\n",
                                  m_className.c_str(), word.c_str());
      continue;
    }
    polygons.pushBack(triangle);
  }

  // Faces may come before their vertices, so indices are checked at the end.
  unsigned int kept = firstPolygon, outside = 0, untextured = 0;
  // Compacts in place: `kept` never passes `f`, so no unread triangle is overwritten. If the first
  // new index is 4 and triangle 5 is dropped, triangle 6 moves to slot 5.
  for (unsigned int f = firstPolygon; f < polygons.size(); ++f) {
    OxPolygonWithKey polygon = polygons[f];
    bool inside = true, textured = true;
    for (unsigned int k = 0; k < polygon.numPoints(); ++k) {
      inside = inside && polygon.pointIndex(k) < points.size();
      textured = textured && polygon.rasterMapIndex(k) < rasterPoints.size();
    }
    if (!inside) {
      ++outside;
      continue;
    }
    if (!textured) {
      polygon.clearRasterMapIndices();
      ++untextured;
    }
    polygons[kept++] = polygon;
  }
  // Cuts off the leftover tail behind the last kept triangle.
  polygons.resize(kept);
  if (outside > 0)
    Ox::Print::instance().write(4, "%s::readASC(): %u faces name points beyond the %u read; dropped\n",
                                m_className.c_str(), outside, points.size());
  if (untextured > 0)
    Ox::Print::instance().write(
        4, "%s::readASC(): %u faces name texture points beyond the %u read; their texture points dropped\n",
        m_className.c_str(), untextured, rasterPoints.size());
  return true;
}
