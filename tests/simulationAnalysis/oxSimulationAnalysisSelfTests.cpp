// Each class's own self test, in a fresh working folder.
#include <gtest/gtest.h>

#include "simulationAnalysis/capture/oxDataCaptureTypeVector.h"
#include "simulationAnalysis/capture/oxDisplaySystemDataCapture.h"
#include "simulationAnalysis/capture/oxEndEffectorDataCapture.h"
#include "simulationAnalysis/capture/oxLinkDataCapture.h"
#include "simulationAnalysis/capture/oxManipulatorDataCapture.h"
#include "simulationAnalysis/capture/oxSystemDataCapture.h"
#include "simulationAnalysis/storage/oxManipulatorDataStorage.h"
#include "simulationAnalysis/storage/oxSystemDataStorage.h"
#include "simulationAnalysis/storage/oxSystemDataVector.h"
#include "simulationAnalysis/writers/oxMathematicaOutputWriter.h"
#include "simulationAnalysis/writers/oxMatlabOutputWriter.h"
#include "simulationAnalysis/writers/oxMrdOutputWriter.h"
#include "simulationAnalysis/writers/oxOutputWriterVector.h"
#include "simulationAnalysis/writers/oxTextOutputWriter.h"
#include "simulationAnalysis/writers/oxXmlOutputWriter.h"
#include "tests/support/oxSelfTestScratch.h"

namespace {

using OxSimulationAnalysisSelfTest = OxSelfTestScratch;

// The temporary is default-constructed, so this self test starts from a vector that the test
// itself has put nothing into.
TEST_F(OxSimulationAnalysisSelfTest, DataCaptureTypeVector) {
  EXPECT_TRUE(OxDataCaptureTypeVector().selfTest());
}

// Runs selfTest on the objects that kindsOfLevel hands out, through the vector's element
// interface. A kind added to one of the lists is therefore tested here without any change to this
// test.
TEST_F(OxSimulationAnalysisSelfTest, EveryCaptureKind) {
  // Covers levels 0, 1 and 2. Kinds of a further level would go untested until this bound is
  // raised.
  for (unsigned int level = 0; level < 3; ++level) {
    OxDataCaptureTypeVector const kinds = OxDataCaptureTypeVector::kindsOfLevel(level);
    for (unsigned int i = 0; i < kinds.size(); ++i) {
      // The same expectation runs for each kind, so the trace supplies the name that tells a
      // reader which one failed.
      SCOPED_TRACE(kinds[i].token().localName());
      EXPECT_TRUE(kinds[i].selfTest());
    }
  }
}

TEST_F(OxSimulationAnalysisSelfTest, LinkDataCapture) { EXPECT_TRUE(OxLinkDataCapture().selfTest()); }

TEST_F(OxSimulationAnalysisSelfTest, EndEffectorDataCapture) {
  EXPECT_TRUE(OxEndEffectorDataCapture().selfTest());
}

TEST_F(OxSimulationAnalysisSelfTest, ManipulatorDataCapture) {
  EXPECT_TRUE(OxManipulatorDataCapture().selfTest());
}

TEST_F(OxSimulationAnalysisSelfTest, SystemDataCapture) { EXPECT_TRUE(OxSystemDataCapture().selfTest()); }

TEST_F(OxSimulationAnalysisSelfTest, DisplaySystemDataCapture) {
  EXPECT_TRUE(OxDisplaySystemDataCapture().selfTest());
}

TEST_F(OxSimulationAnalysisSelfTest, OutputWriterVector) { EXPECT_TRUE(OxOutputWriterVector().selfTest()); }

// The expectations are non-fatal, so a failure in one class still lets the other two run and
// report.
TEST_F(OxSimulationAnalysisSelfTest, Storage) {
  EXPECT_TRUE(OxManipulatorDataStorage().selfTest());
  EXPECT_TRUE(OxSystemDataStorage().selfTest());
  EXPECT_TRUE(OxSystemDataVector().selfTest());
}

// Each writer is a temporary that is destroyed at the end of its statement, so no writer is still
// alive when the next one runs.
TEST_F(OxSimulationAnalysisSelfTest, OutputWriters) {
  EXPECT_TRUE(OxMathematicaOutputWriter().selfTest());
  EXPECT_TRUE(OxMatlabOutputWriter().selfTest());
  EXPECT_TRUE(OxMrdOutputWriter().selfTest());
  EXPECT_TRUE(OxTextOutputWriter().selfTest());
  EXPECT_TRUE(OxXmlOutputWriter().selfTest());
}

}  // namespace
