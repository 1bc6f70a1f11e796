#ifndef OX_MANIPULATOR_OXDATAMAP_H
#define OX_MANIPULATOR_OXDATAMAP_H

#include <string>

#include "xml/oxXmlBasicType.h"
#include "xml/oxXmlCompoundType.h"
#include "xml/oxXmlMapType.h"
#include "xml/oxXmlVectorType.h"

/// A typed property set: named values under free-form string keys, in six
/// separate maps (strings, unsigned 32-bit integers, reals, integer vectors,
/// real vectors and nested data maps). One key may stand in several maps at
/// once with unrelated values; the type of the value given to add() or
/// lookup() chooses the map. The class knows nothing of what a key means (the
/// well-known surface keys are the OxManip key constants).
///
/// The nested maps are held through an owned pointer that is never null while
/// the object lives; copies are deep. A document nested deeper than
/// maxReadDepth() data maps is refused with a message at that depth.
class OxDataMap : public OxXmlCompoundType {
public:
  typedef OxXmlBasicType<std::string> Key;
  typedef OxXmlVectorType<OxXmlBasicType<unsigned int> > IntegerVector;
  typedef OxXmlVectorType<OxXmlBasicType<double> > RealVector;
  typedef OxXmlMapType<Key, OxXmlBasicType<std::string> > StringMap;
  typedef OxXmlMapType<Key, OxXmlBasicType<unsigned int> > IntegerMap;
  typedef OxXmlMapType<Key, OxXmlBasicType<double> > RealMap;
  typedef OxXmlMapType<Key, IntegerVector> IntegerVectorMap;
  typedef OxXmlMapType<Key, RealVector> RealVectorMap;
  typedef OxXmlMapType<Key, OxDataMap> DataMapMap;

  OxDataMap();
  OxDataMap(OxDataMap const& other);
  ~OxDataMap() override;
  /// Copies all six maps deeply; self-assignment does nothing.
  OxDataMap& operator=(OxDataMap const& other);

  OxXmlObject* clone() const override;
  bool selfTest() const override;
  bool xmlInit() override;
  bool read(OxXmlReader& reader) override;
  bool write(OxXmlWriter& writer) const override;
  bool equality(OxXmlObject const* other) const override;
  OxXmlObject* newObject() const override;
  void registerComponents() override;

  /// Inserts the entry, or replaces the value of a key already in that map.
  virtual void add(std::string const& key, std::string const& value);
  virtual void add(std::string const& key, unsigned int const& value);
  virtual void add(std::string const& key, double const& value);
  virtual void add(std::string const& key, IntegerVector const& value);
  virtual void add(std::string const& key, RealVector const& value);
  virtual void add(std::string const& key, OxDataMap const& value);
  /// Copies the stored value into out and returns true; false, out
  /// untouched, when the key is absent from that map.
  virtual bool lookup(std::string const& key, std::string& out) const;
  virtual bool lookup(std::string const& key, unsigned int& out) const;
  virtual bool lookup(std::string const& key, double& out) const;
  /// As the string form, for a key given as text (no string is made).
  bool lookup(char const* key, double& out) const;
  /// The same with a key built once by the caller: a lookup that runs per
  /// step with a long key then allocates nothing.
  bool lookup(Key const& key, double& out) const;
  virtual bool lookup(std::string const& key, IntegerVector& out) const;
  virtual bool lookup(std::string const& key, RealVector& out) const;
  virtual bool lookup(std::string const& key, OxDataMap& out) const;
  /// Empties all six maps; the nested map stays allocated.
  virtual void clear();
  /// Recursive merge in which other wins: flat entries are added (replacing
  /// equal keys), nested maps under a key held by both are merged.
  virtual void extendBy(OxDataMap const& other);
  /// True when every entry of other (recursively) is held here with an
  /// exactly equal value; an empty other is satisfied by any map.
  virtual bool satisfies(OxDataMap const& other) const;

  /// Base parts and all six maps equal, values compared exactly.
  bool operator==(OxDataMap const& other) const;
  bool operator!=(OxDataMap const& other) const { return !(*this == other); }

  // Built-in surface property sets: each is built on its first call and
  // shared from then on; callers copy it.
  static OxDataMap const& yellowColor();
  static OxDataMap const& whiteColor();
  static OxDataMap const& greenColor();
  static OxDataMap const& blueColor();
  static OxDataMap const& redColor();
  static OxDataMap const& defaultManipColor();
  static OxDataMap const& boundingColor();

  static OxDataMap nullObject() { return OxDataMap(); }
  static OxDataMap testObject();
  static OxXmlObject* creator() { return new OxDataMap(); }

  /// Nesting depth of data maps that read() accepts.
  static unsigned int maxReadDepth() { return 256; }

private:
  StringMap m_stringMap;
  IntegerMap m_integerMap;
  RealMap m_realMap;
  IntegerVectorMap m_integerVectorMap;
  RealVectorMap m_realVectorMap;
  DataMapMap* m_dataMapMap;
};

extern template class OxXmlMapType<OxXmlBasicType<std::string>, OxDataMap>;

#endif
