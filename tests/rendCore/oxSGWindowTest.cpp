/*
 * Checks the state that a scene-graph window keeps without drawing a frame: its defaults, size and
 * aspect ratio, clipping distances, bit masks, viewer attributes, lights and input handler. The
 * tests build their own windows, change them through setters and read the result back through
 * getters, so they share nothing and can run in any order. Masks and attributes are compared as
 * plain numbers, which pins the bit values of the flags as well as the logic. Where a result
 * depends on earlier state, such as the far clipping distance on the point of view, that state is
 * set first.
 */
#include <gtest/gtest.h>

#include <osg/ref_ptr>

#include "foundCore/oxVector.h"
#include "rendCore/scene/oxRenderTypes.h"
#include "rendCore/window/oxSGBaseInputHandler.h"
#include "rendCore/window/oxSGWindow.h"
#include "visualization/oxColor.h"
#include "visualization/oxLightParameters.h"
#include "visualization/oxRenderParameters.h"

TEST(OxSGWindow, FreshWindowDrawsShapesWithLightingTextureAndSmoothShading) {
  OxSGWindow window;
  EXPECT_EQ(window.getName(), "OxSGWindow");
  EXPECT_EQ(window.displayMask(), 1u);
  EXPECT_EQ(window.guiMarkerMask(), 0u);
  // 21 is 1 + 4 + 16, the three attributes that are on from the start.
  EXPECT_EQ(window.viewerAttribute(), 21u);
  // 127 has the seven lowest bits set, so a fresh window starts with all of these update flags
  // raised.
  EXPECT_EQ(window.updateFlags(), 127u);
  EXPECT_EQ(window.aspectRatio(), 1.0);
  EXPECT_FALSE(window.getOffScreenRendering());
  EXPECT_FALSE(window.stereoOn());
  EXPECT_EQ(window.getInputHandler(), nullptr);
}

TEST(OxSGWindow, WindowSizeSetsTheAspectRatio) {
  struct Case {
    char const* name;
    unsigned int width, height;
    double aspect;
  };
  Case const cases[] = {
      {"landscape", 640, 480, 640.0 / 480.0}, {"no width", 0, 480, 1.0}, {"no height", 640, 0, 1.0}};
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    OxSGWindow window;
    // Starts from a ratio that no case expects. Without it the 1.0 for a zero width or height
    // could be just the initial value left in place.
    window.setAspectRatio(3.0);
    EXPECT_TRUE(window.setWindowSize(c.width, c.height) || (c.width == 0 && c.height == 0));
    EXPECT_EQ(window.aspectRatio(), c.aspect);
  }
  OxSGWindow window;
  EXPECT_TRUE(window.setAspectRatio(2.0));
  // The return value tells whether the ratio changed, so setting 2.0 again gives false.
  EXPECT_FALSE(window.setAspectRatio(2.0));
}

TEST(OxSGWindow, DefaultRenderParametersClipAtTwiceTheViewDistance) {
  OxSGWindow window;
  // Must come before loading the render parameters, since the far distance is worked out from it:
  // the eye is 10 from the centre of interest, so the far plane goes to 2 * 10 = 20.
  window.setPovParameters(OxPovParameters(OxVector(0, 0, 10), OxVector(0, 0, 0), 0.15, OxVector(0, 1, 0)));
  OxRenderParameters parameters;
  parameters.setUseDefaults(true);
  // The values 3 and 4 have to be ignored while defaults are in use, and they count again once
  // defaults are switched off below. The background colour is taken over even with defaults on.
  parameters.setNearClippingDistance(3.0);
  parameters.setFarClippingDistance(4.0);
  parameters.setBackgroundColor(OxColor(0.25, 0.5, 0.75, 1.0));
  window.loadRenderParameters(parameters);
  EXPECT_EQ(window.visualizationParameters().renderParameters().nearClippingDistance(), 0.01);
  EXPECT_EQ(window.visualizationParameters().renderParameters().farClippingDistance(), 20.0);
  EXPECT_EQ(window.backgroundColor(), OxColor(0.25, 0.5, 0.75, 1.0));

  parameters.setUseDefaults(false);
  window.loadRenderParameters(parameters);
  EXPECT_EQ(window.visualizationParameters().renderParameters().nearClippingDistance(), 3.0);
  EXPECT_EQ(window.visualizationParameters().renderParameters().farClippingDistance(), 4.0);
}

TEST(OxSGWindow, DisplayAndGuiMarkerMasksAreKeptApart) {
  OxSGWindow window;
  window.setDisplayMask(OxRenderTypes::LINK_AXES | OxRenderTypes::MASS_PROPERTIES, true, false);
  window.setDisplayMask(OxRenderTypes::CENTER_OF_INTEREST_MARKER, true, true);
  // The initial 1 plus 4 and 8 from the two flags. The marker went to the other mask because the
  // last argument was true.
  EXPECT_EQ(window.displayMask(), 13u);
  EXPECT_EQ(window.guiMarkerMask(), 8192u);
  // One matching bit is enough: mass properties are on and bounding volumes are off, yet the
  // answer is true.
  EXPECT_TRUE(window.displayMask(OxRenderTypes::MASS_PROPERTIES | OxRenderTypes::BOUNDING_VOLUMES));
  EXPECT_FALSE(window.displayMask(OxRenderTypes::BOUNDING_VOLUMES));
  // The query reads the display mask alone, so a flag held in the marker mask does not show up.
  EXPECT_FALSE(window.displayMask(OxRenderTypes::CENTER_OF_INTEREST_MARKER));
  window.setDisplayMask(OxRenderTypes::SHAPES | OxRenderTypes::MASS_PROPERTIES, false, false);
  // 13 without 1 and 8 leaves 4, and the marker mask is untouched.
  EXPECT_EQ(window.displayMask(), 4u);
  EXPECT_EQ(window.guiMarkerMask(), 8192u);
}

TEST(OxSGWindow, ViewerAttributesAndOffScreenRendering) {
  OxSGWindow window;
  window.setViewerAttribute(OxSGWindow::WIRE_FRAME | OxSGWindow::BACK_FACE_CULLING, true);
  window.setViewerAttribute(OxSGWindow::LIGHTING, false);
  // From the initial 21, lighting takes away 1 and the two new flags add 8 and 32, which gives 60.
  EXPECT_EQ(window.viewerAttribute(), 4u + 8u + 16u + 32u);
  window.setViewerAttribute(OxSGWindow::STEREO, true);
  // Stereo is only on where the window supports it.
  EXPECT_EQ(window.stereoOn(), window.getStereoSupported());
  // Off-screen rendering and hiding go together in both directions, even though this window has
  // not been opened.
  EXPECT_TRUE(window.setOffScreenRendering(true));
  EXPECT_TRUE(window.getOffScreenRendering());
  EXPECT_TRUE(window.getHideWindow());
  EXPECT_TRUE(window.setOffScreenRendering(false));
  EXPECT_FALSE(window.getOffScreenRendering());
  EXPECT_FALSE(window.getHideWindow());
}

TEST(OxSGWindow, VisualizationParametersSetLightsAndTheHandlersHome) {
  OxSGWindow window;
  // Reference counted by OSG, so it is created with new and held in a ref_ptr. Declared after the
  // window it points to, this reference is released before the window is destroyed.
  osg::ref_ptr<OxSGBaseInputHandler> handler = new OxSGBaseInputHandler(&window);
  window.setInputHandler(handler.get());
  EXPECT_EQ(window.getInputHandler(), handler.get());
  OxVisualizationParameters const parameters = OxVisualizationParameters::testObject();
  // With no lights in the test object the loop below would pass without checking anything.
  ASSERT_GT(parameters.lightParameters().lights().size(), 0u);
  EXPECT_TRUE(window.setVisualizationParameters(parameters));
  ASSERT_EQ(window.lights().size(), parameters.lightParameters().lights().size());
  for (unsigned int i = 0; i < window.lights().size(); ++i) EXPECT_EQ(window.lights()[i].lightNumber(), i);
  EXPECT_EQ(window.getPovParameters().eyepoint(), parameters.povParameters().eyepoint());
  osg::Vec3d eye, centre, up;
  // The home position must follow the point of view just loaded, otherwise going home would return
  // the camera to an old place.
  handler->getHomePosition(eye, centre, up);
  EXPECT_EQ(OxRenderTypes::osg2ox(eye), parameters.povParameters().eyepoint());
  EXPECT_EQ(OxRenderTypes::osg2ox(centre), parameters.povParameters().centerOfInterest());

  // Fewer lights drop the surplus ones.
  window.loadLight(OxLightParameters());
  EXPECT_TRUE(window.lights().empty());
}
