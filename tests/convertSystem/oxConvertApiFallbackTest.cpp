#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <fstream>
#include <string>

#include "convertSystem/loaders/oxConvertApiLibrary.h"
#include "convertSystem/loaders/oxSystemAllLoader.h"
#include "foundCore/oxPrint.h"
#include "tests/support/oxSelfTestScratch.h"
#include "visualization/oxVisualizableStatedSystem.h"

// The all-format loader's last resort, with converter modules built for the
// tests: a name no loader takes goes to "oxConvertApi.so", opened only by
// absolute path from the folder in effect.
namespace {

std::string const theModules = OX_CONVERT_API_TEST_MODULES;

class OxConvertApiFallback : public OxSelfTestScratch {
protected:
  void SetUp() override {
    OxSelfTestScratch::SetUp();
    std::ofstream("robot.Ase") << "no loader takes this name\n";
    m_path = (m_scratch / "robot.Ase").string();
  }
  void TearDown() override {
    OxConvertApiLibrary::useDefaultFolder();
    OxSelfTestScratch::TearDown();
  }
  bool load(std::string& messages, int& lastType) {
    Ox::PrintCapture capture;
    OxVisualizableStatedSystem document;
    bool const ok = OxSystemAllLoader().loadVisualizableStatedSystemFromFile(document, m_path);
    messages = capture.text();
    lastType = capture.lastType();
    return ok;
  }
  std::string m_path;
};

TEST_F(OxConvertApiFallback, FolderDecidesWhichModuleRuns) {
  struct Case {
    char const* name;
    std::string folder;
    bool ok;
    std::string messages;
    int lastType;
  };
  std::string const located = (m_scratch / "robot.Ase").string();
  Case const cases[] = {
      {"present", theModules + "/convertApiAccepting", true, "accepted " + located + "\n", 0},
      {"trailing slash", theModules + "/convertApiAccepting/", true, "accepted " + located + "\n", 0},
      {"without the function", theModules + "/convertApiSymbolFree", false,
       "OxSystemAllLoader Error -- getVisualizableStatedSystem not found in DLL\n", 5},
      {"absent", m_scratch.string(), false, "", -1},
      {"missing folder", theModules + "/noSuchFolder", false, "", -1},
      {"fallback off", "", false, "", -1},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(OxConvertApiLibrary::setFolder(c.folder));
    std::string messages;
    int lastType = 0;
    EXPECT_EQ(load(messages, lastType), c.ok);
    EXPECT_EQ(messages, c.messages);
    EXPECT_EQ(lastType, c.lastType);
  }
}

TEST_F(OxConvertApiFallback, RelativeFolderIsRefused) {
  ASSERT_TRUE(OxConvertApiLibrary::setFolder(theModules + "/convertApiAccepting"));
  Ox::PrintCapture capture;
  EXPECT_FALSE(OxConvertApiLibrary::setFolder("convertApiAccepting"));
  EXPECT_EQ(capture.lastType(), 4);
  EXPECT_EQ(OxConvertApiLibrary::folder(), theModules + "/convertApiAccepting");
}

// By default the folder of oxConvertSystem, where the toolkit's own module
// sits: it reads no format, says so with the file's name and fails.
TEST_F(OxConvertApiFallback, DefaultFolderHoldsTheToolkitsModule) {
  std::string const folder = OxConvertApiLibrary::defaultFolder();
  ASSERT_FALSE(folder.empty());
  EXPECT_EQ(folder[0], '/');
  EXPECT_EQ(OxConvertApiLibrary::folder(), folder);
  std::string messages;
  int lastType = 0;
  EXPECT_FALSE(load(messages, lastType));
  EXPECT_EQ(messages, "oxConvertApi::getVisualizableStatedSystem(): no converter reads " + m_path + "\n");
  EXPECT_EQ(lastType, 4);
}

// The decoy only counts in a process started with it on LD_LIBRARY_PATH:
// the parent test starts this one so.
TEST_F(OxConvertApiFallback, DecoyOnSearchPathNeverLoadedChild) {
  char const* const path = std::getenv("LD_LIBRARY_PATH");
  if (std::getenv("OX_CONVERT_API_DECOY_CHILD") == nullptr || path == nullptr) {
    GTEST_SKIP() << "run by DecoyOnSearchPathNeverLoaded";
  }
  ASSERT_NE(std::string(path).find("convertApiDecoy"), std::string::npos);
  std::string messages;
  int lastType = 0;
  // A folder without the module, the default folder (the toolkit's module)
  // and the fallback off: none reaches the decoy.
  ASSERT_TRUE(OxConvertApiLibrary::setFolder(m_scratch.string()));
  EXPECT_FALSE(load(messages, lastType));
  OxConvertApiLibrary::useDefaultFolder();
  EXPECT_FALSE(load(messages, lastType));
  ASSERT_TRUE(OxConvertApiLibrary::setFolder(""));
  EXPECT_FALSE(load(messages, lastType));
  EXPECT_EQ(std::getenv("OX_CONVERT_API_DECOY_LOADED"), nullptr);
  // The decoy was there to be found by a bare name.
  EXPECT_NE(dlopen("oxConvertApi.so", RTLD_NOW), nullptr);
  EXPECT_NE(std::getenv("OX_CONVERT_API_DECOY_LOADED"), nullptr);
}

TEST(OxConvertApiDecoy, DecoyOnSearchPathNeverLoaded) {
  char program[PATH_MAX];
  ssize_t const length = readlink("/proc/self/exe", program, sizeof(program) - 1);
  ASSERT_GT(length, 0);
  program[length] = '\0';
  char const* const inherited = std::getenv("LD_LIBRARY_PATH");
  std::string const searchPath =
      theModules + "/convertApiDecoy" +
      (inherited != nullptr && *inherited != '\0' ? std::string(":") + inherited : "");
  std::string const command = "env OX_CONVERT_API_DECOY_CHILD=1 LD_LIBRARY_PATH='" + searchPath + "' '" +
                              program +
                              "' --gtest_filter=OxConvertApiFallback.DecoyOnSearchPathNeverLoadedChild"
                              " --gtest_also_run_disabled_tests > /dev/null 2>&1";
  EXPECT_EQ(std::system(command.c_str()), 0);
}

}  // namespace
