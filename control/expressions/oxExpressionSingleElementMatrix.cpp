/*
 * Builds a matrix of zeros with one entry set, and caches it. The setters, read() and assignment
 * raise m_changed; value() returns the held result while the flag is down and the shape still
 * matches, and otherwise checks the size, refills and lowers the flag. New code that alters a
 * parameter must raise the flag too, or value() could go on returning the old matrix.
 */
#include "control/expressions/oxExpressionSingleElementMatrix.h"

#include <typeinfo>

#include "control/expressions/oxExpressionNodeDetail.h"
#include "control/oxControlTokens.h"
#include "foundCore/oxPrint.h"
#include "xml/oxXmlRegistersAlike.h"

OxExpressionSingleElementMatrix::OxExpressionSingleElementMatrix() { initDefaults(); }

OxExpressionSingleElementMatrix::OxExpressionSingleElementMatrix(OxExpressionContainer const* container)
    : OxExpressionElement(container) {
  initDefaults();
}

// m_changed is not copied: it starts true, so the copy's first value() builds from the copied
// parameters, whatever result the copy starts with.
OxExpressionSingleElementMatrix::OxExpressionSingleElementMatrix(OxExpressionSingleElementMatrix const& other)
    : OxExpressionElement(other),
      m_elementValue(other.m_elementValue),
      m_rowSize(other.m_rowSize),
      m_columnSize(other.m_columnSize),
      m_rowPosition(other.m_rowPosition),
      m_columnPosition(other.m_columnPosition) {}

OxExpressionSingleElementMatrix::~OxExpressionSingleElementMatrix() = default;

void OxExpressionSingleElementMatrix::initDefaults() {
  m_rowSize = 1u;
  m_columnSize = 1u;
}

OxExpressionSingleElementMatrix& OxExpressionSingleElementMatrix::operator=(
    OxExpressionSingleElementMatrix const& other) {
  if (this != &other) {
    OxExpressionElement::operator=(other);
    m_elementValue = other.m_elementValue;
    m_rowSize = other.m_rowSize;
    m_columnSize = other.m_columnSize;
    m_rowPosition = other.m_rowPosition;
    m_columnPosition = other.m_columnPosition;
    // Without this the old result would still be returned when the new parameters have the same
    // sizes but another position or element value.
    m_changed = true;
  }
  return *this;
}

bool OxExpressionSingleElementMatrix::operator==(OxExpressionSingleElementMatrix const& other) const {
  return OxExpressionElement::operator==(other) && m_elementValue == other.m_elementValue &&
         m_rowSize == other.m_rowSize && m_columnSize == other.m_columnSize &&
         m_rowPosition == other.m_rowPosition && m_columnPosition == other.m_columnPosition;
}

OxToken OxExpressionSingleElementMatrix::token() const { return classToken(); }

OxToken const& OxExpressionSingleElementMatrix::classToken() { return OxControl::OxSingleElementMatrixToken; }

OxXmlObject* OxExpressionSingleElementMatrix::clone() const {
  return new OxExpressionSingleElementMatrix(*this);
}

OxXmlObject* OxExpressionSingleElementMatrix::newObject() const {
  return new OxExpressionSingleElementMatrix();
}

// The parameters are compared only after typeid has shown both objects to be of one dynamic type,
// so a derived node does not equal a plain one.
bool OxExpressionSingleElementMatrix::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxExpressionSingleElementMatrix const*>(other);
}

void OxExpressionSingleElementMatrix::registerComponents() {
  OxXml::registersComponentsAlike(*this, typeid(OxExpressionSingleElementMatrix));
  OxExpressionElement::registerComponents();
  registerComponent(OxControl::OxElementValueToken, &m_elementValue);
  registerComponent(OxControl::OxRowSizeToken, &m_rowSize);
  registerComponent(OxControl::OxColumnSizeToken, &m_columnSize);
  registerComponent(OxControl::OxRowPositionToken, &m_rowPosition);
  registerComponent(OxControl::OxColumnPositionToken, &m_columnPosition);
}

bool OxExpressionSingleElementMatrix::read(OxXmlReader& reader) {
  // Raised ahead of the base read, so a read that fails after altering some parameters still
  // forces a refill.
  m_changed = true;
  return OxExpressionElement::read(reader);
}

void OxExpressionSingleElementMatrix::setRowSize(unsigned int value) {
  m_rowSize = value;
  m_changed = true;
}

void OxExpressionSingleElementMatrix::setColumnSize(unsigned int value) {
  m_columnSize = value;
  m_changed = true;
}

void OxExpressionSingleElementMatrix::setRowPosition(unsigned int value) {
  m_rowPosition = value;
  m_changed = true;
}

void OxExpressionSingleElementMatrix::setColumnPosition(unsigned int value) {
  m_columnPosition = value;
  m_changed = true;
}

void OxExpressionSingleElementMatrix::setElementValue(double value) {
  m_elementValue = value;
  m_changed = true;
}

OxVelocityControlData const& OxExpressionSingleElementMatrix::value() const {
  OxVelocityControlData& out = result();
  unsigned int const r = m_rowSize.value();
  unsigned int const c = m_columnSize.value();
  // Both tests are needed: the flag catches a new position or element value at an unchanged size,
  // the shape catches a result that is no longer r x c.
  if (!m_changed && out.rows() == r && out.columns() == c) return out;
  // m_changed is not lowered on this path, so a refused size does not count as a finished rebuild.
  if (!OxExpressionTree::buildableSize(r, c, "OxExpressionSingleElementMatrix::value()")) {
    out.clear();
    return out;
  }
  out.setToZeros(r, c);
  // Both indices count from zero: in a 5 x 4 matrix the last entry is row 4, column 3, while row 2
  // with column 4 gives only zeros and the warning.
  if (m_rowPosition.value() < r && m_columnPosition.value() < c)
    out[m_rowPosition.value()][m_columnPosition.value()] = m_elementValue.value();
  else
    Ox::Print::instance().write(4, "OxExpressionSingleElementMatrix::value(): position out of bounds\n");
  m_changed = false;
  return out;
}

OxExpressionSingleElementMatrix OxExpressionSingleElementMatrix::testObject() {
  OxExpressionSingleElementMatrix node;
  node.setRowSize(5);
  node.setColumnSize(4);
  node.setRowPosition(2);
  node.setColumnPosition(2);
  node.setElementValue(1.5);
  return node;
}
