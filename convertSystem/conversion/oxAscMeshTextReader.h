#ifndef OX_CONVERTSYSTEM_CONVERSION_OXASCMESHTEXTREADER_H
#define OX_CONVERTSYSTEM_CONVERSION_OXASCMESHTEXTREADER_H

#include <istream>
#include <string>

#include "geometry/meshes/oxPolygonWithKey.h"
#include "geometry/spatial/oxPlanarVector.h"
#include "geometry/spatial/oxXmlVectorVector.h"
#include "xml/oxXmlVectorType.h"

/// The word-by-word subset of an ASCII scene export that the conversion
/// tools read: "Vertex" index X:x Y:y Z:z U:u V:v appends a point and a
/// texture point, "Face" index A:a B:b C:c a triangle with the same point and
/// texture-point indices and no surface key; "Vertex list:" and "Face list:"
/// are headers; every other word is skipped. Each value is its word after the
/// two-character label; a word that does not begin with its label gives the
/// "could not find" message and its value is taken anyway (0 when the word is
/// no longer than the label or its rest is not a number).
///
/// Checked where the format leaves it open: a record cut off by the end of
/// the text fails the read with a message (what was read stays); once the
/// text is read, a face naming a point outside the body is dropped, and
/// texture indices beyond the texture points are dropped from their face,
/// each with a message.
class OxAscMeshTextReader {
public:
  /// `className` begins the messages ("<className>::readASC(): ...").
  explicit OxAscMeshTextReader(std::string className);

  /// Appends to the three lists.
  bool read(std::istream& stream, OxXmlVectorVector& points, OxXmlVectorType<OxPlanarVector>& rasterPoints,
            OxXmlVectorType<OxPolygonWithKey>& polygons) const;

private:
  /// Reads `count` labelled values; false at the end of the stream.
  bool readLabelled(std::istream& stream, char const* const* labels, int count, double* values) const;

  std::string m_className;
};

#endif
