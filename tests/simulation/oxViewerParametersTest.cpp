/*
 * Checks the default values, the sample values and the document round trip of the plot parameters
 * and of the viewer parameters that contain them. The round-trip tests change one member at a time
 * from its default, require the object to differ from a default one, then write it to a string and
 * read it into a new object. A member left out of either the comparison or the document therefore
 * fails in a row that carries its name. Another test edits the written text to show that the
 * control mode is stored as a word and not as a number.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "simulation/oxSimTokens.h"
#include "simulation/viewer/oxDataPlotParameters.h"
#include "simulation/viewer/oxViewerParameters.h"

namespace {

TEST(OxDataPlotParameters, DefaultsSampleAndUncheckedSetters) {
  OxDataPlotParameters const d;
  EXPECT_EQ(d.plotAreaWidth(), 250u);
  EXPECT_EQ(d.plotAreaHeight(), 250u);
  EXPECT_EQ(d.maxTimeScale(), 20u);
  EXPECT_EQ(d.initialTimeScale(), 5u);
  // newObject returns a raw pointer that the caller has to delete, hence the unique_ptr. The
  // comparison goes through the base class pointer.
  std::unique_ptr<OxXmlObject> fresh(d.newObject());
  EXPECT_TRUE(d.equality(fresh.get()));
  EXPECT_EQ(d, OxDataPlotParameters::nullObject());

  OxDataPlotParameters const s = OxDataPlotParameters::testObject();
  EXPECT_EQ(s.plotAreaWidth(), 150u);
  EXPECT_EQ(s.plotAreaHeight(), 150u);
  EXPECT_EQ(s.maxTimeScale(), 15u);
  EXPECT_EQ(s.initialTimeScale(), 6u);
  EXPECT_NE(s, d);

  OxDataPlotParameters above;
  // The setter does not clamp: 99 stays although the maximum is 20, and the maximum is not raised
  // to match. Code that needs initial <= maximum has to check it itself.
  above.setInitialTimeScale(99u);
  EXPECT_EQ(above.initialTimeScale(), 99u);
  EXPECT_EQ(above.maxTimeScale(), 20u);
}

TEST(OxDataPlotParameters, EveryMemberTakesPartInEqualityAndTheDocument) {
  struct Case {
    char const* name;
    // A pointer to member lets one loop drive the four setters, which share a signature.
    void (OxDataPlotParameters::*set)(unsigned int);
  } const cases[] = {
      {"width", &OxDataPlotParameters::setPlotAreaWidth},
      {"height", &OxDataPlotParameters::setPlotAreaHeight},
      {"maximum", &OxDataPlotParameters::setMaxTimeScale},
      {"initial", &OxDataPlotParameters::setInitialTimeScale},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    // The value 7 differs from each of the defaults 250, 250, 20 and 5, so whichever setter runs,
    // the object really changes.
    OxDataPlotParameters changed;
    (changed.*c.set)(7u);
    // This has to hold for the last comparison to mean anything: if equality ignored the member,
    // the round trip would pass even with the value lost.
    EXPECT_NE(changed, OxDataPlotParameters());
    std::string text;
    ASSERT_TRUE(changed.writeToBuffer(text, OxSim::OxDataPlotParametersToken));
    OxDataPlotParameters back;
    // The target starts with defaults, so a member absent from the text would keep its default
    // instead of becoming 7.
    ASSERT_TRUE(back.readFromBuffer(text));
    EXPECT_EQ(back, changed);
  }
}

TEST(OxViewerParameters, DefaultsAndSample) {
  OxViewerParameters const d;
  EXPECT_EQ(d.frameRate(), 40u);
  EXPECT_FALSE(d.runOnLoad());
  EXPECT_EQ(d.initialControlMode(), 0u);
  EXPECT_EQ(d.initiallyControlledManipulator(), 0u);
  EXPECT_EQ(d.timeScaleFactor(), 1.0);
  EXPECT_EQ(d.renderableBoundingVolumeLevel(), 1u);
  // The nested plot parameters start with their own defaults, the ones checked in the first test.
  EXPECT_EQ(d.dataPlotParameters(), OxDataPlotParameters());
  EXPECT_EQ(d.outputDirectory(), "");
  EXPECT_EQ(d.outputFileName(), "SimOutputs");
  EXPECT_EQ(d.zmpPlane(), OxPlane());

  OxViewerParameters const s = OxViewerParameters::testObject();
  EXPECT_EQ(s.frameRate(), 44u);
  EXPECT_TRUE(s.runOnLoad());
  // The getter returns an unsigned number, so the enumerator is converted before the comparison.
  EXPECT_EQ(s.initialControlMode(), unsigned(OxViewerParameters::endEffector));
  EXPECT_EQ(s.timeScaleFactor(), 2.0);
  EXPECT_EQ(s.outputFileName(), "SimOutputs");
  EXPECT_EQ(s.renderableBoundingVolumeLevel(), 1u);
}

TEST(OxViewerParameters, ControlModeIsWrittenAndReadByName) {
  std::string text;
  ASSERT_TRUE(OxViewerParameters().writeToBuffer(text, OxSim::OxViewerParametersToken));
  // The default mode is the number 0 but appears in the text as a word between its tags.
  EXPECT_NE(text.find(">eyepoint<"), std::string::npos) << text;
  EXPECT_NE(text.find(">SimOutputs<"), std::string::npos) << text;

  // The count 10 is the length of ">eyepoint<": eight letters and two brackets. Matching the
  // brackets too keeps the edit to a whole element value.
  std::string const centre = text.replace(text.find(">eyepoint<"), 10, ">centerOfInterest<");
  OxViewerParameters back;
  ASSERT_TRUE(back.readFromBuffer(centre));
  EXPECT_EQ(back.initialControlMode(), unsigned(OxViewerParameters::centerOfInterest));
}

TEST(OxViewerParameters, EveryMemberTakesPartInEqualityAndTheDocument) {
  OxDataPlotParameters plot;
  // A height of 3 instead of 250 makes these plot parameters unequal to the defaults, which the
  // plot row relies on.
  plot.setPlotAreaHeight(3u);
  struct Case {
    char const* name;
    // Lambdas without captures convert to function pointers. They cannot reach the local plot
    // object, so it is passed to each as the second argument, though only the plot row uses it.
    void (*change)(OxViewerParameters&, OxDataPlotParameters const&);
  } const cases[] = {
      {"frame rate", [](OxViewerParameters& v, OxDataPlotParameters const&) { v.setFrameRate(1u); }},
      {"run on load", [](OxViewerParameters& v, OxDataPlotParameters const&) { v.setRunOnLoad(true); }},
      {"control mode",
       [](OxViewerParameters& v, OxDataPlotParameters const&) { v.setInitialControlMode(2u); }},
      {"manipulator",
       [](OxViewerParameters& v, OxDataPlotParameters const&) { v.setInitiallyControlledManipulator(3u); }},
      {"time scale", [](OxViewerParameters& v, OxDataPlotParameters const&) { v.setTimeScaleFactor(0.25); }},
      {"bounding-volume level",
       [](OxViewerParameters& v, OxDataPlotParameters const&) { v.setRenderableBoundingVolumeLevel(4u); }},
      {"plot", [](OxViewerParameters& v, OxDataPlotParameters const& p) { v.setDataPlotParameters(p); }},
      {"folder", [](OxViewerParameters& v, OxDataPlotParameters const&) { v.setOutputDirectory("out/run"); }},
      {"file name", [](OxViewerParameters& v, OxDataPlotParameters const&) { v.setOutputFileName("a&b"); }},
      {"plane",
       [](OxViewerParameters& v, OxDataPlotParameters const&) {
         v.setZmpPlane(OxPlane(OxVector(0, 0, 1), OxVector(0, 0, 2)));
       }},
  };
  // A row's value must differ from the default, as frame rate 1 does from 40. The file name "a&b"
  // also holds a character that XML has to escape, so it tests the escaping on the way out and
  // back.
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    OxViewerParameters changed;
    c.change(changed, plot);
    EXPECT_NE(changed, OxViewerParameters());
    OxViewerParameters const defaults = OxViewerParameters::nullObject();
    // The pointer-based equality has to agree with the operator used just above.
    EXPECT_FALSE(changed.equality(&defaults));
    std::string text;
    ASSERT_TRUE(changed.writeToBuffer(text, OxSim::OxViewerParametersToken));
    OxViewerParameters back;
    ASSERT_TRUE(back.readFromBuffer(text));
    EXPECT_EQ(back, changed);
    OxViewerParameters assigned;
    // Assigning over a default object shows whether the assignment operator carries the changed
    // member.
    assigned = changed;
    EXPECT_EQ(assigned, changed);
  }
}

}  // namespace
