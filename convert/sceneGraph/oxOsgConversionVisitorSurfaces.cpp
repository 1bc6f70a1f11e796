// The surfaces of OxOsgConversionVisitor: materials and 2-D textures of the
// state sets into property maps.
#include <osg/Image>
#include <osg/Material>
#include <osg/StateSet>
#include <osg/Texture2D>

#include "convert/sceneGraph/oxOsgConversionVisitor.h"
#include "foundCore/oxPrint.h"
#include "manipulator/model/oxDataMap.h"
#include "manipulator/oxManipTokens.h"

namespace {

// "GL_NEAREST" or "GL_LINEAR" for the filters that sample that way, else
// nothing.
char const* filterName(osg::Texture::FilterMode mode) {
  // Only the sampling within a level is kept and the choice between mipmap levels is lost:
  // LINEAR_MIPMAP_NEAREST gives "GL_LINEAR".
  switch (mode) {
    case osg::Texture::NEAREST:
    case osg::Texture::NEAREST_MIPMAP_NEAREST:
    case osg::Texture::NEAREST_MIPMAP_LINEAR:
      return "GL_NEAREST";
    case osg::Texture::LINEAR:
    case osg::Texture::LINEAR_MIPMAP_NEAREST:
    case osg::Texture::LINEAR_MIPMAP_LINEAR:
      return "GL_LINEAR";
  }
  return nullptr;
}

// The four keys must come in the order red, green, blue, alpha, matching components 0 to 3 of the
// color.
void addColor(OxDataMap& surface, osg::Vec4 const& color, std::string const& red, std::string const& green,
              std::string const& blue, std::string const& alpha) {
  surface.add(red, double(color[0]));
  surface.add(green, double(color[1]));
  surface.add(blue, double(color[2]));
  surface.add(alpha, double(color[3]));
}

}  // namespace

void OxOsgConversionVisitor::convertStateSetToSurface(osg::StateSet const* stateSet, OxDataMap& surface) {
  if (stateSet == nullptr) return;
  // The cast gives null when the state set has no material, and both helpers take null as nothing
  // to add. So a state set may supply a material, a texture, both or neither.
  convertMaterialToSurface(
      dynamic_cast<osg::Material const*>(stateSet->getAttribute(osg::StateAttribute::MATERIAL, 0)), surface);
  convertTextureToSurface(getTexture(stateSet), surface);
}

void OxOsgConversionVisitor::convertMaterialToSurface(osg::Material const* material, OxDataMap& surface) {
  using namespace OxManip;
  if (material == nullptr) return;
  // Asked for both faces, the library returns the front values, even where the back ones differ.
  osg::Material::Face const face = osg::Material::FRONT_AND_BACK;
  addColor(surface, material->getAmbient(face), OxAmbientRedToken, OxAmbientGreenToken, OxAmbientBlueToken,
           OxAmbientAlphaToken);
  addColor(surface, material->getDiffuse(face), OxDiffuseRedToken, OxDiffuseGreenToken, OxDiffuseBlueToken,
           OxDiffuseAlphaToken);
  addColor(surface, material->getSpecular(face), OxSpecularRedToken, OxSpecularGreenToken,
           OxSpecularBlueToken, OxSpecularAlphaToken);
  addColor(surface, material->getEmission(face), OxEmissionRedToken, OxEmissionGreenToken,
           OxEmissionBlueToken, OxEmissionAlphaToken);
  surface.add(OxShininessToken, double(material->getShininess(face)));
  // Set together with a material only; a state set without one adds no entry about sides.
  surface.add(OxRenderBothSidesToken, 1u);
}

osg::Texture2D const* OxOsgConversionVisitor::getTexture(osg::StateSet const* stateSet) {
  if (stateSet == nullptr) return nullptr;
  osg::StateSet::TextureAttributeList const& attributes = stateSet->getTextureAttributeList();
  if (attributes.empty()) return nullptr;
  // The list is indexed by texture unit, so its size reaches up to the highest unit in use. Only a
  // texture on unit 0 gets past this test.
  if (attributes.size() > 1) {
    Ox::Print::instance().write(4, "Do not know how to handle more than one texture!\n");
    return nullptr;
  }
  osg::StateSet::TextureModeList const& modes = stateSet->getTextureModeList();
  if (modes.size() != 1) {
    Ox::Print::instance().write(4, "Must have exactly one texture mode!\n");
    return nullptr;
  }
  // The texture counts only if 2-D texturing is set to exactly ON for unit 0. A missing mode,
  // another value or an empty attribute map gives null without a message.
  auto const on = modes[0].find(GL_TEXTURE_2D);
  if (on == modes[0].end() || on->second != osg::StateAttribute::ON || attributes[0].empty()) return nullptr;
  // Takes the first attribute of the unit; the cast turns any other kind of attribute into null.
  return dynamic_cast<osg::Texture2D const*>(attributes[0].begin()->second.first.get());
}

void OxOsgConversionVisitor::convertTextureToSurface(osg::Texture2D const* texture, OxDataMap& surface) {
  using namespace OxManip;
  // Without an image there is no file name to record, so the filters are left out as well.
  if (texture == nullptr || texture->getImage() == nullptr) return;
  surface.add(OxTextureFilenameToken, texture->getImage()->getFileName());
  if (char const* name = filterName(texture->getFilter(osg::Texture::MIN_FILTER)))
    surface.add(OxGLTextureMinFilterToken, std::string(name));
  if (char const* name = filterName(texture->getFilter(osg::Texture::MAG_FILTER)))
    surface.add(OxGLTextureMagFilterToken, std::string(name));
}

void OxOsgConversionVisitor::getSurfaces(osg::ref_ptr<osg::Geometry> geometry, OxDataMap const& geodeSurface,
                                         SurfaceMap& surfaces) {
  // Works on a copy, so the geode's surface stays unchanged for its other geometries. The
  // geometry's own state is added on top of it; if it has none, or the geometry is null, the
  // geode's surface is added alone.
  OxDataMap surface(geodeSurface);
  if (geometry) convertStateSetToSurface(geometry->getStateSet(), surface);
  surfaces.add(OxXmlBasicType<std::string>(""), surface);
}
