/*
 * Moves a quaternion between memory and four XML attributes, a 32-byte binary block and the
 * entries of an object visitor. XML writing, reading, schema and visitor all index one token
 * table, so a component has the same name in each. The owner must have opened the start tag before
 * write() sets attributes, while read() begins at the element the reader stands on.
 */
#include "geometry/spatial/oxXmlOrientation.h"

#include <istream>
#include <ostream>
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
#include "xml/oxXmlWriter.h"

namespace {

// Entry k must name the component that m_value[k] returns, since the loops below use one index for
// both. The table holds addresses, so it does not depend on the tokens being constructed first.
OxToken const* const theComponentTokens[4] = {&OxManip::OxQuaternion0Token, &OxManip::OxQuaternion1Token,
                                              &OxManip::OxQuaternion2Token, &OxManip::OxQuaternion3Token};

}  // namespace

OxXmlOrientation OxXmlOrientation::testObject() { return OxXmlOrientation(OxOrientation::testObject()); }

void OxXmlOrientation::accept(OxXmlObjectVisitor* visitor) { visitor->visit(this); }

OxXmlObject* OxXmlOrientation::clone() const { return new OxXmlOrientation(*this); }

OxXmlObject* OxXmlOrientation::newObject() const { return new OxXmlOrientation(); }

bool OxXmlOrientation::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxXmlOrientation const*>(other);
}

bool OxXmlOrientation::selfTest() const {
  return OxXml::roundTripSelfTest(testObject(), "OxXmlOrientation.xml", OxManip::OxOrientationToken);
}

bool OxXmlOrientation::write(OxXmlWriter& writer) const {
  bool const result = OxXmlObject::write(writer);
  for (unsigned int i = 0; i < 4; ++i) {
    writer.setAttributeName(*theComponentTokens[i]);
    writer << m_value[i];
  }
  return result;
}

bool OxXmlOrientation::read(OxXmlReader& reader) {
  // Taken once before the loop: the remaining count falls as attributes are consumed, so testing
  // it live against a rising i would stop after two of four.
  unsigned int const n = reader.remainingNumOfAttributes();
  if (n != 4)
    Ox::Print::instance().write(
        4, "OxXmlOrientation Warning: 4 attributes needed, but %d were found.\n\tLine: %d",
        static_cast<int>(n), reader.lineCountOfFile());
  double q[4] = {0.0, 0.0, 0.0, 0.0};
  int const mode = reader.mode();
  if (mode == 1 || mode == 3) {
    for (unsigned int i = 0; i < n; ++i) {
      // Names and values are looked at where the reader holds them.
      std::string const& name = reader.attributeName().localName();
      unsigned int k = 0;
      while (k < 4 && name != theComponentTokens[k]->localName()) ++k;
      char const* begin = nullptr;
      char const* end = nullptr;
      // Fetching the text moves the reader past the attribute, so it is done for an unknown name
      // (k == 4) too, whose value is then dropped.
      reader.attributeText(begin, end);
      if (k < 4) q[k] = OxXmlRealText::valueOf(begin, end);
    }
  }
  // Nothing of the old value survives, as the local array starts at zero. Attributes 1, 1, 0, 0
  // end as about 0.7071, 0.7071, 0, 0 after normalising.
  m_value = OxOrientation(q[0], q[1], q[2], q[3]);
  m_value.normalize();
  // Only mode 1 has a separate end tag to consume; in mode 3 the test stops short and reads no
  // further.
  if (mode == 1 && reader.readXml() != 2)
    Ox::Print::instance().write(
        4, "OxXmlOrientation Error: file not well formed.\n\tEnd tag needed.\n\tFile: %s\n\tLine: %d",
        reader.filename().c_str(), reader.lineCountOfFile());
  return true;
}

bool OxXmlOrientation::writeSchema(OxXmlSchema& schema) const {
  bool const result = OxXmlObject::writeSchema(schema);
  for (OxToken const* token : theComponentTokens) {
    schema.setAttributeName(*token);
    schema.setType(typeid(double));
  }
  return result;
}

bool OxXmlOrientation::writeBin(std::ostream& out) const {
  double const values[4] = {m_value[0], m_value[1], m_value[2], m_value[3]};
  out.write(reinterpret_cast<char const*>(values), sizeof(values));
  return out.good();
}

bool OxXmlOrientation::readBin(std::istream& in) {
  double values[4];
  if (!in.read(reinterpret_cast<char*>(values), sizeof(values))) return false;
  m_value = OxOrientation(values[0], values[1], values[2], values[3]);
  return true;
}

void OxXmlObjectVisitor::visit(OxXmlOrientation* orientation) {
  beginStep(orientation, typeid(OxXmlOrientation*).name());
  descriptions.push_back(currentToken.localName());
  for (unsigned int i = 0; i < 4; ++i) {
    descriptions.push_back(theComponentTokens[i]->localName());
    descriptions.push_back(OxDOUBLE2STRING(orientation->value()[i]));
  }
  processObject();
}
