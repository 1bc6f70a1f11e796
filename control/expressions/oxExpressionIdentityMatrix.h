#ifndef OX_CONTROL_OXEXPRESSIONIDENTITYMATRIX_H
#define OX_CONTROL_OXEXPRESSIONIDENTITYMATRIX_H

#include "control/expressions/oxExpressionElement.h"
#include "xml/oxXmlBasicType.h"

/// The size x size identity, rebuilt only when the result's size differs.
class OxExpressionIdentityMatrix : public OxExpressionElement {
public:
  OxExpressionIdentityMatrix();
  explicit OxExpressionIdentityMatrix(OxExpressionContainer const* container);
  OxExpressionIdentityMatrix(OxExpressionIdentityMatrix const& other);
  ~OxExpressionIdentityMatrix() override;
  /// Copies the parameters and marks the result for a rebuild; the result
  /// itself stays.
  OxExpressionIdentityMatrix& operator=(OxExpressionIdentityMatrix const& other);
  /// Element parts and every parameter.
  bool operator==(OxExpressionIdentityMatrix const& other) const;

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

  static OxToken const& classToken();
  static OxXmlObject* creator() { return new OxExpressionIdentityMatrix(); }
  static OxExpressionIdentityMatrix nullObject() { return OxExpressionIdentityMatrix(); }
  static OxExpressionIdentityMatrix testObject();

private:
  void initDefaults();

  OxXmlBasicType<unsigned int> m_size;
  // Set by every change of a parameter: the next evaluation rebuilds.
  mutable bool m_changed = true;
};

#endif
