/*
 * Exercises the converter from the outside: which files a base name leads to, when a result is
 * handed over, what is reset between runs, what a copy takes along and what ends up on disk.
 * Conversions by name read base.sys, base.state and the geometry files of the format and keep
 * their result in the tool, from where writeResults saves it as base.xml. Stream conversions hand
 * their result to the caller's simulation instead. The tests prepare the files first and then read
 * the outcome through the probe, the captured messages or the written XML.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "foundCore/oxPrint.h"
#include "tests/convertSimulation/oxSimulationConversionProbe.h"
#include "tests/convertSystem/oxConversionToolFiles.h"
#include "tests/support/oxSelfTestScratch.h"
#include "visualization/oxPovParameters.h"
#include "visualization/oxVisualizableStatedSystem.h"
#include "visualization/oxVisualizationParameters.h"

// The entry points: conversions by base name, stream conversions, copies and
// the written result.
namespace {

using namespace OxConversionFiles;

void writeRobot(std::string const& base, std::size_t n) {
  write(base + ".sys", systemText(rotational(n)));
  write(base + ".state", stateText(n));
}

// A file that cannot be opened gives an empty string, so a search in the text fails without any
// special handling.
std::string readText(std::string const& name) {
  std::ifstream in(name.c_str());
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

using SimulationConversionTool = OxSelfTestScratch;

TEST_F(SimulationConversionTool, MissingFilesAreEachReportedAndNothingLoads) {
  writeRobot("robot", 1);
  write("robot.pase", "NULL 1 1 1 NULL 1 1 1\n");
  // The state file is deleted and the texture file was never written, so two of the four inputs
  // are missing. Both must be named in one run, not just the first.
  std::remove("robot.state");
  OxSimulationConversionProbe tool;
  Ox::PrintCapture capture;
  EXPECT_FALSE(tool.convertASE({"robot"}));
  EXPECT_EQ(capture.text(), "Could not load robot.state\nCould not load robot.txtr\n");
  EXPECT_EQ(capture.lastType(), 4);
  // The load did not run: nothing was built.
  EXPECT_EQ(tool.system().manipulators().size(), 0u);

  OxSimulationConversionProbe empty;
  // Without any name there is nothing to convert, and the output keeps its default base name.
  EXPECT_FALSE(empty.convertASC({}));
  EXPECT_EQ(empty.outputBaseName(), "out");
}

TEST_F(SimulationConversionTool, TheLastNameIsTheBaseNameOfInputAndOutput) {
  writeRobot("second", 1);
  write("second.pase", "NULL 1 1 1 NULL 1 1 1\n");
  write("second.txtr", "a.bmp b.bmp\n");
  OxSimulationConversionProbe tool;
  // No file exists for the name first, so the conversion can succeed only if the last name alone
  // is used for input. All the names are still remembered.
  ASSERT_TRUE(tool.convertASE({"first", "second"}));
  EXPECT_EQ(tool.fileNames(), (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(tool.outputBaseName(), "second");
  ASSERT_TRUE(tool.writeResults(false));
  EXPECT_NE(readText("second.xml").find("default"), std::string::npos);
}

TEST_F(SimulationConversionTool, ConvertIsThePointPolygonConversion) {
  writeRobot("robot", 2);
  write("robot.pp", squareBlock(0.0) + squareBlock(1.0) + squareBlock(2.0));
  OxSimulationConversionProbe byConvert, byPointPolygon;
  // Two separate tools run on the same files, so the comparison cannot be met by a result left
  // from the other call.
  ASSERT_TRUE(byConvert.convert({"tool", "robot"}));
  ASSERT_TRUE(byPointPolygon.convertPointPolygon({"tool", "robot"}));
  EXPECT_EQ(byConvert.fileNames(), byPointPolygon.fileNames());
  EXPECT_TRUE(byConvert.simulation() == byPointPolygon.simulation());
  EXPECT_EQ(manipulatorOf(byConvert.simulation()).jointDof(), 2u);
}

TEST_F(SimulationConversionTool, StreamConversionsCopyOutOnlyOnSuccess) {
  writeRobot("robot", 1);
  write("robot.pp", squareBlock(0.0) + squareBlock(1.0));
  // Starts a system of two joints and ends long before their data does.
  write("short.sys", "2 0 0 0");
  OxSimulationConversionProbe tool;
  OxSystemSimulation out;
  {
    // The inner block closes these streams and frees their names for the second set below.
    std::ifstream system("robot.sys"), state("robot.state"), pointPolygon("robot.pp");
    ASSERT_TRUE(tool.loadAndConvertPointPolygon(system, state, pointPolygon, out));
  }
  EXPECT_EQ(manipulatorOf(out).jointDof(), 1u);
  EXPECT_DOUBLE_EQ(out.timeStep(), 0.004);

  // Kept to show that the failed run changes nothing at all in out, not merely the joint count.
  OxSystemSimulation const before = out;
  Ox::PrintCapture capture;
  std::ifstream system("short.sys"), state("robot.state"), pointPolygon("robot.pp");
  EXPECT_FALSE(tool.loadAndConvertPointPolygon(system, state, pointPolygon, out));
  EXPECT_NE(capture.text().find("OxSimulationConversionTool::loadSystemAndState()"), std::string::npos)
      << capture.text();
  EXPECT_TRUE(out == before);
}

TEST_F(SimulationConversionTool, EachConversionStartsAfresh) {
  writeRobot("limited", 2);
  // Replaces the system file that writeRobot has just written with one that has rate limits.
  write("limited.sys", systemText(rotational(2), "rateLimits 2 2\n"));
  write("limited.pp", squareBlock(0.0) + squareBlock(1.0) + squareBlock(2.0));
  writeRobot("free", 2);
  write("free.pp", squareBlock(0.0) + squareBlock(1.0) + squareBlock(2.0));
  OxSimulationConversionProbe tool;
  ASSERT_TRUE(tool.convertPointPolygon({"limited"}));
  EXPECT_EQ(tool.rateLimits(), (std::vector<double>{2.0, 2.0}));
  ASSERT_TRUE(tool.convertPointPolygon({"free"}));
  // One chain, one simulator, no rate limits left from the first system file.
  EXPECT_EQ(tool.manipulator().childLinks().size(), 1u);
  EXPECT_EQ(tool.dynamicSimulators().dynamicSimulators().size(), 1u);
  EXPECT_TRUE(tool.rateLimits().empty());
}

TEST_F(SimulationConversionTool, CopiesTakeNamesAndLimitsButNoResults) {
  writeRobot("robot", 1);
  write("robot.sys", systemText(rotational(1), "rateLimits 3\n"));
  write("robot.pp", squareBlock(0.0) + squareBlock(1.0));
  OxSimulationConversionProbe tool;
  ASSERT_TRUE(tool.convert({"robot"}));
  OxSimulationConversionTool const copy(tool);
  OxSimulationConversionProbe view;
  // The cast picks the assignment of the base class, which the probe's own assignment operator
  // hides. It puts the state of the copy into an object whose accessors can show it.
  static_cast<OxSimulationConversionTool&>(view) = copy;
  EXPECT_EQ(view.fileNames(), std::vector<std::string>{"robot"});
  EXPECT_EQ(view.rateLimits(), std::vector<double>{3.0});
  EXPECT_EQ(view.outputBaseName(), "robot");
  // The simulation is not copied, so the copy has no manipulator although the source was
  // converted.
  EXPECT_EQ(view.simulation().statedSystem().system().manipulators().size(), 0u);
  EXPECT_TRUE(OxScratchFolder::selfTestOf(tool));
}

// The names the messages give the system and state files go with the base
// name: a copy, or a tool assigned over one that converted another robot,
// names the files of the robot whose base name it now holds.
TEST_F(SimulationConversionTool, CopiesNameTheFilesOfTheirBaseName) {
  writeRobot("robot", 1);
  write("robot.pp", squareBlock(0.0) + squareBlock(1.0));
  writeRobot("other", 1);
  write("other.pp", squareBlock(0.0) + squareBlock(1.0));
  write("short.sys", "2 0 0 0");
  OxSimulationConversionProbe tool;
  ASSERT_TRUE(tool.convert({"robot"}));
  OxSimulationConversionTool copied(tool);
  OxSimulationConversionTool assigned;
  // Converting another robot first gives the tool names that the assignment has to replace; a
  // fresh tool could not show a stale one.
  ASSERT_TRUE(assigned.convert({"other"}));
  assigned = tool;
  for (OxSimulationConversionTool* converter : {&copied, &assigned}) {
    Ox::PrintCapture capture;
    std::ifstream system("short.sys"), state("robot.state"), pointPolygon("robot.pp");
    OxSystemSimulation out;
    // The streams carry no file names, so the robot.sys in the message can come only from the base
    // name the tool holds, even though the data was read from short.sys.
    EXPECT_FALSE(converter->loadAndConvertPointPolygon(system, state, pointPolygon, out));
    EXPECT_NE(capture.text().find(" robot.sys ends early"), std::string::npos) << capture.text();
  }
}

TEST_F(SimulationConversionTool, WritesTheSimulationOrTheStatedSystem) {
  writeRobot("robot", 1);
  write("robot.pp", squareBlock(0.0) + squareBlock(1.0));
  OxSimulationConversionProbe tool;
  ASSERT_TRUE(tool.convert({"robot"}));

  // With false the whole simulation is written, with true just the visualizable stated system.
  // Both go to robot.xml, so each result has to be read back before the next call replaces it.
  ASSERT_TRUE(tool.writeResults(false));
  OxSystemSimulation simulation;
  ASSERT_TRUE(simulation.readFromFile("robot.xml"));
  EXPECT_TRUE(simulation.statedSystem() == tool.simulation().statedSystem());
  EXPECT_TRUE(simulation.visualizationParameters() == OxVisualizationParameters::testObject());

  ASSERT_TRUE(tool.writeResults(true));
  OxVisualizableStatedSystem document;
  ASSERT_TRUE(document.readFromFile("robot.xml"));
  EXPECT_TRUE(document.statedSystem() == tool.simulation().statedSystem());

  // A directory of that name keeps the output file from being opened.
  std::filesystem::create_directory("blocked.xml");
  OxSimulationConversionProbe blocked;
  Ox::PrintCapture capture;
  // This fails because blocked has no input files, but it still sets the base name that
  // writeResults then uses.
  EXPECT_FALSE(blocked.convert({"blocked"}));
  EXPECT_FALSE(blocked.writeResults(false));
  EXPECT_NE(capture.text().find(
                "OxSimulationConversionTool::writeResults(): cannot open blocked.xml for output.\n"),
            std::string::npos);
}

}  // namespace
