// The arm's variants of the guide and manipulator configuration dialogs on
// a main widget showing the test simulation: end-effector rows from the
// third on, the fallback selection, the mirrored last joint and Cancel.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>
#include <QTableWidget>
#include <string>

#include "control/endEffectors/oxEndEffectorSet.h"
#include "control/endEffectors/oxPointEndEffector.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxManipulatorLink.h"
#include "manipulator/model/oxManipulatorSystem.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "rovelViewerPlugin/oxGuideDlg.h"
#include "rovelViewerPlugin/oxManipConfigDlg.h"
#include "simulation/oxSystemSimulation.h"
#include "tests/viewerCore/widget/oxTimedMainWidget.h"

namespace {

// Runs the guide and manipulator configuration dialogs on a real main widget and reads their
// effect back from its simulation. The fixture opens a simulation written for the test, stops it
// and gives manipulator 0 five point end-effectors; each test then builds a dialog, works its
// child widgets by object name and compares the simulation. The fixture's accessors fetch the
// simulation from the widget at each call, so they follow it when another one is shown.
std::string const theDir = OX_TEST_BINARY_DIR;

class RovelDialogVariantsGui : public ::testing::Test {
protected:
  void SetUp() override {
    m_widget.showAndWait();
    ASSERT_TRUE(m_widget.openFile(OxTimedMainWidget::write(theDir, "rovel.xml", false, 0)));
    // The tests compare joint and base values exactly, which a running simulation could change
    // between an edit and its check.
    m_widget.stopSimulation();
    ASSERT_GE(arm().jointDof(), 5u);
    // Manipulator 0 guides five point end-effectors, on links 0 to 4.
    OxEndEffectorSet set;
    for (unsigned int link = 0; link < 5; ++link) {
      OxPointEndEffector point;
      point.setLinkIdentifier(linkLabel(link));
      set.addEndEffector(point);
    }
    OxBaseViewerMainWidget::EndEffectorSets sets;
    sets.pushBack(set);
    // The one set in the vector has index 0, where endEffectors() reads it back for manipulator 0.
    m_widget.setGuideFrameEndEffectorSetVec(sets);
  }
  OxSystemSimulation& simulation() { return m_widget.systemSimulation(); }
  OxIndividualManipulator const& arm() { return simulation().statedSystem().system().manipulators()[0]; }
  std::string linkLabel(unsigned int link) { return arm().linkByIndex(link)->label(); }
  OxEndEffectorVector const& endEffectors() {
    return simulation().guideFrameEndEffectorSetVec()[0].endEffectors();
  }
  double joint(unsigned int j) {
    return simulation().statedSystem().state().positionStates()[0].jointPositions()[j].value();
  }
  // Searches at any depth by object name and type, and gives null when either does not fit, so the
  // names used here must match those in the dialogs.
  template <class T>
  static T* child(QObject& dialog, char const* name) {
    return dialog.findChild<T*>(QString::fromLatin1(name));
  }
  static QStringList rows(QObject& dialog, char const* name) {
    QStringList texts;
    QComboBox* box = child<QComboBox>(dialog, name);
    for (int i = 0; i < box->count(); ++i) texts << box->itemText(i);
    return texts;
  }

  OxTimedMainWidget m_widget;
};

}  // namespace

TEST_F(RovelDialogVariantsGui, GuideRowsStartAtTheThirdEndEffector) {
  m_widget.setSelectedArm(0);
  m_widget.setSelectedEndEffectorID(3);
  rovel::OxGuideDlg dialog(&m_widget, nullptr);
  // End-effectors 2, 3 and 4 become the rows marked [0], [1] and [2]; the number in brackets is
  // the row, not the end-effector's index. The selected end-effector 3 is therefore row 3 - 2 = 1.
  QStringList expected;
  for (unsigned int e = 2; e < 5; ++e)
    expected << QString::fromStdString(linkLabel(e)) + " [" + QString::number(e - 2) + "]";
  EXPECT_EQ(rows(dialog, "comboBoxEnd"), expected);
  EXPECT_EQ(child<QComboBox>(dialog, "comboBoxEnd")->currentIndex(), 1);
  // Row 0 stands for end-effector 2. Removing it leaves those on links 0, 1, 3 and 4, so index 2
  // then holds link 3.
  child<QComboBox>(dialog, "comboBoxEnd")->setCurrentIndex(0);
  child<QPushButton>(dialog, "pushButtonRemoveEnd")->click();
  dialog.accept();
  ASSERT_EQ(endEffectors().size(), 4u);
  EXPECT_EQ(endEffectors()[1].linkIdentifier(), linkLabel(1));
  EXPECT_EQ(endEffectors()[2].linkIdentifier(), linkLabel(3));
  // Row 0 after the removal maps back to index 0 + 2 = 2.
  EXPECT_EQ(m_widget.selectedEndEffector(), 2u);
}

// A selection without a row (end-effector 0 once gave row -2) opens on the
// first manipulator's first row.
TEST_F(RovelDialogVariantsGui, GuideSelectionsWithoutARowFallBackToRowZero) {
  unsigned int const none = OxBaseViewerMainWidget::None;
  // End-effector 4 has row 4 - 2 = 2, the last of three. Indices 0 and 1 would give rows -2 and
  // -1, and 7 would give row 5, so these fall back to row 0, as does any end-effector under a
  // manipulator that does not exist.
  struct {
    char const* name;
    unsigned int manipulator, endEffector;
    int row;
  } const cases[] = {
      {"end-effector 0", 0, 0, 0},  {"end-effector 1", 0, 1, 0},    {"end-effector 4", 0, 4, 2},
      {"beyond the list", 0, 7, 0}, {"no manipulator", none, 3, 0}, {"unknown manipulator", 40, 3, 0},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.name);
    m_widget.setSelectedArm(c.manipulator);
    m_widget.setSelectedEndEffectorID(c.endEffector);
    rovel::OxGuideDlg dialog(&m_widget, nullptr);
    EXPECT_EQ(child<QComboBox>(dialog, "comboBoxManip")->currentIndex(), 0);
    EXPECT_EQ(child<QComboBox>(dialog, "comboBoxEnd")->count(), 3);
    EXPECT_EQ(child<QComboBox>(dialog, "comboBoxEnd")->currentIndex(), c.row);
  }
}

TEST_F(RovelDialogVariantsGui, TheLastJointHasNoRowAndMirrorsTheOneBefore) {
  unsigned int const n = simulation().statedSystem().state().positionStates()[0].jointPositions().size();
  ASSERT_GE(n, 2u);
  // Read before the dialog exists, because the check after Cancel compares with the state from
  // before it opened.
  bool const positionControlOn = simulation().positionControlSystem().isOn();
  rovel::OxManipulatorConfigurationDlg dialog(&m_widget, nullptr);
  QTableWidget* joints = child<QTableWidget>(dialog, "jointTableWidget");
  EXPECT_EQ(unsigned(joints->rowCount()), std::min(arm().jointDof(), n - 1));
  EXPECT_EQ(child<QComboBox>(dialog, "fixedLinkComboBox")->count(), 0);
  // The edit below needs row n - 2, so the test goes on only if the joint count and not the
  // degrees of freedom sets the number of rows. With 6 joint positions there would be 5 rows, the
  // last one for joint 4, and joint 5 would take its negated value.
  ASSERT_EQ(unsigned(joints->rowCount()), n - 1);
  // Changing the item's text makes the table signal the change at once, so the joints are checked
  // without accepting the dialog.
  joints->item(int(n) - 2, 0)->setText("0.01");
  EXPECT_DOUBLE_EQ(joint(n - 2), 0.01);
  EXPECT_DOUBLE_EQ(joint(n - 1), -0.01);
  dialog.reject();
  // Cancel puts back position control but keeps the joints applied.
  EXPECT_EQ(simulation().positionControlSystem().isOn(), positionControlOn);
  EXPECT_DOUBLE_EQ(joint(n - 2), 0.01);
  EXPECT_DOUBLE_EQ(joint(n - 1), -0.01);
}

TEST_F(RovelDialogVariantsGui, TheBaseRowShowsTheBasePlacement) {
  rovel::OxManipulatorConfigurationDlg dialog(&m_widget, nullptr);
  QTableWidget* base = child<QTableWidget>(dialog, "baseTableWidget");
  OxCoordinateSystemTransformation const placement =
      simulation().statedSystem().state().positionStates()[0].coordSysXForm();
  // The cells hold six significant digits, so the texts are compared and not the numbers:
  // 0.1234567 would show as 0.123457.
  for (int column = 0; column < 3; ++column)
    EXPECT_EQ(base->item(0, column)->text(),
              QString::number(placement.translation()[unsigned(column)], 'g', 6));
  base->item(0, 0)->setText("0.25");
  EXPECT_DOUBLE_EQ(simulation().statedSystem().state().positionStates()[0].coordSysXForm().translation()[0],
                   0.25);
  EXPECT_TRUE(child<QPushButton>(dialog, "restoreButton")->isEnabled());
}

// The dialog runs in an event loop of its own, where the frames go on and a
// server serves its peer: a served command may show another simulation.
TEST_F(RovelDialogVariantsGui, ASimulationShownMeanwhileIsLeftAloneByCancelAndClosing) {
  for (bool const cancel : {true, false}) {
    SCOPED_TRACE(cancel ? "Cancel" : "closing");
    // The round before leaves the smaller simulation shown, so each round opens the file again.
    ASSERT_TRUE(m_widget.openFile(OxTimedMainWidget::write(theDir, "rovel.xml", false, 0)));
    m_widget.stopSimulation();
    // A copy, so deleting manipulator 1 from it leaves the widget's simulation whole until
    // openSimulation() swaps the two.
    OxSystemSimulation smaller = simulation();
    ASSERT_GE(smaller.statedSystem().system().manipulators().size(), 2u);
    ASSERT_GE(smaller.deleteManipulator(simulation().statedSystem().system().manipulators()[1].label()), 0);
    rovel::OxManipulatorConfigurationDlg dialog(&m_widget, nullptr);
    dialog.show();
    ASSERT_TRUE(m_widget.openSimulation(smaller));
    OxSystemSimulation const shown = simulation();
    // The dialog has already hidden itself by now; the reject or close that follows must cope with
    // that.
    EXPECT_FALSE(dialog.isVisible());
    if (cancel)
      dialog.reject();
    else
      dialog.close();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    // The dialog was opened on a simulation with more manipulators. Putting any of that earlier
    // state back would change the one shown now, which has a single position state.
    EXPECT_TRUE(simulation() == shown);
    EXPECT_EQ(simulation().statedSystem().state().positionStates().size(), 1u);
  }
}
