/*
 * Checks that a simulation paired with its study survives being written and read, and that
 * comparison, copying and assignment take the study into account.
 */
#include "simulationStudy/documents/oxSimulationAndStudy.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/support/oxSelfTestScratch.h"
#include "xml/oxSelfTestRoundTrip.h"

TEST(OxSimulationAndStudy, RoundTripUnderItsRootElement) {
  OxScratchFolder scratch;
  OxSimulationAndStudy const sample = OxSimulationAndStudy::testObject();
  OxSimulationAndStudy back;
  ASSERT_TRUE(OxXml::writeAndReadLiterally(sample, back, "pair.xml", OxSimulationAndStudy::rootToken()));
  EXPECT_EQ(back, sample);
  EXPECT_EQ(back.comprehensiveStudy().simpleStudies().size(), 3u);
  EXPECT_EQ(back.comprehensiveStudy().numThreadsForSimulations(), 2u);

  // The raw text is searched too, since a writer and reader agreeing on a wrong element name would
  // still round trip.
  std::ifstream file("pair.xml");
  std::stringstream text;
  text << file.rdbuf();
  EXPECT_NE(text.str().find("simulationAndStudy"), std::string::npos);
  EXPECT_NE(text.str().find("comprehensiveStudy"), std::string::npos);
  EXPECT_TRUE(OxSimulationAndStudy().selfTest());
}

TEST(OxSimulationAndStudy, PairsDifferWhenOnlyTheirStudiesDiffer) {
  OxSimulationAndStudy const a = OxSimulationAndStudy::testObject();
  OxSimulationAndStudy b(a);
  EXPECT_EQ(a, b);
  OxComprehensiveStudy study = b.comprehensiveStudy();
  // The sample holds 2 threads, so 3 makes b differ in this one value.
  study.setNumThreadsForSimulations(3);
  b.setComprehensiveStudy(study);
  EXPECT_NE(a, b);
  OxSimulationAndStudy assigned;
  assigned = a;
  EXPECT_EQ(assigned, a);
}
