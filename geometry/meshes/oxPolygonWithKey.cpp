/*
 * Carries a surface key along with a polygon's index lists through copying, moving, comparing and
 * XML. The key comes first in the document: write() puts its element ahead of the polygon's own,
 * and read() takes them in the same order. While reading, the key waits in a local string and
 * reaches the member last, so a failed read leaves the old key in place.
 */
#include "geometry/meshes/oxPolygonWithKey.h"

#include <typeinfo>
#include <utility>

#include "foundCore/oxPrint.h"
#include "geometry/meshes/oxFacetIndexXml.h"
#include "geometry/oxGeomTokens.h"
#include "geometry/spatial/oxXmlVectorVector.h"
#include "xml/oxSelfTestRoundTrip.h"
#include "xml/oxXmlReader.h"
#include "xml/oxXmlSchema.h"
#include "xml/oxXmlWriter.h"

namespace {

char const* const theOwner = "OxPolygonWithKey";

// Comparing the four characters directly keeps the result independent of the locale and of whether
// char is signed.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Skips leading space and stops at the next one: " metal plate" gives begin 1, end 6 and so
// "metal". Empty or blank text gives an empty string.
std::string firstWord(std::string const& text) {
  std::size_t begin = 0;
  while (begin < text.size() && isSpace(text[begin])) ++begin;
  std::size_t end = begin;
  while (end < text.size() && !isSpace(text[end])) ++end;
  return text.substr(begin, end - begin);
}

}  // namespace

OxPolygonWithKey::OxPolygonWithKey() = default;

OxPolygonWithKey::OxPolygonWithKey(OxPolygonWithKey const& other)
    : OxPolygon(other), m_SurfaceKey(other.m_SurfaceKey) {}

OxPolygonWithKey::OxPolygonWithKey(OxPolygonWithKey&& other) noexcept : OxPolygon(std::move(other)) {
  static_cast<OxXmlObject&>(m_SurfaceKey) = other.m_SurfaceKey;
  // The base part and the string are moved separately. A moved-from string has an unspecified
  // value, hence the explicit clear() that follows.
  m_SurfaceKey.value() = std::move(other.m_SurfaceKey.value());
  other.m_SurfaceKey.value().clear();
}

OxPolygonWithKey::~OxPolygonWithKey() = default;

OxPolygonWithKey& OxPolygonWithKey::operator=(OxPolygonWithKey const& other) {
  if (this != &other) {
    OxPolygon::operator=(other);
    m_SurfaceKey = other.m_SurfaceKey;
  }
  return *this;
}

OxPolygonWithKey& OxPolygonWithKey::operator=(OxPolygonWithKey&& other) noexcept {
  if (this != &other) {
    OxPolygon::operator=(std::move(other));
    static_cast<OxXmlObject&>(m_SurfaceKey) = other.m_SurfaceKey;
    // The swap hands the old key to the other polygon, where clear() then empties it.
    m_SurfaceKey.value().swap(other.m_SurfaceKey.value());
    other.m_SurfaceKey.value().clear();
  }
  return *this;
}

// Assigning through an OxPolygon reference drops the key even if the other object has one, since
// just its polygon part is seen. Self-assignment is the exception and keeps the key.
OxPolygonWithKey& OxPolygonWithKey::operator=(OxPolygon const& other) {
  if (this != &other) {
    OxPolygon::operator=(other);
    m_SurfaceKey = std::string();
  }
  return *this;
}

OxPolygonWithKey OxPolygonWithKey::testObject() {
  OxPolygonWithKey polygon;
  polygon.setPointIndices(3, 3u, 4u, 5u);
  polygon.setSurfaceKey("testKey");
  return polygon;
}

OxXmlObject* OxPolygonWithKey::clone() const { return new OxPolygonWithKey(*this); }

OxXmlObject* OxPolygonWithKey::newObject() const { return new OxPolygonWithKey(); }

// The cast also admits classes derived from this one; of those, the polygon part and the key are
// compared.
bool OxPolygonWithKey::equality(OxXmlObject const* other) const {
  OxPolygonWithKey const* polygon = dynamic_cast<OxPolygonWithKey const*>(other);
  return polygon != nullptr && *this == *polygon;
}

bool OxPolygonWithKey::selfTest() const {
  // The key travels through the document and takes part in every comparison.
  OxXmlVectorVector points;
  for (OxVector const& p : {OxVector(1, 2, 3), OxVector(1, 3, 3), OxVector(1, 2, 4)}) points.pushBack(p);
  OxPolygonWithKey a;
  a.setPointCollectionPointer(&points);
  for (unsigned int i = 0; i < 3; ++i) a.addPointIndex(i);
  a.setSurfaceKey("testKey");
  return OxXml::roundTripSelfTest(a, "OxPolygonWithKey.xml", OxGeom::OxPolygonWithKeyToken);
}

// Goes through the move assignment, so lists and key are reset together.
void OxPolygonWithKey::clear() { *this = OxPolygonWithKey(); }

// The reference is to the member itself: it shows later changes of the key and ends with the
// polygon.
std::string const& OxPolygonWithKey::surfaceKey() const { return m_SurfaceKey.value(); }

// The key is the caller's copy already: it is moved in, not copied again.
void OxPolygonWithKey::setSurfaceKey(std::string key) { m_SurfaceKey.value() = std::move(key); }

bool OxPolygonWithKey::operator==(OxPolygonWithKey const& other) const {
  return OxPolygon::operator==(other) && m_SurfaceKey == other.m_SurfaceKey;
}

bool OxPolygonWithKey::write(OxXmlWriter& writer) const {
  writer.writeStartTag(OxGeom::OxSurfaceKeyToken);
  m_SurfaceKey.write(writer);
  writer.writeEndTag();
  return OxPolygon::write(writer);
}

bool OxPolygonWithKey::read(OxXmlReader& reader) {
  if (reader.mode() == 3) return true;
  if (reader.mode() != 1) {
    Ox::Print::instance().write(4,
                                "OxPolygonWithKey::read(): expected the key and index elements (line %d)\n",
                                reader.lineCountOfFile());
    return false;
  }
  std::string key;
  int const event = reader.readXml();
  if (event == 1) {
    while (reader.remainingNumOfAttributes() > 0) reader.attributeValue();
    // Text gives its first word as the key, while a result of 2, like an event of 3 above, leaves
    // the key empty and is still accepted.
    int const inner = reader.readXml();
    if (inner == 4) {
      key = firstWord(reader.content());
    } else if (inner != 2) {
      Ox::Print::instance().write(4, "OxPolygonWithKey::read(): the surface key holds no text (line %d)\n",
                                  reader.lineCountOfFile());
      // Back out of whatever the key holds, the key and the polygon's element.
      if (inner == 1 || inner == 3) OxFacetIndexXml::skipLevels(reader, inner == 1 ? 3 : 2);
      return false;
    }
  } else if (event != 3) {
    Ox::Print::instance().write(4, "OxPolygonWithKey::read(): expected the surface key (line %d)\n",
                                reader.lineCountOfFile());
    return false;
  }
  // The index lists are taken all or nothing, so a refused read keeps the key too.
  if (!readIndexElements(reader, theOwner)) return false;
  m_SurfaceKey = key;
  return true;
}

bool OxPolygonWithKey::writeSchema(OxXmlSchema& schema) const {
  schema.writeStartTag(OxGeom::OxSurfaceKeyToken);
  m_SurfaceKey.writeSchema(schema);
  schema.writeEndTag();
  return OxPolygon::writeSchema(schema);
}
