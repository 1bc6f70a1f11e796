/*
 * Produces a square identity matrix from one stored size. A size determines the identity
 * completely, so value() takes matching dimensions of the kept result as proof that it can be
 * returned as it stands. Otherwise the size has to pass buildableSize before the matrix is built.
 */
#include "control/expressions/oxExpressionIdentityMatrix.h"

#include <typeinfo>

#include "control/expressions/oxExpressionNodeDetail.h"
#include "control/oxControlTokens.h"
#include "foundCore/oxPrint.h"

OxExpressionIdentityMatrix::OxExpressionIdentityMatrix() { initDefaults(); }

OxExpressionIdentityMatrix::OxExpressionIdentityMatrix(OxExpressionContainer const* container)
    : OxExpressionElement(container) {
  initDefaults();
}

OxExpressionIdentityMatrix::OxExpressionIdentityMatrix(OxExpressionIdentityMatrix const& other)
    : OxExpressionElement(other), m_size(other.m_size) {}

OxExpressionIdentityMatrix::~OxExpressionIdentityMatrix() = default;

// A new node therefore evaluates to the 1 x 1 matrix holding 1.
void OxExpressionIdentityMatrix::initDefaults() { m_size = 1u; }

OxExpressionIdentityMatrix& OxExpressionIdentityMatrix::operator=(OxExpressionIdentityMatrix const& other) {
  if (this != &other) {
    OxExpressionElement::operator=(other);
    m_size = other.m_size;
    m_changed = true;
  }
  return *this;
}

bool OxExpressionIdentityMatrix::operator==(OxExpressionIdentityMatrix const& other) const {
  return OxExpressionElement::operator==(other) && m_size == other.m_size;
}

OxToken OxExpressionIdentityMatrix::token() const { return classToken(); }

OxToken const& OxExpressionIdentityMatrix::classToken() { return OxControl::OxIdentityMatrixToken; }

OxXmlObject* OxExpressionIdentityMatrix::clone() const { return new OxExpressionIdentityMatrix(*this); }

OxXmlObject* OxExpressionIdentityMatrix::newObject() const { return new OxExpressionIdentityMatrix(); }

// The comparison goes through this class's own operator==, so the size takes part; calling the
// base operator here would make nodes of different sizes look alike.
bool OxExpressionIdentityMatrix::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxExpressionIdentityMatrix const*>(other);
}

void OxExpressionIdentityMatrix::registerComponents() {
  OxExpressionElement::registerComponents();
  registerComponent(OxControl::OxSizeToken, &m_size);
}

bool OxExpressionIdentityMatrix::read(OxXmlReader& reader) {
  m_changed = true;
  return OxExpressionElement::read(reader);
}

void OxExpressionIdentityMatrix::setSize(unsigned int value) {
  m_size = value;
  m_changed = true;
}

OxVelocityControlData const& OxExpressionIdentityMatrix::value() const {
  OxVelocityControlData& out = result();
  unsigned int const n = m_size.value();
  // With size 12 the first call builds 12 x 12 and the next returns here. After setSize(3) the
  // dimensions no longer match, and the matrix is built anew.
  if (out.rows() == n && out.columns() == n) return out;
  // The check has to come before building because the element count grows with the square of the
  // size: 100000 would ask for 10^10 doubles, about 80 GB. A refused size yields an empty result,
  // not the matrix of the former size.
  if (!OxExpressionTree::buildableSize(n, n, "OxExpressionIdentityMatrix::value()")) {
    out.clear();
    return out;
  }
  out.setToIdentity(n, n);
  m_changed = false;
  return out;
}

// Evaluates to 144 elements, 12 ones on the diagonal and 132 zeros.
OxExpressionIdentityMatrix OxExpressionIdentityMatrix::testObject() {
  OxExpressionIdentityMatrix node;
  node.setSize(12);
  return node;
}
