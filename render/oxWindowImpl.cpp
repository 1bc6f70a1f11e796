/*
 * Opens a window in one order for both platforms: platform window, context object, capability
 * probe, first clear and viewport. `m_owner` doubles as the initialised mark: once it is set,
 * `share` refuses and `init` returns early. The platform classes call `closeGLContext` when they
 * close.
 */
#include "render/oxWindowImpl.h"

#include "foundCore/oxPrint.h"
#include "render/oxGL.h"
#include "render/oxGLContext.h"
#include "render/oxWindowImplQt.h"
#include "render/oxWindowImplX11.h"

OxWindow::Impl::~Impl() = default;

bool OxWindow::Impl::share(boost::weak_ptr<Impl> source) const {
  if (m_owner) {
    Ox::Print::instance().write(5, "Calling share() after initialization.\n");
    return false;
  }
  m_share = source;
  return true;
}

boost::shared_ptr<OxWindow::Impl> OxWindow::Impl::getShare() const { return m_share.lock(); }

bool OxWindow::Impl::init(OxWindow* owner) {
  if (m_owner) {
    return true;
  }
  // Set before `openWindow`, which reads size, name and flags through it; both failures below
  // clear it again so that `init` can be retried.
  m_owner = owner;
  if (!openWindow()) {
    Ox::Print::instance().write(4, "OxWindow::Impl::openWindow Failed\n");
    m_owner = nullptr;
    return false;
  }
  m_glContext = std::make_shared<OxGLContext>([this] { return isCurrent(); });
  // Goes through the window, not this object, so that the static current window is set too.
  m_owner->makeCurrent();
  if (!OxGL::init()) {
    // Not initialised: a later init probes again instead of answering at
    // once. The platform window stays for it.
    closeGLContext();
    m_owner = nullptr;
    return false;
  }
  if (OxGL::isSupported(OxGL::SwapControl)) {
    OxGL::glSwapInterval(0);
  }
  glClear(GL_COLOR_BUFFER_BIT);
  swapBuffers();
  unsigned int width = 0;
  unsigned int height = 0;
  m_owner->getWindowSize(width, height);
  glViewport(0, 0, static_cast<GLsizei>(width), static_cast<GLsizei>(height));
  return true;
}

void OxWindow::Impl::closeGLContext() {
  if (m_glContext) {
    m_glContext->close();
    m_glContext.reset();
  }
}

boost::shared_ptr<OxWindow::Impl> OxWindow::Impl::newImpl() {
  if (OxWindow::getImplType() == 2) {
    return Qt::newImpl();
  }
  return X11::newImpl();
}
