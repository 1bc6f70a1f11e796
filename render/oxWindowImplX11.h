#ifndef OX_RENDER_OXWINDOWIMPLX11_H
#define OX_RENDER_OXWINDOWIMPLX11_H

#include <GL/glx.h>

#include <memory>
#include <vector>

#include "render/oxWindowImpl.h"

/// A top-level X11 window with a GLX context, through Xlib and GLX directly.
/// The display named by `DISPLAY` is opened on the first `openWindow` and
/// kept until the implementation is destroyed, or reopened by the next
/// `openWindow` once its server is lost. Two windows whose contexts share
/// keep each other's connection open until their own context is destroyed:
/// the GL library frees state that the other context still uses together
/// with the connection it was made on. Handles no X events beyond waiting
/// for its own window's map and unmap notifications. An X error of a call
/// (another client destroyed the window ...) and the loss of the server are
/// reported through `Ox::Print`, naming the call, and the process goes on;
/// `openWindow` then returns false.
class OxWindow::Impl::X11 : public OxWindow::Impl {
public:
  X11() = default;
  /// Closes the window and the display connection.
  ~X11() override;

  void setName(std::string const& name) override;
  void setWindowSize(unsigned int width, unsigned int height) override;
  void setWindowPos(unsigned int x, unsigned int y) override;
  void setWindowSizeAndPos(unsigned int width, unsigned int height, unsigned int x, unsigned int y) override;
  void setTopMost(bool topMost) override;
  /// Unmaps or maps the window without waiting.
  void setHideWindow(bool hide) override;
  void makeCurrent() const override;
  bool isCurrent() const override;
  void swapBuffers() const override;
  /// Creates the window at the owner's position and size (1 x 1 for an empty
  /// size), mapped and waited for unless the owner is hidden, with its
  /// context current. True at once when the window exists.
  bool openWindow() override;
  /// Deletes the GPU objects waiting for the context in it, unmaps (unless
  /// hidden) and destroys the window, its context, colormap and visual
  /// description, and forgets the owner.
  void closeWindow() override;
  /// The first of the double-buffered RGBA visuals, stereo with a 32- or
  /// 24-bit depth buffer, then 32-, 24- or 1-bit depth, then none, that the
  /// last screen offers; a stereo one makes the owner stereo-supported.
  virtual bool chooseVisual();

  static boost::shared_ptr<OxWindow::Impl> newImpl();
  static Bool waitForMapNotifyX(Display* display, XEvent* event, char* arg);
  static Bool waitForUnmapNotifyX(Display* display, XEvent* event, char* arg);

  Display* display() const { return m_display; }
  ::Window window() const { return m_window; }
  GLXContext context() const { return m_context; }

private:
  /// Removes one pending ConfigureNotify of the window after a move or a
  /// resize.
  void dropConfigureNotify();
  /// Waits for the window's event that `matches` accepts, or for the loss of
  /// the display.
  void waitForNotify(Bool (*matches)(Display*, XEvent*, char*));
  void closeDisplay();

  /// The display connection, closed when the last holder lets it go: this
  /// implementation and the windows that share its context.
  std::shared_ptr<Display> m_connection;
  Display* m_display = nullptr;
  /// The connections of the windows whose contexts share with this one (its
  /// source, the windows sharing it), held while this window's context exists.
  std::vector<std::shared_ptr<Display> > m_sharedConnections;
  XVisualInfo* m_visual = nullptr;
  GLXContext m_context = nullptr;
  ::Window m_window = 0;
  Colormap m_colormap = 0;
};

#endif
