#include "viewerCore/window/oxFileEditDlg.h"

#include <QLineEdit>

#include "ui_oxFileEditDialog.h"
#include "viewerCore/window/oxFileNameText.h"

OxFileEditDlg::OxFileEditDlg(QWidget* parent)
    : QDialog(parent, Qt::WindowTitleHint | Qt::WindowSystemMenuHint), m_lineEdit(nullptr) {
  setModal(true);
  Ui_oxFileEditDialog form;
  form.setupUi(this);
  m_lineEdit = form.lineEdit;
}

std::string OxFileEditDlg::fileName() {
  return m_lineEdit != nullptr ? OxFileNameText::bytes(m_lineEdit->text()) : std::string();
}
