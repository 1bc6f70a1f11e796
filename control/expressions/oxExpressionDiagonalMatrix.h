#ifndef OX_CONTROL_OXEXPRESSIONDIAGONALMATRIX_H
#define OX_CONTROL_OXEXPRESSIONDIAGONALMATRIX_H

#include "control/expressions/oxExpressionElement.h"
#include "xml/oxXmlBasicType.h"
#include "xml/oxXmlVectorType.h"

/// A rowSize x columnSize matrix with the diagonal's entries on its
/// diagonal (a shorter diagonal leaves zeros, extra entries are ignored).
/// The result is rebuilt when its size or a parameter changed, and kept
/// otherwise.
class OxExpressionDiagonalMatrix : public OxExpressionElement {
public:
  OxExpressionDiagonalMatrix();
  explicit OxExpressionDiagonalMatrix(OxExpressionContainer const* container);
  OxExpressionDiagonalMatrix(OxExpressionDiagonalMatrix const& other);
  ~OxExpressionDiagonalMatrix() override;
  /// Copies the parameters and marks the result for a rebuild; the result
  /// itself stays.
  OxExpressionDiagonalMatrix& operator=(OxExpressionDiagonalMatrix const& other);
  /// Element parts and every parameter.
  bool operator==(OxExpressionDiagonalMatrix const& other) const;

  OxToken token() const override;
  OxXmlObject* clone() const override;
  OxXmlObject* newObject() const override;
  bool equality(OxXmlObject const* other) const override;
  bool selfTest() const override;
  void registerComponents() override;
  /// Reads the parameters and marks the result for a rebuild.
  bool read(OxXmlReader& reader) override;

  OxVelocityControlData const& value() const override;

  /// rows x columns with min(rows, columns) copies of value on the diagonal.
  virtual void assign(unsigned int rows, unsigned int columns, double const& value);
  virtual unsigned int rowSize() const { return m_rowSize.value(); }
  virtual void setRowSize(unsigned int value);
  virtual unsigned int columnSize() const { return m_columnSize.value(); }
  virtual void setColumnSize(unsigned int value);
  virtual OxXmlVectorType<OxXmlBasicType<double> > const& diagonal() const { return m_diagonal; }
  virtual void setDiagonal(OxXmlVectorType<OxXmlBasicType<double> > const& diagonal);

  static OxToken const& classToken();
  static OxXmlObject* creator() { return new OxExpressionDiagonalMatrix(); }
  static OxExpressionDiagonalMatrix nullObject() { return OxExpressionDiagonalMatrix(); }
  static OxExpressionDiagonalMatrix testObject();

private:
  void initDefaults();

  OxXmlBasicType<unsigned int> m_rowSize;
  OxXmlBasicType<unsigned int> m_columnSize;
  OxXmlVectorType<OxXmlBasicType<double> > m_diagonal;
  // Set by every change of a parameter: the next evaluation rebuilds.
  mutable bool m_changed = true;
};

#endif
