#include "viewerCore/window/oxLoadOptionDialog.h"

#include <QButtonGroup>

#include "ui_oxLoadOptionDialog.h"

OxLoadOptionDialog::OxLoadOptionDialog(QWidget* parent)
    : QDialog(parent, Qt::WindowTitleHint | Qt::WindowSystemMenuHint), m_buttonGroup(nullptr) {
  setModal(true);
  Ui_oxLoadOptionDialog form;
  form.setupUi(this);
  m_buttonGroup = new QButtonGroup(this);
  int id = 0;
  for (QAbstractButton* button :
       {form.radioButton, form.radioButton_2, form.radioButton_3, form.radioButton_4, form.radioButton_5}) {
    m_buttonGroup->addButton(button, id++);
  }
}

int OxLoadOptionDialog::loadOption() const {
  return m_buttonGroup != nullptr ? m_buttonGroup->checkedId() : -1;
}
