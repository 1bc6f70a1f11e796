/*
 * Shows one checkable row per manipulator and turns the check marks into a vector of flags. Rows
 * are added in manipulator order, so the row number is the manipulator index throughout. The
 * buttons change only the check boxes; the stored flags change in accept alone.
 */
#include "viewerCore/dialogs/oxSelectGuideFrameManipDlg.h"

#include "manipulator/model/oxManipulatorSystem.h"
#include "ui_oxSelectGuideFrameManipDlg.h"

OxSelectGuideFrameManipDlg::OxSelectGuideFrameManipDlg(OxManipulatorSystem const& system,
                                                       std::vector<bool> const& flags, QWidget* parent)
    : QDialog(parent, Qt::WindowTitleHint | Qt::WindowSystemMenuHint),
      m_ui(new Ui_oxSelectGuideFrameManipDlg),
      m_system(system),
      m_guideFrameManipFlags(flags) {
  m_ui->setupUi(this);
  populateWidgets();
  connectSignals();
}

OxSelectGuideFrameManipDlg::~OxSelectGuideFrameManipDlg() { delete m_ui; }

std::vector<bool> const& OxSelectGuideFrameManipDlg::guideFrameManipFlags() const {
  return m_guideFrameManipFlags;
}

void OxSelectGuideFrameManipDlg::populateWidgets() {
  OxManipulatorSystem::ManipulatorVector const& manipulators = m_system.manipulators();
  for (unsigned int i = 0; i < manipulators.size(); ++i) {
    // Passing the list to the constructor appends the item and makes the list its owner.
    QListWidgetItem* item = new QListWidgetItem(
        QString::fromStdString(manipulators[i].label()) + QString(" [%1]").arg(i), m_ui->listWidget);
    // With one flag given for three manipulators, rows 1 and 2 start checked.
    bool const checked = i < m_guideFrameManipFlags.size() ? bool(m_guideFrameManipFlags[i]) : true;
    item->setData(Qt::CheckStateRole, checked ? Qt::Checked : Qt::Unchecked);
  }
}

void OxSelectGuideFrameManipDlg::connectSignals() {
  connect(m_ui->pushButtonSelectAll, &QPushButton::clicked, this, &OxSelectGuideFrameManipDlg::selectAll);
  connect(m_ui->pushButtonSelectNone, &QPushButton::clicked, this, &OxSelectGuideFrameManipDlg::selectNone);
}

void OxSelectGuideFrameManipDlg::setAllCheckStates(Qt::CheckState state) {
  for (int i = 0; i < m_ui->listWidget->count(); ++i) {
    m_ui->listWidget->item(i)->setData(Qt::CheckStateRole, state);
  }
}

void OxSelectGuideFrameManipDlg::selectAll() { setAllCheckStates(Qt::Checked); }

void OxSelectGuideFrameManipDlg::selectNone() { setAllCheckStates(Qt::Unchecked); }

void OxSelectGuideFrameManipDlg::accept() {
  // Fits the flags to the system, dropping surplus ones; the loop then overwrites each flag that
  // has a row.
  m_guideFrameManipFlags.resize(m_system.manipulators().size(), false);
  for (int i = 0; i < m_ui->listWidget->count() && i < int(m_guideFrameManipFlags.size()); ++i) {
    m_guideFrameManipFlags[i] = m_ui->listWidget->item(i)->checkState() == Qt::Checked;
  }
  QDialog::accept();
}
