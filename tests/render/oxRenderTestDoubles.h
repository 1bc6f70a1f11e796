#ifndef OX_TESTS_RENDER_OXRENDERTESTDOUBLES_H
#define OX_TESTS_RENDER_OXRENDERTESTDOUBLES_H

#include <map>
#include <set>
#include <string>
#include <vector>

#include "render/oxGL.h"
#include "render/oxWindow.h"
#include "render/oxWindowImpl.h"

/// A driver for OxGL that describes a context by its strings and the entry
/// points it can resolve. One is installed at a time (`install`); the
/// destructor restores the default driver and forgets the capabilities.
class OxFakeGLDriver {
public:
  OxFakeGLDriver();
  ~OxFakeGLDriver();

  /// Installs this driver; null strings stand for unavailable ones.
  void install(char const* version, char const* extensions, char const* glxExtensions = "");

  /// Every name resolves except these; a name in `functions` resolves to the
  /// function given.
  std::set<std::string> unresolvable;
  std::map<std::string, OxGL::Proc> functions;
  /// Names resolve to the current context's entry points instead of dummy
  /// addresses, so that a real context can be described by other strings.
  bool realEntryPoints = false;
  /// Errors glGetError reports, first one first; then GL_NO_ERROR.
  std::vector<GLenum> errors;

  /// The value the driver gives for `name` (a distinct dummy address).
  static OxGL::Proc addressOf(std::string const& name);

private:
  std::string m_version;
  std::string m_extensions;
  std::string m_glx;
  bool m_hasVersion = false;
  bool m_hasExtensions = false;
};

/// A window implementation that records what is asked of it.
class OxRecordingImpl : public OxWindow::Impl {
public:
  void setName(std::string const& name) override { names.push_back(name); }
  void setWindowSize(unsigned int width, unsigned int height) override { sizes.push_back({width, height}); }
  void setWindowPos(unsigned int x, unsigned int y) override { positions.push_back({x, y}); }
  void setWindowSizeAndPos(unsigned int width, unsigned int height, unsigned int x, unsigned int y) override {
    sizes.push_back({width, height});
    positions.push_back({x, y});
  }
  void setTopMost(bool topMost) override { topMosts.push_back(topMost); }
  void setHideWindow(bool hide) override { hides.push_back(hide); }
  void makeCurrent() const override { ++makeCurrentCalls; }
  /// It has no context of its own: nothing is made in it.
  bool isCurrent() const override { return false; }
  void swapBuffers() const override { ++swapCalls; }
  bool openWindow() override {
    ++openCalls;
    shareAtOpen = m_share;
    return openResult;
  }
  void closeWindow() override {
    ++closeCalls;
    m_owner = nullptr;
  }

  bool openResult = true;
  int openCalls = 0;
  int closeCalls = 0;
  mutable int makeCurrentCalls = 0;
  mutable int swapCalls = 0;
  boost::weak_ptr<OxWindow::Impl> shareAtOpen;
  std::vector<std::string> names;
  std::vector<std::pair<unsigned int, unsigned int>> sizes;
  std::vector<std::pair<unsigned int, unsigned int>> positions;
  std::vector<bool> topMosts;
  std::vector<bool> hides;
};

/// The current context's extension string without the named extensions.
std::string oxExtensionsWithout(std::vector<std::string> const& removed);

/// A window that counts its renderings.
class OxCountingWindow : public OxWindow {
public:
  bool renderScene(bool) override {
    ++renders;
    return true;
  }
  bool setImageBuffer(OxImage const&, bool) override { return false; }
  bool renderSceneAndCaptureImage(OxImage&, unsigned int, OxImageBlock const*) override { return false; }

  int renders = 0;
};

#endif
