// The self tests of the rate filters: after the document round trip each
// sample filters a column of twelve equal rates on its own, outside any
// container, and every filtered rate is compared with one expected value.

#include "control/expressions/oxControlExpressionEndEffectorErrorFilter.h"
#include "control/expressions/oxControlExpressionEndEffectorMotionFilter.h"
#include "control/expressions/oxControlExpressionJointRateFilter.h"
#include "control/expressions/oxControlExpressionSimulationFilter.h"
#include "control/expressions/oxExpressionGeneralColumn.h"
#include "control/oxControlSelfTestChecks.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxManipulatorSystem.h"
#include "manipulator/stated/oxStatedSystem.h"

namespace {

unsigned int const rateCount = 12;

/// A column of twelve equal entries.
OxExpressionGeneralColumn equalColumn(double value) {
  OxExpressionGeneralColumn column;
  column.setColumn(OxXmlVectorType<OxXmlBasicType<double> >(rateCount, OxXmlBasicType<double>(value)));
  return column;
}

bool filtersTo(OxExpressionElement const& filter, double expected) {
  OxReArray const X = filter.value();
  return OxControlSelfTest::columnWithin(X, rateCount, expected, 1e-12);
}

}  // namespace

bool OxControlExpressionJointRateFilter::selfTest() const {
  OxControlExpressionJointRateFilter a = testObject();
  bool result = OxXml::roundTripSelfTest(a, "OxControlExpressionJointRateFilter.xml", classToken());
  OxStatedSystem const s = OxStatedSystem::testObject();
  // The largest weighted rate, 0.25 x 8, is twice the threshold 1: every
  // rate is halved.
  a.setWeightsElement(equalColumn(0.25));
  a.setUnfilteredRatesElement(equalColumn(8.0));
  result = filtersTo(a, 4.0) && result;
  // Weights from the sample arm's actuators bring the rates down to 1.
  a.assignParametersFromManip(s.system().manipulators()[0]);
  return filtersTo(a, 1.0) && result;
}

bool OxControlExpressionEndEffectorErrorFilter::selfTest() const {
  OxControlExpressionEndEffectorErrorFilter a = testObject();
  bool result = OxXml::roundTripSelfTest(a, "OxControlExpressionEndEffectorErrorFilter.xml", classToken());
  // Without end-effector data the rates pass unchanged.
  a.setWeightsElement(equalColumn(0.25));
  a.setUnfilteredRatesElement(equalColumn(8.0));
  return filtersTo(a, 8.0) && result;
}

bool OxControlExpressionEndEffectorMotionFilter::selfTest() const {
  OxControlExpressionEndEffectorMotionFilter a = testObject();
  bool result = OxXml::roundTripSelfTest(a, "OxControlExpressionEndEffectorMotionFilter.xml", classToken());
  // Without end-effector data no motion is allowed.
  a.setHandVelocityWeightsElement(equalColumn(0.25));
  a.setJointRateWeightsElement(equalColumn(0.25));
  a.setUnfilteredRatesElement(equalColumn(8.0));
  return filtersTo(a, 0.0) && result;
}

bool OxControlExpressionSimulationFilter::selfTest() const {
  OxControlExpressionSimulationFilter a = testObject();
  bool result = OxXml::roundTripSelfTest(a, "OxControlExpressionSimulationFilter.xml", classToken());
  // Without a manipulator to simulate, the first candidate passes unchanged.
  // An element is appended as a further candidate, so the sample's own is
  // cleared first.
  a.setUnfilteredRatesContainer(Candidates());
  a.setUnfilteredRatesElement(equalColumn(8.0));
  return filtersTo(a, 8.0) && result;
}
