/*
 * Generates foot placements along a cycloid arch and checks itself against the closed formula. A
 * request first passes the base class's sampleIntervals; then a travel axis and a lift axis
 * perpendicular to it are built, and the samples are laid out in that plane. The sample queue is
 * resized only after the request is accepted, which keeps it unchanged on refusal.
 */
#include "walking/oxCycloidTrajGenerator.h"

#include <cmath>
#include <typeinfo>

#include "walking/oxWalkingTokens.h"
#include "xml/oxSelfTestRoundTrip.h"

namespace {

double const theTwoPi = 6.283185307179586;

}  // namespace

OxCycloidTrajectoryGenerator::OxCycloidTrajectoryGenerator(OxCycloidTrajectoryGenerator const& other)
    : OxBaseTrajectoryGenerator(other),
      m_trajectoryHeight(other.m_trajectoryHeight),
      m_directionVector(other.m_directionVector) {}

OxCycloidTrajectoryGenerator& OxCycloidTrajectoryGenerator::operator=(
    OxCycloidTrajectoryGenerator const& other) {
  if (this != &other) {
    OxBaseTrajectoryGenerator::operator=(other);
    m_trajectoryHeight = other.m_trajectoryHeight;
    m_directionVector = other.m_directionVector;
  }
  return *this;
}

bool OxCycloidTrajectoryGenerator::operator==(OxCycloidTrajectoryGenerator const& other) const {
  return OxBaseTrajectoryGenerator::operator==(other) && m_trajectoryHeight == other.m_trajectoryHeight &&
         m_directionVector == other.m_directionVector;
}

// The typeid test comes before the cast: it makes the static_cast valid and keeps an object of a
// derived class from comparing equal.
bool OxCycloidTrajectoryGenerator::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxCycloidTrajectoryGenerator const*>(other);
}

OxToken const& OxCycloidTrajectoryGenerator::classToken() {
  return OxWalking::OxCycloidTrajectoryGeneratorToken;
}

void OxCycloidTrajectoryGenerator::registerComponents() {
  OxBaseTrajectoryGenerator::registerComponents();
  registerComponent(OxWalking::OxTrajectoryHeightToken, &m_trajectoryHeight);
  registerComponent(OxWalking::OxDirectionVectorToken, &m_directionVector);
}

// The zero vector has no direction to store, so the previous one stays.
void OxCycloidTrajectoryGenerator::setDirectionVector(OxVector const& direction) {
  if (direction.magSquared() == 0.0) return;
  m_directionVector.setValue(direction.unitVector());
}

bool OxCycloidTrajectoryGenerator::generateTrajectory(OxCoordinateSystemTransformation const& start,
                                                      OxCoordinateSystemTransformation const& end,
                                                      double totalTime, double timeStep,
                                                      Samples& samples) const {
  unsigned int n = 0;
  if (!sampleIntervals(totalTime, timeStep, "OxCycloidTrajectoryGenerator", n)) return false;
  OxVector const d = end.translation() - start.translation();
  double const length = d.mag();
  // The zero vector's unit vector is the zero vector: without travel the
  // lift is the whole direction, and a direction along the travel leaves
  // no lift at all.
  OxVector const u = d.unitVector();
  // Normalised again because a direction read from a document reaches the member without passing
  // setDirectionVector.
  OxVector const w = directionVector().unitVector();
  // The double cross product removes the part of w along u. With u = (1, 0, 0) and w = (0.6, 0.8,
  // 0), u x w is (0, 0, 0.8), crossing with u gives (0, 0.8, 0), and the unit vector is (0, 1, 0).
  OxVector const v = length > 0.0 ? u.cross(w).cross(u).unitVector() : w;
  double const halfHeight = 0.5 * trajectoryHeight();
  samples.resize(n + 1);
  // Stops before n because the last sample is set apart. Since n is at most T / dt + 0.5, i * dt
  // stays below the total time and theta below a full turn.
  for (unsigned int i = 0; i < n; ++i) {
    // Halfway, theta is pi: x is then half the length and y the full trajectory height.
    double const theta = i * timeStep * theTwoPi / totalTime;
    double const x = length * (theta - std::sin(theta)) / theTwoPi;
    double const y = halfHeight * (1.0 - std::cos(theta));
    samples[i] = OxCoordinateSystemTransformation(start.translation() + x * u + y * v, start.orientation());
  }
  // Assigned rather than computed, so rounding of n or of the sine cannot miss the target; it also
  // brings in the end orientation. With n = 0 it is the only sample.
  samples[n] = end;
  return true;
}

OxCycloidTrajectoryGenerator OxCycloidTrajectoryGenerator::testObject() {
  OxCycloidTrajectoryGenerator generator;
  generator.setTrajectoryHeight(0.01);
  generator.setDirectionVector(OxVector(0.0, 1.0, 0.0));
  return generator;
}

bool OxCycloidTrajectoryGenerator::selfTest() const {
  bool result = OxXml::roundTripSelfTest(testObject(), "OxCycloidTrajectoryGenerator.xml", classToken());
  OxCycloidTrajectoryGenerator generator = testObject();
  generator.setTrajectoryHeight(0.1);
  OxCoordinateSystemTransformation const start;
  OxCoordinateSystemTransformation const end(OxVector(1.0, 0.0, 0.0));
  Samples samples;
  // 1.0 / 0.01 gives 100 intervals and hence 101 samples.
  if (!generator.generateTrajectory(start, end, 1.0, 0.01, samples) || samples.size() != 101) return false;
  for (unsigned int i = 0; i < samples.size(); ++i) {
    double const t = 0.01 * i;
    OxVector const& p = samples[i].translation();
    // Length and total time are both 1, so t serves as time and as the fraction of the turn; 0.05
    // is half the height of 0.1.
    result = result && OxXml::withinTolerance(p.x, t - std::sin(theTwoPi * t) / theTwoPi, 1e-6) &&
             OxXml::withinTolerance(p.y, 0.05 * (1.0 - std::cos(theTwoPi * t)), 1e-6);
  }
  return result;
}
