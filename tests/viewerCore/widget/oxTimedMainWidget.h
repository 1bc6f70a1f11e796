#ifndef OX_TESTS_VIEWERCORE_WIDGET_OXTIMEDMAINWIDGET_H
#define OX_TESTS_VIEWERCORE_WIDGET_OXTIMEDMAINWIDGET_H

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <fstream>
#include <iterator>
#include <string>

#include "simulation/oxSimTokens.h"
#include "simulation/oxSystemSimulation.h"
#include "viewerCore/widget/oxBaseViewerMainWidget.h"

/// What the application's widget adds to the base main widget: the frame
/// timer, made before the GL context exists.
class OxTimedMainWidget : public OxBaseViewerMainWidget {
public:
  OxTimedMainWidget() {
    m_frameTimer = new QTimer(this);
    connect(m_frameTimer, &QTimer::timeout, this, &OxBaseViewerMainWidget::triggerFrame);
    setFrameRate(frameRate());
    // Opening the render window gives the widget the window's size.
    OxRenderWindow::setWindowSize(160, 120);
  }
  QTimer* timer() const { return m_frameTimer; }

  /// Shows the widget and waits for its GL initialisation.
  void showAndWait() {
    show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(this));
    for (int i = 0; i < 20 && !getViewer(); ++i) QApplication::processEvents();
  }

  /// The test simulation with changed viewer parameters, written to `name`
  /// under `dir`, prefixed by the running test's name: CTest runs the cases
  /// in parallel processes.
  static std::string write(std::string const& dir, std::string const& name, bool runOnLoad,
                           unsigned int controlMode, unsigned int controlled = 0) {
    OxSystemSimulation simulation = OxSystemSimulation::testObject();
    OxViewerParameters viewer = simulation.viewerParameters();
    viewer.setRunOnLoad(runOnLoad);
    viewer.setInitialControlMode(controlMode);
    viewer.setInitiallyControlledManipulator(controlled);
    simulation.setViewerParameters(viewer);
    std::string const path =
        dir + "/" + ::testing::UnitTest::GetInstance()->current_test_info()->name() + "_" + name;
    EXPECT_TRUE(simulation.writeToFile(path, OxSim::OxSimulationToken));
    return path;
  }

  /// Rewrites the plain document at `path` with every element text that
  /// reads `from` (a link's label, and each name of that link) reading `to`.
  static void replaceText(std::string const& path, std::string const& from, std::string const& to) {
    std::string text;
    {
      std::ifstream in(path, std::ios::binary);
      text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::string const was = ">" + from + "<";
    std::string const now = ">" + to + "<";
    std::size_t replaced = 0;
    for (std::size_t at = text.find(was); at != std::string::npos; at = text.find(was, at + now.size())) {
      text.replace(at, was.size(), now);
      ++replaced;
    }
    EXPECT_GT(replaced, 0u) << from;
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
  }
};

#endif
