#ifndef OX_VIEWERCORE_WINDOW_OXFORMPARTS_H
#define OX_VIEWERCORE_WINDOW_OXFORMPARTS_H

#include <QIcon>

class QAction;
class QMainWindow;
class QMenu;
class QObject;
class QToolBar;
class QWidget;

/// The pieces the viewer's hand-written forms are made of, named by their
/// object names as Qt Designer would make them.
namespace OxFormParts {

/// The icon of a resource (":/images/...").
QIcon icon(char const* resource);
/// An action named `name`, checkable (and checked) as asked.
QAction* newAction(QObject* parent, char const* name, bool checkable = false, bool checked = false);
QMenu* newMenu(QWidget* parent, char const* name);
/// A horizontal tool bar of 16 x 16 icons at the window's top.
QToolBar* newToolBar(QMainWindow* window, char const* name);

}  // namespace OxFormParts

#endif
