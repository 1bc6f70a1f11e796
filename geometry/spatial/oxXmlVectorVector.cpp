/*
 * Stores a list of three-vectors as an XML element with a count attribute and one child element
 * per vector, and describes it to schemas and visitors. read() takes the attributes, hands the
 * children to readElements() and then compares the count with what was found. Errors are printed
 * and reading goes on while the reader can be kept in step, so a false result can leave a partly
 * filled list. Reader events steer the loop: 1 is a start tag whose end tag follows, 3 an element
 * without a separate one.
 */
#include "geometry/spatial/oxXmlVectorVector.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <typeinfo>

#include "foundCore/oxPrint.h"
#include "foundCore/oxStringConversions.h"
#include "manipulator/oxManipTokens.h"
#include "xml/oxSelfTestRoundTrip.h"
#include "xml/oxXmlBasicType.h"
#include "xml/oxXmlObjectVisitor.h"
#include "xml/oxXmlReader.h"
#include "xml/oxXmlRealText.h"
#include "xml/oxXmlSchema.h"
#include "xml/oxXmlSchemaTypes.h"
#include "xml/oxXmlWriter.h"

namespace {

OxToken const* const theComponentTokens[3] = {&OxManip::OxVectorXToken, &OxManip::OxVectorYToken,
                                              &OxManip::OxVectorZToken};

/// Equality of two short names without a library call: a list compares
/// four names per vertex.
bool sameName(std::string const& a, std::string const& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i]) return false;
  return true;
}

/// The component (0 to 2) that an attribute name stands for, or 3; the
/// component `hint` is tried first.
unsigned int componentIndex(std::string const& name, unsigned int hint) {
  // Attributes in x, y, z order match their hint at the first comparison. The range test has to
  // come first, because a fourth attribute passes hint 3, which lies past the table.
  if (hint < 3 && sameName(name, theComponentTokens[hint]->localName())) return hint;
  unsigned int k = 0;
  while (k < 3 && !sameName(name, theComponentTokens[k]->localName())) ++k;
  return k;
}

}  // namespace

OxXmlVectorVector::~OxXmlVectorVector() = default;

OxXmlVectorVector& OxXmlVectorVector::operator=(OxXmlVectorVector const& other) {
  if (this != &other) {
    // std::copy writes over existing elements and does not grow the list, so the size must match
    // beforehand.
    resize(other.size());
    std::copy(other.m_vectors.begin(), other.m_vectors.end(), m_vectors.begin());
  }
  return *this;
}

void OxXmlVectorVector::accept(OxXmlObjectVisitor* visitor) { visitor->visit(this); }

OxXmlObject* OxXmlVectorVector::clone() const { return new OxXmlVectorVector(*this); }

OxXmlObject* OxXmlVectorVector::newObject() const { return new OxXmlVectorVector(); }

bool OxXmlVectorVector::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxXmlVectorVector const*>(other);
}

bool OxXmlVectorVector::selfTest() const {
  // Ten copies of the test value in a list made with that size; the read
  // target is made the same way, so reading must replace, not append.
  OxXmlVectorVector written(10);
  OxVector value = testValue();
  written.assign(10, value);
  return OxXml::roundTripSelfTest(written, "OxXmlVectorVector.xml", OxXml::OxVectorTypeToken,
                                  OxXml::OxRoundTripChecks::FileOnly,
                                  [](OxXmlVectorVector& fresh) { fresh.resize(10); });
}

bool OxXmlVectorVector::leftRotate(unsigned int n) {
  // n must be the index of an existing element, so an empty list refuses even 0. Rotating a, b, c,
  // d by 1 gives b, c, d, a.
  if (n >= m_vectors.size()) return false;
  std::rotate(m_vectors.begin(), m_vectors.begin() + n, m_vectors.end());
  return true;
}

bool OxXmlVectorVector::write(OxXmlWriter& writer) const {
  bool const result = OxXmlObject::write(writer);
  // The count goes out before the first child, as an attribute needs a start tag that is still
  // open. An empty list writes 0 and no children.
  writer.setAttributeName(OxXml::OxCountToken);
  writer << size();
  for (OxVector const& v : m_vectors) {
    writer.writeStartTagUsingParentNamespace(OxXml::OxElementToken);
    for (unsigned int k = 0; k < 3; ++k) {
      writer.setAttributeName(*theComponentTokens[k]);
      writer << v[k];
    }
    writer.writeEndTag();
  }
  return result;
}

bool OxXmlVectorVector::read(OxXmlReader& reader) {
  // The count is only a hint: the children decide how many vectors there are.
  long count = 0;
  while (reader.remainingNumOfAttributes() > 0) {
    std::string const name = reader.attributeName().localName();
    std::string const text = reader.attributeValue();
    // Text without a leading number gives 0, the same as an absent count, so a list with children
    // then fails the comparison below.
    if (name == OxXml::OxCountToken.localName()) count = std::strtol(text.c_str(), nullptr, 10);
  }
  bool result = true;
  if (count < 0) {
    Ox::Print::instance().write(4, "OxXmlVectorVector Error: negative size %ld.\n\tFile: %s\n\tLine: %d\n",
                                count, reader.filename().c_str(), reader.lineCountOfFile());
    count = 0;
    result = false;
  }
  m_vectors.clear();
  // The count comes from the document, so the memory reserved up front is capped; a longer list
  // still grows through push_back. Negative counts must be gone by here, as the cast would turn
  // them into huge sizes.
  m_vectors.reserve(static_cast<std::size_t>(std::min<long>(count, m_theMaxReserve)));
  // readElements() stands left of the && so that the children are consumed even after a bad count.
  if (reader.mode() == 1) result = readElements(reader) && result;
  // Skipped once an error is known. A count of 3 with two good children gives false here, and both
  // vectors stay in the list.
  if (result && m_vectors.size() != static_cast<unsigned long>(count)) {
    Ox::Print::instance().write(
        4, "OxXmlVectorVector Error: size %ld given, but %u elements found.\n\tFile: %s\n\tLine: %d\n", count,
        size(), reader.filename().c_str(), reader.lineCountOfFile());
    result = false;
  }
  return result;
}

bool OxXmlVectorVector::readElements(OxXmlReader& reader) {
  bool result = true;
  int event = reader.readXml();
  for (; event == 1 || event == 3; event = reader.readXml()) {
    if (!sameName(reader.element().localName(), OxXml::OxElementToken.localName())) {
      Ox::Print::instance().write(
          4, "OxXmlVectorVector Error: expected %s but received %s.\n\tFile: %s\n\tLine: %d\n",
          OxXml::OxElementToken.c_str(), reader.element().c_str(), reader.filename().c_str(),
          reader.lineCountOfFile());
      result = false;
      // Event 3 has no end tag to look for, so only a start tag needs its content skipped before
      // the loop takes the next sibling.
      if (event == 1) reader.nextMatchingEndTag();
      continue;
    }
    OxVector v;
    unsigned int found = 0;
    unsigned int const n = reader.remainingNumOfAttributes();
    for (unsigned int i = 0; i < n; ++i) {
      // Names and values are looked at where the reader holds them: a list
      // has three per vertex.
      std::string const& name = reader.attributeName().localName();
      // The reader hands the attributes in name order: x, y and z come first.
      unsigned int const k = componentIndex(name, i);
      if (k == 3) {
        // name refers to storage held by the reader, so it is copied before attributeValue() moves
        // on; the value itself is discarded.
        std::string const unexpected = name;
        reader.attributeValue();
        Ox::Print::instance().write(
            4, "OxXmlVectorVector Error: unexpected attribute %s.\n\tFile: %s\n\tLine: %d\n",
            unexpected.c_str(), reader.filename().c_str(), reader.lineCountOfFile());
        result = false;
        continue;
      }
      char const* begin = nullptr;
      char const* end = nullptr;
      reader.attributeText(begin, end);
      v[k] = OxXmlRealText::valueOf(begin, end);
      // Bits 1, 2 and 4 mark x, y and z. All three give 7, x and z alone give 5; a repeated name
      // sets the same bit again and its last value stays.
      found |= 1u << k;
    }
    if (found != 7u) {
      Ox::Print::instance().write(
          4, "OxXmlVectorVector Error: element %u needs x, y and z.\n\tFile: %s\n\tLine: %d\n", size(),
          reader.filename().c_str(), reader.lineCountOfFile());
      result = false;
    }
    // Added even when incomplete, so that size() still gives the right position in messages about
    // later elements.
    m_vectors.push_back(v);
    if (event == 1 && reader.readXml() != 2) {
      Ox::Print::instance().write(
          4, "OxXmlVectorVector Error: file not well formed.\n\tEnd tag needed.\n\tFile: %s\n\tLine: %d\n",
          reader.filename().c_str(), reader.lineCountOfFile());
      return false;
    }
  }
  // Anything but the list's end tag (plain or after content) is a document
  // the reader has already reported as cut short or malformed.
  if (event != 2 && event != 4) return false;
  return result;
}

bool OxXmlVectorVector::writeSchema(OxXmlSchema& schema) const {
  bool const result = OxXmlObject::writeSchema(schema);
  schema.setAttributeName(OxXml::OxCountToken);
  schema.setType(typeid(unsigned int));
  schema.writeStartTagUsingParentNamespace(OxXml::OxElementToken.localName(),
                                           OxXmlSchemaElementType::XML_STARTTAG_REPEATED);
  for (OxToken const* token : theComponentTokens) {
    schema.setAttributeName(*token);
    schema.setType(typeid(double));
  }
  schema.writeEndTag();
  return result;
}

void OxXmlObjectVisitor::visit(OxXmlVectorVector* list) {
  static std::string const label = typeid(OxXmlVectorVector*).name();
  beginStep(list, label);
  descriptions.push_back(currentToken.localName() + " (" + OxINT2STRING(list->size(), 10) + ")");
  processObject();
  // Components appear one level below the list, so this push needs the pop after the loop. They
  // are no XML objects of their own: the loop fills the visitor's fields itself, with the list as
  // current object. Two vectors give 1 + 6 processObject() calls.
  depthStack.push_back(list);
  for (OxVector const& v : list->vectorContainer()) {
    for (unsigned int k = 0; k < 3; ++k) {
      currentToken = theComponentTokens[k]->localName();
      currentObject = list;
      descriptions.clear();
      descriptions.push_back(label);
      descriptions.push_back(currentToken.localName());
      descriptions.push_back(OxDOUBLE2STRING(v[k]));
      processObject();
    }
  }
  depthStack.pop_back();
}
