#ifndef OX_CONTROL_EXPRESSIONS_OXCONTROLEXPRESSIONPLANARTRACKSFILTER_H
#define OX_CONTROL_EXPRESSIONS_OXCONTROLEXPRESSIONPLANARTRACKSFILTER_H

#include "control/expressions/oxControlExpressionContainer.h"
#include "control/expressions/oxExpressionElement.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "xml/oxXmlBasicType.h"

class OxIndividualManipulator;

/// The planar-tracks filter ("planarTracksFilter"): a tracked vehicle may
/// drive along the x axis of a filter frame fixed to its base and turn, but
/// not slide along that frame's y axis. The filter removes that sideways
/// velocity of the filter frame's origin from the six base rates that close
/// the rates of its "unfilteredRates" tree; the joint rates pass unchanged.
///
/// The result is a copy of the rates (determinant included); they pass
/// whole without a velocity control system or its active state for the
/// context's index, for a fixed base and for fewer than six rows.
/// "angularRateFactor" is kept with the filter but takes no part in it.
class OxControlExpressionPlanarTracksFilter : public OxExpressionElement {
public:
  OxControlExpressionPlanarTracksFilter();
  explicit OxControlExpressionPlanarTracksFilter(OxControlExpressionContainer const* container);
  OxControlExpressionPlanarTracksFilter(OxControlExpressionPlanarTracksFilter const& other);
  OxControlExpressionPlanarTracksFilter& operator=(OxControlExpressionPlanarTracksFilter const& other);
  ~OxControlExpressionPlanarTracksFilter() override;

  /// The element part and every member (the tree by its content).
  bool operator==(OxControlExpressionPlanarTracksFilter const& other) const;

  OxToken token() const override { return classToken(); }
  OxXmlObject* clone() const override { return new OxControlExpressionPlanarTracksFilter(*this); }
  OxXmlObject* newObject() const override { return new OxControlExpressionPlanarTracksFilter(); }
  bool equality(OxXmlObject const* other) const override;
  bool selfTest() const override;
  void registerComponents() override;
  /// Stores the owner and hands it on to the operand tree.
  void setContainer(OxXmlBaseVariableCompoundType const* owner) override;
  OxVelocityControlData const& value() const override;

  virtual double angularRateFactor() const { return m_angularRateFactor.value(); }
  virtual void setAngularRateFactor(double const& factor) { m_angularRateFactor.value() = factor; }
  virtual OxControlExpressionContainer const& unfilteredRates() const { return m_unfilteredRates; }
  virtual void setUnfilteredRatesContainer(OxControlExpressionContainer const& container);
  virtual void setUnfilteredRatesElement(OxExpressionElement const& element);
  /// The filter frame relative to the primary frame of the base link.
  virtual OxCoordinateSystemTransformation const& baseFilterFrameInPrimary() const {
    return m_baseFilterFrameInPrimary;
  }
  virtual void setBaseFilterFrameInPrimary(OxCoordinateSystemTransformation const& frame) {
    m_baseFilterFrameInPrimary = frame;
  }
  /// Factor 1 and the filter frame at the primary frame; the manipulator is
  /// not consulted.
  virtual void assignParametersFromManip(OxIndividualManipulator const& manipulator);

  static OxToken const& classToken();
  static OxXmlObject* creator() { return new OxControlExpressionPlanarTracksFilter(); }
  static OxControlExpressionPlanarTracksFilter nullObject() { return OxControlExpressionPlanarTracksFilter(); }
  /// The general column's test object as unfiltered rates.
  static OxControlExpressionPlanarTracksFilter testObject();

private:
  /// Points the operand tree at this element's container (its own without one).
  void pointTree(OxControlExpressionContainer& tree) const;
  /// Removes the sideways velocity from the last six rows of `rates`.
  void filterBaseRates(OxControlExpressionContainer const& context, OxReArray& rates) const;

  OxXmlBasicType<double> m_angularRateFactor{1.0};
  OxControlExpressionContainer m_unfilteredRates;
  OxCoordinateSystemTransformation m_baseFilterFrameInPrimary;
};

#endif
