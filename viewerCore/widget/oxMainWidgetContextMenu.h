#ifndef OX_VIEWERCORE_WIDGET_OXMAINWIDGETCONTEXTMENU_H
#define OX_VIEWERCORE_WIDGET_OXMAINWIDGETCONTEXTMENU_H

#include <QMenu>
#include <QPoint>
#include <cstdint>
#include <string>

class OxBaseViewerMainWidget;

/// The pop-up menu of the 3-D view. It has no entries of its own: when asked
/// for, it picks what lies under the mouse and emits `initializeContextMenu`
/// so that listeners add actions for the picked manipulator and link; the
/// widget shows it only when entries were added and empties it afterwards.
class OxMainWidgetContextMenu : public QMenu {
  Q_OBJECT

public:
  /// `widget` is the Qt parent and where picking is done; it may be null.
  explicit OxMainWidgetContextMenu(OxBaseViewerMainWidget* widget);

  /// Picks at the widget point, then emits `initializeContextMenu` (also on
  /// a miss, when the picked values keep those of the last hit).
  virtual void setPos(QPoint const& point);
  virtual bool isObjectPicked() const { return m_objectPicked; }
  virtual unsigned int pickedManipulatorIndex() const { return m_pickedManipulator; }
  /// The base link is -2.
  virtual std::int32_t pickedLinkIndex() const { return m_pickedLink; }
  virtual std::string const& pickedLinkLabel() const { return m_pickedLinkLabel; }

Q_SIGNALS:
  void initializeContextMenu(QPoint pos);

private:
  OxBaseViewerMainWidget* m_widget;
  bool m_objectPicked;
  unsigned int m_pickedManipulator;
  std::int32_t m_pickedLink;
  std::string m_pickedLinkLabel;
};

#endif
