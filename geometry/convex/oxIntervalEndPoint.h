#ifndef OX_GEOMETRY_OXINTERVALENDPOINT_H
#define OX_GEOMETRY_OXINTERVALENDPOINT_H

#include "geometry/convex/oxIntervalEndOrder.h"

/// One end of one box along one axis in the sweep-and-prune lists: its
/// coordinate, its type (0 lower end, 1 upper end) and the box's index.
class OxIntervalEndPoint {
public:
  OxIntervalEndPoint() : m_value(0.0), m_type(0), m_index(0) {}
  OxIntervalEndPoint(unsigned int index, double value, unsigned int type)
      : m_value(value), m_type(type), m_index(index) {}
  OxIntervalEndPoint(OxIntervalEndPoint const& o) = default;
  OxIntervalEndPoint& operator=(OxIntervalEndPoint const& o) = default;
  virtual ~OxIntervalEndPoint() = default;

  virtual void setValue(double v) { m_value = v; }
  virtual void setIndex(unsigned int i) { m_index = i; }
  virtual void setType(unsigned int t) { m_type = t; }
  virtual double const& value() const { return m_value; }
  virtual unsigned int const& type() const { return m_type; }
  virtual unsigned int const& index() const { return m_index; }

  /// By value, then (at equal values) a lower end before an upper end; ends
  /// of equal value and type are equivalent whatever their boxes. NaN ends
  /// sort after every number, by type among themselves.
  bool operator<(OxIntervalEndPoint const& o) const {
    return OxIntervalEndOrder::numbersThenNaN(m_value, o.m_value, m_type < o.m_type, m_type < o.m_type);
  }
  bool operator==(OxIntervalEndPoint const& o) const {
    return m_index == o.m_index && m_value == o.m_value && m_type == o.m_type;
  }

  static OxIntervalEndPoint nullObject() { return OxIntervalEndPoint(); }
  static OxIntervalEndPoint testObject() { return OxIntervalEndPoint(3, 3.44, 0); }
  /// The end point has no document form: an assigned and a copied sample
  /// compare equal to it.
  bool selfTest() const;

  // Public for the sort loop, which must not pay a virtual call per compare.
  double m_value;
  unsigned int m_type;
  unsigned int m_index;
};

#endif
