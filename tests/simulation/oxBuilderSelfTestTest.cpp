// The builder's self test in a scratch working folder, with and without
// "./selfTest", and an empty data folder (the mobile-base demo then finds no
// model and writes nothing).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "foundCore/oxPrint.h"
#include "simulation/testSimulations/oxTestSimulationBuilder.h"
#include "tests/simulation/oxDemoDataFolder.h"
#include "tests/support/oxSelfTestScratch.h"

namespace {

// The data folder is a member, so it lives as long as the test and is gone before the next one.
// SetUp stops the test when its path is empty.
class BuilderSelfTest : public OxSelfTestScratch {
protected:
  void SetUp() override {
    OxSelfTestScratch::SetUp();
    ASSERT_FALSE(m_data.path().empty());
  }
  OxDemoDataFolder m_data;
};

// Returns exactly two characters. The buffer starts as zeros, so a missing or empty file gives two
// zero bytes, which match no gzip header.
std::string firstBytes(std::filesystem::path const& file) {
  std::ifstream in(file, std::ios::binary);
  char bytes[2] = {0, 0};
  in.read(bytes, 2);
  return std::string(bytes, 2);
}

TEST_F(BuilderSelfTest, WritesAndReadsBackItsFiveSimulations) {
  ASSERT_TRUE(std::filesystem::create_directory(m_scratch / "selfTest"));
  Ox::PrintCapture capture;
  EXPECT_TRUE(OxTestSimulationBuilder().selfTest()) << capture.text();
  EXPECT_EQ(capture.text().find("failed"), std::string::npos) << capture.text();

  char const* const files[] = {"simulationABVersusNonAB.xml.gz", "simulationDeformation.xml.gz",
                               "simulationFloatingBaseMinPot.xml.gz", "simulationFloatingBaseMinKin.xml.gz",
                               "simulationPlanar5Link.xml"};
  // Each name becomes a std::string so that the == below compares text and not pointers.
  for (std::string const file : files) {
    SCOPED_TRACE(file);
    bool const plain = file == "simulationPlanar5Link.xml";
    ASSERT_TRUE(std::filesystem::exists(m_scratch / "selfTest" / file));
    // A gzip stream begins with the bytes 1f 8b. The check works both ways: the four .gz files
    // must have them and the plain XML file must not.
    EXPECT_EQ(firstBytes(m_scratch / "selfTest" / file) == "\x1f\x8b", !plain);
  }
}

// SetUp leaves out the selfTest folder, so simply not creating it here is enough to make the
// writes fail.
TEST_F(BuilderSelfTest, WithoutTheSelfTestFolderItFails) {
  Ox::PrintCapture capture;
  EXPECT_FALSE(OxTestSimulationBuilder().selfTest());
  EXPECT_NE(capture.text().find("\t\tFile write failed: ./selfTest/simulationPlanar5Link.xml\n"),
            std::string::npos)
      << capture.text();
}

}  // namespace
