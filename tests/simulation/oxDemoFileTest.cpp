// The demo files: written into "./selfTest" (never created), read back at
// exactly that path and compared; failures are reported, not hidden.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "foundCore/oxFileUtil.h"
#include "foundCore/oxPrint.h"
#include "simulation/demos/oxDemoFile.h"
#include "simulation/oxSimTokens.h"
#include "simulation/oxSystemSimulation.h"
#include "simulation/testSimulations/oxTestSimulationBuilder.h"
#include "tests/support/oxSelfTestScratch.h"

namespace {

// Reads the file byte for byte; binary mode matters for the gzip check. A file that can't be
// opened gives an empty string, which the callers' checks then reject.
std::string contentOf(std::filesystem::path const& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class DemoFile : public OxSelfTestScratch {
protected:
  // Not part of the set-up, because some tests need the folder to be absent. The ASSERT also fails
  // if the folder is already there, as create_directory then returns false.
  void makeSelfTestFolder() { ASSERT_TRUE(std::filesystem::create_directory(m_scratch / "selfTest")); }
};

TEST_F(DemoFile, ObjectsOnTableDemoWritesItsSimulation) {
  makeSelfTestFolder();
  Ox::PrintCapture capture;
  EXPECT_TRUE(OxTestSimulationBuilder::buildObjectsOnTableDynamicSimulationDemo());
  // The title before building, the write line after it (building the
  // default control of the bodies may say something in between).
  std::string const text = capture.text();
  std::string const title = "\tCreate dynamic simulation demo with three objects dropped on a table\n";
  std::string const write = "\t\tWrite dynamic simulation demo with three objects dropped on a table Demo\n";
  EXPECT_EQ(text.compare(0, title.size(), title), 0);
  // Without this, a text shorter than the write line would make the unsigned subtraction below
  // wrap around.
  ASSERT_GE(text.size(), write.size());
  EXPECT_EQ(text.compare(text.size() - write.size(), write.size(), write), 0);
  std::filesystem::path const file = m_scratch / "selfTest" / "simulationThreeObjectsOnTable.xml";
  EXPECT_NE(contentOf(file).find("<simulation "), std::string::npos);
  OxSystemSimulation read;
  ASSERT_TRUE(read.readFromFile(file.string()));
  OxTestSimulationBuilder builder;
  // Compares the file with a scene from a new builder, so the demo has to write exactly what the
  // builder makes, with nothing lost on the way.
  EXPECT_TRUE(read == *builder.testObjectsOnTableDynamicSimulation());

  // The general demo method succeeds while the folder exists; the next test shows that it returns
  // false without it.
  EXPECT_TRUE(OxSystemSimulation().demo());
}

// Leaves out makeSelfTestFolder on purpose: writing has to fail and must not create the folder
// itself.
TEST_F(DemoFile, DemoWithoutTheFolderFailsAndLeavesNoFile) {
  Ox::PrintCapture capture;
  EXPECT_FALSE(OxTestSimulationBuilder::buildObjectsOnTableDynamicSimulationDemo());
  EXPECT_NE(capture.text().find("\t\tFile write failed: ./selfTest/simulationThreeObjectsOnTable.xml\n"),
            std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(m_scratch / "selfTest"));
  EXPECT_FALSE(OxSystemSimulation().demo());
}

TEST_F(DemoFile, TableScenesReadBackEqual) {
  makeSelfTestFolder();
  typedef OxSystemSimulation* (OxTestSimulationBuilder::*Builder)();
  struct Case {
    char const* name;
    Builder build;
    std::string file;
    bool compressed;
  };
  Case const cases[] = {
      {"two spheres, gzip", &OxTestSimulationBuilder::twoSpheresOnTableDynamicSimulation, "twoSpheres.xml.gz",
       true},
      {"three objects, plain", &OxTestSimulationBuilder::testObjectsOnTableDynamicSimulation,
       "threeObjects.xml", false}};
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    OxTestSimulationBuilder builder;
    OxSystemSimulation const& scene = *(builder.*c.build)();
    OxSystemSimulation readBack;
    Ox::PrintCapture capture;
    EXPECT_TRUE(OxDemoFile::writeAndReadBack(scene, c.file, "\t\tRead File\n", "\tFile comparison failed\n",
                                             readBack));
    // 12 is the length of the read line: two tabs, nine characters and the line break.
    EXPECT_EQ(capture.text().compare(0, 12, "\t\tRead File\n"), 0);
    EXPECT_EQ(capture.text().find("failed"), std::string::npos);
    EXPECT_TRUE(readBack == scene);
    std::string const bytes = contentOf(m_scratch / "selfTest" / c.file);
    // Both leading bytes are read below, so the file must have at least two.
    ASSERT_GE(bytes.size(), 2u);
    // A gzip file begins with the bytes 1f 8b. The plain file must not, so the comparison with the
    // flag checks both directions.
    EXPECT_EQ(bytes[0] == '\x1f' && bytes[1] == '\x8b', c.compressed);
  }
}

TEST_F(DemoFile, ReadBackWithoutTheFolderReportsEveryStep) {
  OxTestSimulationBuilder builder;
  OxSystemSimulation readBack;
  Ox::PrintCapture capture;
  // The null title means that no line announces the read, so the three failure lines follow each
  // other directly.
  EXPECT_FALSE(OxDemoFile::writeAndReadBack(*builder.testSimulationOneManipulator(),
                                            "fixedBaseSimulation.xml", nullptr,
                                            "\t\tFile comparison failed\n", readBack));
  std::string const steps =
      "\t\tFile write failed: ./selfTest/fixedBaseSimulation.xml\n"
      "\t\tFile read failed: ./selfTest/fixedBaseSimulation.xml\n"
      "\t\tFile comparison failed\n";
  std::string const text = capture.text();
  ASSERT_GE(text.size(), steps.size());
  // Just the end is compared because the scene is built while the capture is already running and
  // may print something first.
  EXPECT_EQ(text.substr(text.size() - steps.size()), steps);
  // A failed read has to leave the target as it was, here default-constructed.
  EXPECT_TRUE(readBack == OxSystemSimulation());
}

TEST_F(DemoFile, ReadsAtThePathNotThroughTheSearchFolders) {
  // A file of the same name elsewhere on the search path must not stand in
  // for the missing one.
  std::filesystem::create_directories(m_scratch / "elsewhere" / "selfTest");
  OxTestSimulationBuilder builder;
  // Writes a proper simulation, so that the read below would succeed if it found this file. Its
  // failure then comes from the path and not from bad content.
  ASSERT_TRUE(builder.testSimulationOneManipulator()->writeToFile(
      (m_scratch / "elsewhere" / "selfTest" / "stale.xml").string(), OxSim::OxSimulationToken));
  // From here on, a lookup through the search folders could find selfTest/stale.xml under
  // "elsewhere".
  OxFileUtil::addDirectory((m_scratch / "elsewhere").string());
  OxSystemSimulation read;
  Ox::PrintCapture capture;
  EXPECT_FALSE(OxDemoFile::read(read, "stale.xml"));
  EXPECT_TRUE(read == OxSystemSimulation());
}

}  // namespace
