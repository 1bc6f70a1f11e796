/*
 * Stores a list of doubles and presents it as a matrix of n rows and one column. The methods that
 * alter the list after construction set m_changed, and value() copies the entries into the result
 * only when that flag is set or the row count disagrees. Evaluating an unchanged column again
 * therefore costs no copying.
 */
#include "control/expressions/oxExpressionGeneralColumn.h"

#include <typeinfo>

#include "control/oxControlTokens.h"
#include "foundCore/oxPrint.h"
#include "xml/oxXmlRegistersAlike.h"

OxExpressionGeneralColumn::OxExpressionGeneralColumn() { initDefaults(); }

OxExpressionGeneralColumn::OxExpressionGeneralColumn(OxExpressionContainer const* container)
    : OxExpressionElement(container) {
  initDefaults();
}

// The flag is left out of the initialiser list on purpose of its default: m_changed starts as
// true, so a copy fills its result at its first evaluation whatever the state of the source.
OxExpressionGeneralColumn::OxExpressionGeneralColumn(OxExpressionGeneralColumn const& other)
    : OxExpressionElement(other), m_column(other.m_column) {}

OxExpressionGeneralColumn::~OxExpressionGeneralColumn() = default;

// A new node holds the single entry 1.0, so it evaluates to a 1 x 1 matrix, not to an empty one.
void OxExpressionGeneralColumn::initDefaults() { m_column.assign(1, OxXmlBasicType<double>(1.0)); }

OxExpressionGeneralColumn& OxExpressionGeneralColumn::operator=(OxExpressionGeneralColumn const& other) {
  if (this != &other) {
    OxExpressionElement::operator=(other);
    m_column = other.m_column;
    m_changed = true;
  }
  return *this;
}

bool OxExpressionGeneralColumn::operator==(OxExpressionGeneralColumn const& other) const {
  return OxExpressionElement::operator==(other) && m_column == other.m_column;
}

OxToken OxExpressionGeneralColumn::token() const { return classToken(); }

OxToken const& OxExpressionGeneralColumn::classToken() { return OxControl::OxGeneralColumnToken; }

OxXmlObject* OxExpressionGeneralColumn::clone() const { return new OxExpressionGeneralColumn(*this); }

OxXmlObject* OxExpressionGeneralColumn::newObject() const { return new OxExpressionGeneralColumn(); }

bool OxExpressionGeneralColumn::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxExpressionGeneralColumn const*>(other);
}

void OxExpressionGeneralColumn::registerComponents() {
  OxXml::registersComponentsAlike(*this, typeid(OxExpressionGeneralColumn));
  OxExpressionElement::registerComponents();
  registerComponent(OxControl::OxColumnToken, &m_column);
}

bool OxExpressionGeneralColumn::read(OxXmlReader& reader) {
  // Set before reading and whatever the outcome, so a read that fails partway still leads to a
  // rebuild.
  m_changed = true;
  return OxExpressionElement::read(reader);
}

void OxExpressionGeneralColumn::assign(unsigned int n, double const& value) {
  m_column.assign(n, OxXmlBasicType<double>(value));
  m_changed = true;
}

bool OxExpressionGeneralColumn::setValue(unsigned int index, double const& value) {
  // With 12 entries the valid indices are 0 to 11. A negative argument converts to a large
  // unsigned number and is refused as well.
  if (index >= m_column.size()) return false;
  m_column[index] = value;
  m_changed = true;
  return true;
}

void OxExpressionGeneralColumn::setColumn(OxXmlVectorType<OxXmlBasicType<double> > const& column) {
  m_column = column;
  m_changed = true;
}

OxVelocityControlData const& OxExpressionGeneralColumn::value() const {
  OxVelocityControlData& out = result();
  unsigned int const n = static_cast<unsigned int>(m_column.size());
  // The row count guards the result as well as the flag does: a result of another length is
  // rebuilt even when no change was marked.
  if (!m_changed && out.rows() == n) return out;
  out.resizeArray(n, 1);
  for (unsigned int i = 0; i < n; ++i) out[i][0] = m_column[i].value();
  // Cleared only after the last entry is copied, so an exception on the way leaves the rebuild
  // pending. The member is mutable because this method is const.
  m_changed = false;
  return out;
}

// Evaluates to 12 rows of 0.25, a length that differs from the default of 1.
OxExpressionGeneralColumn OxExpressionGeneralColumn::testObject() {
  OxExpressionGeneralColumn node;
  node.assign(12, 0.25);
  return node;
}
