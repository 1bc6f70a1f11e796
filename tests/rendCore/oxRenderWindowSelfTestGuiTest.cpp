// The render window's self test, on a demo model written by the test into a
// scratch data folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "foundCore/oxPrint.h"
#include "rendCore/window/oxRenderWindow.h"
#include "sensCore/files/oxImageReaderWriter.h"
#include "sensCore/image/oxImage.h"
#include "tests/support/oxSelfTestScratch.h"
#include "visualization/oxVisTokens.h"
#include "visualization/oxVisualizableStatedSystem.h"

namespace {

// Points OX_DATA_DIRECTORY at a folder inside the scratch directory for the length of a test, then
// puts the environment back as it was.
class OxRenderWindowSelfTestGui : public OxSelfTestScratch {
protected:
  void SetUp() override {
    OxSelfTestScratch::SetUp();
    char const* data = std::getenv("OX_DATA_DIRECTORY");
    // Remembered apart from the value, since a variable set to an empty string differs from one
    // that is not set.
    m_hadData = data != nullptr;
    // Copied into a string because the pointer from getenv may no longer be valid after the setenv
    // below.
    if (m_hadData) m_data = data;
    std::filesystem::path const folder = m_scratch / "data";
    std::filesystem::create_directories(folder / "render");
    ASSERT_TRUE(OxVisualizableStatedSystem::testObject().writeToFile(
        (folder / "render" / "spaceShuttle.xml").string(), OxVis::OxVisualizableStatedSystemToken));
    // Comes last, so if writing the model fails the environment is still untouched.
    setenv("OX_DATA_DIRECTORY", folder.c_str(), 1);
  }
  // The variable is restored before the base class tears down, so it never names a scratch folder
  // that is already gone.
  void TearDown() override {
    if (m_hadData)
      setenv("OX_DATA_DIRECTORY", m_data.c_str(), 1);
    else
      unsetenv("OX_DATA_DIRECTORY");
    OxSelfTestScratch::TearDown();
  }

  bool m_hadData = false;
  std::string m_data;
};

}  // namespace

TEST_F(OxRenderWindowSelfTestGui, PassesAndWritesItsCaptures) {
  Ox::PrintCapture messages;
  OxRenderWindow const window;
  EXPECT_TRUE(window.selfTest());
  // Looks at the printed text as well as the result, so a failure that was reported but not
  // returned is noticed too.
  EXPECT_EQ(messages.text().find("Failed on line"), std::string::npos) << messages.text();
  for (char const* file :
       {"spaceShuttlePBuffer.tif", "spaceShuttlePBuffer256.tif", "spaceShuttlePBuffer256Z.tif",
        "spaceShuttle2.tif", "imageUnhide.tif", "imageHide.tif", "test.tif"}) {
    SCOPED_TRACE(file);
    OxImage image;
    // Each capture must be readable as an image and not merely exist.
    EXPECT_TRUE(OxImageReaderWriter::read(image, (m_scratch / "selfTest" / file).string()));
    EXPECT_GT(image.imageWidth(), 0u);
  }
}
