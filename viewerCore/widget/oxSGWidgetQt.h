#ifndef OX_VIEWERCORE_WIDGET_OXSGWIDGETQT_H
#define OX_VIEWERCORE_WIDGET_OXSGWIDGETQT_H

#include <QGLWidget>

class OxSGWindow;
class QKeyEvent;

/// The Qt GL widget in which a scene-graph window draws. It lends its GL
/// context to the window through the window's Qt implementation, passes
/// resize, move and paint on to the window, and posts every mouse, wheel and
/// key event into the event queue of the window's viewer, where the window's
/// input handler takes it during the next frame. GUI thread only; the window
/// must outlive the widget.
class OxSGWidgetQt : public QGLWidget {
public:
  /// `window` is not owned and may be null: then every event, resize, move
  /// and paint is ignored.
  OxSGWidgetQt(OxSGWindow* window, QWidget* parent);

  /// Renders frames and lets Qt process its events until an Esc press
  /// reaches this widget, with "Press Esc to Exit" as the window's name;
  /// then the name is put back and one more frame is rendered, whose result
  /// is returned. False without a window.
  virtual bool renderUntilEscaped();

  /// Gives the window a Qt implementation when it has none, and hands a Qt
  /// implementation this widget to draw into (not owned by it). Qt calls it
  /// once the GL context exists; a window made for a widget that is not yet
  /// shown may call it to get its implementation at once.
  void initializeGL() override;

protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void resizeGL(int width, int height) override;
  /// One frame of the window, buffers swapped by the window.
  void paintGL() override;

  OxSGWindow* m_window;
  bool m_renderUntilEscaped;
};

/// The scene-graph key code of a Qt key event: letters in lower case, the
/// special keys as their X11 key symbols, and other keys as the first
/// character of the event's Latin-1 text (0 for an empty text).
int keyValue(QKeyEvent const* event);

#endif
