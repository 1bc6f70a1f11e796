#ifndef OX_XML_BASE_EXPRESSION_TREE_CONTAINER_H
#define OX_XML_BASE_EXPRESSION_TREE_CONTAINER_H

#include <memory>
#include <typeinfo>

#include "xml/oxBaseExpressionTreeElement.h"
#include "xml/oxToken.h"
#include "xml/oxXmlBaseVariableCompoundType.h"
#include "xml/oxXmlObjectVisitorTemplates.h"
#include "xml/oxXmlReader.h"
#include "xml/oxXmlSchema.h"
#include "xml/oxXmlSchemaTypes.h"
#include "xml/oxXmlWriter.h"

/// Owns at most one element of a kind derived from T (the top element),
/// written as one child named by the element's own token() after the
/// container's own members, and created from that name when read (through
/// the container's creators, failing that through the reader's factory).
///
/// Reading a child of a known kind replaces the held element; a child whose
/// kind cannot be created is reported and skipped, and one whose own read
/// fails is dropped: both keep the held element and make the read false.
/// Each use derives a container that gives token(),
/// registerComponentCreators(), clone(), newObject(), equality() and
/// selfTest(), and may override setTopElementContainerToThis() to let the
/// element know its container; the hook runs whenever the top element is
/// replaced and after a read.
template <class T>
class OxBaseExpressionTreeContainer : public OxXmlBaseVariableCompoundType {
public:
  OxBaseExpressionTreeContainer() = default;
  /// The polymorphic base's copy and a clone of the other's element. The hook
  /// is not called here (it is virtual and the derived part is not built
  /// yet); derived copy constructors call it themselves when they need it.
  OxBaseExpressionTreeContainer(const OxBaseExpressionTreeContainer& other)
      : OxXmlBaseVariableCompoundType(other), m_topElement(cloneOf(other.m_topElement)) {}
  ~OxBaseExpressionTreeContainer() override { delete m_topElement; }

  OxBaseExpressionTreeContainer& operator=(const OxBaseExpressionTreeContainer& other) {
    if (this != &other) {
      OxXmlBaseVariableCompoundType::operator=(other);
      T* copy = cloneOf(other.m_topElement);
      delete m_topElement;
      m_topElement = copy;
      setTopElementContainerToThis();
    }
    return *this;
  }
  /// The polymorphic base's copy; the other's element is taken, the other
  /// left empty. As with the copy, derived constructors call the hook.
  OxBaseExpressionTreeContainer(OxBaseExpressionTreeContainer&& other)
      : OxXmlBaseVariableCompoundType(other), m_topElement(other.m_topElement) {
    other.m_topElement = nullptr;
  }
  OxBaseExpressionTreeContainer& operator=(OxBaseExpressionTreeContainer&& other) {
    if (this != &other) {
      OxXmlBaseVariableCompoundType::operator=(other);
      T* const taken = other.m_topElement;
      other.m_topElement = nullptr;
      delete m_topElement;
      m_topElement = taken;
      setTopElementContainerToThis();
    }
    return *this;
  }

  /// The base comparison; both empty: equal; one empty: not; otherwise the
  /// held element's equality() with the other's.
  bool operator==(const OxBaseExpressionTreeContainer& other) const {
    if (!OxXmlBaseVariableCompoundType::operator==(other)) return false;
    if (!m_topElement || !other.m_topElement) return !m_topElement && !other.m_topElement;
    return m_topElement->equality(other.m_topElement);
  }
  bool operator!=(const OxBaseExpressionTreeContainer& other) const { return !(*this == other); }

  void accept(OxXmlObjectVisitor* visitor) override { visitor->visit(this); }
  bool read(OxXmlReader& reader) override {
    const bool result = OxXmlBaseVariableCompoundType::read(reader);
    if (m_topElement) setTopElementContainerToThis();
    return result;
  }
  bool write(OxXmlWriter& writer) const override {
    bool result = OxXmlBaseVariableCompoundType::write(writer);
    if (m_topElement) {
      writer.writeStartTag(m_topElement->token());
      result = m_topElement->write(writer) && result;
      writer.writeEndTag();
    }
    return result;
  }
  /// The object part; an "addLibraries" element; then, when kinds are
  /// registered, every kind (by local name) as a repeatable alternative,
  /// each described through a temporary element that lives in this
  /// container, unless the schema has described it already.
  bool writeSchema(OxXmlSchema& schema) const override {
    const bool result = OxXmlObject::writeSchema(schema);
    ensureXmlInit();
    schema.openGroup();
    schema.writeStartTagUsingParentNamespace(OxXml::OxAddLibrariesToken.localName(),
                                             OxXmlSchemaElementType::XML_STARTTAG_SINGLE);
    LibraryList().writeSchema(schema);
    schema.writeEndTag();
    for (const auto& entry : creatorMap()) {
      std::unique_ptr<OxXmlObject> object(entry.second ? entry.second() : nullptr);
      if (!object) continue;
      if (auto* element = dynamic_cast<OxBaseExpressionTreeElement*>(object.get()))
        element->setContainer(this);
      schema.writeStartTag(entry.first, OxXmlSchemaElementType::XML_STARTTAG_REPEATED);
      // A kind described before is closed by the schema writer as a reference.
      const OxXmlObject& kind = *object;
      if (!schema.isRegistered(entry.first, typeid(kind).name())) {
        kind.writeSchema(schema);
        schema.writeEndTag();
      }
    }
    schema.closeGroup();
    return result;
  }
  bool readValueFromToken(const OxToken& token, OxXmlReader& reader) override {
    if (token == OxXml::OxAddLibrariesToken) return readLibraries(reader);
    T* element = createElement<T>(token, reader);
    if (!element) return false;
    // The element reads as the top one: the hook gives it its container
    // first, which its nested elements are created through.
    T* const previous = m_topElement;
    m_topElement = element;
    setTopElementContainerToThis();
    if (!element->read(reader)) {
      delete element;
      m_topElement = previous;
      refuseChild();
      return true;
    }
    delete previous;
    return true;
  }

  /// The held element, or null.
  virtual const T* topElement() const { return m_topElement; }
  virtual T* topElement() { return m_topElement; }
  /// Holds a clone of `element`, then calls the hook.
  virtual void setTopElement(const T& element) {
    T* copy = cloneOf(&element);
    delete m_topElement;
    m_topElement = copy;
    setTopElementContainerToThis();
  }
  /// Takes ownership of `element` (null empties the container); the held
  /// element is deleted unless it is `element` itself. Then calls the hook.
  virtual void setAndDeleteTopElementPointer(T* element) {
    if (element != m_topElement) delete m_topElement;
    m_topElement = element;
    setTopElementContainerToThis();
  }
  /// Called whenever a new element is stored; does nothing here.
  virtual void setTopElementContainerToThis() {}

private:
  static T* cloneOf(const T* element) {
    if (!element) return nullptr;
    OxXmlObject* copy = element->clone();
    if (auto* typed = dynamic_cast<T*>(copy)) return typed;
    delete copy;
    return nullptr;
  }

  T* m_topElement = nullptr;
};

#endif
