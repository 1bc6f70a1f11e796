#ifndef OX_CONVERTSYSTEM_CONVERSION_OXPOINTPOLYGONREADER_H
#define OX_CONVERTSYSTEM_CONVERSION_OXPOINTPOLYGONREADER_H

#include <istream>
#include <string>

#include "geometry/meshes/oxPolygonWithKey.h"
#include "geometry/spatial/oxXmlVectorVector.h"
#include "xml/oxXmlVectorType.h"

/// Reads one block of a point-polygon file: the point count P and the polygon
/// count F, P points x y z, then F polygons, each a corner count k and k
/// point indices (relative to the block's points). A polygon with a corner
/// gets the surface key "aseMat"; one with k = 0 keeps the empty key.
///
/// Checked reading: a block that ends early or holds a word that is not a
/// number fails with a message (what was read of it is appended); the counts
/// never reserve room, the lists grow as values come. A polygon naming a
/// point outside its block is dropped with a message.
class OxPointPolygonReader {
public:
  /// `className` begins the messages ("<className>::readPointsAndPolygons(): ...").
  explicit OxPointPolygonReader(std::string className);

  /// Appends the block's points and polygons.
  bool read(std::istream& stream, OxXmlVectorVector& points,
            OxXmlVectorType<OxPolygonWithKey>& polygons) const;

private:
  bool fail(char const* what, unsigned int index) const;

  std::string m_className;
};

#endif
