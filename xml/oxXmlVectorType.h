#ifndef OX_XML_VECTOR_TYPE_H
#define OX_XML_VECTOR_TYPE_H

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "foundCore/oxPrint.h"
#include "xml/oxToken.h"
#include "xml/oxXmlBasicType.h"
#include "xml/oxXmlContainerDetail.h"
#include "xml/oxXmlObject.h"
#include "xml/oxXmlObjectVisitorTemplates.h"
#include "xml/oxXmlReader.h"
#include "xml/oxXmlSchema.h"
#include "xml/oxXmlSchemaTypes.h"
#include "xml/oxXmlWriter.h"

/// An ordered sequence of XML values of one type, held by value.
///
/// Document form: the attribute size="n" and either one child "group" whose
/// content holds all values (basic element types) or one child "element" per
/// value. Reading accepts both forms mixed, in any number; a child of any
/// other name is read as one element. The size attribute only sizes the
/// storage (capped, so a hostile value cannot exhaust memory): the children
/// decide the count.
///
/// Note the two index contracts: erase(first, last) refuses last == size(),
/// so it never removes the final element, and operator[] has no bounds test.
template <class ElementType>
class OxXmlVectorType : public OxXmlObject {
public:
  using Container = std::vector<ElementType>;

  OxXmlVectorType() = default;
  explicit OxXmlVectorType(unsigned int n) : m_elements(n) {}
  OxXmlVectorType(unsigned int n, ElementType value) : m_elements(n, value) {}
  /// Copies the elements; the copy is specified and not initialised.
  OxXmlVectorType(const OxXmlVectorType& other) : OxXmlObject(other), m_elements(other.m_elements) {}
  ~OxXmlVectorType() override = default;

  OxXmlVectorType& operator=(const OxXmlVectorType& other) {
    if (this != &other) {
      OxXmlObject::operator=(other);
      m_elements = other.m_elements;
    }
    return *this;
  }

  /// No bounds test: i must be below size().
  ElementType& operator[](unsigned int i) { return m_elements[i]; }
  const ElementType& operator[](unsigned int i) const { return m_elements[i]; }

  /// Counts, then elements pairwise in index order; the flags take no part.
  bool operator==(const OxXmlVectorType& other) const {
    if (!OxXmlObject::operator==(other) || m_elements.size() != other.m_elements.size()) return false;
    for (std::size_t i = 0; i < m_elements.size(); ++i)
      if (!(m_elements[i] == other.m_elements[i])) return false;
    return true;
  }
  bool operator!=(const OxXmlVectorType& other) const { return !(*this == other); }

  void accept(OxXmlObjectVisitor* visitor) override { visitor->visit(this); }
  OxXmlObject* clone() const override { return new OxXmlVectorType(*this); }
  bool selfTest() const override { return true; }
  bool read(OxXmlReader& reader) override;
  bool write(OxXmlWriter& writer) const override;
  bool writeSchema(OxXmlSchema& schema) const override;
  bool equality(const OxXmlObject* other) const override {
    const auto* vector = dynamic_cast<const OxXmlVectorType*>(other);
    return vector && *this == *vector;
  }
  OxXmlObject* newObject() const override { return new OxXmlVectorType(); }

  virtual void pushBack(const ElementType& element) { m_elements.push_back(element); }
  /// False, with a message, when index is not below size().
  virtual bool erase(unsigned int index);
  /// Removes [first, last). False, with a message, when last is not below
  /// size() or first is greater than last.
  virtual bool erase(unsigned int first, unsigned int last);
  virtual const Container& vectorContainer() const { return m_elements; }
  virtual Container& vectorContainer() { return m_elements; }
  virtual void reserve(unsigned int n) { m_elements.reserve(n); }
  virtual void resize(unsigned int n) { m_elements.resize(n); }
  /// Grows to n default elements when shorter; never shrinks.
  virtual void resizeToAtLeast(unsigned int n) {
    if (m_elements.size() < n) m_elements.resize(n);
  }
  /// Removes all elements; the reserved capacity stays.
  virtual void clear() { m_elements.clear(); }
  virtual void assign(unsigned int n, const ElementType& value) { m_elements.assign(n, value); }
  virtual unsigned int size() const { return static_cast<unsigned int>(m_elements.size()); }
  /// Element k becomes the first. False, unchanged, when k is not below size().
  virtual bool leftRotate(unsigned int k) {
    if (k >= m_elements.size()) return false;
    std::rotate(m_elements.begin(), m_elements.begin() + k, m_elements.end());
    return true;
  }

  /// Starts a document whose root `root` is this vector: makes `writer` (the
  /// caller deletes it through writeFooterToStream), writes the root start tag
  /// and the size attribute of the elements held now, and opens "group" for
  /// basic elements. False, nothing made, when the stream has failed.
  virtual bool writeHeaderToStream(std::ostream& stream, OxXmlWriter*& writer, const std::string& name,
                                   const OxToken& root) const;
  /// Writes every held element into the open document; false for a null writer.
  virtual bool writeBodyToStream(OxXmlWriter* writer) const;
  /// Writes `element`, which need not be held, into the open document.
  virtual bool appendElementToStream(OxXmlWriter* writer, const ElementType& element) const;
  /// Closes "group" and the root, deletes the writer and nulls the pointer.
  virtual bool writeFooterToStream(OxXmlWriter*& writer) const;
  /// Appends copies of other's elements; other may be this vector.
  virtual void append(const OxXmlVectorType& other) {
    if (&other == this) {
      const std::size_t n = m_elements.size();
      m_elements.reserve(2 * n);
      for (std::size_t i = 0; i < n; ++i) m_elements.push_back(m_elements[i]);
      return;
    }
    m_elements.insert(m_elements.end(), other.m_elements.begin(), other.m_elements.end());
  }

  static OxXmlVectorType nullObject() { return OxXmlVectorType(); }

private:
  /// Writes one element: into "group" when basic, else as an "element" child.
  static void writeElement(OxXmlWriter& writer, const ElementType& element);

  Container m_elements;
};

template <class ElementType>
bool OxXmlVectorType<ElementType>::erase(unsigned int index) {
  if (index >= m_elements.size()) {
    Ox::Print::instance().write(
        4, "OxXmlVectorType<ElementType>::erase(): index (%d) exceeds vector size (%d).\n",
        static_cast<int>(index), static_cast<int>(m_elements.size()));
    return false;
  }
  m_elements.erase(m_elements.begin() + index);
  return true;
}

template <class ElementType>
bool OxXmlVectorType<ElementType>::erase(unsigned int first, unsigned int last) {
  if (last >= m_elements.size()) {
    Ox::Print::instance().write(
        4, "OxXmlVectorType<ElementType>::erase(): index (%d) exceeds vector size (%d).\n",
        static_cast<int>(last), static_cast<int>(m_elements.size()));
    return false;
  }
  if (first > last) {
    Ox::Print::instance().write(
        4, "OxXmlVectorType<ElementType>::erase(): first (%d) is bigger than last (%d).\n",
        static_cast<int>(first), static_cast<int>(last));
    return false;
  }
  m_elements.erase(m_elements.begin() + first, m_elements.begin() + last);
  return true;
}

template <class ElementType>
void OxXmlVectorType<ElementType>::writeElement(OxXmlWriter& writer, const ElementType& element) {
  if (element.isBasicType()) {
    element.write(writer);
    return;
  }
  writer.writeStartTagUsingParentNamespace(OxXml::OxElementToken);
  element.write(writer);
  writer.writeEndTag();
}

template <class ElementType>
bool OxXmlVectorType<ElementType>::write(OxXmlWriter& writer) const {
  const bool result = OxXmlObject::write(writer);
  OxXmlContainerDetail::writeCount(writer, static_cast<unsigned int>(m_elements.size()));
  bool groupOpen = false;
  for (const ElementType& element : m_elements) {
    const bool basic = element.isBasicType();
    if (basic && !groupOpen)
      writer.writeStartTagUsingParentNamespace(OxXml::OxGroupToken);
    else if (!basic && groupOpen)
      writer.writeEndTag();
    groupOpen = basic;
    writeElement(writer, element);
  }
  if (groupOpen) writer.writeEndTag();
  return result;
}

template <class ElementType>
bool OxXmlVectorType<ElementType>::read(OxXmlReader& reader) {
  if (!OxXmlObject::read(reader)) return false;
  m_elements.clear();
  std::size_t reserved = 0;
  while (reader.remainingNumOfAttributes() > 0) {
    const bool isCount = reader.attributeName() == OxXml::OxCountToken;
    const std::string& value = reader.attributeValue();
    if (isCount) reserved = OxXmlContainerDetail::cappedReservation(value, sizeof(ElementType));
  }
  if (reader.mode() == 3) return true;
  m_elements.reserve(reserved);

  // An element that fails its read keeps its place, so that the indices of
  // the others hold; the read then gives false.
  bool result = true;
  const ElementType model;
  int event = reader.readXml();
  while (event == 1 || event == 3) {
    if (reader.element().localName() != OxXml::OxGroupToken.localName()) {
      m_elements.push_back(model);
      result = m_elements.back().read(reader) && result;
    } else if (OxXmlContainerDetail::enterGroupContent(reader, event, "OxXmlVectorType",
                                                       model.isBasicType())) {
      if constexpr (OxXmlContainerDetail::ReadsWords<ElementType>::value) {
        const char* begin = nullptr;
        const char* end = nullptr;
        if (reader.remainingContent(begin, end)) {
          while (begin != end) {
            m_elements.push_back(model);
            begin = m_elements.back().readListWord(begin, end);
          }
          reader.takeContentTo(end);
        }
      } else {
        while (reader.isContentAvailable()) {
          m_elements.push_back(model);
          result = m_elements.back().read(reader) && result;
        }
      }
    }
    event = reader.readXml();
  }
  OxXmlContainerDetail::releaseUnfilledRoom(m_elements, reserved);
  return result;
}

template <class ElementType>
bool OxXmlVectorType<ElementType>::writeSchema(OxXmlSchema& schema) const {
  const bool result = OxXmlObject::writeSchema(schema);
  schema.setAttributeName(OxXml::OxCountToken);
  OxXmlBasicType<unsigned int>().writeSchema(schema);
  const ElementType model;
  schema.writeStartTagUsingParentNamespace(OxXml::OxElementToken.localName(),
                                           OxXmlSchemaElementType::XML_STARTTAG_REPEATED);
  model.writeSchema(schema);
  schema.writeEndTag();
  if (model.isBasicType()) {
    schema.writeStartTagUsingParentNamespace(OxXml::OxGroupToken.localName(),
                                             OxXmlSchemaElementType::XML_STARTTAG_SINGLE);
    // The second content type turns the group's content into a list of values.
    model.writeSchema(schema);
    model.writeSchema(schema);
    schema.writeEndTag();
  }
  return result;
}

template <class ElementType>
bool OxXmlVectorType<ElementType>::writeHeaderToStream(std::ostream& stream, OxXmlWriter*& writer,
                                                       const std::string& name, const OxToken& root) const {
  if (!stream.good()) return false;
  writer = new OxXmlWriter(name, stream);
  writer->writeStartTag(root);
  OxXmlObject::write(*writer);
  OxXmlContainerDetail::writeCount(*writer, static_cast<unsigned int>(m_elements.size()));
  if (ElementType().isBasicType()) writer->writeStartTagUsingParentNamespace(OxXml::OxGroupToken);
  return true;
}

template <class ElementType>
bool OxXmlVectorType<ElementType>::writeBodyToStream(OxXmlWriter* writer) const {
  if (!writer) return false;
  for (const ElementType& element : m_elements) writeElement(*writer, element);
  return true;
}

template <class ElementType>
bool OxXmlVectorType<ElementType>::appendElementToStream(OxXmlWriter* writer,
                                                         const ElementType& element) const {
  if (!writer) return false;
  writeElement(*writer, element);
  return true;
}

template <class ElementType>
bool OxXmlVectorType<ElementType>::writeFooterToStream(OxXmlWriter*& writer) const {
  if (!writer) return false;
  if (ElementType().isBasicType()) writer->writeEndTag();
  writer->writeEndTag();
  delete writer;
  writer = nullptr;
  return true;
}

// Built once, in oxXml.
extern template class OxXmlVectorType<OxXmlBasicType<bool> >;
extern template class OxXmlVectorType<OxXmlBasicType<char> >;
extern template class OxXmlVectorType<OxXmlBasicType<unsigned char> >;
extern template class OxXmlVectorType<OxXmlBasicType<short> >;
extern template class OxXmlVectorType<OxXmlBasicType<unsigned short> >;
extern template class OxXmlVectorType<OxXmlBasicType<int> >;
extern template class OxXmlVectorType<OxXmlBasicType<unsigned int> >;
extern template class OxXmlVectorType<OxXmlBasicType<double> >;
extern template class OxXmlVectorType<OxXmlBasicType<std::string> >;
extern template class OxXmlVectorType<OxXmlVectorType<OxXmlBasicType<bool> > >;
extern template class OxXmlVectorType<OxXmlVectorType<OxXmlBasicType<unsigned char> > >;
extern template class OxXmlVectorType<OxXmlVectorType<OxXmlBasicType<int> > >;
extern template class OxXmlVectorType<OxXmlVectorType<OxXmlBasicType<unsigned int> > >;
extern template class OxXmlVectorType<OxXmlVectorType<OxXmlBasicType<double> > >;
extern template class OxXmlVectorType<OxXmlVectorType<OxXmlVectorType<OxXmlBasicType<unsigned int> > > >;
extern template class OxXmlVectorType<OxXmlVectorType<OxXmlVectorType<OxXmlBasicType<double> > > >;

#endif
