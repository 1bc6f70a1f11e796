// The scene-graph window's self test, with a demo model that the test
// writes as a 3DS file into a scratch data folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <osg/Geode>
#include <osg/Geometry>
#include <osgDB/WriteFile>
#include <string>

#include "foundCore/oxPrint.h"
#include "rendCore/window/oxSGWindow.h"
#include "sensCore/image/oxImage.h"
#include "tests/support/oxImageStatistics.h"
#include "tests/support/oxSelfTestScratch.h"
#include "tests/support/oxWindowImplTest.h"
#include "visualization/oxColor.h"

namespace {

/// A closed box of the given centre and half sizes, 12 triangles.
osg::ref_ptr<osg::Geometry> box(osg::Vec3 const& centre, osg::Vec3 const& half) {
  osg::ref_ptr<osg::Vec3Array> corners = new osg::Vec3Array;
  // The bits of i choose the signs: bit 0 for x, bit 1 for y, bit 2 for z. Corner 5 (binary 101)
  // is therefore +x, -y, +z.
  for (int i = 0; i < 8; ++i)
    corners->push_back(centre + osg::Vec3((i & 1) ? half.x() : -half.x(), (i & 2) ? half.y() : -half.y(),
                                          (i & 4) ? half.z() : -half.z()));
  // Two triangles for each of the six sides, 36 indices in all. The first six use corners 0 to 3,
  // where bit 2 is clear, so they form the -z side, and their winding 0, 2, 1 makes the normal
  // point outwards.
  static unsigned short const faces[] = {0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4,
                                         2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5};
  osg::ref_ptr<osg::Geometry> geometry = new osg::Geometry;
  geometry->setVertexArray(corners.get());
  geometry->addPrimitiveSet(new osg::DrawElementsUShort(GL_TRIANGLES, 36, faces));
  return geometry;
}

/// While it lives, the working folder is a fresh one and the data folder
/// ("data" in it) holds the demo model when `withModel`.
class OxDemoModelFolder {
public:
  // Each early return on an error leaves m_ready false, so a test must assert ready() before it
  // relies on the folder.
  explicit OxDemoModelFolder(bool withModel) {
    if (m_scratch.path().empty()) return;
    std::filesystem::path const data = m_scratch.path() / "data";
    std::filesystem::path const models = data / "norix" / "satellite";
    std::error_code error;
    // The overload with an error code reports failure through it instead of throwing from the
    // constructor.
    std::filesystem::create_directories(models, error);
    if (error) return;
    char const* previous = std::getenv("OX_DATA_DIRECTORY");
    // Copied at once, because the setenv below may invalidate the pointer that getenv returned.
    if (previous) m_previous = previous;
    m_hadPrevious = previous != nullptr;
    setenv("OX_DATA_DIRECTORY", data.c_str(), 1);
    if (!withModel) {
      // Ready means set up as asked, so a folder deliberately left without a model counts as ready
      // too.
      m_ready = true;
      return;
    }
    // A body and two solar panels, a few hundred units across.
    osg::ref_ptr<osg::Geode> satellite = new osg::Geode;
    satellite->addDrawable(box(osg::Vec3(0, 0, 0), osg::Vec3(60, 60, 80)).get());
    // The panel spans x from -310 to -70, which leaves a gap of 10 to the body that ends at -60.
    // With its mirror image the satellite is 620 units wide.
    satellite->addDrawable(box(osg::Vec3(-190, 0, 0), osg::Vec3(120, 40, 4)).get());
    satellite->addDrawable(box(osg::Vec3(190, 0, 0), osg::Vec3(120, 40, 4)).get());
    // The writer is picked by the file extension, so this is false when the osgDB plugin for 3ds
    // cannot be loaded.
    m_ready = osgDB::writeNodeFile(*satellite, (models / "satellite.3ds").string());
  }
  ~OxDemoModelFolder() {
    if (m_hadPrevious)
      setenv("OX_DATA_DIRECTORY", m_previous.c_str(), 1);
    else
      unsetenv("OX_DATA_DIRECTORY");
  }
  // A copy would reset the environment variable a second time when it is destroyed.
  OxDemoModelFolder(OxDemoModelFolder const&) = delete;
  OxDemoModelFolder& operator=(OxDemoModelFolder const&) = delete;

  bool ready() const { return m_ready; }

private:
  // Destroyed after the destructor body has run, so the variable stops naming this folder before
  // the scratch member goes.
  OxScratchFolder m_scratch;
  std::string m_previous;
  // Tells a variable that was set but empty from one that was not set at all, which m_previous
  // alone cannot do.
  bool m_hadPrevious = false;
  bool m_ready = false;
};

// Adds nothing to its base and exists to give the suite its own name. The test below runs once for
// each value from oxWindowImpls().
class OxSGWindowSelfTestGui : public OxWindowImplTest {};

INSTANTIATE_TEST_SUITE_P(Impl, OxSGWindowSelfTestGui, oxWindowImpls(), oxWindowImplName);

TEST_P(OxSGWindowSelfTestGui, OrbitsTheDemoModelInASourceAndAShareWindow) {
  OxDemoModelFolder const folder(true);
  ASSERT_TRUE(folder.ready());
  OxSGWindow source, share;
  Ox::PrintCapture messages;
  EXPECT_TRUE(OxSGWindow::runSelfTest(source, share));
  EXPECT_EQ(messages.text().find("Failed"), std::string::npos) << messages.text();

  EXPECT_EQ(source.getName(), "Source Window");
  EXPECT_EQ(share.getName(), "Share Window");
  EXPECT_TRUE(share.getShare() == source.getImpl());
  EXPECT_TRUE(share.getOffScreenRendering());
  // The model read from the file is drawn round the centre of interest, seen
  // from the last eye point of the orbit.
  source.setBackgroundColor(OxColor(0.0, 0.0, 0.0, 1.0));
  OxImage image;
  ASSERT_TRUE(source.renderSceneAndCaptureImage(image, 9));
  ASSERT_EQ(image.imageWidth(), 256u);
  // The black background set above matches the reference colour {0, 0, 0}, so what differs is the
  // model. More than 0.02 of the 65536 pixels means at least 1311 of them.
  OxImageStatistics const drawn = OxImageStatistics::of(image.multibytePointer(), 256, 256, 3, {0, 0, 0}, 8);
  EXPECT_GT(drawn.differingFraction, 0.02);
  // 127.5 is the middle of pixel indices 0 to 255, so the centroid may lie between 87.5 and 167.5.
  EXPECT_NEAR(drawn.centroidX, 127.5, 40.0);
  EXPECT_NEAR(drawn.centroidY, 127.5, 40.0);
}

}  // namespace

TEST(OxSGWindowSelfTest, FailsWithoutTheDemoModelAndOpensNoWindow) {
  OxDemoModelFolder const folder(false);
  ASSERT_TRUE(folder.ready());
  OxSGWindow source, share;
  Ox::PrintCapture messages;
  EXPECT_FALSE(OxSGWindow::runSelfTest(source, share));
  EXPECT_EQ(messages.count(), 1);
  // rfind with position 0 can match only at the start, so this is a test for a prefix. The line
  // number that follows is left open.
  EXPECT_EQ(messages.text().rfind("Failed on line ", 0), 0u) << messages.text();
  // A null viewer shows that the failure came before either window was opened.
  EXPECT_EQ(source.getViewer(), nullptr);
  EXPECT_EQ(share.getViewer(), nullptr);
}

// The model is missing here as well, so the call has to fail. The point is that the const window
// it is called on still has no viewer afterwards.
TEST(OxSGWindowSelfTest, TheWindowsOwnSelfTestRunsOnWindowsOfItsOwn) {
  OxDemoModelFolder const folder(false);
  ASSERT_TRUE(folder.ready());
  OxSGWindow const window;
  Ox::PrintCapture messages;
  EXPECT_FALSE(window.selfTest());
  EXPECT_EQ(messages.text().rfind("Failed on line ", 0), 0u) << messages.text();
  EXPECT_EQ(window.getViewer(), nullptr);
}
