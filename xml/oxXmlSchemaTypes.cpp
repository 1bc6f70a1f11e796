/*
 * Holds the declarations that make up a schema and decides when two descriptions of the same thing
 * can be merged. Comparison comes in two strengths: `operator==` is strict, while
 * `isTypeConvertible` also accepts a placeholder empty type or a missing element list. Merging is
 * a separate step: `convertType` does not test its argument, so the caller asks
 * `isTypeConvertible` first. Complex types and groups hold their element declarations by value and
 * pass comparison down to them, and a complex type merges element by element as well. Names are
 * compared by local name, with the namespace string compared beside it where the class stores one.
 */
#include "xml/oxXmlSchemaTypes.h"

namespace {

// Looks for the marker anywhere in the name, so a prefixed name such as "p:empty.Type" counts too.
// A type that is simply unset ("") does not count as empty.
bool isEmptyType(std::string const& type) { return type.find("empty.Type") != std::string::npos; }

// Shared by complex types and groups. The relation is not transitive: lists {a} and {b} each match
// an empty list, yet do not match each other.
bool elementsConvertible(std::vector<OxXmlSchemaElementType> const& a,
                         std::vector<OxXmlSchemaElementType> const& b) {
  // An empty list stands for an object described without its children, so it fits every other
  // list.
  if (a.empty() || b.empty()) return true;
  if (a.size() != b.size()) return false;
  // Elements are paired by position, so the same elements in another order do not match. Passing
  // false leaves group indexes out, so lists that differ only in group numbering still match.
  for (std::size_t i = 0; i < a.size(); ++i)
    if (!a[i].isTypeConvertible(b[i], false)) return false;
  return true;
}

}  // namespace

// OxXmlSchemaElementType

OxXmlSchemaElementType::OxXmlSchemaElementType()
    : m_startTagMode(XML_STARTTAG_SINGLE), m_groupIndex(0), m_minOccurs(1), m_nillable(false) {}

OxXmlSchemaElementType::~OxXmlSchemaElementType() = default;

// Start tag mode, minOccurs and nillable are ignored here, so two declarations may be convertible
// and still differ under `operator==`.
bool OxXmlSchemaElementType::isTypeConvertible(OxXmlSchemaElementType const& other,
                                               bool compareGroupIndex) const {
  if (m_elementName.localName() != other.m_elementName.localName() || m_namespace != other.m_namespace)
    return false;
  if (compareGroupIndex && m_groupIndex != other.m_groupIndex) return false;
  // "double" fits "double" and "p:empty.Type", but not "string". The test is symmetric;
  // `convertType` later decides which of the two types is kept.
  return m_type == other.m_type || isEmptyType(m_type) || isEmptyType(other.m_type);
}

OxToken const& OxXmlSchemaElementType::elementName() const { return m_elementName; }
void OxXmlSchemaElementType::setElementName(OxToken const& name) { m_elementName = name; }
std::string const& OxXmlSchemaElementType::getNamespace() const { return m_namespace; }
void OxXmlSchemaElementType::setNamespace(std::string const& ns) { m_namespace = ns; }
OxXmlSchemaElementType::XML_STARTTAG_OPTION OxXmlSchemaElementType::startTagMode() const {
  return m_startTagMode;
}

// Returns the object itself, like the other setters of this class that return a reference, so that
// calls can be chained.
OxXmlSchemaElementType& OxXmlSchemaElementType::setStartTagMode(XML_STARTTAG_OPTION mode) {
  m_startTagMode = mode;
  return *this;
}

unsigned int OxXmlSchemaElementType::groupIndex() const { return m_groupIndex; }

OxXmlSchemaElementType& OxXmlSchemaElementType::setGroupIndex(unsigned int index) {
  m_groupIndex = index;
  return *this;
}

std::string const& OxXmlSchemaElementType::type() const { return m_type; }
void OxXmlSchemaElementType::setType(std::string const& type) { m_type = type; }
unsigned int OxXmlSchemaElementType::minOccurs() const { return m_minOccurs; }

OxXmlSchemaElementType& OxXmlSchemaElementType::setMinOccurs(unsigned int count) {
  m_minOccurs = count;
  return *this;
}

bool OxXmlSchemaElementType::nillable() const { return m_nillable; }

OxXmlSchemaElementType& OxXmlSchemaElementType::setNillable(bool flag) {
  m_nillable = flag;
  return *this;
}

// Merging "p:empty.Type" (minOccurs 1) with "double" (minOccurs 0, nillable) gives "double", 0 and
// true. The other way round "double" stays, because an empty type does not replace a real one. Two
// different real types would end with the other's, which is why convertibility has to be checked
// beforehand. Name, namespace, mode and group index stay as they are.
void OxXmlSchemaElementType::convertType(OxXmlSchemaElementType const& other) {
  if (!isEmptyType(other.m_type)) m_type = other.m_type;
  if (other.m_minOccurs == 0) m_minOccurs = 0;
  if (other.m_nillable) m_nillable = true;
}

// Strict counterpart of `isTypeConvertible`: the occurrence fields and the group index count, and
// an empty type equals only the identical string.
bool OxXmlSchemaElementType::operator==(OxXmlSchemaElementType const& other) const {
  return m_elementName.localName() == other.m_elementName.localName() && m_namespace == other.m_namespace &&
         m_startTagMode == other.m_startTagMode && m_groupIndex == other.m_groupIndex &&
         m_type == other.m_type && m_minOccurs == other.m_minOccurs && m_nillable == other.m_nillable;
}

// OxXmlSchemaAttributeType

OxXmlSchemaAttributeType::OxXmlSchemaAttributeType() = default;

OxXmlSchemaAttributeType::OxXmlSchemaAttributeType(OxToken const& name, std::string const& type)
    : m_elementName(name), m_type(type) {}

OxXmlSchemaAttributeType::~OxXmlSchemaAttributeType() = default;
OxToken const& OxXmlSchemaAttributeType::elementName() const { return m_elementName; }
void OxXmlSchemaAttributeType::setElementName(OxToken const& name) { m_elementName = name; }
std::string const& OxXmlSchemaAttributeType::type() const { return m_type; }
void OxXmlSchemaAttributeType::setType(std::string const& type) { m_type = type; }

bool OxXmlSchemaAttributeType::operator==(OxXmlSchemaAttributeType const& other) const {
  return m_elementName.localName() == other.m_elementName.localName() && m_type == other.m_type;
}

// OxXmlSchemaComplexType

OxXmlSchemaComplexType::OxXmlSchemaComplexType() = default;
OxXmlSchemaComplexType::~OxXmlSchemaComplexType() = default;
OxToken const& OxXmlSchemaComplexType::elementName() const { return m_elementName; }
void OxXmlSchemaComplexType::setElementName(OxToken const& name) { m_elementName = name; }
std::string const& OxXmlSchemaComplexType::getNamespace() const { return m_namespace; }
void OxXmlSchemaComplexType::setNamespace(std::string const& ns) { m_namespace = ns; }
std::string const& OxXmlSchemaComplexType::contentType() const { return m_contentType; }
void OxXmlSchemaComplexType::setContentType(std::string const& type) { m_contentType = type; }
// Appends without looking for duplicates. Growth may reallocate the vector, so references taken
// earlier from `elementVector` must not be used afterwards.
void OxXmlSchemaComplexType::pushBack(OxXmlSchemaElementType const& element) {
  m_elements.push_back(element);
}
std::size_t OxXmlSchemaComplexType::elementSize() const { return m_elements.size(); }

std::vector<OxXmlSchemaElementType> const& OxXmlSchemaComplexType::elementVector() const {
  return m_elements;
}
std::vector<OxXmlSchemaElementType>& OxXmlSchemaComplexType::elementVector() { return m_elements; }

void OxXmlSchemaComplexType::setElementVector(std::vector<OxXmlSchemaElementType> const& elements) {
  m_elements = elements;
}

std::size_t OxXmlSchemaComplexType::attributeSize() const { return m_attributes.size(); }

std::vector<OxXmlSchemaAttributeType> const& OxXmlSchemaComplexType::attributeVector() const {
  return m_attributes;
}

std::vector<OxXmlSchemaAttributeType>& OxXmlSchemaComplexType::attributeVector() { return m_attributes; }

void OxXmlSchemaComplexType::setAttributeVector(std::vector<OxXmlSchemaAttributeType> const& attributes) {
  m_attributes = attributes;
}

// Only the element lists are compared loosely. Attributes must agree in number, order, name and
// type, so an empty attribute list matches only another empty one.
bool OxXmlSchemaComplexType::isTypeConvertible(OxXmlSchemaComplexType const& other) const {
  if (m_elementName.localName() != other.m_elementName.localName() || m_namespace != other.m_namespace ||
      m_contentType != other.m_contentType)
    return false;
  return elementsConvertible(m_elements, other.m_elements) && m_attributes == other.m_attributes;
}

// Attributes and content type are not merged, since convertible types already agree on them. Two
// non-empty lists of different length match no branch and leave this type unchanged.
void OxXmlSchemaComplexType::convertType(OxXmlSchemaComplexType const& other) {
  if (m_elements.size() == other.m_elements.size()) {
    // Also covers two empty lists, where the loop does nothing.
    for (std::size_t i = 0; i < m_elements.size(); ++i) m_elements[i].convertType(other.m_elements[i]);
  } else if (other.m_elements.empty()) {
    // The other description had no children, so an instance without them must stay valid: with
    // three elements here, all three become optional.
    for (auto& e : m_elements) e.setMinOccurs(0);
  } else if (m_elements.empty()) {
    // The copy must come before the loop, which would otherwise run over an empty list. It is
    // relaxed because this type was first seen without children; the other type keeps its own
    // minOccurs values.
    m_elements = other.m_elements;
    for (auto& e : m_elements) e.setMinOccurs(0);
  }
}

bool OxXmlSchemaComplexType::operator==(OxXmlSchemaComplexType const& other) const {
  return m_elementName.localName() == other.m_elementName.localName() && m_namespace == other.m_namespace &&
         m_contentType == other.m_contentType && m_elements == other.m_elements &&
         m_attributes == other.m_attributes;
}

// OxXmlSchemaGroupType

OxXmlSchemaGroupType::OxXmlSchemaGroupType() : m_startTagMode(OxXmlSchemaElementType::XML_STARTTAG_SINGLE) {}
OxXmlSchemaGroupType::~OxXmlSchemaGroupType() = default;

// A group carries no element name, so namespace, mode and elements alone decide. A choice
// therefore does not match a sequence, even when one of them is empty.
bool OxXmlSchemaGroupType::isTypeConvertible(OxXmlSchemaGroupType const& other) const {
  return m_namespace == other.m_namespace && m_startTagMode == other.m_startTagMode &&
         elementsConvertible(m_elements, other.m_elements);
}

std::string const& OxXmlSchemaGroupType::getNamespace() const { return m_namespace; }
void OxXmlSchemaGroupType::setNamespace(std::string const& ns) { m_namespace = ns; }

OxXmlSchemaElementType::XML_STARTTAG_OPTION OxXmlSchemaGroupType::startTagMode() const {
  return m_startTagMode;
}

void OxXmlSchemaGroupType::setStartTagMode(OxXmlSchemaElementType::XML_STARTTAG_OPTION mode) {
  m_startTagMode = mode;
}

std::size_t OxXmlSchemaGroupType::size() const { return m_elements.size(); }
std::vector<OxXmlSchemaElementType> const& OxXmlSchemaGroupType::elementVector() const { return m_elements; }
std::vector<OxXmlSchemaElementType>& OxXmlSchemaGroupType::elementVector() { return m_elements; }

void OxXmlSchemaGroupType::setElementVector(std::vector<OxXmlSchemaElementType> const& elements) {
  m_elements = elements;
}

// Element order and group indexes count here, unlike in `isTypeConvertible`.
bool OxXmlSchemaGroupType::operator==(OxXmlSchemaGroupType const& other) const {
  return m_namespace == other.m_namespace && m_startTagMode == other.m_startTagMode &&
         m_elements == other.m_elements;
}

// OxXmlSchemaGlobalElementType

OxXmlSchemaGlobalElementType::OxXmlSchemaGlobalElementType() = default;

OxXmlSchemaGlobalElementType::OxXmlSchemaGlobalElementType(OxToken const& name, std::string const& ns,
                                                           std::string const& type)
    : m_elementName(name), m_namespace(ns), m_type(type) {}

OxXmlSchemaGlobalElementType::~OxXmlSchemaGlobalElementType() = default;
OxToken const& OxXmlSchemaGlobalElementType::elementName() const { return m_elementName; }
void OxXmlSchemaGlobalElementType::setElementName(OxToken const& name) { m_elementName = name; }
std::string const& OxXmlSchemaGlobalElementType::getNamespace() const { return m_namespace; }
void OxXmlSchemaGlobalElementType::setNamespace(std::string const& ns) { m_namespace = ns; }
std::string const& OxXmlSchemaGlobalElementType::type() const { return m_type; }
void OxXmlSchemaGlobalElementType::setType(std::string const& type) { m_type = type; }

bool OxXmlSchemaGlobalElementType::operator==(OxXmlSchemaGlobalElementType const& other) const {
  return m_elementName.localName() == other.m_elementName.localName() && m_namespace == other.m_namespace &&
         m_type == other.m_type;
}
