#ifndef OX_XML_VARIABLE_ELEMENT_TYPE_H
#define OX_XML_VARIABLE_ELEMENT_TYPE_H

#include "xml/oxToken.h"
#include "xml/oxXmlBaseVariableCompoundType.h"
#include "xml/oxXmlObjectVisitorTemplates.h"
#include "xml/oxXmlReader.h"
#include "xml/oxXmlWriter.h"

/// Holds at most one owned object of any kind derived from ElementType,
/// written under its own kind's token and created from that token when read.
/// Reading keeps the held object unless a kind child replaces it; a child of
/// an unknown kind, or one whose own read fails, makes the read false and
/// leaves the held object in place.
///
/// Each use derives a small container that gives token(),
/// registerComponentCreators(), clone(), newObject(), equality() and
/// selfTest().
template <class ElementType>
class OxXmlVariableElementType : public OxXmlBaseVariableCompoundType {
public:
  OxXmlVariableElementType() = default;
  /// The polymorphic base's copy and a clone of the other's object.
  OxXmlVariableElementType(const OxXmlVariableElementType& other)
      : OxXmlBaseVariableCompoundType(other), m_element(cloneOf(other.m_element)) {}
  ~OxXmlVariableElementType() override { delete m_element; }

  OxXmlVariableElementType& operator=(const OxXmlVariableElementType& other) {
    if (this != &other) {
      OxXmlBaseVariableCompoundType::operator=(other);
      ElementType* copy = cloneOf(other.m_element);
      delete m_element;
      m_element = copy;
    }
    return *this;
  }

  /// The base comparison; two empty holders are equal, an empty and a full
  /// one are not, two full ones compare their objects with equality().
  bool operator==(const OxXmlVariableElementType& other) const {
    if (!OxXmlBaseVariableCompoundType::operator==(other)) return false;
    if (!m_element || !other.m_element) return !m_element && !other.m_element;
    return m_element->equality(other.m_element);
  }
  bool operator!=(const OxXmlVariableElementType& other) const { return !(*this == other); }

  void accept(OxXmlObjectVisitor* visitor) override { visitor->visit(this); }
  bool read(OxXmlReader& reader) override { return OxXmlBaseVariableCompoundType::read(reader); }
  bool write(OxXmlWriter& writer) const override {
    const bool result = OxXmlBaseVariableCompoundType::write(writer);
    if (m_element) {
      writer.writeStartTag(m_element->token());
      m_element->write(writer);
      writer.writeEndTag();
    }
    return result;
  }
  bool readValueFromToken(const OxToken& token, OxXmlReader& reader) override {
    if (token == OxXml::OxAddLibrariesToken) return readLibraries(reader);
    ElementType* element = createElement<ElementType>(token, reader);
    if (!element) return false;
    if (!element->read(reader)) {
      delete element;
      refuseChild();
      return true;
    }
    delete m_element;
    m_element = element;
    return true;
  }

  /// The held object, or null.
  virtual const ElementType* element() const { return m_element; }
  virtual ElementType* element() { return m_element; }
  /// Holds a clone of `element`.
  virtual void setElement(const ElementType& element) {
    ElementType* copy = cloneOf(&element);
    delete m_element;
    m_element = copy;
  }

private:
  static ElementType* cloneOf(const ElementType* element) {
    if (!element) return nullptr;
    OxXmlObject* copy = element->clone();
    if (auto* typed = dynamic_cast<ElementType*>(copy)) return typed;
    delete copy;
    return nullptr;
  }

  ElementType* m_element = nullptr;
};

#endif
