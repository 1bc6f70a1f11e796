#ifndef OX_VIEWERCORE_WINDOW_OXPLUGINPREFERENCEPAGE_H
#define OX_VIEWERCORE_WINDOW_OXPLUGINPREFERENCEPAGE_H

#include "viewerCore/window/oxBasePreferencePage.h"

class OxBaseViewerMainWindow;
class Ui_oxPluginPreferencePage;

/// The "Plugin" preferences: which of the known plug-ins are to load at
/// start-up, kept as the list of checked names. The page needs nothing of
/// the main window; it takes one like every page.
class OxPluginPreferencePage : public OxBasePreferencePage {
  Q_OBJECT

public:
  OxPluginPreferencePage(OxBaseViewerMainWindow* mainWindow, QWidget* parent);
  ~OxPluginPreferencePage() override;

public Q_SLOTS:
  void apply() override;

private:
  Ui_oxPluginPreferencePage* m_ui;
};

#endif
