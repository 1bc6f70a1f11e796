// The force dialog on copies of the sample force: the texts it opens with,
// OK with good, negative and emptied fields, the type it keeps, and Cancel.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <string>

#include "control/force/oxDesiredForce.h"
#include "foundCore/oxStringConversions.h"
#include "tests/support/oxQtCommaDecimalLocale.h"
#include "viewerCore/dialogs/oxEditForceDlg.h"

namespace {

// Opens the force dialog on a local force, fills in its fields, and checks the force and the group
// the dialog reports after OK or Cancel. These names fix the order of the components, linear x, y,
// z and then angular x, y, z, and the helpers that read and type all the fields follow it. The
// dialog writes into the force through the pointer it was given, while the group is read from the
// dialog itself, since the force does not carry it.
char const* const componentEdits[] = {"lineEditForceLinearX",  "lineEditForceLinearY",
                                      "lineEditForceLinearZ",  "lineEditForceAngularX",
                                      "lineEditForceAngularY", "lineEditForceAngularZ"};

QLineEdit* edit(OxEditForceDlg& dialog, char const* name) { return dialog.findChild<QLineEdit*>(name); }
QComboBox* types(OxEditForceDlg& dialog) { return dialog.findChild<QComboBox*>("comboBoxForceType"); }

QStringList componentTexts(OxEditForceDlg& dialog) {
  QStringList texts;
  for (char const* name : componentEdits) texts << edit(dialog, name)->text();
  return texts;
}

// Needs at least six texts, in the order of componentEdits. setText bypasses a line edit's
// validator, so texts a user could not finish typing, such as a lone minus, can be set too.
void typeComponents(OxEditForceDlg& dialog, QStringList const& texts) {
  for (int i = 0; i < 6; ++i) edit(dialog, componentEdits[i])->setText(texts[i]);
}

}  // namespace

TEST(OxEditForceDlgGui, OpensOnTheForcesComponentsTypeAndGroup) {
  OxDesiredForce zero;
  OxEditForceDlg dialog(&zero, 4, nullptr);
  EXPECT_EQ(dialog.windowTitle(), "Edit Force");
  EXPECT_EQ(dialog.objectName(), "oxEditForceDlg");
  // The expected text comes from the program's own number conversion, so the test does not fix how
  // a zero is written.
  QString const text = QString::fromStdString(OxDOUBLE2STRING(0.0));
  EXPECT_EQ(componentTexts(dialog), QStringList({text, text, text, text, text, text}));
  EXPECT_EQ(edit(dialog, "lineEditForceGroup")->text(), "4");
  ASSERT_EQ(types(dialog)->count(), 2);
  EXPECT_EQ(types(dialog)->itemText(0), "scalar");
  EXPECT_EQ(types(dialog)->itemText(1), "general_primary");
  EXPECT_EQ(types(dialog)->currentIndex(), 0);

  OxDesiredForce general = OxDesiredForce::testObject();
  // A type's code is also its row in the list: code 1 opens on row 1. Editing a component must
  // leave this code as it is.
  general.setType(OxDesiredForce::GENERAL_PRIMARY);
  OxEditForceDlg generalDialog(&general, 0, nullptr);
  EXPECT_EQ(types(generalDialog)->currentIndex(), 1);
  edit(generalDialog, "lineEditForceLinearX")->setText("7");
  generalDialog.accept();
  EXPECT_EQ(general.type(), unsigned(OxDesiredForce::GENERAL_PRIMARY));
  EXPECT_EQ(general.force().linear().x, 7.0);
}

// These numbers need all the digits of a double or a very large or small exponent, so a value
// rebuilt from a shortened text would differ. Type 5 has no row, so it must survive although the
// list cannot show it.
TEST(OxEditForceDlgGui, OkWithoutAnEditKeepsEveryValueEvenATypeTheListDoesNotName) {
  // A document may hold a type by a code the list has no row for.
  for (unsigned int const type : {0u, 1u, 5u}) {
    SCOPED_TRACE(type);
    OxDesiredForce force = OxDesiredForce::testObject();
    force.setForce(OxGeneralForce(OxVector(0.123456789012345678, -1e-300, 3.0), OxVector(1.0 / 3.0, 2e300, -0.1)));
    force.setType(type);
    OxDesiredForce const before = force;
    OxEditForceDlg dialog(&force, 3, nullptr);
    dialog.findChild<QPushButton*>("okButton")->click();
    EXPECT_TRUE(force == before);
    EXPECT_EQ(force.type(), type);
    EXPECT_EQ(dialog.groupID(), 3u);
  }
}

// A negative group makes OK write nothing, neither components nor type, and the group stays at the
// 0 the dialog opened with, yet the dialog still ends as accepted. Empty fields and a lone minus
// count as zero: the texts "", "-", "", "8", "", "" give linear (0, 0, 0) and angular (8, 0, 0).
TEST(OxEditForceDlgGui, OkWritesTheFieldsUnlessTheGroupIsNegative) {
  OxDesiredForce const sample = OxDesiredForce::testObject();
  struct {
    char const* name;
    QString group;
    QStringList components;
    bool written;
    unsigned int groupAfter;
    OxGeneralForce expected;
    int typeRow;
  } const cases[] = {
      {"group 2",
       "2",
       {"1", "-2.5", "3", "0.25", "0", "-4"},
       true,
       2,
       OxGeneralForce(OxVector(1, -2.5, 3), OxVector(0.25, 0, -4)),
       1},
      {"group -1", "-1", {"1", "2", "3", "4", "5", "6"}, false, 0, sample.force(), 1},
      {"emptied fields",
       "0",
       {"", "-", "", "8", "", ""},
       true,
       0,
       OxGeneralForce(OxVector(0, 0, 0), OxVector(8, 0, 0)),
       1},
      {"emptied group",
       "",
       {"1", "1", "1", "1", "1", "1"},
       true,
       0,
       OxGeneralForce(OxVector(1, 1, 1), OxVector(1, 1, 1)),
       1},
      {"the first type",
       "1",
       {"1", "1", "1", "1", "1", "1"},
       true,
       1,
       OxGeneralForce(OxVector(1, 1, 1), OxVector(1, 1, 1)),
       0},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.name);
    // The force starts on the other type, so that the chosen row must be written.
    unsigned int const start = c.typeRow == 0 ? 1u : 0u;
    // For row 0 the force starts on type 1, and for row 1 on type 0.
    OxDesiredForce force = sample;
    force.setType(start);
    OxEditForceDlg dialog(&force, 0, nullptr);
    edit(dialog, "lineEditForceGroup")->setText(c.group);
    typeComponents(dialog, c.components);
    types(dialog)->setCurrentIndex(c.typeRow);
    dialog.findChild<QPushButton*>("okButton")->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.groupID(), c.groupAfter);
    EXPECT_TRUE(force.force() == c.expected);
    // With group -1, row 1 is chosen but the type must still be the starting 0.
    EXPECT_EQ(force.type(), c.written ? unsigned(c.typeRow) : start);
    EXPECT_EQ(force.linkName(), sample.linkName());
  }
}

// The dialog opens with group 3 and 1 is typed, so a result of 3 shows that Cancel kept the
// opening value.
TEST(OxEditForceDlgGui, CancelLeavesTheForceAndTheGroup) {
  OxDesiredForce const sample = OxDesiredForce::testObject();
  OxDesiredForce force = sample;
  OxEditForceDlg dialog(&force, 3, nullptr);
  edit(dialog, "lineEditForceGroup")->setText("1");
  typeComponents(dialog, {"9", "9", "9", "9", "9", "9"});
  types(dialog)->setCurrentIndex(1);
  dialog.findChild<QPushButton*>("cancelButton")->click();
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  EXPECT_EQ(dialog.groupID(), 3u);
  EXPECT_TRUE(force == sample);
}

TEST(OxEditForceDlgGui, FieldsTakeNumbersOnlyInTheFormTheyShowUnderAGermanLocale) {
  // The locale holds while this object lives, so it must be created before the dialogs. The
  // assertion stops the test if the locale did not take effect.
  OxQtCommaDecimalLocale const german;
  ASSERT_TRUE(german.active());
  struct {
    char const* keys;
    std::string text;
    double value;
  } const cases[] = {{"1,5", "15", 15.0}, {"-2.5e-3", "-2.5e-3", -0.0025}, {"0.125", "0.125", 0.125}};
  for (auto const& c : cases) {
    SCOPED_TRACE(c.keys);
    OxDesiredForce force = OxDesiredForce::testObject();
    OxEditForceDlg dialog(&force, 0, nullptr);
    QLineEdit* x = edit(dialog, "lineEditForceLinearX");
    x->clear();
    // Keys are sent one at a time so that the validator judges each of them. In "1,5" the comma is
    // refused and the 5 still arrives, which leaves 15.
    QTest::keyClicks(x, c.keys);
    EXPECT_EQ(x->text().toStdString(), c.text);
    dialog.findChild<QPushButton*>("okButton")->click();
    EXPECT_EQ(force.force().linear().x, c.value);
  }
  // The group likewise: a German group separator is not taken.
  OxDesiredForce force = OxDesiredForce::testObject();
  OxEditForceDlg dialog(&force, 0, nullptr);
  QLineEdit* group = edit(dialog, "lineEditForceGroup");
  group->clear();
  // The dot is refused in the same way, so the four digits left read as one thousand.
  QTest::keyClicks(group, "1.000");
  EXPECT_EQ(group->text().toStdString(), "1000");
  dialog.findChild<QPushButton*>("okButton")->click();
  EXPECT_EQ(dialog.groupID(), 1000u);
}
