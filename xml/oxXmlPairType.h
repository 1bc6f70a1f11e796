#ifndef OX_XML_PAIR_TYPE_H
#define OX_XML_PAIR_TYPE_H

#include <utility>

#include "foundCore/oxPrint.h"
#include "xml/oxToken.h"
#include "xml/oxXmlBasicType.h"
#include "xml/oxXmlObject.h"
#include "xml/oxXmlObjectVisitorTemplates.h"
#include "xml/oxXmlReader.h"
#include "xml/oxXmlSchema.h"
#include "xml/oxXmlSchemaTypes.h"
#include "xml/oxXmlVectorType.h"
#include "xml/oxXmlWriter.h"

/// Two XML values of fixed types, written as the children "first" and
/// "second" (always both, in that order). Reading takes the children in any
/// order; a missing one leaves that member as it was, a repeated one is read
/// again; any other child is reported, skipped and makes read() false.
///
/// Final, so that a list of pairs (a mesh's vertex-to-facet entries hold
/// hundreds of thousands) destroys its elements without a virtual call for
/// each: the destructor of a pair of basic values inlines to nothing.
template <class First, class Second>
class OxXmlPairType final : public OxXmlObject {
public:
  using Container = std::pair<First, Second>;

  OxXmlPairType() = default;
  OxXmlPairType(First first, Second second) {
    m_pair.first = first;
    m_pair.second = second;
  }
  /// Copies both members; the copy is specified and not initialised.
  OxXmlPairType(const OxXmlPairType& other) : OxXmlObject(other), m_pair(other.m_pair) {}
  ~OxXmlPairType() override = default;

  OxXmlPairType& operator=(const OxXmlPairType& other) {
    if (this != &other) {
      OxXmlObject::operator=(other);
      m_pair.first = other.m_pair.first;
      m_pair.second = other.m_pair.second;
    }
    return *this;
  }

  bool operator==(const OxXmlPairType& other) const {
    return OxXmlObject::operator==(other) && m_pair.first == other.m_pair.first &&
           m_pair.second == other.m_pair.second;
  }
  bool operator!=(const OxXmlPairType& other) const { return !(*this == other); }

  void accept(OxXmlObjectVisitor* visitor) override { visitor->visit(this); }
  OxXmlObject* clone() const override { return new OxXmlPairType(*this); }
  bool selfTest() const override { return true; }
  bool read(OxXmlReader& reader) override;
  bool write(OxXmlWriter& writer) const override;
  bool writeSchema(OxXmlSchema& schema) const override;
  bool equality(const OxXmlObject* other) const override {
    const auto* pair = dynamic_cast<const OxXmlPairType*>(other);
    return pair && *this == *pair;
  }
  OxXmlObject* newObject() const override { return new OxXmlPairType(); }

  virtual const First& first() const { return m_pair.first; }
  virtual First& first() { return m_pair.first; }
  virtual void setFirst(const First& first) { m_pair.first = first; }
  virtual const Second& second() const { return m_pair.second; }
  virtual Second& second() { return m_pair.second; }
  virtual void setSecond(const Second& second) { m_pair.second = second; }
  virtual void set(const First& first, const Second& second) {
    m_pair.first = first;
    m_pair.second = second;
  }
  virtual const Container& pairContainer() const { return m_pair; }
  virtual Container& pairContainer() { return m_pair; }

private:
  Container m_pair;
};

template <class First, class Second>
bool OxXmlPairType<First, Second>::write(OxXmlWriter& writer) const {
  const bool result = OxXmlObject::write(writer);
  writer.writeStartTagUsingParentNamespace(OxXml::OxFirstToken);
  m_pair.first.write(writer);
  writer.writeEndTag();
  writer.writeStartTagUsingParentNamespace(OxXml::OxSecondToken);
  m_pair.second.write(writer);
  writer.writeEndTag();
  return result;
}

template <class First, class Second>
bool OxXmlPairType<First, Second>::read(OxXmlReader& reader) {
  bool result = OxXmlObject::read(reader);
  if (reader.mode() == 3) return result;
  int event = reader.readXml();
  while (event == 1 || event == 3) {
    const OxToken& token = reader.element();
    if (token == OxXml::OxFirstToken) {
      m_pair.first.xmlInit();
      result = m_pair.first.read(reader) && result;
    } else if (token == OxXml::OxSecondToken) {
      m_pair.second.xmlInit();
      result = m_pair.second.read(reader) && result;
    } else {
      Ox::Print::instance().write(
          4, "OxXmlPairType Error: file not valid.\n\tFormat not correct.\n\tFile: %s\n\tLine: %d",
          reader.filename().c_str(), reader.lineCountOfFile());
      Ox::Print::instance().write(4, "\tExpected %s or %s but received %s.", OxXml::OxFirstToken.c_str(),
                                  OxXml::OxSecondToken.c_str(), token.c_str());
      result = false;
      // Skip the whole unexpected child, whatever it holds.
      if (event == 1) reader.nextMatchingEndTag();
    }
    event = reader.readXml();
  }
  return result;
}

template <class First, class Second>
bool OxXmlPairType<First, Second>::writeSchema(OxXmlSchema& schema) const {
  const bool result = OxXmlObject::writeSchema(schema);
  schema.writeStartTagUsingParentNamespace(OxXml::OxFirstToken.localName(),
                                           OxXmlSchemaElementType::XML_STARTTAG_SINGLE);
  First().writeSchema(schema);
  schema.writeEndTag();
  schema.writeStartTagUsingParentNamespace(OxXml::OxSecondToken.localName(),
                                           OxXmlSchemaElementType::XML_STARTTAG_SINGLE);
  Second().writeSchema(schema);
  schema.writeEndTag();
  return result;
}

// Built once, in oxXml.
extern template class OxXmlPairType<OxXmlBasicType<unsigned int>, OxXmlBasicType<unsigned int> >;
extern template class OxXmlPairType<OxXmlBasicType<std::string>, OxXmlBasicType<std::string> >;
extern template class OxXmlPairType<OxXmlBasicType<std::string>, OxXmlBasicType<unsigned int> >;
extern template class OxXmlVectorType<
    OxXmlPairType<OxXmlBasicType<unsigned int>, OxXmlBasicType<unsigned int> > >;
extern template class OxXmlVectorType<
    OxXmlVectorType<OxXmlPairType<OxXmlBasicType<unsigned int>, OxXmlBasicType<unsigned int> > > >;

#endif
