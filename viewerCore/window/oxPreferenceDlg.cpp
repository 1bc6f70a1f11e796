#include "viewerCore/window/oxPreferenceDlg.h"

#include <QPushButton>

#include "ui_oxPreferenceDialog.h"
#include "viewerCore/window/oxBaseViewerMainWindow.h"
#include "viewerCore/window/oxGeneralPreferencePage.h"
#include "viewerCore/window/oxPluginPreferencePage.h"

OxPreferenceDlg::OxPreferenceDlg(OxBaseViewerMainWindow* mainWindow)
    : QDialog(mainWindow, Qt::WindowTitleHint | Qt::WindowSystemMenuHint),
      m_ui(new Ui_oxPreferenceDlg),
      m_mainWindow(mainWindow) {
  m_ui->setupUi(this);
  addDefaultPreferenceCategories();
  connect(m_ui->buttonBox, &QDialogButtonBox::clicked, this, &OxPreferenceDlg::handleButtonBox);
  connect(m_ui->stackedWidget, &QStackedWidget::widgetRemoved, this, &OxPreferenceDlg::dropDeletedPage);
}

OxPreferenceDlg::~OxPreferenceDlg() { delete m_ui; }

void OxPreferenceDlg::init() { setOkApplyEnabled(false); }

void OxPreferenceDlg::setOkApplyEnabled(bool enabled) {
  m_ui->buttonBox->button(QDialogButtonBox::Ok)->setEnabled(enabled);
  m_ui->buttonBox->button(QDialogButtonBox::Apply)->setEnabled(enabled);
}

bool OxPreferenceDlg::addPreferenceCategory(QString const& name, OxBasePreferencePage* page) {
  if (!page || m_categoryNames.contains(name)) return false;
  m_categoryNames.insert(name);
  m_ui->listWidget->addItem(name);
  m_ui->stackedWidget->addWidget(page);
  connect(page, &OxBasePreferencePage::modified, this, &OxPreferenceDlg::enableOkApplyButtons);
  return true;
}

bool OxPreferenceDlg::removePreferenceCategory(QString const& name) {
  if (!m_categoryNames.remove(name)) return false;
  for (int row = 0; row < m_ui->listWidget->count(); ++row) {
    if (m_ui->listWidget->item(row)->text() != name) continue;
    QWidget* page = m_ui->stackedWidget->widget(row);
    delete m_ui->listWidget->takeItem(row);
    if (page) m_ui->stackedWidget->removeWidget(page);
    break;
  }
  return true;
}

void OxPreferenceDlg::dropDeletedPage(int index) {
  // removePreferenceCategory takes the row before the page; a page that goes
  // while its row stays was deleted by its owner.
  if (m_ui->listWidget->count() <= m_ui->stackedWidget->count() || index >= m_ui->listWidget->count()) return;
  QListWidgetItem* row = m_ui->listWidget->takeItem(index);
  m_categoryNames.remove(row->text());
  delete row;
}

void OxPreferenceDlg::addDefaultPreferenceCategories() {
  addPreferenceCategory(tr("General"), new OxGeneralPreferencePage(m_mainWindow, this));
  addPreferenceCategory(tr("Plugin"), new OxPluginPreferencePage(m_mainWindow, this));
  m_ui->listWidget->setCurrentRow(0);
}

void OxPreferenceDlg::applyPages() {
  for (int i = 0; i < m_ui->stackedWidget->count(); ++i) {
    if (OxBasePreferencePage* page = qobject_cast<OxBasePreferencePage*>(m_ui->stackedWidget->widget(i)))
      page->apply();
  }
}

void OxPreferenceDlg::handleButtonBox(QAbstractButton* button) {
  if (m_ui->buttonBox->buttonRole(button) != QDialogButtonBox::ApplyRole) return;
  applyPages();
  m_ui->buttonBox->button(QDialogButtonBox::Apply)->setEnabled(false);
}

void OxPreferenceDlg::enableOkApplyButtons() { setOkApplyEnabled(true); }

void OxPreferenceDlg::accept() {
  applyPages();
  QDialog::accept();
}
