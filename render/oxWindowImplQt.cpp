/*
 * Drives a `QGLWidget` as the platform window. `openWindow` creates the widget unless `setWidget`
 * handed one in, then configures it from the owner and makes its context current. The setters do
 * nothing without a widget, since the owner keeps the values for the next open. `m_widget` turns
 * null when Qt deletes the widget, so it is tested before use. Closing and replacing both run the
 * context's waiting deletions before the widget goes.
 */
#include "render/oxWindowImplQt.h"

#include <QApplication>
#include <QGLFormat>
#include <QGLWidget>
#include <QOpenGLContext>
#include <QString>
#include <boost/make_shared.hpp>

#include "foundCore/oxPrint.h"
#include "render/oxGLContext.h"

namespace {

/// Window flags of `widget` changed through `change`; setting flags hides a
/// widget, so a shown one is shown again.
template <class Change>
void changeWindowFlags(QGLWidget* widget, Change change) {
  bool const visible = widget->isVisible();
  widget->setWindowFlags(change(widget->windowFlags()));
  if (visible) {
    widget->show();
  }
}

}  // namespace

// Null installs nothing, so making an implementation leaves the process-wide format as it was.
OxWindow::Impl::Qt::Qt() { setDefaultFormat(nullptr); }

OxWindow::Impl::Qt::~Qt() { closeWindow(); }

void OxWindow::Impl::Qt::setName(std::string const& name) {
  if (m_widget) {
    m_widget->setWindowTitle(QString::fromLocal8Bit(name.c_str()));
  }
}

void OxWindow::Impl::Qt::setWindowSize(unsigned int width, unsigned int height) {
  if (m_widget) {
    m_widget->resize(static_cast<int>(width), static_cast<int>(height));
  }
}

void OxWindow::Impl::Qt::setWindowPos(unsigned int x, unsigned int y) {
  if (m_widget) {
    m_widget->move(static_cast<int>(x), static_cast<int>(y));
  }
}

void OxWindow::Impl::Qt::setWindowSizeAndPos(unsigned int width, unsigned int height, unsigned int x,
                                             unsigned int y) {
  if (m_widget) {
    m_widget->move(static_cast<int>(x), static_cast<int>(y));
    m_widget->resize(static_cast<int>(width), static_cast<int>(height));
  }
}

void OxWindow::Impl::Qt::setTopMost(bool topMost) {
  if (!m_widget) {
    return;
  }
  // Turning off clears the hints rather than toggling them, so that a widget
  // that was never top-most does not gain them.
  for (::Qt::WindowType const hint : {::Qt::WindowStaysOnTopHint, ::Qt::X11BypassWindowManagerHint}) {
    changeWindowFlags(m_widget, [hint, topMost](::Qt::WindowFlags flags) {
      return topMost ? flags | hint : flags & ~::Qt::WindowFlags(hint);
    });
  }
}

void OxWindow::Impl::Qt::setHideWindow(bool hide) {
  if (m_widget) {
    m_widget->setVisible(!hide);
  }
}

void OxWindow::Impl::Qt::makeCurrent() const {
  if (m_widget) {
    m_widget->makeCurrent();
  }
}

// Compares the `QOpenGLContext` behind the widget with the thread's current one; false once Qt has
// deleted the widget.
bool OxWindow::Impl::Qt::isCurrent() const {
  return m_widget && m_widget->context() &&
         QOpenGLContext::currentContext() == m_widget->context()->contextHandle();
}

void OxWindow::Impl::Qt::swapBuffers() const {
  if (m_widget) {
    m_widget->swapBuffers();
  }
}

bool OxWindow::Impl::Qt::openWindow() {
  if (!m_owner) {
    Ox::Print::instance().write(4, "Qt::openWindow - No root window specified.\n");
    return false;
  }
  if (!m_widget) {
    // Qt aborts the process when a widget is made without an application.
    if (!qApp) {
      Ox::Print::instance().write(4, "Qt::openWindow - No QApplication to create a widget.\n");
      return false;
    }
    // Stays null, which gives an unshared context, when the source is gone, has no widget or is of
    // another type.
    QGLWidget* shareWidget = nullptr;
    if (boost::shared_ptr<OxWindow::Impl> const source = m_share.lock()) {
      if (Qt const* qt = dynamic_cast<Qt const*>(source.get())) {
        shareWidget = qt->m_widget;
      } else {
        Ox::Print::instance().write(4,
                                    "OxWindow::openWindow() - Unable to share windows of different types.\n");
      }
    }
    // Whether stereo is available shows only in the format the widget actually got, so a stereo
    // widget is made first and replaced by a default one if it came out without.
    m_widget = new QGLWidget(QGLFormat(QGL::StereoBuffers), nullptr, shareWidget, ::Qt::WindowFlags());
    if (m_widget->format().stereo()) {
      m_owner->setStereoSupported();
    } else {
      delete m_widget;
      m_widget = new QGLWidget(nullptr, shareWidget, ::Qt::WindowFlags());
    }
    // A failure to share is only reported: the window still opens, unshared, and the source is
    // forgotten.
    if (shareWidget && !m_widget->isSharing()) {
      Ox::Print::instance().write(4, "OxWindowImplQt::share - Problem sharing window.\n");
      m_share.reset();
    }
  }
  unsigned int width = 0;
  unsigned int height = 0;
  unsigned int x = 0;
  unsigned int y = 0;
  // Runs for a new, a handed-in and a kept widget alike, such as one left by a failed probe in
  // `init`.
  m_owner->getWindowSizeAndPos(width, height, x, y);
  m_widget->resize(static_cast<int>(width), static_cast<int>(height));
  m_widget->move(static_cast<int>(x), static_cast<int>(y));
  m_widget->setWindowTitle(QString::fromLocal8Bit(m_owner->getName().c_str()));
  // Setting flags hides a widget, so this has to come before `setVisible`.
  if (m_owner->getTopMost()) {
    m_widget->setWindowFlags(::Qt::WindowStaysOnTopHint);
  }
  m_widget->setVisible(!m_owner->getHideWindow());
  m_widget->makeCurrent();
  return true;
}

void OxWindow::Impl::Qt::closeWindow() {
  // Either can be missing alone: the context object before a successful `init`, the widget after
  // Qt deleted it.
  if (m_glContext && m_widget) {
    m_widget->makeCurrent();
  }
  closeGLContext();
  if (m_ownsWidget) {
    delete m_widget;
  } else {
    // A handed-in widget stays with the application; the next `openWindow` may then create one
    // that this object deletes.
    m_ownsWidget = true;
  }
  m_widget = nullptr;
  m_owner = nullptr;
}

void OxWindow::Impl::Qt::setWidget(QGLWidget* widget, bool ownsWidget) {
  // The same widget passed again only changes who owns it. When a new one arrives, a context
  // object whose widget Qt has deleted still has to be closed.
  bool const replaced = widget != m_widget && (m_widget || m_glContext);
  if (replaced) {
    // The context drawn into so far goes with its widget: what waits for it
    // is deleted in it, as at close, and a widget made here is deleted.
    if (m_glContext && m_widget) {
      m_widget->makeCurrent();
    }
    closeGLContext();
    if (m_ownsWidget) {
      delete m_widget;
    }
  }
  m_widget = widget;
  m_ownsWidget = ownsWidget;
  if (replaced && m_owner && m_widget) {
    // An open window goes on in the new widget's context, tracked as its own.
    m_glContext = std::make_shared<OxGLContext>([this] { return isCurrent(); });
    m_widget->makeCurrent();
  }
}

QGLWidget* OxWindow::Impl::Qt::getWidget() const { return m_widget; }

boost::shared_ptr<OxWindow::Impl> OxWindow::Impl::Qt::newImpl() { return boost::make_shared<Qt>(); }

void OxWindow::Impl::Qt::setDefaultFormat(QGLFormat const* format) {
  if (format) {
    QGLFormat::setDefaultFormat(*format);
  }
}
