/*
 * Implements a dictionary that keeps strings, unsigned integers, reals, vectors of either number
 * type and nested dictionaries in six separate maps, chosen by the C++ type of the value. The add
 * and lookup overloads touch just the map of their type, whereas copying, comparison, clear(),
 * extendBy() and satisfies() work on all six. The same six are registered as XML components, and
 * read() counts the nesting depth around the inherited reader. The colour functions build shared
 * constant dictionaries through makeColor on first use.
 */
#include "manipulator/model/oxDataMap.h"

#include <typeinfo>

#include "foundCore/oxPrint.h"
#include "manipulator/oxManipTokens.h"
#include "xml/oxSelfTestRoundTrip.h"
#include "xml/oxXmlReader.h"
#include "xml/oxXmlRegistersAlike.h"
#include "xml/oxXmlRegistersHeld.h"

// Compiles the template for nested maps here, where OxDataMap is a complete type.
template class OxXmlMapType<OxXmlBasicType<std::string>, OxDataMap>;

namespace {

/// Data maps being read on this thread, outermost first; bounds the recursion
/// that a hostile document of nested maps would otherwise drive to a crash.
thread_local unsigned int t_readDepth = 0;

// The colour functions fill this by position, so the order of the fields matters. Each array holds
// red, green, blue and alpha, matching the token tables in makeColor.
struct ColorRow {
  double ambient[4];
  double diffuse[4];
  double specular[4];
  // False leaves the four emission keys out of the map altogether, so the zeros from an empty
  // initialiser are not stored.
  bool hasEmission;
  double emission[4];
  double shininess;
  unsigned int renderBothSides;
};

// Each field goes to the map of its type: a row without emission adds thirteen reals and one
// unsigned value, a row with emission seventeen reals and one unsigned value.
OxDataMap makeColor(ColorRow const& row) {
  static std::string const* const ambient[4] = {&OxManip::OxAmbientRedToken, &OxManip::OxAmbientGreenToken,
                                                &OxManip::OxAmbientBlueToken, &OxManip::OxAmbientAlphaToken};
  static std::string const* const diffuse[4] = {&OxManip::OxDiffuseRedToken, &OxManip::OxDiffuseGreenToken,
                                                &OxManip::OxDiffuseBlueToken, &OxManip::OxDiffuseAlphaToken};
  static std::string const* const specular[4] = {&OxManip::OxSpecularRedToken, &OxManip::OxSpecularGreenToken,
                                                 &OxManip::OxSpecularBlueToken,
                                                 &OxManip::OxSpecularAlphaToken};
  static std::string const* const emission[4] = {&OxManip::OxEmissionRedToken, &OxManip::OxEmissionGreenToken,
                                                 &OxManip::OxEmissionBlueToken,
                                                 &OxManip::OxEmissionAlphaToken};
  OxDataMap map;
  for (int i = 0; i < 4; ++i) {
    map.add(*ambient[i], row.ambient[i]);
    map.add(*diffuse[i], row.diffuse[i]);
    map.add(*specular[i], row.specular[i]);
    if (row.hasEmission) map.add(*emission[i], row.emission[i]);
  }
  map.add(OxManip::OxShininessToken, row.shininess);
  map.add(OxManip::OxRenderBothSidesToken, row.renderBothSides);
  return map;
}

template <class Map>
bool flatSatisfies(Map const& mine, Map const& required) {
  // Walks the required entries only, so an empty required map is met at once and further entries
  // in mine do not matter.
  for (auto const& entry : required.mapContainer()) {
    auto const* held = mine.lookupPointer(entry.first);
    if (!held || !(*held == entry.second)) return false;
  }
  return true;
}

template <class Map>
void flatExtend(Map& mine, Map const& other) {
  for (auto const& entry : other.mapContainer()) mine.add(entry.first, entry.second);
}

/// The key of a lookup in a key object of this thread that keeps its
/// capacity: the contact model looks surface properties up per contact and
/// step, and a fresh key object would allocate for every name longer than
/// the short-string buffer.
template <class Text>
OxDataMap::Key const& lookupKey(Text const& key) {
  // The next call with the same Text on this thread overwrites the returned key, so the reference
  // must be used at once and not kept.
  thread_local OxDataMap::Key scratch;
  scratch.value() = key;
  return scratch;
}

}  // namespace

// The object owns its nested map. Both constructors here allocate it and assignment copies into
// it, so the other methods dereference the pointer without a check.
OxDataMap::OxDataMap() : m_dataMapMap(new DataMapMap()) {}

// The copy gets a nested map of its own; copying the pointer would make two destructors delete the
// same map.
OxDataMap::OxDataMap(OxDataMap const& other)
    : OxXmlCompoundType(other),
      m_stringMap(other.m_stringMap),
      m_integerMap(other.m_integerMap),
      m_realMap(other.m_realMap),
      m_integerVectorMap(other.m_integerVectorMap),
      m_realVectorMap(other.m_realVectorMap),
      m_dataMapMap(new DataMapMap(*other.m_dataMapMap)) {}

OxDataMap::~OxDataMap() { delete m_dataMapMap; }

OxDataMap& OxDataMap::operator=(OxDataMap const& other) {
  if (this != &other) {
    OxXmlCompoundType::operator=(other);
    m_stringMap = other.m_stringMap;
    m_integerMap = other.m_integerMap;
    m_realMap = other.m_realMap;
    m_integerVectorMap = other.m_integerVectorMap;
    m_realVectorMap = other.m_realVectorMap;
    // Assigned in place: the registration tables point at this nested map.
    *m_dataMapMap = *other.m_dataMapMap;
  }
  return *this;
}

OxXmlObject* OxDataMap::clone() const { return new OxDataMap(*this); }

OxXmlObject* OxDataMap::newObject() const { return new OxDataMap(); }

bool OxDataMap::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxDataMap const*>(other);
}

// The nested maps are compared by content; comparing the pointers would make every copy unequal to
// its source.
bool OxDataMap::operator==(OxDataMap const& other) const {
  return OxXmlCompoundType::operator==(other) && m_stringMap == other.m_stringMap &&
         m_integerMap == other.m_integerMap && m_realMap == other.m_realMap &&
         m_integerVectorMap == other.m_integerVectorMap && m_realVectorMap == other.m_realVectorMap &&
         *m_dataMapMap == *other.m_dataMapMap;
}

bool OxDataMap::selfTest() const {
  // The sample's strings, unsigned values and reals, then one vector of each kind.
  OxDataMap a = testObject();
  a.add("integerVectorKey", IntegerVector(3, OxXmlBasicType<unsigned int>(3u)));
  a.add("realVectorKey", RealVector(2, OxXmlBasicType<double>(5.1)));
  OxDataMap b = a;
  // The nested map holds the eight entries above, not itself.
  a.add("mapKey", b);

  std::string s;
  a.lookup("stringKey1", s);
  bool result = s == "stringValue1";
  result =
      OxXml::writeAndReadLiterally(a, b, OxXml::selfTestPath("OxDataMap.xml"), OxManip::OxDataMapToken) &&
      result;
  result = result && a == b;
  b.lookup("stringKey1", s);
  result = result && s == "stringValue1";
  b.clear();
  // Without this, s would still hold the earlier hit, because lookup leaves its output untouched
  // on a miss.
  s.clear();
  b.lookup("stringKey1", s);
  result = result && s != "stringValue1";

  OxDataMap c;
  c = a;
  result = result && a == c;
  c.lookup("stringKey1", s);
  result = result && s == "stringValue1";
  OxDataMap const d(a);
  result = result && a == d;
  // Every map satisfies the empty map and itself; a real entry is not met by
  // a string entry under the same key.
  result = result && a.satisfies(b);
  OxDataMap e;
  result = result && a.satisfies(e) && e.satisfies(e);
  e.add("stringKey1", std::string("stringValue1"));
  result = result && a.satisfies(e) && !e.satisfies(a);
  // This goes to the real map, so e now holds a string and a real under one key, and a lacks the
  // real.
  e.add("stringKey1", 888.54741);
  result = result && !a.satisfies(e);

  a = testObject();
  a.extendBy(redColor());
  result = result && a.satisfies(redColor());

  // An XML map of data maps orders its keys bytewise.
  DataMapMap m;
  m.add(Key("value1"), a);
  m.add(Key("value2"), e);
  m.add(Key("value3"), d);
  unsigned int index = 0;
  result = result && m.keyIndex(Key("value3"), index) && index == 2;
  Key key;
  result = result && m.indexKey(2, key) && key.value() == "value3";

  // The bounding colours as a document of their own; only written.
  a = boundingColor();
  a.writeToFile(OxXml::selfTestPath("BoundingColor.xml"), OxManip::OxDataMapToken);
  return result;
}

bool OxDataMap::xmlInit() { return OxXmlCompoundType::xmlInit(); }

void OxDataMap::registerComponents() {
  OxXml::registersComponentsAlike(*this, typeid(OxDataMap));
  OxXmlCompoundType::registerComponents();
  registerComponent(OxManip::OxStringMapToken, &m_stringMap);
  registerComponent(OxManip::OxIntegerMapToken, &m_integerMap);
  registerComponent(OxManip::OxRealMapToken, &m_realMap);
  registerComponent(OxManip::OxIntegerVectorMapToken, &m_integerVectorMap);
  registerComponent(OxManip::OxRealVectorMapToken, &m_realVectorMap);
  OxXml::registerComponentHeldBy(*this, OxManip::OxDataMapMapToken, m_dataMapMap);
}

// Nested maps come back into this method through the compound read, so the counter equals the
// number of data maps already open on this thread. With a limit of 3, the maps that find 0, 1 and
// 2 are read and a fourth level, finding 3, is refused. The refusal returns before the increment,
// which keeps increments and decrements paired.
bool OxDataMap::read(OxXmlReader& reader) {
  if (t_readDepth >= maxReadDepth()) {
    Ox::Print::instance().write(4, "OxDataMap::read(): data maps nested deeper than %u on line %d\n",
                                maxReadDepth(), reader.lineCountOfFile());
    // Outside reader mode 3, the refused element is passed over up to its matching end tag, so
    // that the enclosing map's read does not meet its contents.
    if (reader.mode() != 3) reader.nextMatchingEndTag();
    return false;
  }
  ++t_readDepth;
  bool const result = OxXmlCompoundType::read(reader);
  --t_readDepth;
  return result;
}

bool OxDataMap::write(OxXmlWriter& writer) const { return OxXmlCompoundType::write(writer); }

// The type of the value picks the overload and with it the map: 1u is stored as an integer, 1.1 as
// a real. One key can therefore hold a value in several maps at once, and adding to one leaves the
// others alone.
void OxDataMap::add(std::string const& key, std::string const& value) {
  m_stringMap.add(Key(key), OxXmlBasicType<std::string>(value));
}

void OxDataMap::add(std::string const& key, unsigned int const& value) {
  m_integerMap.add(Key(key), OxXmlBasicType<unsigned int>(value));
}

void OxDataMap::add(std::string const& key, double const& value) {
  m_realMap.add(Key(key), OxXmlBasicType<double>(value));
}

void OxDataMap::add(std::string const& key, IntegerVector const& value) {
  m_integerVectorMap.add(Key(key), value);
}

void OxDataMap::add(std::string const& key, RealVector const& value) { m_realVectorMap.add(Key(key), value); }

void OxDataMap::add(std::string const& key, OxDataMap const& value) { m_dataMapMap->add(Key(key), value); }

// On a miss this returns false and leaves out as it was, so a caller can preset a default. The
// other scalar lookups do the same.
bool OxDataMap::lookup(std::string const& key, std::string& out) const {
  OxXmlBasicType<std::string> const* value = m_stringMap.lookupPointer(lookupKey(key));
  if (!value) return false;
  out = value->value();
  return true;
}

// Only the integer map is searched and nothing is converted: in testObject(), stringKey3 is found
// as the unsigned value 1, but a lookup into a double returns false.
bool OxDataMap::lookup(std::string const& key, unsigned int& out) const {
  OxXmlBasicType<unsigned int> const* value = m_integerMap.lookupPointer(lookupKey(key));
  if (!value) return false;
  out = value->value();
  return true;
}

bool OxDataMap::lookup(std::string const& key, double& out) const {
  OxXmlBasicType<double> const* value = m_realMap.lookupPointer(lookupKey(key));
  if (!value) return false;
  out = value->value();
  return true;
}

// Copies the characters straight into the scratch key, so a literal needs no temporary
// std::string. The key must not be null.
bool OxDataMap::lookup(char const* key, double& out) const {
  OxXmlBasicType<double> const* value = m_realMap.lookupPointer(lookupKey(key));
  if (!value) return false;
  out = value->value();
  return true;
}

// Searches with the caller's key as it is, so a caller that keeps a prepared Key avoids even the
// copy into the scratch key.
bool OxDataMap::lookup(Key const& key, double& out) const {
  OxXmlBasicType<double> const* value = m_realMap.lookupPointer(key);
  if (!value) return false;
  out = value->value();
  return true;
}

bool OxDataMap::lookup(std::string const& key, IntegerVector& out) const {
  return m_integerVectorMap.lookup(lookupKey(key), out);
}

bool OxDataMap::lookup(std::string const& key, RealVector& out) const {
  return m_realVectorMap.lookup(lookupKey(key), out);
}

bool OxDataMap::lookup(std::string const& key, OxDataMap& out) const {
  return m_dataMapMap->lookup(lookupKey(key), out);
}

// The nested map is emptied, not deleted, so the pointer to it stays valid for later calls and for
// the registration.
void OxDataMap::clear() {
  m_stringMap.clear();
  m_integerMap.clear();
  m_realMap.clear();
  m_integerVectorMap.clear();
  m_realVectorMap.clear();
  m_dataMapMap->clear();
}

// Nested maps under a shared key are merged, not replaced: extending {a: {x}} by {a: {y}, b: {z}}
// gives {a: {x, y}, b: {z}}. For the five flat maps, a key held on both sides is left to the map's
// own add.
void OxDataMap::extendBy(OxDataMap const& other) {
  flatExtend(m_stringMap, other.m_stringMap);
  flatExtend(m_integerMap, other.m_integerMap);
  flatExtend(m_realMap, other.m_realMap);
  flatExtend(m_integerVectorMap, other.m_integerVectorMap);
  flatExtend(m_realVectorMap, other.m_realVectorMap);
  DataMapMap::Container& mine = m_dataMapMap->mapContainer();
  for (auto const& entry : other.m_dataMapMap->mapContainer()) {
    auto const it = mine.find(entry.first);
    if (it != mine.end())
      it->second.extendBy(entry.second);
    else
      mine.emplace(entry.first, entry.second);
  }
}

// Tests that other is contained in this map, at every level of nesting: {a: {x: 1, y: 2}}
// satisfies {a: {x: 1}}, but not the other way round. A key counts only in the map of the same
// value type.
bool OxDataMap::satisfies(OxDataMap const& other) const {
  if (!flatSatisfies(m_stringMap, other.m_stringMap) || !flatSatisfies(m_integerMap, other.m_integerMap) ||
      !flatSatisfies(m_realMap, other.m_realMap) ||
      !flatSatisfies(m_integerVectorMap, other.m_integerVectorMap) ||
      !flatSatisfies(m_realVectorMap, other.m_realVectorMap))
    return false;
  for (auto const& entry : other.m_dataMapMap->mapContainer()) {
    OxDataMap const* held = m_dataMapMap->lookupPointer(entry.first);
    if (!held || !held->satisfies(entry.second)) return false;
  }
  return true;
}

// The key names do not tell the types: stringKey3 and stringKey4 are unsigned values, stringKey5
// and stringKey6 reals.
OxDataMap OxDataMap::testObject() {
  OxDataMap map;
  map.add("stringKey1", std::string("stringValue1"));
  map.add("stringKey2", std::string("stringValue2"));
  map.add("stringKey3", 1u);
  map.add("stringKey4", 2u);
  map.add("stringKey5", 1.1);
  map.add("stringKey6", 2.2);
  return map;
}

// Function-local statics are built once, under the language's guarantee,
// before any caller reads them.
OxDataMap const& OxDataMap::yellowColor() {
  static OxDataMap const theColor =
      makeColor({{0.8, 0.8, 0.2, 1}, {0.8, 0.8, 0.4, 1}, {0.8, 0.8, 0, 1}, true, {0.4, 0.4, 0.2, 1}, 0.1, 1});
  return theColor;
}

OxDataMap const& OxDataMap::whiteColor() {
  static OxDataMap const theColor =
      makeColor({{0.9, 0.9, 0.9, 1}, {0.9, 0.9, 0.9, 1}, {0.9, 0.9, 0.9, 1}, false, {}, 5, 1});
  return theColor;
}

OxDataMap const& OxDataMap::greenColor() {
  static OxDataMap const theColor =
      makeColor({{0.1, 0.8, 0.1, 1}, {0.1, 0.8, 0.1, 1}, {0.1, 0.8, 0.1, 1}, false, {}, 5, 1});
  return theColor;
}

OxDataMap const& OxDataMap::blueColor() {
  static OxDataMap const theColor =
      makeColor({{0.1, 0.1, 0.8, 1}, {0.1, 0.1, 0.8, 1}, {0.1, 0.1, 0.8, 1}, false, {}, 5, 1});
  return theColor;
}

OxDataMap const& OxDataMap::redColor() {
  static OxDataMap const theColor =
      makeColor({{0.8, 0.1, 0.1, 1}, {0.8, 0.1, 0.1, 1}, {0.8, 0.1, 0.1, 1}, false, {}, 5, 1});
  return theColor;
}

OxDataMap const& OxDataMap::defaultManipColor() {
  static OxDataMap const theColor =
      makeColor({{0.5, 0.5, 0.6, 1}, {0.8, 0.8, 0.9, 1}, {0.4, 0.5, 0.6, 1}, false, {}, 5, 1});
  return theColor;
}

OxDataMap const& OxDataMap::boundingColor() {
  // The lambda runs once and lets the extra entry be added before the map becomes const. The final
  // 0 in the row is stored like any other value, so the render-both-sides key is present and reads
  // 0.
  static OxDataMap const theColor = [] {
    OxDataMap map =
        makeColor({{0.1, 0.1, 0.1, 0.5}, {0.3, 0.7, 0.2, 0.7}, {0.5, 0.5, 0.5, 0.5}, false, {}, 5, 0});
    map.add(OxManip::OxSurfaceTensionSpringConstantToken, 100000.0);
    return map;
  }();
  return theColor;
}
