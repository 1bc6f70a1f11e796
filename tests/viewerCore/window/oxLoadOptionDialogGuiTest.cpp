// The load-option and file-name dialogs of File > Open in the client roles.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "viewerCore/window/oxFileEditDlg.h"
#include "viewerCore/window/oxLoadOptionDialog.h"

// Works the two dialogs without entering their modal loops: child widgets are found by object
// name, clicked or typed into, and the outcome is read from loadOption, fileName and result. The
// load option is the position of the chosen radio button, or -1 while none is chosen. Accepting or
// rejecting only sets the result.
TEST(OxLoadOptionDialogGui, OffersNoOptionUntilOneIsChosen) {
  OxLoadOptionDialog dialog(nullptr);
  EXPECT_EQ(dialog.objectName(), "oxLoadOptionDialog");
  EXPECT_EQ(dialog.windowTitle(), "Set Load Options");
  EXPECT_FALSE(dialog.windowFlags() & Qt::WindowContextHelpButtonHint);
  EXPECT_TRUE(dialog.isModal());
  EXPECT_EQ(dialog.loadOption(), -1);
  char const* const buttons[] = {"radioButton", "radioButton_2", "radioButton_3", "radioButton_4",
                                 "radioButton_5"};
  for (int id = 0; id < 5; ++id) {
    SCOPED_TRACE(buttons[id]);
    QRadioButton* button = dialog.findChild<QRadioButton*>(buttons[id]);
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->text().isEmpty());
    button->click();
    EXPECT_EQ(dialog.loadOption(), id);
  }
  // The buttons exclude each other, so after the last click the first one is off again.
  EXPECT_FALSE(dialog.findChild<QRadioButton*>("radioButton")->isChecked());
}

TEST(OxLoadOptionDialogGui, OkAndCancelCloseTheDialog) {
  for (char const* name : {"okButton", "cancelButton"}) {
    OxLoadOptionDialog dialog(nullptr);
    dialog.show();
    dialog.findChild<QPushButton*>(name)->click();
    EXPECT_EQ(dialog.result(), std::string(name) == "okButton" ? QDialog::Accepted : QDialog::Rejected);
    // OK accepts even with no option chosen, so a caller must expect -1 together with Accepted.
    EXPECT_EQ(dialog.loadOption(), -1);
  }
}

TEST(OxFileEditDlgGui, ReturnsExactlyWhatWasTyped) {
  OxFileEditDlg dialog(nullptr);
  EXPECT_EQ(dialog.objectName(), "Dialog");
  EXPECT_EQ(dialog.windowTitle(), "File Name");
  EXPECT_TRUE(dialog.isModal());
  EXPECT_EQ(dialog.fileName(), "");
  QLineEdit* line = dialog.findChild<QLineEdit*>("lineEdit");
  ASSERT_NE(line, nullptr);
  // The blanks at both ends must survive, since the name is returned without trimming.
  QTest::keyClicks(line, " /server/arm.oxz ");
  EXPECT_EQ(dialog.fileName(), " /server/arm.oxz ");
  // A name beyond ASCII keeps its UTF-8 bytes.
  line->setText(QString::fromUtf8("/server/d\xc3\xbcse \xe6\xa8\xa1.oxz"));
  EXPECT_EQ(dialog.fileName(), "/server/d\xc3\xbcse \xe6\xa8\xa1.oxz");
  dialog.show();
  dialog.findChild<QPushButton*>("okButton")->click();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
}
