/*
 * Builds straight-line samples by adding one constant step per interval and then writing the end
 * placement itself, so rounding in the sum never reaches the last sample. The self-test pairs a
 * document round trip with a check of every sample of a unit travel.
 */
#include "walking/oxLinearTrajGenerator.h"

#include <typeinfo>

#include "foundCore/oxPrint.h"
#include "walking/oxWalkingTokens.h"
#include "xml/oxSelfTestRoundTrip.h"

OxToken const& OxLinearTrajectoryGenerator::classToken() {
  return OxWalking::OxLinearTrajectoryGeneratorToken;
}

bool OxLinearTrajectoryGenerator::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxLinearTrajectoryGenerator const*>(other);
}

bool OxLinearTrajectoryGenerator::generateTrajectory(OxCoordinateSystemTransformation const& start,
                                                     OxCoordinateSystemTransformation const& end,
                                                     double totalTime, double timeStep,
                                                     Samples& samples) const {
  char const* const owner = "OxLinearTrajectoryGenerator";
  // Only positive times are judged here; zero or negative ones fall through to sampleIntervals.
  // Both refusals come before the resize, so samples keeps its old content on failure.
  if (totalTime > 0.0 && timeStep > 0.0 && totalTime < timeStep) {
    Ox::Print::instance().write(
        4, "OxLinearTrajectoryGenerator::generateTrajectory - totalTime must be greater than timeStep\n.");
    return false;
  }
  unsigned int n = 0;
  if (!sampleIntervals(totalTime, timeStep, owner, n)) return false;
  samples.resize(n + 1);
  // The fraction dt / T of the whole travel: for a travel of 1.0, T = 1.0 and dt = 0.01 each step
  // is 0.01.
  OxVector const step = (end.translation() - start.translation()) * (timeStep / totalTime);
  OxVector position = start.translation();
  for (unsigned int i = 0; i < n; ++i) {
    samples[i] = OxCoordinateSystemTransformation(position);
    // A running sum: the last interval absorbs what T / dt leaves over.
    position = position + step;
  }
  samples[n] = end;
  return true;
}

bool OxLinearTrajectoryGenerator::selfTest() const {
  bool result = OxXml::roundTripSelfTest(testObject(), "OxLinearTrajectoryGenerator.xml", classToken());
  OxCoordinateSystemTransformation const start;
  OxCoordinateSystemTransformation const end(OxVector(1.0, 0.0, 0.0));
  Samples samples;
  // 100 intervals give 101 samples, as both ends are included; the size is tested first because
  // the loop expects sample j at x = 0.01 j.
  if (!testObject().generateTrajectory(start, end, 1.0, 0.01, samples) || samples.size() != 101) return false;
  for (unsigned int j = 0; j < samples.size(); ++j) {
    OxVector const& p = samples[j].translation();
    result = result && OxXml::withinTolerance(p.x, 0.01 * j, 1e-6) &&
             OxXml::withinTolerance(p.y, 0.0, 1e-6) && OxXml::withinTolerance(p.z, 0.0, 1e-6);
  }
  return result;
}
