#ifndef OX_GEOMETRY_OXBOX_H
#define OX_GEOMETRY_OXBOX_H

#include <vector>

#include "foundCore/oxVector.h"
#include "geometry/shapes/oxShape.h"
#include "geometry/spatial/oxXmlVector.h"
#include "geometry/spatial/oxXmlVectorVector.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"

class OxAxisAlignedBoundingBox;
class OxGeomTriangle;
class OxLineSegment;
class OxPlane;
class OxPolyPhysicalExtent;
class OxRectangle;
class OxShapePointEvent;

/// The oriented box primitive (shape type 7): a centre, three unit axes and
/// three half-extents in the shape's own frame. The primary frame's
/// translation is the centre and its rotation has the axes as columns; the
/// two are kept in step (setting one derives the other). Nothing normalises
/// the axes or checks the half-extents.
///
/// Box coordinates of a point p are (p - c) . a_i; the box is the set of
/// points with |(p - c) . a_i| <= e_i. The box's own point and segment
/// distances are never negative. Its support point is the vertex on the
/// direction's side of each axis, without the mesh.
///
/// The const queries that use the eight vertices refill a vertex cache, so a
/// box is used by one thread at a time.
class OxBox : public OxShape {
public:
  OxBox();
  /// The orientation is made from the axes (columns).
  OxBox(OxVector const& center, OxXmlVectorVector const& axes, OxVector const& extents);
  /// The axes are the columns of the frame's rotation.
  OxBox(OxCoordinateSystemTransformation const& primaryFrame, OxVector const& extents);
  OxBox(OxBox const& other);
  ~OxBox() override;
  /// The vertex cache keeps its contents.
  OxBox& operator=(OxBox const& other);

  bool operator==(OxBox const& other) const;
  bool operator!=(OxBox const& other) const { return !(*this == other); }

  OxXmlObject* clone() const override;
  OxXmlObject* newObject() const override;
  bool selfTest() const override;
  bool equality(OxXmlObject const* other) const override;
  bool xmlInit() override;
  /// The axes follow the frame that was read.
  bool read(OxXmlReader& reader) override;
  bool write(OxXmlWriter& writer) const override;
  void registerComponents() override;
  static OxToken const& classToken();
  static OxXmlObject* creator() { return new OxBox(); }
  static OxBox nullObject() { return OxBox(); }
  static OxBox testObject() { return OxBox(); }
  /// The axes of a new box: x, y, z.
  static OxXmlVectorVector unitAxes();

  OxToken token() const override;
  /// Fits the box to a mesh's points; a primitive gives a message and leaves
  /// the box unchanged (false).
  bool fitFromShape(OxShape const& shape) override;
  /// Centre and half-extents times the factor; the axes stay.
  void scaleBy(double factor) override;
  void transformBy(OxCoordinateSystemTransformation const& xf) override;
  /// The pair distance: closed forms for spheres, capsules and boxes, the
  /// lower primitives' rectangle queries over the faces for ellipsoids,
  /// tetrahedra and lozenges, the shape framework's GJK for meshes and other
  /// convex shapes. 0 for a meeting ellipsoid, tetrahedron, box or lozenge;
  /// down to -r for a ball or capsule whose centre or axis reaches inside.
  double distanceTo(OxShape const& other, OxCoordinateSystemTransformation const& xf,
                    OxShapeProximityDescriptor const& descriptor,
                    OxSystemShapeProximityState& state) const override;
  /// 0 when the segment meets the box.
  double distanceTo(OxLineSegment const& segment) const override;
  /// 0 inside.
  double distanceTo(OxVector const& point) const override;
  /// Whether the pair meets; a capsule that only touches the box does not.
  bool checkIntersect(OxShape const& other, OxCoordinateSystemTransformation const& xf,
                      OxShapeProximityDescriptor const& descriptor, OxSystemShapeProximityState& state,
                      ShapeKeyPairList* collisionPairs) const override;
  /// True when the segment distance is exactly 0.
  bool checkIntersect(OxLineSegment const& segment) const override;
  /// Records the distance along the segment to its first point in the box.
  void intersectLineSegment(OxLineSegment const& segment, OxShapePointEvent& event) const override;
  /// Points up to 1e-12 outside count as inside.
  bool checkIntersect(OxVector const& point) const override;
  /// The box along the principal axes of the points that holds them all; an
  /// empty list leaves the box unchanged and answers false.
  bool fitToPoints(OxXmlVectorVector const& points) override;
  void physicalExtent(std::vector<OxBasePhysicalExtent*>& meshes) const override;
  /// 8 points, 6 normals, 12 triangles; built once, owned by the box.
  OxBasePhysicalExtent* physicalExtent() const override;
  bool isConvex() const override { return true; }
  unsigned int type() const override { return OxBoxType; }
  /// c + sum of +-e_i a_i, the sign of direction . a_i (- for 0, so that
  /// the zero direction gives vertex V0 as the mesh does).
  OxVector supportPoint(OxVector const& direction) const override;
  /// Closed form for spheres and capsules whose centre or axis keeps out of
  /// the box; the shape framework's GJK penetration otherwise.
  bool computePenetrationDistanceAndSupportPoints(OxShape const& other,
                                                  OxCoordinateSystemTransformation const& xf,
                                                  OxVector& pointOnThis, OxVector& pointOnOther,
                                                  double& distance, OxVector& direction) const override;

  /// Centre and half-extents of the axis-aligned box, unit axes; the shape
  /// part is kept.
  virtual OxBox& operator=(OxAxisAlignedBoundingBox const& box);
  virtual void setExtents(OxVector const& extents);
  virtual OxCoordinateSystemTransformation const& primaryFrame() const;
  virtual void setPrimaryFrame(OxCoordinateSystemTransformation const& frame);
  virtual OxVector const& center() const;
  /// The frame's translation only.
  virtual void setCenter(OxVector const& center);
  virtual void setAxes(OxXmlVectorVector const& axes);
  /// 0 when they meet, else the least distance between them.
  virtual double distanceTo(OxGeomTriangle const& triangle) const;
  /// 0 when they meet, else the least distance between them.
  virtual double distanceTo(OxRectangle const& rectangle) const;
  /// Squared distance to the point; `closest` gets the nearest box point in
  /// box coordinates (not in the shape's frame).
  virtual double distanceSquaredTo(OxVector const& point, OxVector& closest) const;
  /// Squared distance to the segment; t in [0, 1] the segment parameter of
  /// its nearest point, `closest` the nearest box point in box coordinates.
  virtual double distanceSquaredTo(OxLineSegment const& segment, double& t, OxVector& closest) const;
  /// Squared distance to the infinite line through the segment; t the line
  /// parameter (0 at endpoint0, 1 at endpoint1), `closest` as above.
  virtual double distanceSquaredToLine(OxLineSegment segment, double& t, OxVector& closest) const;
  /// The least distance between this box and the other one, placed by xf;
  /// 0 when they meet.
  virtual double distanceTo(OxBox const& other, OxCoordinateSystemTransformation const& xf) const;
  virtual OxXmlVectorVector const& axes() const;
  /// Separating-axis test of the two boxes (touching boxes meet).
  virtual bool checkIntersect(OxBox const& other, OxCoordinateSystemTransformation const& xf) const;
  virtual double volume() const;
  /// Index 0, 1 or 2, not checked.
  virtual OxVector axis(unsigned int i) const;
  virtual double extent(unsigned int i) const;

  // Cases of the line distance, by the zero pattern of the reflected
  // direction D. P is the line point in box coordinates (moved to the
  // nearest line point's clamp), t the parameter from the line's centre,
  // q the running squared distance.
  virtual void face(unsigned int i0, unsigned int i1, unsigned int i2, OxVector& P, OxVector const& D,
                    OxVector const& M, double& t, double& q) const;
  virtual void caseNoZeros(OxVector& P, OxVector const& D, double& t, double& q) const;
  virtual void case0(unsigned int i0, unsigned int i1, unsigned int i2, OxVector& P, OxVector const& D,
                     double& t, double& q) const;
  virtual void case00(unsigned int i0, unsigned int i1, unsigned int i2, OxVector& P, OxVector const& D,
                      double& t, double& q) const;
  virtual void case000(OxVector& P, double& q) const;

  /// Axes from the frame's rotation columns.
  virtual void primaryFrameToAxes();
  /// The frame's orientation from the axes (columns); nothing with fewer
  /// than three axes.
  virtual void axesToPrimaryFrame();

  OxVector const& extents() const { return m_extents.value(); }
  /// v = V0..V7: V0..V3 the face on the -a_2 side, signs along (a_0, a_1)
  /// (-,-), (+,-), (+,+), (-,+); V4..V7 the same shifted by 2 e_2 a_2.
  void computeVertices(std::vector<OxVector>& v) const;
  /// The six face rectangles (-a_2, +a_0, +a_2, -a_0, -a_1, +a_1) from the
  /// vertices in v.
  static void faces(std::vector<OxVector> const& v, OxRectangle* out);
  /// The interval the box covers along n (n used as given).
  void projectBox(OxVector const& n, double& min, double& max) const;
  /// True when the box meets the slab of half-thickness tolerance about the
  /// plane.
  bool checkIntersect(OxPlane const& plane, double const& tolerance) const;
  /// Separating axes: the plane, the three box axes and nine edge axes.
  bool checkIntersect(OxGeomTriangle const& triangle) const;
  /// Separating axes, every rectangle interval widened by tolerance.
  bool checkIntersect(OxRectangle const& rectangle, double const& tolerance) const;
  /// 0 when the box meets the plane, else the signed gap (positive on the
  /// normal's side).
  double distanceTo(OxPlane const& plane) const;

  /// Where the line P + t D (box coordinates) enters the slabs |x_i| <= e_i
  /// of the half-extents e: true, with the entry parameter, when the line
  /// meets all three and enters within [0, 1].
  static bool slabEntry(OxVector const& P, OxVector const& D, OxVector const& e, double& tIn);

  /// Unit axes at the origin, half-extents 0.5, the single surface
  /// "cubeColor".
  static OxBox unitCube(OxDataMap const& surface);

private:
  /// The mesh that physicalExtent() builds on first use and caches.
  OxPolyPhysicalExtent* buildMesh() const;
  /// The line through e0 along dir (t measured from e0 in units of dir).
  double lineSquared(OxVector const& e0, OxVector const& dir, double& t) const;
  double segmentSquared(OxVector const& e0, OxVector const& e1, double& t) const;
  template <class Inside>
  double distanceToDisjointPolygon(OxVector const* corners, unsigned int n, OxVector const& normal,
                                   Inside inside) const;

  OxXmlVector m_extents;
  OxCoordinateSystemTransformation m_primaryFrame;
  OxXmlVectorVector m_axes;
  // Refilled by the const queries that use the vertices; not part of the
  // value.
  mutable std::vector<OxVector> m_vertices;
};

/// A copy of the box with the primary frame xf * frame (axes rotated).
OxBox operator*(OxCoordinateSystemTransformation const& xf, OxBox const& box);

#endif
