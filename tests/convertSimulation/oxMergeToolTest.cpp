/*
 * Exercises the merge of several simulation files into one "out.xml" by writing small chains to
 * disk, merging them and reading the result back. The helpers form a round trip: simulationOf()
 * makes an input whose labels carry a prefix, the tool combines the files, and
 * mergedManipulators() reduces the output to label and joint count pairs that can be compared in
 * order. The failure cases share one rule: an input that cannot be loaded makes merge() return
 * false, yet the inputs that did load are still written. Messages are checked through a
 * PrintCapture that must be alive while the tool runs.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "convertSimulation/loaders/oxMergeTool.h"
#include "convertSimulation/loaders/oxSimulationAllLoader.h"
#include "foundCore/oxPrint.h"
#include "simulation/oxSimTokens.h"
#include "simulation/oxSystemSimulation.h"
#include "tests/convertSimulation/oxConvertSimTestSupport.h"
#include "tests/support/oxSelfTestScratch.h"

namespace {

using OxConvertSimTest::chain;
using OxConvertSimTest::documentOf;

/// A simulation of one chain of `joints` joints labelled by `prefix`.
OxSystemSimulation simulationOf(unsigned int joints, std::string const& prefix) {
  OxSystemSimulation simulation;
  OxSimulationExpander().convertVisualizableStatedSystemToSimulation(documentOf({chain(joints, prefix)}),
                                                                     simulation);
  return simulation;
}

// Binary mode keeps the bytes as written. A file that cannot be opened gives an empty string, so
// callers notice it when their search for a tag fails.
std::string fileText(std::string const& name) {
  std::ifstream in(name, std::ios_base::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

/// The labels and joint counts of the manipulators in "out.xml".
std::vector<std::pair<std::string, unsigned int> > mergedManipulators() {
  OxSystemSimulation merged;
  std::ifstream in("out.xml");
  // EXPECT and not ASSERT, because the fatal form needs a function returning void. After a failed
  // read the comparison in the caller still runs and fails as well.
  EXPECT_TRUE(merged.readFromStream(in, "out.xml"));
  std::vector<std::pair<std::string, unsigned int> > result;
  for (OxIndividualManipulator const& m : merged.statedSystem().system().manipulators().vectorContainer())
    result.emplace_back(m.label(), m.jointDof());
  return result;
}

// Gives the expected lists a short name. Where it is used, the braced list stands in parentheses,
// since the preprocessor would otherwise split the macro argument at the commas inside the braces.
typedef std::vector<std::pair<std::string, unsigned int> > Manipulators;

// The tests use bare names such as "a.xml" and "out.xml", which resolve against the current
// directory. Two tests running in the same directory at once would overwrite each other's files.
class OxMergeToolTest : public OxSelfTestScratch {};

TEST_F(OxMergeToolTest, OneFileIsWrittenUnderTheDefaultRoot) {
  ASSERT_TRUE(simulationOf(3, "a").writeToFile("a.xml", OxSim::OxSimulationToken));
  ASSERT_TRUE(OxMergeTool().merge({"a.xml"}));
  std::string const text = fileText("out.xml");
  std::size_t const root = text.find("<default ");
  ASSERT_NE(root, std::string::npos) << text.substr(0, 300);
  // Cuts the start tag from its "<" up to, but without, the first ">". The attribute checks below
  // therefore cannot match text from a child element or from the XML declaration.
  std::string const rootTag = text.substr(root, text.find('>', root) - root);
  EXPECT_NE(rootTag.find("xmlns=\"http://www.oxtoolkit.org/namespace/cr\""), std::string::npos) << rootTag;
  EXPECT_EQ(rootTag.find(" version="), std::string::npos) << rootTag;
  // The prefix "a" shows up in the manipulator label as "aBase", which is how a result is traced
  // to its input file.
  EXPECT_EQ(mergedManipulators(), (Manipulators{{"aBase", 3}}));

  // The loader warns about the root and still reads the simulation.
  Ox::PrintCapture capture;
  OxSystemSimulation loaded;
  EXPECT_TRUE(OxSimulationAllLoader().loadSimulationFromFile(loaded, "out.xml"));
  EXPECT_NE(capture.text().find("unknown top element type"), std::string::npos);
  EXPECT_EQ(loaded.statedSystem().system().manipulators().size(), 1u);
}

TEST_F(OxMergeToolTest, AMissingFileIsNamedAndTheNextBecomesTheBase) {
  ASSERT_TRUE(simulationOf(3, "a").writeToFile("a.xml", OxSim::OxSimulationToken));
  ASSERT_TRUE(simulationOf(2, "b").writeToFile("b.xml", OxSim::OxSimulationToken));
  // An old output is put in place first. If the merge did not replace it, mergedManipulators()
  // would fail to read the word "stale" as a document.
  ASSERT_TRUE(OxConvertSimTest::writeBytes("out.xml", "stale"));
  Ox::PrintCapture capture;
  // The result is false because of one bad name, while the output still holds both good files.
  // With "missing.xml" gone, "a.xml" is the first to load, so its chain of 3 comes before the
  // chain of 2 from "b.xml".
  EXPECT_FALSE(OxMergeTool().merge({"missing.xml", "a.xml", "b.xml"}));
  EXPECT_NE(capture.text().find("Could not load missing.xml\n"), std::string::npos) << capture.text();
  EXPECT_EQ(mergedManipulators(), (Manipulators{{"aBase", 3}, {"bBase", 2}}));
}

TEST_F(OxMergeToolTest, AFileThatDoesNotReadIsLeftOutAndFails) {
  ASSERT_TRUE(simulationOf(3, "a").writeToFile("a.xml", OxSim::OxSimulationToken));
  std::string const whole = OxConvertSimTest::documentText(simulationOf(2, "b"), OxSim::OxSimulationToken);
  // Half of the text ends before the closing root tag, so the reader meets the end of the input
  // inside the document.
  ASSERT_TRUE(OxConvertSimTest::writeBytes("cut.xml", whole.substr(0, whole.size() / 2)));
  ASSERT_TRUE(OxConvertSimTest::writeBytes("empty.xml", ""));
  Ox::PrintCapture capture;
  // The bad files stand on both sides of the good one: "empty.xml" fails while no base has been
  // found yet, "cut.xml" fails when "a.xml" is already the base.
  EXPECT_FALSE(OxMergeTool().merge({"empty.xml", "a.xml", "cut.xml"}));
  EXPECT_NE(capture.text().find("Could not load cut.xml\n"), std::string::npos) << capture.text();
  EXPECT_NE(capture.text().find("Could not load empty.xml\n"), std::string::npos) << capture.text();
  EXPECT_EQ(mergedManipulators(), (Manipulators{{"aBase", 3}}));
}

// A document whose markup the reader had to guess at is not merged: here
// a comment broken by a "--" inside it, before the root's first child.
TEST_F(OxMergeToolTest, AFileWithRecoveredMarkupIsLeftOutAndFails) {
  ASSERT_TRUE(simulationOf(3, "a").writeToFile("a.xml", OxSim::OxSimulationToken));
  std::string broken = OxConvertSimTest::documentText(simulationOf(2, "b"), OxSim::OxSimulationToken);
  std::size_t const rootEnd = broken.find('>', broken.find("<simulation")) + 1;
  ASSERT_NE(rootEnd, std::string::npos);
  // The insertion goes right behind the root's start tag. Its text has a ">" ahead of the inner
  // "--" and no proper "-->" of its own.
  broken.insert(rootEnd, "<!-- a > b --x>");
  ASSERT_TRUE(OxConvertSimTest::writeBytes("broken.xml", broken));
  Ox::PrintCapture capture;
  EXPECT_FALSE(OxMergeTool().merge({"a.xml", "broken.xml"}));
  EXPECT_NE(capture.text().find("Comment contains extra -- in it."), std::string::npos) << capture.text();
  EXPECT_NE(capture.text().find("Could not load broken.xml\n"), std::string::npos) << capture.text();
  EXPECT_EQ(mergedManipulators(), (Manipulators{{"aBase", 3}}));
}

TEST_F(OxMergeToolTest, EmptyListsAndUnwritableOutputFail) {
  // With nothing to merge the tool fails without creating an output file. The second half relies
  // on this, as it needs the name "out.xml" free for a folder.
  EXPECT_FALSE(OxMergeTool().merge({}));
  EXPECT_FALSE(std::filesystem::exists("out.xml"));

  ASSERT_TRUE(simulationOf(1, "a").writeToFile("a.xml", OxSim::OxSimulationToken));
  std::filesystem::create_directory("out.xml");  // a folder cannot be opened for writing
  Ox::PrintCapture capture;
  EXPECT_FALSE(OxMergeTool().merge({"a.xml"}));
  EXPECT_NE(capture.text().find("out.xml"), std::string::npos);
}

TEST_F(OxMergeToolTest, SelfTest) { EXPECT_TRUE(OxMergeTool().selfTest()); }

}  // namespace
