/*
 * Turns a surface description into scene-graph state. load fills the colours, shininess, texture
 * and flags from a data map, while set gives a plain colour without one; setState then writes the
 * result into a state set and leaves this object unchanged. m_materialSet links the two sides:
 * load and set decide it, and setState attaches a material and lighting only when it is true.
 * Colours are kept as doubles and narrowed to floats on the way out.
 */
#include "rendCore/scene/oxMaterialProperties.h"

#include <GL/gl.h>

#include <osg/Material>
#include <osg/StateSet>

#include "manipulator/model/oxDataMap.h"
#include "manipulator/model/oxScalarCode.h"

namespace {

// The rows follow the order of the colours array in load, and the columns are the RGBA components;
// reordering either one alone would send values to the wrong member.
char const* const ColourKeys[4][4] = {
    {"oxAmbientRed", "oxAmbientGreen", "oxAmbientBlue", "oxAmbientAlpha"},
    {"oxDiffuseRed", "oxDiffuseGreen", "oxDiffuseBlue", "oxDiffuseAlpha"},
    {"oxSpecularRed", "oxSpecularGreen", "oxSpecularBlue", "oxSpecularAlpha"},
    {"oxEmissionRed", "oxEmissionGreen", "oxEmissionBlue", "oxEmissionAlpha"},
};

// Any name not listed gives GL_DECAL. load asks only when the key is present, so a missing key
// keeps the default of OxTextureParameters instead.
unsigned int environmentMode(std::string const& name) {
  if (name == "GL_REPLACE") return GL_REPLACE;
  if (name == "GL_MODULATE") return GL_MODULATE;
  if (name == "GL_BLEND") return GL_BLEND;
  if (name == "GL_ADD") return GL_ADD;
  return GL_DECAL;
}

// Every name but GL_NEAREST becomes GL_LINEAR, so a mipmap name such as GL_LINEAR_MIPMAP_LINEAR
// also ends as plain GL_LINEAR.
unsigned int filter(std::string const& name) { return name == "GL_NEAREST" ? GL_NEAREST : GL_LINEAR; }

osg::Vec4 narrowed(double const* c) {
  return osg::Vec4(static_cast<float>(c[0]), static_cast<float>(c[1]), static_cast<float>(c[2]),
                   static_cast<float>(c[3]));
}

bool sameComponents(double const* a, double const* b) {
  for (int i = 0; i < 4; ++i)
    if (!(a[i] == b[i])) return false;
  return true;
}

}  // namespace

OxMaterialProperties::OxMaterialProperties() = default;

bool OxMaterialProperties::operator==(OxMaterialProperties const& other) const {
  return sameComponents(m_ambient, other.m_ambient) && sameComponents(m_diffuse, other.m_diffuse) &&
         sameComponents(m_specular, other.m_specular) && sameComponents(m_emission, other.m_emission) &&
         m_shininess == other.m_shininess && m_texture == other.m_texture &&
         m_textureFileName == other.m_textureFileName && m_renderBothSides == other.m_renderBothSides &&
         m_materialSet == other.m_materialSet;
}

bool OxMaterialProperties::selfTest() const {
  OxMaterialProperties first;
  OxMaterialProperties second(first);
  return first == second;
}

void OxMaterialProperties::load(OxDataMap const& map) {
  double* const colours[4] = {m_ambient, m_diffuse, m_specular, m_emission};
  bool found = false;
  // The lookup stands left of the ||, so it runs for every key; with found first, short-circuiting
  // would skip all keys after the first hit.
  for (int c = 0; c < 4; ++c)
    for (int k = 0; k < 4; ++k) found = map.lookup(ColourKeys[c][k], colours[c][k]) || found;
  found = map.lookup("oxShininess", m_shininess) || found;
  // Replaced, not accumulated: a map without any colour or shininess key clears a flag raised by
  // an earlier set, although the colours stay. Texture keys do not count.
  m_materialSet = found;

  OxTextureParameters parameters;
  std::string text;
  if (map.lookup(std::string("oxTextureEnvironmentMode"), text))
    parameters.setApplyType(environmentMode(text));
  if (map.lookup(std::string("oxTextureMinFilter"), text)) parameters.setMinFilterType(filter(text));
  if (map.lookup(std::string("oxTextureMagFilter"), text)) parameters.setMagFilterType(filter(text));
  parameters.setTextureType(GL_TEXTURE_2D);
  map.lookup(std::string("oxTextureFilename"), m_textureFileName);
  // The parameters go in with the load, so they must be complete by now. The name may also stem
  // from an earlier load, in which case that file is loaded again.
  if (!m_textureFileName.empty()) m_texture.loadFromFile(m_textureFileName, parameters, OxImage::BottomUp);

  unsigned int bothSides = 0;
  if (map.lookup(std::string("oxRenderBothSides"), bothSides)) m_renderBothSides = bothSides != 0;
}

// Scalar code: vectorised, the rounding of red and green to single precision is lost.
OX_SCALAR_CODE void OxMaterialProperties::set(double r, double g, double b) {
  // The trip through floats is intended: 0.1 is stored as about 0.1000000015. Emission and texture
  // are not touched, and the alpha of 1 keeps setState from blending.
  osg::Vec4f const rgb(static_cast<float>(r), static_cast<float>(g), static_cast<float>(b), 1.0f);
  for (double* colour : {m_ambient, m_diffuse, m_specular})
    for (int i = 0; i < 4; ++i) colour[i] = rgb[i];
  m_shininess = 1.0;
  m_materialSet = true;
}

void OxMaterialProperties::getDiffuseColor(osg::Vec4f& color) const { color = narrowed(m_diffuse); }

void OxMaterialProperties::setTexture(OxSGTexture const& texture) { m_texture = texture; }

OxSGTexture const& OxMaterialProperties::getTexture() const { return m_texture; }

bool OxMaterialProperties::renderBothSides() const { return m_renderBothSides; }

void OxMaterialProperties::setRenderBothSides(bool on) { m_renderBothSides = on; }

void OxMaterialProperties::setState(osg::StateSet* stateSet) const {
  if (stateSet == nullptr) return;
  // Merged first, so the modes set below win over those the texture state brings along.
  if (osg::StateSet const* textureState = m_texture.getState()) stateSet->merge(*textureState);
  if (m_renderBothSides) stateSet->setMode(GL_CULL_FACE, osg::StateAttribute::OFF);
  // Translucent surfaces have to be drawn after the opaque ones to blend with what lies behind
  // them, hence the bin as well as the mode. An alpha of 0.5 qualifies, exactly 1 does not.
  if (m_diffuse[3] < 1.0) {
    stateSet->setRenderingHint(osg::StateSet::TRANSPARENT_BIN);
    stateSet->setMode(GL_BLEND, osg::StateAttribute::ON);
  }
  if (m_materialSet) {
    // A new material for each call, so state sets filled from the same object do not share one.
    osg::ref_ptr<osg::Material> material = new osg::Material;
    material->setName("oxMaterial");
    // With colour tracking off, vertex colours cannot replace the material colours set below.
    material->setColorMode(osg::Material::OFF);
    material->setAmbient(osg::Material::FRONT_AND_BACK, narrowed(m_ambient));
    material->setDiffuse(osg::Material::FRONT_AND_BACK, narrowed(m_diffuse));
    material->setSpecular(osg::Material::FRONT_AND_BACK, narrowed(m_specular));
    material->setEmission(osg::Material::FRONT_AND_BACK, narrowed(m_emission));
    material->setShininess(osg::Material::FRONT_AND_BACK, static_cast<float>(m_shininess));
    stateSet->setAttributeAndModes(material.get(), osg::StateAttribute::ON);
    stateSet->setMode(GL_LIGHTING, osg::StateAttribute::ON);
  }
}
