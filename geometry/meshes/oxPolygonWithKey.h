#ifndef OX_GEOMETRY_OXPOLYGONWITHKEY_H
#define OX_GEOMETRY_OXPOLYGONWITHKEY_H

#include <string>

#include "geometry/meshes/oxPolygon.h"
#include "xml/oxXmlBasicType.h"

/// A polygon with the name of the surface property set it uses (for example
/// "Bounding" for bounding volumes): what producers hand to a mesh, which
/// groups the facets by key. XML: "surfaceKey" (the key; one word), then the
/// polygon's three index elements.
class OxPolygonWithKey : public OxPolygon {
public:
  /// Empty lists, no point collection, empty key.
  OxPolygonWithKey();
  OxPolygonWithKey(OxPolygonWithKey const& other);
  /// Takes the other's lists and key; the other becomes a default polygon
  /// with an empty key.
  OxPolygonWithKey(OxPolygonWithKey&& other) noexcept;
  ~OxPolygonWithKey() override;
  OxPolygonWithKey& operator=(OxPolygonWithKey const& other);
  OxPolygonWithKey& operator=(OxPolygonWithKey&& other) noexcept;
  /// The polygon part; the key becomes empty.
  OxPolygonWithKey& operator=(OxPolygon const& other);

  OxXmlObject* clone() const override;
  bool selfTest() const override;
  /// As the polygon's, after the key (the first word of the surfaceKey
  /// element).
  bool read(OxXmlReader& reader) override;
  bool write(OxXmlWriter& writer) const override;
  bool writeSchema(OxXmlSchema& schema) const override;
  /// False for null or an object that is not an OxPolygonWithKey.
  bool equality(OxXmlObject const* other) const override;
  OxXmlObject* newObject() const override;
  void clear() override;

  virtual std::string const& surfaceKey() const;
  virtual void setSurfaceKey(std::string key);

  bool operator==(OxPolygonWithKey const& other) const;
  bool operator!=(OxPolygonWithKey const& other) const { return !(*this == other); }

  static OxPolygonWithKey nullObject() { return OxPolygonWithKey(); }
  /// Vertex indices 3, 4, 5 and the key "testKey".
  static OxPolygonWithKey testObject();
  static OxXmlObject* creator() { return new OxPolygonWithKey(); }

private:
  OxXmlBasicType<std::string> m_SurfaceKey;
};

#endif
