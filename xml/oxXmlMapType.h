#ifndef OX_XML_MAP_TYPE_H
#define OX_XML_MAP_TYPE_H

#include <iterator>
#include <map>
#include <string>
#include <type_traits>

#include "foundCore/oxPrint.h"
#include "xml/oxToken.h"
#include "xml/oxXmlBasicType.h"
#include "xml/oxXmlContainerDetail.h"
#include "xml/oxXmlObject.h"
#include "xml/oxXmlObjectVisitorTemplates.h"
#include "xml/oxXmlReader.h"
#include "xml/oxXmlSchema.h"
#include "xml/oxXmlSchemaTypes.h"
#include "xml/oxXmlVectorType.h"
#include "xml/oxXmlWriter.h"

/// A table of unique keys, each with one value, ordered by the key's
/// operator<, that reads and writes itself as one "element" child per entry
/// holding "key" and "value" (taken by position, whatever their names).
/// Reading starts from an empty table; a repeated key keeps the last value.
/// A child other than "element" is reported, skipped as a whole and makes
/// read() false; the entries around it are stored.
template <class K, class V>
class OxXmlMapType : public OxXmlObject {
public:
  using Container = std::map<K, V>;

  OxXmlMapType() = default;
  OxXmlMapType(K key, V value) { add(key, value); }
  /// Copies the entries; the copy is specified and not initialised.
  OxXmlMapType(const OxXmlMapType& other) : OxXmlObject(other), m_map(other.m_map) {}
  ~OxXmlMapType() override = default;

  OxXmlMapType& operator=(const OxXmlMapType& other) {
    if (this != &other) {
      OxXmlObject::operator=(other);
      m_map = other.m_map;
    }
    return *this;
  }

  /// Sizes, then keys and values pairwise in key order.
  bool operator==(const OxXmlMapType& other) const {
    if (!OxXmlObject::operator==(other) || m_map.size() != other.m_map.size()) return false;
    for (auto a = m_map.begin(), b = other.m_map.begin(); a != m_map.end(); ++a, ++b)
      if (!(a->first == b->first) || !(a->second == b->second)) return false;
    return true;
  }
  bool operator!=(const OxXmlMapType& other) const { return !(*this == other); }

  void accept(OxXmlObjectVisitor* visitor) override { visitor->visit(this); }
  OxXmlObject* clone() const override { return new OxXmlMapType(*this); }
  bool selfTest() const override { return true; }
  bool read(OxXmlReader& reader) override;
  bool write(OxXmlWriter& writer) const override;
  bool writeSchema(OxXmlSchema& schema) const override;
  /// False for null and for an object that is not this map type (or derived).
  bool equality(const OxXmlObject* other) const override {
    const auto* map = dynamic_cast<const OxXmlMapType*>(other);
    return map && *this == *map;
  }
  OxXmlObject* newObject() const override { return new OxXmlMapType(); }

  /// False, `out` untouched, when the key is absent.
  virtual bool lookup(const K& key, V& out) const {
    const V* value = lookupPointer(key);
    if (!value) return false;
    out = *value;
    return true;
  }
  /// The stored value, or null when the key is absent.
  virtual const V* lookupPointer(const K& key) const {
    const auto it = m_map.find(key);
    return it == m_map.end() ? nullptr : &it->second;
  }
  /// Inserts the key when absent (keeping an existing key object), then
  /// assigns the value.
  virtual void add(const K& key, const V& value) {
    auto it = m_map.find(key);
    if (it == m_map.end()) it = m_map.emplace(key, V()).first;
    it->second = value;
  }
  virtual bool erase(const K& key) { return m_map.erase(key) > 0; }
  virtual void clear() { m_map.clear(); }
  virtual const Container& mapContainer() const { return m_map; }
  virtual Container& mapContainer() { return m_map; }
  /// The 0-based position of the key in key order; false with index = size()
  /// when absent.
  virtual bool keyIndex(const K& key, unsigned int& index) const {
    index = 0;
    for (auto it = m_map.begin(); it != m_map.end(); ++it, ++index)
      if (it->first == key) return true;
    return false;
  }
  /// The key at a 0-based position in key order; false, key untouched, when
  /// index is not below size().
  virtual bool indexKey(const unsigned int& index, K& key) const {
    if (index >= m_map.size()) return false;
    auto it = m_map.begin();
    std::advance(it, index);
    key = it->first;
    return true;
  }
  virtual unsigned int size() const { return static_cast<unsigned int>(m_map.size()); }
  /// The key made from the text "testValue".
  virtual K testKey() const {
    if constexpr (std::is_constructible_v<K, std::string>)
      return K(std::string("testValue"));
    else if constexpr (std::is_base_of_v<OxBaseXmlBasicType, K>) {
      K key;
      key.setValueFromString("testValue");
      return key;
    } else
      return K();
  }
  virtual V testValue() const { return V(); }

  static Container nullObject() { return Container(); }

private:
  /// The entry of `key` holding the default value, inserted when absent.
  /// Documents list their keys in ascending order, so a key after the last
  /// one is placed without a search.
  V& defaultEntry(const K& key) {
    if (m_map.empty() || m_map.rbegin()->first < key)
      return m_map.emplace_hint(m_map.end(), key, V())->second;
    V& value = m_map[key];
    value = V();
    return value;
  }

  Container m_map;
};

template <class K, class V>
bool OxXmlMapType<K, V>::write(OxXmlWriter& writer) const {
  const bool result = OxXmlObject::write(writer);
  for (const auto& entry : m_map) {
    writer.writeStartTagUsingParentNamespace(OxXml::OxElementToken);
    writer.writeStartTagUsingParentNamespace(OxXml::OxKeyToken);
    entry.first.write(writer);
    writer.writeEndTag();
    writer.writeStartTagUsingParentNamespace(OxXml::OxValueToken);
    entry.second.write(writer);
    writer.writeEndTag();
    writer.writeEndTag();
  }
  return result;
}

template <class K, class V>
bool OxXmlMapType<K, V>::read(OxXmlReader& reader) {
  bool result = OxXmlObject::read(reader);
  m_map.clear();
  if (!result || reader.mode() == 3) return result;
  K key;
  int event = reader.readXml();
  for (; event == 1 || event == 3; event = reader.readXml()) {
    if (!(reader.element() == OxXml::OxElementToken)) {
      OxXmlContainerDetail::reportMapFormat(reader);
      Ox::Print::instance().write(4, "\tExpected %s but received %s.", OxXml::OxElementToken.c_str(),
                                  reader.element().c_str());
      result = false;
      // The unexpected child is skipped as a whole, up to its own end tag.
      if (event == 1) reader.nextMatchingEndTag();
      continue;
    }
    // An entry without children, or without a value, has ended already.
    if (event == 3 || !OxXmlContainerDetail::isChild(reader.readXml())) {
      OxXmlContainerDetail::reportMapFormat(reader);
      continue;
    }
    result = key.read(reader) && result;
    V& value = defaultEntry(key);
    if (!OxXmlContainerDetail::isChild(reader.readXml())) {
      OxXmlContainerDetail::reportMapFormat(reader);
      continue;
    }
    result = value.read(reader) && result;
    int entryEvent = reader.readXml();
    if (entryEvent != 2) {
      OxXmlContainerDetail::reportMapFormat(reader);
      // Surplus children are skipped up to the entry's end tag.
      for (; OxXmlContainerDetail::isChild(entryEvent); entryEvent = reader.readXml())
        if (entryEvent == 1) reader.nextMatchingEndTag();
    }
  }
  return result;
}

template <class K, class V>
bool OxXmlMapType<K, V>::writeSchema(OxXmlSchema& schema) const {
  const bool result = OxXmlObject::writeSchema(schema);
  schema.writeStartTagUsingParentNamespace(OxXml::OxElementToken.localName(),
                                           OxXmlSchemaElementType::XML_STARTTAG_REPEATED);
  schema.writeStartTagUsingParentNamespace(OxXml::OxKeyToken.localName(),
                                           OxXmlSchemaElementType::XML_STARTTAG_SINGLE);
  K().writeSchema(schema);
  schema.writeEndTag();
  schema.writeStartTagUsingParentNamespace(OxXml::OxValueToken.localName(),
                                           OxXmlSchemaElementType::XML_STARTTAG_SINGLE);
  V().writeSchema(schema);
  schema.writeEndTag();
  schema.writeEndTag();
  return result;
}

// Built once, in oxXml.
extern template class OxXmlMapType<OxXmlBasicType<std::string>, OxXmlBasicType<bool> >;
extern template class OxXmlMapType<OxXmlBasicType<std::string>, OxXmlBasicType<int> >;
extern template class OxXmlMapType<OxXmlBasicType<std::string>, OxXmlBasicType<unsigned int> >;
extern template class OxXmlMapType<OxXmlBasicType<std::string>, OxXmlBasicType<double> >;
extern template class OxXmlMapType<OxXmlBasicType<std::string>, OxXmlBasicType<std::string> >;
extern template class OxXmlMapType<OxXmlBasicType<std::string>,
                                   OxXmlVectorType<OxXmlBasicType<unsigned int> > >;
extern template class OxXmlMapType<OxXmlBasicType<std::string>, OxXmlVectorType<OxXmlBasicType<double> > >;
extern template class OxXmlMapType<OxXmlBasicType<std::string>,
                                   OxXmlMapType<OxXmlBasicType<std::string>, OxXmlBasicType<bool> > >;
extern template class OxXmlMapType<OxXmlBasicType<std::string>,
                                   OxXmlMapType<OxXmlBasicType<std::string>, OxXmlBasicType<double> > >;

#endif
