/*
 * Turns a mouse position into the manipulator and link beneath it: setPos picks through the
 * widget, stores the outcome in the picked members and only then emits initializeContextMenu, so
 * that listeners read values that already belong to this click.
 */
#include "viewerCore/widget/oxMainWidgetContextMenu.h"

#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxManipulatorLink.h"
#include "manipulator/model/oxManipulatorSystem.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "manipulator/stated/oxSystemPointEvent.h"
#include "viewerCore/widget/oxBaseViewerMainWidget.h"

OxMainWidgetContextMenu::OxMainWidgetContextMenu(OxBaseViewerMainWidget* widget)
    : QMenu(widget), m_widget(widget), m_objectPicked(false), m_pickedManipulator(0), m_pickedLink(0) {}

void OxMainWidgetContextMenu::setPos(QPoint const& point) {
  if (!m_widget) return;
  OxSystemPointEvent event;
  m_widget->checkIntersection(point, event);
  OxManipulatorSystem::ManipulatorVector const& manipulators =
      m_widget->systemSimulation().statedSystem().system().manipulators();
  OxManipulatorLink const* link = nullptr;
  // The ID is checked before it is used as an index; with 3 manipulators, an ID of 3 leaves the
  // link null and the stored label empty.
  if (event.isImpacted() && event.manipulatorID() < manipulators.size())
    link = manipulators[event.manipulatorID()].linkByIndex(event.linkID());
  m_objectPicked = event.isImpacted();
  if (m_objectPicked) {
    m_pickedManipulator = event.manipulatorID();
    m_pickedLink = std::int32_t(event.linkID());
    m_pickedLinkLabel = link ? link->label() : std::string();
  }
  Q_EMIT initializeContextMenu(point);
}
