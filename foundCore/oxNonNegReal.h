#ifndef OX_FOUNDCORE_OXNONNEGREAL_H
#define OX_FOUNDCORE_OXNONNEGREAL_H

/// A real that is never negative (masses, lengths, tolerances). The default
/// is 0. Every value that would fall below 0 (a negative or NaN argument, a
/// difference or a scaling that goes negative) is stored as 0.
class OxNonNegReal {
public:
  OxNonNegReal() = default;
  OxNonNegReal(double value) : m_value(clamp(value)) {}

  operator double() const { return m_value; }
  double value() const { return m_value; }
  void setValue(double value) { m_value = clamp(value); }

  OxNonNegReal operator+(OxNonNegReal const& other) const { return OxNonNegReal(m_value + other.m_value); }
  OxNonNegReal operator-(OxNonNegReal const& other) const { return OxNonNegReal(m_value - other.m_value); }
  OxNonNegReal operator*(double factor) const { return OxNonNegReal(m_value * factor); }
  OxNonNegReal& operator+=(OxNonNegReal const& other) { return *this = *this + other; }
  OxNonNegReal& operator-=(OxNonNegReal const& other) { return *this = *this - other; }
  OxNonNegReal& operator*=(double factor) { return *this = *this * factor; }

  bool operator==(OxNonNegReal const& other) const { return m_value == other.m_value; }
  bool operator!=(OxNonNegReal const& other) const { return m_value != other.m_value; }
  bool operator<(OxNonNegReal const& other) const { return m_value < other.m_value; }

private:
  static double clamp(double value) { return value > 0.0 ? value : 0.0; }

  double m_value = 0.0;
};

#endif
