#include "viewerCore/window/oxGeneralPreferencePage.h"

#include <QSettings>

#include "ui_oxGeneralPreferencePage.h"
#include "viewerCore/widget/oxBaseViewerMainWidget.h"
#include "viewerCore/window/oxBaseViewerMainWindow.h"

namespace {

char const* const mouseOverKey = "preferences/general/mouseOver";
char const* const maxRecentFilesKey = "preferences/general/maxRecentFiles";

}  // namespace

OxGeneralPreferencePage::OxGeneralPreferencePage(OxBaseViewerMainWindow* mainWindow, QWidget* parent)
    : OxBasePreferencePage(parent), m_ui(new Ui_oxGeneralPreferencePage), m_mainWindow(mainWindow) {
  m_ui->setupUi(this);
  QSettings settings;
  m_ui->checkBoxLinkLabelMouseOver->setChecked(settings.value(mouseOverKey, false).toBool());
  m_ui->spinBoxMaxRecentFiles->setValue(settings.value(maxRecentFilesKey).toInt());
  // Connected after loading, so that the stored values do not count as a change.
  connect(m_ui->checkBoxLinkLabelMouseOver, &QCheckBox::stateChanged, this,
          &OxBasePreferencePage::setIsModified);
  connect(m_ui->spinBoxMaxRecentFiles, QOverload<int>::of(&QSpinBox::valueChanged), this,
          &OxBasePreferencePage::setIsModified);
}

OxGeneralPreferencePage::~OxGeneralPreferencePage() { delete m_ui; }

void OxGeneralPreferencePage::apply() {
  if (!isModified()) return;
  QSettings settings;
  bool const mouseOver = m_ui->checkBoxLinkLabelMouseOver->isChecked();
  settings.setValue(mouseOverKey, mouseOver);
  std::shared_ptr<OxBaseViewerMainWidget> const widget = m_mainWindow ? m_mainWindow->mainWidget() : nullptr;
  if (widget) widget->setLinkLabelMouseOver(mouseOver);
  int const maxRecentFiles = m_ui->spinBoxMaxRecentFiles->value();
  settings.setValue(maxRecentFilesKey, maxRecentFiles);
  if (m_mainWindow) m_mainWindow->setMaxRecentFiles(maxRecentFiles);
  clearModified();
}
