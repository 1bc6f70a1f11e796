/*
 * Edits one end-effector of a manipulator: its kind, its text parameters and the link it is
 * relative to. The constructor puts the chosen element into m_working, and the slots work on that
 * and on m_values, the texts of the parameters. The caller's vector is written only in accept(),
 * so leaving the dialog any other way changes nothing there. Values and link choice as first shown
 * are remembered, and accept() sets only what differs from them. Changing the kind replaces the
 * working element and fills the parameter and link fields anew.
 */
#include "viewerCore/dialogs/oxEditEndEffectorDlg.h"

#include <memory>

#include "manipulator/model/oxIndividualManipulator.h"
#include "ui_oxEditEndEffectorDialog.h"

namespace {

// Stands for the manipulator itself in linkByIndex() and linkIndex().
std::uint32_t const baseLinkIndex = std::uint32_t(-2);

}  // namespace

// The vector and the manipulator are kept as plain pointers, so both must outlive the dialog, and
// the element must stay at `index` until accept() has written it back.
OxEditEndEffectorDlg::OxEditEndEffectorDlg(OxIndividualManipulator const* manipulator,
                                           OxEndEffectorVector* endEffectors, unsigned int index,
                                           QWidget* parent)
    : QDialog(parent, Qt::WindowTitleHint | Qt::WindowSystemMenuHint), m_ui(new Ui_oxEditEndEffectorDlg) {
  m_ui->setupUi(this);
  // With a null pointer or an index past the end, the dialog opens with empty fields and no
  // connections, and accept() just closes it.
  if (!endEffectors || !manipulator || index >= endEffectors->size()) return;
  m_endEffectors = endEffectors;
  m_manipulator = manipulator;
  m_index = index;
  m_working.xmlInit();
  m_working.pushBack((*endEffectors)[index]);
  // The fields are filled before the slots are connected, so that filling them does not count as a
  // user's change.
  setCombo();
  connect(m_ui->comboBoxEndType, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
          &OxEditEndEffectorDlg::onComboBoxEndTypeSelectionChanged);
  connectParamAndRelative();
  // A row picked by the user counts even when it is the one already shown.
  connect(m_ui->comboBoxRelative, QOverload<int>::of(&QComboBox::activated), this,
          [this] { m_relativeRowChosen = true; });
}

OxEditEndEffectorDlg::~OxEditEndEffectorDlg() { delete m_ui; }

// Kept apart from the other connections because a change of kind must refill these widgets with
// their slots silent. The activated signal needs no such care: Qt sends it for user picks, not for
// changes made by code.
void OxEditEndEffectorDlg::connectParamAndRelative() {
  connect(m_ui->comboBoxParam, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
          &OxEditEndEffectorDlg::onComboBoxParamSelectionChanged);
  connect(m_ui->checkBoxRelative, &QCheckBox::stateChanged, this, &OxEditEndEffectorDlg::onCheckRelative);
}

void OxEditEndEffectorDlg::disconnectParamAndRelative() {
  disconnect(m_ui->comboBoxParam, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
             &OxEditEndEffectorDlg::onComboBoxParamSelectionChanged);
  disconnect(m_ui->checkBoxRelative, &QCheckBox::stateChanged, this, &OxEditEndEffectorDlg::onCheckRelative);
}

void OxEditEndEffectorDlg::setCombo() {
  if (m_working.size() != 1) return;
  setComboEndType();
  setComboEndParas();
  setComboRelative();
}

void OxEditEndEffectorDlg::setComboEndType() {
  m_ui->comboBoxEndType->clear();
  m_kindNames.clear();
  // Row i of the box and m_kindNames[i] name the same kind; the kind slot relies on this to turn a
  // row back into a token.
  for (auto const& entry : m_working.creatorMap()) {
    QString const name = QString::fromStdString(entry.first.token());
    m_kindNames.append(name);
    m_ui->comboBoxEndType->addItem(name);
  }
  // A kind that the creator map does not list gives -1, which shows no selection.
  m_currentKind = m_kindNames.indexOf(QString::fromStdString(m_working[0].token().token()));
  m_ui->comboBoxEndType->setCurrentIndex(m_currentKind);
}

void OxEditEndEffectorDlg::setComboEndParas() {
  if (m_working.size() != 1) return;
  OxEndEffector const& endEffector = m_working[0];
  m_ui->comboBoxParam->clear();
  OxEndEffector::StringVector const& labels = endEffector.editingLabels();
  for (unsigned int i = 0; i < labels.size(); ++i)
    m_ui->comboBoxParam->addItem(QString::fromStdString(labels[i].value()));
  m_ui->comboBoxParam->setCurrentIndex(0);
  m_currentParameter = 0;
  m_values = endEffector.editableValues();
  // The baseline for accept(): parameters still equal to it are not set again.
  m_shownValues = m_values;
  if (m_values.size() > 0) m_ui->lineEditParam->setText(QString::fromLocal8Bit(m_values[0].value().c_str()));
}

// Rows 0 to dof-1 are the joint links and row dof is the manipulator itself. With 6 joints, rows 0
// to 5 are links and row 6 is the base.
void OxEditEndEffectorDlg::setComboRelative() {
  unsigned int const dof = m_manipulator->jointDof();
  m_ui->comboBoxRelative->clear();
  for (unsigned int i = 0; i < dof; ++i) {
    OxManipulatorLink const* link = m_manipulator->linkByIndex(i);
    m_ui->comboBoxRelative->addItem(link ? QString::fromStdString(link->label()) : QString());
  }
  m_ui->comboBoxRelative->addItem(QString::fromStdString(m_manipulator->label()));
  OxEndEffectorRelativeLinkData const& data = m_working[0].relativeLinkData();
  m_ui->checkBoxRelative->setChecked(data.isRelativeLink());
  OxManipulatorLink const* link = m_manipulator->linkByIdentifier(data.relativeLinkID());
  // An identifier that finds no link falls back to row 0. That row is then only a display value;
  // the stored identifier stays unless the user changes the choice.
  std::uint32_t const linkIndex = link ? link->linkIndex() : 0;
  if (m_ui->checkBoxRelative->isChecked()) {
    if (linkIndex < dof)
      m_ui->comboBoxRelative->setCurrentIndex(int(linkIndex));
    else if (linkIndex == baseLinkIndex)
      m_ui->comboBoxRelative->setCurrentIndex(int(dof));
  }
  m_shownRelative = m_ui->checkBoxRelative->isChecked();
  m_shownRelativeRow = m_ui->comboBoxRelative->currentIndex();
  // Reset last, so a pick made before a change of kind does not count for the refilled box.
  m_relativeRowChosen = false;
}

// Checking preselects the first link and unchecking clears the row. As this is a change by code,
// m_relativeRowChosen stays as it was; accept() notices the changed check mark instead.
void OxEditEndEffectorDlg::onCheckRelative(int checked) {
  m_ui->comboBoxRelative->setCurrentIndex(checked ? 0 : -1);
}

void OxEditEndEffectorDlg::onComboBoxParamSelectionChanged() {
  int const row = m_ui->comboBoxParam->currentIndex();
  // Row -1 occurs when the box is emptied. Staying on the same parameter must not reload its text,
  // which would discard what is being typed.
  if (row < 0 || unsigned(row) == m_currentParameter) return;
  // Must run before m_currentParameter moves on. Going from parameter 0 to 2 stores the text in
  // m_values[0] and then shows m_values[2].
  keepEditedText();
  m_currentParameter = unsigned(row);
  if (m_currentParameter < m_values.size())
    m_ui->lineEditParam->setText(QString::fromLocal8Bit(m_values[m_currentParameter].value().c_str()));
}

void OxEditEndEffectorDlg::keepEditedText() {
  if (m_currentParameter >= m_values.size()) return;
  std::string& value = m_values[m_currentParameter].value();
  // A text left as shown keeps its bytes, which need not be local text that
  // comes back through the conversion.
  QString const text = m_ui->lineEditParam->text();
  if (text != QString::fromLocal8Bit(value.c_str())) value = text.toLocal8Bit().toStdString();
}

void OxEditEndEffectorDlg::onComboBoxEndTypeSelectionChanged() {
  int const row = m_ui->comboBoxEndType->currentIndex();
  // The test against m_currentKind also ends the call when the box is set to the kind already in
  // use.
  if (row < 0 || row == m_currentKind || row >= m_kindNames.size()) return;
  std::unique_ptr<OxEndEffector> const made(
      m_working.endEffectorFromToken(OxToken(m_kindNames[row].toStdString())));
  if (!made) return;
  OxEndEffector const& old = m_working[0];
  made->setLinkIdentifier(old.linkIdentifier());
  made->setRelativeLinkData(old.relativeLinkData());
  OxEndEffector::StringVector const& newLabels = made->editingLabels();
  OxEndEffector::StringVector const& oldLabels = old.editingLabels();
  OxEndEffector::StringVector const& oldValues = old.editableValues();
  // Values carry over by label, not by position: a value at index 2 of the old kind lands at index
  // 0 of the new one if the labels there match. The first match wins, and parameters without a
  // match keep the new kind's own value.
  for (unsigned int i = 0; i < newLabels.size(); ++i) {
    for (unsigned int j = 0; j < oldLabels.size() && j < oldValues.size(); ++j) {
      if (oldLabels[j].value() != newLabels[i].value()) continue;
      made->setEditableValue(i, oldValues[j].value());
      break;
    }
  }
  made->setEditableValues();
  // `old` refers to the element replaced here, so everything needed from it has to be read before
  // this line.
  m_working.exchange(0, *made);
  m_currentKind = row;
  m_ui->comboBoxEndType->setCurrentIndex(row);
  // Otherwise refilling the boxes would run the slots while m_values and m_currentParameter still
  // belong to the previous kind.
  disconnectParamAndRelative();
  setComboEndParas();
  setComboRelative();
  connectParamAndRelative();
}

OxEndEffectorRelativeLinkData OxEditEndEffectorDlg::chosenRelativeLinkData() const {
  OxEndEffectorRelativeLinkData data;
  data.setIsRelativeLink(m_ui->checkBoxRelative->isChecked());
  if (!m_ui->checkBoxRelative->isChecked()) return data;
  int const row = m_ui->comboBoxRelative->currentIndex();
  unsigned int const dof = m_manipulator->jointDof();
  // Inverse of the row choice in setComboRelative(): with 6 joints, row 6 becomes baseLinkIndex
  // and row 3 stays 3. Row -1, no selection, is caught on the next line before any lookup.
  std::uint32_t const linkIndex = unsigned(row) == dof ? baseLinkIndex : std::uint32_t(row);
  OxManipulatorLink const* link = row < 0 ? nullptr : m_manipulator->linkByIndex(linkIndex);
  if (link) data.setRelativeLinkID(link->label());
  return data;
}

void OxEditEndEffectorDlg::accept() {
  // Nothing was loaded: there is no element to write back to.
  if (!m_endEffectors || m_working.size() != 1) {
    QDialog::accept();
    return;
  }
  // The parameter on show has not been stored yet, as texts are otherwise kept only on a switch to
  // another parameter.
  keepEditedText();
  OxEndEffector& endEffector = m_working[0];
  if (!(m_values == m_shownValues)) endEffector.setEditableValues(m_values);
  // An unresolved link is shown as row 0, so the row alone cannot tell whether the user wants the
  // first link. Picking row 0 explicitly sets the flag and stores it; leaving the box alone keeps
  // the old identifier.
  if (m_relativeRowChosen || m_ui->checkBoxRelative->isChecked() != m_shownRelative ||
      m_ui->comboBoxRelative->currentIndex() != m_shownRelativeRow)
    endEffector.setRelativeLinkData(chosenRelativeLinkData());
  m_endEffectors->exchange(m_index, endEffector);
  QDialog::accept();
}
