#ifndef OX_FUNCTION_OXUNITARYMAP_H
#define OX_FUNCTION_OXUNITARYMAP_H

#include "xml/oxBaseExpressionTreeElement.h"

/// A map of the unit interval onto itself, 0 to 0 and 1 to 1 (a blend
/// weight, a shade). Inputs outside [0, 1] are clamped to it first; NaN
/// counts as 0. Held by an OxUnitaryMapContainer.
class OxUnitaryMap : public OxBaseExpressionTreeElement {
public:
  OxUnitaryMap() = default;
  OxUnitaryMap(OxUnitaryMap const& other) = default;
  OxUnitaryMap& operator=(OxUnitaryMap const& other) = default;
  ~OxUnitaryMap() override;

  virtual double evaluate(double s) const = 0;
  /// d evaluate / ds; 0 outside (0, 1), where the input is clamped.
  virtual double derivative(double s) const = 0;

  /// s limited to [0, 1]; NaN gives 0.
  static double clampToUnit(double s) { return s > 0.0 ? (s < 1.0 ? s : 1.0) : 0.0; }
};

#endif
