#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "foundCore/oxPrint.h"
#include "geometry/primitives/oxSphere.h"
#include "manipulator/actuators/oxJointActuator.h"
#include "manipulator/model/oxDenavitHartenberg.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxManipulatorLink.h"
#include "manipulator/model/oxManipulatorSystem.h"
#include "manipulator/model/oxSystemEnvironment.h"
#include "manipulator/oxManipTokens.h"
#include "manipulator/stated/oxStatedSystem.h"

namespace {

/// A serial chain labelled `label` with one joint per entry of `prismatic`
/// (true: prismatic), every joint limited to [lower, upper].
OxIndividualManipulator chain(std::string const& label, std::vector<bool> const& prismatic, double lower = -1.0,
                              double upper = 3.0) {
  std::vector<OxManipulatorLink> links(prismatic.size());
  for (std::size_t k = 0; k < prismatic.size(); ++k) {
    OxDenavitHartenberg dh;
    dh.setDhA(0.3);
    dh.setJointType(prismatic[k] ? OxDenavitHartenberg::Prismatic : OxDenavitHartenberg::Rotational);
    links[k].setLabel(label + "-link-" + std::to_string(k));
    links[k].setLinkKinematics(dh);
    OxJointActuator actuator;
    actuator.setLowerLimit(lower);
    actuator.setUpperLimit(upper);
    links[k].setJointActuator(actuator);
  }
  for (std::size_t k = links.size(); k-- > 1;) links[k - 1].addChild(links[k]);
  OxIndividualManipulator m;
  m.setLabel(label);
  if (!links.empty()) m.addChild(links[0]);
  return m;
}

OxStatedSystem twoArms() {
  OxStatedSystem s;
  s.setFromManipulator(chain("a", {false, true}));
  s.addManipulator(chain("b", {false, false, true}), OxPositionState(), OxVelocityState());
  return s;
}

OxPositionState positionWith(std::vector<double> const& q) {
  OxPositionState p;
  p.jointPositions().resize(static_cast<unsigned int>(q.size()));
  for (std::size_t j = 0; j < q.size(); ++j) p.jointPositions()[static_cast<unsigned int>(j)].value() = q[j];
  return p;
}

OxVelocityState velocityWith(std::vector<double> const& qd) {
  OxVelocityState v;
  v.jointVelocities().resize(static_cast<unsigned int>(qd.size()));
  for (std::size_t j = 0; j < qd.size(); ++j) v.jointVelocities()[static_cast<unsigned int>(j)].value() = qd[j];
  return v;
}

TEST(OxStatedSystem, DefaultHoldsNothing) {
  OxStatedSystem const s;
  EXPECT_EQ(&OxStatedSystem::m_theNullSystem, &s.system());
  EXPECT_EQ(&OxStatedSystem::m_theNullDeformationStateVector, &s.deformationStates());
  EXPECT_FALSE(s.isSystemModified());
  EXPECT_EQ(120u, s.processingParameters().maxGJKIterations());
  EXPECT_EQ(0u, s.state().positionStates().size());
  EXPECT_EQ(0.0, s.transparencyAlpha());
  EXPECT_FALSE(s.isSelectionDataChanged());
  EXPECT_FALSE(s.isTransparentDisplay());
  EXPECT_TRUE(s == OxStatedSystem::nullObject());
}


TEST(OxStatedSystem, CopiesShareTheSystemUntilOneChangesIt) {
  OxStatedSystem a = twoArms();
  a.resetIsSystemModified();
  EXPECT_EQ(0, a.systemShareCount());
  OxStatedSystem b(a);
  EXPECT_EQ(&a.system(), &b.system());
  EXPECT_EQ(&a.deformationStates(), &b.deformationStates());
  EXPECT_EQ(1, a.systemShareCount());
  EXPECT_EQ(1, b.deformationShareCount());
  EXPECT_TRUE(a == b);

  OxSystemEnvironment environment;
  environment.setUpGravityVector(OxVector(0, 9.8, 0));
  b.setEnvironment(environment);
  EXPECT_NE(&a.system(), &b.system());
  EXPECT_TRUE(a.environment() == OxSystemEnvironment());
  EXPECT_TRUE(b.environment() == environment);
  EXPECT_TRUE(b.isSystemModified());
  EXPECT_FALSE(a.isSystemModified());
  EXPECT_EQ(0, a.systemShareCount());
  EXPECT_EQ(0, b.systemShareCount());
  EXPECT_FALSE(a == b);

  // Three holders count two others each; one leaves, the others count one.
  OxStatedSystem c(a);
  OxStatedSystem d;
  d = c;
  EXPECT_EQ(2, a.systemShareCount());
  EXPECT_EQ(2, c.systemShareCount());
  EXPECT_EQ(2, d.systemShareCount());
  d.setJointLimit(0, "a-link-0", true, -2.0);
  EXPECT_EQ(1, a.systemShareCount());
  EXPECT_EQ(1, c.systemShareCount());
  EXPECT_EQ(0, d.systemShareCount());
  EXPECT_DOUBLE_EQ(-1.0, a.system().manipulators()[0].linkByIndex(0)->jointActuator().lowerLimit());
  EXPECT_DOUBLE_EQ(-2.0, d.system().manipulators()[0].linkByIndex(0)->jointActuator().lowerLimit());
}

TEST(OxStatedSystem, SoleOwnerKeepsItsSystemAndSelfAssignmentChangesNothing) {
  OxStatedSystem a = twoArms();
  a.resetIsSystemModified();
  OxManipulatorSystem const* held = &a.system();
  a.aboutToModifySystem();
  EXPECT_EQ(held, &a.system());
  EXPECT_TRUE(a.isSystemModified());

  OxStatedSystem const before(a);
  OxStatedSystem& self = a;
  a = self;
  EXPECT_EQ(held, &a.system());
  EXPECT_EQ(1, a.systemShareCount());
  EXPECT_TRUE(a == before);
}

TEST(OxStatedSystem, HoldersReleaseInAnyOrder) {
  auto first = std::make_unique<OxStatedSystem>(twoArms());
  std::vector<OxStatedSystem> copies(5, *first);
  EXPECT_EQ(5, first->systemShareCount());
  first.reset();
  EXPECT_EQ(4, copies[0].systemShareCount());
  copies[2] = OxStatedSystem();
  copies.erase(copies.begin());
  EXPECT_EQ(2, copies.back().systemShareCount());
  EXPECT_EQ(2u, copies.back().system().numberOfManipulators());
}

TEST(OxStatedSystem, XmlRoundTrip) {
  OxStatedSystem a = twoArms();
  a.setIndividualPositionState(1, positionWith({0.1, -0.2, 0.3}));
  a.setIndividualVelocityState(1, velocityWith({1.0, 2.0, 3.0}));
  a.setProcessingParameters(OxSystemProcessingParameters::testObject());
  std::string text;
  ASSERT_TRUE(a.writeToBuffer(text, OxStatedSystem::classToken()));
  for (char const* name : {"statedSystem", "system", "state", "processingParameters", "maxGjkIterations"})
    EXPECT_NE(std::string::npos, text.find(name)) << name;
  OxStatedSystem back;
  {
    Ox::PrintCapture capture;
    ASSERT_TRUE(back.readFromBuffer(text));
    EXPECT_EQ(0, capture.count()) << capture.text();
  }
  EXPECT_TRUE(back == a) << text;
  EXPECT_EQ(110u, back.processingParameters().maxGJKIterations());
  EXPECT_EQ(2u, back.deformationStates().size());
  // The copy writes what the original wrote.
  OxStatedSystem copy(back);
  std::string again;
  ASSERT_TRUE(copy.writeToBuffer(again, OxStatedSystem::classToken()));
  EXPECT_EQ(text, again);
  EXPECT_TRUE(a.selfTest());
  std::unique_ptr<OxXmlObject> clone(a.clone());
  EXPECT_TRUE(a.equality(clone.get()));
  std::unique_ptr<OxXmlObject> fresh(a.newObject());
  EXPECT_FALSE(a.equality(fresh.get()));
  EXPECT_FALSE(a.equality(nullptr));
  OxSystemProcessingParameters const other;
  EXPECT_FALSE(a.equality(&other));
  {
    Ox::PrintCapture quiet;
    OxStatedSystem bad;
    EXPECT_FALSE(bad.readFromBuffer(""));
    EXPECT_FALSE(bad.readFromBuffer(text.substr(0, text.size() / 2)));
  }
}

TEST(OxSystemProcessingParameters, DefaultsAndRoundTrip) {
  OxSystemProcessingParameters const p;
  EXPECT_EQ(120u, p.maxGJKIterations());
  EXPECT_EQ(110u, OxSystemProcessingParameters::testObject().maxGJKIterations());
  EXPECT_TRUE(OxSystemProcessingParameters::testObject().selfTest());
  std::string text;
  ASSERT_TRUE(OxSystemProcessingParameters::testObject().writeToBuffer(text, OxSystemProcessingParameters::classToken()));
  EXPECT_NE(std::string::npos, text.find("maxGjkIterations"));
  OxSystemProcessingParameters back;
  ASSERT_TRUE(back.readFromBuffer(text));
  EXPECT_TRUE(back == OxSystemProcessingParameters::testObject());
  EXPECT_FALSE(back == p);
}

}  // namespace
