#ifndef OX_FOUNDCORE_OXANGLE_H
#define OX_FOUNDCORE_OXANGLE_H

/// An angle in radians, made from and converted to double. The value is
/// kept as given (no wrapping into a range).
class OxAngle {
public:
  OxAngle() = default;
  OxAngle(double radians) : m_value(radians) {}

  operator double() const { return m_value; }
  double value() const { return m_value; }
  void setValue(double radians) { m_value = radians; }

  double sin() const;
  double cos() const;

  bool operator==(OxAngle const& other) const { return m_value == other.m_value; }
  bool operator!=(OxAngle const& other) const { return m_value != other.m_value; }
  bool operator<(OxAngle const& other) const { return m_value < other.m_value; }

private:
  double m_value = 0.0;
};

#endif
