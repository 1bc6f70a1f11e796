/*
 * Checks the structure of captures: which column labels a system capture produces, how its
 * manipulators are found and removed, and how equality and the XML round trip behave. Small
 * captures are built bottom up, with kinds placed in links, end-effectors and manipulators, and
 * then added to a system capture whose getStringElements yields the label row. The display tests
 * cover the plot that pairs a left and a right system capture with a title and a plot type.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "simulationAnalysis/capture/oxDisplaySystemDataCapture.h"
#include "simulationAnalysis/capture/oxSystemDataCapture.h"
#include "tests/simulationAnalysis/oxTestCaptureKind.h"

namespace {

using namespace OxCaptureTest;

/// The capture of the worked example: manipulator 0 with base positions whose
/// column 3 is disabled, "link-3" with joint positions, end-effector 1 with
/// end-effector placements.
OxSystemDataCapture exampleCapture() {
  // The manipulator index is left at its default, which the expected labels show to be 0.
  OxManipulatorDataCapture manipulator;
  TestKind base = basePositions();
  // A true flag disables its column. Only four flags are given for seven columns, and the columns
  // beyond the list stay enabled: Quaternion 0 is dropped, while Quaternion 1 to 3 are still
  // labelled.
  base.setFlags({false, false, false, true});
  manipulator.dataCaptureVector().pushBack(base);
  OxLinkDataCapture link;
  link.setLinkIdentifier("link-3");
  link.dataCaptureVector().pushBack(jointPositions());
  manipulator.linkDataCaptureVector().pushBack(link);
  OxEndEffectorDataCapture end;
  // The index is an identifier, not a position. This is the only end-effector entry, yet its
  // labels read EE[1].
  end.setEndEffectorIndex(1);
  end.dataCaptureVector().pushBack(endEffectorPlacements());
  manipulator.endEffectorDataCaptureVector().pushBack(end);
  OxSystemDataCapture capture;
  capture.addManipulatorDataCapture(manipulator);
  return capture;
}

// Gives each manipulator one recognisable column: index 2 yields "Manip[2]:link-2:Joint
// Positions".
OxManipulatorDataCapture jointsOf(unsigned int index) {
  OxManipulatorDataCapture manipulator;
  manipulator.setManipulatorIndex(index);
  OxLinkDataCapture link;
  link.setLinkIdentifier("link-" + std::to_string(index));
  link.dataCaptureVector().pushBack(jointPositions());
  manipulator.linkDataCaptureVector().pushBack(link);
  return manipulator;
}

// Fixes the column order: time and path index, then for the manipulator its own kinds, its links
// and its end-effectors. The row has 2 + 6 + 1 + 7 = 16 labels, since one of the seven base
// columns is disabled.
TEST(OxSystemDataCapture, LabelRowOfTheWorkedExample) {
  std::vector<std::string> const expected = {
      "Time",
      "Point Path Index",
      "Manip[0]:Base Positions:Translation X",
      "Manip[0]:Base Positions:Translation Y",
      "Manip[0]:Base Positions:Translation Z",
      "Manip[0]:Base Positions:Quaternion 1",
      "Manip[0]:Base Positions:Quaternion 2",
      "Manip[0]:Base Positions:Quaternion 3",
      "Manip[0]:link-3:Joint Positions",
      "Manip[0]:EE[1]:End Effector Placements:Translation X",
      "Manip[0]:EE[1]:End Effector Placements:Translation Y",
      "Manip[0]:EE[1]:End Effector Placements:Translation Z",
      "Manip[0]:EE[1]:End Effector Placements:Quaternion 0",
      "Manip[0]:EE[1]:End Effector Placements:Quaternion 1",
      "Manip[0]:EE[1]:End Effector Placements:Quaternion 2",
      "Manip[0]:EE[1]:End Effector Placements:Quaternion 3",
  };
  // A reused list longer than the row is cut to it.
  std::vector<std::string> labels(40, "stale");
  exampleCapture().getStringElements(labels);
  EXPECT_EQ(labels, expected);
  // Captures report type 0. In a mixed data vector this tells them from storages, which report 1.
  EXPECT_EQ(exampleCapture().type(), 0);
}

TEST(OxSystemDataCapture, EmptyAndFullyDisabledCapturesLabelOnlyTimeAndPathIndex) {
  std::vector<std::string> labels;
  OxSystemDataCapture().getStringElements(labels);
  EXPECT_EQ(labels, (std::vector<std::string>{"Time", "Point Path Index"}));

  OxManipulatorDataCapture manipulator;
  TestKind base = basePositions();
  // One flag for each of the seven columns, so the kind is present but contributes no label.
  base.setFlags(std::vector<bool>(7, true));
  manipulator.dataCaptureVector().pushBack(base);
  OxLinkDataCapture link;
  TestKind joint = jointPositions();
  joint.setFlags({true});
  link.dataCaptureVector().pushBack(joint);
  manipulator.linkDataCaptureVector().pushBack(link);
  OxSystemDataCapture disabled;
  disabled.addManipulatorDataCapture(manipulator);
  disabled.getStringElements(labels);
  // Kinds and links whose columns are all disabled leave no trace in the row, not even an empty
  // label.
  EXPECT_EQ(labels.size(), 2u);
}

// Indices are stored in the manipulator captures, so removal shifts positions but not names. After
// index 1 is removed from 0, 1, 2, the capture at position 1 still has index 2.
TEST(OxSystemDataCapture, RemovingAManipulatorKeepsTheOthersIndices) {
  OxSystemDataCapture capture;
  for (unsigned int m = 0; m < 3; ++m) capture.addManipulatorDataCapture(jointsOf(m));
  EXPECT_FALSE(capture.removeManipulatorDataCapture(7));
  ASSERT_TRUE(capture.removeManipulatorDataCapture(1));
  ASSERT_EQ(capture.manipulatorDataCaptureVector().size(), 2u);
  EXPECT_EQ(capture.manipulatorDataCaptureVector()[0].manipulatorIndex(), 0u);
  EXPECT_EQ(capture.manipulatorDataCaptureVector()[1].manipulatorIndex(), 2u);
  // Looking up an index that is no longer present gives a null pointer, so callers have to test
  // the result before using it.
  EXPECT_EQ(capture.manipulatorDataCapture(1), nullptr);
  std::vector<std::string> labels;
  capture.getStringElements(labels);
  EXPECT_EQ(labels, (std::vector<std::string>{"Time", "Point Path Index", "Manip[0]:link-0:Joint Positions",
                                              "Manip[2]:link-2:Joint Positions"}));
  // A second removal finds nothing and reports false, just as the unknown index 7 did.
  EXPECT_FALSE(capture.removeManipulatorDataCapture(1));
}

// Nothing stops two captures from having the same manipulator index. Find, access and remove all
// pick the one added last, while the label row includes both.
TEST(OxSystemDataCapture, ManipulatorIndexOperationsReachTheLastOfDuplicates) {
  OxSystemDataCapture capture;
  capture.addManipulatorDataCapture(jointsOf(0));
  OxManipulatorDataCapture second = jointsOf(0);
  second.linkDataCaptureVector()[0].setLinkIdentifier("other");
  capture.addManipulatorDataCapture(second);
  // The 9 is a marker that no valid position can match here. It shows below that a failed search
  // leaves the output argument untouched.
  unsigned int position = 9;
  ASSERT_TRUE(capture.findIndex(0, position));
  EXPECT_EQ(position, 1u);
  ASSERT_NE(capture.manipulatorDataCapture(0), nullptr);
  EXPECT_EQ(capture.manipulatorDataCapture(0)->linkDataCaptureVector()[0].linkIdentifier(), "other");
  position = 9;
  EXPECT_FALSE(capture.findIndex(3, position));
  EXPECT_EQ(position, 9u);

  std::vector<std::string> labels;
  capture.getStringElements(labels);
  EXPECT_EQ(labels.size(), 4u) << "both captures are labelled";
  // Removal takes the later capture, "other", so the one added first is left with its "link-0". A
  // second call would be needed to remove that too.
  ASSERT_TRUE(capture.removeManipulatorDataCapture(0));
  ASSERT_EQ(capture.manipulatorDataCaptureVector().size(), 1u);
  EXPECT_EQ(capture.manipulatorDataCaptureVector()[0].linkDataCaptureVector()[0].linkIdentifier(), "link-0");
}

// Flags {false, true} over data {1, 2, 3} give {1, 3}: the 2 is disabled, and the 3 has no flag,
// which counts as enabled.
TEST(OxSystemDataCapture, ActiveDataSkipsDisabledEntries) {
  OxSystemDataCapture::Flags flags;
  flags.pushBack(OxXmlBasicType<bool>(false));
  flags.pushBack(OxXmlBasicType<bool>(true));
  OxSystemDataCapture::Values data;
  for (double v : {1.0, 2.0, 3.0}) data.pushBack(OxXmlBasicType<double>(v));
  OxSystemDataCapture::Values out;
  // A leftover value in the output list, which has to be replaced rather than appended to.
  // Otherwise the size below would be 3.
  out.pushBack(OxXmlBasicType<double>(9.0));
  OxSystemDataCapture().getActiveData(flags, data, out);
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0].value(), 1.0);
  EXPECT_EQ(out[1].value(), 3.0);
}

TEST(OxSystemDataCapture, CopyAndEquality) {
  OxSystemDataCapture const capture = exampleCapture();
  OxSystemDataCapture copy(capture);
  EXPECT_EQ(copy, capture);
  std::vector<std::string> a, b;
  capture.getStringElements(a);
  copy.getStringElements(b);
  EXPECT_EQ(a, b) << "the element size is copied";
  OxSystemDataCapture assigned;
  // Assignment is checked separately from copy construction, since either could miss a member.
  // Comparing label rows also covers the size that determines the row's length.
  assigned = capture;
  assigned.getStringElements(b);
  EXPECT_EQ(a, b);
  // The label takes part in equality, so changing it alone makes the two captures differ.
  assigned.setLabel("Storage");
  EXPECT_NE(assigned, capture);
  EXPECT_EQ(assigned.label(), "Storage");
  EXPECT_NE(exampleCapture(), OxSystemDataCapture());
}

TEST(OxSystemDataCapture, StructureRoundTrips) {
  OxSystemDataCapture capture;
  capture.setLabel("Storage");
  OxManipulatorDataCapture manipulator = OxManipulatorDataCapture::testObject();
  // Index 4 sits at position 0, so the lookups below succeed only if the index itself was written
  // and read back.
  manipulator.setManipulatorIndex(4);
  manipulator.endEffectorDataCaptureVector().pushBack(OxEndEffectorDataCapture::testObject());
  capture.addManipulatorDataCapture(manipulator);
  // An empty manipulator capture is included to show that an element without content survives the
  // round trip and still counts in equality.
  capture.addManipulatorDataCapture(OxManipulatorDataCapture());
  std::string text;
  // The caller supplies the element name through the token, while reading needs only the text.
  ASSERT_TRUE(capture.writeToBuffer(text, OxSim::OxSystemDataCaptureToken));
  OxSystemDataCapture back;
  ASSERT_TRUE(back.readFromBuffer(text));
  EXPECT_EQ(back, capture);
  ASSERT_NE(back.manipulatorDataCapture(4), nullptr);
  EXPECT_EQ(back.manipulatorDataCapture(4)->endEffectorDataCaptureVector()[0].endEffectorIndex(), 0u);
  EXPECT_EQ(back.manipulatorDataCapture(4)->linkDataCaptureVector()[0].linkIdentifier(), "link-3");
}

TEST(OxDisplaySystemDataCapture, DefaultsAndPlotTypes) {
  OxDisplaySystemDataCapture plot;
  EXPECT_EQ(plot.title(), "");
  EXPECT_EQ(plot.leftSystemDataCapture(), OxSystemDataCapture());
  EXPECT_EQ(plot.rightSystemDataCapture(), OxSystemDataCapture());
  EXPECT_EQ(plot.plotType(), 0u);
  std::string text;
  ASSERT_TRUE(plot.writeToBuffer(text, OxSim::OxDisplaySystemDataCaptureToken));
  // The plot type is written by its name, not its number, so the order of the names can matter to
  // code but not to saved text.
  EXPECT_NE(text.find(">scrollingCurve<"), std::string::npos) << text;

  plot.setPlotType(std::string("barChart"));
  EXPECT_EQ(plot.plotType(), 1u);
  // An unknown name changes nothing: the type set before, 1, is still there afterwards.
  plot.setPlotType(std::string("pieChart"));
  EXPECT_EQ(plot.plotType(), 1u);
  plot.setPlotType(std::string("scrollingCurve"));
  EXPECT_EQ(plot.plotType(), 0u);
  // The numeric overload stores what it is given. It accepts 5 even though there are only two
  // named types.
  plot.setPlotType(5u);
  EXPECT_EQ(plot.plotType(), 5u);

  // The 16 is the length of ">scrollingCurve<" with both brackets. Swapping the name in real
  // output gives a document to read that differs only in its plot type.
  std::string const bars = text.replace(text.find(">scrollingCurve<"), 16, ">barChart<");
  OxDisplaySystemDataCapture back;
  ASSERT_TRUE(back.readFromBuffer(bars));
  EXPECT_EQ(back.plotType(), 1u);

  EXPECT_EQ(OxDisplaySystemDataCapture::numPlotTypes(), 2u);
  // The extra call shows that asking repeatedly does not grow the list: names appended on each
  // call would appear twice in the comparison below.
  OxDisplaySystemDataCapture::plotTypeTokens();
  EXPECT_EQ(OxDisplaySystemDataCapture::plotTypeTokens(),
            (std::vector<std::string>{"scrollingCurve", "barChart"}));
}

// Each case changes one member of a fresh copy of the sample, which must then differ from it. The
// changed object is also written and read back, so a member left out of either the comparison or
// the XML shows up under its case name.
TEST(OxDisplaySystemDataCapture, EveryMemberTakesPartInEquality) {
  OxDisplaySystemDataCapture const sample = OxDisplaySystemDataCapture::testObject();
  EXPECT_EQ(sample.title(), "Plot 1");
  EXPECT_EQ(sample.leftSystemDataCapture(), OxSystemDataCapture::testObject());
  // The changes are lambdas without captures, which convert to plain function pointers. They can
  // act only on the object passed in.
  struct Case {
    char const* name;
    void (*change)(OxDisplaySystemDataCapture&);
  } const cases[] = {
      {"title", [](OxDisplaySystemDataCapture& p) { p.setTitle("Plot 2"); }},
      {"left", [](OxDisplaySystemDataCapture& p) { p.leftSystemDataCapture().setLabel("L"); }},
      {"right", [](OxDisplaySystemDataCapture& p) { p.setRightSystemDataCapture(OxSystemDataCapture()); }},
      {"plot type", [](OxDisplaySystemDataCapture& p) { p.setPlotType(1u); }},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    OxDisplaySystemDataCapture changed = sample;
    EXPECT_EQ(changed, sample);
    c.change(changed);
    EXPECT_NE(changed, sample);
    std::string text;
    ASSERT_TRUE(changed.writeToBuffer(text, OxSim::OxDisplaySystemDataCaptureToken));
    OxDisplaySystemDataCapture back;
    ASSERT_TRUE(back.readFromBuffer(text));
    EXPECT_EQ(back, changed);
  }
}

}  // namespace
