/*
 * Supplies what trajectory generators share: the stored orientation flag with its copying,
 * comparison and registration, and the check of a sampling request. A generator calls
 * sampleIntervals before touching its output, so a refused request can leave the caller's samples
 * alone.
 */
#include "walking/oxBaseTrajGenerator.h"

#include "foundCore/oxPrint.h"
#include "walking/oxWalkingTokens.h"

OxBaseTrajectoryGenerator::OxBaseTrajectoryGenerator(OxBaseTrajectoryGenerator const& other)
    : OxXmlCompoundType(other), m_generateOrientationFlag(other.m_generateOrientationFlag) {}

OxBaseTrajectoryGenerator& OxBaseTrajectoryGenerator::operator=(OxBaseTrajectoryGenerator const& other) {
  if (this != &other) {
    OxXmlCompoundType::operator=(other);
    m_generateOrientationFlag = other.m_generateOrientationFlag;
  }
  return *this;
}

bool OxBaseTrajectoryGenerator::operator==(OxBaseTrajectoryGenerator const& other) const {
  return OxXmlCompoundType::operator==(other) && m_generateOrientationFlag == other.m_generateOrientationFlag;
}

void OxBaseTrajectoryGenerator::registerComponents() {
  OxXmlCompoundType::registerComponents();
  registerComponent(OxWalking::OxGenerateOrientationFlagToken, &m_generateOrientationFlag);
}

bool OxBaseTrajectoryGenerator::sampleIntervals(double totalTime, double timeStep, char const* owner,
                                                unsigned int& n) {
  // The negated comparisons also refuse NaN, which a plain "<= 0.0" would let through.
  if (!(totalTime > 0.0) || !(timeStep > 0.0)) {
    Ox::Print::instance().write(4, "%s::generateTrajectory - totalTime and timeStep must be positive\n.",
                                owner);
    return false;
  }
  // Adding 0.5 ahead of the truncating cast rounds half up: 1.0 / 0.4 gives 3.0 and so 3
  // intervals.
  double const intervals = totalTime / timeStep + 0.5;
  // Compared as a real number, since casting a double beyond the unsigned range is undefined. With
  // n below the limit, n + 1 samples still fit it.
  if (!(intervals < static_cast<double>(theMaxSamples))) {
    Ox::Print::instance().write(4, "%s::generateTrajectory - %g samples are more than the %u allowed\n",
                                owner, intervals, theMaxSamples);
    return false;
  }
  n = static_cast<unsigned int>(intervals);
  return true;
}
