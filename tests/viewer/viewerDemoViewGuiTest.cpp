// The objects-on-table demo in the viewer program's window on the private
// display: the drag with which scripts/demo.sh turns the view before Run
// brings the eye above the table top with the bodies in sight.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <cmath>
#include <osg/Camera>
#include <osgViewer/Viewer>
#include <string>

#include "manipulator/state/oxManipSysState.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "rendCore/scene/oxRenderTypes.h"
#include "simulation/oxSimTokens.h"
#include "simulation/testSimulations/oxTestSimulationBuilder.h"
#include "viewer/viewerMainWidget.h"
#include "viewer/viewerMainWindow.h"

namespace {

std::string const theDir = OX_TEST_BINARY_DIR;

// The demo's table top: the table's centre at y = -0.15, half its
// thickness 1/75 above.
double const theTableTop = -0.15 + 1.0 / 75.0;
// The bodies are the demo's first three manipulators; the table is last.
unsigned int const theBodies = 3;

// demo.sh's drag, in pixels of the viewer's window: the left button goes
// down at the window's middle and the pointer moves straight down in equal
// steps before the button comes up.
QPoint const theDragStart(400, 300);
int const theDragSteps = 8;
int const theDragStep = 10;

class ViewerDemoViewGui : public ::testing::Test {
protected:
  void SetUp() override {
    m_window.init();
    m_window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_window));
    for (int i = 0; i < 20 && !widget().getViewer(); ++i) QApplication::processEvents();
    ASSERT_NE(widget().getViewer(), nullptr);
    OxTestSimulationBuilder builder;
    std::string const path = theDir + "/ViewerDemoViewGui_simulationThreeObjectsOnTable.xml";
    ASSERT_TRUE(builder.testObjectsOnTableDynamicSimulation()->writeToFile(path, OxSim::OxSimulationToken));
    ASSERT_TRUE(m_window.loadLocalFile(path));
    widget().repaint();
  }
  OxBaseViewerMainWidget& widget() { return *m_window.mainWidget(); }

  /// A mouse event at the point of the window, delivered to the view, then
  /// a frame, as the viewer's timer draws between the pointer's moves.
  void send(QEvent::Type type, QPoint const& inWindow, Qt::MouseButtons buttons) {
    QPoint const inView = widget().mapFrom(&m_window, inWindow);
    Qt::MouseButton const button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(inView), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(&widget(), &event);
    widget().repaint();
  }

  /// Where `p` (system frame) falls in the view, -1 to 1 across each axis.
  osg::Vec3d projected(OxVector const& p) {
    osg::Camera const* camera = widget().getViewer()->getCamera();
    return OxRenderTypes::ox2osg(p) * camera->getViewMatrix() * camera->getProjectionMatrix();
  }

  norix::viewerMainWindow m_window;
};

}  // namespace

TEST_F(ViewerDemoViewGui, TheScriptsDragShowsTheTableTopFromAboveWithTheBodiesInSight) {
  OxPovParameters const start = widget().getPovParameters();
  ASSERT_LT(start.eyepoint().y, theTableTop);

  send(QEvent::MouseButtonPress, theDragStart, Qt::LeftButton);
  for (int k = 1; k <= theDragSteps; ++k)
    send(QEvent::MouseMove, theDragStart + QPoint(0, k * theDragStep), Qt::LeftButton);
  send(QEvent::MouseButtonRelease, theDragStart + QPoint(0, theDragSteps * theDragStep), Qt::NoButton);

  OxPovParameters const turned = widget().getPovParameters();
  EXPECT_TRUE(turned.centerOfInterest().approxEq(start.centerOfInterest(), 1e-9));
  OxVector const sight = turned.centerOfInterest() - turned.eyepoint();
  double const elevation = std::asin(-sight.y / sight.mag()) * 180.0 / M_PI;
  EXPECT_GT(turned.eyepoint().y, theTableTop);
  EXPECT_NEAR(elevation, 30.0, 8.0);

  OxManipulatorSystemState const* shown = widget().state();
  ASSERT_NE(shown, nullptr);
  ASSERT_GT(shown->positionStates().size(), theBodies);
  for (unsigned int i = 0; i < theBodies; ++i) {
    SCOPED_TRACE(i);
    osg::Vec3d const p = projected(shown->positionStates()[i].coordSysXForm().translation());
    EXPECT_LT(std::abs(p.x()), 0.9);
    EXPECT_LT(std::abs(p.y()), 0.9);
    EXPECT_LT(std::abs(p.z()), 1.0);
  }
}
