/*
 * Builds a matrix from three parameters, two sizes and a list of diagonal entries, and caches it
 * in the node's result. Every path that changes a parameter sets m_changed, and value() clears it
 * after a successful rebuild. Code that writes a parameter without setting the flag would let
 * value() hand out the old matrix.
 */
#include "control/expressions/oxExpressionDiagonalMatrix.h"

#include <algorithm>
#include <typeinfo>

#include "control/expressions/oxExpressionNodeDetail.h"
#include "control/oxControlTokens.h"
#include "foundCore/oxPrint.h"
#include "xml/oxXmlRegistersAlike.h"

OxExpressionDiagonalMatrix::OxExpressionDiagonalMatrix() { initDefaults(); }

OxExpressionDiagonalMatrix::OxExpressionDiagonalMatrix(OxExpressionContainer const* container)
    : OxExpressionElement(container) {
  initDefaults();
}

// m_changed is not copied and starts as true: the copy begins with an empty result and has to
// build its own.
OxExpressionDiagonalMatrix::OxExpressionDiagonalMatrix(OxExpressionDiagonalMatrix const& other)
    : OxExpressionElement(other),
      m_rowSize(other.m_rowSize),
      m_columnSize(other.m_columnSize),
      m_diagonal(other.m_diagonal) {}

OxExpressionDiagonalMatrix::~OxExpressionDiagonalMatrix() = default;

// Both constructors start from a 1 x 1 matrix holding 1.0.
void OxExpressionDiagonalMatrix::initDefaults() {
  m_rowSize = 1u;
  m_columnSize = 1u;
  m_diagonal.assign(1, OxXmlBasicType<double>(1.0));
}

OxExpressionDiagonalMatrix& OxExpressionDiagonalMatrix::operator=(OxExpressionDiagonalMatrix const& other) {
  if (this != &other) {
    OxExpressionElement::operator=(other);
    m_rowSize = other.m_rowSize;
    m_columnSize = other.m_columnSize;
    m_diagonal = other.m_diagonal;
    // Needed because the target keeps its old result, whose size may happen to match the new
    // parameters.
    m_changed = true;
  }
  return *this;
}

bool OxExpressionDiagonalMatrix::operator==(OxExpressionDiagonalMatrix const& other) const {
  return OxExpressionElement::operator==(other) && m_rowSize == other.m_rowSize &&
         m_columnSize == other.m_columnSize && m_diagonal == other.m_diagonal;
}

OxToken OxExpressionDiagonalMatrix::token() const { return classToken(); }

OxToken const& OxExpressionDiagonalMatrix::classToken() { return OxControl::OxDiagonalMatrixToken; }

OxXmlObject* OxExpressionDiagonalMatrix::clone() const { return new OxExpressionDiagonalMatrix(*this); }

OxXmlObject* OxExpressionDiagonalMatrix::newObject() const { return new OxExpressionDiagonalMatrix(); }

bool OxExpressionDiagonalMatrix::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxExpressionDiagonalMatrix const*>(other);
}

void OxExpressionDiagonalMatrix::registerComponents() {
  // The parameters are registered by address, so a read fills the members directly and bypasses
  // the setters.
  OxXml::registersComponentsAlike(*this, typeid(OxExpressionDiagonalMatrix));
  OxExpressionElement::registerComponents();
  registerComponent(OxControl::OxRowSizeToken, &m_rowSize);
  registerComponent(OxControl::OxColumnSizeToken, &m_columnSize);
  registerComponent(OxControl::OxDiagonalToken, &m_diagonal);
}

bool OxExpressionDiagonalMatrix::read(OxXmlReader& reader) {
  // Stands in for the flag that the bypassed setters would have set. It is set before the read, so
  // it also holds when the read fails halfway.
  m_changed = true;
  return OxExpressionElement::read(reader);
}

void OxExpressionDiagonalMatrix::assign(unsigned int rows, unsigned int columns, double const& value) {
  setRowSize(rows);
  setColumnSize(columns);
  // For 2 rows and 3 columns this stores min(2, 3) = 2 entries.
  m_diagonal.assign(std::min(rows, columns), OxXmlBasicType<double>(value));
  m_changed = true;
}
void OxExpressionDiagonalMatrix::setRowSize(unsigned int value) {
  m_rowSize = value;
  m_changed = true;
}

void OxExpressionDiagonalMatrix::setColumnSize(unsigned int value) {
  m_columnSize = value;
  m_changed = true;
}

void OxExpressionDiagonalMatrix::setDiagonal(OxXmlVectorType<OxXmlBasicType<double> > const& diagonal) {
  m_diagonal = diagonal;
  m_changed = true;
}

OxVelocityControlData const& OxExpressionDiagonalMatrix::value() const {
  OxVelocityControlData& out = result();
  unsigned int const r = m_rowSize.value();
  unsigned int const c = m_columnSize.value();
  // The cached matrix is reused only if no parameter changed and it still has the wanted size.
  if (!m_changed && out.rows() == r && out.columns() == c) return out;
  if (!OxExpressionTree::buildableSize(r, c, "OxExpressionDiagonalMatrix::value()")) {
    // A refused size gives an empty result. m_changed stays as it is, so a refused change is
    // checked again at the next call.
    out.clear();
    return out;
  }
  out.setToZeros(r, c);
  // The shortest of rows, columns and list bounds the loop. With 5 rows, 4 columns and 4 entries,
  // n is 4 and the last row stays zero; with only 2 entries, the other diagonal places stay zero
  // as well.
  std::size_t const n = std::min<std::size_t>(std::min(r, c), m_diagonal.size());
  for (std::size_t i = 0; i < n; ++i) out[i][i] = m_diagonal[i].value();
  // Cleared only here, after the matrix is complete; the member is mutable because value() is
  // const.
  m_changed = false;
  return out;
}

OxExpressionDiagonalMatrix OxExpressionDiagonalMatrix::testObject() {
  OxExpressionDiagonalMatrix node;
  // More rows than columns, with distinct entries, so that swapped sizes or misplaced entries
  // would show.
  node.setRowSize(5);
  node.setColumnSize(4);
  OxXmlVectorType<OxXmlBasicType<double> > diagonal;
  for (double entry : {0.25, 0.35, 0.45, 0.55}) diagonal.pushBack(OxXmlBasicType<double>(entry));
  node.setDiagonal(diagonal);
  return node;
}
