/*
 * Builds a column that is zero but for one entry. The setters, read() and assignment store
 * parameters and raise m_changed; value() refills the node's result from the parameters on each
 * call. The flag does not spare the refill here: it only keeps the out-of-bounds warning from
 * repeating until a parameter is set again.
 */
#include "control/expressions/oxExpressionSingleElementColumn.h"

#include <typeinfo>

#include "control/expressions/oxExpressionNodeDetail.h"
#include "control/oxControlTokens.h"
#include "foundCore/oxPrint.h"

OxExpressionSingleElementColumn::OxExpressionSingleElementColumn() { initDefaults(); }

OxExpressionSingleElementColumn::OxExpressionSingleElementColumn(OxExpressionContainer const* container)
    : OxExpressionElement(container) {
  initDefaults();
}

// m_changed is left out, so it starts true in the copy, which then gives its own warning for a
// position out of bounds.
OxExpressionSingleElementColumn::OxExpressionSingleElementColumn(OxExpressionSingleElementColumn const& other)
    : OxExpressionElement(other),
      m_elementValue(other.m_elementValue),
      m_size(other.m_size),
      m_position(other.m_position) {}

OxExpressionSingleElementColumn::~OxExpressionSingleElementColumn() = default;

// Called by the two constructors that have no source node; the copy constructor takes the size
// from its source instead.
void OxExpressionSingleElementColumn::initDefaults() { m_size = 1u; }

OxExpressionSingleElementColumn& OxExpressionSingleElementColumn::operator=(
    OxExpressionSingleElementColumn const& other) {
  if (this != &other) {
    OxExpressionElement::operator=(other);
    m_elementValue = other.m_elementValue;
    m_size = other.m_size;
    m_position = other.m_position;
    m_changed = true;
  }
  return *this;
}

bool OxExpressionSingleElementColumn::operator==(OxExpressionSingleElementColumn const& other) const {
  return OxExpressionElement::operator==(other) && m_elementValue == other.m_elementValue &&
         m_size == other.m_size && m_position == other.m_position;
}

OxToken OxExpressionSingleElementColumn::token() const { return classToken(); }

OxToken const& OxExpressionSingleElementColumn::classToken() { return OxControl::OxSingleElementColumnToken; }

OxXmlObject* OxExpressionSingleElementColumn::clone() const {
  return new OxExpressionSingleElementColumn(*this);
}

OxXmlObject* OxExpressionSingleElementColumn::newObject() const {
  return new OxExpressionSingleElementColumn();
}

bool OxExpressionSingleElementColumn::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxExpressionSingleElementColumn const*>(other);
}

void OxExpressionSingleElementColumn::registerComponents() {
  OxExpressionElement::registerComponents();
  registerComponent(OxControl::OxElementValueToken, &m_elementValue);
  registerComponent(OxControl::OxSizeToken, &m_size);
  registerComponent(OxControl::OxPositionToken, &m_position);
}

bool OxExpressionSingleElementColumn::read(OxXmlReader& reader) {
  // Raised before the base reads, so the flag is up even when reading fails part way.
  m_changed = true;
  return OxExpressionElement::read(reader);
}

void OxExpressionSingleElementColumn::setSize(unsigned int value) {
  m_size = value;
  m_changed = true;
}

void OxExpressionSingleElementColumn::setPosition(unsigned int value) {
  m_position = value;
  m_changed = true;
}

void OxExpressionSingleElementColumn::setElementValue(double value) {
  m_elementValue = value;
  m_changed = true;
}

OxVelocityControlData const& OxExpressionSingleElementColumn::value() const {
  OxVelocityControlData& out = result();
  unsigned int const n = m_size.value();
  // A refused size leaves an empty result. m_changed stays as it was, so a pending position
  // warning is not used up by this call.
  if (!OxExpressionTree::buildableSize(n, 1, "OxExpressionSingleElementColumn::value()")) {
    out.clear();
    return out;
  }
  out.setToZeros(n, 1);
  // Rows count from zero: with size 5, position 4 is the last that fits, and position 5 leaves the
  // column all zero.
  if (m_position.value() < n) {
    out[m_position.value()][0] = m_elementValue.value();
  } else if (m_changed) {
    Ox::Print::instance().write(4, "OxExpressionSingleElementColumn::value(): position out of bounds\n");
  }
  m_changed = false;
  return out;
}

// Evaluates to the column 0, 0, 1.5, 0, 0.
OxExpressionSingleElementColumn OxExpressionSingleElementColumn::testObject() {
  OxExpressionSingleElementColumn node;
  node.setSize(5);
  node.setPosition(2);
  node.setElementValue(1.5);
  return node;
}
