/*
 * Tests the parameter classes that describe a view: camera, lights, rendering, GUI objects and
 * display options, and the class that groups them. A typed suite runs one XML and object-protocol
 * test over them, and separate tests then pin defaults, child element order, camera geometry and
 * what partial documents leave unchanged. Many checks read into an object that already holds other
 * values, so that a read which skips something is noticed. One test changes a process-wide writer
 * setting and puts it back before its first assertion.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "foundCore/oxPrint.h"
#include "visualization/oxDisplayOptions.h"
#include "visualization/oxDisplayOptionsParameters.h"
#include "visualization/oxGuiObjectParameters.h"
#include "visualization/oxJointLimitDisplayParameters.h"
#include "visualization/oxLight.h"
#include "visualization/oxLightParameters.h"
#include "visualization/oxPovParameters.h"
#include "visualization/oxRenderParameters.h"
#include "visualization/oxVisTokens.h"
#include "visualization/oxVisualizationParameters.h"
#include "xml/oxXmlWriter.h"
#include "tests/support/oxSelfTestScratch.h"

namespace {

/// Every visualization parameter class: its sample round-trips through a fresh object, the
/// object protocol holds, the self test passes, and broken documents fail.
template <class T>
class ParameterTypes : public ::testing::Test {};

using Types = ::testing::Types<OxPovParameters, OxLight, OxLightParameters, OxRenderParameters,
                               OxGUIObjectParameters, OxDisplayOptionsParameters,
                               OxJointLimitDisplayParameters, OxDisplayOptions, OxVisualizationParameters>;
TYPED_TEST_SUITE(ParameterTypes, Types);

TYPED_TEST(ParameterTypes, RoundTripAndObjectProtocol) {
  // The default object goes through as well as the sample, so values equal to the defaults must
  // survive too. The classes are written under the same root token, since the read does not insist
  // on a root of its own.
  for (TypeParam const& sample : {TypeParam::testObject(), TypeParam()}) {
    std::string text;
    ASSERT_TRUE(sample.writeToBuffer(text, OxVis::OxVisualizationParametersToken));
    TypeParam back;
    ASSERT_TRUE(back.readFromBuffer(text));
    EXPECT_TRUE(back == sample) << text;
    std::string packed;
    ASSERT_TRUE(sample.writeToCompressedBuffer(packed, OxVis::OxVisualizationParametersToken));
    TypeParam unpacked;
    ASSERT_TRUE(unpacked.readFromCompressedBuffer(packed));
    EXPECT_TRUE(unpacked == sample);
  }
  TypeParam const sample = TypeParam::testObject();
  EXPECT_TRUE(OxScratchFolder::selfTestOf(sample));
  std::unique_ptr<OxXmlObject> clone(sample.clone());
  EXPECT_TRUE(sample.equality(clone.get()));
  std::unique_ptr<OxXmlObject> fresh(sample.newObject());
  // Nothing here demands that the sample differ from a fresh object, because for the point-of-view
  // and GUI object classes the two are equal.
  EXPECT_TRUE(TypeParam::nullObject().equality(fresh.get()));
  EXPECT_FALSE(sample.equality(nullptr));
  OxColor const other;
  // The argument is a valid XML object of another class, so equality() must check the type before
  // it compares fields.
  EXPECT_FALSE(sample.equality(&other));

  Ox::PrintCapture quiet;
  TypeParam back;
  EXPECT_FALSE(back.readFromBuffer(""));
  // The text stops inside the end tag, so it is not well-formed and must be refused whatever
  // elements the class knows.
  EXPECT_FALSE(back.readFromBuffer("<p><up>0 1 0</up"));
}

std::size_t at(std::string const& text, std::string const& name) {
  // Looks for the plain tag first and then for one with a namespace prefix. The leading character
  // stops "position" from matching inside isPositional, but nothing marks the end of the name, so
  // a longer tag starting with it would match as well. The result is npos if neither form occurs.
  std::size_t const p = text.find("<" + name);
  return p == std::string::npos ? text.find(":" + name) : p;
}

void expectInOrder(std::string const& text, std::vector<std::string> const& names) {
  std::size_t last = 0;
  for (std::string const& name : names) {
    std::size_t const p = at(text, name);
    // A fatal failure ends this helper but not the calling test, which goes on with its next
    // class. The check comes before the comparison because npos would pass as greater than any
    // position.
    ASSERT_NE(p, std::string::npos) << name << "\n" << text;
    EXPECT_GT(p, last) << name << "\n" << text;
    last = p;
  }
}

TEST(VisParameters, ChildElementsStandInLocalNameOrder) {
  std::string text;
  ASSERT_TRUE(OxPovParameters().writeToBuffer(text, OxVis::OxPovParametersToken));
  expectInOrder(text, {"centerOfInterest", "eyePoint", "fieldOfView", "up"});
  ASSERT_TRUE(OxRenderParameters().writeToBuffer(text, OxVis::OxRenderParametersToken));
  expectInOrder(
      text, {"backgroundColor", "farClippingDistance", "nearClippingDistance", "useDefaults", "zBufferFlag"});
  ASSERT_TRUE(OxGUIObjectParameters().writeToBuffer(text, OxVis::OxGuiObjectParametersToken));
  expectInOrder(text, {"coiSphereRadius", "guideFrameAxisLength"});
  ASSERT_TRUE(OxLight().writeToBuffer(text, OxVis::OxLightToken));
  // The order is by character code, so isOn precedes isPositional, and spotCutoff, spotDirection
  // and spotExponent follow specular.
  expectInOrder(text, {"ambient", "constantAttenuation", "diffuse", "isOn", "isPositional", "lightAtEye",
                       "linearAttenuation", "position", "quadraticAttenuation", "specular", "spotCutoff",
                       "spotDirection", "spotExponent"});
}

// --- Point of view ---------------------------------------------------------

void expectNear(OxVector const& a, OxVector const& b, char const* what) {
  // The camera axes come from computed rotations, so a tolerance of 1e-12 absorbs the rounding
  // that an exact comparison would reject.
  EXPECT_TRUE(a.approxEq(b, 1e-12)) << what << ": " << a.x << " " << a.y << " " << a.z;
}

TEST(PovParameters, DefaultsAndUncheckedSetters) {
  OxPovParameters pov;
  EXPECT_TRUE(pov.eyepoint() == OxVector(0, -6, 15));
  EXPECT_TRUE(pov.centerOfInterest() == OxVector(0, 0, 1));
  EXPECT_EQ(pov.fieldOfView(), 0.15);
  EXPECT_TRUE(pov.up() == OxVector(0, 1, 0));
  EXPECT_TRUE(pov == OxPovParameters::testObject());
  // The setter keeps a negative angle as given, so code that uses the value cannot count on a
  // range check here.
  pov.setFieldOfView(-1);
  EXPECT_EQ(pov.fieldOfView(), -1);
  EXPECT_FALSE(pov == OxPovParameters());
}

TEST(PovParameters, CameraFrameOfTheWorkedViews) {
  struct Case {
    char const* name;
    OxVector eye, centre, up;
    OxVector x, y, z;
    double distance;
  };
  // The camera's x axis points from the eye to the centre, y follows up, and z is x cross y: (1,
  // 0, 0) cross (0, 0, 1) gives (0, -1, 0). The other two rows have no usable direction or up
  // vector. With the eye at the centre the axes are those of the identity, and an up parallel to
  // the view is replaced by (0, 1, 0).
  Case const cases[] = {
      {"general", OxVector(0, 0, 0), OxVector(5, 0, 0), OxVector(0, 0, 1), OxVector(1, 0, 0),
       OxVector(0, 0, 1), OxVector(0, -1, 0), 5},
      {"eye at centre", OxVector(1, 2, 3), OxVector(1, 2, 3), OxVector(0, 1, 0), OxVector(1, 0, 0),
       OxVector(0, 1, 0), OxVector(0, 0, 1), 0},
      {"up along view", OxVector(0, 0, 0), OxVector(1, 0, 0), OxVector(2, 0, 0), OxVector(1, 0, 0),
       OxVector(0, 1, 0), OxVector(0, 0, 1), 1},
  };
  for (Case const& c : cases) {
    OxPovParameters const pov(c.eye, c.centre, 0.3, c.up);
    OxCoordinateSystemTransformation const view = pov.viewTransformation();
    expectNear(view.translation(), c.eye, c.name);
    // Rotating the unit vectors yields the three camera axes, so the whole orientation is checked
    // without depending on how it is stored.
    expectNear(view.orientation() * OxVector(1, 0, 0), c.x, c.name);
    expectNear(view.orientation() * OxVector(0, 1, 0), c.y, c.name);
    expectNear(view.orientation() * OxVector(0, 0, 1), c.z, c.name);
    EXPECT_EQ(pov.viewDistance(), c.distance) << c.name;
  }
}

TEST(PovParameters, FrameAndDistanceInvertTheCameraFrame) {
  OxPovParameters pov;
  pov.setFieldOfView(0.4);
  // The identity frame looks along x from the origin, so distance 3 puts the centre at (3, 0, 0).
  // The frame says nothing about the field of view, which must stay at 0.4.
  pov.setFromViewTransformationAndDistance(OxCoordinateSystemTransformation(), 3);
  expectNear(pov.eyepoint(), OxVector(0, 0, 0), "eye");
  expectNear(pov.centerOfInterest(), OxVector(3, 0, 0), "centre");
  expectNear(pov.up(), OxVector(0, 1, 0), "up");
  EXPECT_EQ(pov.fieldOfView(), 0.4);

  OxCoordinateSystemTransformation const sample = OxCoordinateSystemTransformation::testObject();
  pov.setFromViewTransformationAndDistance(sample, 50);
  // Reading the frame back tests both directions at once. The tolerance is wider than in
  // expectNear() because the rounding of two conversions adds up over a distance of 50.
  EXPECT_TRUE(pov.viewTransformation().approxEq(sample, 1e-9));
  EXPECT_NEAR(pov.viewDistance(), 50, 1e-9);
}

TEST(PovParameters, DistanceFactorMovesEyeOrCentreAlongTheView) {
  struct Case {
    char const* name;
    double factor;
    bool moveEye;
    OxVector eye, centre;
  };
  // The view distance is 10. The expected steps fit 10 * (1 - |factor|), with the factor's sign
  // giving the direction: 0.5 moves 5 apart and -0.5 moves 5 closer. A factor of 1 leaves no step,
  // so the minimum of 0.0001 is used, which also keeps the eye from standing still.
  Case const cases[] = {
      {"eye backs away", 0.5, true, OxVector(-5, 0, 0), OxVector(10, 0, 0)},
      {"centre moves on", 0.5, false, OxVector(0, 0, 0), OxVector(15, 0, 0)},
      {"no remaining distance: minimum step", 1.0, true, OxVector(-0.0001, 0, 0), OxVector(10, 0, 0)},
      {"negative factor closes in", -0.5, true, OxVector(5, 0, 0), OxVector(10, 0, 0)},
  };
  for (Case const& c : cases) {
    OxPovParameters pov(OxVector(0, 0, 0), OxVector(10, 0, 0), 0.15, OxVector(0, 1, 0));
    pov.addDistanceFactor(c.factor, c.moveEye);
    expectNear(pov.eyepoint(), c.eye, c.name);
    expectNear(pov.centerOfInterest(), c.centre, c.name);
    EXPECT_TRUE(pov.up() == OxVector(0, 1, 0)) << c.name;
  }
}

// --- Lights -----------------------------------------------------------------

TEST(Light, DefaultsAndSample) {
  OxLight const light;
  EXPECT_TRUE(light == OxLight::nullObject());
  EXPECT_TRUE(light.isOn());
  EXPECT_TRUE(light.lightAtEye());
  EXPECT_TRUE(light.ambient() == OxColor(0, 0, 0, 1));
  EXPECT_TRUE(light.diffuse() == OxColor(1, 1, 1, 1));
  EXPECT_TRUE(light.position() == OxVector(0, 0, 1));
  EXPECT_TRUE(light.isPositional());
  EXPECT_TRUE(light.spotDirection() == OxVector(0, 0, -1));
  EXPECT_EQ(light.spotCutoff(), 3.141592653589793);
  EXPECT_EQ(light.constantAttenuation(), 1.0);

  OxLight sample = OxLight::testObject();
  EXPECT_FALSE(sample == light);
  sample.setAmbient(light.ambient());
  sample.setDiffuse(light.diffuse());
  sample.setSpecular(light.specular());
  EXPECT_TRUE(sample == light) << "the sample differs in the three colours only";

  // The light was equal to the default just before, so the inequality can come from this flag
  // alone.
  sample.setLightAtEye(false);
  EXPECT_FALSE(sample == light);
  OxLight spot;
  spot.setSpotDirection(OxVector(0, 0, -2));
  spot.setSpotCutoff(0.5);
  // The direction is kept at length 2; the setter does not normalize it.
  EXPECT_TRUE(spot.spotDirection() == OxVector(0, 0, -2));
  EXPECT_EQ(spot.spotCutoff(), 0.5);
  spot.setSpotDirection(light.spotDirection());
  spot.setSpotCutoff(light.spotCutoff());
  EXPECT_TRUE(spot == light);

  EXPECT_TRUE(OxLightParameters() == OxLightParameters::nullObject());
  ASSERT_EQ(OxLightParameters::testObject().lights().size(), 1u);
  EXPECT_TRUE(OxLightParameters::testObject().lights()[0] == OxLight::testObject());
}

// Transparent black is the value of OxColor(), while a new light has opaque black as ambient. When
// default data is left out, the writer drops the transparent black, and the reader keeps the new
// light's (0, 0, 0, 1). The colour therefore survives just when defaults are written.
TEST(Light, TransparentBlackAmbientIsSkippedOnlyWithoutDefaultData) {
  OxLight light;
  light.setAmbient(OxColor());
  for (bool writeDefaults : {true, false}) {
    OxXmlWriter::setDefaultForWriteDefaultDataFlag(writeDefaults);
    std::string text;
    bool const written = light.writeToBuffer(text, OxVis::OxLightToken);
    // The setting applies to writers created later in the process, so it goes back to true before
    // any assertion can leave the test early and carry it into other tests.
    OxXmlWriter::setDefaultForWriteDefaultDataFlag(true);
    ASSERT_TRUE(written);
    OxLight back;
    ASSERT_TRUE(back.readFromBuffer(text));
    EXPECT_TRUE(back.ambient() == (writeDefaults ? OxColor() : OxColor(0, 0, 0, 1))) << text;
  }
}

TEST(Light, ListOfLightsRoundTripsInOrder) {
  OxXmlVectorType<OxLight> lights;
  lights.pushBack(OxLight::testObject());
  OxLight second;
  second.setIsPositional(false);
  second.setPosition(OxVector(1, -2, 0.5));
  lights.pushBack(second);
  OxLightParameters parameters;
  parameters.setLights(lights);
  std::string text;
  ASSERT_TRUE(parameters.writeToBuffer(text, OxVis::OxLightParametersToken));
  EXPECT_NE(text.find("size=\"2\""), std::string::npos) << text;
  // The target already holds one light, so the read must replace the list; appending to it would
  // give three.
  OxLightParameters back = OxLightParameters::testObject();
  ASSERT_TRUE(back.readFromBuffer(text));
  EXPECT_TRUE(back == parameters) << text;
}

// --- Render and GUI objects -------------------------------------------------

TEST(RenderParameters, DefaultsSampleAndUncheckedValues) {
  OxRenderParameters render;
  EXPECT_TRUE(render.useDefaults());
  EXPECT_EQ(render.nearClippingDistance(), 0.1);
  EXPECT_EQ(render.farClippingDistance(), 20);
  EXPECT_TRUE(render.backgroundColor() == OxColor(0, 0, 0, 1));
  EXPECT_FALSE(render.ZBufferFlag());
  OxRenderParameters const sample = OxRenderParameters::testObject();
  EXPECT_EQ(sample.nearClippingDistance(), 0.5);
  EXPECT_EQ(sample.farClippingDistance(), 50);
  EXPECT_TRUE(sample.useDefaults());

  // The near distance of 30 now lies beyond the far distance of 20. Neither setter compares the
  // two, and the far value is not moved along.
  render.setNearClippingDistance(30);
  EXPECT_EQ(render.nearClippingDistance(), 30);
  EXPECT_EQ(render.farClippingDistance(), 20);
  OxRenderParameters zBuffer;
  zBuffer.setZBufferFlag(true);
  EXPECT_FALSE(zBuffer == OxRenderParameters());

  OxGUIObjectParameters gui;
  EXPECT_TRUE(gui == OxGUIObjectParameters::testObject());
  EXPECT_EQ(gui.guideFrameAxisLength(), 0.2);
  EXPECT_EQ(gui.COISphereRadius(), 0.05);
  gui.setCOISphereRadius(-1);
  EXPECT_EQ(gui.COISphereRadius(), -1);
  EXPECT_FALSE(gui == OxGUIObjectParameters());
}

// --- All groups ----------------------------------------------------------

TEST(VisualizationParameters, GroupsInNameOrderAndTheSampleDiffersInViewAndLights) {
  std::string text;
  ASSERT_TRUE(OxVisualizationParameters().writeToBuffer(text, OxVis::OxVisualizationParametersToken));
  expectInOrder(text, {"displayOptions", "guiObjectParameters", "lightParameters", "povParameters",
                       "renderParameters"});
  // The sample differs from the defaults in view and lights, so equality after the read shows that
  // both groups were overwritten.
  OxVisualizationParameters back = OxVisualizationParameters::testObject();
  ASSERT_TRUE(back.readFromBuffer(text));
  EXPECT_TRUE(back == OxVisualizationParameters());

  OxVisualizationParameters sample = OxVisualizationParameters::testObject();
  EXPECT_TRUE(sample.povParameters().centerOfInterest() == OxVector(0, 1, 0));
  EXPECT_TRUE(sample.lightParameters() == OxLightParameters::testObject());
  // The group is copied, changed and set back as a whole. After that the lights are the one
  // remaining difference, so the object still differs from a default one until they are replaced
  // as well.
  OxPovParameters view = sample.povParameters();
  view.setCenterOfInterest(OxVector(0, 0, 1));
  sample.setPovParameters(view);
  EXPECT_FALSE(sample == OxVisualizationParameters());
  sample.setLightParameters(OxLightParameters());
  EXPECT_TRUE(sample == OxVisualizationParameters());

  OxGUIObjectParameters gui;
  gui.setGuideFrameAxisLength(0.5);
  sample.setGUIObjectParameters(gui);
  EXPECT_FALSE(sample == OxVisualizationParameters());
  EXPECT_EQ(sample.GUIObjectParameters().guideFrameAxisLength(), 0.5);
}

TEST(VisualizationParameters, PartialDocumentKeepsTheOtherGroupsAndAStrangeGroupIsReported) {
  // The root element is left open so that each use can append its own ending.
  std::string const head = "<visualizationParameters xmlns=\"" + OxVis::OxVisNamespace +
                           "\"><guiObjectParameters><coiSphereRadius>0.25</coiSphereRadius>"
                           "</guiObjectParameters>";
  OxVisualizationParameters p = OxVisualizationParameters::testObject();
  ASSERT_TRUE(p.readFromBuffer(head + "</visualizationParameters>"));
  // What the document does not mention stays as it was, at two levels: the other element of the
  // same group keeps 0.2, and the light group keeps the sample's light.
  EXPECT_EQ(p.GUIObjectParameters().COISphereRadius(), 0.25);
  EXPECT_EQ(p.GUIObjectParameters().guideFrameAxisLength(), 0.2);
  EXPECT_TRUE(p.lightParameters() == OxLightParameters::testObject());

  // The capture starts after the first read, so the message found below must come from the second.
  // The result of that read is not checked, just the report and the radius.
  Ox::PrintCapture capture;
  p.readFromBuffer(head + "<unknownGroup>1</unknownGroup></visualizationParameters>");
  EXPECT_EQ(p.GUIObjectParameters().COISphereRadius(), 0.25);
  EXPECT_NE(capture.text().find("Bad token"), std::string::npos) << capture.text();
}

}  // namespace
