// The base main widget's picking, guide frames and manipulator deletion, on
// the private display.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>
#include <cstdint>
#include <osg/Camera>
#include <osgViewer/Viewer>
#include <string>
#include <vector>

#include "foundCore/oxPrint.h"
#include "geometry/elements/oxLineSegment.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "manipulator/stated/oxSystemActiveState.h"
#include "manipulator/stated/oxSystemPointEvent.h"
#include "rendCore/math/oxTransformation.h"
#include "rendCore/scene/oxRenderTypes.h"
#include "sensCore/image/oxImage.h"
#include "tests/viewerCore/widget/oxTimedMainWidget.h"

namespace {

std::string const theDir = OX_TEST_BINARY_DIR;

/// Records the segments that the widget point turns into.
class SegmentRecorder : public OxTimedMainWidget {
public:
  // The QPoint overload ends up in this virtual one, which is how the recorder sees the
  // unprojected segment. Declaring one overload here hides the base's others, so the using line
  // below is needed to keep the QPoint call available.
  bool checkIntersection(OxLineSegment const& segment, OxSystemPointEvent& event) override {
    segments.push_back(segment);
    return OxTimedMainWidget::checkIntersection(segment, event);
  }
  using OxTimedMainWidget::checkIntersection;
  // Grows with each check and is never emptied here; a test that counts segments must clear it
  // first.
  std::vector<OxLineSegment> segments;
};

// Returns the translation by value, so that results can be subtracted and compared in one
// expression.
OxVector translation(OxTransformation const& t) {
  OxVector p;
  t.getTranslate(p);
  return p;
}

// Shows the widget but loads nothing: a test that needs manipulators opens its own file, and the
// unprojection test relies on the empty scene.
class OxMainWidgetPickingGui : public ::testing::Test {
protected:
  void SetUp() override { m_widget.showAndWait(); }
  // Read anew at each call, because opening, merging and deleting change the count.
  unsigned int manipulatorCount() const {
    return m_widget.systemSimulation().statedSystem().system().manipulators().size();
  }

  SegmentRecorder m_widget;
};

}  // namespace

TEST_F(OxMainWidgetPickingGui, WidgetPointsUnprojectFromTheNearToTheFarPlane) {
  ASSERT_NE(m_widget.getViewer(), nullptr);
  osg::Camera* camera = m_widget.getViewer()->getCamera();
  // With both matrices the identity, unprojection is the viewport mapping alone: x / 80 - 1 and y
  // / 60 - 1, with the near plane at z = -1 and the far plane at z = 1. Pixel (100, 50) has its
  // centre at x = 100.5 and, counted from the bottom, y = 120 - 50 - 0.5 = 69.5, which gives about
  // (0.25625, 0.15833).
  camera->setViewMatrix(osg::Matrixd::identity());
  camera->setProjectionMatrix(osg::Matrixd::identity());
  camera->setViewport(0, 0, 160, 120);
  // Qt counts rows from the top and OpenGL from the bottom, so the expected 119.5 and 69.5 hold
  // for a height of 120 alone.
  ASSERT_EQ(m_widget.height(), 120);
  // The points are held in single precision: x and y as float constants,
  // which the compiler rounds exactly.
  struct {
    int x, y;
    OxVector nearPoint, farPoint;
    float singleX, singleY;
  } const cases[] = {
      {0, 0, OxVector(0.5 / 80.0 - 1.0, 119.5 / 60.0 - 1.0, -1),
       OxVector(0.5 / 80.0 - 1.0, 119.5 / 60.0 - 1.0, 1), float(0.5 / 80.0 - 1.0), float(119.5 / 60.0 - 1.0)},
      {100, 50, OxVector(100.5 / 80.0 - 1.0, 69.5 / 60.0 - 1.0, -1),
       OxVector(100.5 / 80.0 - 1.0, 69.5 / 60.0 - 1.0, 1), float(100.5 / 80.0 - 1.0),
       float(69.5 / 60.0 - 1.0)}};
  for (auto const& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
    m_widget.segments.clear();
    OxSystemPointEvent event;
    m_widget.checkIntersection(QPoint(c.x, c.y), event);
    ASSERT_EQ(m_widget.segments.size(), 1u);
    EXPECT_TRUE(m_widget.segments[0].endpoint0().approxEq(c.nearPoint, 1e-6));
    EXPECT_TRUE(m_widget.segments[0].endpoint1().approxEq(c.farPoint, 1e-6));
    // The tolerance above would let a change of precision pass. Here the coordinates must equal
    // the single-precision constants bit for bit, and widening a float to double is exact.
    for (OxVector const& p : {m_widget.segments[0].endpoint0(), m_widget.segments[0].endpoint1()}) {
      EXPECT_EQ(p.x, double(c.singleX));
      EXPECT_EQ(p.y, double(c.singleY));
    }
    EXPECT_FALSE(event.isImpacted());
  }
}

TEST_F(OxMainWidgetPickingGui, ASegmentThroughALinkPicksIt) {
  ASSERT_TRUE(m_widget.openFile(OxTimedMainWidget::write(theDir, "picked.xml", false, 0)));
  // From far above the origin straight down through the scene.
  OxSystemPointEvent hit;
  bool impacted = false;
  // Vertical segments on a grid of 0.05, roughly 41 x 41 of them at most. The loop conditions stop
  // both loops at the first hit, so `hit` still describes that one.
  for (double x = -1.0; x <= 1.0 && !impacted; x += 0.05)
    for (double y = -1.0; y <= 1.0 && !impacted; y += 0.05)
      impacted = m_widget.checkIntersection(OxLineSegment(OxVector(x, y, 50), OxVector(x, y, -50)), hit);
  ASSERT_TRUE(impacted);
  EXPECT_LT(hit.manipulatorID(), manipulatorCount());
  OxSystemPointEvent miss;
  EXPECT_FALSE(
      m_widget.checkIntersection(OxLineSegment(OxVector(500, 500, 50), OxVector(500, 500, -50)), miss));
}

TEST_F(OxMainWidgetPickingGui, ShownBoundingVolumesArePickedAtTheCoarsestLevel) {
  ASSERT_TRUE(m_widget.openFile(OxTimedMainWidget::write(theDir, "levels.xml", false, 0)));
  OxStatedSystem const& stated = m_widget.systemSimulation().statedSystem();
  // Spheres around the links reach beyond the shapes drawn.
  for (OxIndividualManipulator const& manipulator : stated.system().manipulators().vectorContainer())
    manipulator.addSphereBoundingVolumeToLinks();
  // Counts the segments that meet a sphere but no shape. Without at least one of them the two
  // levels could give equal picks throughout and the test would not tell them apart.
  unsigned int onlyInVolumes = 0;
  for (double x = -1.0; x <= 1.0; x += 0.1)
    for (double y = -1.0; y <= 1.0; y += 0.1) {
      OxLineSegment const segment(OxVector(x, y, 50), OxVector(x, y, -50));
      OxSystemPointEvent shapes, volumes;
      // The mask is switched before each of the two picks because the setting stays in the widget;
      // the next round has to turn the volumes off again.
      m_widget.setDisplayMask(OxRenderTypes::BOUNDING_VOLUMES, false, false);
      bool const shapeHit = m_widget.checkIntersection(segment, shapes);
      m_widget.setDisplayMask(OxRenderTypes::BOUNDING_VOLUMES, true, false);
      bool const volumeHit = m_widget.checkIntersection(segment, volumes);
      // The widget's picks are the stated system's at levels 0 and 3.
      OxSystemActiveState active = m_widget.systemActiveState();
      // Separate events for the direct queries, which use the widget's own pose, so that the level
      // is the one thing that can differ.
      OxSystemPointEvent level0, level3;
      stated.intersectLineSegment(segment, level0, &active, 0);
      stated.intersectLineSegment(segment, level3, &active, 3);
      EXPECT_TRUE(shapes == level0);
      EXPECT_TRUE(volumes == level3);
      // The spheres enclose the shapes, so a shape hit without a volume hit would be an error. The
      // reverse is allowed near the rim of a sphere.
      EXPECT_TRUE(volumeHit || !shapeHit);
      if (volumeHit && !shapeHit) ++onlyInVolumes;
    }
  EXPECT_GT(onlyInVolumes, 0u);
}

// Renders the scene to an image and picks through the same pixels, so a difference between the
// drawing camera and the picking camera shows up as a missed or stray pick.
TEST_F(OxMainWidgetPickingGui, PicksHitTheManipulatorsExactlyWhereTheyAreDrawn) {
  m_widget.setBackgroundColor(OxColor(0.0, 0.0, 0.0, 1.0));
  ASSERT_TRUE(m_widget.openFile(OxTimedMainWidget::write(theDir, "pixels.xml", false, 0)));
  // The background must be black when the image is captured, because a pixel with a nonzero
  // channel counts as drawn. Setting it after the load as well makes the test independent of what
  // the load does to it.
  m_widget.setBackgroundColor(OxColor(0.0, 0.0, 0.0, 1.0));
  OxImage image;
  ASSERT_TRUE(m_widget.renderSceneAndCaptureImage(image, 9));
  int const w = int(image.imageWidth()), h = int(image.imageHeight());
  // Image and widget must have the same width for (x, y) to name the same pixel in both.
  ASSERT_EQ(w, m_widget.width());
  unsigned char const* rgb = image.multibytePointer();
  auto drawn = [&](int x, int y) {
    // Three bytes per pixel, row after row: with w = 160, pixel (10, 2) starts at byte 3 * (10 + 2
    // * 160) = 990.
    unsigned char const* p = rgb + 3 * (x + y * w);
    return p[0] + p[1] + p[2] > 0;
  };
  // Pixels whose whole neighbourhood is drawn: no silhouette falls between
  // the drawn pixel and the pick through its centre.
  auto inside = [&](int x, int y) {
    // Reads two pixels to each side without a range check, so x must lie in 2 to w - 3 and y in 2
    // to h - 3. The loops below keep to that.
    for (int dy = -2; dy <= 2; ++dy)
      for (int dx = -2; dx <= 2; ++dx)
        if (!drawn(x + dx, y + dy)) return false;
    return true;
  };
  // Pixels whose whole neighbourhood is background.
  auto outside = [&](int x, int y) {
    for (int dy = -2; dy <= 2; ++dy)
      for (int dx = -2; dx <= 2; ++dx)
        if (drawn(x + dx, y + dy)) return false;
    return true;
  };
  unsigned int pixels = 0, hits = 0, empty = 0;
  std::vector<std::string> strays;
  for (int y = 2; y < h - 2; y += 2)
    for (int x = 2; x < w - 2; x += 2) {
      bool const in = inside(x, y);
      // Pixels near an outline are neither inside nor outside and are left out, since
      // rasterisation and an exact ray may disagree there.
      if (!in && !outside(x, y)) continue;
      OxSystemPointEvent event;
      m_widget.checkIntersection(QPoint(x, y), event);
      if (!in) {
        ++empty;
        // Strays are collected instead of failing one by one, so that a single message lists them
        // all.
        if (event.isImpacted())
          strays.push_back(std::to_string(x) + "," + std::to_string(y) + ": manipulator " +
                           std::to_string(event.manipulatorID()) + " link " +
                           std::to_string(std::int32_t(event.linkID())));
        continue;
      }
      ++pixels;
      if (event.isImpacted() && event.manipulatorID() < manipulatorCount()) ++hits;
    }
  // Without this check an image with nothing drawn would pass, as 0 hits equal 0 pixels. The count
  // of empty pixels guards the stray check in the same way.
  EXPECT_GT(pixels, 0u);
  EXPECT_EQ(hits, pixels);
  EXPECT_GT(empty, 0u);
  EXPECT_TRUE(strays.empty()) << testing::PrintToString(strays);
  // The loops start at 2 and never reach the corner, so it is checked on its own.
  ASSERT_FALSE(drawn(0, 0));
  OxSystemPointEvent corner;
  m_widget.checkIntersection(QPoint(0, 0), corner);
  EXPECT_FALSE(corner.isImpacted());
}

TEST_F(OxMainWidgetPickingGui, TheSelectedGuideFrameExistsOnlyWhileBothIndicesAreInRange) {
  EXPECT_EQ(m_widget.getSelectedGuideTrans(), nullptr);
  ASSERT_TRUE(m_widget.openFile(OxTimedMainWidget::write(theDir, "guides.xml", false, 0)));
  EXPECT_EQ(m_widget.getSelectedGuideTrans(), nullptr);  // nothing selected after the load
  ASSERT_FALSE(m_widget.vvTrans().empty());
  ASSERT_FALSE(m_widget.vvTrans()[0].empty());
  m_widget.setSelectedArm(0);
  m_widget.setSelectedEndEffectorID(0);
  // Compares addresses, not values: the selection points into the table, so a change through it
  // moves the stored frame.
  EXPECT_EQ(m_widget.getSelectedGuideTrans(), &m_widget.vvTrans()[0][0]);
  // The size is the first index past the end. The arm stays at 0, a valid index, so the end
  // effector alone makes the result null.
  m_widget.setSelectedEndEffectorID(unsigned(m_widget.vvTrans()[0].size()));
  EXPECT_EQ(m_widget.getSelectedGuideTrans(), nullptr);
}

TEST_F(OxMainWidgetPickingGui, DeletionIsRefusedWhileRunningThenKeepsTheTablesInStep) {
  std::string const path = OxTimedMainWidget::write(theDir, "deleted.xml", false, 0);
  ASSERT_TRUE(m_widget.openFile(path));
  // Merging the same file again provides at least two manipulators, so that one is left after the
  // deletion.
  ASSERT_TRUE(m_widget.merge(path));
  unsigned int const n = manipulatorCount();
  ASSERT_GE(n, 2u);
  m_widget.startSimulation();
  ASSERT_TRUE(m_widget.simulation()->isSimulationRunning());
  // Closes the warning box once it is up.
  QString warning;
  // Must be armed before the call below, which does not return while the modal box is open; the
  // box's event loop runs the timer. If no box is up, the cast gives null and the empty warning
  // fails the comparison.
  QTimer::singleShot(100, [&warning] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      warning = box->windowTitle() + ": " + box->text();
      box->accept();
    }
  });
  EXPECT_FALSE(m_widget.deleteManipulator(0));
  EXPECT_EQ(warning, "Viewer: The simulation is running. Stop the simulation before deleting a manipulator.");
  EXPECT_EQ(manipulatorCount(), n);
  m_widget.stopSimulation();

  ASSERT_TRUE(m_widget.deleteManipulator(0));
  EXPECT_EQ(manipulatorCount(), n - 1);
  EXPECT_TRUE(m_widget.systemReady());
  // The guide frames and the active states are indexed by manipulator, so each table must lose an
  // entry along with the system.
  EXPECT_EQ(m_widget.vvTrans().size(), n - 1);
  EXPECT_EQ(m_widget.systemActiveState().manipulatorActiveStateVector().size(), n - 1);
  auto const& sets = m_widget.systemSimulation().guideFrameEndEffectorSetVec();
  for (unsigned int i = 0; i < n - 1; ++i) {
    SCOPED_TRACE(i);
    // The list of end effector sets may be shorter than the list of manipulators. One beyond its
    // end is expected to have an empty row of guide frames.
    ASSERT_EQ(m_widget.vvTrans()[i].size(), i < sets.size() ? sets[i].size() : 0u);
    // On the current pose, no longer the identity of a new entry.
    for (OxTransformation const& guide : m_widget.vvTrans()[i]) EXPECT_FALSE(guide == OxTransformation());
  }
}

TEST_F(OxMainWidgetPickingGui, IndicesThatNameNoManipulatorChangeNothing) {
  ASSERT_TRUE(m_widget.openFile(OxTimedMainWidget::write(theDir, "indices.xml", false, 0)));
  unsigned int const n = manipulatorCount();
  Ox::PrintCapture capture;
  // With n manipulators the valid indices end at n - 1, so n is the smallest bad one.
  EXPECT_FALSE(m_widget.deleteManipulator(n));
  EXPECT_EQ(capture.lastType(), 4);
  EXPECT_EQ(manipulatorCount(), n);
  EXPECT_TRUE(m_widget.systemReady());
  // Cleared so that the count below covers activeState() alone.
  capture.clear();
  EXPECT_EQ(m_widget.activeState(n), nullptr);
  EXPECT_EQ(capture.count(), 1);
  EXPECT_NE(m_widget.activeState(0), nullptr);
}

TEST_F(OxMainWidgetPickingGui, ADragInGuideModeMovesTheSelectedGuideFrame) {
  ASSERT_TRUE(m_widget.openFile(OxTimedMainWidget::write(theDir, "dragged.xml", false, 0)));
  ASSERT_FALSE(m_widget.vvTrans().empty());
  ASSERT_FALSE(m_widget.vvTrans()[0].empty());
  // A reference into the widget's table: it shows what the drag does to the stored frame and holds
  // as long as the table is not rebuilt.
  OxTransformation& guide = m_widget.vvTrans()[0][0];
  guide.setTranslate(OxVector(0.1, 0.2, 0.3));
  OxTransformation const before = guide;
  m_widget.setSelectedArm(0);
  m_widget.setSelectedEndEffectorID(0);
  m_widget.repaint();
  // The guide mouse mode, as the main window's action sets it.
  m_widget.setDisplayMask(0x1000, true, false);
  // Taken before the drag, since the expected shift is measured against the camera as it was then.
  OxPovParameters const pov = m_widget.getPovParameters();
  double const distance = (pov.eyepoint() - pov.centerOfInterest()).mag();

  // A quarter of the width to the right: 0.1 of the distance per half width.
  QTest::mousePress(&m_widget, Qt::LeftButton, Qt::NoModifier, QPoint(80, 60));
  // A move has no button of its own; the held one is given in the buttons argument, which makes
  // this a drag.
  QMouseEvent move(QEvent::MouseMove, QPointF(120, 60), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&m_widget, &move);
  QTest::mouseRelease(&m_widget, Qt::LeftButton, Qt::NoModifier, QPoint(120, 60));
  m_widget.repaint();
  // From x = 80 to 120 is 40 pixels, half of the half width of 80, so the shift is 0.5 * 0.1 =
  // 0.05 of the distance: 0.5 for a distance of 10.
  OxVector const moved = translation(guide) - translation(before);
  EXPECT_NEAR(moved.mag(), 0.05 * distance, 1e-5 * distance);
  // Along the camera's side axis, so square to the line of sight.
  EXPECT_NEAR(moved.dot(pov.centerOfInterest() - pov.eyepoint()), 0.0, 1e-5 * distance * distance);
  // These nine entries are the 3 x 3 rotation block of the 4 x 4 matrix, so the drag may translate
  // the frame but not turn it.
  for (int i : {0, 1, 2, 4, 5, 6, 8, 9, 10}) EXPECT_NEAR(guide.getEntry()[i], before.getEntry()[i], 1e-6);

  // Shift+space puts it unrotated at the centre of interest.
  QTest::keyClick(&m_widget, Qt::Key_Space, Qt::ShiftModifier);
  m_widget.repaint();
  EXPECT_TRUE(translation(guide).approxEq(m_widget.getPovParameters().centerOfInterest(), 1e-9));
  // A new transformation is the identity; given the same translation, it equals the guide only if
  // no rotation is left.
  OxTransformation unrotated;
  unrotated.setTranslate(translation(guide));
  EXPECT_TRUE(guide == unrotated);
}
