#ifndef OX_GEOMETRY_OXTETRAHEDRON_H
#define OX_GEOMETRY_OXTETRAHEDRON_H

#include <vector>

#include "foundCore/oxVector.h"
#include "geometry/shapes/oxShape.h"
#include "geometry/spatial/oxXmlVector.h"

class OxGeomTriangle;
class OxLineSegment;
class OxPlane;
class OxPolyPhysicalExtent;
class OxRectangle;
class OxShapePointEvent;

/// The tetrahedron primitive (shape type 6): the convex solid spanned by the
/// base vertex v0 and v0 + edge1, v0 + edge2, v0 + edge3, in the shape's own
/// frame (model units). Either handedness of the vertices is accepted and
/// nothing checks them.
///
/// Its queries go through the four faces, always built in the order
/// F0 (v0, v1, v2), F1 (v0, v2, v3), F2 (v0, v1, v3), F3 (v1, v3, v2).
/// Distances are never negative: a point or element inside, or touching,
/// is at distance 0. Pair queries follow the primitives' contract (`xf` maps
/// the other shape's frame into this one's); the tetrahedron answers for
/// meshes, spheres, capsules, ellipsoids and tetrahedra, and gives no
/// penetration depth of its own.
class OxTetrahedron : public OxShape {
public:
  OxTetrahedron();
  /// v0 = a, edges b - a, c - a, d - a.
  OxTetrahedron(OxVector const& a, OxVector const& b, OxVector const& c, OxVector const& d);
  OxTetrahedron(OxTetrahedron const& other);
  ~OxTetrahedron() override;
  OxTetrahedron& operator=(OxTetrahedron const& other);

  bool operator==(OxTetrahedron const& other) const;
  bool operator!=(OxTetrahedron const& other) const { return !(*this == other); }

  OxXmlObject* clone() const override;
  OxXmlObject* newObject() const override;
  bool selfTest() const override;
  bool equality(OxXmlObject const* other) const override;
  bool xmlInit() override;
  bool read(OxXmlReader& reader) override;
  bool write(OxXmlWriter& writer) const override;
  void registerComponents() override;
  static OxToken const& classToken();
  static OxXmlObject* creator() { return new OxTetrahedron(); }
  static OxTetrahedron nullObject() { return OxTetrahedron(); }
  /// Vertices (0, 0, 0), (1, 0, 0), (0, 1, 0), (0, 0, 1), surface "testSurface".
  static OxTetrahedron testObject();

  OxToken token() const override;
  /// Encloses a mesh's points or a convex shape (through its support
  /// points) in a tetrahedron whose faces are those of a regular one.
  /// False, with a message, for a shape that cannot be enclosed; the
  /// tetrahedron is then unchanged.
  bool fitFromShape(OxShape const& shape) override;
  /// The vertex farthest along the direction (the first of equal ones).
  OxVector supportPoint(OxVector const& direction) const override;
  /// Scales about the frame's origin.
  void scaleBy(double factor) override;
  void transformBy(OxCoordinateSystemTransformation const& xf) override;
  /// 0 for a pair in contact; meshes go through GJK (negative when they
  /// overlap); failedDistance(), with a message, for a shape of a higher
  /// type.
  double distanceTo(OxShape const& other, OxCoordinateSystemTransformation const& xf,
                    OxShapeProximityDescriptor const& descriptor,
                    OxSystemShapeProximityState& state) const override;
  /// 0 when the segment meets the solid, else the nearest face's distance.
  double distanceTo(OxLineSegment const& segment) const override;
  /// 0 inside or on the boundary, else the nearest face's distance.
  double distanceTo(OxVector const& point) const override;
  bool checkIntersect(OxShape const& other, OxCoordinateSystemTransformation const& xf,
                      OxShapeProximityDescriptor const& descriptor, OxSystemShapeProximityState& state,
                      ShapeKeyPairList* collisionPairs) const override;
  /// True when an end point lies in the solid or the segment touches a face.
  bool checkIntersect(OxLineSegment const& segment) const override;
  /// Records the nearest face the segment pierces, as its distance from the
  /// first end point; a miss leaves the event unchanged.
  void intersectLineSegment(OxLineSegment const& segment, OxShapePointEvent& event) const override;
  /// Inside or on the boundary.
  bool checkIntersect(OxVector const& point) const override;
  /// The tightest tetrahedron with a regular one's face normals that holds
  /// the points; an empty list leaves it unchanged and answers false.
  bool fitToPoints(OxXmlVectorVector const& points) override;
  void physicalExtent(std::vector<OxBasePhysicalExtent*>& meshes) const override;
  /// Four vertices and four flat facets wound and facing outward, whatever
  /// the handedness of the vertices. Built on first use; a change of the
  /// geometry drops it.
  OxBasePhysicalExtent* physicalExtent() const override;
  bool isConvex() const override { return true; }
  unsigned int type() const override { return OxTetrahedronType; }

  virtual OxVector const& v0() const;
  virtual OxVector v1() const;
  virtual OxVector v2() const;
  virtual OxVector v3() const;
  /// Moves vertex 0 only; v1, v2 and v3 stay where they are.
  virtual void setV0(OxVector const& p);
  virtual void setV1(OxVector const& p);
  virtual void setV2(OxVector const& p);
  virtual void setV3(OxVector const& p);
  /// True as soon as one point is in the solid; false for an empty list.
  virtual bool isInside(std::vector<OxVector> const& points) const;
  /// True when some vertex lies on the plane or behind it.
  virtual bool checkIntersect(OxPlane const& plane) const;
  /// The four face planes with outward unit normals: plane 0 carries F0,
  /// plane 1 F2, plane 2 F1, plane 3 F3. A list shorter than 4 is resized
  /// to 4; a longer one keeps its length.
  virtual void planes(OxXmlVectorType<OxPlane>& planes) const;
  /// |edge1 . (edge2 x edge3)| / 6.
  virtual double volume() const;

  /// 1 when the triangle meets the solid, else 0.
  double checkIntersect(OxGeomTriangle const& triangle) const;
  /// 1 when the rectangle meets the solid, else 0.
  double checkIntersect(OxRectangle const& rectangle) const;
  /// 0 when they meet, else the nearest face's distance.
  double distanceTo(OxGeomTriangle const& triangle) const;
  double distanceTo(OxRectangle const& rectangle) const;
  /// 0 when some vertex is on or behind the plane, else the smallest height
  /// of a face above it.
  double distanceTo(OxPlane const& plane) const;

  OxVector const& edge1() const { return m_edge1.value(); }
  OxVector const& edge2() const { return m_edge2.value(); }
  OxVector const& edge3() const { return m_edge3.value(); }

private:
  /// The mesh that physicalExtent() builds on first use and caches.
  OxPolyPhysicalExtent* buildMesh() const;
  void setVertices(OxVector const vertex[4]);
  /// The faces F0 to F3, of this tetrahedron or of vertices v0 to v3.
  void faces(OxGeomTriangle face[4]) const;
  static void facesOf(OxVector const v[4], OxGeomTriangle face[4]);
  /// The vertices mapped by xf.
  void placedVertices(OxCoordinateSystemTransformation const& xf, OxVector v[4]) const;
  /// The four outward face normals (unit, zero for a flat tetrahedron) in
  /// the order of planes().
  void outwardNormals(OxVector normal[4]) const;
  /// Distance from the point to the nearest face, containment not asked.
  double faceDistance(OxVector const& point) const;

  OxXmlVector m_v0;
  OxXmlVector m_edge1;
  OxXmlVector m_edge2;
  OxXmlVector m_edge3;
};

/// The tetrahedron placed by xf: v0 mapped as a point, the edges rotated;
/// the shape attributes are kept.
OxTetrahedron operator*(OxCoordinateSystemTransformation const& xf, OxTetrahedron const& tetrahedron);

#endif
