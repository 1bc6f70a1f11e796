#ifndef OX_GEOMETRY_OXRECTANGLE_H
#define OX_GEOMETRY_OXRECTANGLE_H

#include "foundCore/oxVector.h"
#include "geometry/elements/oxProximityCore.h"
#include "geometry/spatial/oxXmlVector.h"
#include "xml/oxXmlCompoundType.h"

class OxCoordinateSystemTransformation;
class OxGeomTriangle;
class OxLineSegment;

/// A flat rectangle X(s, t) = O + s e0 + t e1, s and t in [0, 1], held as the
/// corner O ("rectangleOrigin") and the edge vectors e0 ("rectangleEdge0") and
/// e1 ("rectangleEdge1") leaving it. Every query takes e0 and e1 as
/// perpendicular; nothing enforces it, and for other edges the results are not
/// exact distances. An edge of zero length has parameter 0.
///
/// Parameters coming back from the segment queries may lie outside [0, 1];
/// `computePointOnRectangle` clamps them.
class OxRectangle : public OxXmlCompoundType {
public:
  OxRectangle();
  OxRectangle(OxVector const& origin, OxVector const& edge0, OxVector const& edge1);
  OxRectangle(OxRectangle const& other);
  ~OxRectangle() override;
  OxRectangle& operator=(OxRectangle const& other);

  OxXmlObject* clone() const override;
  bool selfTest() const override;
  bool xmlInit() override;
  bool read(OxXmlReader& reader) override;
  bool write(OxXmlWriter& writer) const override;
  bool equality(OxXmlObject const* other) const override;
  OxXmlObject* newObject() const override;
  void registerComponents() override;

  /// O = p0, e0 = p1 - p0, e1 = p2 - p0.
  virtual void setFromPoints(OxVector const& p0, OxVector const& p1, OxVector const& p2);
  virtual OxVector const& edge0() const;
  virtual void setEdge0(OxVector const& edge);
  virtual OxVector const& edge1() const;
  virtual void setEdge1(OxVector const& edge);
  virtual void setEdges(OxVector const& edge0, OxVector const& edge1);
  virtual OxVector origin() const;
  virtual void setOrigin(OxVector const& origin);
  virtual double distanceTo(OxRectangle const& other) const;
  virtual double distanceSquaredTo(OxRectangle const& other) const;
  /// Squared distance between the rectangles; (s0, t0) on this, (s1, t1) on
  /// the other.
  virtual double distanceSquaredTo(OxRectangle const& other, double& s0, double& t0, double& s1,
                                   double& t1) const;
  virtual double distanceTo(OxLineSegment const& segment) const;
  virtual double distanceSquaredTo(OxLineSegment const& segment) const;
  /// Squared distance from the segment; u on the segment, (s, t) on the
  /// rectangle.
  virtual double distanceSquaredTo(OxLineSegment const& segment, double& u, double& s, double& t) const;
  virtual double distanceTo(OxVector const& p) const;
  virtual double distanceSquaredTo(OxVector const& p) const;
  /// Squared distance from p; s and t of the closest point, within [0, 1].
  virtual double distanceSquaredTo(OxVector const& p, double& s, double& t) const;
  /// True when the rectangle and the triangle touch or overlap.
  virtual bool checkIntersect(OxGeomTriangle const& triangle) const;
  /// The interval of the corners projected on an axis (not normalised).
  virtual void projectRectangle(OxVector const& axis, double& minimum, double& maximum) const;
  /// O takes the full transformation, the edges its rotation only.
  virtual void transformBy(OxCoordinateSystemTransformation const& xf);
  /// The point at (s, t), both clamped to [0, 1].
  virtual void computePointOnRectangle(double s, double t, OxVector& out) const;

  /// Exact comparison of origin and edges.
  bool operator==(OxRectangle const& other) const;
  bool operator!=(OxRectangle const& other) const { return !(*this == other); }

  /// The plain rectangle record the closed-form queries work on.
  OxProximity::Rectangle const& geometry() const { return m_geometry; }

  static OxRectangle nullObject() { return OxRectangle(); }
  /// Edge 0 (-1, 0, 0), edge 1 (1, 0, 0), origin (0, 0, 0): degenerate.
  static OxRectangle testObject();
  static OxXmlObject* creator() { return new OxRectangle(); }

private:
  void updateCache();

  OxXmlVector m_origin;
  OxXmlVector m_edge0;
  OxXmlVector m_edge1;
  OxProximity::Rectangle m_geometry;
};

/// A copy of the rectangle after transformBy(xf).
OxRectangle operator*(OxCoordinateSystemTransformation const& xf, OxRectangle const& rectangle);

#endif
