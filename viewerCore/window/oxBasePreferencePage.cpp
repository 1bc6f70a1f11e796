/*
 * Records that a page was changed and signals every such call.
 */
#include "viewerCore/window/oxBasePreferencePage.h"

OxBasePreferencePage::OxBasePreferencePage(QWidget* parent) : QWidget(parent) {}

void OxBasePreferencePage::setIsModified() {
  m_modified = true;
  Q_EMIT modified();
}
