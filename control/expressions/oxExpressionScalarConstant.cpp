/*
 * Implements the leaf of the expression trees: a number held in m_scalar and presented as a 1 x 1
 * matrix. Reading, writing and schema output each handle the attributes first and then let
 * m_scalar deal with the content, and value() copies the number into the result storage.
 */
#include "control/expressions/oxExpressionScalarConstant.h"

#include <ostream>
#include <typeinfo>

#include "control/oxControlTokens.h"
#include "xml/oxXmlRegistersAlike.h"

OxExpressionScalarConstant::~OxExpressionScalarConstant() = default;

bool OxExpressionScalarConstant::operator==(OxExpressionScalarConstant const& other) const {
  // Both parts count: the state compared by the element base and the number itself.
  return OxExpressionElement::operator==(other) && m_scalar == other.m_scalar;
}

OxToken OxExpressionScalarConstant::token() const { return classToken(); }

OxToken const& OxExpressionScalarConstant::classToken() { return OxControl::OxScalarConstantToken; }

OxXmlObject* OxExpressionScalarConstant::clone() const { return new OxExpressionScalarConstant(*this); }

OxXmlObject* OxExpressionScalarConstant::newObject() const { return new OxExpressionScalarConstant(); }

bool OxExpressionScalarConstant::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxExpressionScalarConstant const*>(other);
}

void OxExpressionScalarConstant::registerComponents() {
  OxXml::registersComponentsAlike(*this, typeid(OxExpressionScalarConstant));
  OxExpressionElement::registerComponents();
}

bool OxExpressionScalarConstant::read(OxXmlReader& reader) {
  readAttributes(reader);
  // Success depends on the number alone; the attributes are read before it, in the order write()
  // puts them out.
  return m_scalar.read(reader);
}

bool OxExpressionScalarConstant::write(OxXmlWriter& writer) const {
  writeAttributes(writer);
  return m_scalar.write(writer);
}

bool OxExpressionScalarConstant::writeSchema(OxXmlSchema& schema) const {
  writeSchemaAttributes(schema);
  return m_scalar.writeSchema(schema);
}

OxVelocityControlData const& OxExpressionScalarConstant::value() const {
  OxVelocityControlData& out = result();
  // Rebuilds the storage only when it is not already 1 x 1, so repeated evaluations do not reshape
  // it. Testing size() first keeps out[0] from being reached on an empty matrix.
  if (out.size() != 1 || out[0].size() != 1) out.setToZeros(1, 1);
  out[0][0] = m_scalar.value();
  return out;
}

// Leaves the stream untouched and just reports true.
bool OxExpressionScalarConstant::writeSuppressableLineBreak(std::ostream&) { return true; }

// Lets the sample trees of the other nodes make a constant in one expression.
OxExpressionScalarConstant OxExpressionScalarConstant::objectWithValue(double scalar) {
  OxExpressionScalarConstant constant;
  constant.setScalar(scalar);
  return constant;
}
