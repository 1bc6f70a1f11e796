#ifndef OX_FUNCTION_OXCOMPOSITEFUNCTIONELEMENT_H
#define OX_FUNCTION_OXCOMPOSITEFUNCTIONELEMENT_H

#include <vector>

#include "xml/oxBaseExpressionTreeElement.h"

/// A vector-valued function of a vector of reals, held by an
/// OxCompositeFunctionContainer.
class OxCompositeFunctionElement : public OxBaseExpressionTreeElement {
public:
  OxCompositeFunctionElement() = default;
  OxCompositeFunctionElement(OxCompositeFunctionElement const& other) = default;
  OxCompositeFunctionElement& operator=(OxCompositeFunctionElement const& other) = default;
  ~OxCompositeFunctionElement() override;

  /// The function's values at `input`, in storage of the element that stays
  /// valid until the next evaluation. `inRange` is set true when the input
  /// could be used as it is, false when it lay outside the function's domain
  /// or did not fit it (then the values are the kind's fallback, told by
  /// each kind). Allocates nothing once the element is prepared.
  virtual std::vector<double> const& evaluate(std::vector<double> const& input, bool& inRange) const = 0;
  /// Number of values evaluate() gives.
  virtual unsigned int outputSize() const = 0;
};

#endif
