/*
 * Keeps a window's state and passes changes on to its platform implementation when there is one.
 * Values set before `init` wait in the members, and the implementation's `openWindow` reads them
 * back through the owner's getters. `init` creates the implementation, hands it the share source
 * and opens it; `closeWindow` drops it, so a later `init` starts with a new one. The current
 * window is one static pointer for all windows.
 */
#include "render/oxWindow.h"

#include <boost/core/null_deleter.hpp>

#include "render/oxGLContext.h"
#include "render/oxWindowImpl.h"

OxWindow::ImplType OxWindow::s_ImplType = 1;
OxWindow* OxWindow::m_pCurrentWindow = nullptr;

// The null deleter keeps `m_self` from deleting the window that contains it.
OxWindow::OxWindow()
    : m_backgroundColor(0.0, 0.0, 0.0, 1.0), m_name("OxWindow"), m_self(this, boost::null_deleter()) {}

OxWindow::~OxWindow() { OxWindow::closeWindow(); }

// The implementation gets even an unchanged size, but only a real change on an open window costs a
// render: setting 640 by 480 twice renders at most once.
bool OxWindow::setWindowSize(unsigned int width, unsigned int height) {
  bool const changed = width != m_width || height != m_height;
  m_width = width;
  m_height = height;
  if (m_impl) {
    m_impl->setWindowSize(width, height);
  }
  if (m_open && changed) {
    renderScene(true);
  }
  return changed;
}

bool OxWindow::setWindowPos(unsigned int x, unsigned int y, bool apply) {
  bool const changed = x != m_x || y != m_y;
  m_x = x;
  m_y = y;
  if (apply && m_open && changed && m_impl) {
    m_impl->setWindowPos(x, y);
    renderScene(true);
  }
  return changed;
}

bool OxWindow::setWindowSizeAndPos(unsigned int width, unsigned int height, unsigned int x, unsigned int y) {
  bool const changed = width != m_width || height != m_height || x != m_x || y != m_y;
  m_width = width;
  m_height = height;
  m_x = x;
  m_y = y;
  if (m_open && changed && m_impl) {
    m_impl->setWindowSizeAndPos(width, height, x, y);
    renderScene(true);
  }
  return changed;
}

void OxWindow::setName(std::string const& name) {
  m_name = name;
  if (m_impl) {
    m_impl->setName(name);
  }
}

std::string const& OxWindow::getName() const { return m_name; }

void OxWindow::setTopMost(bool topMost) {
  m_topMost = topMost;
  if (m_impl) {
    m_impl->setTopMost(topMost);
  }
}

bool OxWindow::getTopMost() const { return m_topMost; }

void OxWindow::setHideWindow(bool hide) {
  m_hidden = hide;
  if (m_impl) {
    m_impl->setHideWindow(hide);
  }
}

bool OxWindow::getHideWindow() const { return m_hidden; }

void OxWindow::setStereoSupported() const { m_stereoSupported = true; }

bool OxWindow::getStereoSupported() const { return m_stereoSupported; }

bool OxWindow::share(OxWindow const* other) const {
  if (!other) {
    return false;
  }
  // Both are recorded before the implementation answers: an open one refuses, yet the next `init`
  // after a close still finds the window to share with.
  m_shareWindow = other->m_self;
  m_share = other->m_impl;
  if (!m_impl) {
    return true;
  }
  return m_impl->share(m_share);
}

boost::shared_ptr<OxWindow::Impl> OxWindow::getShare() const {
  if (!m_open) {
    return boost::shared_ptr<Impl>();
  }
  return m_share.lock();
}

OxWindow* OxWindow::getShareWindow() const {
  boost::shared_ptr<Impl> const shared = getShare();
  return shared ? shared->getWindow() : nullptr;
}

void OxWindow::swapBuffers() const {
  if (m_impl) {
    m_impl->swapBuffers();
  }
}

void OxWindow::makeCurrent() const {
  if (m_impl) {
    m_impl->makeCurrent();
    // Waiting deletions need this context current, so they run after the switch.
    if (m_impl->glContext()) {
      m_impl->glContext()->runDeletions();
    }
  }
  // Set after the implementation's call, because the X11 one compares this pointer with its owner
  // to decide whether it can skip the switch.
  m_pCurrentWindow = const_cast<OxWindow*>(this);
}

void OxWindow::closeWindow() {
  if (m_impl) {
    m_impl->closeWindow();
    m_impl.reset();
  }
  // Cleared only after the implementation has closed: the X11 one asks `getHideWindow` whether to
  // wait for an unmap event, which an unmapped window would not send.
  m_hidden = false;
  m_pCurrentWindow = nullptr;
  m_open = false;
  m_stereoSupported = false;
}

void OxWindow::setImpl(boost::shared_ptr<Impl> impl) { m_impl = impl; }

boost::shared_ptr<OxWindow::Impl> OxWindow::getImpl() const { return m_impl; }

bool OxWindow::init() {
  if (!m_impl) {
    m_impl = Impl::newImpl();
  }
  if (!m_impl) {
    m_open = false;
    return false;
  }
  // The window shared with may have got its implementation only after
  // `share` was called; take it now, before this implementation opens.
  boost::shared_ptr<OxWindow const> const shareWindow = m_shareWindow.lock();
  // An implementation that has an owner is already open and would refuse the call.
  if (shareWindow && !m_impl->getWindow()) {
    m_share = shareWindow->m_impl;
    m_impl->share(m_share);
  }
  m_open = m_impl->init(this);
  return m_open;
}

void OxWindow::getWindowSize(unsigned int& width, unsigned int& height) const {
  width = m_width;
  height = m_height;
}

void OxWindow::getWindowPos(unsigned int& x, unsigned int& y) const {
  x = m_x;
  y = m_y;
}

void OxWindow::getWindowSizeAndPos(unsigned int& width, unsigned int& height, unsigned int& x,
                                   unsigned int& y) const {
  getWindowSize(width, height);
  getWindowPos(x, y);
}

OxColor OxWindow::backgroundColor() const { return m_backgroundColor; }

void OxWindow::setBackgroundColor(OxColor const& color) { m_backgroundColor = color; }

void OxWindow::setImplType(ImplType type) { s_ImplType = type == 3 ? 1 : type; }

OxWindow::ImplType OxWindow::getImplType() { return s_ImplType; }

OxWindow* OxWindow::getWindow() { return m_pCurrentWindow; }
