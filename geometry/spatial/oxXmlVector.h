#ifndef OX_GEOMETRY_OXXMLVECTOR_H
#define OX_GEOMETRY_OXXMLVECTOR_H

#include <iosfwd>

#include "foundCore/oxVector.h"
#include "xml/oxXmlObject.h"

class OxXmlVectorVector;

/// XML form of the foundation three-vector. It writes its components as the
/// attributes "x", "y" and "z" of the element its owner opens and writes no
/// element of its own. Copies take the value only: a copy has the XML flags of
/// a new object and an assignment keeps the target's.
class OxXmlVector : public OxXmlObject {
public:
  OxXmlVector() = default;
  OxXmlVector(OxVector const& v) : m_value(v) {}
  OxXmlVector(OxXmlVector const& other) : OxXmlObject(), m_value(other.m_value) {}
  ~OxXmlVector() override = default;

  OxXmlVector& operator=(OxXmlVector const& other) {
    m_value = other.m_value;
    return *this;
  }
  OxXmlVector& operator=(OxVector const& v) {
    m_value = v;
    return *this;
  }

  void setValue(OxVector const& v) { m_value = v; }
  void set(double const& x, double const& y, double const& z) { m_value = OxVector(x, y, z); }
  OxVector const& value() const { return m_value; }
  OxVector& value() { return m_value; }

  /// Component equality of the held vectors; the XML flags are not compared.
  bool operator==(OxXmlVector const& other) const { return m_value == other.m_value; }
  bool operator!=(OxXmlVector const& other) const { return !(m_value == other.m_value); }

  void accept(OxXmlObjectVisitor* visitor) override;
  OxXmlObject* clone() const override;
  bool selfTest() const override;
  /// Reads the attributes of the current element. False (the read goes on)
  /// when the element does not carry exactly three attributes or a component
  /// text converts to zero without starting with "0"; false with a message
  /// when a start tag is not followed by its end tag.
  bool read(OxXmlReader& reader) override;
  bool write(OxXmlWriter& writer) const override;
  bool writeSchema(OxXmlSchema& schema) const override;
  bool equality(OxXmlObject const* other) const override;
  OxXmlObject* newObject() const override;

  /// 24 bytes: x, y, z as host-order IEEE doubles. Returns the stream's state.
  bool writeBin(std::ostream& out) const;
  /// Reads the 24-byte form. On a short read or a failed stream it returns
  /// false and leaves the vector unchanged.
  bool readBin(std::istream& in);

  static OxXmlVector nullObject() { return OxXmlVector(); }
  static OxXmlVector testObject();
  static OxXmlObject* creator() { return new OxXmlVector(); }

  /// Writes the list as a MATLAB matrix assignment named after the file's
  /// base name, one row per vector. False when the file cannot be opened.
  static bool dump(OxXmlVectorVector const& list, char const* path);

private:
  OxVector m_value;
};

#endif
