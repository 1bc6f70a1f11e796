#ifndef OX_GEOMETRY_OXTRIANGLE_H
#define OX_GEOMETRY_OXTRIANGLE_H

#include "foundCore/oxVector.h"
#include "geometry/elements/oxPlane.h"
#include "xml/oxXmlObject.h"

class OxGeomTriangle;
class OxLineSegment;
class OxPolygon;
class OxPolygonWithKey;
class OxRectangle;
class OxXmlVectorVector;

/// One facet of a triangle mesh: three vertex, three normal and three
/// raster-map (texture point) indices into the lists of its mesh, and a
/// non-owning pointer to the mesh's point collection. The right-hand normal of
/// the vertex order is the facet's normal.
///
/// XML: the polygon's three index elements, each always with three entries.
class OxTriangle : public OxXmlObject {
public:
  /// All nine indices 0, no point collection.
  OxTriangle();
  OxTriangle(OxTriangle const& other);
  ~OxTriangle() override;
  OxTriangle& operator=(OxTriangle const& other);
  /// The first three indices of each kind that the polygon has (the others
  /// stay) and its point collection; a polygon of fewer than three vertices
  /// changes no index and is reported.
  OxTriangle& operator=(OxPolygonWithKey const& polygon);

  OxXmlObject* clone() const override;
  bool selfTest() const override;
  /// Nothing for an empty element. Otherwise three entries from each index
  /// element (the `size` attribute is not used); a malformed element refuses
  /// the read with a message: false, the triangle unchanged.
  bool read(OxXmlReader& reader) override;
  bool write(OxXmlWriter& writer) const override;
  bool writeSchema(OxXmlSchema& schema) const override;
  bool equality(OxXmlObject const* other) const override;
  OxXmlObject* newObject() const override;

  virtual void setPointIndices(unsigned int const& a, unsigned int const& b, unsigned int const& c);
  /// Entry i (0 to 2); 0 with a message above 2.
  virtual unsigned int pointIndex(unsigned int i) const;
  virtual void setNormalIndices(unsigned int const& a, unsigned int const& b, unsigned int const& c);
  virtual unsigned int normalIndex(unsigned int i) const;
  virtual void setRasterMapIndices(unsigned int const& a, unsigned int const& b, unsigned int const& c);
  virtual unsigned int rasterMapIndex(unsigned int i) const;
  /// Always 3.
  virtual unsigned int numPoints() const;
  virtual unsigned int numNormals() const;
  /// Position of vertex i; the zero vector with a message without point
  /// collection or for an index outside it.
  virtual OxVector const& point(unsigned int i) const;
  virtual void setPointCollectionPointer(OxXmlVectorVector const* points);
  virtual OxXmlVectorVector const* pointCollectionPointer() const;
  virtual unsigned int numRasterPoints() const;

  /// Facet queries (oxTriangleQueries.cpp).
  virtual double distanceTo(OxGeomTriangle const& triangle) const;
  /// Least distance between this triangle's edges and the polygon's.
  virtual double distanceTo(OxPolygon const& polygon) const;
  /// Least distance between the edges of the two triangles.
  virtual double distanceTo(OxTriangle const& other) const;
  virtual double distanceTo(OxLineSegment const& segment) const;
  virtual double distanceTo(OxVector const& p) const;
  virtual bool checkIntersect(OxTriangle const& other) const;
  virtual bool checkIntersect(OxGeomTriangle const& triangle) const;
  virtual bool checkIntersect(OxLineSegment const& segment) const;
  /// True for a point in the triangle, within a tolerance of its plane scaled
  /// to the triangle's size.
  virtual bool checkIntersect(OxVector const& p) const;
  virtual double distanceTo(OxRectangle const& rectangle) const;

  virtual OxPlane plane() const;
  /// All three normal indices below n.
  virtual bool normalValid(unsigned int n) const;
  virtual bool calculateNormal(OxXmlVectorVector const& points, OxVector& normal,
                               unsigned int const& normalIndex);
  /// Unit vector of (b - a) x (c - a).
  virtual OxVector calculateNormalOfTriangle(OxVector const& a, OxVector const& b, OxVector const& c);
  /// Reads one index element into three entries; false with a message, the
  /// entries unchanged, for a malformed one.
  virtual bool readIndexArray(unsigned int* entries, OxXmlReader& reader);
  virtual bool writeIndexArray(unsigned int const* const& entries, unsigned short const& count,
                               OxXmlWriter& writer) const;

  /// The nine indices; the point collection is not compared.
  bool operator==(OxTriangle const& other) const;
  bool operator!=(OxTriangle const& other) const { return !(*this == other); }

  static OxTriangle nullObject() { return OxTriangle(); }
  /// Vertex indices 3, 4, 5.
  static OxTriangle testObject();
  static OxXmlObject* creator() { return new OxTriangle(); }

private:
  /// Tolerance of the plane test: a small multiple of the triangle's size.
  double planeTolerance() const;

  unsigned int m_PointIndices[3];
  unsigned int m_NormalIndices[3];
  unsigned int m_RasterMapIndices[3];
  OxXmlVectorVector const* m_pPointCollection;
};

#endif
