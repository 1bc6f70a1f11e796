#include "viewerCore/window/oxPluginPreferencePage.h"

#include <QSettings>
#include <QStringList>

#include "ui_oxPluginPreferencePage.h"

namespace {

char const* const autoLoadKey = "preferences/plugin/autoLoadPluginList";

}  // namespace

OxPluginPreferencePage::OxPluginPreferencePage(OxBaseViewerMainWindow*, QWidget* parent)
    : OxBasePreferencePage(parent), m_ui(new Ui_oxPluginPreferencePage) {
  m_ui->setupUi(this);
  QStringList const stored = QSettings().value(autoLoadKey).toStringList();
  for (char const* name : {"defaultContextMenuPlugin", "oxCameraPlugin", "oxDataPlotPlugin",
                           "oxXmlTreePlugin", "oxMoviePlugin"}) {
    QListWidgetItem* item = new QListWidgetItem(name);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(stored.contains(name, Qt::CaseSensitive) ? Qt::Checked : Qt::Unchecked);
    m_ui->listWidget->addItem(item);
  }
  // Connected after filling, so that the stored choice does not count as a change.
  connect(m_ui->listWidget, &QListWidget::itemChanged, this, &OxBasePreferencePage::setIsModified);
}

OxPluginPreferencePage::~OxPluginPreferencePage() { delete m_ui; }

void OxPluginPreferencePage::apply() {
  if (!isModified()) return;
  QStringList checked;
  for (int i = 0; i < m_ui->listWidget->count(); ++i) {
    QListWidgetItem const* item = m_ui->listWidget->item(i);
    if (item->checkState() == Qt::Checked) checked << item->text();
  }
  QSettings().setValue(autoLoadKey, checked);
  clearModified();
}
