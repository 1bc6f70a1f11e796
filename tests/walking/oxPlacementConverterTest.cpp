/*
 * Tests placement converters alone, without running a control cycle. The hexapod converter stands
 * in for the shared base class: its setters, equality, copying and reading from a document are
 * checked through it. The vector tests then cover lookup by manipulator index and the element
 * names under which converters are written and read. Printed messages are captured, so a rejected
 * value is judged by its message as well as by the value kept.
 */
#include <gtest/gtest.h>

#include <string>

#include "control/oxControlTokens.h"
#include "foundCore/oxPrint.h"
#include "tests/support/oxSelfTestScratch.h"
#include "walking/oxEePlacementConverterVector.h"
#include "walking/oxHexapodEePlacementConverter.h"

// The members every placement converter shares, and the owning converter
// vector with its lookup by manipulator.

namespace {

// Compared with the whole captured text, so the closing newline counts.
std::string const theTimeStepMessage =
    "OxBaseEndEffectorPlacementConverter::setTrajectoryTimeStep - time step must be positive.\n";

OxHexapodEndEffectorPlacementConverter servingManipulator(unsigned int index) {
  OxHexapodEndEffectorPlacementConverter converter;
  converter.setManipulatorIndex(index);
  return converter;
}

// The root binds the ct prefix to the control namespace, so the members passed in must use that
// prefix.
std::string converterDocument(std::string const& members) {
  return "<ct:HexapodEndEffectorPlacementConverter xmlns:ct=\"" + OxControl::OxControlNamespace + "\">" +
         members + "</ct:HexapodEndEffectorPlacementConverter>";
}

TEST(OxBaseEndEffectorPlacementConverter, KeepsOnlyPositiveTimeSteps) {
  OxHexapodEndEffectorPlacementConverter converter;
  EXPECT_EQ(converter.trajectoryTimeStep(), 0.1);
  // Zero is the boundary and is refused just like a negative step.
  for (double bad : {0.0, -1.0}) {
    // A new capture on each pass holds the message of that pass alone, which allows an exact
    // comparison.
    Ox::PrintCapture capture;
    converter.setTrajectoryTimeStep(bad);
    EXPECT_EQ(capture.text(), theTimeStepMessage);
    EXPECT_EQ(capture.lastType(), 4);
    EXPECT_EQ(converter.trajectoryTimeStep(), 0.1);
  }
  converter.setTrajectoryTimeStep(0.02);
  EXPECT_EQ(converter.trajectoryTimeStep(), 0.02);

  // A document is held to the same rule.
  OxHexapodEndEffectorPlacementConverter read;
  Ox::PrintCapture capture;
  EXPECT_FALSE(
      read.readFromBuffer(converterDocument("<ct:manipulatorIndex>3</ct:manipulatorIndex>"
                                            "<ct:trajectoryTimeStep>0</ct:trajectoryTimeStep>")));
  // Searched for rather than compared whole, so other messages printed while reading do not
  // matter.
  EXPECT_NE(capture.text().find(theTimeStepMessage), std::string::npos);
  EXPECT_EQ(read.trajectoryTimeStep(), 0.1);
  EXPECT_EQ(read.manipulatorIndex(), 3u);  // the rest of the document is kept
}

TEST(OxBaseEndEffectorPlacementConverter, ComparesAndCopiesEveryMember) {
  OxHexapodEndEffectorPlacementConverter const sample = OxHexapodEndEffectorPlacementConverter::testObject();
  // Each copy changes one member, so an equality that overlooked that member would fail for that
  // copy.
  OxHexapodEndEffectorPlacementConverter step = sample, index = sample, set = sample, generators = sample;
  step.setTrajectoryTimeStep(0.2);
  index.setManipulatorIndex(1);
  set.setEndEffectorSet(OxEndEffectorSet());
  generators.setTrajectoryGeneratorVector(OxTrajectoryGeneratorVector());
  for (auto const* other : {&step, &index, &set, &generators}) EXPECT_NE(*other, sample);
  OxHexapodEndEffectorPlacementConverter copy(sample);
  EXPECT_EQ(copy, sample);
  OxEndEffectorRelativeLinkData relative;
  relative.setRelativeLinkID("base");
  relative.setIsRelativeLink(true);
  // The sample has one end effector: index 0 is accepted and index 1 is refused. The accepted data
  // also takes part in equality, as the last check shows.
  EXPECT_TRUE(copy.setRelativeLinkData(0, relative));
  EXPECT_FALSE(copy.setRelativeLinkData(1, relative));
  EXPECT_EQ(copy.relativeLinkData(0), relative);
  EXPECT_NE(copy, sample);
}

TEST(OxEndEffectorPlacementConverterVector, FindsTheFirstConverterOfAManipulator) {
  OxEndEffectorPlacementConverterVector converters;
  // The value 77 is a marker: a failed lookup has to leave the output index untouched.
  unsigned int k = 77;
  EXPECT_FALSE(converters.findConverterIndex(0, k));
  EXPECT_EQ(k, 77u);
  // Manipulator 2 is served at positions 0 and 2, and the lookup must answer 0.
  for (unsigned int index : {2u, 0u, 2u}) converters.pushBack(servingManipulator(index));
  EXPECT_TRUE(converters.findConverterIndex(2, k));
  EXPECT_EQ(k, 0u);
  EXPECT_TRUE(converters.findConverterIndex(0, k));
  EXPECT_EQ(k, 1u);
  EXPECT_FALSE(converters.findConverterIndex(1, k));
  // Still the position found for manipulator 0, since the failed lookup wrote nothing.
  EXPECT_EQ(k, 1u);
}

TEST(OxEndEffectorPlacementConverterVector, RoundTripsUnderTheCapitalisedKind) {
  EXPECT_TRUE(OxScratchFolder::selfTestOf(OxEndEffectorPlacementConverterVector()));
  EXPECT_TRUE(OxScratchFolder::selfTestOf(OxHexapodEndEffectorPlacementConverter()));
  std::string text;
  ASSERT_TRUE(OxEndEffectorPlacementConverterVector::testObject().writeToBuffer(
      text, OxEndEffectorPlacementConverterVector::classToken()));
  // The element is named by the converter's kind with a capital first letter. The document below
  // differs in that letter and so yields no converter.
  EXPECT_NE(text.find("<HexapodEndEffectorPlacementConverter>"), std::string::npos) << text;
  // A kind no creator knows is not taken in.
  OxEndEffectorPlacementConverterVector read;
  read.readFromBuffer(
      "<ct:endEffectorPlacementConverterVector xmlns:ct=\"" + OxControl::OxControlNamespace +
      "\"><ct:hexapodEndEffectorPlacementConverter/></ct:endEffectorPlacementConverterVector>");
  EXPECT_EQ(read.size(), 0u);
}

}  // namespace
