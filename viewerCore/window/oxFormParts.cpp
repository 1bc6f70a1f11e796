#include "viewerCore/window/oxFormParts.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QToolBar>

namespace OxFormParts {

QIcon icon(char const* resource) {
  QIcon result;
  result.addFile(QString::fromUtf8(resource), QSize(), QIcon::Normal, QIcon::Off);
  return result;
}

QAction* newAction(QObject* parent, char const* name, bool checkable, bool checked) {
  QAction* action = new QAction(parent);
  action->setObjectName(QString::fromUtf8(name));
  if (checkable) {
    action->setCheckable(true);
    action->setChecked(checked);
  }
  return action;
}

QMenu* newMenu(QWidget* parent, char const* name) {
  QMenu* menu = new QMenu(parent);
  menu->setObjectName(QString::fromUtf8(name));
  return menu;
}

QToolBar* newToolBar(QMainWindow* window, char const* name) {
  QToolBar* bar = new QToolBar(window);
  bar->setObjectName(QString::fromUtf8(name));
  bar->setOrientation(Qt::Horizontal);
  bar->setIconSize(QSize(16, 16));
  window->addToolBar(Qt::TopToolBarArea, bar);
  return bar;
}

}  // namespace OxFormParts
