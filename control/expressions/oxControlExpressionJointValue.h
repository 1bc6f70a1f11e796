#ifndef OX_CONTROL_EXPRESSIONS_OXCONTROLEXPRESSIONJOINTVALUE_H
#define OX_CONTROL_EXPRESSIONS_OXCONTROLEXPRESSIONJOINTVALUE_H

#include "control/expressions/oxExpressionElement.h"
#include "xml/oxXmlBasicType.h"

/// One joint position of one manipulator of the context's stated system
/// ("jointValue"), as a 1 x 1 matrix; 0.0 without a control expression
/// container or a stated system, or for an index out of range.
class OxControlExpressionJointValue : public OxExpressionElement {
public:
  OxControlExpressionJointValue() = default;
  explicit OxControlExpressionJointValue(OxExpressionContainer const* container)
      : OxExpressionElement(container) {}
  OxControlExpressionJointValue(OxControlExpressionJointValue const& other);
  OxControlExpressionJointValue& operator=(OxControlExpressionJointValue const& other);
  ~OxControlExpressionJointValue() override;

  /// The element part and both indices.
  bool operator==(OxControlExpressionJointValue const& other) const;

  OxToken token() const override { return classToken(); }
  OxXmlObject* clone() const override { return new OxControlExpressionJointValue(*this); }
  OxXmlObject* newObject() const override { return new OxControlExpressionJointValue(); }
  bool equality(OxXmlObject const* other) const override;
  bool selfTest() const override;
  void registerComponents() override;

  OxVelocityControlData const& value() const override;
  /// The manipulator's position in the stated system.
  virtual unsigned int manipulatorIndex() const { return m_manipulatorIndex.value(); }
  virtual void setManipulatorIndex(unsigned int index) { m_manipulatorIndex = index; }
  /// The joint's link index.
  virtual unsigned int jointIndex() const { return m_jointIndex.value(); }
  virtual void setJointIndex(unsigned int index) { m_jointIndex = index; }

  static OxToken const& classToken();
  static OxXmlObject* creator() { return new OxControlExpressionJointValue(); }
  static OxControlExpressionJointValue nullObject() { return OxControlExpressionJointValue(); }
  /// Manipulator 0, joint 1.
  static OxControlExpressionJointValue testObject();

private:
  OxXmlBasicType<unsigned int> m_manipulatorIndex{0u};
  OxXmlBasicType<unsigned int> m_jointIndex{0u};
};

#endif
