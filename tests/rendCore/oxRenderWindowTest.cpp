// The render window's bookkeeping, without a GL window.
#include <gtest/gtest.h>

#include <string>

#include "foundCore/oxPrint.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "rendCore/scene/oxLightProperties.h"
#include "rendCore/window/oxRenderWindow.h"
#include "visualization/oxLightParameters.h"
#include "visualization/oxVisualizableStatedSystem.h"

// All queries must work without a system, returning null or empty.
TEST(OxRenderWindow, FreshWindowShowsNothing) {
  OxRenderWindow window;
  EXPECT_EQ(window.getName(), "OxRenderWindow");
  EXPECT_FALSE(window.systemReady());
  EXPECT_EQ(window.statedSystem(), nullptr);
  EXPECT_EQ(window.state(), nullptr);
  EXPECT_TRUE(window.renderManipulators().empty());
  EXPECT_EQ(window.getGuideTrans(0, 0), nullptr);
  // 127 has the seven lowest bits set, so every update is pending until a first frame.
  EXPECT_EQ(window.updateFlags(), 127u);
}

// The table has rows of different length, and a lookup outside it must return null, not read past
// the end.
TEST(OxRenderWindow, GuideTransformsAreKeptForTheApplication) {
  OxRenderWindow window;
  window.vvTrans().resize(2);
  // Row 0 stays empty and row 1 has the columns 0 to 2, so (0, 0), (1, 3) and (2, 0) each miss by
  // one.
  window.vvTrans()[1].resize(3);
  EXPECT_EQ(window.getGuideTrans(0, 0), nullptr);
  EXPECT_EQ(window.getGuideTrans(1, 3), nullptr);
  EXPECT_EQ(window.getGuideTrans(2, 0), nullptr);
  // The pointer leads into the table itself, so resizing the table can leave it dangling.
  ASSERT_EQ(window.getGuideTrans(1, 2), &window.vvTrans()[1][2]);

  // Forgetting the system leaves them.
  OxStatedSystem const system = OxStatedSystem::testObject();
  window.setStatedSystem(system);
  window.deleteContents();
  EXPECT_EQ(window.vvTrans().size(), 2u);
}

// The window refers to the document's system but owns its copy of the state.
TEST(OxRenderWindow, SystemIsShownFromTheFirstFrameAndItsStateCopied) {
  OxVisualizableStatedSystem const document = OxVisualizableStatedSystem::testObject();
  OxRenderWindow window;
  EXPECT_TRUE(window.setVisualizableStatedSystem(document));
  EXPECT_TRUE(window.systemReady());
  // The same address, not an equal copy: the document has to outlive its use by the window.
  EXPECT_EQ(window.statedSystem(), &document.statedSystem());
  ASSERT_NE(window.state(), nullptr);
  // A different address with equal content shows that the state was copied.
  EXPECT_NE(window.state(), &document.statedSystem().state());
  EXPECT_TRUE(*window.state() == document.statedSystem().state());
  EXPECT_TRUE(window.getPovParameters() == document.visualizationParameters().povParameters());
  // Nothing is built before the window is initialised.
  EXPECT_TRUE(window.renderManipulators().empty());
  EXPECT_NE(window.updateFlags() & OxSGWindow::RELOAD, 0u);

  // A later state replaces the copy in place.
  OxManipulatorSystemState moved = document.statedSystem().state();
  moved.setTime(4.0);
  // Kept to show that setState writes into the existing copy, so a pointer obtained earlier stays
  // usable.
  OxManipulatorSystemState const* copy = window.state();
  window.setState(moved);
  EXPECT_EQ(window.state(), copy);
  EXPECT_EQ(window.state()->time(), 4.0);
  // The document's time is still 0, so the new state went to the window's copy alone.
  EXPECT_EQ(document.statedSystem().state().time(), 0.0);

  window.deleteContents();
  EXPECT_FALSE(window.systemReady());
  EXPECT_EQ(window.statedSystem(), nullptr);
  EXPECT_EQ(window.state(), nullptr);
  // Forgetting the system raises all flags again, as in a fresh window.
  EXPECT_EQ(window.updateFlags(), 127u);
}

// loadScene refuses in either case, with the same message, and builds nothing.
TEST(OxRenderWindow, LoadSceneNeedsASystemAndAnInitialisedWindow) {
  OxStatedSystem const system = OxStatedSystem::testObject();
  OxRenderWindow window;
  std::string messages;
  // The sink collects text in a local variable by reference, so the previous sink must be restored
  // before that variable goes out of scope.
  auto previous = Ox::Print::instance().setSink([&](int type, std::string const& text) {
    EXPECT_EQ(type, 4);
    messages += text;
  });
  bool const withoutSystem = window.loadScene(nullptr);
  // A valid system this time, so the refusal comes from the window not having been initialised.
  bool const uninitialised = window.loadScene(&system);
  // Restored before the checks below, so nothing printed later lands in the collected text.
  Ox::Print::instance().setSink(previous);
  EXPECT_FALSE(withoutSystem);
  EXPECT_FALSE(uninitialised);
  EXPECT_EQ(messages,
            "OxRenderWindow::loadScene - not initialized or bad OxSystemState\n"
            "OxRenderWindow::loadScene - not initialized or bad OxSystemState\n");
  EXPECT_TRUE(window.renderManipulators().empty());
}

// Setting a system without parameters must not put other lights in place of the ones listed.
TEST(OxRenderWindow, ASystemGivenAloneKeepsTheLightsTheParametersList) {
  OxVisualizableStatedSystem const document = OxVisualizableStatedSystem::testObject();
  OxRenderWindow window;
  ASSERT_TRUE(window.setVisualizableStatedSystem(document));
  // Held by value, so the comparison after the second system is against the parameters as they
  // were before it.
  OxVisualizationParameters const parameters = window.visualizationParameters();
  OxXmlVectorType<OxLight> const& listed = parameters.lightParameters().lights();
  // With an empty list the loop at the end would check nothing.
  ASSERT_GT(listed.size(), 0u);
  ASSERT_EQ(window.lights().size(), listed.size());

  // A new system under the same parameters: the window's lights are those
  // its parameters (the ones written or reloaded) list.
  OxStatedSystem const other = OxStatedSystem::testObject();
  EXPECT_TRUE(window.setStatedSystem(other));
  EXPECT_TRUE(window.visualizationParameters() == parameters);
  ASSERT_EQ(window.lights().size(), listed.size());
  for (unsigned int i = 0; i < listed.size(); ++i) {
    OxLightProperties expected;
    // The expected light is built from the listed one together with its position in the list, so
    // the order of the lights is checked as well.
    expected.setLightPara(listed[i], i);
    EXPECT_TRUE(window.lights()[i] == expected) << "light " << i;
  }
}
