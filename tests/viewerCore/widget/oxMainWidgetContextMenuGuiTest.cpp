// The main widget's context menu: what a right click picks and when the menu
// shows, on the private display.
#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QSignalSpy>
#include <QTimer>
#include <string>

#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxManipulatorLink.h"
#include "manipulator/stated/oxSystemPointEvent.h"
#include "tests/viewerCore/widget/oxTimedMainWidget.h"
#include "viewerCore/widget/oxMainWidgetContextMenu.h"

namespace {

std::string const theDir = OX_TEST_BINARY_DIR;

// Opens a scene in a shown widget for each test and holds the widget's own menu, which the fixture
// must not delete.
class OxMainWidgetContextMenuGui : public ::testing::Test {
protected:
  void SetUp() override {
    m_widget.showAndWait();
    ASSERT_TRUE(m_widget.openFile(OxTimedMainWidget::write(theDir, "menu.xml", false, 0)));
    // repaint() paints before it returns, whereas update() would merely queue a paint, so a test
    // starts with the loaded scene drawn.
    m_widget.repaint();
    // The cast gives null for a menu of another type; the assertion then fails the set-up and the
    // test body does not run.
    m_menu = qobject_cast<OxMainWidgetContextMenu*>(m_widget.contextMenu());
    ASSERT_NE(m_menu, nullptr);
  }
  /// A widget pixel over some link, found on a coarse grid.
  bool pixelOverALink(QPoint& found) {
    // Steps of 4 pixels give at most 40 x 30 = 1200 picks. On failure `found` keeps its old value,
    // so callers must check the result first.
    for (int y = 0; y < 120; y += 4)
      for (int x = 0; x < 160; x += 4) {
        OxSystemPointEvent event;
        m_widget.checkIntersection(QPoint(x, y), event);
        if (event.isImpacted()) {
          found = QPoint(x, y);
          return true;
        }
      }
    return false;
  }

  OxTimedMainWidget m_widget;
  OxMainWidgetContextMenu* m_menu = nullptr;
};

}  // namespace

TEST_F(OxMainWidgetContextMenuGui, ARightClickPicksTheLinkAndAMissKeepsThePickedValues) {
  EXPECT_EQ(m_menu->objectName(), "mainWidgetContextMenu");
  QPoint over;
  ASSERT_TRUE(pixelOverALink(over));
  // A spy records just the signals sent after it is made, so it has to exist before the first
  // setPos().
  QSignalSpy asked(m_menu, &OxMainWidgetContextMenu::initializeContextMenu);
  m_menu->setPos(over);
  ASSERT_TRUE(m_menu->isObjectPicked());
  OxSystemPointEvent event;
  // Picking the same pixel directly gives the reference that the menu's indices are compared with.
  m_widget.checkIntersection(over, event);
  EXPECT_EQ(m_menu->pickedManipulatorIndex(), event.manipulatorID());
  EXPECT_EQ(m_menu->pickedLinkIndex(), std::int32_t(event.linkID()));
  OxManipulatorLink const* link =
      m_widget.systemSimulation().statedSystem().system().manipulators()[event.manipulatorID()].linkByIndex(
          event.linkID());
  ASSERT_NE(link, nullptr);
  EXPECT_EQ(m_menu->pickedLinkLabel(), link->label());

  // The corner shows the background only.
  QPoint const corner(0, 0);
  OxSystemPointEvent empty;
  m_widget.checkIntersection(corner, empty);
  ASSERT_FALSE(empty.isImpacted());
  m_menu->setPos(corner);
  // After a miss the indices and the label still describe the previous hit, so isObjectPicked()
  // has to be asked before they are used.
  EXPECT_FALSE(m_menu->isObjectPicked());
  EXPECT_EQ(m_menu->pickedManipulatorIndex(), event.manipulatorID());
  EXPECT_EQ(m_menu->pickedLinkLabel(), link->label());
  // A miss sends the signal too, hence two records; at(1).at(0) is the first argument of the
  // second one.
  ASSERT_EQ(asked.count(), 2);
  EXPECT_EQ(asked.at(1).at(0).toPoint(), corner);
}

TEST_F(OxMainWidgetContextMenuGui, TheMenuShowsOnlyWithEntriesAndIsEmptiedAfterwards) {
  QContextMenuEvent nothing(QContextMenuEvent::Mouse, QPoint(0, 0), m_widget.mapToGlobal(QPoint(0, 0)));
  QApplication::sendEvent(&m_widget, &nothing);
  EXPECT_TRUE(m_menu->isEmpty());

  bool shown = false;
  QObject::connect(m_menu, &OxMainWidgetContextMenu::initializeContextMenu,
                   [this](QPoint) { m_menu->addAction("Inspect"); });
  // The timer dismisses the menu after 50 ms from the event loop, as no user is there to close it.
  QObject::connect(m_menu, &QMenu::aboutToShow, [this, &shown] {
    shown = true;
    QTimer::singleShot(50, m_menu, &QMenu::close);
  });
  QContextMenuEvent filled(QContextMenuEvent::Mouse, QPoint(0, 0), m_widget.mapToGlobal(QPoint(0, 0)));
  QApplication::sendEvent(&m_widget, &filled);
  EXPECT_TRUE(shown);
  // The slot adds its entry at each request, so entries left behind would pile up with the next
  // right click.
  EXPECT_TRUE(m_menu->isEmpty());
}
