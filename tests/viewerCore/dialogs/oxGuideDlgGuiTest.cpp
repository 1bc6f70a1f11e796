// The guide dialog on a main widget showing the test simulation: its rows,
// adding, removing and regrouping, what OK writes and what Cancel leaves,
// and a dialog with nothing to select.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <string>

#include "control/endEffectors/oxEndEffectorSet.h"
#include "control/endEffectors/oxPointEndEffector.h"
#include "control/force/oxDesiredForce.h"
#include "foundCore/oxPrint.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxManipulatorLink.h"
#include "simulation/oxSimTokens.h"
#include "tests/viewerCore/widget/oxTimedMainWidget.h"
#include "viewerCore/dialogs/oxEditEndEffectorDlg.h"
#include "viewerCore/dialogs/oxEditForceDlg.h"
#include "viewerCore/dialogs/oxGuideDlg.h"

namespace {

// Drives the guide dialog against a real main widget: the dialog works on copies of the widget's
// end-effector sets and forces, and OK writes back the selection and the lists that were touched.
// The fixture opens a test simulation and has links 0 and 1 of the first manipulator guided, so
// the expected rows and free links follow from that start. The tests click the dialog's buttons by
// object name and read its combo boxes or the widget's simulation. Editors opened from it are
// modal, so their answers are queued before the click that opens them.
std::string const theDir = OX_TEST_BINARY_DIR;

QStringList rows(OxGuideDlg& dialog, char const* name) {
  QComboBox* box = dialog.findChild<QComboBox*>(name);
  QStringList texts;
  for (int i = 0; i < box->count(); ++i) texts << box->itemText(i);
  return texts;
}

int currentRow(OxGuideDlg& dialog, char const* name) {
  return dialog.findChild<QComboBox*>(name)->currentIndex();
}

void click(OxGuideDlg& dialog, char const* name) { dialog.findChild<QPushButton*>(name)->click(); }

/// Answers the next modal force dialog with `group` typed and OK.
void answerForceDialogWithGroup(QString const& group) {
  // The click that opens the editor returns only after the editor closes, so the answer has to be
  // queued first and run in the editor's event loop. The text is captured by value because this
  // function has returned by then.
  QTimer::singleShot(0, [group]() {
    OxEditForceDlg* dialog = nullptr;
    // Events are processed for at most 200 rounds while the editor is not yet the active modal
    // widget, so a missing editor fails the assertion instead of looping forever.
    for (int i = 0; i < 200 && !dialog; ++i) {
      dialog = qobject_cast<OxEditForceDlg*>(QApplication::activeModalWidget());
      if (!dialog) QApplication::processEvents();
    }
    ASSERT_NE(dialog, nullptr);
    dialog->findChild<QLineEdit*>("lineEditForceGroup")->setText(group);
    dialog->findChild<QPushButton*>("okButton")->click();
  });
}

/// Answers the next modal end-effector dialog by choosing kind `kind` and OK.
void answerEndEffectorDialogWithKind(int kind) {
  // This works like the force answer above, so it too must be called before the click. The kind is
  // a row of the editor's type list, where 1 is the frame and 7 the point.
  QTimer::singleShot(0, [kind]() {
    OxEditEndEffectorDlg* dialog = nullptr;
    for (int i = 0; i < 200 && !dialog; ++i) {
      dialog = qobject_cast<OxEditEndEffectorDlg*>(QApplication::activeModalWidget());
      if (!dialog) QApplication::processEvents();
    }
    ASSERT_NE(dialog, nullptr);
    dialog->findChild<QComboBox*>("comboBoxEndType")->setCurrentIndex(kind);
    dialog->findChild<QPushButton*>("okButton")->click();
  });
}

// Each test gets its own widget and simulation, since GoogleTest builds a new fixture object per
// test.
class OxGuideDlgGui : public ::testing::Test {
protected:
  // The file is opened before the guides are set, because they go into the simulation that is
  // open. At least three joints are needed so that link 2 stays free next to the guided links 0
  // and 1.
  void SetUp() override {
    m_widget.showAndWait();
    ASSERT_TRUE(m_widget.openFile(OxTimedMainWidget::write(theDir, "guide.xml", false, 0)));
    ASSERT_GT(manipulators().size(), 0u);
    ASSERT_GE(arm().jointDof(), 3u);
    guideLinksZeroAndOne();
  }

  /// Manipulator 0 guides two point end-effectors, on links 0 and 1.
  void guideLinksZeroAndOne() {
    // The position of a set in the vector names its manipulator, so a single set guides
    // manipulator 0. The forces are emptied as well, since a link used by a force would not be
    // free.
    OxEndEffectorSet set;
    for (unsigned int link = 0; link < 2; ++link) {
      OxPointEndEffector point;
      point.setLinkIdentifier(linkLabel(link));
      set.addEndEffector(point);
    }
    OxBaseViewerMainWidget::EndEffectorSets sets;
    sets.pushBack(set);
    m_widget.setGuideFrameEndEffectorSetVec(sets);
    m_widget.setDesiredForceVec3D(OxBaseViewerMainWidget::DesiredForces());
  }

  // This refers into the widget's current simulation, so labels read through it after another file
  // is opened are the new file's.
  OxManipulatorSystem::ManipulatorVector const& manipulators() const {
    return m_widget.systemSimulation().statedSystem().system().manipulators();
  }
  OxIndividualManipulator const& arm() const { return manipulators()[0]; }
  std::string linkLabel(unsigned int link) const { return arm().linkByIndex(link)->label(); }
  // Builds a row as the dialog shows it: the label, then the suffix in brackets. End-effectors use
  // one number, forces a group and a place, as in "[1-0]".
  QString row(unsigned int link, char const* suffix) const {
    return QString::fromStdString(linkLabel(link)) + " [" + suffix + "]";
  }
  /// The labels of the links 2 to jointDof - 1, then the base's.
  QStringList freeLinks() const {
    // Holds only while links 0 and 1 are the ones in use. With four joints it gives links 2 and 3
    // and then the base, and the dialog hands out links from the front of this list.
    QStringList links;
    for (unsigned int i = 2; i < arm().jointDof(); ++i) links << QString::fromStdString(linkLabel(i));
    links << QString::fromStdString(arm().label());
    return links;
  }

  // Dialogs in the tests are locals that point to this widget, so they are destroyed before it.
  OxTimedMainWidget m_widget;
};

}  // namespace

TEST_F(OxGuideDlgGui, RowsShowTheManipulatorsEndEffectorsAndFreeLinks) {
  OxGuideDlg dialog(&m_widget, nullptr);
  EXPECT_EQ(dialog.windowTitle(), "Select End Effector (0 Based)");
  EXPECT_EQ(dialog.objectName(), "oxGuideDlg");
  QStringList manipulatorRows;
  // The number in brackets is the index among all manipulators, not the row, so the two differ as
  // soon as one is left out.
  for (unsigned int i = 0; i < manipulators().size(); ++i)
    if (manipulators()[i].isControllable())
      manipulatorRows << QString::fromStdString(manipulators()[i].label()) + " [" + QString::number(i) + "]";
  EXPECT_EQ(rows(dialog, "comboBoxManip"), manipulatorRows);
  EXPECT_EQ(currentRow(dialog, "comboBoxManip"), 0);
  EXPECT_EQ(rows(dialog, "comboBoxEnd"), QStringList({row(0, "0"), row(1, "1")}));
  EXPECT_EQ(currentRow(dialog, "comboBoxEnd"), 0);
  EXPECT_TRUE(rows(dialog, "comboBoxForce").isEmpty());
  EXPECT_EQ(rows(dialog, "comboBoxLink"), freeLinks());

  // The selection is stored before the dialog is built, because the opening row is taken from it
  // during construction.
  m_widget.setSelectedArm(0);
  m_widget.setSelectedEndEffectorID(1);
  OxGuideDlg selected(&m_widget, nullptr);
  EXPECT_EQ(currentRow(selected, "comboBoxEnd"), 1);

  // A selection naming no listed manipulator opens on the first one, whose
  // rows are the ones shown, never another manipulator's under its name.
  m_widget.setSelectedArm(static_cast<unsigned int>(manipulators().size()));
  OxGuideDlg unlisted(&m_widget, nullptr);
  EXPECT_EQ(currentRow(unlisted, "comboBoxManip"), 0);
  EXPECT_EQ(rows(unlisted, "comboBoxEnd"), QStringList({row(0, "0"), row(1, "1")}));
  EXPECT_EQ(currentRow(unlisted, "comboBoxEnd"), 0);
}

TEST_F(OxGuideDlgGui, AManipulatorThatCannotBeControlledIsNotListed) {
  OxManipulatorSystem system = m_widget.systemSimulation().statedSystem().system();
  ASSERT_GE(system.manipulators().size(), 2u);
  OxManipulatorSystem::ManipulatorVector arms = system.manipulators();
  // With manipulator 0 left out, row 0 stands for manipulator 1. OK must translate the row back
  // and select 1, not 0.
  arms[0].setIsControllable(false);
  system.setManipulators(arms);
  // The system and its manipulators were changed as copies, so the simulation sees the change only
  // once they are set back.
  m_widget.systemSimulation().statedSystem().setSystem(system);
  ASSERT_TRUE(manipulators()[1].isControllable());
  m_widget.setSelectedArm(1);
  m_widget.setSelectedEndEffectorID(0);
  OxGuideDlg dialog(&m_widget, nullptr);
  QStringList const listed = rows(dialog, "comboBoxManip");
  ASSERT_FALSE(listed.isEmpty());
  EXPECT_EQ(listed[0], QString::fromStdString(manipulators()[1].label()) + " [1]");
  EXPECT_EQ(currentRow(dialog, "comboBoxManip"), 0);
  click(dialog, "okButton");
  EXPECT_EQ(m_widget.selectedManipulator(), 1u);
}

// Adding takes the first free link and selects the new row. Removing gives the link back at its
// old place in the link order, not at the end.
TEST_F(OxGuideDlgGui, AddingAndRemovingEndEffectorsMovesTheirLinks) {
  OxGuideDlg dialog(&m_widget, nullptr);
  QStringList const free = freeLinks();
  click(dialog, "pushButtonAddEnd");
  QString const added = free[0] + " [2]";
  EXPECT_EQ(rows(dialog, "comboBoxEnd"), QStringList({row(0, "0"), row(1, "1"), added}));
  EXPECT_EQ(currentRow(dialog, "comboBoxEnd"), 2);
  EXPECT_EQ(rows(dialog, "comboBoxLink"), free.mid(1));
  click(dialog, "pushButtonRemoveEnd");
  EXPECT_EQ(rows(dialog, "comboBoxEnd"), QStringList({row(0, "0"), row(1, "1")}));
  EXPECT_EQ(rows(dialog, "comboBoxLink"), free);
  // Two more removals empty the list and free links 0 and 1, which must then stand in front of the
  // others.
  click(dialog, "pushButtonRemoveEnd");
  click(dialog, "pushButtonRemoveEnd");
  EXPECT_TRUE(rows(dialog, "comboBoxEnd").isEmpty());
  Ox::PrintCapture capture;
  // Removing from the emptied list must neither change anything nor print a message.
  click(dialog, "pushButtonRemoveEnd");
  EXPECT_EQ(capture.count(), 0);
  EXPECT_EQ(rows(dialog, "comboBoxLink"),
            QStringList({QString::fromStdString(linkLabel(0)), QString::fromStdString(linkLabel(1))}) + free);
}

// Forces are numbered by group and by place in the group. Two additions therefore give [0-0] and
// [1-0], not two places in one group.
TEST_F(OxGuideDlgGui, EachForceOpensAGroupAndRemovingRelabelsTheRest) {
  OxGuideDlg dialog(&m_widget, nullptr);
  {
    Ox::PrintCapture capture;
    // No force has been added yet, and removing then prints nothing. The same click at the end of
    // the test, after forces were added and removed, does print.
    click(dialog, "pushButtonRemoveForce");
    EXPECT_EQ(capture.count(), 0);
  }
  QStringList const free = freeLinks();
  click(dialog, "pushButtonAddForce");
  click(dialog, "pushButtonAddForce");
  EXPECT_EQ(rows(dialog, "comboBoxForce"), QStringList({free[0] + " [0-0]", free[1] + " [1-0]"}));
  EXPECT_EQ(currentRow(dialog, "comboBoxForce"), 1);
  EXPECT_EQ(rows(dialog, "comboBoxLink"), free.mid(2));
  // Adding left the second force selected, so the first is chosen here. Once its group is gone,
  // the remaining force moves down from [1-0] to [0-0].
  dialog.findChild<QComboBox*>("comboBoxForce")->setCurrentIndex(0);
  click(dialog, "pushButtonRemoveForce");
  EXPECT_EQ(rows(dialog, "comboBoxForce"), QStringList({free[1] + " [0-0]"}));
  EXPECT_EQ(rows(dialog, "comboBoxLink"), QStringList({free[0]}) + free.mid(2));
  click(dialog, "pushButtonRemoveForce");
  EXPECT_TRUE(rows(dialog, "comboBoxForce").isEmpty());
  Ox::PrintCapture capture;
  click(dialog, "pushButtonRemoveForce");
  EXPECT_EQ(capture.text(), "index exceed vector size");
  EXPECT_EQ(capture.lastType(), 4);
}

// A group left empty is dropped and the later ones move down. Moving force 0 into group 1 empties
// group 0, so the old group 1 becomes 0 and the moved force is its second, [0-1]. A group number
// beyond the last opens just one new group at the end, so 3 and 2000000000 both end as [1-0].
TEST_F(OxGuideDlgGui, AForceMovesToTheGroupItsEditorGivesAndFarGroupsOpenOneAtTheEnd) {
  QStringList const free = freeLinks();
  struct {
    char const* name;
    int editedRow;
    QString group;
    QStringList expected;
    int current;
  } const cases[] = {
      {"same group", 0, "0", {free[0] + " [0-0]", free[1] + " [1-0]"}, 0},
      {"into the other group", 0, "1", {free[1] + " [0-0]", free[0] + " [0-1]"}, 1},
      {"group 3 of two", 0, "3", {free[1] + " [0-0]", free[0] + " [1-0]"}, 1},
      {"a huge group", 1, "2000000000", {free[0] + " [0-0]", free[1] + " [1-0]"}, 1},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.name);
    // No case clicks OK, so the widget keeps no forces and every new dialog starts with an empty
    // force list.
    OxGuideDlg dialog(&m_widget, nullptr);
    click(dialog, "pushButtonAddForce");
    click(dialog, "pushButtonAddForce");
    dialog.findChild<QComboBox*>("comboBoxForce")->setCurrentIndex(c.editedRow);
    answerForceDialogWithGroup(c.group);
    click(dialog, "pushButtonEditForce");
    EXPECT_EQ(rows(dialog, "comboBoxForce"), c.expected);
    // The selection must follow the moved force to its new row.
    EXPECT_EQ(currentRow(dialog, "comboBoxForce"), c.current);
  }
  // The only force leaves group 0 for a new group at the end. The emptied group is dropped, so the
  // force is back at [0-0].
  OxGuideDlg single(&m_widget, nullptr);
  click(single, "pushButtonAddForce");
  answerForceDialogWithGroup("3");
  click(single, "pushButtonEditForce");
  EXPECT_EQ(rows(single, "comboBoxForce"), QStringList({free[0] + " [0-0]"}));
  EXPECT_EQ(currentRow(single, "comboBoxForce"), 0);
}

TEST_F(OxGuideDlgGui, OkWritesTheSelectionAndTheTouchedListsAndCancelNothing) {
  // A full copy is needed here, because a reference would follow any change the dialog made and
  // the comparison would prove nothing.
  OxSystemSimulation const before = m_widget.systemSimulation();
  {
    OxGuideDlg dialog(&m_widget, nullptr);
    click(dialog, "pushButtonAddEnd");
    click(dialog, "pushButtonAddForce");
    // An addition, a new force and a removal are all pending, so Cancel has both changed lists to
    // discard.
    click(dialog, "pushButtonRemoveEnd");
    click(dialog, "cancelButton");
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
  }
  EXPECT_TRUE(m_widget.systemSimulation() == before);
  EXPECT_EQ(m_widget.selectedManipulator(), OxBaseViewerMainWidget::None);

  {
    OxGuideDlg untouched(&m_widget, nullptr);
    // Only the selection changes here, so OK must store it without altering the end-effector list.
    untouched.findChild<QComboBox*>("comboBoxEnd")->setCurrentIndex(1);
    click(untouched, "okButton");
    EXPECT_EQ(untouched.result(), QDialog::Accepted);
  }
  EXPECT_EQ(m_widget.selectedManipulator(), 0u);
  EXPECT_EQ(m_widget.selectedEndEffector(), 1u);
  // Only the link of the chosen end-effector is marked.
  OxDisplayFlagTable const& marked = m_widget.displayOptions().endDisplayFlagVec2D();
  // An empty table would let the loops below pass without checking anything.
  ASSERT_GT(marked.size(), 0u);
  // The table is indexed by manipulator and then by the link's own index, so exactly one entry may
  // be set.
  for (unsigned int m = 0; m < marked.size(); ++m)
    for (unsigned int l = 0; l < marked[m].size(); ++l)
      EXPECT_EQ(bool(marked[m][l].value()), m == 0 && l == arm().linkByIndex(1)->linkIndex())
          << m << " " << l;
  EXPECT_TRUE(m_widget.systemReady());
  // OK with a selection also leaves the simulation under external control.
  EXPECT_TRUE(m_widget.simulationInterface()->externalControl());
  // External control now steps the sets' own states: compare what the dialog edits.
  ASSERT_EQ(m_widget.systemSimulation().guideFrameEndEffectorSetVec().size(), 1u);
  OxEndEffectorVector const& kept =
      m_widget.systemSimulation().guideFrameEndEffectorSetVec()[0].endEffectors();
  ASSERT_EQ(kept.size(), 2u);
  EXPECT_EQ(kept[1].linkIdentifier(), linkLabel(1));

  OxGuideDlg dialog(&m_widget, nullptr);
  // The new dialog opens on the selection that the previous OK stored.
  EXPECT_EQ(currentRow(dialog, "comboBoxEnd"), 1);
  click(dialog, "pushButtonAddEnd");
  click(dialog, "pushButtonAddForce");
  click(dialog, "okButton");
  OxSystemSimulation const& after = m_widget.systemSimulation();
  ASSERT_GE(after.guideFrameEndEffectorSetVec().size(), 1u);
  EXPECT_EQ(after.guideFrameEndEffectorSetVec()[0].size(), 3u);
  EXPECT_EQ(m_widget.selectedEndEffector(), 2u);
  // The widget's own tables must grow together with the set: one row per manipulator in vvTrans,
  // and three entries for the three end-effectors of manipulator 0.
  ASSERT_EQ(m_widget.vvTrans().size(), manipulators().size());
  EXPECT_EQ(m_widget.vvTrans()[0].size(), 3u);
  ASSERT_GE(m_widget.desiredPlacementVector().size(), 1u);
  EXPECT_EQ(m_widget.desiredPlacementVector()[0].size(), 3u);
  OxBaseViewerMainWidget::DesiredForces const& forces = after.forceControlSystem().desiredForceVec3D();
  ASSERT_GE(forces.size(), 1u);
  ASSERT_EQ(forces[0].size(), 1u);
  // The added end-effector took the first free link, so the force got the second one. The indices
  // run over manipulator, group and force.
  EXPECT_EQ(forces[0][0][0].linkName(), freeLinks()[1].toStdString());
}

// Both editors are opened and accepted with the values they already show. The components need full
// double precision, so a trip through shortened texts would change the saved bytes.
TEST_F(OxGuideDlgGui, EditorsAcceptedWithoutAnEditLeaveTheSimulationByteForByte) {
  OxDesiredForce force = OxDesiredForce::testObject();
  force.setLinkName(linkLabel(2));
  force.setForce(OxGeneralForce(OxVector(0.123456789012345678, 1.0 / 3.0, -2e-300), OxVector(7.0, 0.1, 2e300)));
  OxBaseViewerMainWidget::DesiredForces forces(1);
  // The forces are nested by manipulator, group and force, so a group has to exist before a force
  // can go into it.
  forces[0].pushBack(OxXmlVectorType<OxDesiredForce>());
  forces[0][0].pushBack(force);
  m_widget.setDesiredForceVec3D(forces);
  std::string before;
  ASSERT_TRUE(m_widget.systemSimulation().writeToBuffer(before, OxSim::OxSimulationToken));
  OxGuideDlg dialog(&m_widget, nullptr);
  // Row 7 is the point that the element already is, and group 0 is the one the force is already
  // in, so neither answer is an edit.
  answerEndEffectorDialogWithKind(7);
  click(dialog, "pushButtonEditEnd");
  answerForceDialogWithGroup("0");
  click(dialog, "pushButtonEditForce");
  click(dialog, "okButton");
  std::string after;
  ASSERT_TRUE(m_widget.systemSimulation().writeToBuffer(after, OxSim::OxSimulationToken));
  EXPECT_EQ(after, before);
}

TEST_F(OxGuideDlgGui, AddedEndEffectorsAndForcesNameLinksWhoseLabelsAreNoUtf8Text) {
  // "\xE4" is the documents' ISO-8859-1 for an a umlaut: the rows show the
  // labels as well as they can, and what is added names the links.
  ASSERT_GE(arm().jointDof(), 4u);
  std::string const path = OxTimedMainWidget::write(theDir, "latin.xml", false, 0);
  std::string const first = linkLabel(2);
  std::string const second = linkLabel(3);
  // The bytes go into the file itself, so the labels arrive through the document reader as they
  // would from a real file.
  OxTimedMainWidget::replaceText(path, first, first + "\xE4");
  OxTimedMainWidget::replaceText(path, second, second + "\xFC");
  ASSERT_TRUE(m_widget.openFile(path));
  // Opening the second file replaced the simulation, and the guides set up by the fixture went
  // with it.
  guideLinksZeroAndOne();
  // Checks first that the reader kept the raw bytes. Otherwise a failure further down could not be
  // pinned on the dialog.
  ASSERT_EQ(linkLabel(2), first + "\xE4");
  ASSERT_EQ(linkLabel(3), second + "\xFC");
  OxGuideDlg dialog(&m_widget, nullptr);
  click(dialog, "pushButtonAddEnd");
  click(dialog, "pushButtonAddForce");
  click(dialog, "okButton");
  OxSystemSimulation const& after = m_widget.systemSimulation();
  ASSERT_GE(after.guideFrameEndEffectorSetVec().size(), 1u);
  OxEndEffectorVector const& endEffectors = after.guideFrameEndEffectorSetVec()[0].endEffectors();
  ASSERT_GE(endEffectors.size(), 1u);
  // The comparison is on the label's bytes. A name taken from the row's text would not match,
  // since decoding as UTF-8 loses the single byte.
  EXPECT_EQ(endEffectors[endEffectors.size() - 1].linkIdentifier(), linkLabel(2));
  OxBaseViewerMainWidget::DesiredForces const& forces = after.forceControlSystem().desiredForceVec3D();
  ASSERT_GE(forces.size(), 1u);
  ASSERT_EQ(forces[0].size(), 1u);
  EXPECT_EQ(forces[0][0][0].linkName(), linkLabel(3));
}

// The editor changes the dialog's copy, so the simulation must still hold a point after the editor
// closes and a frame only after the guide dialog's own OK.
TEST_F(OxGuideDlgGui, EditingAnEndEffectorChangesTheCopyThatOkWrites) {
  OxGuideDlg dialog(&m_widget, nullptr);
  dialog.findChild<QComboBox*>("comboBoxEnd")->setCurrentIndex(1);
  answerEndEffectorDialogWithKind(1);
  click(dialog, "pushButtonEditEnd");
  // Rows show the link and not the kind, so they stay the same when the kind changes.
  EXPECT_EQ(rows(dialog, "comboBoxEnd"), QStringList({row(0, "0"), row(1, "1")}));
  EXPECT_EQ(m_widget.systemSimulation().guideFrameEndEffectorSetVec()[0].endEffectors()[1].token().token(),
            "pointEndEffector");
  click(dialog, "okButton");
  OxEndEffectorVector const& written =
      m_widget.systemSimulation().guideFrameEndEffectorSetVec()[0].endEffectors();
  ASSERT_EQ(written.size(), 2u);
  EXPECT_EQ(written[1].token().token(), "frameEndEffector");
  EXPECT_EQ(written[1].linkIdentifier(), linkLabel(1));
  EXPECT_EQ(written[0].token().token(), "pointEndEffector");
}

// The editor runs in an event loop of its own, where the frames go on and a
// server serves its peer: a served command may clear what is shown.
TEST_F(OxGuideDlgGui, AnEndEffectorEditorOutlivesTheShownSimulation) {
  OxGuideDlg dialog(&m_widget, nullptr);
  // The capture of the fixture is valid when the timer fires, because the click below does not
  // return before the editor is closed.
  QTimer::singleShot(0, [this]() {
    OxEditEndEffectorDlg* editor = nullptr;
    for (int i = 0; i < 200 && !editor; ++i) {
      editor = qobject_cast<OxEditEndEffectorDlg*>(QApplication::activeModalWidget());
      if (!editor) QApplication::processEvents();
    }
    ASSERT_NE(editor, nullptr);
    // Makes a real edit, so that the editor's OK has something to write after the contents are
    // gone.
    editor->findChild<QCheckBox*>("checkBoxRelative")->setChecked(true);
    // As a served command that opens a file does first.
    m_widget.deleteContents();
    editor->findChild<QPushButton*>("okButton")->click();
  });
  click(dialog, "pushButtonEditEnd");
  // Reaching this line shows that both dialogs came through the deletion. The null interface shows
  // that the contents were not brought back.
  EXPECT_EQ(m_widget.simulationInterface(), nullptr);
}

// The pending lists belong to the simulation the dialog was opened on. Once another one is shown,
// OK must write nothing and end the dialog as rejected.
TEST_F(OxGuideDlgGui, ASimulationShownMeanwhileTakesNothingOnOk) {
  OxSystemSimulation const other = OxSystemSimulation::testObject();
  OxGuideDlg dialog(&m_widget, nullptr);
  click(dialog, "pushButtonAddEnd");
  click(dialog, "pushButtonAddForce");
  ASSERT_TRUE(m_widget.openSimulation(other));
  // The copy is taken after opening, so the comparison is with what the widget shows and not with
  // the object handed to it.
  OxSystemSimulation const shown = m_widget.systemSimulation();
  click(dialog, "okButton");
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  EXPECT_TRUE(m_widget.systemSimulation() == shown);
  EXPECT_EQ(m_widget.selectedManipulator(), OxBaseViewerMainWidget::None);
}

namespace {

/// A variant that keeps the first two end-effectors out of the list.
class OxOffsetGuideDlg : public OxGuideDlg {
public:
  // While the base constructor runs, virtual calls still reach the base's row offset, so the rows
  // it fills in ignore the override below. Filling them again here applies the offset.
  OxOffsetGuideDlg(OxBaseViewerMainWidget* mainWidget, QWidget* parent) : OxGuideDlg(mainWidget, parent) {
    populateWidgets();
  }

protected:
  // Row r stands for end-effector r + 2. The number shown in brackets is the row, not the
  // end-effector's index.
  unsigned int endEffectorRowOffset() const override { return 2; }
};

}  // namespace

// After three additions the set holds links 0 and 1 and then free links 0, 1 and 2 at indices 2 to
// 4. This needs at least three free links.
TEST_F(OxGuideDlgGui, AVariantsRowOffsetMapsEveryRowToALaterEndEffector) {
  {
    OxGuideDlg dialog(&m_widget, nullptr);
    for (int i = 0; i < 3; ++i) click(dialog, "pushButtonAddEnd");
    click(dialog, "okButton");
  }
  QStringList const free = freeLinks();
  m_widget.setSelectedEndEffectorID(3);
  OxOffsetGuideDlg dialog(&m_widget, nullptr);
  EXPECT_EQ(rows(dialog, "comboBoxEnd"), QStringList({free[0] + " [0]", free[1] + " [1]", free[2] + " [2]"}));
  // The stored selection 3 less the offset of 2 gives row 1.
  EXPECT_EQ(currentRow(dialog, "comboBoxEnd"), 1);
  dialog.findChild<QComboBox*>("comboBoxEnd")->setCurrentIndex(0);
  // Row 0 is end-effector 2, so free link 0 is released while the hidden entries 0 and 1 stay. The
  // next addition takes that link again and puts it last, at row 2 and index 4.
  click(dialog, "pushButtonRemoveEnd");
  EXPECT_EQ(rows(dialog, "comboBoxEnd"), QStringList({free[1] + " [0]", free[2] + " [1]"}));
  click(dialog, "pushButtonAddEnd");
  EXPECT_EQ(currentRow(dialog, "comboBoxEnd"), 2);
  click(dialog, "okButton");
  // Row 2 plus the offset of 2 gives the stored index 4.
  EXPECT_EQ(m_widget.selectedEndEffector(), 4u);
  OxEndEffectorVector const& endEffectors =
      m_widget.systemSimulation().guideFrameEndEffectorSetVec()[0].endEffectors();
  ASSERT_EQ(endEffectors.size(), 5u);
  EXPECT_EQ(endEffectors[1].linkIdentifier(), linkLabel(1));
  EXPECT_EQ(endEffectors[2].linkIdentifier(), free[1].toStdString());
  EXPECT_EQ(endEffectors[4].linkIdentifier(), free[0].toStdString());
}

// Uses a widget with no simulation, so the manipulator list is empty. The add buttons must do
// nothing then, and OK still accepts without storing a selection.
TEST(OxGuideDlgAloneGui, WithoutAManipulatorOkWritesNothing) {
  OxTimedMainWidget widget;
  widget.showAndWait();
  ASSERT_FALSE(widget.systemReady());
  {
    OxGuideDlg dialog(&widget, nullptr);
    EXPECT_EQ(dialog.findChild<QComboBox*>("comboBoxManip")->count(), 0);
    dialog.findChild<QPushButton*>("pushButtonAddEnd")->click();
    dialog.findChild<QPushButton*>("pushButtonAddForce")->click();
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
  }
  EXPECT_FALSE(widget.systemReady());
  EXPECT_EQ(widget.selectedManipulator(), OxBaseViewerMainWidget::None);
  EXPECT_EQ(widget.selectedEndEffector(), OxBaseViewerMainWidget::None);

  OxGuideDlg orphan(nullptr, nullptr);
  // The dialog has to be shown first, or the visibility check at the end could not tell whether OK
  // left it open.
  orphan.show();
  Ox::PrintCapture capture;
  // Without a main widget, OK reports the null pointer and returns without closing the dialog.
  orphan.findChild<QPushButton*>("okButton")->click();
  EXPECT_EQ(capture.text(), "Invalid pointer to OxBaseViewerMainWidget.");
  EXPECT_TRUE(orphan.isVisible());
}
