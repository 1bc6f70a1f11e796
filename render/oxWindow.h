#ifndef OX_RENDER_OXWINDOW_H
#define OX_RENDER_OXWINDOW_H

#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>
#include <string>

#include "visualization/oxColor.h"

class OxImage;
class OxImageBlock;

/// The base of every window that owns an OpenGL context. It keeps the
/// window's geometry (screen pixels, top-left corner), name, flags and
/// background colour, and hands the platform work to an implementation
/// (`OxWindow::Impl`: X11/GLX or a Qt GL widget) chosen by the process-wide
/// implementation type. Concrete windows supply the three rendering
/// operations. Windows are used on the thread that owns the GL contexts.
class OxWindow {
public:
  class Impl;
  /// 2 selects the Qt implementation; every other value the X11 one.
  using ImplType = unsigned int;

  OxWindow();
  /// Closes the window (this class's own `closeWindow`).
  virtual ~OxWindow();
  OxWindow(OxWindow const&) = delete;
  OxWindow& operator=(OxWindow const&) = delete;

  /// Stores the size, passes it to the implementation, and re-renders an open
  /// window whose size changed. Returns whether the size changed.
  virtual bool setWindowSize(unsigned int width, unsigned int height);
  /// Stores the position; only with `apply`, on an open window whose position
  /// changed, moves the platform window and re-renders. Returns whether the
  /// position changed.
  virtual bool setWindowPos(unsigned int x, unsigned int y, bool apply);
  /// Stores all four; an open window that changed is moved, resized and
  /// re-rendered. Returns whether anything changed.
  virtual bool setWindowSizeAndPos(unsigned int width, unsigned int height, unsigned int x, unsigned int y);
  virtual void setName(std::string const& name);
  virtual std::string const& getName() const;
  virtual void setTopMost(bool topMost);
  virtual bool getTopMost() const;
  virtual void setHideWindow(bool hide);
  virtual bool getHideWindow() const;
  /// Called by an implementation that obtained a stereo-capable format.
  virtual void setStereoSupported() const;
  virtual bool getStereoSupported() const;
  /// Shares the GL resources of `other`'s context. The relation is kept in
  /// this window and reaches the implementation before it opens, so windows
  /// shared before their first `init` share once both have opened in turn.
  /// False for a null window or when the implementation is already open.
  virtual bool share(OxWindow const* other) const;
  /// The implementation shared with, while this window is open and that
  /// implementation exists; empty otherwise.
  virtual boost::shared_ptr<Impl> getShare() const;
  /// The window of the implementation `getShare` gives, or null.
  virtual OxWindow* getShareWindow() const;
  virtual void swapBuffers() const;
  /// Makes this window's context current and this window `getWindow()`.
  virtual void makeCurrent() const;
  /// Closes and releases the implementation; clears the hidden, open and
  /// stereo flags and the current window.
  virtual void closeWindow();
  virtual void setImpl(boost::shared_ptr<Impl> impl);
  virtual boost::shared_ptr<Impl> getImpl() const;
  /// Opens the window, creating an implementation of the selected type when
  /// none is held. Returns whether the window is open.
  virtual bool init();
  virtual bool renderScene(bool swap) = 0;
  virtual bool setImageBuffer(OxImage const& image, bool swap) = 0;
  virtual bool renderSceneAndCaptureImage(OxImage& image, unsigned int flags, OxImageBlock const* block) = 0;

  void getWindowSize(unsigned int& width, unsigned int& height) const;
  void getWindowPos(unsigned int& x, unsigned int& y) const;
  void getWindowSizeAndPos(unsigned int& width, unsigned int& height, unsigned int& x, unsigned int& y) const;
  OxColor backgroundColor() const;
  void setBackgroundColor(OxColor const& color);

  /// 3 is stored as 1; other values unchanged. Affects implementations
  /// created afterwards.
  static void setImplType(ImplType type);
  static ImplType getImplType();
  /// The window made current last, or null.
  static OxWindow* getWindow();

  static ImplType s_ImplType;
  static OxWindow* m_pCurrentWindow;

protected:
  bool isOpen() const { return m_open; }

private:
  OxColor m_backgroundColor;
  bool m_topMost = false;
  bool m_hidden = false;
  unsigned int m_x = 0;
  unsigned int m_y = 0;
  unsigned int m_width = 0;
  unsigned int m_height = 0;
  std::string m_name;
  bool m_open = false;
  boost::shared_ptr<Impl> m_impl;
  mutable boost::weak_ptr<Impl> m_share;
  mutable bool m_stereoSupported = false;
  /// Expires with this window, so that a window sharing with it can tell
  /// whether it still exists.
  boost::shared_ptr<OxWindow const> m_self;
  /// The window named by the last `share`; its implementation is taken at
  /// `init`, when it may exist although it did not at `share`.
  mutable boost::weak_ptr<OxWindow const> m_shareWindow;
};

#endif
