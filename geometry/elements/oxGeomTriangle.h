#ifndef OX_GEOMETRY_OXGEOMTRIANGLE_H
#define OX_GEOMETRY_OXGEOMTRIANGLE_H

#include "foundCore/oxVector.h"
#include "geometry/elements/oxProximityCore.h"
#include "geometry/spatial/oxXmlVector.h"
#include "xml/oxXmlCompoundType.h"

class OxCoordinateSystemTransformation;
class OxLineSegment;
class OxRectangle;
class OxShapePointEvent;

/// A triangle held as the vertex P0 ("triangleOrigin") and the edges
/// E0 = P1 - P0 ("triangleEdge0") and E1 = P2 - P0 ("triangleEdge1"); its
/// points are P0 + s E0 + t E1 with s, t >= 0 and s + t <= 1, and (s, t) are
/// the parameters its distance queries return. The normal is E0 x E1.
///
/// The degenerate flag marks edges whose cross product is exactly zero; the
/// setters and `read` keep it (the flag is not written: reading rebuilds it
/// from the edges read), `setOrigin` leaves it as it was. A triangle with
/// collinear vertices (flagged or not) is measured against the segment between
/// its two extreme vertices. A flagged triangle's distance queries write no
/// parameter: the caller's variables keep their values.
///
/// Edge parameters passed on from segment queries may lie outside [0, 1].
class OxGeomTriangle : public OxXmlCompoundType {
public:
  /// All vectors zero, not flagged.
  OxGeomTriangle();
  /// Origin p0, edges p1 - p0 and p2 - p0.
  OxGeomTriangle(OxVector const& p0, OxVector const& p1, OxVector const& p2);
  OxGeomTriangle(OxGeomTriangle const& other);
  ~OxGeomTriangle() override;
  OxGeomTriangle& operator=(OxGeomTriangle const& other);

  OxXmlObject* clone() const override;
  bool selfTest() const override;
  bool xmlInit() override;
  bool read(OxXmlReader& reader) override;
  bool write(OxXmlWriter& writer) const override;
  bool equality(OxXmlObject const* other) const override;
  OxXmlObject* newObject() const override;
  void registerComponents() override;

  virtual OxVector const& edge0() const;
  virtual void setEdge0(OxVector const& edge);
  virtual OxVector const& edge1() const;
  virtual void setEdge1(OxVector const& edge);
  virtual void setEdges(OxVector const& edge0, OxVector const& edge1);
  virtual void setPoints(OxVector const& p0, OxVector const& p1, OxVector const& p2);
  virtual OxVector origin() const;
  /// Moves the origin; the flag is not touched.
  virtual void setOrigin(OxVector const& origin);
  virtual double distanceTo(OxVector const& q) const;
  virtual double distanceSquaredTo(OxVector const& q) const;
  /// Records in the event where the segment pierces the triangle (boundary
  /// included), when nearer than a hit it already holds. A flagged triangle
  /// or a segment parallel to its plane leaves the event untouched.
  virtual void intersectLineSegment(OxLineSegment const& segment, OxShapePointEvent& event) const;
  /// True when the segment touches the triangle (squared distance <= 1e-300).
  virtual bool checkIntersect(OxLineSegment const& segment) const;
  /// Squared distance from q; (s, t) of the closest point.
  virtual double distanceSquaredTo(OxVector const& q, double& s, double& t) const;
  virtual double distanceTo(OxGeomTriangle const& other) const;
  virtual double distanceSquaredTo(OxGeomTriangle const& other) const;
  /// Squared distance between the triangles; (s, t) on this, (u, v) on the
  /// other.
  virtual double distanceSquaredTo(OxGeomTriangle const& other, double& s, double& t, double& u,
                                   double& v) const;
  /// Squared distance to the rectangle; (s, t) on this, (u, v) the
  /// rectangle's edge parameters.
  virtual double distanceSquaredTo(OxRectangle const& rectangle, double& s, double& t, double& u,
                                   double& v) const;
  virtual double distanceTo(OxRectangle const& rectangle) const;
  virtual double distanceSquaredTo(OxRectangle const& rectangle) const;
  /// Squared distance to the segment; r on the segment, (s, t) on this. A
  /// segment of zero length is the point query of its end point 0, r = 0.
  virtual double distanceSquaredTo(OxLineSegment const& segment, double& r, double& s, double& t) const;
  virtual double distanceTo(OxLineSegment const& segment) const;
  virtual double distanceSquaredTo(OxLineSegment const& segment) const;
  /// The interval of the vertices projected on an axis (not normalised).
  virtual void projectTriangle(OxVector const& axis, double& minimum, double& maximum) const;
  /// Separating-axis overlap test; touching triangles overlap.
  virtual bool checkIntersect(OxGeomTriangle const& other) const;

  /// The vectors and the flags compared exactly.
  bool operator==(OxGeomTriangle const& other) const;
  bool operator!=(OxGeomTriangle const& other) const { return !(*this == other); }

  bool isDegenerate() const { return m_degenerate; }
  /// The plain triangle record the closed-form queries work on; it counts a
  /// triangle as degenerate when flagged or when its edges are parallel.
  OxProximity::Triangle const& geometry() const { return m_geometry; }

  static OxGeomTriangle nullObject() { return OxGeomTriangle(); }
  /// The unit right triangle (0, 0, 0), (1, 0, 0), (0, 1, 0).
  static OxGeomTriangle testObject();
  static OxXmlObject* creator() { return new OxGeomTriangle(); }

private:
  /// Flag from the cross product's length, then the cache.
  void updateFlag();
  void updateCache();

  OxXmlVector m_origin;
  OxXmlVector m_edge0;
  OxXmlVector m_edge1;
  bool m_degenerate = false;
  OxProximity::Triangle m_geometry;
};

/// The triangle through xf P0, xf P1 and xf P2.
OxGeomTriangle operator*(OxCoordinateSystemTransformation const& xf, OxGeomTriangle const& triangle);

#endif
