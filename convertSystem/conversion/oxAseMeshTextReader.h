#ifndef OX_CONVERTSYSTEM_CONVERSION_OXASEMESHTEXTREADER_H
#define OX_CONVERTSYSTEM_CONVERSION_OXASEMESHTEXTREADER_H

#include <istream>
#include <string>

#include "foundCore/oxVector.h"
#include "geometry/meshes/oxPolygonWithKey.h"
#include "geometry/spatial/oxPlanarVector.h"
#include "geometry/spatial/oxXmlVectorVector.h"
#include "xml/oxXmlVectorType.h"

/// The word-by-word subset of an ASE text that the conversion tools read:
/// "*MESH_VERTEX" index x y z (scaled), "*MESH_TVERT" index u v, and
/// "*MESH_FACE" index "A:" a "B:" b "C:" c, a triangle with the same point and
/// texture-point indices and the surface key "aseMat"; every other word is
/// skipped. A label that does not begin as expected gives its "could not
/// find" message and the value after it is used anyway.
///
/// Each "*MESH_NUMVERTEX" starts a mesh: the faces after it are offset by the
/// points (and texture points) read before it, since every mesh numbers its
/// vertices from 0. A face naming a point its mesh lacks is dropped with a
/// message; texture indices beyond the texture points read are dropped from
/// their face (with a message when the text has texture points at all). A
/// record cut off by the end of the text, or a coordinate or index that is
/// not a number, fails the read with a message; what was read stays.
class OxAseMeshTextReader {
public:
  /// `className` begins the messages ("<className>::readASE(): ...").
  explicit OxAseMeshTextReader(std::string className);

  /// Appends to the three lists.
  bool read(OxVector const& scale, std::istream& stream, OxXmlVectorVector& points,
            OxXmlVectorType<OxPlanarVector>& rasterPoints, OxXmlVectorType<OxPolygonWithKey>& polygons) const;

private:
  bool fail(char const* keyword) const;

  std::string m_className;
};

#endif
