#ifndef OX_FUNCTION_OXSCURVEUNITARYMAP_H
#define OX_FUNCTION_OXSCURVEUNITARYMAP_H

#include "function/oxUnitaryMap.h"
#include "xml/oxXmlBasicType.h"

/// A monotone S-shaped map of [0, 1] onto itself that passes through
/// (center, center) with the centre slope and leaves 0 and reaches 1 with the
/// initial and final slopes. Each half is a monotone rational quadratic
/// (Gregory-Delbourgo form): with u the position within the half and d0, d1
/// its end slopes,
///
///     g(u) = (u^2 + d0 u (1 - u)) / (1 + (d0 + d1 - 2) u (1 - u)),
///
/// scaled onto [0, center] or [center, 1]. It rises for any slopes >= 0,
/// never overshoots, and its first derivative is continuous at the centre.
///
/// Stored values are kept as given (and written so); evaluation uses the
/// centre limited to [0, 1] (NaN: 0.5) and slopes limited to [0, 1e150]
/// (NaN: 0).
/// Defaults: centre 0.5, initial and final slopes 0, centre slope 2.
/// Element "sCurveUnitaryMap" with "center", "initialSlope", "finalSlope",
/// "centerSlope".
class OxSCurveUnitaryMap : public OxUnitaryMap {
public:
  OxSCurveUnitaryMap() = default;
  OxSCurveUnitaryMap(OxSCurveUnitaryMap const& other);
  OxSCurveUnitaryMap& operator=(OxSCurveUnitaryMap const& other);
  ~OxSCurveUnitaryMap() override;
  bool operator==(OxSCurveUnitaryMap const& other) const;

  OxXmlObject* clone() const override;
  OxXmlObject* newObject() const override;
  bool equality(OxXmlObject const* other) const override;
  bool selfTest() const override;
  OxToken token() const override;
  void registerComponents() override;

  double evaluate(double s) const override;
  double derivative(double s) const override;

  virtual double center() const { return m_center.value(); }
  virtual void setCenter(double value) { m_center.value() = value; }
  virtual double initialSlope() const { return m_initialSlope.value(); }
  virtual void setInitialSlope(double value) { m_initialSlope.value() = value; }
  virtual double finalSlope() const { return m_finalSlope.value(); }
  virtual void setFinalSlope(double value) { m_finalSlope.value() = value; }
  virtual double centerSlope() const { return m_centerSlope.value(); }
  virtual void setCenterSlope(double value) { m_centerSlope.value() = value; }

  static OxToken const& classToken();
  static OxXmlObject* creator();
  static OxSCurveUnitaryMap nullObject() { return OxSCurveUnitaryMap(); }
  /// Centre 0.3, slopes 0.5, 0.25 and 4.
  static OxSCurveUnitaryMap testObject();

private:
  /// The half that holds s: its start, width and end slopes (usable values).
  void half(double s, double& start, double& width, double& d0, double& d1) const;

  OxXmlBasicType<double> m_center{0.5};
  OxXmlBasicType<double> m_initialSlope{0.0};
  OxXmlBasicType<double> m_finalSlope{0.0};
  OxXmlBasicType<double> m_centerSlope{2.0};
};

#endif
