// The tool bar removal against QMainWindow::removeToolBar itself, on twin
// windows with random tool bar layouts: the same layout state, geometry,
// visibility and connections afterwards.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QRect>
#include <QStringList>
#include <QToolBar>
#include <random>
#include <vector>

#include "rovelViewerPlugin/rovelToolBarRemoval.h"

namespace {

// Checks the tool bar removal by doing the same to twin windows, one through Qt's own
// removeToolBar and one through rovel::removeToolBar. Both are filled from generators with the
// same seed, lose the same bars, and must then give equal state strings. QObject::receivers() is
// protected, so this subclass makes the connection counts readable.
class CountingWindow : public QMainWindow {
public:
  int iconSizeReceivers() const { return receivers(SIGNAL(iconSizeChanged(QSize))); }
  int styleReceivers() const { return receivers(SIGNAL(toolButtonStyleChanged(Qt::ToolButtonStyle))); }
};

Qt::ToolBarArea const theAreas[] = {Qt::TopToolBarArea, Qt::BottomToolBarArea, Qt::LeftToolBarArea,
                                    Qt::RightToolBarArea};

/// Tool bars in random areas and rows, one of them also followed by a
/// connection of the window's own, which a removal must keep.
std::vector<QToolBar*> fill(CountingWindow& window, std::mt19937& random) {
  window.setCentralWidget(new QLabel(QString::fromLatin1("centre")));
  std::vector<QToolBar*> bars;
  int const count = 1 + int(random() % 6);
  for (int i = 0; i < count; ++i) {
    Qt::ToolBarArea const area = theAreas[random() % 4];
    if (random() % 3 == 0) window.addToolBarBreak(area);
    QToolBar* bar = new QToolBar(QString::number(i));
    bar->setObjectName(QString::fromLatin1("bar%1").arg(i));
    bar->addAction(QString::fromLatin1("act%1").arg(i));
    // Adding a bar also connects the window's icon size and button style signals to it, which is
    // what the receiver counts measure.
    window.addToolBar(area, bar);
    bars.push_back(bar);
  }
  QToolBar* followed = bars[random() % bars.size()];
  // This adds one receiver to the icon size signal. A removal that cut every connection between
  // window and bar would drop it too, and the count in state() would differ.
  QObject::connect(&window, &QMainWindow::iconSizeChanged, followed,
                   [followed] { followed->setEnabled(true); });
  return bars;
}

// Takes all the bars ever added, so removed ones are compared too, including whether they are
// still children of the window.
QString state(CountingWindow& window, std::vector<QToolBar*> const& bars) {
  QStringList parts;
  for (QToolBar* bar : bars) {
    QRect const box = bar->geometry();
    parts << bar->objectName() << QString::number(window.toolBarArea(bar))
          << (bar->isHidden() ? "hidden" : "shown") << (bar->parent() == &window ? "child" : "moved")
          << QString::number(bar->iconSize().width()) << QString::number(bar->toolButtonStyle())
          << QString::fromLatin1("%1,%2,%3,%4").arg(box.x()).arg(box.y()).arg(box.width()).arg(box.height());
  }
  parts << QString::number(window.iconSizeReceivers()) << QString::number(window.styleReceivers());
  // saveState() identifies bars by object name, which is why fill() gives each a name of its own.
  // Hex makes the binary state printable in a failure message.
  parts << QString::fromLatin1(window.saveState().toHex());
  return parts.join(' ');
}

}  // namespace

TEST(RovelToolBarRemovalGui, LeavesWhatRemoveToolBarLeaves) {
  std::mt19937 random(11);
  for (int layout = 0; layout < 40; ++layout) {
    SCOPED_TRACE(layout);
    // Drawn once and used for two separate generators, so filling one window cannot shift the
    // random choices of the other.
    unsigned const seed = random();
    // Even layouts are shown and odd ones stay hidden, so removal is compared both with and
    // without a window on screen.
    bool const shown = layout % 2 == 0;
    CountingWindow oracle;
    CountingWindow mine;
    std::mt19937 oracleRandom(seed);
    std::mt19937 mineRandom(seed);
    std::vector<QToolBar*> const oracleBars = fill(oracle, oracleRandom);
    std::vector<QToolBar*> const mineBars = fill(mine, mineRandom);
    if (shown) {
      oracle.show();
      mine.show();
      QApplication::processEvents();
    }
    // The twins must match before any removal, or a later difference would say nothing about the
    // removal.
    ASSERT_EQ(state(mine, mineBars), state(oracle, oracleBars));
    for (size_t i = 0; i < oracleBars.size(); ++i) {
      // One draw decides for both windows, so they lose the same bars.
      if (random() % 2 == 0) continue;
      oracle.removeToolBar(oracleBars[i]);
      rovel::removeToolBar(mine, *mineBars[i]);
    }
    // Lets posted layout work finish before the geometry is compared.
    QApplication::processEvents();
    EXPECT_EQ(state(mine, mineBars), state(oracle, oracleBars));
    // Only the bars still in the window follow the window's settings.
    for (CountingWindow* window : {&oracle, &mine}) {
      window->setIconSize(QSize(37, 37));
      window->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    }
    QApplication::processEvents();
    // The state holds each bar's icon size and button style, so a removed bar that still followed
    // its window would show up here.
    EXPECT_EQ(state(mine, mineBars), state(oracle, oracleBars));
  }
}
