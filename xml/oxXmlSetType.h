/*
 * Keeps distinct values in one std::set and carries them to and from XML. Reading replaces the
 * contents, parsing each child or group word into a single working element and inserting copies of
 * it; writing walks the set in its sorted order, so the order of a document is not kept over a
 * read and a write. The element type must be copyable, ordered for std::set and comparable with
 * ==, and supply the XML calls made below.
 */
#ifndef OX_XML_SET_TYPE_H
#define OX_XML_SET_TYPE_H

#include <set>

#include "xml/oxToken.h"
#include "xml/oxXmlBasicType.h"
#include "xml/oxXmlContainerDetail.h"
#include "xml/oxXmlObject.h"
#include "xml/oxXmlObjectVisitorTemplates.h"
#include "xml/oxXmlReader.h"
#include "xml/oxXmlSchema.h"
#include "xml/oxXmlSchemaTypes.h"
#include "xml/oxXmlWriter.h"

/// An ordered set of distinct XML values, in the document form of the vector
/// container: size="n" and one "group" child holding basic values, or one
/// "element" child per value. The size attribute is not used on reading;
/// repeated values are held once.
template <class ElementType>
class OxXmlSetType : public OxXmlObject {
public:
  using Container = std::set<ElementType>;

  OxXmlSetType() = default;
  explicit OxXmlSetType(const ElementType& element) { m_set.insert(element); }
  /// Copies the elements; the copy is specified and not initialised.
  OxXmlSetType(const OxXmlSetType& other) : OxXmlObject(other), m_set(other.m_set) {}
  ~OxXmlSetType() override = default;

  OxXmlSetType& operator=(const OxXmlSetType& other) {
    if (this != &other) {
      OxXmlObject::operator=(other);
      m_set = other.m_set;
    }
    return *this;
  }

  // The base part takes part too, so sets with the same elements can still compare unequal.
  bool operator==(const OxXmlSetType& other) const {
    if (!OxXmlObject::operator==(other) || m_set.size() != other.m_set.size()) return false;
    // Only the first iterator is tested against its end; the size check above keeps the second in
    // range. Both sets are sorted alike, so a walk in step pairs the elements.
    for (auto a = m_set.begin(), b = other.m_set.begin(); a != m_set.end(); ++a, ++b)
      if (!(*a == *b)) return false;
    return true;
  }
  bool operator!=(const OxXmlSetType& other) const { return !(*this == other); }

  void accept(OxXmlObjectVisitor* visitor) override { visitor->visit(this); }
  // The caller owns the new object.
  OxXmlObject* clone() const override { return new OxXmlSetType(*this); }
  bool selfTest() const override { return true; }
  bool read(OxXmlReader& reader) override;
  bool write(OxXmlWriter& writer) const override;
  bool writeSchema(OxXmlSchema& schema) const override;
  bool equality(const OxXmlObject* other) const override {
    // The cast gives null for a null pointer or an object of another type, and the answer is then
    // false.
    const auto* set = dynamic_cast<const OxXmlSetType*>(other);
    return set && *this == *set;
  }
  OxXmlObject* newObject() const override { return new OxXmlSetType(); }

  virtual bool find(const ElementType& element) const { return m_set.count(element) > 0; }
  virtual void clear() { m_set.clear(); }
  virtual unsigned int size() const { return static_cast<unsigned int>(m_set.size()); }
  /// Inserts a copy unless an equivalent element is held.
  virtual void add(const ElementType& element) { m_set.insert(element); }
  /// True when an equivalent element was removed.
  virtual bool erase(const ElementType& element) { return m_set.erase(element) > 0; }
  // The reference shows the live contents, so later adds, erases and reads change what it refers
  // to.
  virtual const Container& setContainer() const { return m_set; }

  static Container nullObject() { return Container(); }

private:
  Container m_set;
};

template <class ElementType>
bool OxXmlSetType<ElementType>::write(OxXmlWriter& writer) const {
  const bool result = OxXmlObject::write(writer);
  // The count is that of the distinct values: a set filled from 3, 3 and 5 writes 2.
  OxXmlContainerDetail::writeCount(writer, static_cast<unsigned int>(m_set.size()));
  bool groupOpen = false;
  for (const ElementType& element : m_set) {
    const bool basic = element.isBasicType();
    // Neighbouring basic elements share one group. For two of them the first opens it, the second
    // finds groupOpen set and writes only its value, and the end tag follows the loop.
    if (basic && !groupOpen)
      writer.writeStartTagUsingParentNamespace(OxXml::OxGroupToken);
    else if (!basic && groupOpen)
      writer.writeEndTag();
    groupOpen = basic;
    if (basic)
      element.write(writer);
    else {
      writer.writeStartTagUsingParentNamespace(OxXml::OxElementToken);
      element.write(writer);
      writer.writeEndTag();
    }
  }
  // Closes a group that runs to the last element; an empty set never opened one.
  if (groupOpen) writer.writeEndTag();
  return result;
}

template <class ElementType>
bool OxXmlSetType<ElementType>::read(OxXmlReader& reader) {
  bool result = OxXmlObject::read(reader);
  m_set.clear();
  // The attributes are taken and passed over: the elements decide the contents.
  while (reader.remainingNumOfAttributes() > 0) {
    reader.attributeName();
    reader.attributeValue();
  }
  // In mode 3 the set stays empty and no event is taken from the reader.
  if (reader.mode() == 3) return result;
  // One working element for every child: members a later child lacks keep
  // the values read before.
  ElementType working;
  working.xmlInit();
  for (int event = reader.readXml(); OxXmlContainerDetail::isChild(event); event = reader.readXml()) {
    // A child with any name but the group's is read as one element.
    if (reader.element().localName() != OxXml::OxGroupToken.localName()) {
      // The read stands left of &&, so it still runs after an earlier failure, while one failure
      // keeps the result false.
      result = working.read(reader) && result;
      m_set.insert(working);
    } else if (OxXmlContainerDetail::enterGroupContent(reader, event, "OxXmlSetType",
                                                       working.isBasicType())) {
      // The branch not chosen is discarded at compile time, so an element type without
      // readListWord still compiles.
      if constexpr (OxXmlContainerDetail::ReadsWords<ElementType>::value) {
        const char* begin = nullptr;
        const char* end = nullptr;
        if (reader.remainingContent(begin, end)) {
          while (begin != end) {
            // Each call returns where the next word starts: 3 1 3 takes three passes and leaves 1
            // and 3.
            begin = working.readListWord(begin, end);
            m_set.insert(working);
          }
          reader.takeContentTo(end);
        }
      } else {
        while (reader.isContentAvailable()) {
          result = working.read(reader) && result;
          m_set.insert(working);
        }
      }
    }
  }
  return result;
}

template <class ElementType>
bool OxXmlSetType<ElementType>::writeSchema(OxXmlSchema& schema) const {
  const bool result = OxXmlObject::writeSchema(schema);
  schema.setAttributeName(OxXml::OxCountToken);
  OxXmlBasicType<unsigned int>().writeSchema(schema);
  // A default element describes the type, so the schema does not depend on the contents.
  const ElementType model;
  schema.writeStartTagUsingParentNamespace(OxXml::OxElementToken.localName(),
                                           OxXmlSchemaElementType::XML_STARTTAG_REPEATED);
  model.writeSchema(schema);
  schema.writeEndTag();
  if (model.isBasicType()) {
    schema.writeStartTagUsingParentNamespace(OxXml::OxGroupToken.localName(),
                                             OxXmlSchemaElementType::XML_STARTTAG_SINGLE);
    model.writeSchema(schema);
    model.writeSchema(schema);
    schema.writeEndTag();
  }
  return result;
}

// Built once, in oxXml.
extern template class OxXmlSetType<OxXmlBasicType<unsigned int> >;

#endif
