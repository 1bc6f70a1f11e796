#ifndef OX_RENDER_OXWINDOWIMPLQT_H
#define OX_RENDER_OXWINDOWIMPLQT_H

#include <QPointer>

#include "render/oxWindowImpl.h"

class QGLFormat;
class QGLWidget;

/// Renders through a Qt GL widget: one it creates and owns, or one handed in
/// by the application with `setWidget`. Needs a running QApplication; used on
/// the Qt GUI thread only.
class OxWindow::Impl::Qt : public OxWindow::Impl {
public:
  Qt();
  /// Closes; a created widget is deleted, a handed-in one that is not owned
  /// survives.
  ~Qt() override;

  void setName(std::string const& name) override;
  void setWindowSize(unsigned int width, unsigned int height) override;
  void setWindowPos(unsigned int x, unsigned int y) override;
  void setWindowSizeAndPos(unsigned int width, unsigned int height, unsigned int x, unsigned int y) override;
  /// Adds the stays-on-top and bypass-window-manager hints, or removes both;
  /// a shown widget stays shown.
  void setTopMost(bool topMost) override;
  void setHideWindow(bool hide) override;
  void makeCurrent() const override;
  bool isCurrent() const override;
  void swapBuffers() const override;
  /// Without a widget, creates one (stereo when the default format allows,
  /// sharing the share source's widget); then sizes, places, titles and
  /// shows the widget as the owner says and makes its context current.
  /// False without an owner, or without a QApplication when a widget must be
  /// created.
  bool openWindow() override;
  /// Deletes the GPU objects waiting for the widget's context in it, then
  /// deletes an owned widget or forgets a handed-in one, and owns again.
  void closeWindow() override;
  /// The widget to draw into and whether closing deletes it. A widget it
  /// replaces is closed as `closeWindow` closes it (deleted when owned); an
  /// open window then tracks the new widget's context and makes it current.
  virtual void setWidget(QGLWidget* widget, bool ownsWidget);
  virtual QGLWidget* getWidget() const;

  static boost::shared_ptr<OxWindow::Impl> newImpl();
  /// Installs `format` as Qt's process-wide default; null leaves Qt's
  /// default in force.
  static void setDefaultFormat(QGLFormat const* format);

private:
  bool m_ownsWidget = true;
  /// Null once deleted, also when a handed-in widget goes with its Qt
  /// parent before the window closes.
  QPointer<QGLWidget> m_widget;
};

#endif
