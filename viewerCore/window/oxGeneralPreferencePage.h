#ifndef OX_VIEWERCORE_WINDOW_OXGENERALPREFERENCEPAGE_H
#define OX_VIEWERCORE_WINDOW_OXGENERALPREFERENCEPAGE_H

#include "viewerCore/window/oxBasePreferencePage.h"

class OxBaseViewerMainWindow;
class Ui_oxGeneralPreferencePage;

/// The "General" preferences: how many recent files the File menu keeps
/// and whether the link under the pointer shows its label. Applying passes
/// both values to the main window and its main widget.
class OxGeneralPreferencePage : public OxBasePreferencePage {
  Q_OBJECT

public:
  OxGeneralPreferencePage(OxBaseViewerMainWindow* mainWindow, QWidget* parent);
  ~OxGeneralPreferencePage() override;

public Q_SLOTS:
  void apply() override;

private:
  Ui_oxGeneralPreferencePage* m_ui;
  OxBaseViewerMainWindow* m_mainWindow;
};

#endif
