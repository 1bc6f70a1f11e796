// The manipulator configuration dialog on the test simulation shown by a
// real main widget: joint rows, sliders and limits, closing and restore, the
// base row with a fixed link, and the end-effector table.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <cstdlib>
#include <string>

#include "control/endEffectors/oxEndEffector.h"
#include "control/endEffectors/oxEndEffectorSet.h"
#include "control/endEffectors/oxEndEffectorVector.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxManipulatorLink.h"
#include "manipulator/model/oxManipulatorSystem.h"
#include "manipulator/state/oxManipActivePositionState.h"
#include "manipulator/state/oxPositionState.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "simulation/oxSimTokens.h"
#include "rendCore/math/oxTransformation.h"
#include "tests/support/oxQtCommaDecimalLocale.h"
#include "tests/viewerCore/widget/oxTimedMainWidget.h"
#include "tests/viewerCore/window/oxModalBoxAnswerer.h"
#include "viewerCore/dialogs/oxManipulatorConfigurationDlg.h"

namespace {

// The simulation files the tests write go into the build's test directory, so a test that needs a
// changed document writes it under a name of its own, as "latin.xml" below.
std::string const theDir = OX_TEST_BINARY_DIR;

/// Opens the protected operations to the tests.
class Dialog : public OxManipulatorConfigurationDlg {
public:
  using OxManipulatorConfigurationDlg::m_fixedLinks;
  using OxManipulatorConfigurationDlg::OxManipulatorConfigurationDlg;
  using OxManipulatorConfigurationDlg::setJointPosition;

  template <class T>
  T* child(char const* name) {
    // Yields null when no child has both this name and this type, and the callers dereference the
    // result unchecked. A widget renamed in the dialog therefore crashes these tests instead of
    // failing an expectation.
    return findChild<T*>(name);
  }
  QTableWidget* joints() { return child<QTableWidget>("jointTableWidget"); }
  QTableWidget* base() { return child<QTableWidget>("baseTableWidget"); }
  QTableWidget* ees() { return child<QTableWidget>("eeTableWidget"); }
  // Column 3 of the joint table holds a slider as a cell widget; columns 0 to 2 are text items for
  // position, lower limit and upper limit.
  RowSlider* slider(int row) { return dynamic_cast<RowSlider*>(joints()->cellWidget(row, 3)); }
  bool restoreEnabled() { return child<QPushButton>("restoreButton")->isEnabled(); }
  // Setting the text of an item emits the table's change signal synchronously, so an edit has
  // taken full effect when this returns. It also ignores the editable flag, which the tests
  // therefore check separately, and typing the text a cell already shows emits nothing.
  void type(QTableWidget* table, int row, int column, QString const& text) {
    table->item(row, column)->setText(text);
  }
};

class OxManipulatorConfigurationDlgGui : public ::testing::Test {
protected:
  // A failed assertion here skips the test body, so the tests may rely on a loaded file. The
  // simulation is stopped before any dialog opens because the tests compare joint values and whole
  // states that must change only through the dialog.
  void SetUp() override {
    m_widget.showAndWait();
    ASSERT_TRUE(m_widget.openFile(OxTimedMainWidget::write(theDir, "configured.xml", false, 0)));
    m_widget.stopSimulation();
  }
  OxSystemSimulation& simulation() { return m_widget.systemSimulation(); }
  OxManipulatorSystemState const& simulationState() { return simulation().statedSystem().state(); }
  // Reads from the simulation and not from the dialog, so an expectation on it proves that an edit
  // has gone all the way through.
  double joint(unsigned int m, unsigned int j) {
    return simulationState().positionStates()[m].jointPositions()[j].value();
  }
  // Looks the manipulator up anew on each call, so it follows a file that a test opens later.
  OxIndividualManipulator const& manipulator(unsigned int m) {
    return simulation().statedSystem().system().manipulators()[m];
  }

  OxTimedMainWidget m_widget;
};

}  // namespace

TEST_F(OxManipulatorConfigurationDlgGui, TheFormListsTheManipulatorsAndTheirJoints) {
  Dialog dialog(&m_widget, nullptr);
  EXPECT_EQ(dialog.windowTitle(), "Manipulator Configuration");
  EXPECT_FALSE(dialog.child<QWidget>("checkBoxPositionControl")->isVisibleTo(&dialog));
  EXPECT_FALSE(dialog.restoreEnabled());
  EXPECT_FALSE(simulation().positionControlSystem().isOn());
  QComboBox* box = dialog.child<QComboBox>("jointManipComboBox");
  unsigned int const n = simulation().statedSystem().system().manipulators().size();
  ASSERT_GT(n, 0u);
  ASSERT_EQ(unsigned(box->count()), n);
  EXPECT_EQ(box->itemText(0).toStdString(), manipulator(0).label() + " [0]");
  EXPECT_EQ(dialog.child<QComboBox>("eeManipComboBox")->count(), box->count());
  // A joint gets a row only if it has both a link and a stored position, hence the smaller of the
  // two counts.
  unsigned int const rows =
      std::min(manipulator(0).jointDof(), simulationState().positionStates()[0].jointPositions().size());
  ASSERT_EQ(unsigned(dialog.joints()->rowCount()), rows);
  ASSERT_GE(rows, 3u);
  EXPECT_EQ(dialog.joints()->verticalHeaderItem(1)->text().toStdString(),
            manipulator(0).linkByIndex(1)->label());
  // Cells show six significant digits: a joint at 1.0471976 reads 1.0472. Expected texts must be
  // formatted the same way, and a value read back from a cell is in general not the exact one.
  EXPECT_EQ(dialog.joints()->item(1, 0)->text(), QString::number(joint(0, 1), 'g', 6));
  EXPECT_EQ(dialog.joints()->item(1, 1)->text(),
            QString::number(manipulator(0).linkByIndex(1)->jointActuator().lowerLimit(), 'g', 6));
  // The last entry of the fixed-link box is the base, chosen at opening.
  QComboBox* fixed = dialog.child<QComboBox>("fixedLinkComboBox");
  // One entry for each joint's link, in link order, and one more for the base. The index in the
  // box is thus the link index, except for the last entry.
  ASSERT_EQ(unsigned(fixed->count()), manipulator(0).jointDof() + 1);
  EXPECT_EQ(fixed->currentText().toStdString(), manipulator(0).label() + "[BASE]");
  // A manipulator with a fixed base cannot move its base to hold a link still, so the choice is
  // offered only for the others.
  EXPECT_EQ(dialog.child<QGroupBox>("groupBoxFixedLink")->isEnabled(), !manipulator(0).isFixedBase());
}

TEST_F(OxManipulatorConfigurationDlgGui, SlidersMapBetweenTheLimits) {
  Dialog dialog(&m_widget, nullptr);
  // A warning is a modal box, which would wait in an event loop of its own for a click. The
  // answerer has to exist before the first edit that may warn, and its list shows afterwards which
  // boxes came up.
  OxModalBoxAnswerer answerer;
  // The position is the share of the range in hundredths, cut off and not rounded: 0 between -1
  // and 1 gives 1 / 2, so 50, while 0.999 between 0 and 1 gives 99.9, so 99. Equal limits leave no
  // range to divide by and give 0.
  struct {
    char const* lower;
    char const* upper;
    char const* value;
    int position;
  } const cases[] = {
      {"-1", "1", "0", 50}, {"0", "1", "0.25", 25}, {"0", "1", "0.999", 99}, {"0.5", "0.5", "0.5", 0}};
  for (auto const& c : cases) {
    SCOPED_TRACE(c.value);
    // Widening the range first keeps the new lower limit from passing the upper limit that was
    // there before.
    dialog.type(dialog.joints(), 0, 2, "10");
    dialog.type(dialog.joints(), 0, 1, c.lower);
    dialog.type(dialog.joints(), 0, 2, c.upper);
    // The value comes last because it is checked against the limits in force at that moment.
    dialog.type(dialog.joints(), 0, 0, c.value);
    EXPECT_DOUBLE_EQ(joint(0, 0), QString(c.value).toDouble());
    EXPECT_EQ(dialog.slider(0)->value(), c.position);
  }
  // Position 50 between -1 and 1 is the middle.
  dialog.type(dialog.joints(), 0, 1, "-1");
  dialog.type(dialog.joints(), 0, 2, "1");
  // The way back from slider to joint: -1 + 50 / 100 * (1 - -1) = 0. The result must reach both
  // the simulation and the text cell of the row.
  dialog.slider(0)->setValue(50);
  EXPECT_DOUBLE_EQ(joint(0, 0), 0.0);
  EXPECT_EQ(dialog.joints()->item(0, 0)->text(), "0");
  EXPECT_TRUE(answerer.boxes().isEmpty());
}

// The share of the range overflows here: 1e10 / 1e-300 is beyond the largest double and becomes
// infinite. It must be clamped before it is turned into an integer, since that conversion is
// undefined for such values.
TEST_F(OxManipulatorConfigurationDlgGui, JointsFarOutsideNarrowLimitsPutTheSliderAtAnEnd) {
  std::string const label = manipulator(0).linkByIndex(0)->label();
  // The flag selects the limit, true for the lower and false for the upper one. The range is then
  // 0 to 1e-300, tiny but not empty, so the case of equal limits does not catch it.
  simulation().statedSystem().setJointLimit(0, label, true, 0.0);
  simulation().statedSystem().setJointLimit(0, label, false, 1e-300);
  OxManipulatorSystemState shown = simulationState();
  struct {
    double value;
    int position;
  } const cases[] = {{1e10, 100}, {-1e10, 0}};
  for (auto const& c : cases) {
    SCOPED_TRACE(c.value);
    shown.positionStates()[0].jointPositions()[0].value() = c.value;
    // The dialog starts from the state the window shows, so the value is planted there. It could
    // not be typed, as a cell refuses a joint position outside the limits. The dialog is built
    // anew for each case because it reads that state when it is constructed.
    static_cast<OxRenderWindow&>(m_widget).setState(shown);
    Dialog dialog(&m_widget, nullptr);
    EXPECT_EQ(dialog.slider(0)->value(), c.position);
  }
}

TEST_F(OxManipulatorConfigurationDlgGui, BadEntriesWarnOnceAndPutThePreviousValueBack) {
  Dialog dialog(&m_widget, nullptr);
  OxModalBoxAnswerer answerer;
  dialog.type(dialog.joints(), 0, 1, "-1");
  dialog.type(dialog.joints(), 0, 2, "1");
  dialog.type(dialog.joints(), 0, 0, "0.5");
  // 5 is a number but lies outside -1 to 1. Putting "0.5" back changes the cell a second time, and
  // that change must not be handled as another edit.
  dialog.type(dialog.joints(), 0, 0, "5");
  EXPECT_EQ(dialog.joints()->item(0, 0)->text(), "0.5");
  dialog.type(dialog.joints(), 0, 1, "abc");
  EXPECT_EQ(dialog.joints()->item(0, 1)->text(), "-1");
  dialog.type(dialog.base(), 0, 0, "x");
  // Comparing the whole list checks order and count as well, so a second warning for one bad entry
  // would show. The wording depends on the cell: joint and base cells call the value invalid, a
  // limit cell says that it is not a number.
  EXPECT_EQ(answerer.boxes(), QStringList({"Invalid value: The value you just entered is invalid!",
                                           "Invalid value: The value you just entered is not a number!",
                                           "Invalid value: The value you just entered is invalid!"}));
  EXPECT_DOUBLE_EQ(joint(0, 0), 0.5);
  // Raising the lower limit above the joint pulls the joint onto it.
  dialog.type(dialog.joints(), 0, 1, "0.75");
  EXPECT_DOUBLE_EQ(joint(0, 0), 0.75);
  EXPECT_EQ(dialog.joints()->item(0, 0)->text(), "0.75");
  // The joint now sits exactly on its lower limit, which is position 0.
  EXPECT_EQ(dialog.slider(0)->value(), 0);
  // A lower limit above the upper one is taken as it is.
  dialog.type(dialog.joints(), 0, 1, "2");
  EXPECT_DOUBLE_EQ(manipulator(0).linkByIndex(0)->jointActuator().lowerLimit(), 2.0);
  // Still the three boxes from above: neither the pulled joint nor the crossed limits warn.
  EXPECT_EQ(answerer.boxes().size(), 3);
}

TEST_F(OxManipulatorConfigurationDlgGui, ALimitReachesALinkWhoseLabelIsNoUtf8Text) {
  // "\xE4" is the documents' ISO-8859-1 for an a umlaut: the row shows the
  // label as well as it can, and the edit still names the link.
  std::string const label = manipulator(0).linkByIndex(0)->label();
  // A lone 0xE4 byte is not valid UTF-8, so converting the label to a QString loses it. An edit
  // that took the link's name from the row header would look for a label that no link has.
  std::string const latin = label + "\xE4";
  std::string const path = OxTimedMainWidget::write(theDir, "latin.xml", false, 0);
  OxTimedMainWidget::replaceText(path, label, latin);
  ASSERT_TRUE(m_widget.openFile(path));
  m_widget.stopSimulation();
  // Makes sure that the byte survived writing and loading; otherwise the edits below would prove
  // nothing.
  ASSERT_EQ(manipulator(0).linkByIndex(0)->label(), latin);
  double const lower = manipulator(0).linkByIndex(0)->jointActuator().lowerLimit();
  double const upper = manipulator(0).linkByIndex(0)->jointActuator().upperLimit();
  Dialog dialog(&m_widget, nullptr);
  // Both limits move outward, so the joint stays inside and is not pulled along. The expected
  // values go through the same six-digit text as the typed ones: a limit of -1.5707963 less 0.5 is
  // typed and stored as -2.0708.
  dialog.type(dialog.joints(), 0, 1, QString::number(lower - 0.5, 'g', 6));
  dialog.type(dialog.joints(), 0, 2, QString::number(upper + 0.5, 'g', 6));
  EXPECT_DOUBLE_EQ(manipulator(0).linkByIndex(0)->jointActuator().lowerLimit(),
                   QString::number(lower - 0.5, 'g', 6).toDouble());
  EXPECT_DOUBLE_EQ(manipulator(0).linkByIndex(0)->jointActuator().upperLimit(),
                   QString::number(upper + 0.5, 'g', 6).toDouble());
}

TEST_F(OxManipulatorConfigurationDlgGui, CellsTakeTheDecimalPointFormTheyShowUnderAGermanLocale) {
  // Has to be in place before the dialog is built, so that the cells are both filled and read
  // under this locale.
  OxQtCommaDecimalLocale const german;
  // Without the locale in force the test would pass without testing anything.
  ASSERT_TRUE(german.active());
  Dialog dialog(&m_widget, nullptr);
  OxModalBoxAnswerer answerer;
  dialog.type(dialog.joints(), 0, 1, "-1.5");
  dialog.type(dialog.joints(), 0, 2, "1.5");
  dialog.type(dialog.joints(), 0, 0, "0.5");
  dialog.type(dialog.base(), 0, 0, "0.25");
  EXPECT_TRUE(answerer.boxes().isEmpty()) << answerer.boxes().join("\n").toStdString();
  // Exact comparison is possible because -1.5, 1.5 and 0.5 have exact binary forms. The base
  // position passes through a transformation and gets a small tolerance.
  EXPECT_EQ(manipulator(0).linkByIndex(0)->jointActuator().lowerLimit(), -1.5);
  EXPECT_EQ(manipulator(0).linkByIndex(0)->jointActuator().upperLimit(), 1.5);
  EXPECT_EQ(joint(0, 0), 0.5);
  EXPECT_NEAR(simulationState().positionStates()[0].coordSysXForm().translation().x, 0.25, 1e-12);

  // A comma is no decimal separator of the cells: refused, never read as 0.
  dialog.type(dialog.joints(), 0, 0, "0,75");
  dialog.type(dialog.joints(), 0, 1, "-0,75");
  EXPECT_EQ(answerer.boxes().join("\n").toStdString(),
            "Invalid value: The value you just entered is invalid!\n"
            "Invalid value: The value you just entered is not a number!");
  // 0 lies within -1.5 to 1.5, so a comma text misread as 0 would have been accepted without a
  // warning and would show up here.
  EXPECT_EQ(joint(0, 0), 0.5);
  EXPECT_EQ(dialog.joints()->item(0, 0)->text().toStdString(), "0.5");
  EXPECT_EQ(manipulator(0).linkByIndex(0)->jointActuator().lowerLimit(), -1.5);
}

TEST_F(OxManipulatorConfigurationDlgGui, OkKeepsTheEditsEscapeAndRestorePutTheOpeningBack) {
  // A copy, since simulationState() refers to the live state that the edits change.
  OxManipulatorSystemState const opening = simulationState();
  double const lower = manipulator(0).linkByIndex(0)->jointActuator().lowerLimit();
  {
    Dialog dialog(&m_widget, nullptr);
    // QString::number keeps six significant digits by default. The exact comparison after accept()
    // therefore holds only while the lower limit in the file is a short decimal number.
    dialog.type(dialog.joints(), 0, 0, QString::number(lower + 0.01));
    EXPECT_TRUE(dialog.restoreEnabled());
    dialog.accept();
    EXPECT_DOUBLE_EQ(joint(0, 0), lower + 0.01);
  }
  // The next frame shows the accepted state; the next dialog starts from it.
  OxManipulatorSystemState const accepted = simulationState();
  // Hands the accepted state to the window as a frame would, so that the test does not depend on
  // one being drawn in between.
  static_cast<OxRenderWindow&>(m_widget).setState(accepted);
  {
    Dialog dialog(&m_widget, nullptr);
    // The limit has to go down first: lower - 0.25 lies outside the old range and would be
    // refused.
    dialog.type(dialog.joints(), 0, 1, QString::number(lower - 0.5));
    dialog.type(dialog.joints(), 0, 0, QString::number(lower - 0.25));
    dialog.reject();
    EXPECT_TRUE(simulationState().approxEq(accepted, 1e-12));
    // Escape puts the state back but not the limits, so the next dialog opens with lower - 0.5 as
    // its lower limit.
    EXPECT_DOUBLE_EQ(manipulator(0).linkByIndex(0)->jointActuator().lowerLimit(), lower - 0.5);
  }
  {
    Dialog dialog(&m_widget, nullptr);
    dialog.type(dialog.joints(), 0, 1, QString::number(lower));
    dialog.type(dialog.joints(), 0, 0, QString::number(lower + 0.2));
    // Unlike Escape, the button also puts the limits back, to those this dialog found at opening.
    // That is lower - 0.5 from the dialog before, not the limit in the file.
    dialog.child<QPushButton>("restoreButton")->click();
    EXPECT_FALSE(dialog.restoreEnabled());
    EXPECT_DOUBLE_EQ(manipulator(0).linkByIndex(0)->jointActuator().lowerLimit(), lower - 0.5);
    EXPECT_TRUE(simulationState().approxEq(accepted, 1e-12));
    EXPECT_EQ(dialog.joints()->item(0, 0)->text(), QString::number(lower + 0.01, 'g', 6));
    dialog.reject();
  }
  // The edit accepted in the first dialog has outlived the Escape and the restore of the later
  // ones.
  EXPECT_FALSE(simulationState().approxEq(opening, 1e-12));
}

TEST_F(OxManipulatorConfigurationDlgGui, OkOrCancelWithoutAnEditLeaveTheSimulationByteForByte) {
  // Comparing the written documents finds differences that a tolerance would hide, such as a joint
  // written back from its six-digit cell text.
  std::string before;
  ASSERT_TRUE(simulation().writeToBuffer(before, OxSim::OxSimulationToken));
  for (bool const ok : {true, false}) {
    SCOPED_TRACE(ok ? "OK" : "Cancel");
    Dialog dialog(&m_widget, nullptr);
    // Changing tabs switches position control and refreshes what is shown; neither may count as an
    // edit. Both passes compare with the same buffer, so the first dialog must leave nothing
    // behind for the second.
    dialog.child<QTabWidget>("tabWidget")->setCurrentIndex(1);
    dialog.child<QTabWidget>("tabWidget")->setCurrentIndex(0);
    if (ok)
      dialog.accept();
    else
      dialog.reject();
    std::string after;
    ASSERT_TRUE(simulation().writeToBuffer(after, OxSim::OxSimulationToken));
    EXPECT_EQ(after, before);
  }
}

TEST_F(OxManipulatorConfigurationDlgGui, AFixedLinkKeepsItsFrameWhileJointsMove) {
  Dialog dialog(&m_widget, nullptr);
  ASSERT_GE(manipulator(0).jointDof(), 3u);
  dialog.child<QComboBox>("fixedLinkComboBox")->setCurrentIndex(2);
  ASSERT_EQ(dialog.m_fixedLinks[0], 2);
  OxManipulatorLink const& link = *manipulator(0).linkByIndex(2);
  // Computes the link's frame in system coordinates from the simulation's current joints and base
  // placement, independently of what the dialog shows.
  auto linkFrame = [&]() {
    OxManipulatorActivePositionState active;
    active.setPositionState(simulationState().positionStates()[0]);
    return link.dhFrameInSystem(active);
  };
  OxCoordinateSystemTransformation const fixedFrame = linkFrame();
  QString const shownX = dialog.base()->item(0, 0)->text();
  OxCoordinateSystemTransformation const base = simulationState().positionStates()[0].coordSysXForm();
  // A fixed seed repeats the same sequence on each run of a platform. The joint is 0 or 1, both
  // before the fixed link 2 in the chain, and the step lies between -0.5 and 0.499: a remainder of
  // 250 gives -0.25.
  std::srand(7);
  for (int i = 0; i < 5; ++i) {
    unsigned int const j = unsigned(std::rand()) % 2;
    double const q = joint(0, j) + (std::rand() % 1000) / 1000.0 - 0.5;
    // Called directly, because a value typed into a cell would first be rounded to its text.
    dialog.setJointPosition(0, j, q);
    EXPECT_DOUBLE_EQ(joint(0, j), q);
    EXPECT_TRUE(linkFrame().approxEq(fixedFrame, 1e-9));
    // The link can only stay in place if the base moves against the joint. This also rules out
    // that the frame stayed the same because nothing moved.
    EXPECT_FALSE(simulationState().positionStates()[0].coordSysXForm().approxEq(base, 1e-9));
  }
  // While a link is fixed the base row shows that link's frame, which the joint moves have not
  // changed.
  EXPECT_EQ(dialog.base()->item(0, 0)->text(), shownX);
  // A typed x moves the base so that the link has it; the joints stay.
  double const q0 = joint(0, 0);
  dialog.type(dialog.base(), 0, 0, "0.5");
  EXPECT_NEAR(linkFrame().translation().x, 0.5, 1e-9);
  EXPECT_NEAR(linkFrame().translation().y, fixedFrame.translation().y, 1e-9);
  EXPECT_DOUBLE_EQ(joint(0, 0), q0);
  // The base entry clears the fixed link: the row shows the base placement.
  QComboBox* fixed = dialog.child<QComboBox>("fixedLinkComboBox");
  fixed->setCurrentIndex(fixed->count() - 1);
  // -2 marks the base, while values from 0 up are link indices.
  EXPECT_EQ(dialog.m_fixedLinks[0], -2);
  double const z = simulationState().positionStates()[0].coordSysXForm().translation().z;
  EXPECT_EQ(dialog.base()->item(0, 2)->text(), QString::number(z, 'g', 6));
  dialog.type(dialog.base(), 0, 2, QString::number(z + 1.0));
  EXPECT_NEAR(simulationState().positionStates()[0].coordSysXForm().translation().z, z + 1.0, 1e-6);
}

TEST_F(OxManipulatorConfigurationDlgGui, PositionControlIsOffOnTheJointTabAndAsAtOpeningElsewhere) {
  // The control system is taken out as a copy, so switching it on has no effect until the copy is
  // handed back.
  OxPositionControlSystem on = simulation().positionControlSystem();
  on.setIsOn(true);
  simulation().setPositionControlSystemWithState(on);
  for (bool accepted : {true, false}) {
    SCOPED_TRACE(accepted);
    Dialog dialog(&m_widget, nullptr);
    // The dialog opens on the joint tab, which switches control off at once. Either way of closing
    // must end with control on, and the second pass also relies on the first having left it so.
    EXPECT_FALSE(simulation().positionControlSystem().isOn());
    QTabWidget* tabs = dialog.child<QTabWidget>("tabWidget");
    tabs->setCurrentIndex(1);
    EXPECT_TRUE(simulation().positionControlSystem().isOn());
    tabs->setCurrentIndex(0);
    EXPECT_FALSE(simulation().positionControlSystem().isOn());
    if (accepted)
      dialog.accept();
    else
      dialog.reject();
    EXPECT_TRUE(simulation().positionControlSystem().isOn());
  }
}

// Works without the fixture, whose SetUp would load manipulators; here the widget shows a
// simulation without any.
TEST(OxManipulatorConfigurationDlgEmptyGui, NoManipulatorsLeaveEveryTableEmpty) {
  OxTimedMainWidget widget;
  widget.showAndWait();
  ASSERT_EQ(widget.systemSimulation().statedSystem().system().manipulators().size(), 0u);
  Dialog dialog(&widget, nullptr);
  EXPECT_EQ(dialog.child<QComboBox>("jointManipComboBox")->count(), 0);
  EXPECT_EQ(dialog.child<QComboBox>("eeManipComboBox")->count(), 0);
  EXPECT_EQ(dialog.joints()->rowCount(), 0);
  EXPECT_EQ(dialog.ees()->rowCount(), 0);
  // These calls have no expectations of their own: they must simply get through while the boxes
  // are empty and their current index is -1, which must not be used to look up a manipulator.
  dialog.child<QTabWidget>("tabWidget")->setCurrentIndex(1);
  dialog.child<QPushButton>("restoreButton")->click();
  dialog.accept();
}

TEST_F(OxManipulatorConfigurationDlgGui, TheEndEffectorTableEditsDesiredGuideFrames) {
  Dialog dialog(&m_widget, nullptr);
  dialog.child<QTabWidget>("tabWidget")->setCurrentIndex(1);
  // A row needs both a guide frame and an end-effector. Guide frames are indexed by manipulator
  // first and by end-effector second.
  unsigned int const rows =
      std::min(unsigned(m_widget.vvTrans()[0].size()), simulation().endEffectorSet(0).endEffectors().size());
  ASSERT_EQ(unsigned(dialog.ees()->rowCount()), rows);
  ASSERT_GT(rows, 0u);
  EXPECT_TRUE(dialog.ees()->item(0, 0)->flags() & Qt::ItemIsEditable);
  // Column 6 names the relative link, or "None", and is for display only.
  EXPECT_FALSE(dialog.ees()->item(0, 6)->flags() & Qt::ItemIsEditable);
  OxTransformation const opening = m_widget.vvTrans()[0][0];
  dialog.type(dialog.ees(), 0, 0, "0.5");
  // Entries 12 to 14 of the sixteen hold the translation, so a typed x lands in entry 12.
  EXPECT_DOUBLE_EQ(m_widget.vvTrans()[0][0].getEntry()[12], 0.5);
  EXPECT_TRUE(dialog.restoreEnabled());
  // Only desired frames in system coordinates can be edited. The actual frames and the view in the
  // relative frame are read-only, and the typed value must still be there on return.
  dialog.child<QRadioButton>("actualRadioButton")->setChecked(true);
  EXPECT_FALSE(dialog.ees()->item(0, 0)->flags() & Qt::ItemIsEditable);
  dialog.child<QRadioButton>("desiredRadioButton")->setChecked(true);
  EXPECT_EQ(dialog.ees()->item(0, 0)->text(), "0.5");
  // An end-effector that is not relative shows the same numbers in both
  // frames.
  OxEndEffector const& first = simulation().endEffectorSet(0).endEffectors()[0];
  if (!first.relativeLinkData().isRelativeLink()) {
    EXPECT_EQ(dialog.ees()->item(0, 6)->text(), "None");
    dialog.child<QRadioButton>("relativeFrameRadioButton")->setChecked(true);
    EXPECT_EQ(dialog.ees()->item(0, 0)->text(), "0.5");
    EXPECT_FALSE(dialog.ees()->item(0, 0)->flags() & Qt::ItemIsEditable);
    dialog.child<QRadioButton>("sysCoordRadioButton")->setChecked(true);
  }
  // All sixteen entries are compared, so a restore that put back the position but disturbed the
  // rotation would fail.
  dialog.child<QPushButton>("restoreButton")->click();
  for (int k = 0; k < 16; ++k)
    EXPECT_DOUBLE_EQ(m_widget.vvTrans()[0][0].getEntry()[k], opening.getEntry()[k]);
}

TEST_F(OxManipulatorConfigurationDlgGui, ATypedPositionOfAGuideFrameLeavesItsOtherEntriesAlone) {
  // A rotation whose matrix does not come back bit for bit through a quaternion.
  OxTransformation& guide = m_widget.vvTrans()[0][0];
  OxCoordinateSystemTransformation(OxVector(0.1, -0.2, 0.3), OxOrientation(0.3, -0.41, 0.52, 0.67))
      .assign16(guide.getEntry());
  // A copy, because guide refers to the live frame that the edits below change.
  OxTransformation const opening = guide;
  Dialog dialog(&m_widget, nullptr);
  dialog.child<QTabWidget>("tabWidget")->setCurrentIndex(1);
  ASSERT_GT(dialog.ees()->rowCount(), 0);
  for (int column = 0; column < 3; ++column) {
    SCOPED_TRACE(column);
    // Fifteen digits, more than a cell displays, so the typed text must be stored in full and not
    // in its six-digit form.
    dialog.type(dialog.ees(), 0, column, "0.123456789012345");
    // Earlier columns keep their typed values: with column 1, entries 12 and 13 hold the new
    // number, while 14 and the rotation must equal the opening bit for bit.
    for (int k = 0; k < 16; ++k)
      EXPECT_EQ(m_widget.vvTrans()[0][0].getEntry()[k], k == 12 + column || (k > 11 && k < 12 + column)
                                                            ? 0.123456789012345
                                                            : opening.getEntry()[k])
          << k;
  }
}

namespace {

/// A variant changing only the variation points: one joint row fewer, the
/// last joint mirroring the one before, no fixed link, and Cancel putting
/// back position control but keeping the state.
class MirroredVariant : public Dialog {
public:
  explicit MirroredVariant(OxBaseViewerMainWidget* mainWidget)
      : Dialog(mainWidget, nullptr, DeferredSetUp()) {
    // Virtual calls made while the base class is being constructed do not reach the overrides
    // here. The base constructor therefore leaves the widgets alone, and they are set up only now,
    // with the variation points in effect.
    setUpWidgets();
  }

protected:
  unsigned int jointRowCount(unsigned int manipulator) const override {
    unsigned int const n = m_currentState.positionStates()[manipulator].jointPositions().size();
    // Relies on at least one joint position, since n - 1 is unsigned. With 7 positions and as many
    // links the table gets 6 rows.
    return std::min(Dialog::jointRowCount(manipulator), n - 1);
  }
  void setEditedJointPosition(unsigned int manipulator, unsigned int joint, double value) override {
    OxPositionState::JointVector& q = m_currentState.positionStates()[manipulator].jointPositions();
    // Only the last shown joint is mirrored: with 7 positions, joint 5 sets joint 6. The partner
    // is written into the current state before the base class step, so that both values are in
    // place when the edit is carried on. The sum avoids subtracting from an unsigned size.
    if (joint + 2 == q.size()) q[joint + 1].value() = -value;
    Dialog::setEditedJointPosition(manipulator, joint, value);
  }
  void populateFixedLinkComboBox(int) override {}
  void resetSimulation() override {
    m_positionControlSystem.setIsOn(m_initialPositionControlOn);
    m_systemSimulation->setPositionControlSystemWithState(m_positionControlSystem);
  }
};

}  // namespace

TEST_F(OxManipulatorConfigurationDlgGui, ADerivedDialogChangesOnlyItsVariationPoints) {
  unsigned int const n = simulationState().positionStates()[0].jointPositions().size();
  // Makes the number of positions the smaller count, so that the base class would show n rows and
  // the variant n - 1.
  ASSERT_LE(n, manipulator(0).jointDof());
  MirroredVariant dialog(&m_widget);
  ASSERT_EQ(unsigned(dialog.joints()->rowCount()), n - 1);
  EXPECT_EQ(dialog.child<QComboBox>("fixedLinkComboBox")->count(), 0);
  double const lower = manipulator(0).linkByIndex(n - 2)->jointActuator().lowerLimit();
  double const upper = manipulator(0).linkByIndex(n - 2)->jointActuator().upperLimit();
  double const value = lower + 0.25 * (upper - lower);
  // Seventeen significant digits bring a double back unchanged through text, which the exact
  // comparisons below need.
  dialog.type(dialog.joints(), int(n - 2), 0, QString::number(value, 'g', 17));
  EXPECT_DOUBLE_EQ(joint(0, n - 2), value);
  EXPECT_DOUBLE_EQ(joint(0, n - 1), -value);
  // The slider of the row mirrors too.
  dialog.slider(int(n - 2))->setValue(50);
  EXPECT_DOUBLE_EQ(joint(0, n - 1), -(lower + 0.5 * (upper - lower)));
  // Other joints move alone.
  double const last = joint(0, n - 1);
  // Joint 0 has no mirrored partner as long as there are more than two joints.
  dialog.setJointPosition(0, 0, joint(0, 0) + 0.01);
  EXPECT_DOUBLE_EQ(joint(0, n - 1), last);
  OxManipulatorSystemState const edited = simulationState();
  dialog.reject();
  // This variant keeps the edited state on Cancel, where the plain dialog would have put the
  // opening one back.
  EXPECT_TRUE(simulationState().approxEq(edited, 1e-12));
}

// The dialog runs in an event loop of its own, where the frames go on and a
// server serves its peer: a served command may show another simulation.
TEST_F(OxManipulatorConfigurationDlgGui, ASimulationShownMeanwhileIsLeftAlone) {
  for (bool const ok : {false, true}) {
    SCOPED_TRACE(ok ? "OK" : "Escape");
    // The pass before left the smaller simulation in the widget, so the full one is loaded again.
    ASSERT_TRUE(m_widget.openFile(OxTimedMainWidget::write(theDir, "configured.xml", false, 0)));
    // The manipulator is deleted from a copy; the dialog is still built on the full simulation,
    // and only then is the smaller one shown.
    OxSystemSimulation smaller = simulation();
    ASSERT_GE(smaller.deleteManipulator(manipulator(1).label()), 0);
    OxManipulatorConfigurationDlg dialog(&m_widget, nullptr);
    ASSERT_TRUE(m_widget.openSimulation(smaller));
    OxSystemSimulation const shown = simulation();
    EXPECT_FALSE(dialog.isVisible());
    if (ok)
      dialog.accept();
    else
      dialog.reject();
    // Even OK ends as rejected, because the edits belong to a simulation that is no longer shown.
    // Writing back the state from opening would force that of two manipulators onto a system with
    // one.
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_TRUE(simulation() == shown);
    EXPECT_EQ(simulationState().positionStates().size(), 1u);
  }
}

TEST_F(OxManipulatorConfigurationDlgGui, ALimitMovedPastTheJointPullsItAlongAndRestorePutsBothLimitsBack) {
  OxManipulatorLink const& link = *manipulator(0).linkByIndex(0);
  double const lower = link.jointActuator().lowerLimit();
  double const upper = link.jointActuator().upperLimit();
  // The cases need -0.75, 0.5 and 0.75 inside the opening limits; otherwise typing would be
  // refused or the limits would cross.
  ASSERT_LT(lower, -0.8);
  ASSERT_GT(upper, 0.8);
  struct {
    char const* name;
    int column;
    char const* limit;
    double joint;
    int slider;  // -1: where it was
  } const cases[] = {{"lower raised past the joint", 1, "0.75", 0.75, 0},
                     {"upper lowered past the joint", 2, "-0.75", -0.75, 100},
                     {"upper lowered, joint still inside", 2, "0.75", 0.5, -1}};
  for (auto const& c : cases) {
    SCOPED_TRACE(c.name);
    Dialog dialog(&m_widget, nullptr);
    dialog.type(dialog.joints(), 0, 0, "0.5");
    // Taken after the joint is typed and before the limit changes. A limit that does not move the
    // joint leaves the slider alone: with limits -1 and 1 it stays at 75 when the upper one
    // becomes 0.75, though the new range would give 85.
    int const slider = dialog.slider(0)->value();
    dialog.type(dialog.joints(), 0, c.column, c.limit);
    EXPECT_DOUBLE_EQ(joint(0, 0), c.joint);
    EXPECT_EQ(dialog.joints()->item(0, 0)->text(), QString::number(c.joint));
    EXPECT_EQ(dialog.slider(0)->value(), c.slider < 0 ? slider : c.slider);
    // The button is needed before reject(), which keeps changed limits, so that each case starts
    // from the opening range. The limits must come back exactly, thus from stored numbers and not
    // from cell texts.
    dialog.child<QPushButton>("restoreButton")->click();
    EXPECT_EQ(manipulator(0).linkByIndex(0)->jointActuator().lowerLimit(), lower);
    EXPECT_EQ(manipulator(0).linkByIndex(0)->jointActuator().upperLimit(), upper);
    dialog.reject();
  }
}

TEST_F(OxManipulatorConfigurationDlgGui, EveryLinkCanBeTheFixedOne) {
  unsigned int const dof = manipulator(0).jointDof();
  ASSERT_GE(dof, 2u);
  for (unsigned int k = 0; k < dof; ++k) {
    SCOPED_TRACE(k);
    // A new dialog for each link, closed by reject() at the end, so that every pass starts from
    // the same state.
    Dialog dialog(&m_widget, nullptr);
    dialog.child<QComboBox>("fixedLinkComboBox")->setCurrentIndex(int(k));
    OxManipulatorLink const& link = *manipulator(0).linkByIndex(k);
    auto linkFrame = [&]() {
      OxManipulatorActivePositionState active;
      active.setPositionState(simulationState().positionStates()[0]);
      return link.dhFrameInSystem(active);
    };
    OxCoordinateSystemTransformation const fixedFrame = linkFrame();
    OxCoordinateSystemTransformation const base = simulationState().positionStates()[0].coordSysXForm();
    // Moves the joints up to and including the fixed link's own, which the test with link 2 leaves
    // out. For k = 0 this is joint 0 alone, and the base must make up for that single motion.
    for (unsigned int j = 0; j <= k; ++j) dialog.setJointPosition(0, j, joint(0, j) + 0.3);
    EXPECT_TRUE(linkFrame().approxEq(fixedFrame, 1e-9));
    EXPECT_FALSE(simulationState().positionStates()[0].coordSysXForm().approxEq(base, 1e-9));
    dialog.reject();
  }
}
