// The self tests of acceleration control and its data.

#include <cstdio>

#include "control/acceleration/oxAccelerationControlData.h"
#include "control/acceleration/oxAccelerationControlSystem.h"
#include "control/oxControlTokens.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "xml/oxSelfTestRoundTrip.h"

bool OxAccelerationControlSystem::selfTest() const {
  // The system keeps a pointer to its stated system: s outlives a, b and d.
  OxStatedSystem const s = OxStatedSystem::testObject();
  OxAccelerationControlSystem a = testObject();
  a.setStatedSystem(&s);
  OxAccelerationControlSystem b = testObject();
  b.setStatedSystem(&s);
  bool result = a == b;
  // The class has no root element of its own.
  result = OxXml::writeAndReadLiterally(a, b, OxXml::selfTestPath("OxAccelerationControlSystem.xml"),
                                        OxControl::OxVelocityControlSystemToken) &&
           result;
  // The end-effector velocities are not part of the document.
  b.setEndEffectorVelocities(a.endEffectorVelocities());
  result = a == b && result;
  OxAccelerationControlSystem c;
  c = a;
  result = a == c && result;
  OxAccelerationControlSystem const d(a);
  result = a == d && result;
  std::fputs("start...\n", stderr);
  for (int i = 0; i < 500; ++i) b.calculate();
  std::fputs("...finish\n", stderr);
  // The joint rates computed last produce the commanded hand velocities.
  return b.exactHandMotion() && result;
}

bool OxAccelerationControlData::selfTest() const {
  OxAccelerationControlData const a;
  OxAccelerationControlData const d(a);
  return a == d;
}
