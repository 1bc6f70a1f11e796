#ifndef OX_FUNCTION_OXCOMPOSITEFUNCTIONCONTAINER_H
#define OX_FUNCTION_OXCOMPOSITEFUNCTIONCONTAINER_H

#include <vector>

#include "function/oxCompositeFunctionElement.h"
#include "xml/oxBaseExpressionTreeContainer.h"

/// Holds at most one vector-valued function, created from its element name
/// ("tableFunctionInterpolator"), and forwards to it. An empty container
/// (the default and the null object) evaluates to no values with inRange
/// false. Element "compositeFunctionContainer".
class OxCompositeFunctionContainer : public OxBaseExpressionTreeContainer<OxCompositeFunctionElement> {
public:
  OxCompositeFunctionContainer() = default;
  OxCompositeFunctionContainer(OxCompositeFunctionContainer const& other) = default;
  OxCompositeFunctionContainer& operator=(OxCompositeFunctionContainer const& other) = default;
  ~OxCompositeFunctionContainer() override;

  OxXmlObject* clone() const override;
  OxXmlObject* newObject() const override;
  bool equality(OxXmlObject const* other) const override;
  bool selfTest() const override;
  OxToken token() const override;
  void registerComponentCreators() override;

  virtual std::vector<double> const& evaluate(std::vector<double> const& input, bool& inRange) const;

  static OxToken const& classToken();
  static OxXmlObject* creator();
  static OxCompositeFunctionContainer nullObject() { return OxCompositeFunctionContainer(); }
  /// Holds the table interpolator's test object.
  static OxCompositeFunctionContainer testObject1();

private:
  static std::vector<double> const m_theEmptyOutput;
};

#endif
