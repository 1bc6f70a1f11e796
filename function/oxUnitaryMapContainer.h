#ifndef OX_FUNCTION_OXUNITARYMAPCONTAINER_H
#define OX_FUNCTION_OXUNITARYMAPCONTAINER_H

#include "function/oxUnitaryMap.h"
#include "xml/oxBaseExpressionTreeContainer.h"

/// Holds at most one unitary map, created from its element name
/// ("sCurveUnitaryMap"), and forwards to it. An empty container (the
/// default) is the identity on [0, 1]: it gives its input clamped to [0, 1]
/// (a straight blend). Element "unitaryMapContainer".
class OxUnitaryMapContainer : public OxBaseExpressionTreeContainer<OxUnitaryMap> {
public:
  OxUnitaryMapContainer() = default;
  OxUnitaryMapContainer(OxUnitaryMapContainer const& other) = default;
  OxUnitaryMapContainer& operator=(OxUnitaryMapContainer const& other) = default;
  ~OxUnitaryMapContainer() override;

  OxXmlObject* clone() const override;
  OxXmlObject* newObject() const override;
  bool equality(OxXmlObject const* other) const override;
  bool selfTest() const override;
  OxToken token() const override;
  void registerComponentCreators() override;

  virtual double evaluate(double s) const;
  virtual double derivative(double s) const;

  static OxToken const& classToken();
  static OxXmlObject* creator();
  static OxUnitaryMapContainer nullObject() { return OxUnitaryMapContainer(); }
  /// Holds the S-curve's test object.
  static OxUnitaryMapContainer testObject();
};

#endif
