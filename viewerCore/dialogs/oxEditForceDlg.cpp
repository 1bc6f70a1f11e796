/*
 * Fills a form from one desired force, lets Qt validators limit what can be typed, and stores the
 * result when OK is pressed. The constructor loads the type list, the group and the six
 * components; accept() parses the same fields and writes them through the force pointer. The group
 * is not written to the force: it stays in m_group for the opener to read.
 */
#include "viewerCore/dialogs/oxEditForceDlg.h"

#include <QDoubleValidator>
#include <QIntValidator>
#include <string>
#include <vector>

#include "control/force/oxDesiredForce.h"
#include "foundCore/oxStringConversions.h"
#include "ui_oxEditForceDialog.h"
#include "viewerCore/dialogs/oxDialogNumberLocale.h"

namespace {

QString textOf(double value) { return QString::fromStdString(OxDOUBLE2STRING(value)); }

}  // namespace

OxEditForceDlg::OxEditForceDlg(OxDesiredForce* force, unsigned int group, QWidget* parent)
    : QDialog(parent, Qt::WindowTitleHint | Qt::WindowSystemMenuHint),
      m_ui(new Ui_oxEditForceDlg),
      m_force(force),
      m_group(group) {
  m_ui->setupUi(this);
  setComboForceType();
  // One validator serves all six component fields; the dialog is its parent and deletes it.
  QDoubleValidator* const real = new QDoubleValidator(this);
  real->setLocale(oxDialogNumberLocale());
  for (QLineEdit* edit :
       {m_ui->lineEditForceLinearX, m_ui->lineEditForceLinearY, m_ui->lineEditForceLinearZ,
        m_ui->lineEditForceAngularX, m_ui->lineEditForceAngularY, m_ui->lineEditForceAngularZ})
    edit->setValidator(real);
  QIntValidator* const integer = new QIntValidator(this);
  integer->setLocale(oxDialogNumberLocale());
  m_ui->lineEditForceGroup->setValidator(integer);
  m_ui->lineEditForceGroup->setText(QString::fromStdString(OxINT2STRING(group, 10)));
  // Without a force the form shows just the group, and accept() then only closes.
  if (!m_force) return;
  OxVector const& linear = m_force->force().linear();
  OxVector const& angular = m_force->force().angular();
  m_ui->lineEditForceLinearX->setText(textOf(linear.x));
  m_ui->lineEditForceLinearY->setText(textOf(linear.y));
  m_ui->lineEditForceLinearZ->setText(textOf(linear.z));
  m_ui->lineEditForceAngularX->setText(textOf(angular.x));
  m_ui->lineEditForceAngularY->setText(textOf(angular.y));
  m_ui->lineEditForceAngularZ->setText(textOf(angular.z));
}

OxEditForceDlg::~OxEditForceDlg() { delete m_ui; }

void OxEditForceDlg::setComboForceType() {
  m_ui->comboBoxForceType->clear();
  if (!m_force) return;
  std::vector<std::string> names;
  m_force->possibleTypes(names);
  for (std::string const& name : names) m_ui->comboBoxForceType->addItem(QString::fromStdString(name));
  // Starting at the force's own type keeps it when only a component is edited;
  // a type the list does not name shows no row and is kept unless one is chosen.
  unsigned int const type = m_force->type();
  // With three names, type 1 selects row 1, while type 5 gives -1, which is no row.
  m_ui->comboBoxForceType->setCurrentIndex(type < names.size() ? int(type) : -1);
}

void OxEditForceDlg::accept() {
  // toInt() gives 0 for text it cannot read, so an emptied field counts as group 0. A typed -1
  // leaves both the force and m_group as they were.
  int const group = m_ui->lineEditForceGroup->text().toInt();
  if (m_force && group >= 0) {
    auto read = [](QLineEdit const* edit) { return OxSTRING2DOUBLE(edit->text().toStdString()); };
    OxVector const linear(read(m_ui->lineEditForceLinearX), read(m_ui->lineEditForceLinearY),
                          read(m_ui->lineEditForceLinearZ));
    OxVector const angular(read(m_ui->lineEditForceAngularX), read(m_ui->lineEditForceAngularY),
                           read(m_ui->lineEditForceAngularZ));
    m_force->setForce(OxGeneralForce(linear, angular));
    int const type = m_ui->comboBoxForceType->currentIndex();
    // Without a chosen row the force keeps the type it had.
    if (type >= 0) m_force->setType(unsigned(type));
    m_group = unsigned(group);
  }
  QDialog::accept();
}
