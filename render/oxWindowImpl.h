#ifndef OX_RENDER_OXWINDOWIMPL_H
#define OX_RENDER_OXWINDOWIMPL_H

#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>
#include <memory>
#include <string>

#include "render/oxWindow.h"

class OxGLContext;

/// The platform side of a window: creates the platform window and its GL
/// context, and passes geometry, title and flags on to it. Uninitialised
/// while it has no owner; `init` sets the owner and opens it, `closeWindow`
/// closes it and forgets the owner. Always held by shared pointers; the
/// share relation to another implementation is weak.
class OxWindow::Impl {
public:
  class X11;
  class Qt;

  Impl() = default;
  virtual ~Impl();
  Impl(Impl const&) = delete;
  Impl& operator=(Impl const&) = delete;

  virtual void setName(std::string const& name) = 0;
  virtual void setWindowSize(unsigned int width, unsigned int height) = 0;
  virtual void setWindowPos(unsigned int x, unsigned int y) = 0;
  virtual void setWindowSizeAndPos(unsigned int width, unsigned int height, unsigned int x,
                                   unsigned int y) = 0;
  virtual void setTopMost(bool topMost) = 0;
  virtual void setHideWindow(bool hide) = 0;
  virtual void makeCurrent() const = 0;
  /// Whether this implementation's context is current on the calling
  /// thread.
  virtual bool isCurrent() const = 0;
  /// Records the implementation whose context `openWindow` shares. False,
  /// recording nothing, once initialised ("Calling share() after
  /// initialization.").
  virtual bool share(boost::weak_ptr<Impl> source) const;
  /// The recorded share source while it exists; empty otherwise.
  virtual boost::shared_ptr<Impl> getShare() const;
  virtual void swapBuffers() const = 0;
  /// Opens the platform window for `owner`, makes it current, probes the GL
  /// capabilities, turns off waiting for the retrace where possible, clears
  /// and sets the viewport to the owner's size. True at once when already
  /// initialised; a failed probe leaves it uninitialised.
  virtual bool init(OxWindow* owner);
  virtual bool openWindow() = 0;
  virtual void closeWindow() = 0;

  /// The owner, null while uninitialised.
  OxWindow* getWindow() const { return m_owner; }
  /// The context as the GPU objects made in it see it, from a successful
  /// `init` until `closeWindow`; empty otherwise.
  std::shared_ptr<OxGLContext> const& glContext() const { return m_glContext; }

  /// A new implementation of the type `OxWindow::getImplType()` selects.
  static boost::shared_ptr<Impl> newImpl();

protected:
  /// Deletes what waits for the context and forgets it; `closeWindow`
  /// calls it with the context current, before destroying the context.
  void closeGLContext();

  OxWindow* m_owner = nullptr;
  mutable boost::weak_ptr<Impl> m_share;
  std::shared_ptr<OxGLContext> m_glContext;
};

#endif
