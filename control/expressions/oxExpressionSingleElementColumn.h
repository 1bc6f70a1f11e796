#ifndef OX_CONTROL_OXEXPRESSIONSINGLEELEMENTCOLUMN_H
#define OX_CONTROL_OXEXPRESSIONSINGLEELEMENTCOLUMN_H

#include "control/expressions/oxExpressionElement.h"
#include "xml/oxXmlBasicType.h"

/// A size x 1 zero column with elementValue at row `position`, rebuilt at
/// every evaluation. A position at or beyond the size gives the zero column
/// and a warning (once per change of the parameters).
class OxExpressionSingleElementColumn : public OxExpressionElement {
public:
  OxExpressionSingleElementColumn();
  explicit OxExpressionSingleElementColumn(OxExpressionContainer const* container);
  OxExpressionSingleElementColumn(OxExpressionSingleElementColumn const& other);
  ~OxExpressionSingleElementColumn() override;
  /// Copies the parameters and marks the result for a rebuild; the result
  /// itself stays.
  OxExpressionSingleElementColumn& operator=(OxExpressionSingleElementColumn const& other);
  /// Element parts and every parameter.
  bool operator==(OxExpressionSingleElementColumn const& other) const;

  OxToken token() const override;
  OxXmlObject* clone() const override;
  OxXmlObject* newObject() const override;
  bool equality(OxXmlObject const* other) const override;
  bool selfTest() const override;
  void registerComponents() override;
  /// Reads the parameters and marks the result for a rebuild.
  bool read(OxXmlReader& reader) override;

  OxVelocityControlData const& value() const override;

  virtual unsigned int size() const { return m_size.value(); }
  virtual void setSize(unsigned int value);
  virtual unsigned int position() const { return m_position.value(); }
  virtual void setPosition(unsigned int value);
  virtual double elementValue() const { return m_elementValue.value(); }
  virtual void setElementValue(double value);

  static OxToken const& classToken();
  static OxXmlObject* creator() { return new OxExpressionSingleElementColumn(); }
  static OxExpressionSingleElementColumn nullObject() { return OxExpressionSingleElementColumn(); }
  static OxExpressionSingleElementColumn testObject();

private:
  void initDefaults();

  OxXmlBasicType<double> m_elementValue;
  OxXmlBasicType<unsigned int> m_size;
  OxXmlBasicType<unsigned int> m_position;
  // Set by every change of a parameter: the next evaluation rebuilds.
  mutable bool m_changed = true;
};

#endif
