#ifndef OX_XML_VARIABLE_VECTOR_TYPE_H
#define OX_XML_VARIABLE_VECTOR_TYPE_H

#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>
#include <type_traits>
#include <vector>

#include "foundCore/oxPrint.h"
#include "xml/oxToken.h"
#include "xml/oxXmlBaseVariableCompoundType.h"
#include "xml/oxXmlBasicType.h"
#include "xml/oxXmlContainerDetail.h"
#include "xml/oxXmlObjectVisitorTemplates.h"
#include "xml/oxXmlReader.h"
#include "xml/oxXmlSchema.h"
#include "xml/oxXmlWriter.h"

/// A vector of owned objects of any kind derived from ElementType, each
/// written under its own kind's token and created from that token when read.
/// A slot may be empty (the count constructor makes empty slots); empty slots
/// count in size() but are not written.
///
/// Each use derives a small container that gives token(),
/// registerComponentCreators() (one creator per accepted kind), clone(),
/// newObject(), equality() and selfTest().
///
/// Note the index contract of erase(first, last): it refuses last == size()
/// and first == last.
template <class ElementType>
class OxXmlVariableVectorType : public OxXmlBaseVariableCompoundType {
public:
  using Container = std::vector<ElementType*>;

  OxXmlVariableVectorType() = default;
  explicit OxXmlVariableVectorType(unsigned int n) : m_elements(n, nullptr) {}
  /// The polymorphic base's copy, then a clone of every element.
  OxXmlVariableVectorType(const OxXmlVariableVectorType& other) : OxXmlBaseVariableCompoundType(other) {
    copyElements(other);
  }
  ~OxXmlVariableVectorType() override { destroyElements(); }

  OxXmlVariableVectorType& operator=(const OxXmlVariableVectorType& other) {
    if (this != &other) {
      OxXmlBaseVariableCompoundType::operator=(other);
      destroyElements();
      copyElements(other);
    }
    return *this;
  }

  /// The base comparison, equal sizes, and every slot filled on both sides
  /// with elements whose equality() holds.
  bool operator==(const OxXmlVariableVectorType& other) const {
    if (!OxXmlBaseVariableCompoundType::operator==(other) || m_elements.size() != other.m_elements.size())
      return false;
    for (std::size_t i = 0; i < m_elements.size(); ++i)
      if (!m_elements[i] || !other.m_elements[i] || !m_elements[i]->equality(other.m_elements[i]))
        return false;
    return true;
  }
  bool operator!=(const OxXmlVariableVectorType& other) const { return !(*this == other); }

  void accept(OxXmlObjectVisitor* visitor) override { visitor->visit(this); }
  /// Destroys the elements; the children alone make the new contents. A
  /// child of an unknown kind, or one whose own read fails, is left out and
  /// makes the read false; the other children are still read.
  bool read(OxXmlReader& reader) override;
  bool write(OxXmlWriter& writer) const override;
  bool writeSchema(OxXmlSchema& schema) const override;
  bool readValueFromToken(const OxToken& token, OxXmlReader& reader) override;

  /// Element i. A bad index or an empty slot is reported and gives the first
  /// element; when that slot is empty too, a placeholder object of an
  /// accepted kind owned by the vector (changes to it do not reach the
  /// vector's contents).
  virtual const ElementType& operator[](unsigned int i) const { return elementAt(i); }
  virtual ElementType& operator[](unsigned int i) { return elementAt(i); }
  /// Replaces element i by a clone of `element`; false, with a message, for a bad index.
  virtual bool exchange(unsigned int i, const ElementType& element);
  virtual bool erase(unsigned int i);
  /// Removes [first, last); false, with a message, unless first < last < size().
  virtual bool erase(unsigned int first, unsigned int last);
  /// Appends a clone.
  virtual void pushBack(const ElementType& element) { m_elements.push_back(cloneOf(&element)); }
  virtual const Container& vectorContainer() const { return m_elements; }
  virtual void reserve(unsigned int n) { m_elements.reserve(n); }
  /// Shrinks to n; never grows.
  virtual void resize(unsigned int n) {
    for (std::size_t i = n; i < m_elements.size(); ++i) delete m_elements[i];
    if (n < m_elements.size()) m_elements.resize(n);
  }
  virtual void clear() { destroyElements(); }
  /// n clones of `element`, which may be one of this vector's own.
  virtual void assign(unsigned int n, ElementType& element) {
    Container clones;
    clones.reserve(n);
    for (unsigned int i = 0; i < n; ++i) clones.push_back(cloneOf(&element));
    destroyElements();
    m_elements.swap(clones);
  }
  /// The number of slots, empty ones included.
  virtual unsigned int size() const { return static_cast<unsigned int>(m_elements.size()); }

  /// Starts a document whose root `token` is this vector: makes `writer` (the
  /// caller ends it with writeFooterToStream), writes the root start tag, the
  /// size attribute of the slots held now and the "addLibraries" child.
  /// False, nothing made, when the stream has failed.
  virtual bool writeHeaderToStream(std::ostream& stream, OxXmlWriter*& writer, const std::string& name,
                                   const OxToken& token) const;
  virtual bool writeBodyToStream(OxXmlWriter* writer) const;
  /// Writes `element`, which need not be held, under its kind's token.
  virtual bool appendElementToStream(OxXmlWriter* writer, const ElementType& element) const;
  /// Closes the root, deletes the writer and nulls the pointer.
  virtual bool writeFooterToStream(OxXmlWriter*& writer) const;

private:
  static ElementType* cloneOf(const ElementType* element) {
    if (!element) return nullptr;
    OxXmlObject* copy = element->clone();
    if (auto* typed = dynamic_cast<ElementType*>(copy)) return typed;
    delete copy;
    return nullptr;
  }
  void copyElements(const OxXmlVariableVectorType& other) {
    m_elements.reserve(other.m_elements.size());
    for (const ElementType* element : other.m_elements) m_elements.push_back(cloneOf(element));
  }
  void destroyElements() {
    for (ElementType* element : m_elements) delete element;
    m_elements.clear();
  }
  static void writeElement(OxXmlWriter& writer, const ElementType& element) {
    writer.writeStartTag(element.token());
    element.write(writer);
    writer.writeEndTag();
  }
  ElementType& elementAt(unsigned int i) const;

  Container m_elements;
  /// Given out by operator[] when there is no element to give.
  mutable std::unique_ptr<ElementType> m_placeholder;
};

template <class ElementType>
ElementType& OxXmlVariableVectorType<ElementType>::elementAt(unsigned int i) const {
  if (i < m_elements.size() && m_elements[i]) return *m_elements[i];
  Ox::Print::instance().write(4, "OxXmlVariableVectorType<ElementType>::operator[]: bad index\n");
  Ox::Print::instance().write(4, "Will attempt to return the first vector element.\n");
  if (!m_elements.empty() && m_elements[0]) return *m_elements[0];
  if (!m_placeholder) {
    if constexpr (std::is_default_constructible_v<ElementType> && !std::is_abstract_v<ElementType>)
      m_placeholder.reset(new ElementType());
    else {
      ensureXmlInit();
      for (const auto& entry : creatorMap()) {
        std::unique_ptr<OxXmlObject> object(entry.second ? entry.second() : nullptr);
        if (auto* typed = dynamic_cast<ElementType*>(object.get())) {
          object.release();
          m_placeholder.reset(typed);
          break;
        }
      }
    }
  }
  if (!m_placeholder) {
    // A container that accepts no kind at all is a programming error.
    Ox::Print::instance().write(
        5, "OxXmlVariableVectorType<ElementType>::operator[]: no element kind registered.\n");
    std::abort();
  }
  return *m_placeholder;
}

template <class ElementType>
bool OxXmlVariableVectorType<ElementType>::exchange(unsigned int i, const ElementType& element) {
  if (i >= m_elements.size()) {
    Ox::Print::instance().write(4, "OxXmlVariableVectorType<ElementType>::exchange: bad index, %d.\n",
                                static_cast<int>(i));
    return false;
  }
  ElementType* copy = cloneOf(&element);
  delete m_elements[i];
  m_elements[i] = copy;
  return true;
}

template <class ElementType>
bool OxXmlVariableVectorType<ElementType>::erase(unsigned int i) {
  if (i >= m_elements.size()) {
    Ox::Print::instance().write(4, "OxXmlVariableVectorType<ElementType>::erase: bad index, %d.\n",
                                static_cast<int>(i));
    return false;
  }
  delete m_elements[i];
  m_elements.erase(m_elements.begin() + i);
  return true;
}

template <class ElementType>
bool OxXmlVariableVectorType<ElementType>::erase(unsigned int first, unsigned int last) {
  if (last >= m_elements.size() || first >= last) {
    Ox::Print::instance().write(
        4, "OxXmlVariableVectorType<ElementType>::erase: bad first/last indices: %d/%d.\n",
        static_cast<int>(first), static_cast<int>(last));
    return false;
  }
  for (unsigned int i = first; i < last; ++i) delete m_elements[i];
  m_elements.erase(m_elements.begin() + first, m_elements.begin() + last);
  return true;
}

template <class ElementType>
bool OxXmlVariableVectorType<ElementType>::write(OxXmlWriter& writer) const {
  OxXmlContainerDetail::writeCount(writer, size());
  const bool result = OxXmlBaseVariableCompoundType::write(writer);
  for (const ElementType* element : m_elements)
    if (element) writeElement(writer, *element);
  return result;
}

template <class ElementType>
bool OxXmlVariableVectorType<ElementType>::read(OxXmlReader& reader) {
  destroyElements();
  std::size_t reserved = 0;
  while (reader.remainingNumOfAttributes() > 0) {
    const bool isCount = reader.attributeName() == OxXml::OxCountToken;
    const std::string& value = reader.attributeValue();
    if (isCount) reserved = OxXmlContainerDetail::cappedReservation(value, sizeof(ElementType*));
  }
  m_elements.reserve(reserved);
  const bool result = OxXmlBaseVariableCompoundType::read(reader);
  OxXmlContainerDetail::releaseUnfilledRoom(m_elements, reserved);
  return result;
}

template <class ElementType>
bool OxXmlVariableVectorType<ElementType>::readValueFromToken(const OxToken& token, OxXmlReader& reader) {
  if (token == OxXml::OxAddLibrariesToken) return readLibraries(reader);
  std::unique_ptr<ElementType> element(createElement<ElementType>(token, reader));
  if (!element) return false;
  if (element->read(reader))
    m_elements.push_back(element.release());
  else
    refuseChild();
  return true;
}

template <class ElementType>
bool OxXmlVariableVectorType<ElementType>::writeSchema(OxXmlSchema& schema) const {
  schema.setAttributeName(OxXml::OxCountToken);
  OxXmlBasicType<unsigned int>().writeSchema(schema);
  return OxXmlBaseVariableCompoundType::writeSchema(schema);
}

template <class ElementType>
bool OxXmlVariableVectorType<ElementType>::writeHeaderToStream(std::ostream& stream, OxXmlWriter*& writer,
                                                               const std::string& name,
                                                               const OxToken& token) const {
  if (!stream.good()) return false;
  writer = new OxXmlWriter(name, stream);
  writer->writeStartTag(token);
  ensureXmlInit();
  OxXmlContainerDetail::writeCount(*writer, size());
  return OxXmlBaseVariableCompoundType::write(*writer);
}

template <class ElementType>
bool OxXmlVariableVectorType<ElementType>::writeBodyToStream(OxXmlWriter* writer) const {
  if (!writer) return false;
  for (const ElementType* element : m_elements)
    if (element) writeElement(*writer, *element);
  return true;
}

template <class ElementType>
bool OxXmlVariableVectorType<ElementType>::appendElementToStream(OxXmlWriter* writer,
                                                                 const ElementType& element) const {
  if (!writer) return false;
  writeElement(*writer, element);
  return true;
}

template <class ElementType>
bool OxXmlVariableVectorType<ElementType>::writeFooterToStream(OxXmlWriter*& writer) const {
  if (!writer) return false;
  writer->writeEndTag();
  delete writer;
  writer = nullptr;
  return true;
}

#endif
