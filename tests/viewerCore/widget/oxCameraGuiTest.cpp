// The camera window: a second view of a main window's scene, on the private
// display.
#include <gtest/gtest.h>

#include <QApplication>
#include <memory>
#include <osg/Group>

#include "foundCore/oxPrint.h"
#include "foundCore/oxVector.h"
#include "render/oxWindowImplQt.h"
#include "viewerCore/widget/oxCamera.h"
#include "viewerCore/widget/oxSGWidgetQt.h"

namespace {

// Creates a camera on a main window and checks what it takes over from it: the scene node and the
// point of view. `make` only creates the camera; the first init() connects it to the main window's
// scene, and from then on the two views move apart. The main window is a fixture member and so
// outlives the camera of its test.
class OxCameraGui : public ::testing::Test {
protected:
  void SetUp() override {
    m_main.setWindowSize(64, 48);
    m_main.setHideWindow(true);
    m_main.setPovParameters(OxPovParameters(OxVector(1, 2, 10), OxVector(0, 1, 0), 0.5, OxVector(0, 1, 0)));
  }

  // May return null, so callers assert on the pointer or use it only where creation is expected to
  // succeed.
  static std::unique_ptr<Ox::Camera> make(OxSGWindow const* main) {
    std::unique_ptr<Ox::Camera> camera(Ox::Camera::newCamera(main, nullptr));
    if (camera) camera->setWindowSize(64, 48);
    return camera;
  }
  // To be called while the camera still exists: the window is closed first, then its widget is
  // deleted, and the caller's unique_ptr destroys the camera last.
  static void dropWidget(Ox::Camera& camera) {
    camera.closeWindow();
    delete camera.getWidget();
  }

  OxSGWindow m_main;
};

}  // namespace

TEST_F(OxCameraGui, ShowsTheMainWindowsNodeFromItsPointOfViewOnce) {
  m_main.setImpl(OxWindow::Impl::Qt::newImpl());
  osg::ref_ptr<osg::Group> node = new osg::Group;
  node->setName("shared contents");
  ASSERT_TRUE(m_main.setNode(node));
  std::unique_ptr<Ox::Camera> camera = make(&m_main);
  ASSERT_NE(camera, nullptr);
  OxSGWidgetQt* widget = camera->getWidget();
  ASSERT_NE(widget, nullptr);
  EXPECT_EQ(camera->getName(), "Camera Window");
  // Masking lets further flags be set, but every bit of the pattern must be there.
  EXPECT_EQ(widget->windowFlags() & 0x320B, Qt::WindowFlags(0x320B));
  auto const* qt = dynamic_cast<OxWindow::Impl::Qt const*>(camera->getImpl().get());
  ASSERT_NE(qt, nullptr);
  EXPECT_EQ(qt->getWidget(), widget);
  EXPECT_FALSE(widget->isVisible());

  ASSERT_TRUE(camera->init());
  EXPECT_TRUE(camera->getNode()->containsNode(node.get()));
  EXPECT_TRUE(camera->getPovParameters() == m_main.getPovParameters());
  EXPECT_EQ(widget->windowTitle(), QString("Camera Window"));
  // Later the views move independently.
  OxPovParameters moved(OxVector(5, 5, 5), OxVector(0, 0, 0), 0.5, OxVector(0, 0, 1));
  camera->setPovParameters(moved);
  // A second init() must not fetch the main window's point of view again, or `moved` would be
  // lost.
  EXPECT_TRUE(camera->init());
  EXPECT_TRUE(camera->getPovParameters() == moved);
  EXPECT_TRUE(camera->renderScene(true));
  dropWidget(*camera);
}

TEST_F(OxCameraGui, WithoutAMainWindowTheCameraShowsItsOwnScene) {
  Ox::PrintCapture capture;
  std::unique_ptr<Ox::Camera> camera = make(nullptr);
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(capture.text(), "Ox::Camera - Creating camera view with invalid main window.\n");
  EXPECT_EQ(capture.lastType(), 5);
  ASSERT_NE(camera->getWidget(), nullptr);
  ASSERT_TRUE(camera->init());
  EXPECT_EQ(camera->getNode()->getName(), "Global Light");
  EXPECT_TRUE(camera->getPovParameters() == OxPovParameters());
  dropWidget(*camera);
}

TEST_F(OxCameraGui, AMainWindowWithoutImplementationLeavesNoLiveShare) {
  Ox::PrintCapture capture;
  std::unique_ptr<Ox::Camera> camera = make(&m_main);
  EXPECT_EQ(capture.count(), 0);
  ASSERT_TRUE(camera->init());
  EXPECT_EQ(camera->getShare(), nullptr);
  // Without a share the main window's point of view, set in SetUp, is not taken over either.
  EXPECT_FALSE(camera->getPovParameters() == m_main.getPovParameters());
  dropWidget(*camera);
}
