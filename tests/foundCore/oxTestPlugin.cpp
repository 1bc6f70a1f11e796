// A plug-in file for the plug-in manager tests. Its exported helpers let the
// tests steer the implementation's init result and count live objects and
// the handles made.
#include "foundCore/oxPlugin.h"

namespace {

int theLiveObjects = 0;
int theInitCalls = 0;
int theHandlesMade = 0;
bool theInitResult = true;

class TestImpl : public Ox::PluginImpl {
public:
  TestImpl() { ++theLiveObjects; }
  ~TestImpl() override { --theLiveObjects; }
  bool init() override {
    ++theInitCalls;
    return theInitResult;
  }
};

class TestPlugin : public Ox::Plugin {
public:
  TestPlugin() {
    m_flags = 0x2;
    m_word = 0x01010000;
    ++theLiveObjects;
  }
  ~TestPlugin() override {
    delete m_impl;
    --theLiveObjects;
  }
  char const* pluginName() const override { return "oxTestPlugin"; }
  Ox::PluginImpl* newImpl() override {
    delete m_impl;
    m_impl = new TestImpl;
    m_impl->m_plugin = this;
    return m_impl;
  }
};

} // namespace

extern "C" {
Ox::Plugin* loadPlugin() {
  ++theHandlesMade;
  return new TestPlugin;
}
int oxTestPluginHandlesMade() {
  return theHandlesMade;
}
int oxTestPluginLiveObjects() {
  return theLiveObjects;
}
int oxTestPluginInitCalls() {
  return theInitCalls;
}
void oxTestPluginSetInitResult(bool result) {
  theInitResult = result;
}
int oxTestValue() {
  return 42;
}
}
