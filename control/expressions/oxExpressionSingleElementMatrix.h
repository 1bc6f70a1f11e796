#ifndef OX_CONTROL_OXEXPRESSIONSINGLEELEMENTMATRIX_H
#define OX_CONTROL_OXEXPRESSIONSINGLEELEMENTMATRIX_H

#include "control/expressions/oxExpressionElement.h"
#include "xml/oxXmlBasicType.h"

/// A rowSize x columnSize zero matrix with elementValue at (rowPosition,
/// columnPosition). The result is rebuilt when its size or a parameter
/// changed, and kept otherwise. A position outside the size gives the zero
/// matrix and a warning at the rebuild.
class OxExpressionSingleElementMatrix : public OxExpressionElement {
public:
  OxExpressionSingleElementMatrix();
  explicit OxExpressionSingleElementMatrix(OxExpressionContainer const* container);
  OxExpressionSingleElementMatrix(OxExpressionSingleElementMatrix const& other);
  ~OxExpressionSingleElementMatrix() override;
  /// Copies the parameters and marks the result for a rebuild; the result
  /// itself stays.
  OxExpressionSingleElementMatrix& operator=(OxExpressionSingleElementMatrix const& other);
  /// Element parts and every parameter.
  bool operator==(OxExpressionSingleElementMatrix const& other) const;

  OxToken token() const override;
  OxXmlObject* clone() const override;
  OxXmlObject* newObject() const override;
  bool equality(OxXmlObject const* other) const override;
  bool selfTest() const override;
  void registerComponents() override;
  /// Reads the parameters and marks the result for a rebuild.
  bool read(OxXmlReader& reader) override;

  OxVelocityControlData const& value() const override;

  virtual unsigned int rowSize() const { return m_rowSize.value(); }
  virtual void setRowSize(unsigned int value);
  virtual unsigned int columnSize() const { return m_columnSize.value(); }
  virtual void setColumnSize(unsigned int value);
  virtual unsigned int rowPosition() const { return m_rowPosition.value(); }
  virtual void setRowPosition(unsigned int value);
  virtual unsigned int columnPosition() const { return m_columnPosition.value(); }
  virtual void setColumnPosition(unsigned int value);
  virtual double elementValue() const { return m_elementValue.value(); }
  virtual void setElementValue(double value);

  static OxToken const& classToken();
  static OxXmlObject* creator() { return new OxExpressionSingleElementMatrix(); }
  static OxExpressionSingleElementMatrix nullObject() { return OxExpressionSingleElementMatrix(); }
  static OxExpressionSingleElementMatrix testObject();

private:
  void initDefaults();

  OxXmlBasicType<double> m_elementValue;
  OxXmlBasicType<unsigned int> m_rowSize;
  OxXmlBasicType<unsigned int> m_columnSize;
  OxXmlBasicType<unsigned int> m_rowPosition;
  OxXmlBasicType<unsigned int> m_columnPosition;
  // Set by every change of a parameter: the next evaluation rebuilds.
  mutable bool m_changed = true;
};

#endif
