#ifndef OX_GEOMETRY_OXPOLYGON_H
#define OX_GEOMETRY_OXPOLYGON_H

#include <utility>

#include "foundCore/oxVector.h"
#include "geometry/elements/oxPlane.h"
#include "geometry/meshes/oxPolygonIndexList.h"
#include "xml/oxXmlObject.h"
#include "xml/oxXmlTemplatesFwd.h"

class OxGeomTriangle;
class OxLineSegment;
class OxRectangle;
class OxTriangle;
class OxXmlVectorVector;

/// One facet of a polygon mesh: vertex, normal and raster-map (texture point)
/// indices into the lists of its mesh, and a non-owning pointer to the mesh's
/// point collection, through which the facet answers geometric questions.
///
/// Each index list holds at most 65535 entries (16-bit counts): operations
/// that would go beyond refuse with a message and change nothing. Lists of a
/// few entries are held in the record itself (OxPolygonIndexList). The vertex
/// order fixes the orientation: the plane normal is the right-hand normal of
/// the first three vertices.
///
/// XML: three child elements "pointIndices", "normalIndices",
/// "rasterMapPointIndices", each with the attribute `size` and the indices as
/// content, always all three and in this order.
class OxPolygon : public OxXmlObject {
public:
  /// Three empty lists without heap storage, no point collection.
  OxPolygon() : m_pPointCollection(nullptr) {}
  /// Copies of the lists (long ones in exactly their size); the same point
  /// collection.
  OxPolygon(OxPolygon const& other);
  /// Takes the other's lists and point collection; the other becomes a
  /// default polygon. Inline, as the default constructor: lists of polygons
  /// make or move every record when they are filled, grow or are regrouped.
  OxPolygon(OxPolygon&& other) noexcept
      : OxXmlObject(other),
        m_PointIndices(std::move(other.m_PointIndices)),
        m_NormalIndices(std::move(other.m_NormalIndices)),
        m_RasterMapIndices(std::move(other.m_RasterMapIndices)),
        m_pPointCollection(other.m_pPointCollection) {
    other.m_pPointCollection = nullptr;
  }
  ~OxPolygon() override;
  OxPolygon& operator=(OxPolygon const& other);
  OxPolygon& operator=(OxPolygon&& other) noexcept;

  /// visit(OxPolygon*).
  void accept(OxXmlObjectVisitor* visitor) override;
  OxXmlObject* clone() const override;
  bool selfTest() const override;
  /// Nothing for an empty element. Otherwise the three index elements in
  /// order; the reader ends at the end tag of the polygon's element. A list
  /// that is malformed, longer than 65535 entries or holds a word that is not
  /// an index refuses the read with a message: false, the polygon unchanged.
  bool read(OxXmlReader& reader) override;
  bool write(OxXmlWriter& writer) const override;
  bool writeSchema(OxXmlSchema& schema) const override;
  /// False for null or an object that is not an OxPolygon; else operator==.
  bool equality(OxXmlObject const* other) const override;
  OxXmlObject* newObject() const override;

  /// A default polygon: all lists empty, no point collection.
  virtual void clear();
  /// Empties the vertex and normal lists; the raster-map list stays.
  virtual void clearIndices();
  virtual void clearPointIndices();
  /// Room for n entries (exactly n slots when it must grow beyond the ones
  /// held in the record).
  virtual void reservePointIndices(unsigned int n);
  /// n, then n unsigned indices.
  virtual void setPointIndices(unsigned int n, ...);
  virtual void addPointIndex(unsigned int i) { add(m_PointIndices, i, "addPointIndex"); }
  /// Entry i; i must be below numPoints().
  virtual unsigned int pointIndex(unsigned int i) const { return m_PointIndices.entries[i]; }
  virtual void clearNormalIndices();
  virtual void reserveNormalIndices(unsigned int n);
  virtual void setNormalIndices(unsigned int n, ...);
  virtual void addNormalIndex(unsigned int i) { add(m_NormalIndices, i, "addNormalIndex"); }
  /// The point indices become (a, b, c) and the normal indices (na, nb, nc),
  /// as both lists cleared and three indices added to each leave them; the
  /// raster-map list stays. Written in place, with no growth test for each.
  void setTriangleIndices(unsigned int a, unsigned int b, unsigned int c, unsigned int na, unsigned int nb,
                          unsigned int nc) {
    m_PointIndices.setThree(a, b, c);
    m_NormalIndices.setThree(na, nb, nc);
  }
  virtual unsigned int normalIndex(unsigned int i) const { return m_NormalIndices.entries[i]; }
  virtual void clearRasterMapIndices();
  virtual void reserveRasterMapIndices(unsigned int n);
  virtual void setRasterMapIndices(unsigned int n, ...);
  virtual void addRasterMapPointIndex(unsigned int i) {
    add(m_RasterMapIndices, i, "addRasterMapPointIndex");
  }
  virtual unsigned int rasterMapIndex(unsigned int i) const { return m_RasterMapIndices.entries[i]; }
  virtual unsigned int numPoints() const { return m_PointIndices.count; }
  virtual unsigned int numNormals() const { return m_NormalIndices.count; }
  /// Position of vertex i; the zero vector with a message without point
  /// collection or for an index outside it.
  virtual OxVector const& point(unsigned int i) const;
  virtual void setPointCollectionPointer(OxXmlVectorVector const* points) { m_pPointCollection = points; }
  virtual OxXmlVectorVector const* pointCollectionPointer() const { return m_pPointCollection; }
  virtual unsigned int numRasterPoints() const { return m_RasterMapIndices.count; }
  /// Turns each list longer than k left by k positions.
  virtual void leftRotateVertices(unsigned int k);

  /// Facet queries (oxPolygonQueries.cpp). Distances are signed by the side
  /// of the facet's plane where a sign is defined (positive on the normal's
  /// side).
  virtual double distanceTo(OxGeomTriangle const& triangle) const;
  /// Least distance between the edges of the two polygons.
  virtual double distanceTo(OxPolygon const& other) const;
  virtual double distanceTo(OxLineSegment const& segment) const;
  virtual double distanceTo(OxVector const& p) const;
  /// True when one of this polygon's edges passes through the other.
  virtual bool checkIntersect(OxPolygon const& other) const;
  virtual bool checkIntersect(OxGeomTriangle const& triangle) const;
  virtual bool checkIntersect(OxLineSegment const& segment) const;
  /// True for a point in the facet or behind its plane over the facet.
  virtual bool checkIntersect(OxVector const& p) const;
  virtual double distanceTo(OxRectangle const& rectangle) const;

  /// Base point vertex 0, unit normal of the first three vertices.
  virtual OxPlane plane() const;
  /// Appends the fan triangulation around vertex 0 to `triangles`.
  virtual bool triangulize(OxXmlVectorType<OxTriangle>& triangles) const;
  /// As many normal indices as vertex indices, each below n.
  virtual bool normalValid(unsigned int const& n) const {
    if (m_NormalIndices.count != m_PointIndices.count) return false;
    for (unsigned int k = 0; k < m_NormalIndices.count; ++k)
      if (m_NormalIndices.entries[k] >= n) return false;
    return true;
  }
  /// The unit normal of the first three vertices of `points`; every normal
  /// index becomes `normalIndex`.
  virtual bool calculateNormal(OxXmlVectorVector const& points, OxVector& normal,
                               unsigned int const& normalIndex);
  /// Reads one index element into the list; false with a message, the list
  /// unchanged, for a malformed one.
  virtual bool readIndexArray(unsigned int*& array, unsigned short& count, unsigned short& capacity,
                              OxXmlReader& reader);
  virtual bool writeIndexArray(unsigned int const* const& array, unsigned short const& count,
                               OxXmlWriter& writer) const;

  /// Same counts and entries; the point collection and capacities are not
  /// compared.
  bool operator==(OxPolygon const& other) const;
  bool operator!=(OxPolygon const& other) const { return !(*this == other); }

  /// Writes the vertex and normal indices of the polygons as a MATLAB-style
  /// text file; false when it cannot be opened.
  static bool dump(OxXmlVectorType<OxPolygon> polygons, char const* fileName);

  static OxPolygon nullObject() { return OxPolygon(); }
  /// Vertex indices 3, 4, 5.
  static OxPolygon testObject();
  static OxXmlObject* creator() { return new OxPolygon(); }

protected:
  /// The three index elements into the lists, all or nothing.
  bool readIndexElements(OxXmlReader& reader, char const* owner);

private:
  friend class OxXmlObjectVisitor;
  // The index accessors are defined here, so that qualified calls (a mesh
  // walking its own plain records) inline; only growth leaves the record.
  static void add(OxPolygonIndexList& list, unsigned int i, char const* operation) {
    if (list.count < list.capacity)
      list.entries[list.count++] = i;
    else
      addBeyondCapacity(list, i, operation);
  }
  /// Grows the list by one slot and appends i; a list of 65535 entries stays
  /// as it is, with a message.
  static void addBeyondCapacity(OxPolygonIndexList& list, unsigned int i, char const* operation);

  OxPolygonIndexList m_PointIndices;
  OxPolygonIndexList m_NormalIndices;
  OxPolygonIndexList m_RasterMapIndices;
  OxXmlVectorVector const* m_pPointCollection;
};

#endif
