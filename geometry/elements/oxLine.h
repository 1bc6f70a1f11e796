#ifndef OX_GEOMETRY_OXLINE_H
#define OX_GEOMETRY_OXLINE_H

#include "foundCore/oxVector.h"
#include "geometry/spatial/oxXmlVector.h"
#include "xml/oxXmlCompoundType.h"

class OxCoordinateSystemTransformation;

/// An infinite straight line X(t) = P + t u through the point P with the unit
/// direction u; t is the signed distance from P along u. `setUnitVector` and
/// `read` normalise u; the two-vector constructor stores it as given, so its
/// callers pass a unit direction. Written as "point" and "unitVector".
class OxLine : public OxXmlCompoundType {
public:
  /// Point (0, 0, 0), direction (1, 0, 0).
  OxLine();
  /// Both vectors stored unchanged.
  OxLine(OxVector const& point, OxVector const& unitVector);
  OxLine(OxLine const& other);
  ~OxLine() override;
  OxLine& operator=(OxLine const& other);

  OxXmlObject* clone() const override;
  bool selfTest() const override;
  bool xmlInit() override;
  /// Reads the members, then normalises the direction (also after a failed
  /// read); returns the read's result.
  bool read(OxXmlReader& reader) override;
  bool write(OxXmlWriter& writer) const override;
  bool equality(OxXmlObject const* other) const override;
  OxXmlObject* newObject() const override;
  void registerComponents() override;

  virtual void setPoint(OxVector const& point);
  virtual OxVector const& point() const;
  /// Stores the direction normalised.
  virtual void setUnitVector(OxVector const& unitVector);
  virtual OxVector const& unitVector() const;
  /// The point takes the full transformation, the direction its rotation only.
  virtual void transformBy(OxCoordinateSystemTransformation const& xf);
  virtual double distanceSquaredFromLineTo(OxVector const& p) const;
  /// Squared distance from p to the line; t receives the foot point's
  /// parameter.
  virtual double distanceSquaredFromLineTo(OxVector const& p, double& t) const;
  /// Squared distance between the lines; s on this line, t on the other. For
  /// parallel lines (up to rounding) s = 0 and t is the foot point of this
  /// line's point on the other.
  virtual double distanceSquared(OxLine const& other, double& s, double& t) const;
  /// The foot point of p on the line.
  virtual OxVector pointOnLineClosestTo(OxVector p) const;

  /// Exact comparison of point and direction.
  bool operator==(OxLine const& other) const;
  bool operator!=(OxLine const& other) const { return !(*this == other); }

  static OxLine nullObject() { return OxLine(); }
  /// Point (-1, 0, 0), direction (1, 0, 0).
  static OxLine testObject();
  static OxXmlObject* creator() { return new OxLine(); }

private:
  OxXmlVector m_point;
  OxXmlVector m_unitVector;
};

/// A copy of the line after transformBy(xf).
OxLine operator*(OxCoordinateSystemTransformation const& xf, OxLine const& line);

#endif
