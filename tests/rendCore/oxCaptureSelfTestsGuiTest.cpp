// The self tests of the tiled window, the sample tool and the capture
// manager, on demo files the test writes into a scratch data folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <osg/Geode>
#include <osg/Shape>
#include <osg/ShapeDrawable>
#include <osgDB/WriteFile>
#include <string>

#include "foundCore/oxPrint.h"
#include "foundCore/oxSleep.h"
#include "rendCore/capture/oxRender2DSampleTool.h"
#include "rendCore/capture/oxRenderCaptureManager.h"
#include "rendCore/window/oxMultiRenderWindow.h"
#include "sensCore/files/oxImageReaderWriter.h"
#include "sensCore/image/oxImage.h"
#include "tests/support/oxSelfTestScratch.h"
#include "visualization/oxVisTokens.h"
#include "visualization/oxVisualizableStatedSystem.h"

namespace {

/// The data folder ("data" in the scratch folder) holds "render/
/// spaceShuttle.xml" and a 3DS model in "norix/satellite" while it lives.
class OxCaptureSelfTestsGui : public OxSelfTestScratch {
protected:
  // The base class runs first because m_scratch is used below. The variable is redirected last,
  // once both demo files exist.
  void SetUp() override {
    OxSelfTestScratch::SetUp();
    char const* data = std::getenv("OX_DATA_DIRECTORY");
    m_hadData = data != nullptr;
    // The value is copied because the pointer from getenv may no longer be valid after setenv.
    // This is done before the assertions: googletest calls TearDown even when one of them ends
    // SetUp early, and it then needs the saved state.
    if (m_hadData) m_data = data;
    std::filesystem::path const folder = m_scratch / "data";
    std::filesystem::create_directories(folder / "render");
    std::filesystem::create_directories(folder / "norix" / "satellite");
    ASSERT_TRUE(OxVisualizableStatedSystem::testObject().writeToFile(
        (folder / "render" / "spaceShuttle.xml").string(), OxVis::OxVisualizableStatedSystemToken));
    osg::ref_ptr<osg::Geode> model = new osg::Geode;
    // A cube with edges of 200, from -100 to 100 on each axis.
    model->addDrawable(new osg::ShapeDrawable(new osg::Box(osg::Vec3(0, 0, 0), 200.0f)));
    ASSERT_TRUE(osgDB::writeNodeFile(*model, (folder / "norix" / "satellite" / "model.3ds").string()));
    setenv("OX_DATA_DIRECTORY", folder.c_str(), 1);
  }
  // Undoes SetUp in reverse order, so the environment is restored before the base class cleans up.
  void TearDown() override {
    if (m_hadData)
      setenv("OX_DATA_DIRECTORY", m_data.c_str(), 1);
    else
      unsetenv("OX_DATA_DIRECTORY");
    OxSelfTestScratch::TearDown();
  }

  // Tells a variable that was unset from one that was set but empty; m_data is empty in both
  // cases.
  bool m_hadData = false;
  std::string m_data;
};

}  // namespace

TEST_F(OxCaptureSelfTestsGui, TiledWindowWritesItsGridOfViews) {
  Ox::SleepRecord const noPauses;
  Ox::PrintCapture messages;
  OxMultiRenderWindow const window;
  EXPECT_TRUE(window.selfTest());
  // The printed text is checked besides the return value, so a failure that is only printed is
  // noticed too.
  EXPECT_EQ(messages.text().find("Failed on line"), std::string::npos) << messages.text();
  OxImage grid;
  // The self test leaves its picture in the scratch folder, and reading it back shows that a
  // complete image was written.
  ASSERT_TRUE(OxImageReaderWriter::read(grid, (m_scratch / "selfTest" / "gridPEoutput.tif").string()));
  EXPECT_EQ(grid.imageWidth(), 640u);
  EXPECT_EQ(grid.imageHeight(), 480u);
}

TEST_F(OxCaptureSelfTestsGui, SampleToolSamplesTheShuttle) {
  Ox::PrintCapture messages;
  EXPECT_TRUE(OxRender2DSampleTool().selfTest()) << messages.text();
}

TEST_F(OxCaptureSelfTestsGui, CaptureManagerWritesTenFrames) {
  Ox::PrintCapture messages;
  // Scene-graph objects are reference counted; the ref_ptr deletes the manager at the end of the
  // test.
  osg::ref_ptr<OxRenderCaptureManager> const manager = new OxRenderCaptureManager;
  EXPECT_TRUE(manager->selfTest());
  EXPECT_EQ(messages.text().find("Failed on line"), std::string::npos) << messages.text();
  unsigned int written = 0;
  for (auto const& entry : std::filesystem::directory_iterator(m_scratch / "selfTest"))
    if (entry.path().filename().string().rfind("oxRenderCaptureManager_image-", 0) == 0) ++written;
  EXPECT_EQ(written, 10u);
}

TEST_F(OxCaptureSelfTestsGui, SelfTestsFailWithoutTheirFiles) {
  // The environment variable still names the removed folder, so the self tests look in the right
  // place and find nothing there.
  std::filesystem::remove_all(m_scratch / "data");
  Ox::PrintCapture messages;
  EXPECT_FALSE(OxRender2DSampleTool().selfTest());
  osg::ref_ptr<OxRenderCaptureManager> const manager = new OxRenderCaptureManager;
  EXPECT_FALSE(manager->selfTest());
  // Both self tests return false, yet exactly one line is printed between them.
  EXPECT_EQ(messages.text(), "Failed on line 1\n");
}
