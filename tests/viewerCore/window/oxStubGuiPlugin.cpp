// A viewer plug-in file for the main window's plug-in tests. Built several
// times: OX_STUB_NAME names the plug-in; OX_STUB_KIND chooses a GUI plug-in
// (1), one that announces the GUI flag but makes a plain implementation (2),
// or one without the GUI flag (3).
#include "tests/viewerCore/window/oxStubGuiPlugin.h"

#include "foundCore/oxPlugin.h"
#include "viewerCore/window/oxBaseViewerMainWindow.h"
#include "viewerCore/window/oxPluginGUI.h"

#define OX_STUB_TEXT2(x) #x
#define OX_STUB_TEXT(x) OX_STUB_TEXT2(x)
#define OX_STUB_JOIN2(a, b) a##b
#define OX_STUB_JOIN(a, b) OX_STUB_JOIN2(a, b)

namespace {

StubGuiPluginControl theControl;

class GuiImpl : public Ox::PluginGUI {
public:
  GuiImpl() { ++theControl.liveImpls; }
  ~GuiImpl() override { --theControl.liveImpls; }
  bool init() override {
    ++theControl.initCalls;
    if (!Ox::PluginGUI::init()) {
      return false;
    }
    theControl.seenWindow = m_mainWindow;
    m_mainWidget = m_mainWindow->mainWidget();
    theControl.sawMainWidget = !m_mainWidget.expired();
    return theControl.initResult;
  }
};

class PlainImpl : public Ox::PluginImpl {
public:
  PlainImpl() { ++theControl.liveImpls; }
  ~PlainImpl() override { --theControl.liveImpls; }
  bool init() override {
    ++theControl.initCalls;
    return theControl.initResult;
  }
};

class Handle : public Ox::Plugin {
public:
  Handle() {
    m_flags = OX_STUB_KIND == 3 ? 0x40 : 0x42;
    m_word = 0x01010000;
  }
  ~Handle() override { delete m_impl; }
  char const* pluginName() const override { return OX_STUB_TEXT(OX_STUB_NAME); }
  Ox::PluginImpl* newImpl() override {
    delete m_impl;
    m_impl = nullptr;
    if (OX_STUB_KIND == 1) {
      m_impl = new GuiImpl;
    } else {
      m_impl = new PlainImpl;
    }
    m_impl->m_plugin = this;
    return m_impl;
  }
};

}  // namespace

extern "C" __attribute__((visibility("default"))) Ox::Plugin* loadPlugin() { return new Handle; }

extern "C" __attribute__((visibility("default"))) StubGuiPluginControl* OX_STUB_JOIN(OX_STUB_NAME,
                                                                                     Control)() {
  return &theControl;
}
