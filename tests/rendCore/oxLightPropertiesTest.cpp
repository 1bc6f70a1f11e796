/*
 * Checks the step from a light description to a scene-graph light. setLightPara takes the
 * description over in single precision, and setGL writes it to an osg::LightSource and clears the
 * changed flag. setGL hands the source out only on the call that creates it and returns null
 * afterwards, even when it has updated the light. The tests therefore keep that first result and
 * look at later updates through it or through light().
 */
#include <gtest/gtest.h>

#include <osg/Light>
#include <osg/LightSource>
#include <osg/ref_ptr>

#include "rendCore/scene/oxLightProperties.h"
#include "visualization/oxLight.h"

namespace {

// A directional light fixed in the scene, with a cutoff of 0.5 radians. Tests that need another
// variant change a copy.
OxLight spotLight() {
  OxLight light;
  light.setIsOn(true);
  light.setLightAtEye(false);
  light.setAmbient(OxColor(0.2, 0.3, 0.4, 0.5));
  light.setPosition(OxVector(1.0, 2.0, 3.0));
  light.setIsPositional(false);
  light.setSpotDirection(OxVector(0.0, 1.0, 0.0));
  light.setSpotExponent(2.0);
  light.setSpotCutoff(0.5);
  light.setLinearAttenuation(0.25);
  return light;
}

}  // namespace

TEST(OxLightProperties, DefaultsAndCopies) {
  OxLightProperties light;
  EXPECT_FALSE(light.isOn());
  // No light number is assigned until setLightPara is called.
  EXPECT_EQ(light.lightNumber(), 0xFFFFFFFFu);
  EXPECT_TRUE(light.changed());
  EXPECT_EQ(light.diffuse()[0], 0.7f);
  // 180 degrees is OpenGL's value for a light that shines in all directions.
  EXPECT_EQ(light.spotCutoff(), 180.0f);
  EXPECT_TRUE(light.selfTest());

  OxLightProperties first, second;
  first.setLightPara(OxLight(), 0);
  second.setLightPara(OxLight(), 0);
  EXPECT_EQ(first, second);
  osg::ref_ptr<osg::LightSource> firstSource = first.setGL();
  osg::ref_ptr<osg::LightSource> secondSource = second.setGL();
  EXPECT_NE(first, second);  // each drives its own scene-graph light
  OxLightProperties copy(first);
  EXPECT_EQ(copy, first);
  // The copy shares the original's light source and does not make its own, which is why the two
  // still compare equal.
  EXPECT_EQ(copy.lightSource(), firstSource.get());
}

TEST(OxLightProperties, TakesADescription) {
  OxLightProperties light;
  light.setLightPara(spotLight(), 3);
  EXPECT_TRUE(light.isOn());
  EXPECT_FALSE(light.atEye());
  EXPECT_EQ(light.lightNumber(), 3u);
  EXPECT_EQ(light.ambient()[1], 0.3f);
  EXPECT_EQ(light.ambient()[3], 0.5f);
  EXPECT_EQ(light.position()[2], 3.0f);
  // The fourth coordinate is 0 for a directional light and 1 for a positional one, as OpenGL
  // expects.
  EXPECT_EQ(light.position()[3], 0.0f);
  EXPECT_EQ(light.spotDirection()[1], 1.0f);
  EXPECT_EQ(light.spotExponent(), 2.0f);
  // The description holds radians, the light degrees: 0.5 * 180 / pi = 28.6479.
  EXPECT_FLOAT_EQ(light.spotCutoff(), 28.64788976f);
  EXPECT_EQ(light.linearAttenuation(), 0.25f);

  OxLightProperties plain;
  plain.setLightPara(OxLight(), 0);
  EXPECT_EQ(plain.spotCutoff(), 180.0f);  // the description's cutoff pi is no spot
  EXPECT_EQ(plain.position()[3], 1.0f);
}

TEST(OxLightProperties, FollowsTheEyeOnlyWhenAttachedToIt) {
  OxLightProperties notAtEye;
  notAtEye.setLightPara(spotLight(), 0);
  osg::ref_ptr<osg::LightSource> source = notAtEye.setGL();
  double const eye[3] = {7.0, 8.0, 9.0};
  notAtEye.setAtEye(eye);
  // The flag was cleared by setGL and stays clear, since the eye position is ignored for this
  // light.
  EXPECT_FALSE(notAtEye.changed());
  EXPECT_EQ(notAtEye.position()[0], 1.0f);
  EXPECT_EQ(notAtEye.position()[3], 0.0f);

  OxLight eyeLight;  // on and at the eye by default
  OxLightProperties atEye;
  atEye.setLightPara(eyeLight, 1);
  osg::ref_ptr<osg::LightSource> eyeSource = atEye.setGL();
  EXPECT_FALSE(atEye.changed());
  atEye.setAtEye(eye);
  EXPECT_TRUE(atEye.changed());
  EXPECT_EQ(atEye.position()[1], 8.0f);
  // Null here does not mean that nothing happened: this call moves the existing light to the eye,
  // as the next check shows.
  EXPECT_EQ(atEye.setGL(), nullptr);
  EXPECT_EQ(atEye.light()->getPosition(), osg::Vec4(7.0f, 8.0f, 9.0f, 1.0f));
  // The same eye position again is no change, so a still camera causes no further updates.
  atEye.setAtEye(eye);
  EXPECT_FALSE(atEye.changed());
  EXPECT_EQ(atEye.setGL(), nullptr);
}

TEST(OxLightProperties, AppliesToASceneGraphLight) {
  OxLightProperties light;
  light.setLightPara(spotLight(), 2);
  osg::ref_ptr<osg::LightSource> source = light.setGL();
  ASSERT_TRUE(source.valid());
  EXPECT_FALSE(light.changed());
  osg::Light const* sgLight = source->getLight();
  EXPECT_EQ(sgLight, light.light());
  EXPECT_EQ(sgLight->getLightNum(), 2);
  EXPECT_EQ(sgLight->getAmbient(), osg::Vec4(0.2f, 0.3f, 0.4f, 0.5f));
  EXPECT_EQ(sgLight->getPosition(), osg::Vec4(1.0f, 2.0f, 3.0f, 0.0f));
  EXPECT_EQ(sgLight->getDirection(), osg::Vec3(0.0f, 1.0f, 0.0f));
  EXPECT_EQ(sgLight->getSpotExponent(), 2.0f);
  EXPECT_EQ(sgLight->getLinearAttenuation(), 0.25f);
  EXPECT_EQ(source->getStateSet()->getMode(GL_LIGHT2), osg::StateAttribute::ON);
  // A caller that adds whatever setGL returns to the scene adds the source once.
  EXPECT_EQ(light.setGL(), nullptr);

  OxLight off = spotLight();
  off.setIsOn(false);
  light.setLightPara(off, 2);
  EXPECT_EQ(light.setGL(), nullptr);
  // Switching off keeps the source and turns its GL mode off; the mode follows the light number,
  // here 2.
  EXPECT_EQ(source->getStateSet()->getMode(GL_LIGHT2), osg::StateAttribute::OFF);

  OxLightProperties neverApplied;
  neverApplied.setLightPara(off, 0);
  // A light that is off and was never applied gets no source at all.
  EXPECT_EQ(neverApplied.setGL(), nullptr);
  EXPECT_EQ(neverApplied.lightSource(), nullptr);
}
