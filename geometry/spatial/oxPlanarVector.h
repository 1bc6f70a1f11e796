#ifndef OX_GEOMETRY_OXPLANARVECTOR_H
#define OX_GEOMETRY_OXPLANARVECTOR_H

#include <iosfwd>

#include "foundCore/oxVector.h"
#include "xml/oxXmlBasicType.h"
#include "xml/oxXmlCompoundType.h"

/// Two-component real vector (texture coordinates, points in a plane). Its XML
/// form is one empty element with the attributes "x" and "y".
class OxPlanarVector : public OxXmlCompoundType {
public:
  OxPlanarVector() : m_x(0.0), m_y(0.0) {}
  OxPlanarVector(double const& x, double const& y) : m_x(x), m_y(y) {}
  OxPlanarVector(OxPlanarVector const& other);
  ~OxPlanarVector() override;

  OxPlanarVector& operator=(OxPlanarVector const& other);

  OxXmlObject* clone() const override;
  bool selfTest() const override;
  bool xmlInit() override;
  bool read(OxXmlReader& reader) override;
  bool write(OxXmlWriter& writer) const override;
  bool equality(OxXmlObject const* other) const override;
  OxXmlObject* newObject() const override;
  void registerComponents() override;

  virtual double dot(OxPlanarVector const& other) const;
  /// Length, scaled by the larger component so that the squares neither
  /// overflow nor underflow.
  virtual double mag() const;
  virtual double magSquared() const;
  /// This divided by its length; (0, 0) for the zero vector.
  virtual OxPlanarVector unitVector() const;
  /// True unless the squared length of the difference exceeds tolerance^2
  /// (so also true when a component is not a number).
  virtual bool approxEq(OxPlanarVector const& other, double tolerance) const;
  virtual double distanceTo(OxPlanarVector const& other) const;
  virtual double distanceSquaredTo(OxPlanarVector const& other) const;
  /// Drops the z component of v.
  virtual void setToProjectionOf(OxVector const& v);
  virtual double x() const;
  virtual void setX(double x);
  virtual double y() const;
  virtual void setY(double y);
  /// Reads the 16-byte form (x, y as host-order doubles). On a short read or
  /// a failed stream it returns false and leaves the vector unchanged.
  virtual bool readBin(std::istream& in);
  /// Writes the 16-byte form; returns the stream's state.
  virtual bool writeBin(std::ostream& out) const;

  /// Index 0 is x, every other index y.
  double const& operator[](unsigned int i) const { return i == 0 ? m_x.value() : m_y.value(); }
  double& operator[](unsigned int i) { return i == 0 ? m_x.value() : m_y.value(); }

  OxPlanarVector operator+(OxPlanarVector const& other) const;
  OxPlanarVector operator-(OxPlanarVector const& other) const;
  OxPlanarVector& operator+=(OxPlanarVector const& other);
  OxPlanarVector& operator-=(OxPlanarVector const& other);
  OxPlanarVector& operator*=(double k);

  bool operator==(OxPlanarVector const& other) const;
  bool operator!=(OxPlanarVector const& other) const { return !(*this == other); }

  static OxPlanarVector nullObject() { return OxPlanarVector(); }
  static OxPlanarVector testObject() { return OxPlanarVector(1.0, 2.0); }
  static OxXmlObject* creator() { return new OxPlanarVector(); }

private:
  OxXmlBasicType<double> m_x;
  OxXmlBasicType<double> m_y;
};

#endif
