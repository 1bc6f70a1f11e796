// The end-effector dialog on copies of the sample end-effectors: the kinds it
// offers, switching kinds, parameter texts, the relative link, and what OK
// and Cancel leave in the vector.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <memory>
#include <string>

#include "control/endEffectors/oxEndEffectorVector.h"
#include "control/endEffectors/oxLinearConstraintEndEffector.h"
#include "control/oxControlTokens.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxManipulatorLink.h"
#include "viewerCore/dialogs/oxEditEndEffectorDlg.h"

namespace {

// Drives the end-effector dialog by setting its child widgets, found by object name, and then
// checks the vector it was given a pointer to. The fixture holds the manipulator, the vector a
// dialog edits and an equal copy that stays as the reference. A test opens a dialog on one index,
// changes texts, rows or the check box, ends it with OK, Cancel or accept, and compares the vector
// with that copy or with its serialised text. Edits live in the dialog until it is accepted, so
// the order of opening, editing, closing and comparing matters.
class OxEditEndEffectorDlgGui : public ::testing::Test {
protected:
  // The reference is copied from the member and not built a second time, so the two are equal
  // until a test changes the vector.
  OxEditEndEffectorDlgGui() : m_manipulator(OxIndividualManipulator::testObject()) {
    m_endEffectors = OxEndEffectorVector::testObject();
    m_before = m_endEffectors;
  }

  // findChild gives null when no child has both this name and this type, so the names passed in
  // must match the object names the dialog sets.
  static QComboBox* combo(OxEditEndEffectorDlg& dialog, char const* name) {
    return dialog.findChild<QComboBox*>(name);
  }
  static QLineEdit* valueEdit(OxEditEndEffectorDlg& dialog) {
    return dialog.findChild<QLineEdit*>("lineEditParam");
  }
  static QCheckBox* relative(OxEditEndEffectorDlg& dialog) {
    return dialog.findChild<QCheckBox*>("checkBoxRelative");
  }
  static QStringList rows(QComboBox* box) {
    QStringList texts;
    for (int i = 0; i < box->count(); ++i) texts << box->itemText(i);
    return texts;
  }
  // The index counts in the list of editable values, which has the order of the parameter rows:
  // for a point, 0 is trans_x and 4 is is_hard_constraint.
  static std::string value(OxEndEffector const& endEffector, unsigned int i) {
    return endEffector.editableValues()[i].value();
  }
  // The serialised form shows differences that the editable texts can hide, which the
  // byte-for-byte tests depend on.
  static std::string document(OxEndEffectorVector const& endEffectors) {
    std::string text;
    endEffectors.writeToBuffer(text, OxControl::OxEndEffectorVectorToken);
    return text;
  }

  // Dialogs keep working on these members through pointers. As members they outlive the dialogs,
  // which are locals of the test bodies.
  OxIndividualManipulator m_manipulator;
  OxEndEffectorVector m_endEffectors;
  OxEndEffectorVector m_before;
};

}  // namespace

TEST_F(OxEditEndEffectorDlgGui, OpeningAPointListsTheKindsInByteOrderAndItsParameters) {
  OxEditEndEffectorDlg dialog(&m_manipulator, &m_endEffectors, 0, nullptr);
  EXPECT_EQ(dialog.windowTitle(), "Edit End Effector");
  EXPECT_EQ(dialog.objectName(), "oxEditEndEffectorDlg");
  EXPECT_FALSE(dialog.windowFlags() & Qt::WindowContextHelpButtonHint);
  // Other tests choose a kind by its row in this list, counted from zero: 0 is the centre of mass,
  // 1 the frame and 7 the point. A new kind that sorts before one of these shifts the numbers used
  // there.
  QStringList const kinds = {
      "centerOfMassEndEffector",     "frameEndEffector",           "freeSpinInZEndEffector",
      "linearConstraintEndEffector", "lookAtEndEffector",          "orientationEndEffector",
      "planarEndEffector",           "pointEndEffector",           "slideXSpinZEndEffector",
      "slidingEndEffector",          "spatialMomentumEndEffector", "xyEndEffector"};
  EXPECT_EQ(rows(combo(dialog, "comboBoxEndType")), kinds);
  EXPECT_EQ(combo(dialog, "comboBoxEndType")->currentIndex(), 7);
  QStringList const parameters = {"trans_x", "trans_y", "trans_z", "filter_threshold", "is_hard_constraint"};
  EXPECT_EQ(rows(combo(dialog, "comboBoxParam")), parameters);
  EXPECT_EQ(combo(dialog, "comboBoxParam")->currentIndex(), 0);
  EXPECT_EQ(valueEdit(dialog)->text().toStdString(), value(m_endEffectors[0], 0));
  unsigned int const dof = m_manipulator.jointDof();
  QComboBox* links = combo(dialog, "comboBoxRelative");
  // There is one row more than there are joints: the links come first, and the last row, at index
  // dof, stands for the manipulator under its own label.
  ASSERT_EQ(links->count(), int(dof) + 1);
  EXPECT_EQ(links->itemText(0).toStdString(), m_manipulator.linkByIndex(0)->label());
  EXPECT_EQ(links->itemText(int(dof)).toStdString(), m_manipulator.label());
}

// Values move to the new kind by parameter name, not by row. For example, filter_threshold goes
// from row 3 of the point to row 7 of the frame, and is_hard_constraint from row 4 to row 8.
TEST_F(OxEditEndEffectorDlgGui, SwitchingAPointToAFrameKeepsTheSharedValuesAndDropsTypedText) {
  OxEndEffectorRelativeLinkData data;
  data.setIsRelativeLink(true);
  data.setRelativeLinkID(m_manipulator.linkByIndex(2)->label());
  m_endEffectors[0].setRelativeLinkData(data);
  // The values are changed in a copy and set back as a whole. Distinct texts for the three
  // translations make a mix-up of rows show in the result.
  OxEndEffector::StringVector values = m_endEffectors[0].editableValues();
  values[0].value() = "0.5";
  values[1].value() = "-1.25";
  values[2].value() = "3";
  values[4].value() = "0";
  m_endEffectors[0].setEditableValues(values);
  std::string const threshold = values[3].value();
  OxEditEndEffectorDlg dialog(&m_manipulator, &m_endEffectors, 0, nullptr);
  EXPECT_TRUE(relative(dialog)->isChecked());
  EXPECT_EQ(combo(dialog, "comboBoxRelative")->currentIndex(), 2);
  // This text is still only in the line edit when the kind changes. The switch discards it, so
  // trans_x shows the stored 0.5 again and not 9.
  valueEdit(dialog)->setText("9");
  combo(dialog, "comboBoxEndType")->setCurrentIndex(1);
  QStringList const frame = {"trans_x", "trans_y",          "trans_z",           "angle", "axis_x", "axis_y",
                             "axis_z",  "filter_threshold", "is_hard_constraint"};
  ASSERT_EQ(rows(combo(dialog, "comboBoxParam")), frame);
  EXPECT_EQ(valueEdit(dialog)->text(), "0.5");
  EXPECT_TRUE(relative(dialog)->isChecked());
  EXPECT_EQ(combo(dialog, "comboBoxRelative")->currentIndex(), 2);
  dialog.accept();
  ASSERT_EQ(m_endEffectors.size(), m_before.size());
  OxEndEffector const& edited = m_endEffectors[0];
  EXPECT_EQ(edited.token().token(), "frameEndEffector");
  EXPECT_EQ(edited.linkIdentifier(), m_before[0].linkIdentifier());
  EXPECT_TRUE(edited.relativeLinkData() == data);
  // The point has no angle or axis, so a frame straight from the factory supplies the expected
  // texts for those rows. That way the test repeats no default values.
  std::unique_ptr<OxEndEffector> const fresh(
      m_endEffectors.endEffectorFromToken(OxToken("frameEndEffector")));
  ASSERT_TRUE(fresh);
  // Rows 0 to 2, 7 and 8 must come from the edited point, while rows 3, 4 and 6 must equal those
  // of the fresh frame.
  struct {
    unsigned int frameRow;
    std::string expected;
  } const cases[] = {{0, "0.5"},
                     {1, "-1.25"},
                     {2, "3"},
                     {3, value(*fresh, 3)},
                     {4, value(*fresh, 4)},
                     {6, value(*fresh, 6)},
                     {7, threshold},
                     {8, "0"}};
  for (auto const& c : cases) {
    SCOPED_TRACE(c.frameRow);
    EXPECT_EQ(value(edited, c.frameRow), c.expected);
  }
}

// The dialog has to remember a text per parameter row, because a single line edit serves all the
// rows.
TEST_F(OxEditEndEffectorDlgGui, TypedTextsReachTheElementOnlyOnOk) {
  struct {
    char const* name;
    bool selectAnother;
  } const cases[] = {{"typed in the current row", false}, {"typed, then another row chosen", true}};
  for (auto const& c : cases) {
    SCOPED_TRACE(c.name);
    // The case before this one ended with OK and changed the vector, so each case starts again
    // from the reference.
    m_endEffectors = m_before;
    OxEditEndEffectorDlg dialog(&m_manipulator, &m_endEffectors, 1, nullptr);
    valueEdit(dialog)->setText("0.75");
    if (c.selectAnother) {
      // Leaving row 0 must store 0.75 for it, and row 2 must then show its own original text and
      // not the one just typed.
      combo(dialog, "comboBoxParam")->setCurrentIndex(2);
      EXPECT_EQ(valueEdit(dialog)->text().toStdString(), value(m_before[1], 2));
      valueEdit(dialog)->setText("-2");
    }
    EXPECT_TRUE(m_endEffectors == m_before);
    dialog.findChild<QPushButton*>("okButton")->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(value(m_endEffectors[1], 0), "0.75");
    // When no other row was chosen, parameter 2 was never touched and must keep its text.
    EXPECT_EQ(value(m_endEffectors[1], 2), c.selectAnother ? "-2" : value(m_before[1], 2));
    EXPECT_EQ(value(m_endEffectors[0], 0), value(m_before[0], 0));
  }
}

// Runs three dialogs in turn on element 0, the second opening on what the first one stored.
TEST_F(OxEditEndEffectorDlgGui, TheRelativeLinkFollowsTheCheckBox) {
  unsigned int const dof = m_manipulator.jointDof();
  {
    // Checking the box selects row 0 at once. Row dof is then chosen so that the stored name must
    // be the manipulator's label and not a link's.
    OxEditEndEffectorDlg dialog(&m_manipulator, &m_endEffectors, 0, nullptr);
    relative(dialog)->setChecked(true);
    EXPECT_EQ(combo(dialog, "comboBoxRelative")->currentIndex(), 0);
    combo(dialog, "comboBoxRelative")->setCurrentIndex(int(dof));
    dialog.accept();
    EXPECT_TRUE(m_endEffectors[0].relativeLinkData().isRelativeLink());
    EXPECT_EQ(m_endEffectors[0].relativeLinkData().relativeLinkID(), m_manipulator.label());
  }
  {
    OxEditEndEffectorDlg dialog(&m_manipulator, &m_endEffectors, 0, nullptr);
    EXPECT_EQ(combo(dialog, "comboBoxRelative")->currentIndex(), int(dof));
    // Unchecking clears the row to -1, and accepting then stores an empty link name along with the
    // cleared flag.
    relative(dialog)->setChecked(false);
    EXPECT_EQ(combo(dialog, "comboBoxRelative")->currentIndex(), -1);
    dialog.accept();
    EXPECT_FALSE(m_endEffectors[0].relativeLinkData().isRelativeLink());
    EXPECT_EQ(m_endEffectors[0].relativeLinkData().relativeLinkID(), "");
  }
  OxEndEffectorRelativeLinkData unknown;
  unknown.setIsRelativeLink(true);
  unknown.setRelativeLinkID("no such link");
  m_endEffectors[0].setRelativeLinkData(unknown);
  OxEditEndEffectorDlg dialog(&m_manipulator, &m_endEffectors, 0, nullptr);
  EXPECT_TRUE(relative(dialog)->isChecked());
  // A stored name that matches no link still shows row 0, so the row alone does not tell what is
  // stored. The signal is emitted by hand below because setCurrentIndex(0) on the current row
  // would emit no change.
  EXPECT_EQ(combo(dialog, "comboBoxRelative")->currentIndex(), 0);
  // Choosing the row already shown names its link.
  Q_EMIT combo(dialog, "comboBoxRelative")->activated(0);
  dialog.accept();
  EXPECT_EQ(m_endEffectors[0].relativeLinkData().relativeLinkID(), m_manipulator.linkByIndex(0)->label());
}

TEST_F(OxEditEndEffectorDlgGui, CancelAndANonexistentElementLeaveTheVector) {
  {
    OxEditEndEffectorDlg dialog(&m_manipulator, &m_endEffectors, 0, nullptr);
    // A text, a kind and the relative link are all changed, so Cancel has to drop every sort of
    // edit the dialog offers.
    valueEdit(dialog)->setText("5");
    combo(dialog, "comboBoxEndType")->setCurrentIndex(0);
    relative(dialog)->setChecked(true);
    dialog.findChild<QPushButton*>("cancelButton")->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
  }
  EXPECT_TRUE(m_endEffectors == m_before);
  // The guide dialog passes the largest index when its list has no row.
  OxEditEndEffectorDlg dialog(&m_manipulator, &m_endEffectors, unsigned(-1), nullptr);
  // An index past the end leaves both lists empty. Editing and accepting must still work, with
  // nothing written.
  EXPECT_EQ(combo(dialog, "comboBoxEndType")->count(), 0);
  EXPECT_EQ(combo(dialog, "comboBoxParam")->count(), 0);
  valueEdit(dialog)->setText("5");
  relative(dialog)->setChecked(true);
  dialog.accept();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_TRUE(m_endEffectors == m_before);
}

TEST_F(OxEditEndEffectorDlgGui, OkWithoutAnEditWritesTheElementBackByteForByte) {
  // The samples' texts do not all read back as they were: the xy element's
  // angle and axis give its orientation's negative, and the linear
  // constraint's texts hold only its first joint.
  OxEndEffectorRelativeLinkData unknown;
  // Neither of these two states can be read back from the widgets: a name without a matching link
  // shows as row 0, and a link name stored while the flag is off belongs to an unchecked box.
  unknown.setIsRelativeLink(true);
  unknown.setRelativeLinkID("no such link");
  OxEndEffectorRelativeLinkData notRelative;
  notRelative.setRelativeLinkID(m_manipulator.linkByIndex(1)->label());
  m_endEffectors[0].setRelativeLinkData(unknown);
  m_endEffectors[1].setRelativeLinkData(notRelative);
  OxEndEffectorVector const opened = m_endEffectors;
  std::string const before = document(opened);
  // One element is opened per round, but the whole vector is compared, so a change to a neighbour
  // fails as well.
  for (unsigned int i = 0; i < opened.size(); ++i) {
    SCOPED_TRACE(i);
    m_endEffectors = opened;
    OxEditEndEffectorDlg dialog(&m_manipulator, &m_endEffectors, i, nullptr);
    dialog.findChild<QPushButton*>("okButton")->click();
    EXPECT_EQ(document(m_endEffectors), before);
  }
}

// The byte E9 followed by an n is not valid UTF-8. Decoding the label into a QString as UTF-8 and
// encoding it again would put the three bytes of the replacement character in its place, so an
// untouched text must be kept as the original bytes.
TEST_F(OxEditEndEffectorDlgGui, AnUntouchedTextKeepsBytesThatAreNoUtf8) {
  // A Latin-1 label, as the documents' encoding has it.
  std::string const label = "Gel\xe9nk";
  OxLinearConstraintEndEffector constraint;
  OxEndEffector::StringVector labels(1);
  labels[0].value() = label;
  constraint.setLinkLabels(labels);
  OxLinearConstraintEndEffector::ValueVector weights(1);
  weights[0].value() = 1.0;
  constraint.setLinkWeights(weights);
  // Building the vector in a lambda called on the spot lets it be const, so no case can alter the
  // starting point.
  OxEndEffectorVector const opened = [&] {
    OxEndEffectorVector vector;
    vector.pushBack(constraint);
    return vector;
  }();
  struct {
    char const* name;
    char const* gain;
  } const cases[] = {{"rows passed through, nothing typed", nullptr}, {"the gain typed", "10"}};
  for (auto const& c : cases) {
    SCOPED_TRACE(c.name);
    m_endEffectors = opened;
    OxEditEndEffectorDlg dialog(&m_manipulator, &m_endEffectors, 0, nullptr);
    // Going from row 0 to row 2 and back makes the dialog leave and show the label row again
    // without any typing in it.
    combo(dialog, "comboBoxParam")->setCurrentIndex(2);
    if (c.gain) valueEdit(dialog)->setText(c.gain);
    combo(dialog, "comboBoxParam")->setCurrentIndex(0);
    dialog.findChild<QPushButton*>("okButton")->click();
    // The full documents can only be equal when nothing was typed. With a new gain, the label and
    // the gain are checked one by one.
    if (!c.gain) {
      EXPECT_EQ(document(m_endEffectors), document(opened));
    }
    EXPECT_EQ(value(m_endEffectors[0], 0), label);
    EXPECT_EQ(value(m_endEffectors[0], 2), c.gain ? c.gain : value(opened[0], 2));
  }
}
