/*
 * Registers the cycloid and linear generator kinds under their tokens, so that a list being read
 * can create each element from its name. The test object holds one of each, so the round trip
 * exercises both registrations.
 */
#include "walking/oxTrajGeneratorVector.h"

#include <typeinfo>

#include "walking/oxCycloidTrajGenerator.h"
#include "walking/oxLinearTrajGenerator.h"
#include "walking/oxWalkingTokens.h"
#include "xml/oxSelfTestRoundTrip.h"

OxToken const& OxTrajectoryGeneratorVector::classToken() {
  return OxWalking::OxTrajectoryGeneratorVectorToken;
}

void OxTrajectoryGeneratorVector::registerComponentCreators() {
  registerComponentCreator(OxCycloidTrajectoryGenerator::classToken(),
                           &OxCycloidTrajectoryGenerator::creator);
  registerComponentCreator(OxLinearTrajectoryGenerator::classToken(), &OxLinearTrajectoryGenerator::creator);
}

// The null and typeid tests must come before the static_cast; a derived class also compares
// unequal here.
bool OxTrajectoryGeneratorVector::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxTrajectoryGeneratorVector const*>(other);
}

OxTrajectoryGeneratorVector OxTrajectoryGeneratorVector::testObject() {
  OxTrajectoryGeneratorVector vector;
  vector.pushBack(OxCycloidTrajectoryGenerator::testObject());
  vector.pushBack(OxLinearTrajectoryGenerator::testObject());
  return vector;
}

// Works on a fresh testObject(), so this list's own contents don't affect the result.
bool OxTrajectoryGeneratorVector::selfTest() const {
  return OxXml::roundTripSelfTest(testObject(), "OxTrajectoryGeneratorVector.xml", classToken());
}
