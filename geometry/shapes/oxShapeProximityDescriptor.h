#ifndef OX_GEOMETRY_OXSHAPEPROXIMITYDESCRIPTOR_H
#define OX_GEOMETRY_OXSHAPEPROXIMITYDESCRIPTOR_H

#include "geometry/shapes/oxStateCacheKey.h"
#include "xml/oxXmlCompoundType.h"

class OxStatedSystem;

/// What the pair dispatch hands to a shape's own distance operations: the key
/// of the shape that computes (key1), the key of the other shape (key2) and
/// the stated system of both (not owned). In memory only: the XML form is
/// empty and reading one changes nothing.
class OxShapeProximityDescriptor : public OxXmlCompoundType {
public:
  /// Both keys invalid, no stated system.
  OxShapeProximityDescriptor() = default;
  OxShapeProximityDescriptor(OxShapeStateCacheKey const& key1, OxShapeStateCacheKey const& key2)
      : m_key1(key1), m_key2(key2) {}
  OxShapeProximityDescriptor(OxShapeProximityDescriptor const& other);
  ~OxShapeProximityDescriptor() override;
  OxShapeProximityDescriptor& operator=(OxShapeProximityDescriptor const& other);

  OxXmlObject* clone() const override;
  bool selfTest() const override;
  bool xmlInit() override;
  bool read(OxXmlReader& reader) override;
  bool write(OxXmlWriter& writer) const override;
  bool equality(OxXmlObject const* other) const override;
  OxXmlObject* newObject() const override;
  void registerComponents() override;

  virtual OxShapeStateCacheKey const& key1() const { return m_key1; }
  virtual void setKey1(OxShapeStateCacheKey const& key) { m_key1 = key; }
  virtual OxShapeStateCacheKey const& key2() const { return m_key2; }
  virtual void setKey2(OxShapeStateCacheKey const& key) { m_key2 = key; }
  virtual OxStatedSystem const* statedSystem() const { return m_statedSystem; }
  virtual void setStatedSystem(OxStatedSystem const* system) { m_statedSystem = system; }

  /// Both keys and the stated-system pointer.
  bool operator==(OxShapeProximityDescriptor const& other) const;
  bool operator!=(OxShapeProximityDescriptor const& other) const { return !(*this == other); }

  static OxShapeProximityDescriptor nullObject() { return OxShapeProximityDescriptor(); }
  static OxShapeProximityDescriptor testObject() { return OxShapeProximityDescriptor(); }
  static OxXmlObject* creator() { return new OxShapeProximityDescriptor(); }

private:
  OxShapeStateCacheKey m_key1;
  OxShapeStateCacheKey m_key2;
  OxStatedSystem const* m_statedSystem = nullptr;
};

#endif
