#ifndef OX_GEOMETRY_OXPROXIMITYCORE_H
#define OX_GEOMETRY_OXPROXIMITYCORE_H

#include "foundCore/oxVector.h"

/// Closed-form distance, closest-point, overlap and hit computations of the
/// geometric elements (segment, triangle, rectangle, disk), on plain vectors.
/// The XML element classes (OxLineSegment, OxGeomTriangle, OxRectangle,
/// OxCircle, OxPlane) keep one of these records in step with their members and
/// answer their queries here, so the inner loops never touch XML state.
///
/// Conventions shared by every query:
/// - Squared distances are returned; parameters of the closest points come
///   back in trailing `double&` outputs, those of the first element first.
///   They may lie outside [0, 1] where noted; the point-at-parameter helpers
///   clamp them.
/// - Candidate searches keep the first candidate and replace it only by a
///   strictly smaller later one: on a tie the earlier candidate wins.
/// - Parallel cases are an exact zero of a determinant or a magnitude below
///   1e-300.
namespace OxProximity {

/// The segment from a to b, X(s) = a + s delta, with its cached difference and
/// squared length. Degenerate when the squared length is exactly 0.
struct Segment {
  OxVector a;
  OxVector b;
  OxVector delta;
  double lengthSquared = 0.0;

  Segment() = default;
  Segment(OxVector const& a0, OxVector const& b0) { set(a0, b0); }
  void set(OxVector const& a0, OxVector const& b0) {
    a = a0;
    b = b0;
    delta = b0 - a0;
    lengthSquared = delta.magSquared();
  }
  bool degenerate() const { return lengthSquared == 0.0; }
  /// a for s <= 0, b for s >= 1, else a + s delta.
  OxVector pointAt(double s) const;
};

/// The triangle p0 + s e0 + t e1 (s, t >= 0, s + t <= 1). `degenerate` marks
/// collinear vertices: distances then measure to the segment between the two
/// extreme vertices.
struct Triangle {
  OxVector p0;
  OxVector e0;
  OxVector e1;
  bool degenerate = false;

  Triangle() = default;
  /// Marks the triangle degenerate when e0 x e1 is zero up to rounding
  /// (|e0 x e1|^2 <= 1e-14 |e0|^2 |e1|^2).
  Triangle(OxVector const& origin, OxVector const& edge0, OxVector const& edge1);
  /// Recomputes the degenerate mark from the edges.
  void updateDegenerate();
  OxVector p1() const { return p0 + e0; }
  OxVector p2() const { return p0 + e1; }
  /// The segment between the two vertices farthest apart (pairs taken in the
  /// order p0-p1, p0-p2, p1-p2, the first strictly farthest wins), with the
  /// triangle parameters (s, t) of its two end points.
  void substituteSegment(Segment& out, double st0[2], double st1[2]) const;
};

/// The rectangle o + s e0 + t e1, s and t in [0, 1]; e0 and e1 are taken as
/// perpendicular (e0 . e1 is never used).
struct Rectangle {
  OxVector o;
  OxVector e0;
  OxVector e1;

  Rectangle() = default;
  Rectangle(OxVector const& origin, OxVector const& edge0, OxVector const& edge1)
      : o(origin), e0(edge0), e1(edge1) {}
  /// The point at (s, t), both clamped to [0, 1].
  OxVector pointAt(double s, double t) const;
  /// The interval of the corner projections on an axis (not normalised).
  void project(OxVector const& axis, double& minimum, double& maximum) const;
};

/// A flat disk: centre, unit normal, radius.
struct Disk {
  OxVector center;
  OxVector normal;
  double radius = 0.0;
};

// Segment queries. s is the parameter on the first segment, t on the second.

/// Point to segment; s is the unclamped projection parameter (0 when
/// degenerate).
double pointSegment(Segment const& seg, OxVector const& p, double& s);
double pointSegment(Segment const& seg, OxVector const& p);
/// Point to the carrier line; a degenerate segment gives 0 with s = 1e300.
double pointLine(Segment const& seg, OxVector const& p, double& s);
/// Carrier line to carrier line; parallel carriers give s = 0 and t of the
/// foot point of seg0.a on the other carrier.
double lineLine(Segment const& seg0, Segment const& seg1, double& s, double& t);
/// Segment to segment. When one segment is degenerate the other's parameter
/// is the clamped projection of the point; the degenerate one's is 0.
double segmentSegment(Segment const& seg0, Segment const& seg1, double& s, double& t);
double segmentSegment(Segment const& seg0, Segment const& seg1);
/// Segment to segment for two segments of non-zero length; a parameter may be
/// the unclamped projection parameter of an end point.
double nondegenerateSegmentSegment(Segment const& seg0, Segment const& seg1, double& s, double& t);

// Rectangle queries.

/// Point to rectangle; s, t within [0, 1] (0 on an edge of zero length).
double pointRectangle(Rectangle const& rect, OxVector const& p, double& s, double& t);
/// Segment to rectangle; u on the segment, (s, t) on the rectangle.
double segmentRectangle(Rectangle const& rect, Segment const& seg, double& u, double& s, double& t);
/// Rectangle to rectangle; (s0, t0) on rect0, (s1, t1) on rect1.
double rectangleRectangle(Rectangle const& rect0, Rectangle const& rect1, double& s0, double& t0, double& s1,
                          double& t1);
/// True when the rectangle and the triangle touch or overlap.
bool rectangleTriangleOverlap(Rectangle const& rect, Triangle const& tri);

// Triangle queries. A degenerate triangle is measured through its substitute
// segment; its (s, t) are then those of the closest substitute point.

/// Point to triangle; (s, t) of the closest triangle point.
double pointTriangle(Triangle const& tri, OxVector const& q, double& s, double& t);
/// Segment to triangle; r on the segment, (s, t) on the triangle. A segment of
/// zero length is the point query of its end point a with r = 0.
double segmentTriangle(Triangle const& tri, Segment const& seg, double& r, double& s, double& t);
/// Triangle to triangle; (s, t) on tri0, (u, v) on tri1. Pairs of finite,
/// well-shaped triangles are measured through the features that can hold the
/// closest pair (an edge piercing the other triangle, a vertex over the other
/// face, two edges): the distance is that of the ordered search over the
/// six edge queries up to rounding, and where several point pairs are
/// closest (parallel faces) the pair named may be another of them. Other
/// pairs take the ordered search.
double triangleTriangle(Triangle const& tri0, Triangle const& tri1, double& s, double& t, double& u,
                        double& v);
/// Triangle to rectangle; (s, t) on the triangle, (u, v) on the rectangle.
double triangleRectangle(Triangle const& tri, Rectangle const& rect, double& s, double& t, double& u,
                         double& v);
/// The interval of the vertex projections on an axis (not normalised).
void projectTriangle(Triangle const& tri, OxVector const& axis, double& minimum, double& maximum);
/// Separating-axis overlap test; touching triangles overlap.
bool triangleTriangleOverlap(Triangle const& tri0, Triangle const& tri1);
/// Where the segment pierces the triangle (boundary included): true with the
/// hit distance from seg.a along the segment. A triangle marked degenerate,
/// or a segment parallel to its plane, is never pierced.
bool segmentPiercesTriangle(Triangle const& tri, Segment const& seg, double& hitDistance);

// Disk queries.

/// Where the carrier line of the segment meets the disk's plane: false when
/// |delta . n| <= 1e-300 (r and x untouched); else r (unclamped), x, and
/// inside = (R^2 > |x - c|^2).
bool lineMeetsDiskPlane(Disk const& disk, Segment const& seg, bool& inside, double& r, OxVector& x);
/// Signed distance from a point to the disk (negative below its plane when the
/// point lies over the disk) with the nearest disk point.
double pointDisk(Disk const& disk, OxVector const& q, OxVector& nearest);
/// Distance (not squared, never negative) from a segment to the disk, with the
/// segment parameter r and the nearest disk point.
double segmentDisk(Disk const& disk, Segment const& seg, double& r, OxVector& nearest);

}  // namespace OxProximity

#endif
