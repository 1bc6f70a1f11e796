/*
 * Opens an Xlib window with a GLX context on its own display connection. `openWindow` builds
 * connection, visual, context, colormap and window in that order; `closeWindow` frees those that
 * exist except the connection, so it also cleans up after a failed step. The connection is kept
 * for the next open unless it was lost. Xlib requests do not wait for an answer, so the setters
 * wrap them in an error trap and check it afterwards.
 */
#include "render/oxWindowImplX11.h"

#include <X11/Xutil.h>
#include <poll.h>

#include <boost/make_shared.hpp>

#include "foundCore/oxPrint.h"
#include "foundCore/oxXErrorTrap.h"

using Ox::OxXErrorTrap;

OxWindow::Impl::X11::~X11() {
  closeWindow();
  closeDisplay();
}

void OxWindow::Impl::X11::closeDisplay() {
  // Gives up only this object's hold: the display closes when the last implementation sharing the
  // connection lets go.
  m_connection.reset();
  m_display = nullptr;
}

void OxWindow::Impl::X11::setName(std::string const& name) {
  if (m_window) {
    OxXErrorTrap trap(m_display);
    XStoreName(m_display, m_window, name.c_str());
    trap.check("X11::setName");
  }
}

void OxWindow::Impl::X11::setWindowSize(unsigned int width, unsigned int height) {
  if (m_window) {
    OxXErrorTrap trap(m_display);
    XResizeWindow(m_display, m_window, width, height);
    dropConfigureNotify();
    trap.check("X11::setWindowSize");
  }
}

void OxWindow::Impl::X11::setWindowPos(unsigned int x, unsigned int y) {
  if (m_window) {
    OxXErrorTrap trap(m_display);
    XMoveWindow(m_display, m_window, static_cast<int>(x), static_cast<int>(y));
    dropConfigureNotify();
    trap.check("X11::setWindowPos");
  }
}

void OxWindow::Impl::X11::setWindowSizeAndPos(unsigned int width, unsigned int height, unsigned int x,
                                              unsigned int y) {
  if (m_window) {
    OxXErrorTrap trap(m_display);
    XMoveResizeWindow(m_display, m_window, static_cast<int>(x), static_cast<int>(y), width, height);
    dropConfigureNotify();
    trap.check("X11::setWindowSizeAndPos");
  }
}

void OxWindow::Impl::X11::dropConfigureNotify() {
  XEvent event;
  if (XCheckTypedWindowEvent(m_display, m_window, ConfigureNotify, &event)) {
    XFlush(m_display);
  }
}

void OxWindow::Impl::X11::setTopMost(bool topMost) {
  if (!m_window) {
    return;
  }
  OxXErrorTrap trap(m_display);
  if (topMost) {
    XRaiseWindow(m_display, m_window);
  } else {
    XLowerWindow(m_display, m_window);
  }
  trap.check("X11::setTopMost");
}

void OxWindow::Impl::X11::setHideWindow(bool hide) {
  if (!m_window) {
    return;
  }
  OxXErrorTrap trap(m_display);
  if (hide) {
    XUnmapWindow(m_display, m_window);
  } else {
    XMapWindow(m_display, m_window);
  }
  trap.check("X11::setHideWindow");
}

void OxWindow::Impl::X11::makeCurrent() const {
  if (!m_window) {
    return;
  }
  // Skips the request only when the context is current and the owner is already the window last
  // made current. `OxWindow::closeWindow` clears that pointer, so a window's next call goes to GLX
  // again.
  if (glXGetCurrentContext() == m_context && m_owner == OxWindow::m_pCurrentWindow) {
    return;
  }
  // Made every frame: the errors of its requests are left to the next trap
  // rather than paid for with a round trip.
  OxXErrorTrap trap(m_display);
  glXMakeCurrent(m_display, m_window, m_context);
  trap.check("X11::makeCurrent", false);
}

bool OxWindow::Impl::X11::isCurrent() const { return m_context && glXGetCurrentContext() == m_context; }

void OxWindow::Impl::X11::swapBuffers() const {
  if (m_window) {
    OxXErrorTrap trap(m_display);
    glXSwapBuffers(m_display, m_window);
    trap.check("X11::swapBuffers", false);
  }
}

// The window id travels through Xlib's untyped argument, and the predicates cast it back. Returns
// with the matching event taken from the queue, or without one once the display is lost.
void OxWindow::Impl::X11::waitForNotify(Bool (*matches)(Display*, XEvent*, char*)) {
  // XIfEvent would never return once the display is lost.
  XEvent event;
  while (!XCheckIfEvent(m_display, &event, matches, reinterpret_cast<char*>(m_window))) {
    if (OxXErrorTrap::lost(m_display)) {
      return;
    }
    // Sleeps until the server sends something, but at most 10 milliseconds, so that a lost display
    // is noticed soon.
    pollfd readable = {ConnectionNumber(m_display), POLLIN, 0};
    poll(&readable, 1, 10);
  }
}

bool OxWindow::Impl::X11::chooseVisual() {
  // Tried in order: stereo with 32 and then 24 bits of depth, the same depths without stereo, any
  // depth buffer, and last no depth demanded.
  static int const extensions[6][4] = {
      {GLX_STEREO, GLX_DEPTH_SIZE, 32, None}, {GLX_STEREO, GLX_DEPTH_SIZE, 24, None},
      {GLX_DEPTH_SIZE, 32, None, None},       {GLX_DEPTH_SIZE, 24, None, None},
      {GLX_DEPTH_SIZE, 1, None, None},        {None, None, None, None},
  };
  // The last screen, so 0 on a display with one. `openWindow` takes the root window from the
  // visual's screen, which keeps both on the same one.
  int const screen = ScreenCount(m_display) - 1;
  for (int attempt = 0; attempt < 6; ++attempt) {
    int attributes[12] = {GLX_DOUBLEBUFFER, GLX_RGBA, GLX_RED_SIZE, 8, GLX_ALPHA_SIZE, 8};
    for (int i = 0; i < 4; ++i) {
      // The row fills slots 6 to 9, and slot 10 ends the list. On attempt 2, slots 6 and 7 hold
      // GLX_DEPTH_SIZE and 32, and the `None` in slot 8 already stops GLX.
      attributes[6 + i] = extensions[attempt][i];
    }
    attributes[10] = None;
    m_visual = glXChooseVisual(m_display, screen, attributes);
    if (m_visual) {
      if (attempt < 2) {
        m_owner->setStereoSupported();
      }
      return true;
    }
  }
  Ox::Print::instance().write(4, "X11: Unable to find suitable pixel format.\n");
  return false;
}

bool OxWindow::Impl::X11::openWindow() {
  Ox::Print& print = Ox::Print::instance();
  if (!m_owner) {
    print.write(4, "X11::openWindow - No root window specified.\n");
    return false;
  }
  // A window is left over when the probe in `init` failed after it had opened; it is used again.
  if (m_window) {
    return true;
  }
  if (m_display && OxXErrorTrap::lost(m_display)) {
    closeDisplay();
  }
  if (!m_display) {
    m_display = XOpenDisplay(nullptr);
    if (!m_display) {
      print.write(4, "X11::openWindow - Cannot open display.\n");
      return false;
    }
    OxXErrorTrap::adopt(m_display);
    m_connection.reset(m_display, [](Display* display) {
      OxXErrorTrap::forget(display);
      XCloseDisplay(display);
    });
  }
  OxXErrorTrap trap(m_display);
  if (!glXQueryExtension(m_display, nullptr, nullptr)) {
    print.write(4, "X11::openWindow - Failed to get GLX extensions.\n");
    closeWindow();
    return false;
  }
  if (!chooseVisual()) {
    closeWindow();
    return false;
  }
  GLXContext shareList = nullptr;
  if (boost::shared_ptr<OxWindow::Impl> const source = m_share.lock()) {
    if (X11* const x11 = dynamic_cast<X11*>(source.get())) {
      shareList = x11->m_context;
      // Each side holds the other's connection, so that neither display closes under a context
      // that shares with it; `closeWindow` gives up its holds after destroying its own context.
      m_sharedConnections.push_back(x11->m_connection);
      x11->m_sharedConnections.push_back(m_connection);
    } else {
      print.write(4, "OxWindow::openWindow() - Unable to share windows of different types.\n");
    }
  }
  m_context = glXCreateContext(m_display, m_visual, shareList, True);
  if (!m_context) {
    print.write(4, "X11::openWindow - Failed to create OpenGL context.\n");
    closeWindow();
    return false;
  }
  ::Window const root = RootWindow(m_display, m_visual->screen);
  m_colormap = XCreateColormap(m_display, root, m_visual->visual, AllocNone);

  unsigned int width = 0;
  unsigned int height = 0;
  unsigned int x = 0;
  unsigned int y = 0;
  m_owner->getWindowSizeAndPos(width, height, x, y);
  // X refuses a window with a zero side, so 0 by 480 opens as 1 by 1; the owner keeps its own
  // numbers.
  if (width == 0 || height == 0) {
    width = 1;
    height = 1;
  }
  XSetWindowAttributes attributes = {};
  // With a visual of another depth than the root's, the server rejects a window that inherits its
  // border or colormap, so both are given.
  attributes.border_pixel = 0;
  attributes.colormap = m_colormap;
  // `StructureNotifyMask` brings the map, unmap and configure events that `waitForNotify` and
  // `dropConfigureNotify` look for.
  attributes.event_mask = ExposureMask | VisibilityChangeMask | StructureNotifyMask | FocusChangeMask;
  m_window = XCreateWindow(m_display, root, static_cast<int>(x), static_cast<int>(y), width, height, 0,
                           m_visual->depth, InputOutput, m_visual->visual,
                           CWBorderPixel | CWColormap | CWEventMask, &attributes);
  if (!m_window) {
    print.write(4, "X11::openWindow - Failed to create Window.\n");
    closeWindow();
    return false;
  }
  XSizeHints hints = {};
  hints.flags = PPosition;
  hints.x = static_cast<int>(x);
  hints.y = static_cast<int>(y);
  XSetWMNormalHints(m_display, m_window, &hints);

  if (!m_owner->getHideWindow()) {
    XMapWindow(m_display, m_window);
    waitForNotify(waitForMapNotifyX);
    if (m_owner->getTopMost()) {
      XRaiseWindow(m_display, m_window);
    }
  }
  glXMakeCurrent(m_display, m_window, m_context);
  XStoreName(m_display, m_window, m_owner->getName().c_str());
  // Errors arrive late, so one check after the last request covers the steps since the trap was
  // set; an error undoes the open.
  if (!trap.check("X11::openWindow")) {
    closeWindow();
    return false;
  }
  return true;
}

void OxWindow::Impl::X11::closeWindow() {
  OxXErrorTrap trap(m_display);
  // Waiting deletions need the context and its window, so they run before either is destroyed.
  if (m_glContext) {
    glXMakeCurrent(m_display, m_window, m_context);
    closeGLContext();
  }
  if (m_window) {
    if (m_owner && !m_owner->getHideWindow()) {
      XUnmapWindow(m_display, m_window);
      // A window that is gone sends no notification.
      trap.sync();
      if (trap.errors().empty()) {
        waitForNotify(waitForUnmapNotifyX);
      }
    }
  }
  if (m_context) {
    // Released first, because GLX puts off destroying a context that is still current.
    glXMakeCurrent(m_display, None, nullptr);
    glXDestroyContext(m_display, m_context);
    m_context = nullptr;
  }
  m_sharedConnections.clear();
  if (m_window) {
    XDestroyWindow(m_display, m_window);
    m_window = 0;
  }
  // Each open creates its own colormap and visual description: free them at
  // every close, so that repeated windows do not use up the server.
  if (m_colormap) {
    XFreeColormap(m_display, m_colormap);
    m_colormap = 0;
  }
  if (m_visual) {
    XFree(m_visual);
    m_visual = nullptr;
  }
  if (m_display) {
    trap.check("X11::closeWindow");
  }
  m_owner = nullptr;
}

boost::shared_ptr<OxWindow::Impl> OxWindow::Impl::X11::newImpl() { return boost::make_shared<X11>(); }

// Answering false leaves an event in the queue, so events of other types or windows are not lost
// while waiting.
Bool OxWindow::Impl::X11::waitForMapNotifyX(Display*, XEvent* event, char* arg) {
  return event->type == MapNotify && event->xmap.window == reinterpret_cast<::Window>(arg);
}

Bool OxWindow::Impl::X11::waitForUnmapNotifyX(Display*, XEvent* event, char* arg) {
  return event->type == UnmapNotify && event->xunmap.window == reinterpret_cast<::Window>(arg);
}
