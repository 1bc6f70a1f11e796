/*
 * Checks how material properties are read from a data map and written to an osg::StateSet. load
 * looks up the keys it knows and falls back to defaults for the rest; setState then adds only what
 * was asked for, so untouched modes keep reading as INHERIT. Colours and textures are independent:
 * a colour key marks the material as set, while a texture file name alone does not.
 */
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <limits>
#include <osg/Material>
#include <osg/StateSet>

#include "manipulator/model/oxDataMap.h"
#include "rendCore/scene/oxMaterialProperties.h"
#include "tests/rendCore/oxRendCoreTestImages.h"

namespace {

// Returns null when the state set has no material, since the cast passes a null attribute through.
// Tests use this to show that none was added.
osg::Material const* materialOf(osg::StateSet const& state) {
  return dynamic_cast<osg::Material const*>(state.getAttribute(osg::StateAttribute::MATERIAL));
}

}  // namespace

TEST(OxMaterialProperties, AnEmptyMapAddsNothing) {
  OxMaterialProperties material;
  EXPECT_TRUE(material.selfTest());
  material.load(OxDataMap());
  EXPECT_FALSE(material.materialSet());
  // Loading an empty map leaves the object equal to a fresh one.
  EXPECT_EQ(material, OxMaterialProperties());
  osg::ref_ptr<osg::StateSet> state = new osg::StateSet;
  material.setState(state.get());
  EXPECT_TRUE(state->getAttributeList().empty());
  EXPECT_TRUE(state->getModeList().empty());
  EXPECT_EQ(state->getRenderingHint(), osg::StateSet::DEFAULT_BIN);
}

TEST(OxMaterialProperties, ATranslucentDiffuseColourBlends) {
  OxDataMap map;
  // One colour key is enough to create a material. The colour channels not given stay 0, hence the
  // expected diffuse (0, 0, 0, 0.5).
  map.add("oxDiffuseAlpha", 0.5);
  OxMaterialProperties material;
  material.load(map);
  EXPECT_TRUE(material.materialSet());
  osg::ref_ptr<osg::StateSet> state = new osg::StateSet;
  material.setState(state.get());
  // An alpha below 1 needs both the blend mode and the transparent bin, which OSG draws after the
  // opaque one and sorts by depth.
  EXPECT_EQ(state->getRenderingHint(), osg::StateSet::TRANSPARENT_BIN);
  EXPECT_EQ(state->getMode(GL_BLEND), osg::StateAttribute::ON);
  EXPECT_EQ(state->getMode(GL_LIGHTING), osg::StateAttribute::ON);
  osg::Material const* sgMaterial = materialOf(*state);
  ASSERT_NE(sgMaterial, nullptr);
  EXPECT_EQ(sgMaterial->getName(), "oxMaterial");
  EXPECT_EQ(sgMaterial->getDiffuse(osg::Material::FRONT), osg::Vec4(0.0f, 0.0f, 0.0f, 0.5f));
  EXPECT_EQ(sgMaterial->getDiffuse(osg::Material::BACK), osg::Vec4(0.0f, 0.0f, 0.0f, 0.5f));
  // With the colour mode off, vertex colours do not replace the material's colours.
  EXPECT_EQ(sgMaterial->getColorMode(), osg::Material::OFF);
  EXPECT_EQ(state->getMode(GL_CULL_FACE), osg::StateAttribute::INHERIT);

  // A later load without colour keys takes the material away again.
  material.load(OxDataMap());
  EXPECT_FALSE(material.materialSet());
}

TEST(OxMaterialProperties, ReadsEveryColourAndBothSides) {
  OxDataMap map;
  map.add("oxAmbientGreen", 0.25);
  map.add("oxSpecularBlue", 0.75);
  map.add("oxEmissionRed", 0.125);
  map.add("oxShininess", 20.0);
  // The key holds an unsigned number, and 2 counts as true just as 1 would.
  map.add("oxRenderBothSides", 2u);
  OxMaterialProperties material;
  material.load(map);
  EXPECT_EQ(material.ambient()[1], 0.25);
  EXPECT_EQ(material.specular()[2], 0.75);
  EXPECT_EQ(material.emission()[0], 0.125);
  EXPECT_EQ(material.shininess(), 20.0);
  EXPECT_TRUE(material.renderBothSides());
  osg::ref_ptr<osg::StateSet> state = new osg::StateSet;
  material.setState(state.get());
  // Back faces become visible by turning culling off explicitly; without the key the mode is left
  // to the parent state.
  EXPECT_EQ(state->getMode(GL_CULL_FACE), osg::StateAttribute::OFF);
  // No alpha was given, so the diffuse alpha is 1 and nothing blends.
  EXPECT_EQ(state->getMode(GL_BLEND), osg::StateAttribute::INHERIT);
  osg::Material const* sgMaterial = materialOf(*state);
  ASSERT_NE(sgMaterial, nullptr);
  EXPECT_EQ(sgMaterial->getShininess(osg::Material::FRONT), 20.0f);
  EXPECT_EQ(sgMaterial->getEmission(osg::Material::BACK), osg::Vec4(0.125f, 0.0f, 0.0f, 1.0f));
}

TEST(OxMaterialProperties, SetNarrowsToSinglePrecision) {
  OxMaterialProperties material;
  material.set(0.1, 0.2, 0.3);
  // set gives the same colour to these three and leaves the emission black.
  for (double const* colour : {material.ambient(), material.diffuse(), material.specular()}) {
    EXPECT_EQ(colour[0], static_cast<double>(0.1f));
    EXPECT_EQ(colour[1], static_cast<double>(0.2f));
    EXPECT_EQ(colour[2], static_cast<double>(0.3f));
    // 0.1f widened to double is about 0.1000000015, so a comparison with the double 0.1 has to
    // fail.
    EXPECT_NE(colour[0], 0.1);
    EXPECT_EQ(colour[3], 1.0);
  }
  EXPECT_EQ(material.emission()[0], 0.0);
  EXPECT_EQ(material.shininess(), 1.0);
  EXPECT_TRUE(material.materialSet());
  osg::Vec4f diffuse;
  material.getDiffuseColor(diffuse);
  EXPECT_EQ(diffuse, osg::Vec4f(0.1f, 0.2f, 0.3f, 1.0f));
}

TEST(OxMaterialProperties, EqualityComparesEveryMember) {
  OxMaterialProperties a, b;
  b.setRenderBothSides(true);
  EXPECT_NE(a, b);
  b = a;
  EXPECT_EQ(a, b);
  OxDataMap nan;
  // NaN differs from itself, so one NaN channel makes even a fresh copy unequal. Code that
  // compares materials to detect a change would see one each time.
  nan.add("oxDiffuseRed", std::numeric_limits<double>::quiet_NaN());
  a.load(nan);
  b = a;
  EXPECT_NE(a, b);
}

TEST(OxMaterialProperties, TextureKeysChooseTheTextureParameters) {
  OxTestImageFolder folder;
  std::string const file = folder.writeImage("surface.bmp", 4, 4);
  ASSERT_FALSE(file.empty());
  // The strings go into the map, the numbers are the expected results. Names are matched exactly,
  // including case: an unknown environment mode such as gl_replace or GL_COMBINE becomes GL_DECAL,
  // and an unknown minifying filter such as gl_nearest or GL_LINEAR_MIPMAP_LINEAR becomes
  // GL_LINEAR.
  struct Case {
    char const* environment;
    char const* minFilter;
    char const* magFilter;
    unsigned int applyType, minType, magType;
  } const cases[] = {
      {"GL_REPLACE", "GL_NEAREST", "GL_NEAREST", GL_REPLACE, GL_NEAREST, GL_NEAREST},
      {"GL_MODULATE", "GL_LINEAR", "GL_NEAREST", GL_MODULATE, GL_LINEAR, GL_NEAREST},
      {"GL_DECAL", "GL_NEAREST", "GL_LINEAR", GL_DECAL, GL_NEAREST, GL_LINEAR},
      {"GL_BLEND", "GL_LINEAR_MIPMAP_LINEAR", "GL_NEAREST", GL_BLEND, GL_LINEAR, GL_NEAREST},
      {"GL_ADD", "gl_nearest", "GL_NEAREST", GL_ADD, GL_LINEAR, GL_NEAREST},
      {"gl_replace", "GL_NEAREST", "GL_NEAREST", GL_DECAL, GL_NEAREST, GL_NEAREST},
      {"GL_COMBINE", "GL_NEAREST", "GL_NEAREST", GL_DECAL, GL_NEAREST, GL_NEAREST},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.environment + std::string(" ") + c.minFilter);
    OxDataMap map;
    map.add("oxTextureFilename", file);
    map.add("oxTextureEnvironmentMode", std::string(c.environment));
    map.add("oxTextureMinFilter", std::string(c.minFilter));
    map.add("oxTextureMagFilter", std::string(c.magFilter));
    OxMaterialProperties material;
    material.load(map);
    EXPECT_EQ(material.textureFileName(), file);
    EXPECT_FALSE(material.materialSet());
    OxSGTexture const& texture = material.getTexture();
    // The file has to exist and load for this to hold, which is why a real 4 by 4 image is written
    // first.
    ASSERT_NE(texture.getTexture(), nullptr);
    EXPECT_EQ(texture.textureParameters().applyType(), c.applyType);
    EXPECT_EQ(texture.textureParameters().minFilterType(), c.minType);
    EXPECT_EQ(texture.textureParameters().magFilterType(), c.magType);
    EXPECT_EQ(texture.orientation(), OxImage::BottomUp);

    osg::ref_ptr<osg::StateSet> state = new osg::StateSet;
    material.setState(state.get());
    // The state set refers to the material's own texture object on unit 0, not to a copy.
    EXPECT_EQ(state->getTextureAttribute(0, osg::StateAttribute::TEXTURE), texture.getTexture());
    EXPECT_EQ(state->getTextureMode(0, GL_TEXTURE_2D), osg::StateAttribute::ON);
    EXPECT_EQ(materialOf(*state), nullptr);
  }
  OxSGTexture::removeTexturesFromContext(nullptr);
}
