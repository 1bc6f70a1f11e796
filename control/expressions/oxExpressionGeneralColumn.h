#ifndef OX_CONTROL_OXEXPRESSIONGENERALCOLUMN_H
#define OX_CONTROL_OXEXPRESSIONGENERALCOLUMN_H

#include "control/expressions/oxExpressionElement.h"
#include "xml/oxXmlBasicType.h"
#include "xml/oxXmlVectorType.h"

/// A column holding the given entries in order. The result is rebuilt when
/// its length or an entry changed, and kept otherwise.
class OxExpressionGeneralColumn : public OxExpressionElement {
public:
  OxExpressionGeneralColumn();
  explicit OxExpressionGeneralColumn(OxExpressionContainer const* container);
  OxExpressionGeneralColumn(OxExpressionGeneralColumn const& other);
  ~OxExpressionGeneralColumn() override;
  /// Copies the parameters and marks the result for a rebuild; the result
  /// itself stays.
  OxExpressionGeneralColumn& operator=(OxExpressionGeneralColumn const& other);
  /// Element parts and every parameter.
  bool operator==(OxExpressionGeneralColumn const& other) const;

  OxToken token() const override;
  OxXmlObject* clone() const override;
  OxXmlObject* newObject() const override;
  bool equality(OxXmlObject const* other) const override;
  bool selfTest() const override;
  void registerComponents() override;
  /// Reads the parameters and marks the result for a rebuild.
  bool read(OxXmlReader& reader) override;

  OxVelocityControlData const& value() const override;

  /// n copies of value.
  virtual void assign(unsigned int n, double const& value);
  /// Sets entry `index`; false, and nothing changed, beyond the column.
  virtual bool setValue(unsigned int index, double const& value);
  virtual OxXmlVectorType<OxXmlBasicType<double> > const& column() const { return m_column; }
  virtual void setColumn(OxXmlVectorType<OxXmlBasicType<double> > const& column);

  static OxToken const& classToken();
  static OxXmlObject* creator() { return new OxExpressionGeneralColumn(); }
  static OxExpressionGeneralColumn nullObject() { return OxExpressionGeneralColumn(); }
  static OxExpressionGeneralColumn testObject();

private:
  void initDefaults();

  OxXmlVectorType<OxXmlBasicType<double> > m_column;
  // Set by every change of a parameter: the next evaluation rebuilds.
  mutable bool m_changed = true;
};

#endif
