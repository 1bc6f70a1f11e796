#ifndef OX_GEOMETRY_OXXMLORIENTATION_H
#define OX_GEOMETRY_OXXMLORIENTATION_H

#include <iosfwd>

#include "foundCore/oxOrientation.h"
#include "xml/oxXmlObject.h"

/// XML form of the foundation orientation (unit quaternion, q0 the scalar
/// part). It writes the attributes "q0" to "q3" on the element its owner opens
/// and normalises whatever it reads. Copies take the value only.
class OxXmlOrientation : public OxXmlObject {
public:
  OxXmlOrientation() = default;
  OxXmlOrientation(OxOrientation const& q) : m_value(q) {}
  OxXmlOrientation(OxXmlOrientation const& other) : OxXmlObject(), m_value(other.m_value) {}
  ~OxXmlOrientation() override = default;

  OxXmlOrientation& operator=(OxXmlOrientation const& other) {
    m_value = other.m_value;
    return *this;
  }
  OxXmlOrientation& operator=(OxOrientation const& q) {
    m_value = q;
    return *this;
  }

  OxOrientation const& value() const { return m_value; }
  OxOrientation& value() { return m_value; }
  double q0() const { return m_value[0]; }
  double q1() const { return m_value[1]; }
  double q2() const { return m_value[2]; }
  double q3() const { return m_value[3]; }

  bool operator==(OxXmlOrientation const& other) const { return m_value == other.m_value; }
  bool operator!=(OxXmlOrientation const& other) const { return !(m_value == other.m_value); }

  void accept(OxXmlObjectVisitor* visitor) override;
  OxXmlObject* clone() const override;
  bool selfTest() const override;
  /// Reads q0..q3 from the attributes of the current element (absent ones
  /// count as 0) and normalises. Always true; a wrong attribute count or a
  /// missing end tag is reported.
  bool read(OxXmlReader& reader) override;
  bool write(OxXmlWriter& writer) const override;
  bool writeSchema(OxXmlSchema& schema) const override;
  bool equality(OxXmlObject const* other) const override;
  OxXmlObject* newObject() const override;

  /// 32 bytes: q0, q1, q2, q3 as host-order IEEE doubles. Returns the
  /// stream's state.
  bool writeBin(std::ostream& out) const;
  /// Reads the 32-byte form through the four-value constructor. On a short
  /// read or a failed stream it returns false and leaves the value unchanged.
  bool readBin(std::istream& in);

  static OxXmlOrientation nullObject() { return OxXmlOrientation(OxOrientation::identity()); }
  static OxXmlOrientation testObject();
  static OxXmlObject* creator() { return new OxXmlOrientation(); }

private:
  OxOrientation m_value;
};

#endif
