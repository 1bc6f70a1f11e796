#ifndef OX_CONTROL_OXEXPRESSIONSCALARCONSTANT_H
#define OX_CONTROL_OXEXPRESSIONSCALARCONSTANT_H

#include <iosfwd>

#include "control/expressions/oxExpressionElement.h"
#include "xml/oxXmlBasicType.h"

/// A 1 x 1 constant, written as the number alone in the element's text
/// ("<scalarConstant>5.5</scalarConstant>"). Every evaluation writes the
/// scalar, so a change is seen at once.
class OxExpressionScalarConstant : public OxExpressionElement {
public:
  OxExpressionScalarConstant() = default;
  explicit OxExpressionScalarConstant(OxExpressionContainer const* container)
      : OxExpressionElement(container) {}
  OxExpressionScalarConstant(OxExpressionScalarConstant const& other) = default;
  ~OxExpressionScalarConstant() override;
  OxExpressionScalarConstant& operator=(OxExpressionScalarConstant const& other) = default;
  /// Element parts and scalars.
  bool operator==(OxExpressionScalarConstant const& other) const;

  OxToken token() const override;
  OxXmlObject* clone() const override;
  OxXmlObject* newObject() const override;
  bool equality(OxXmlObject const* other) const override;
  bool selfTest() const override;
  void registerComponents() override;
  /// The attributes, then the scalar from the element's text.
  bool read(OxXmlReader& reader) override;
  bool write(OxXmlWriter& writer) const override;
  bool writeSchema(OxXmlSchema& schema) const override;

  OxVelocityControlData const& value() const override;

  virtual double scalar() const { return m_scalar.value(); }
  virtual void setScalar(double scalar) { m_scalar = scalar; }
  /// Writes nothing: the number stays on the element's line.
  virtual bool writeSuppressableLineBreak(std::ostream& stream);

  static OxToken const& classToken();
  static OxXmlObject* creator() { return new OxExpressionScalarConstant(); }
  /// A constant holding `scalar`, in no container.
  static OxExpressionScalarConstant objectWithValue(double scalar);
  static OxExpressionScalarConstant nullObject() { return OxExpressionScalarConstant(); }
  /// Holds 5.5.
  static OxExpressionScalarConstant testObject() { return objectWithValue(5.5); }

private:
  OxXmlBasicType<double> m_scalar;
};

#endif
