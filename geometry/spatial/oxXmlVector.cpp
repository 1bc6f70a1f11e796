/*
 * Carries a three-vector to and from XML attributes and a 24-byte binary form, describes it to a
 * visitor, and writes a list of vectors as a MATLAB script. XML reading stores components as it
 * meets them and goes on after a problem, so the vector may have changed even when read() gives
 * false. The binary reader instead changes the value only once all bytes have arrived. Writing
 * sets attributes on a start tag that the owner has already opened.
 */
#include "geometry/spatial/oxXmlVector.h"

#include <cstdio>
#include <istream>
#include <ostream>
#include <string>
#include <typeinfo>

#include "foundCore/oxClassicLocale.h"
#include "foundCore/oxPrint.h"
#include "foundCore/oxStringConversions.h"
#include "geometry/spatial/oxXmlVectorVector.h"
#include "manipulator/oxManipTokens.h"
#include "xml/oxSelfTestRoundTrip.h"
#include "xml/oxXmlBasicType.h"
#include "xml/oxXmlObjectVisitor.h"
#include "xml/oxXmlReader.h"
#include "xml/oxXmlRealText.h"
#include "xml/oxXmlSchema.h"
#include "xml/oxXmlWriter.h"

namespace {

/// Reads n doubles in host byte order; false when the stream cannot supply
/// them all.
bool readDoubles(std::istream& in, double* values, std::streamsize n) {
  return static_cast<bool>(
      in.read(reinterpret_cast<char*>(values), n * static_cast<std::streamsize>(sizeof(double))));
}

}  // namespace

OxXmlVector OxXmlVector::testObject() { return OxXmlVector(OxVector::testObject()); }

void OxXmlVector::accept(OxXmlObjectVisitor* visitor) { visitor->visit(this); }

OxXmlObject* OxXmlVector::clone() const { return new OxXmlVector(*this); }

OxXmlObject* OxXmlVector::newObject() const { return new OxXmlVector(); }

bool OxXmlVector::equality(OxXmlObject const* other) const {
  // The exact type is compared before the cast, so null or an object of another dynamic type
  // compares unequal and the cast is never reached.
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxXmlVector const*>(other);
}

bool OxXmlVector::selfTest() const {
  return OxXml::roundTripSelfTest(testObject(), "OxXmlVector.xml", OxManip::OxLinearToken);
}

bool OxXmlVector::write(OxXmlWriter& writer) const {
  bool const result = OxXmlObject::write(writer);
  writer.setAttributeName(OxManip::OxVectorXToken);
  writer << m_value.x;
  writer.setAttributeName(OxManip::OxVectorYToken);
  writer << m_value.y;
  writer.setAttributeName(OxManip::OxVectorZToken);
  writer << m_value.z;
  return result;
}

bool OxXmlVector::read(OxXmlReader& reader) {
  bool result = true;
  unsigned int const n = reader.remainingNumOfAttributes();
  // A wrong count fails the read but does not stop it: with x and y alone, both are stored, z
  // keeps its earlier value and the result is false.
  if (n != 3) {
    Ox::Print::instance().write(4, "OxXmlVector Warning: 3 attributes needed, but %d were found.\n\tLine: %d",
                                static_cast<int>(n), reader.lineCountOfFile());
    result = false;
  }
  int const mode = reader.mode();
  if (mode == 1 || mode == 3) {
    for (unsigned int i = 0; i < n; ++i) {
      // Names and values are looked at where the reader holds them.
      std::string const& name = reader.attributeName().localName();
      double* component = nullptr;
      if (name == OxManip::OxVectorXToken.localName())
        component = &m_value.x;
      else if (name == OxManip::OxVectorYToken.localName())
        component = &m_value.y;
      else if (name == OxManip::OxVectorZToken.localName())
        component = &m_value.z;
      char const* begin = nullptr;
      char const* end = nullptr;
      // Called even for a name that matched nothing, since this call moves the reader on to the
      // next attribute; the skip below must therefore come after it.
      reader.attributeText(begin, end);
      if (component == nullptr) continue;
      // Text without a number reads as 0 and fails the read; a written zero
      // of any form ("-0" from a negated zero included) is a number.
      if (!OxXmlRealText::parse(begin, end, *component)) {
        *component = 0.0;
        result = false;
      }
    }
  }
  // In mode 1 the next event has to be the end tag (2). The test waits until the attributes are
  // done, because reading on leaves the current tag.
  if (mode == 1 && reader.readXml() != 2) {
    Ox::Print::instance().write(
        4, "OxXmlVector Error: file not well formed.\n\tEnd tag needed.\n\tFile: %s\n\tLine: %d",
        reader.filename().c_str(), reader.lineCountOfFile());
    return false;
  }
  return result;
}

bool OxXmlVector::writeSchema(OxXmlSchema& schema) const {
  bool const result = OxXmlObject::writeSchema(schema);
  schema.setAttributeName(OxManip::OxVectorXToken);
  schema.setType(typeid(double));
  schema.setAttributeName(OxManip::OxVectorYToken);
  schema.setType(typeid(double));
  schema.setAttributeName(OxManip::OxVectorZToken);
  schema.setType(typeid(double));
  return result;
}

bool OxXmlVector::writeBin(std::ostream& out) const {
  double const values[3] = {m_value.x, m_value.y, m_value.z};
  out.write(reinterpret_cast<char const*>(values), sizeof(values));
  return out.good();
}

bool OxXmlVector::readBin(std::istream& in) {
  double values[3];
  // The numbers land in a local array first, which is what keeps m_value intact on a short read.
  if (!readDoubles(in, values, 3)) return false;
  m_value = OxVector(values[0], values[1], values[2]);
  return true;
}

bool OxXmlVector::dump(OxXmlVectorVector const& list, char const* path) {
  std::FILE* file = std::fopen(path, "w");
  if (file == nullptr) return false;
  std::string const p(path);
  std::string::size_type const separator = p.find_last_of("\\/");
  std::string::size_type const start = separator == std::string::npos ? 0 : separator + 1;
  // For "out/verts.m" start is 4 and dot is 9, which gives "verts". For "a.b/verts" the last dot
  // (1) lies before start (4), so it belongs to a folder and the name runs to the end of the path.
  std::string::size_type dot = p.find_last_of('.');
  if (dot == std::string::npos || dot < start) dot = p.size();
  std::string const name = p.substr(start, dot - start);
  // The numbers keep their decimal point under a user's locale, as MATLAB reads them.
  OxClassicLocaleScope const classic;
  std::fprintf(file, "%s=[...\n", name.c_str());
  // Seventeen significant digits are enough to bring back the same double. An empty list writes no
  // rows, just the opening and closing brackets.
  for (OxVector const& v : list.vectorContainer()) std::fprintf(file, "%.16e %.16e %.16e \n", v.x, v.y, v.z);
  std::fprintf(file, "]\n");
  bool const ok = std::ferror(file) == 0;
  // fclose stands first in the test so that the file is closed even after a write error. It also
  // flushes buffered output, so a full disk may show up only here.
  return std::fclose(file) == 0 && ok;
}

void OxXmlObjectVisitor::visit(OxXmlVector* vector) {
  OxVector const& v = vector->value();
  beginStep(vector, typeid(OxXmlVector*).name());
  descriptions.push_back(currentToken.localName());
  descriptions.push_back(OxManip::OxVectorXToken.localName() + "=" + OxDOUBLE2STRING(v.x) + " " +
                         OxManip::OxVectorYToken.localName() + "=" + OxDOUBLE2STRING(v.y) + " " +
                         OxManip::OxVectorZToken.localName() + "=" + OxDOUBLE2STRING(v.z));
  processObject();
}
