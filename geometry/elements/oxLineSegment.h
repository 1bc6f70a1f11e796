#ifndef OX_GEOMETRY_OXLINESEGMENT_H
#define OX_GEOMETRY_OXLINESEGMENT_H

#include "foundCore/oxVector.h"
#include "geometry/elements/oxProximityCore.h"
#include "geometry/spatial/oxXmlVector.h"
#include "xml/oxXmlCompoundType.h"

class OxCoordinateSystemTransformation;

/// The straight segment X(s) = A + s (B - A), s in [0, 1], between end point 0
/// (A, "endpoint0") and end point 1 (B, "endpoint1"). It caches B - A and its
/// squared length for the distance queries; every mutator keeps the cache
/// exact. A segment of squared length exactly 0 is degenerate.
///
/// Parameters returned by the queries are those of the closest points before
/// clamping: a value outside [0, 1] names a point of the carrier line, and
/// `computePointOnLineSegment` clamps it to the segment.
class OxLineSegment : public OxXmlCompoundType {
public:
  OxLineSegment();
  OxLineSegment(OxVector const& endpoint0, OxVector const& endpoint1);
  OxLineSegment(OxLineSegment const& other);
  ~OxLineSegment() override;
  OxLineSegment& operator=(OxLineSegment const& other);

  OxXmlObject* clone() const override;
  bool selfTest() const override;
  bool xmlInit() override;
  /// Reads the end points, then recomputes the cache.
  bool read(OxXmlReader& reader) override;
  bool write(OxXmlWriter& writer) const override;
  bool equality(OxXmlObject const* other) const override;
  OxXmlObject* newObject() const override;
  void registerComponents() override;

  /// A for 0, B for 1; a larger index prints a warning and gives B.
  virtual OxVector const& endpoint(unsigned int i) const;
  virtual void setEndpoint0(OxVector const& p);
  virtual OxVector const& endpoint0() const;
  virtual void setEndpoint1(OxVector const& p);
  virtual OxVector const& endpoint1() const;
  virtual void setEndpoints(OxVector const& p0, OxVector const& p1);
  virtual OxVector center() const;
  /// B - A.
  virtual OxVector const& delta() const;
  /// Both end points move; the squared length is kept.
  virtual void transformBy(OxCoordinateSystemTransformation const& xf);
  virtual double length() const;
  virtual double lengthSquared() const;

  virtual double distanceTo(OxVector const& p) const;
  virtual double distanceSquaredTo(OxVector const& p) const;
  /// Squared distance from p; s is the unclamped projection parameter (0 for
  /// a degenerate segment).
  virtual double distanceSquaredTo(OxVector const& p, double& s) const;
  virtual double distanceSquaredFromLineTo(OxVector const& p) const;
  /// Squared distance from p to the carrier line; a degenerate segment gives 0
  /// with s = 1e300.
  virtual double distanceSquaredFromLineTo(OxVector const& p, double& s) const;
  /// Squared distance between the carrier lines; s on this, t on the other.
  /// Parallel carriers (up to rounding) give s = 0 and t of the foot point of
  /// A on the other carrier.
  virtual double distanceSquaredLineToLine(OxLineSegment const& other, double& s, double& t) const;
  virtual double distanceTo(OxLineSegment const& other) const;
  virtual double distanceSquaredTo(OxLineSegment const& other) const;
  /// Squared distance between the segments; s on this, t on the other. When
  /// one is degenerate its parameter is 0 and the other's is the clamped
  /// projection of the point.
  virtual double distanceSquaredTo(OxLineSegment const& other, double& s, double& t) const;
  /// The same for two segments of non-zero length.
  virtual double nondegenerateDistanceSquaredTo(OxLineSegment const& other, double& s, double& t) const;
  /// Exchanges A and B; the difference is negated, the length kept.
  virtual void swapEndpoints();
  /// out = A for s <= 0, B for s >= 1, else A + s (B - A).
  virtual void computePointOnLineSegment(double s, OxVector& out) const;
  virtual double nondegenerateDistanceSquaredTo(OxLineSegment const& other) const;

  /// Exact comparison of the end points.
  bool operator==(OxLineSegment const& other) const;
  bool operator!=(OxLineSegment const& other) const { return !(*this == other); }

  /// The plain segment record the closed-form queries work on.
  OxProximity::Segment const& geometry() const { return m_geometry; }

  static OxLineSegment nullObject() { return OxLineSegment(); }
  /// The segment from (-1, 0, 0) to (1, 0, 0).
  static OxLineSegment testObject();
  static OxXmlObject* creator() { return new OxLineSegment(); }

private:
  void updateCache();

  OxXmlVector m_endpoint0;
  OxXmlVector m_endpoint1;
  OxProximity::Segment m_geometry;
};

/// A copy of the segment after transformBy(xf).
OxLineSegment operator*(OxCoordinateSystemTransformation const& xf, OxLineSegment const& segment);

#endif
