// The guide-frame manipulator selection dialog: its rows, its flags on
// accepting and cancelling, and the select-all buttons.
#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <string>
#include <vector>

#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxManipulatorSystem.h"
#include "viewerCore/dialogs/oxSelectGuideFrameManipDlg.h"

namespace {

// The manipulators are added in the order of the labels, so a label's position is also the
// manipulator's index, which the dialog shows in brackets.
OxManipulatorSystem systemOf(std::vector<std::string> const& labels) {
  OxManipulatorSystem system;
  for (std::string const& label : labels) {
    OxIndividualManipulator manipulator;
    manipulator.setLabel(label);
    system.addManipulator(manipulator);
  }
  return system;
}

QListWidget* list(OxSelectGuideFrameManipDlg& dialog) { return dialog.findChild<QListWidget*>("listWidget"); }

// Entry i is the state of row i. The full check state is kept rather than a bool, so a partly
// checked row can be told from an unchecked one.
std::vector<Qt::CheckState> checkStates(OxSelectGuideFrameManipDlg& dialog) {
  std::vector<Qt::CheckState> states;
  for (int i = 0; i < list(dialog)->count(); ++i) states.push_back(list(dialog)->item(i)->checkState());
  return states;
}

}  // namespace

TEST(OxSelectGuideFrameManipDlgGui, RowsAndFlagsFollowTheSystem) {
  OxManipulatorSystem const system = systemOf({"arm", "hand", "leg"});
  Qt::CheckState const on = Qt::Checked;
  Qt::CheckState const off = Qt::Unchecked;
  // Rows without a flag start checked, and flags beyond the last row are dropped. For three rows,
  // {false} shows off, on, on and is accepted as {false, true, true}, while five flags come back
  // as three.
  struct {
    char const* name;
    std::vector<bool> given;
    std::vector<Qt::CheckState> shown;
    std::vector<bool> accepted;
  } const cases[] = {
      {"as many flags", {true, false, true}, {on, off, on}, {true, false, true}},
      {"fewer flags", {false}, {off, on, on}, {false, true, true}},
      {"no flags", {}, {on, on, on}, {true, true, true}},
      {"more flags", {false, true, false, true, true}, {off, on, off}, {false, true, false}},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.name);
    OxSelectGuideFrameManipDlg dialog(system, c.given, nullptr);
    // This has to be an ASSERT: item() gives null for a row that does not exist, and the next
    // lines use items 0 and 2 directly.
    ASSERT_EQ(list(dialog)->count(), 3);
    EXPECT_EQ(list(dialog)->item(0)->text(), "arm [0]");
    EXPECT_EQ(list(dialog)->item(2)->text(), "leg [2]");
    EXPECT_EQ(checkStates(dialog), c.shown);
    // Until the dialog is accepted the flags stay exactly as given, even when their number differs
    // from the rows. accept() then rebuilds them, one for each row.
    EXPECT_EQ(dialog.guideFrameManipFlags(), c.given);
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.guideFrameManipFlags(), c.accepted);
  }
}

TEST(OxSelectGuideFrameManipDlgGui, ButtonsChangeEveryRowAndCancelKeepsTheFlags) {
  OxManipulatorSystem const system = systemOf({"arm", "hand"});
  std::vector<bool> const given = {true, false};
  OxSelectGuideFrameManipDlg dialog(system, given, nullptr);
  EXPECT_EQ(dialog.windowTitle(), "Select Manipulators");
  EXPECT_FALSE(dialog.windowFlags() & Qt::WindowContextHelpButtonHint);
  dialog.show();
  dialog.findChild<QPushButton*>("pushButtonSelectAll")->click();
  EXPECT_EQ(checkStates(dialog), std::vector<Qt::CheckState>({Qt::Checked, Qt::Checked}));
  EXPECT_TRUE(dialog.isVisible());
  dialog.findChild<QPushButton*>("pushButtonSelectNone")->click();
  EXPECT_EQ(checkStates(dialog), std::vector<Qt::CheckState>({Qt::Unchecked, Qt::Unchecked}));
  // Neither button gives this state. It is set to find out below whether a partly checked row
  // counts as selected.
  list(dialog)->item(1)->setCheckState(Qt::PartiallyChecked);
  dialog.findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Cancel)->click();
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  // The rows have changed three times by now, but cancelling must still return the flags the
  // dialog was built with.
  EXPECT_EQ(dialog.guideFrameManipFlags(), given);
  dialog.show();
  dialog.findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Ok)->click();
  // Showing the dialog again does not refill the rows, or the given {true, false} would come back.
  // Row 0 is still unchecked from Select None, and the partly checked row 1 counts as not
  // selected.
  EXPECT_EQ(dialog.guideFrameManipFlags(), std::vector<bool>({false, false}));
}

TEST(OxSelectGuideFrameManipDlgGui, ASystemWithoutManipulatorsGivesNoFlags) {
  OxManipulatorSystem const system;
  // Two flags are given for no rows, so an empty result after accepting shows that the flags come
  // from the rows alone.
  OxSelectGuideFrameManipDlg dialog(system, {true, true}, nullptr);
  EXPECT_EQ(list(dialog)->count(), 0);
  dialog.accept();
  EXPECT_TRUE(dialog.guideFrameManipFlags().empty());
}
