#include "viewerCore/window/oxFileEditDlg.h"

#include <QLineEdit>

#include "ui_oxFileEditDialog.h"

OxFileEditDlg::OxFileEditDlg(QWidget* parent)
    : QDialog(parent, Qt::WindowTitleHint | Qt::WindowSystemMenuHint), m_lineEdit(nullptr) {
  setModal(true);
  Ui_oxFileEditDialog form;
  form.setupUi(this);
  m_lineEdit = form.lineEdit;
}

std::string OxFileEditDlg::fileName() {
  return m_lineEdit != nullptr ? m_lineEdit->text().toLatin1().toStdString() : std::string();
}
