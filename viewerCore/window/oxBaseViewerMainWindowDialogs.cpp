// The main window's commands that open the guide, network and preferences
// dialogs.
#include <QPointer>

#include "rendCore/scene/oxRenderTypes.h"
#include "viewerCore/dialogs/oxGuideDlg.h"
#include "viewerCore/dialogs/oxNetworkDlg.h"
#include "viewerCore/widget/oxBaseViewerMainWidget.h"
#include "viewerCore/window/oxBaseViewerMainWindow.h"
#include "viewerCore/window/oxPreferenceDlg.h"

void OxBaseViewerMainWindow::onActionGuideSetting() {
  if (!m_mainWidget) return;
  m_mainWidget->setDisplayMask(OxRenderTypes::GUIDE_FRAME_MARKER, true, false);
  OxGuideDlg dialog(m_mainWidget.get(), this);
  dialog.exec();
}

void OxBaseViewerMainWindow::onActionNetwork() {
  OxNetworkDlg dialog(m_mainWidget ? m_mainWidget->simulation() : nullptr, this);
  dialog.exec();
}

void OxBaseViewerMainWindow::onEditPreference() {
  if (!m_preferenceDlg) {
    OxPreferenceDlg* const dialog = new OxPreferenceDlg(this);
    // A plug-in may keep a copy past the window, which deletes its child
    // dialog itself: the last copy then has nothing left to delete.
    QPointer<OxPreferenceDlg> const alive(dialog);
    m_preferenceDlg.reset(dialog, [alive](OxPreferenceDlg*) { delete alive.data(); });
  }
  m_preferenceDlg->init();
  m_preferenceDlg->exec();
}
