/*
 * Checks the three layers of plug-in loading: the init logic of a handle, the manager that keeps
 * loaded handles, and the library loader beneath. The manager's state is static, so the fixture
 * unloads everything before and after each of its tests. The fixture also opens the test plug-in
 * with a loader of its own, through which it reads the library's counters and sets whether init
 * succeeds. Failed loads are checked by the message that PrintCapture collects.
 */
#include "foundCore/oxDllLoader.h"
#include "foundCore/oxFileUtil.h"
#include "foundCore/oxPluginManager.h"
#include "foundCore/oxPrint.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>

namespace {

std::string const theDir = OX_TEST_BINARY_DIR;

// Plug-in doubles for the handle's own init algorithm.
struct CountingImpl : Ox::PluginImpl {
  bool result = false;
  int calls = 0;
  bool init() override {
    ++calls;
    return result;
  }
};

struct LocalPlugin : Ox::Plugin {
  bool makeNothing = false;
  int made = 0;
  // The handle owns its implementation: it is deleted here, or in newImpl when a new one replaces
  // it.
  ~LocalPlugin() override { delete m_impl; }
  char const* pluginName() const override { return "local"; }
  Ox::PluginImpl* newImpl() override {
    ++made;
    delete m_impl;
    m_impl = makeNothing ? nullptr : new CountingImpl;
    if (m_impl != nullptr) {
      // The link back to the handle is set before the pointer is returned, so it is in place when
      // the implementation's init runs.
      m_impl->m_plugin = this;
    }
    return m_impl;
  }
};

TEST(Plugin, InitMakesTheImplementationOnceAndSucceedsOnce) {
  LocalPlugin plugin;
  plugin.makeNothing = true;
  // newImpl gives null here, so init fails and no implementation is kept; the next call has to ask
  // again.
  EXPECT_FALSE(plugin.init());
  plugin.makeNothing = false;
  EXPECT_FALSE(plugin.init()); // the implementation refuses
  auto* impl = static_cast<CountingImpl*>(plugin.m_impl);
  ASSERT_NE(impl, nullptr);
  EXPECT_EQ(impl->m_plugin, &plugin);
  impl->result = true;
  EXPECT_TRUE(plugin.init()); // retried with the same implementation
  EXPECT_EQ(plugin.m_impl, impl);
  // One call gave nothing and the second made the implementation. The later calls to init reuse
  // it.
  EXPECT_EQ(plugin.made, 2);
  EXPECT_TRUE(plugin.m_initialized);
  EXPECT_TRUE(plugin.init());
  // One refusal and one success. The init after the success returned true without asking the
  // implementation again.
  EXPECT_EQ(impl->calls, 2);
  EXPECT_TRUE(plugin.reset());
  EXPECT_TRUE(impl->reset());
  EXPECT_EQ(Ox::PluginExtension, ".oxp");
}

class PluginManagerTest : public ::testing::Test {
protected:
  void SetUp() override {
    Ox::PluginManager::unloadAllPlugins();
    ASSERT_TRUE(m_helpers.loadDll(theDir + "/oxTestPlugin", Ox::PluginExtension));
    // The cast is not checked against the library: the pointer type must match the exported
    // function's real signature, or the call is undefined.
    m_live = reinterpret_cast<int (*)()>(m_helpers.getFunction("oxTestPluginLiveObjects"));
    m_setInitResult = reinterpret_cast<void (*)(bool)>(m_helpers.getFunction("oxTestPluginSetInitResult"));
    ASSERT_NE(m_live, nullptr);
    ASSERT_NE(m_setInitResult, nullptr);
    // The setting lives in the library and can outlast a test, and one test turns it off, so each
    // test starts from success.
    m_setInitResult(true);
  }
  void TearDown() override { Ox::PluginManager::unloadAllPlugins(); }

  OxDllLoader m_helpers;
  int (*m_live)() = nullptr;
  void (*m_setInitResult)(bool) = nullptr;
};

TEST_F(PluginManagerTest, LoadListInitAndUnload) {
  Ox::Plugin* plugin = Ox::PluginManager::loadPlugin(theDir + "/oxTestPlugin", Ox::PluginExtension);
  ASSERT_NE(plugin, nullptr);
  EXPECT_STREQ(plugin->pluginName(), "oxTestPlugin");
  EXPECT_EQ(plugin->m_flags, 0x2);
  auto const list = Ox::PluginManager::plugins();
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].first, plugin);
  EXPECT_EQ(list[0].second, "oxTestPlugin");
  // Loading again, also by the full file name, gives the same handle.
  EXPECT_EQ(Ox::PluginManager::loadPlugin(theDir + "/oxTestPlugin.oxp", Ox::PluginExtension), plugin);
  EXPECT_EQ(Ox::PluginManager::plugins().size(), 1u);

  EXPECT_TRUE(plugin->init());
  EXPECT_EQ(m_live(), 2); // handle and implementation
  // Unloading goes by the plug-in's own name, not by the path it was loaded from.
  EXPECT_TRUE(Ox::PluginManager::unloadPlugin("oxTestPlugin"));
  EXPECT_EQ(m_live(), 0);
  EXPECT_FALSE(Ox::PluginManager::unloadPlugin("oxTestPlugin"));
  EXPECT_TRUE(Ox::PluginManager::plugins().empty());

  // The file loads again with a new handle from its loadPlugin function.
  Ox::Plugin* again = Ox::PluginManager::loadPlugin(theDir + "/oxTestPlugin", Ox::PluginExtension);
  ASSERT_NE(again, nullptr);
  // Only the handle exists at this point; the implementation is made by init, which brings the
  // count to 2.
  EXPECT_EQ(m_live(), 1);
  EXPECT_TRUE(again->init());
  EXPECT_EQ(m_live(), 2);
  ASSERT_EQ(Ox::PluginManager::plugins().size(), 1u);
  EXPECT_EQ(Ox::PluginManager::plugins()[0].first, again);
}

// Every spelling of a loaded file finds the handle held, without asking the
// file for a new one.
TEST_F(PluginManagerTest, SpellingsOfALoadedFileGiveItsHandle) {
  auto const handlesMade = reinterpret_cast<int (*)()>(m_helpers.getFunction("oxTestPluginHandlesMade"));
  ASSERT_NE(handlesMade, nullptr);
  Ox::Plugin* plugin = Ox::PluginManager::loadPlugin(theDir + "/oxTestPlugin", Ox::PluginExtension);
  ASSERT_NE(plugin, nullptr);
  // Taken after the first load, so any rise from here on means that the library was asked for
  // another handle.
  int const made = handlesMade();
  for (int round = 0; round < 2; ++round) {
    // noSuchFolder does not exist, so the file system cannot follow that path; it has to be
    // simplified as text before it can match.
    for (std::string const& spelling : {theDir + "/./oxTestPlugin", theDir + "//oxTestPlugin",
                                        theDir + "/noSuchFolder/../oxTestPlugin", theDir + "/oxTestPlugin"}) {
      SCOPED_TRACE(spelling);
      EXPECT_EQ(Ox::PluginManager::loadPlugin(spelling, Ox::PluginExtension), plugin);
      EXPECT_EQ(handlesMade(), made);
    }
  }
}

TEST_F(PluginManagerTest, BareNameIsFoundOnTheSearchPath) {
  OxFileUtil::addDirectory(theDir);
  Ox::Plugin* plugin = Ox::PluginManager::loadPlugin("oxTestPlugin", Ox::PluginExtension);
  ASSERT_NE(plugin, nullptr);
  // The refusal is set after loading, so it shows that init, not loadPlugin, runs the plug-in's
  // own start-up and can be tried again.
  m_setInitResult(false);
  EXPECT_FALSE(plugin->init());
  m_setInitResult(true);
  EXPECT_TRUE(plugin->init());
  Ox::PluginManager::unloadAllPlugins();
  EXPECT_EQ(m_live(), 0);
  EXPECT_TRUE(Ox::PluginManager::plugins().empty());
}

TEST_F(PluginManagerTest, FailuresGiveNullAndAMessage) {
  std::string const text = theDir + "/notALibrary";
  // This file exists but is no library, so the failure comes from opening it and not from finding
  // it.
  std::ofstream(text + ".oxp") << "plain text";
  struct Case {
    std::string name;
    std::string messageStart;
  } const cases[] = {
      {"", "PluginManager::loadPlugin(): no plug-in name given\n"},
      {theDir + "/missingPlugin", "PluginManager::loadPlugin(): cannot load \"" + theDir + "/missingPlugin.oxp\": "},
      {text, "PluginManager::loadPlugin(): cannot load \"" + text + ".oxp\": "},
      {theDir + "/oxTestNoExport",
       "PluginManager::loadPlugin(): \"" + theDir + "/oxTestNoExport.oxp\" exports no loadPlugin function\n"},
  };
  // A second attempt fails as the first did.
  for (int attempt = 0; attempt < 2; ++attempt) {
    // The second pass shows that a failed load leaves nothing behind that a later attempt would
    // take for a loaded plug-in.
    for (auto const& c : cases) {
      SCOPED_TRACE(c.name);
      Ox::PrintCapture capture;
      EXPECT_EQ(Ox::PluginManager::loadPlugin(c.name, Ox::PluginExtension), nullptr);
      // Only the start is fixed; for a failed open the system's reason follows and may vary.
      EXPECT_EQ(capture.text().substr(0, c.messageStart.size()), c.messageStart);
      EXPECT_EQ(capture.lastType(), 4);
    }
  }
  EXPECT_TRUE(Ox::PluginManager::plugins().empty());
}

TEST(DllLoader, LoadsAndFindsFunctionsThatOutliveTheLoader) {
  int (*value)() = nullptr;
  {
    OxDllLoader loader;
    EXPECT_EQ(loader.getFunction("oxTestValue"), nullptr);
    ASSERT_TRUE(loader.loadDll(theDir + "/oxTestPlugin", ".oxp"));
    EXPECT_EQ(loader.getFunction("noSuchFunction"), nullptr);
    value = reinterpret_cast<int (*)()>(loader.getFunction("oxTestValue"));
    ASSERT_NE(value, nullptr);
  }
  // The loader is already destroyed here. If its destructor closed the library, this pointer would
  // lead into unmapped code.
  EXPECT_EQ(value(), 42);
  EXPECT_EQ(OxDllLoader::librarySuffix(), ".so");
}

TEST(DllLoader, BareNamesUseTheLoaderSearchWithLibPrefix) {
  OxDllLoader loader;
  // With the prefix and suffix this asks for libm.so.6, the C math library on Linux, which the
  // system's own search path supplies.
  ASSERT_TRUE(loader.loadDllByBareName("m", ".so.6"));
  EXPECT_NE(loader.getFunction("cos"), nullptr);
}

TEST(DllLoader, RefusesNamesWithPathsFromOutsideInput) {
  // The length 5 is given so that the text after the null character stays part of the name;
  // without it the string would end at "ok" and be a plain bare name.
  std::string const names[] = {"../evil", "/tmp/evil", "sub/evil", "a\\b", ".", "..", std::string("ok\0/x", 5), ""};
  for (std::string const& name : names) {
    SCOPED_TRACE(name);
    Ox::PrintCapture capture;
    OxDllLoader loader;
    EXPECT_FALSE(loader.loadDllByBareName(name, ".so"));
    EXPECT_FALSE(loader.isLoaded());
    // c_str() cuts the expected name at a null character, because the message shows only "ok" for
    // that case.
    EXPECT_EQ(capture.text(), "OxDllLoader::loadDllByBareName(): refused library name \"" + std::string(name.c_str()) +
                                  "\": only a bare name without a path is allowed\n");
    EXPECT_EQ(capture.lastType(), 4);
  }
  EXPECT_TRUE(OxDllLoader::isBareName("oxConvertApi"));
}

TEST(DllLoader, MissingLibraryIsReported) {
  Ox::PrintCapture capture;
  OxDllLoader loader;
  // Unlike loadDllByBareName, loadDll adds no "lib" in front, so the message names the file just
  // as given plus the suffix.
  EXPECT_FALSE(loader.loadDll("oxNoSuchLibrary", ".so"));
  std::string const start = "OxDllLoader::loadDll(): cannot load \"oxNoSuchLibrary.so\": ";
  EXPECT_EQ(capture.text().substr(0, start.size()), start);
  EXPECT_FALSE(loader.isLoaded());
}

} // namespace
