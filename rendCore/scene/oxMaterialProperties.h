#ifndef OX_RENDCORE_SCENE_OXMATERIALPROPERTIES_H
#define OX_RENDCORE_SCENE_OXMATERIALPROPERTIES_H

#include <osg/Vec4f>
#include <string>

#include "rendCore/scene/oxSGTexture.h"

namespace osg {
class StateSet;
}

class OxDataMap;

/// The display state of a surface: a material of four colours and a
/// shininess, two-sided drawing, blending for translucent colours and an
/// optional texture, read from a surface data map ("oxAmbientRed" ...
/// "oxRenderBothSides") and written into a scene-graph state set. Colours
/// are RGBA; the defaults are opaque black with shininess 0. A value; the
/// texture may be shared with others through the texture cache.
class OxMaterialProperties {
public:
  OxMaterialProperties();
  OxMaterialProperties(OxMaterialProperties const&) = default;
  OxMaterialProperties& operator=(OxMaterialProperties const&) = default;
  virtual ~OxMaterialProperties() = default;

  /// Every colour component, the shininess, the texture, its file name and
  /// both flags; a NaN component never equals.
  bool operator==(OxMaterialProperties const& other) const;
  bool operator!=(OxMaterialProperties const& other) const { return !(*this == other); }

  /// A default object equals its copy.
  virtual bool selfTest() const;
  /// Reads the surface keys; absent keys keep their members. The material
  /// counts as set when any colour or shininess key is present. A named
  /// texture file is loaded with its rows flipped; a file that cannot be
  /// read leaves the surface untextured (the loader reports it).
  virtual void load(OxDataMap const& map);
  /// Ambient, diffuse and specular (r, g, b, 1) in single precision,
  /// shininess 1; the material counts as set.
  virtual void set(double r, double g, double b);
  virtual void getDiffuseColor(osg::Vec4f& color) const;
  virtual void setTexture(OxSGTexture const& texture);
  virtual OxSGTexture const& getTexture() const;
  virtual bool renderBothSides() const;
  virtual void setRenderBothSides(bool on);
  /// Merges the texture's state, switches culling off for two-sided
  /// surfaces, puts translucent surfaces (diffuse alpha below 1) in the
  /// transparent bin with blending, and attaches a material "oxMaterial"
  /// with lighting when the material is set. Without any colour key the
  /// drawable keeps its parents' lighting and material.
  virtual void setState(osg::StateSet* stateSet) const;

  double shininess() const { return m_shininess; }
  std::string const& textureFileName() const { return m_textureFileName; }
  double const* ambient() const { return m_ambient; }
  double const* diffuse() const { return m_diffuse; }
  double const* specular() const { return m_specular; }
  double const* emission() const { return m_emission; }
  bool materialSet() const { return m_materialSet; }

private:
  double m_shininess = 0.0;
  OxSGTexture m_texture;
  std::string m_textureFileName;
  double m_ambient[4] = {0.0, 0.0, 0.0, 1.0};
  double m_diffuse[4] = {0.0, 0.0, 0.0, 1.0};
  double m_specular[4] = {0.0, 0.0, 0.0, 1.0};
  double m_emission[4] = {0.0, 0.0, 0.0, 1.0};
  bool m_renderBothSides = false;
  bool m_materialSet = false;
};

#endif
