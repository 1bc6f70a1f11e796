#ifndef OX_CONTROL_VELOCITY_OXCORERESULT_H
#define OX_CONTROL_VELOCITY_OXCORERESULT_H

#include <vector>

#include "xml/oxXmlBasicType.h"
#include "xml/oxXmlCompoundType.h"
#include "xml/oxXmlVectorType.h"

class OxReArray;

/// The record of the last core solve of a control tree: the total rates
/// split into a base component (total minus null-space rates) and the
/// null-space component, and the primary determinant. Filters above the core
/// use it to remove or rescale the null-space part of their rates.
class OxCoreResult : public OxXmlCompoundType {
public:
  typedef OxXmlVectorType<OxXmlBasicType<double> > ValueVector;

  OxCoreResult() = default;
  OxCoreResult(OxCoreResult const& other);
  OxCoreResult& operator=(OxCoreResult const& other);
  ~OxCoreResult() override = default;

  bool operator==(OxCoreResult const& other) const;
  bool operator!=(OxCoreResult const& other) const { return !(*this == other); }

  OxXmlObject* clone() const override { return new OxCoreResult(*this); }
  bool selfTest() const override;
  bool equality(OxXmlObject const* other) const override;
  OxXmlObject* newObject() const override { return new OxCoreResult(); }
  void registerComponents() override;

  virtual ValueVector const& baseComponent() const { return m_baseComponent; }
  virtual void setBaseComponent(ValueVector const& component) { m_baseComponent = component; }
  virtual ValueVector const& nullSpaceComponent() const { return m_nullSpaceComponent; }
  virtual void setNullSpaceComponent(ValueVector const& component) { m_nullSpaceComponent = component; }
  /// Both components as long as the shorter input: base = total - null.
  virtual void setComponentsFromTotalAndNull(std::vector<double> const& total, std::vector<double> const& null);
  virtual void getComponents(std::vector<double>& base, std::vector<double>& null) const;
  virtual double primaryDeterminant() const { return m_primaryDeterminant.value(); }
  virtual void setPrimaryDeterminant(double determinant) { m_primaryDeterminant.value() = determinant; }
  /// Every null-space entry exactly 0 (an empty component too; NaN is not 0).
  virtual bool isNullSpaceComponentZero() const;
  /// The least-squares coordinates a, b of column v in the base and
  /// null-space components; false when they are not determined (parallel or
  /// both zero), with a = b = 0.
  virtual bool getComponentCoordinates(OxReArray const& v, double& a, double& b) const;

  static OxCoreResult nullObject() { return OxCoreResult(); }
  /// Base component (-1, -3), empty null-space component, determinant 5.
  static OxCoreResult testObject();
  static OxXmlObject* creator() { return new OxCoreResult(); }

private:
  ValueVector m_baseComponent;
  ValueVector m_nullSpaceComponent;
  OxXmlBasicType<double> m_primaryDeterminant{0.0};
};

#endif
