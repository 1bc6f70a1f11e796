/*
 * Turns the first column of one expression's value into the input of a table function and returns
 * the function's values as a single column. The input expression is a nested container with its
 * own tree, and pointInputTree() keeps that tree tied to the container this element sits in, so
 * its elements read the outer context. Copying, assigning, changing the owner and changing the
 * input therefore end with that call. Evaluation runs from the input tree through m_input to the
 * function and into the element's result.
 */
#include "control/expressions/oxControlExpressionColumnTableFunction.h"

#include <typeinfo>

#include "control/expressions/oxExpressionGeneralColumn.h"
#include "control/oxControlTokens.h"
#include "foundCore/oxPrint.h"

OxControlExpressionColumnTableFunction::OxControlExpressionColumnTableFunction()
    : m_inputValues(OxControlExpressionContainer::nullObject()),
      m_tableFunction(OxCompositeFunctionContainer::nullObject()) {}

OxControlExpressionColumnTableFunction::OxControlExpressionColumnTableFunction(
    OxControlExpressionContainer const* container)
    : OxExpressionElement(container),
      m_inputValues(OxControlExpressionContainer::nullObject()),
      m_tableFunction(OxCompositeFunctionContainer::nullObject()) {
  // The base constructor has stored the container already, but the input tree did not exist then.
  // Repeating the call here, with the members built, lets the tree follow it; a null container
  // leaves the tree on its own container.
  setContainer(container);
}

OxControlExpressionColumnTableFunction::OxControlExpressionColumnTableFunction(
    OxControlExpressionColumnTableFunction const& other)
    : OxExpressionElement(other), m_inputValues(other.m_inputValues), m_tableFunction(other.m_tableFunction) {
  // Repoints the copied tree, which would otherwise not follow the container this copy belongs to.
  pointInputTree();
}

OxControlExpressionColumnTableFunction& OxControlExpressionColumnTableFunction::operator=(
    OxControlExpressionColumnTableFunction const& other) {
  if (this != &other) {
    OxExpressionElement::operator=(other);
    m_inputValues = other.m_inputValues;
    m_tableFunction = other.m_tableFunction;
    pointInputTree();
  }
  return *this;
}

OxControlExpressionColumnTableFunction::~OxControlExpressionColumnTableFunction() = default;

bool OxControlExpressionColumnTableFunction::operator==(
    OxControlExpressionColumnTableFunction const& other) const {
  // m_input is left out because it is only working storage of value().
  return OxExpressionElement::operator==(other) && m_inputValues == other.m_inputValues &&
         m_tableFunction == other.m_tableFunction;
}

OxToken const& OxControlExpressionColumnTableFunction::classToken() {
  return OxControl::OxColumnTableFunctionToken;
}

bool OxControlExpressionColumnTableFunction::equality(OxXmlObject const* other) const {
  // The null test must come before typeid dereferences the pointer, and equal dynamic types are
  // what make the static_cast valid.
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxControlExpressionColumnTableFunction const*>(other);
}

void OxControlExpressionColumnTableFunction::registerComponents() {
  OxExpressionElement::registerComponents();
  registerComponent(OxControl::OxInputValuesToken, &m_inputValues);
  registerComponent(OxControl::OxTableFunctionToken, &m_tableFunction);
}

void OxControlExpressionColumnTableFunction::setContainer(OxXmlBaseVariableCompoundType const* owner) {
  // The base must store the owner first, since pointInputTree() reads it back through container().
  OxExpressionElement::setContainer(owner);
  pointInputTree();
}

void OxControlExpressionColumnTableFunction::pointInputTree() {
  // Outside any container the input tree points at its own container, as it
  // does when read on its own.
  if (container() != nullptr)
    m_inputValues.setContainer(container());
  else
    m_inputValues.setTopElementContainerToThis();
}

void OxControlExpressionColumnTableFunction::setInputValuesContainer(
    OxControlExpressionContainer const& container) {
  // Assignment replaces the tree and the nested container's context, so the tree has to be tied to
  // this element's owner again.
  m_inputValues = container;
  pointInputTree();
}

void OxControlExpressionColumnTableFunction::setInputValuesElement(OxExpressionElement const& element) {
  m_inputValues.setTopElement(element);
  pointInputTree();
}

OxControlExpressionColumnTableFunction OxControlExpressionColumnTableFunction::testObject() {
  OxControlExpressionColumnTableFunction object;
  object.setInputValuesElement(OxExpressionGeneralColumn::testObject());
  object.setTableFunctionContainer(OxCompositeFunctionContainer::testObject1());
  return object;
}

OxVelocityControlData const& OxControlExpressionColumnTableFunction::value() const {
  OxReArray const& v = m_inputValues.value();
  OxCompositeFunctionElement const* f = m_tableFunction.topElement();
  unsigned int const rows = v.rows();
  // Rows of (0.2, 9), () and (0.5) give the input 0.2, 0, 0.5; columns after the first are
  // ignored.
  m_input.resize(rows);
  // Rows without entries count as 0.
  for (unsigned int i = 0; i < rows; ++i) m_input[i] = v[i].empty() ? 0.0 : v[i][0];
  OxVelocityControlData& out = result();
  if (f == nullptr) {
    Ox::Print::instance().write(
        4, "OxControlExpressionColumnTableFunction::value(): NULL table function pointer.\n");
    // If the last evaluation gave three values, this leaves a 3 by 1 column of zeros.
    out.setToZeros(out.rows(), out.columns());
    return out;
  }
  bool inRange = false;
  std::vector<double> const& y = f->evaluate(m_input, inRange);
  // The row count follows the function, not the input: twelve inputs and three function values
  // give a 3 by 1 result.
  out.resizeArray(static_cast<unsigned int>(y.size()), 1);
  for (unsigned int i = 0; i < y.size(); ++i) out[i][0] = y[i];
  return out;
}
