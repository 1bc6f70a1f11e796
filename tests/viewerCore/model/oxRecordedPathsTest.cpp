/*
 * Checks that the state and guide-frame paths recorded by a simulation interface survive being
 * written to XML and read back. Recorded supplies an interface with three recorded steps; the
 * tests write its paths into the test directory and read them into a new interface, so whatever
 * that one holds must come from the file. The root element's local name decides which path is
 * filled, and the animation target is used only when that name is unknown, so a test that depends
 * on the target sets it before the read or write. Further tests cover compressed names, HTTP
 * addresses and damaged files.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "foundCore/oxPrint.h"
#include "manipulator/state/oxManipSysState.h"
#include "simulation/oxSystemSimulation.h"
#include "tests/support/oxTestHttpServer.h"
#include "viewerCore/model/oxSimulationInterface.h"

namespace {

// The build has to define the macro as a string literal. The files stay there after a run, and
// each test uses file names of its own so that none reads another's output.
std::string const theDir = OX_TEST_BINARY_DIR;

// Binary mode keeps the bytes unchanged, which the gzip check needs. A file that cannot be opened
// gives an empty string, not an error.
std::string readAll(std::string const& name) {
  std::ifstream in(name.c_str(), std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Opening the stream replaces an older file, and its destructor closes it on return, so a reader
// that follows sees the whole text.
void writeAll(std::string const& name, std::string const& text) {
  std::ofstream out(name.c_str(), std::ios::binary);
  out << text;
}

/// An interface that recorded a few steps of the test simulation.
struct Recorded {
  OxSystemSimulation simulation = OxSystemSimulation::testObject();
  OxManipulatorSystemState state;
  OxSimulationInterface iface;
  // The interface is set up from the simulation and switched to Recording before the loop, as
  // getState adds steps only for the mode in force. The three times give the size 3 that the tests
  // expect of both paths.
  Recorded() {
    iface.init(simulation);
    iface.setAnimationMode(OxSimulationInterface::Recording);
    for (double t : {0.0, 0.2, 0.4}) iface.getState(simulation, state, t);
  }
};

TEST(RecordedPaths, AGuideFramePathFileFillsThePathAndFlagsEveryManipulator) {
  Recorded recorded;
  std::string const name = theDir + "/guidePath.xml";
  ASSERT_TRUE(recorded.iface.writeGuideFramePathXML(name));
  EXPECT_NE(readAll(name).find("guideFramePath"), std::string::npos);
  OxSimulationInterface fresh;
  EXPECT_TRUE(fresh.readPathXML(name));
  EXPECT_EQ(fresh.getGuideFramePathSize(), 3u);
  EXPECT_EQ(fresh.getStatePathSize(), 0u);
  EXPECT_TRUE(fresh.guideFramePath().timeVec() == recorded.iface.guideFramePath().timeVec());
  EXPECT_TRUE(fresh.guideFramePath().manFrameVec2D() == recorded.iface.guideFramePath().manFrameVec2D());
  // The test simulation has two manipulators, hence two flags. Reading the file sets them all,
  // without any call that selects manipulators.
  EXPECT_EQ(fresh.guideFramePathManipulatorFlags(), std::vector<bool>({true, true}));
}

TEST(RecordedPaths, WritePathXmlWritesThePathOfTheTarget) {
  Recorded recorded;
  std::string const states = theDir + "/target0.xml", frames = theDir + "/target1.xml",
                    other = theDir + "/target2.xml";
  // A file left by an earlier run would make the check below, that nothing was created, fail.
  std::remove(other.c_str());
  recorded.iface.setAnimationTarget(OxSimulationInterface::ManipulatorStates);
  ASSERT_TRUE(recorded.iface.writePathXML(states));
  recorded.iface.setAnimationTarget(OxSimulationInterface::GuideFrames);
  ASSERT_TRUE(recorded.iface.writePathXML(frames));
  // This value selects neither path, so the write has to return false without even creating the
  // file.
  recorded.iface.setAnimationTarget(static_cast<OxSimulationInterface::OxAnimationTarget>(2));
  EXPECT_FALSE(recorded.iface.writePathXML(other));
  EXPECT_FALSE(std::ifstream(other.c_str()).good());

  OxSimulationInterface fresh;
  EXPECT_TRUE(fresh.readPathXML(states));
  EXPECT_EQ(fresh.getStatePathSize(), 3u);
  EXPECT_TRUE(fresh.statePath().stateVector() == recorded.iface.statePath().stateVector());
  EXPECT_EQ(fresh.getGuideFramePathSize(), 0u);
  // The simulation namespace names the root; no other text is written.
  std::string const text = readAll(states);
  EXPECT_NE(text.find("statePath"), std::string::npos);
  EXPECT_EQ(text.find("guideFramePath"), std::string::npos);

  // A path without steps is still a valid file: both writing and reading it succeed, and the size
  // stays 0.
  OxSimulationInterface empty;
  ASSERT_TRUE(empty.writeStatePathXML(theDir + "/emptyPath.xml"));
  OxSimulationInterface back;
  EXPECT_TRUE(back.readPathXML(theDir + "/emptyPath.xml"));
  EXPECT_EQ(back.getStatePathSize(), 0u);
}

TEST(RecordedPaths, TheRootsLocalNameDecidesInAnyNamespace) {
  Recorded recorded;
  std::string const name = theDir + "/foreignNamespace.xml";
  // The part after "#" is the local name and the part before it the namespace. Only the namespace
  // is foreign here, so the file is read as a state path without a warning.
  ASSERT_TRUE(recorded.iface.statePath().writeToFile(name, OxToken("http://example.org/other#statePath")));
  OxSimulationInterface fresh;
  Ox::PrintCapture capture;
  EXPECT_TRUE(fresh.readPathXML(name));
  EXPECT_EQ(fresh.getStatePathSize(), 3u);
  EXPECT_EQ(capture.text().find("unknown top element"), std::string::npos);
}

TEST(RecordedPaths, AForeignRootPrintsBothMessagesAndIsReadByTheTarget) {
  Recorded recorded;
  std::string const name = theDir + "/foreignRoot.xml";
  ASSERT_TRUE(
      recorded.iface.guideFramePath().writeToFile(name, OxToken("http://example.org/other#recording")));
  OxSimulationInterface fresh;
  // The root "recording" names neither path, so the target has to choose the reader; it is set to
  // match the guide frames in the file.
  fresh.setAnimationTarget(OxSimulationInterface::GuideFrames);
  {
    Ox::PrintCapture capture;
    EXPECT_TRUE(fresh.readPathXML(name));
    // The whole captured text is compared, so both messages must be printed once, in this order
    // and with nothing else.
    EXPECT_EQ(capture.text(), "OxSimulationInterface::readPathXML() unknown top element type in " + name +
                                  ".\nExpected guideFramePath or statePath.\n");
    EXPECT_EQ(capture.lastType(), 4);
  }
  EXPECT_EQ(fresh.getGuideFramePathSize(), 3u);
  EXPECT_EQ(fresh.guideFramePathManipulatorFlags().size(), 2u);
  OxSimulationInterface other;
  // With an unknown root and a target that selects no path, nothing is left to choose a reader by,
  // and the read fails.
  other.setAnimationTarget(static_cast<OxSimulationInterface::OxAnimationTarget>(5));
  Ox::PrintCapture quiet;
  EXPECT_FALSE(other.readPathXML(name));
}

TEST(RecordedPaths, GzipOnlyForXmlGzNames) {
  Recorded recorded;
  std::string const gz = theDir + "/path.xml.gz", oxz = theDir + "/path.oxz";
  ASSERT_TRUE(recorded.iface.writeStatePathXML(gz));
  ASSERT_TRUE(recorded.iface.writeStatePathXML(oxz));
  // The bytes 1F 8B open every gzip stream, so this proves the file was compressed and not just
  // named so.
  EXPECT_EQ(readAll(gz).compare(0, 2, "\x1f\x8b"), 0);
  OxSimulationInterface fresh;
  EXPECT_TRUE(fresh.readPathXML(gz));
  EXPECT_EQ(fresh.getStatePathSize(), 3u);
  // A compressed file of another name is read as plain text, which it is not.
  OxSimulationInterface plain;
  Ox::PrintCapture quiet;
  EXPECT_FALSE(plain.readPathXML(oxz));
  EXPECT_EQ(plain.getStatePathSize(), 0u);
  // The file readers of the two paths take ".oxz" as gzip.
  EXPECT_TRUE(plain.readStatePathXML(oxz));
  EXPECT_EQ(plain.getStatePathSize(), 3u);
}

TEST(RecordedPaths, HttpNamesAreFetched) {
  OxTestHttpServer::keepToLoopback();
  Recorded recorded;
  std::string const name = theDir + "/served.xml";
  ASSERT_TRUE(recorded.iface.writeGuideFramePathXML(name));
  // The server hands out the exact bytes of the written file, so the fetched path must have the
  // same three steps as a local read.
  OxTestHttpServer server({{"/paths/served.xml", readAll(name)}});
  OxSimulationInterface fresh;
  EXPECT_TRUE(fresh.readPathXML(server.url("/paths/served.xml")));
  EXPECT_EQ(fresh.getGuideFramePathSize(), 3u);
  OxSimulationInterface missing;
  Ox::PrintCapture quiet;
  EXPECT_FALSE(missing.readPathXML(server.url("/paths/none.xml")));
}

TEST(RecordedPaths, BrokenFilesFail) {
  Recorded recorded;
  std::string const whole = theDir + "/whole.xml";
  ASSERT_TRUE(recorded.iface.writeGuideFramePathXML(whole));
  std::string const text = readAll(whole);
  struct Case {
    char const* name;
    std::string text;
  };
  Case const cases[] = {
      {"empty", ""},
      {"not xml", "just words"},
      {"truncated", text.substr(0, text.size() / 2)},
      {"cut before the root closes", text.substr(0, text.rfind("</"))},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    std::string const name = theDir + "/broken.xml";
    writeAll(name, c.text);
    OxSimulationInterface fresh;
    // With a target set, the reader has a path to fall back on even when no root is recognised, so
    // the failure comes from the content of the file.
    fresh.setAnimationTarget(OxSimulationInterface::GuideFrames);
    Ox::PrintCapture quiet;
    EXPECT_FALSE(fresh.readPathXML(name));
  }
  OxSimulationInterface none;
  EXPECT_FALSE(none.readPathXML(theDir + "/no such file.xml"));
}

}  // namespace
