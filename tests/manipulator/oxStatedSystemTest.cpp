/*
 * Checks that copies of an OxStatedSystem share one system and one set of deformation states until
 * a holder edits or detaches, and that positions, velocities and deformation states keep matching
 * the manipulators. Small builders make chains and velocity states, and most tests start from the
 * same two-arm system. Sharing is observed from outside by comparing the addresses of system() and
 * deformationStates() and by share counts, which count the other holders and not the object
 * itself. Repairs and index errors are observed through Ox::PrintCapture, which collects the
 * printed messages while it is in scope. The XML tests write an object to a string and read it
 * back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "foundCore/oxPrint.h"
#include "geometry/primitives/oxSphere.h"
#include "manipulator/actuators/oxJointActuator.h"
#include "manipulator/model/oxDataMap.h"
#include "manipulator/model/oxDenavitHartenberg.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxManipulatorLink.h"
#include "manipulator/model/oxManipulatorSystem.h"
#include "manipulator/model/oxSystemCollisionExclusionMap.h"
#include "manipulator/model/oxSystemEnvironment.h"
#include "manipulator/oxManipTokens.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "oxStatedSceneFixture.h"

namespace {

/// A serial chain labelled `label` with one joint per entry of `prismatic`
/// (true: prismatic), every joint limited to [lower, upper].
OxIndividualManipulator chain(std::string const& label, std::vector<bool> const& prismatic,
                              double lower = -1.0, double upper = 3.0) {
  // Each entry of `prismatic` gives one link with one actuator, so the length of the vector is the
  // joint count that position and velocity states must match later.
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
  // Links are joined from the tip towards the base, so each link already carries its own children
  // when it is added to its parent. For three links, k runs 2, 1: link 2 goes into link 1, then
  // link 1 into link 0. With no links the test 0 > 1 fails at once and the wrapped k is not used.
  for (std::size_t k = links.size(); k-- > 1;) links[k - 1].addChild(links[k]);
  OxIndividualManipulator m;
  m.setLabel(label);
  // An empty `prismatic` is allowed and gives a labelled manipulator without links, which tests
  // use where zero joints are wanted.
  if (!links.empty()) m.addChild(links[0]);
  return m;
}

// Manipulator 0 is "a" with two joints (rotational, prismatic) and manipulator 1 is "b" with three
// (rotational, rotational, prismatic). The different joint counts make a state that lands on the
// wrong manipulator visible by its size. The empty states given for "b" are expected to be brought
// to three joints by addManipulator.
OxStatedSystem twoArms() {
  OxStatedSystem s;
  s.setFromManipulator(chain("a", {false, true}));
  s.addManipulator(chain("b", {false, false, true}), OxPositionState(), OxVelocityState());
  return s;
}

// Sets joint rates only and leaves the general velocity of the base at its default. The length of
// `qd` is taken as it is, so a caller can build a state that deliberately does not fit its
// manipulator.
OxVelocityState velocityWith(std::vector<double> const& qd) {
  OxVelocityState v;
  v.jointVelocities().resize(static_cast<unsigned int>(qd.size()));
  for (std::size_t j = 0; j < qd.size(); ++j)
    v.jointVelocities()[static_cast<unsigned int>(j)].value() = qd[j];
  return v;
}

TEST(OxStatedSystem, DefaultHoldsNothing) {
  OxStatedSystem const s;
  // Addresses are compared, not contents: a default object must refer to the static null objects
  // themselves and not to empty ones of its own.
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
  // Building the arms edits the system, so the flag is cleared here; otherwise the later check
  // that `a` stays unmodified would say nothing.
  a.resetIsSystemModified();
  EXPECT_EQ(0, a.systemShareCount());
  OxStatedSystem b(a);
  // Equal addresses show real sharing, where a plain equality test would also pass for two
  // separate but equal systems.
  EXPECT_EQ(&a.system(), &b.system());
  EXPECT_EQ(&a.deformationStates(), &b.deformationStates());
  EXPECT_EQ(1, a.systemShareCount());
  EXPECT_EQ(1, b.deformationShareCount());
  EXPECT_TRUE(a == b);

  // The edit through `b` must give `b` a system of its own first. Afterwards `a` keeps the default
  // environment and its clear flag, and with one holder on each system both counts fall from 1 to
  // 0.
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
  // Here the `true` argument selects the lower limit, which goes from the builder's -1.0 to -2.0
  // in `d` alone. `d` leaves the group of three, so `a` and `c` count one other each and `d`
  // counts none.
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
  // The address is kept to show that a sole owner edits in place: aboutToModifySystem must set the
  // flag without replacing the system, because nobody else could see the change.
  OxManipulatorSystem const* held = &a.system();
  a.aboutToModifySystem();
  EXPECT_EQ(held, &a.system());
  EXPECT_TRUE(a.isSystemModified());

  // `before` is the second holder behind the count of 1 below. Self-assignment must leave that
  // count alone; a release without a matching hold would break the count for `before` too.
  OxStatedSystem const before(a);
  OxStatedSystem& self = a;
  a = self;
  EXPECT_EQ(held, &a.system());
  EXPECT_EQ(1, a.systemShareCount());
  EXPECT_TRUE(a == before);
}

TEST(OxStatedSystem, HoldersReleaseInAnyOrder) {
  auto first = std::make_unique<OxStatedSystem>(twoArms());
  // Six holders exist now, so each counts five others. Destroying `first` leaves five holders and
  // a count of 4. Overwriting copies[2] and erasing the first element leaves three holders and a
  // count of 2, although erase also shifts the remaining elements by assignment.
  std::vector<OxStatedSystem> copies(5, *first);
  EXPECT_EQ(5, first->systemShareCount());
  first.reset();
  EXPECT_EQ(4, copies[0].systemShareCount());
  copies[2] = OxStatedSystem();
  copies.erase(copies.begin());
  EXPECT_EQ(2, copies.back().systemShareCount());
  EXPECT_EQ(2u, copies.back().system().numberOfManipulators());
}

// An object that has been written once and then takes an empty stated
// system (which holds no system of its own yet) still writes and reads.
TEST(OxStatedSystem, TakingAnEmptyStatedSystemKeepsItWritable) {
  OxStatedSystem a = twoArms();
  std::string text;
  // The write comes before the assignment on purpose: the case under test is an object that has
  // already been through the XML code when its system is taken away.
  ASSERT_TRUE(a.writeToBuffer(text, OxStatedSystem::classToken()));
  a = OxStatedSystem();
  EXPECT_EQ(0u, a.system().numberOfManipulators());
  ASSERT_TRUE(a.writeToBuffer(text, OxStatedSystem::classToken()));
  OxStatedSystem back = twoArms();
  std::string before;
  // `back` is written once as well, so that reading is tried on an object with the same history as
  // `a`. The text in `before` is not compared with anything.
  ASSERT_TRUE(back.writeToBuffer(before, OxStatedSystem::classToken()));
  back = OxStatedSystem();
  ASSERT_TRUE(back.readFromBuffer(text));
  EXPECT_EQ(0u, back.system().numberOfManipulators());
}

TEST(OxStatedSystem, XmlRoundTrip) {
  OxStatedSystem a = twoArms();
  a.setIndividualPositionState(1, OxStatedScene::positionAt(OxVector(), {0.1, -0.2, 0.3}));
  a.setIndividualVelocityState(1, velocityWith({1.0, 2.0, 3.0}));
  // The test object carries 110 as its maximum GJK iterations while a default object has 120, so
  // finding 110 after reading proves that the value came from the text.
  a.setProcessingParameters(OxSystemProcessingParameters::testObject());
  std::string text;
  ASSERT_TRUE(a.writeToBuffer(text, OxStatedSystem::classToken()));
  for (char const* name : {"statedSystem", "system", "state", "processingParameters", "maxGjkIterations"})
    EXPECT_NE(std::string::npos, text.find(name)) << name;
  OxStatedSystem back;
  {
    // A document whose states fit its system must be read without any repair message, so even one
    // captured print fails the test.
    Ox::PrintCapture capture;
    ASSERT_TRUE(back.readFromBuffer(text));
    EXPECT_EQ(0, capture.count()) << capture.text();
  }
  EXPECT_TRUE(back == a) << text;
  EXPECT_EQ(110u, back.processingParameters().maxGJKIterations());
  // Deformation states must exist after reading, one per manipulator.
  EXPECT_EQ(2u, back.deformationStates().size());
  // The copy writes what the original wrote.
  OxStatedSystem copy(back);
  // Equal text from a copy of the object read back shows that the copy's XML elements refer to its
  // own data and that nothing is lost on the way.
  std::string again;
  ASSERT_TRUE(copy.writeToBuffer(again, OxStatedSystem::classToken()));
  EXPECT_EQ(text, again);
  std::unique_ptr<OxXmlObject> clone(a.clone());
  EXPECT_TRUE(a.equality(clone.get()));
  // newObject must give a fresh object and not a second clone, hence the expected inequality. The
  // next checks cover a null pointer and an object of another type, for which equality must return
  // false.
  std::unique_ptr<OxXmlObject> fresh(a.newObject());
  EXPECT_FALSE(a.equality(fresh.get()));
  EXPECT_FALSE(a.equality(nullptr));
  OxSystemProcessingParameters const other;
  EXPECT_FALSE(a.equality(&other));
  {
    // Keeps the messages of the two failing reads out of the test output. Neither an empty string
    // nor a document cut off at half its length may be accepted.
    Ox::PrintCapture quiet;
    OxStatedSystem bad;
    EXPECT_FALSE(bad.readFromBuffer(""));
    EXPECT_FALSE(bad.readFromBuffer(text.substr(0, text.size() / 2)));
  }
}

/// The document of a stated system whose state has the given position and
/// velocity states, written as it is (the writer does not repair).
std::string documentWith(OxStatedSystem const& shape, OxManipulatorSystemState const& state) {
  OxStatedSystem s(shape);
  s.setState(state);
  std::string text;
  // EXPECT is used because gtest's ASSERT macros return without a value and so cannot stand in a
  // function that returns a string.
  EXPECT_TRUE(s.writeToBuffer(text, OxStatedSystem::classToken()));
  return text;
}

TEST(OxStatedSystem, ReadingRepairsTheStateDimensions) {
  // Two manipulators, the second with joints, one position and one
  // velocity state.
  OxStatedSystem shape;
  // Manipulator "a" has no joints, so its empty states fit already and the joint repairs below
  // concern only "b". With one state of each kind for two manipulators, the top-level count is
  // wrong as well.
  shape.setFromManipulator(chain("a", {}));
  shape.addManipulator(chain("b", {false, true, false}), OxPositionState(), OxVelocityState());
  OxManipulatorSystemState state;
  OxXmlVectorType<OxPositionState> p;
  p.pushBack(OxPositionState());
  OxXmlVectorType<OxVelocityState> v;
  v.pushBack(OxVelocityState());
  state.setPositionStates(p);
  state.setVelocityStates(v);
  std::string const text = documentWith(shape, state);

  OxStatedSystem back;
  Ox::PrintCapture capture;
  EXPECT_TRUE(back.readFromBuffer(text));
  // The three texts must appear in this order and once each: the number of states is corrected
  // first, and the added state for "b" then lacks its three joints, which brings one message for
  // positions and one for velocities.
  std::string const top =
      "OxStatedSystem::validateTopLevelDimensions(): number of states does not equal the number of systems "
      "in the "
      "input file--correcting.\n";
  std::string const positions =
      "OxStatedSystem::validateLowLevelDimensions: joint positions do not match the numbers of degrees of "
      "freedom--correcting.\n";
  std::string const velocities =
      "OxStatedSystem::validateLowLevelDimensions: joint velocities do not match the numbers of degrees of "
      "freedom--correcting.\n";
  EXPECT_EQ(top + positions + velocities, capture.text());
  EXPECT_EQ(4, capture.lastType());
  ASSERT_EQ(2u, back.state().positionStates().size());
  ASSERT_EQ(2u, back.state().velocityStates().size());
  OxPositionState const& second = back.state().positionStates()[1];
  ASSERT_EQ(3u, second.jointPositions().size());
  for (unsigned int j = 0; j < 3; ++j) {
    // Missing joint positions are filled with 1e-9 and missing rates with 0. Exact comparison is
    // right because the values are stored and not computed.
    EXPECT_EQ(1e-9, second.jointPositions()[j].value());
    EXPECT_EQ(0.0, back.state().velocityStates()[1].jointVelocities()[j].value());
  }
  EXPECT_TRUE(second.coordSysXForm() == OxCoordinateSystemTransformation());
  EXPECT_EQ(2u, back.deformationStates().size());
}

TEST(OxStatedSystem, ReadingCutsSurplusAndFillsMissingValues) {
  OxStatedSystem shape;
  shape.setFromManipulator(chain("a", {false, false}));
  shape.addManipulator(chain("b", {false, false, false}), OxPositionState(), OxVelocityState());
  // `messages` is the number of repairs a case needs. Manipulator 0 has two joints and manipulator
  // 1 three, and each faulty case is wrong in just one vector, so one message is expected.
  struct Case {
    char const* name;
    std::vector<double> q0, qd0, q1, qd1;
    int messages;
  };
  Case const cases[] = {
      {"fitting", {0.1, 0.2}, {1, 2}, {0.3, 0.4, 0.5}, {3, 4, 5}, 0},
      {"surplus positions", {0.1, 0.2, 0.7}, {1, 2}, {0.3, 0.4, 0.5}, {3, 4, 5}, 1},
      {"missing positions", {0.1}, {1, 2}, {0.3, 0.4, 0.5}, {3, 4, 5}, 1},
      {"surplus rates", {0.1, 0.2}, {1, 2}, {0.3, 0.4, 0.5}, {3, 4, 5, 6}, 1},
      {"missing rates", {0.1, 0.2}, {1}, {0.3, 0.4, 0.5}, {3, 4, 5}, 1},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    OxManipulatorSystemState state;
    OxXmlVectorType<OxPositionState> p;
    p.pushBack(OxStatedScene::positionAt(OxVector(1, 2, 3), c.q0));
    p.pushBack(OxStatedScene::positionAt(OxVector(), c.q1));
    OxXmlVectorType<OxVelocityState> v;
    v.pushBack(velocityWith(c.qd0));
    v.pushBack(velocityWith(c.qd1));
    state.setPositionStates(p);
    state.setVelocityStates(v);
    // Each case starts from a new copy of `shape`, so a repair made in one case cannot carry over
    // into the next.
    OxStatedSystem s(shape);
    s.setState(state);
    Ox::PrintCapture capture;
    // The return value tells whether the state fitted before the call. It is false when something
    // was corrected, even though the state is usable afterwards.
    EXPECT_EQ(c.messages == 0, s.validateLowLevelDimensions());
    EXPECT_EQ(c.messages, capture.count()) << capture.text();
    OxManipulatorSystemState const& fixed = s.state();
    ASSERT_EQ(2u, fixed.positionStates().size());
    ASSERT_EQ(2u, fixed.positionStates()[0].jointPositions().size());
    ASSERT_EQ(2u, fixed.velocityStates()[0].jointVelocities().size());
    EXPECT_EQ(0.1, fixed.positionStates()[0].jointPositions()[0].value());
    // Repair keeps the leading values that fit. {0.1, 0.2, 0.7} is cut to {0.1, 0.2}, while {0.1}
    // grows to {0.1, 1e-9}. Rates work the same way with 0 as the filler, so {1} becomes {1, 0}.
    EXPECT_EQ(c.q0.size() > 1 ? 0.2 : 1e-9, fixed.positionStates()[0].jointPositions()[1].value());
    EXPECT_EQ(1.0, fixed.velocityStates()[0].jointVelocities()[0].value());
    EXPECT_EQ(c.qd0.size() > 1 ? 2.0 : 0.0, fixed.velocityStates()[0].jointVelocities()[1].value());
    // Resizing the joints must not reset the placement held in the same position state.
    EXPECT_TRUE(fixed.positionStates()[0].coordSysXForm() ==
                OxCoordinateSystemTransformation(OxVector(1, 2, 3)));
    ASSERT_EQ(3u, fixed.velocityStates()[1].jointVelocities().size());
    // In the surplus case the rates {3, 4, 5, 6} lose the 6, so index 2 holds 5 in each case.
    EXPECT_EQ(5.0, fixed.velocityStates()[1].jointVelocities()[2].value());
  }
}

TEST(OxStatedSystem, FewerVelocityStatesThanPositionStatesAreFilledWithZeros) {
  OxStatedSystem s = twoArms();
  OxXmlVectorType<OxVelocityState> one;
  one.pushBack(velocityWith({1.0, 2.0}));
  OxVelocityState moving;
  s.setVelocityStates(one);
  Ox::PrintCapture capture;
  // Two position states match two manipulators, so the top-level check passes although only one
  // velocity state is there. The low-level check then reports once and adds the missing velocity
  // state with three zero rates.
  EXPECT_TRUE(s.validateTopLevelDimensions());
  EXPECT_FALSE(s.validateLowLevelDimensions());
  EXPECT_EQ(1, capture.count());
  ASSERT_EQ(2u, s.state().velocityStates().size());
  ASSERT_EQ(3u, s.state().velocityStates()[1].jointVelocities().size());
  EXPECT_EQ(0.0, s.state().velocityStates()[1].jointVelocities()[2].value());
  EXPECT_EQ(2.0, s.state().velocityStates()[0].jointVelocities()[1].value());
  // Growing the system on an unchecked short state stays inside the vectors.
  s.setVelocityStates(OxXmlVectorType<OxVelocityState>());
  // Index 1 exists among the position states but lies past the end of the now empty velocity
  // vector. The exchange must bring that vector to two entries before it writes there.
  EXPECT_TRUE(s.exchangeManipulator(1, chain("c", {true}), OxPositionState(), OxVelocityState()));
  EXPECT_EQ(2u, s.state().velocityStates().size());
}

TEST(OxStatedSystem, IndexMessagesAndUnchangedStates) {
  OxStatedSystem s = twoArms();
  // A third manipulator makes 3 the first invalid index. Several cases use exactly that value to
  // catch a comparison that lets the size itself through.
  s.addManipulator(chain("c", {}), OxPositionState(), OxVelocityState());
  OxManipulatorSystemState const before = s.state();
  struct Case {
    char const* name;
    std::function<void(OxStatedSystem&)> call;
    std::string message;
  };
  // Each setter must name the index and the size of the vector it checked. The "zero" case expects
  // the text of setIndividualState, not one with its own name.
  Case const cases[] = {
      {"position", [](OxStatedSystem& x) { x.setIndividualPositionState(5, OxPositionState()); },
       "OxStatedSystem::setIndividualState(): manipulator index 5 to big for position state size, 3"},
      {"placement",
       [](OxStatedSystem& x) {
         x.setIndividualCoordinateSystemTransformation(3,
                                                       OxCoordinateSystemTransformation(OxVector(1, 0, 0)));
       },
       "OxStatedSystem::setIndividualCoordinateSystemTransformation(): manipulator index 3 to big for "
       "position state "
       "size, 3"},
      {"velocity", [](OxStatedSystem& x) { x.setIndividualVelocityState(4, OxVelocityState()); },
       "OxStatedSystem::setIndividualState(): manipulator index 4 to big for velocity state size, 3"},
      {"zero", [](OxStatedSystem& x) { x.zeroIndividualVelocityState(3); },
       "OxStatedSystem::setIndividualState(): manipulator index 3 to big for velocity state size, 3"},
      {"rotate", [](OxStatedSystem& x) { x.rotateIndividualBaseVelocity(9, OxOrientation()); },
       "OxStatedSystem::rotateIndividualBaseVelocity(): manipulator index 9 to big for velocity state size, "
       "3"},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    Ox::PrintCapture capture;
    // A bad index must neither throw nor change anything: the message is the only effect, and the
    // state stays equal to the one saved before the loop.
    c.call(s);
    EXPECT_EQ(c.message, capture.text());
    EXPECT_EQ(4, capture.lastType());
    EXPECT_TRUE(s.state() == before);
  }
}

TEST(OxStatedSystem, StateSetters) {
  OxStatedSystem s = twoArms();
  s.setIndividualPositionState(1, OxStatedScene::positionAt(OxVector(1, 0, 0), {0.5, 0.6, 0.7}));
  EXPECT_EQ(0.6, s.state().positionStates()[1].jointPositions()[1].value());
  OxCoordinateSystemTransformation const placement(OxVector(0, 2, 0));
  s.setIndividualCoordinateSystemTransformation(0, placement);
  EXPECT_TRUE(s.state().positionStates()[0].coordSysXForm() == placement);

  // Rates and base velocity are both set to nonzero values so that zeroIndividualVelocityState
  // further down has something to clear in each part.
  OxVelocityState v = velocityWith({1.0, 2.0, 3.0});
  v.setGeneralVelocity(OxGeneralMotion(OxVector(1, 0, 0), OxVector(0, 0, 1)));
  s.setIndividualVelocityState(1, v);
  // A quarter turn about z turns both parts.
  s.rotateIndividualBaseVelocity(1, OxOrientation(std::cos(M_PI / 4), 0, 0, std::sin(M_PI / 4)));
  OxGeneralMotion const& turned = s.state().velocityStates()[1].generalVelocity();
  EXPECT_TRUE(turned.linear().approxEq(OxVector(0, 1, 0), 1e-12));
  EXPECT_TRUE(turned.angular().approxEq(OxVector(0, 0, 1), 1e-12));
  // Zeroing clears the values but must keep the three joint entries, or the state would no longer
  // fit its manipulator.
  s.zeroIndividualVelocityState(1);
  EXPECT_TRUE(s.state().velocityStates()[1].generalVelocity() == OxGeneralMotion());
  EXPECT_EQ(3u, s.state().velocityStates()[1].jointVelocities().size());
  EXPECT_EQ(0.0, s.state().velocityStates()[1].jointVelocities()[2].value());

  // A new compatible state replaces the one set above: joint 2 held 0.7 and now holds the filler
  // 1e-9.
  s.addCompatibleState();
  EXPECT_EQ(1e-9, s.state().positionStates()[1].jointPositions()[2].value());
  EXPECT_EQ(0.0, s.state().time());
}

TEST(OxStatedSystem, MidpointStateAndScaling) {
  OxStatedSystem s;
  s.setFromManipulator(chain("a", {false, true}, -1.0, 3.0));
  // Time, placement and one rate are moved away from their defaults first, so that the checks
  // after setToMidpointState show a real reset.
  OxManipulatorSystemState moved = s.state();
  moved.setTime(4.0);
  moved.positionStates()[0].coordSysXForm().setTranslationX(2.0);
  moved.velocityStates()[0].jointVelocities()[0].value() = 1.0;
  s.setState(moved);
  s.setToMidpointState();
  EXPECT_EQ(0.0, s.state().time());
  // The midpoint of the limits [-1, 3] is (-1 + 3) / 2 = 1, for the rotational and the prismatic
  // joint alike.
  EXPECT_EQ(1.0, s.state().positionStates()[0].jointPositions()[0].value());
  EXPECT_EQ(1.0, s.state().positionStates()[0].jointPositions()[1].value());
  EXPECT_TRUE(s.state().positionStates()[0].coordSysXForm() == OxCoordinateSystemTransformation());
  EXPECT_EQ(0.0, s.state().velocityStates()[0].jointVelocities()[0].value());

  // Rotational joint 0 keeps its values, prismatic joint 1 doubles.
  s.setIndividualPositionState(0, OxStatedScene::positionAt(OxVector(), {0.3, 0.3}));
  s.setIndividualVelocityState(0, velocityWith({0.5, 0.5}));
  OxStatedSystem const before(s);
  // Scaling affects lengths, not angles. With factor 2 the prismatic position goes from 0.3 to 0.6
  // and its rate from 0.5 to 1.0, while the rotational joint keeps 0.3 and 0.5.
  EXPECT_TRUE(s.scaleManipulatorBy(0, 2.0));
  EXPECT_DOUBLE_EQ(0.3, s.state().positionStates()[0].jointPositions()[0].value());
  EXPECT_DOUBLE_EQ(0.6, s.state().positionStates()[0].jointPositions()[1].value());
  EXPECT_DOUBLE_EQ(0.5, s.state().velocityStates()[0].jointVelocities()[0].value());
  EXPECT_DOUBLE_EQ(1.0, s.state().velocityStates()[0].jointVelocities()[1].value());
  EXPECT_FALSE(s.system() == before.system());
  EXPECT_TRUE(before.state().positionStates()[0].jointPositions()[1].value() == 0.3);
  // Index 1 is one past the only manipulator, and the call must report this by returning false.
  EXPECT_FALSE(s.scaleManipulatorBy(1, 2.0));
}

TEST(OxStatedSystem, AddingExchangingAndDeletingManipulators) {
  OxStatedSystem s = twoArms();
  ASSERT_EQ(2u, s.system().numberOfManipulators());
  EXPECT_EQ(3u, s.jointDof(1));
  EXPECT_EQ(3u, s.state().positionStates()[1].jointPositions().size());
  EXPECT_EQ(2u, s.deformationStates().size());

  OxSphere sphere;
  sphere.setRadius(0.5);
  // The return value is the index of the new manipulator, which is the old count, 2. A bare shape
  // has no joints, so its position state consists of a placement alone.
  unsigned int const index =
      s.addShapeAsManipulator(sphere, OxCoordinateSystemTransformation(OxVector(0, 1, 0)), "ball");
  EXPECT_EQ(2u, index);
  EXPECT_EQ(3u, s.system().numberOfManipulators());
  EXPECT_EQ(0u, s.jointDof(2));
  EXPECT_TRUE(s.state().positionStates()[2].coordSysXForm() ==
              OxCoordinateSystemTransformation(OxVector(0, 1, 0)));
  EXPECT_EQ(3u, s.deformationStates().size());

  // Bad index of the states: false before anything is un-shared.
  OxStatedSystem copy(s);
  s.resetIsSystemModified();
  // Index 3 equals the number of states and is therefore refused. `copy` still shares the system
  // here, so an unchanged address proves that the check comes before the un-sharing.
  EXPECT_FALSE(s.exchangeManipulator(3, chain("x", {}), OxPositionState(), OxVelocityState()));
  EXPECT_EQ(&s.system(), &copy.system());
  EXPECT_FALSE(s.isSystemModified());

  // "b" with three joints gives way to "x" with one, so the position state at that index must
  // shrink to one joint. `copy` keeps "b".
  EXPECT_TRUE(s.exchangeManipulator(1, chain("x", {true}), OxPositionState(), OxVelocityState()));
  EXPECT_EQ("x", s.system().manipulators()[1].label());
  EXPECT_EQ(1u, s.state().positionStates()[1].jointPositions().size());
  EXPECT_EQ("b", copy.system().manipulators()[1].label());

  // An unknown label: -1, but un-shared and marked.
  OxStatedSystem other(s);
  s.resetIsSystemModified();
  // Unlike the refused exchange above, a deletion that finds nothing has already taken its own
  // system and set the flag, so callers cannot read the flag as proof of a change.
  EXPECT_EQ(-1, s.deleteManipulator("nobody"));
  EXPECT_NE(&s.system(), &other.system());
  EXPECT_TRUE(s.isSystemModified());

  // The velocities behind the deleted manipulator move down with it.
  OxVelocityState ballVelocity;
  ballVelocity.setGeneralVelocity(OxGeneralMotion(OxVector(0, 0, -2), OxVector(1, 0, 0)));
  s.setIndividualVelocityState(2, ballVelocity);
  // The return value is the index the manipulator had. The ball moves from index 2 to 1, and its
  // placement, velocity and deformation state must move with it.
  EXPECT_EQ(1, s.deleteManipulator("x"));
  EXPECT_EQ(s.state().velocityStates()[1].generalVelocity(), ballVelocity.generalVelocity());
  EXPECT_EQ(2u, s.system().numberOfManipulators());
  EXPECT_EQ(2u, s.state().positionStates().size());
  EXPECT_EQ(2u, s.state().velocityStates().size());
  EXPECT_TRUE(s.state().positionStates()[1].coordSysXForm() ==
              OxCoordinateSystemTransformation(OxVector(0, 1, 0)));
  EXPECT_EQ(2u, s.deformationStates().size());

  // `s` holds "a" and "ball" and `copy` holds "a", "b" and "ball", so the merge gives 2 + 3 = 5
  // and repeated labels are accepted.
  EXPECT_TRUE(s.mergeWith(copy));
  EXPECT_EQ(5u, s.system().numberOfManipulators());
  EXPECT_EQ(5u, s.state().positionStates().size());
  // Source and target are the same object here, so the source grows while it is read. The result
  // must be exactly double, 10, which requires the merge to work from the size at the start.
  EXPECT_TRUE(s.mergeWith(s));
  EXPECT_EQ(10u, s.system().numberOfManipulators());
  EXPECT_EQ(10u, s.state().positionStates().size());
}

TEST(OxStatedSystem, OneManipulatorSequenceAndSystemSetters) {
  OxStatedSystem s;
  // The reference leads into the system held by `s`, so the manipulator is built in place.
  // finalizeOneManipulator has to follow, since the states can only be fitted once the links are
  // there.
  OxIndividualManipulator& m = s.clearAndInitializeForOneManipulator();
  m.setLabel("built");
  m.addChild(chain("tmp", {true}).childLinks()[0]);
  s.finalizeOneManipulator();
  ASSERT_EQ(1u, s.system().numberOfManipulators());
  EXPECT_EQ("built", s.system().manipulators()[0].label());
  EXPECT_EQ(1u, s.state().positionStates()[0].jointPositions().size());
  // The position after finalizing is 1.0, the midpoint of the limits [-1, 3], and not the filler
  // 1e-9.
  EXPECT_EQ(1.0, s.state().positionStates()[0].jointPositions()[0].value());

  OxManipulatorSystem system;
  system.addManipulator(chain("q", {false, false}));
  OxStatedSystem t;
  t.setFromSystem(system);
  EXPECT_TRUE(t.system() == system);
  EXPECT_EQ(2u, t.state().positionStates()[0].jointPositions().size());
  // Ownership of this object passes to `t` in setAndDeleteSystemPointer, so the test must not
  // delete it. The address check shows that the object itself is taken over and not a copy.
  auto* owned = new OxManipulatorSystem(system);
  owned->addManipulator(chain("r", {}));
  t.setAndDeleteSystemPointer(owned);
  EXPECT_EQ(owned, &t.system());
  EXPECT_EQ(2u, t.deformationStates().size());
  // The "system" element follows the new pointer.
  std::string text;
  ASSERT_TRUE(t.writeToBuffer(text, OxStatedSystem::classToken()));
  EXPECT_NE(std::string::npos, text.find(">r<")) << text;
}

TEST(OxStatedSystem, ShapeKeysAlphaAndEquality) {
  OxStatedSystem s = twoArms();
  // The same key twice and a null key leave one entry: duplicates and null keys are dropped on
  // insertion.
  s.addModifiedShapeKeyVec(OxShapeStateCacheKey(0, 1, 0));
  s.addModifiedShapeKeyVec(OxShapeStateCacheKey(0, 1, 0));
  s.addModifiedShapeKeyVec(OxShapeStateCacheKey::nullObject());
  EXPECT_EQ(1u, s.modifiedShapeKeyVec().size());

  {
    Ox::PrintCapture capture;
    OxStatedSystem const before(s);
    // There is no manipulator 7. A key that finds no shape must leave the object equal to its
    // earlier copy and print nothing.
    s.changeAmbientAlpha(OxShapeStateCacheKey(7, 0, 0), 0.5);
    EXPECT_EQ(0, capture.count());
    EXPECT_TRUE(s == before);
  }
  OxSphere sphere;
  sphere.setRadius(0.25);
  unsigned int const ball = s.addShapeAsManipulator(sphere, OxCoordinateSystemTransformation(), "ball");
  OxShapeStateCacheKey const key(static_cast<int>(ball), -2, 0);
  // Later lines dereference the shape found by this key, so the test stops here if there is none.
  ASSERT_NE(nullptr, s.shapeByKey(key));
  {
    Ox::PrintCapture capture;
    s.changeDiffuseAlpha(key, 0.25);
    // An alpha that was not set before is reported as 0. The second call must report 0.25 as the
    // old value, which shows that the first one was really stored.
    EXPECT_EQ("\noxDiffuseAlpha: 0.000000\n\nNew Alpha: 0.250000\n", capture.text());
    capture.clear();
    s.changeDiffuseAlpha(key, 0.75);
    EXPECT_EQ("\noxDiffuseAlpha: 0.250000\n\nNew Alpha: 0.750000\n", capture.text());
  }
  OxDataMap entry;
  // The alpha is kept per surface, in a map entry under the string key "0", and is read back from
  // there to check the stored number itself.
  ASSERT_TRUE(s.shapeByKey(key)->surfaces().lookup(OxXmlBasicType<std::string>(std::string("0")), entry));
  double alpha = 0.0;
  EXPECT_TRUE(entry.lookup("oxDiffuseAlpha", alpha));
  EXPECT_EQ(0.75, alpha);
  EXPECT_EQ(nullptr, s.shapeByKey(OxShapeStateCacheKey(0, 9, 0)));

  OxStatedSystem t(s);
  t.resetIsSystemModified();
  // `s` now has its own system and a set flag, while `t` has the old system and a clear flag. They
  // must still be equal, because equality goes by content and not by address or by the modified
  // flag.
  s.aboutToModifySystem();
  EXPECT_TRUE(s == t);
  // NaN is unequal to itself, so even a fresh copy must compare unequal. This fails if equality
  // skips the alpha or takes a shortcut for objects sharing a system.
  t.setTransparencyAlpha(std::numeric_limits<double>::quiet_NaN());
  OxStatedSystem u(t);
  EXPECT_FALSE(t == u);
  // The alpha goes back to the default that `s` has, which leaves the transparent display as the
  // difference under test.
  u.setTransparencyAlpha(0.0);
  u.setIsTransparentDisplay(true);
  EXPECT_FALSE(u == s);
  OxStatedSystem w(s);
  w.setSelectedShapeKeyVector({key});
  EXPECT_FALSE(w == s);
}

TEST(OxStatedSystem, TheSystemElementFollowsTheHeldSystem) {
  OxStatedSystem a;
  a.setFromManipulator(chain("first", {false}));
  std::string text;
  // The first write makes the object set up its XML elements, so the assignment below meets an
  // element that already refers to the "first" system.
  ASSERT_TRUE(a.writeToBuffer(text, OxStatedSystem::classToken()));
  EXPECT_NE(std::string::npos, text.find(">first<"));

  // Assigned after registration: the element designates the new system.
  OxStatedSystem other;
  other.setFromManipulator(chain("second", {true}));
  a = other;
  ASSERT_TRUE(a.writeToBuffer(text, OxStatedSystem::classToken()));
  EXPECT_NE(std::string::npos, text.find(">second<"));
  EXPECT_EQ(std::string::npos, text.find(">first<"));

  // Reading into a holder that shares leaves the other holders alone.
  OxStatedSystem source;
  source.setFromManipulator(chain("third", {false, false}));
  std::string third;
  ASSERT_TRUE(source.writeToBuffer(third, OxStatedSystem::classToken()));
  // `a` and `other` share one system at this point. Reading must give `a` a system of its own, or
  // "third" would also appear in `other`.
  ASSERT_TRUE(a.readFromBuffer(third));
  EXPECT_EQ("third", a.system().manipulators()[0].label());
  EXPECT_EQ("second", other.system().manipulators()[0].label());
  EXPECT_TRUE(a == source);
  ASSERT_TRUE(a.writeToBuffer(text, OxStatedSystem::classToken()));
  EXPECT_EQ(third, text);
}

TEST(OxStatedSystem, EveryEditingOperationUnsharesFirst) {
  struct Case {
    char const* name;
    std::function<void(OxStatedSystem&)> edit;
  };
  // Several of these edits may leave the content as it was, such as setting a default environment
  // where the default is already held. They must un-share and set the flag all the same.
  Case const cases[] = {
      {"setSystem", [](OxStatedSystem& s) { s.setSystem(OxManipulatorSystem()); }},
      {"setFromManipulator", [](OxStatedSystem& s) { s.setFromManipulator(chain("z", {})); }},
      {"addManipulator",
       [](OxStatedSystem& s) { s.addManipulator(chain("z", {}), OxPositionState(), OxVelocityState()); }},
      {"exchangeManipulator",
       [](OxStatedSystem& s) {
         s.exchangeManipulator(0, chain("z", {}), OxPositionState(), OxVelocityState());
       }},
      {"deleteManipulator", [](OxStatedSystem& s) { s.deleteManipulator("a"); }},
      {"mergeWith", [](OxStatedSystem& s) { s.mergeWith(OxStatedSystem(s)); }},
      {"setEnvironment", [](OxStatedSystem& s) { s.setEnvironment(OxSystemEnvironment()); }},
      {"setCollisionExclusionMap",
       [](OxStatedSystem& s) { s.setCollisionExclusionMap(OxSystemCollisionExclusionMap()); }},
      {"truncateValues", [](OxStatedSystem& s) { s.truncateValues(1e-3); }},
      {"findAndConvertToReferences", [](OxStatedSystem& s) { s.findAndConvertToReferences(); }},
      {"setJointLimit", [](OxStatedSystem& s) { s.setJointLimit(1, "b-link-0", false, 2.0); }},
      {"replaceLinkProperties",
       [](OxStatedSystem& s) { s.replaceLinkProperties(1, "b-link-0", OxManipulatorLink(), false); }},
      {"setSurfacesByKey",
       [](OxStatedSystem& s) {
         s.setSurfacesByKey(OxShapeStateCacheKey(0, 0, 0), OxStatedSystem::SurfaceMap());
       }},
      {"scaleManipulatorBy", [](OxStatedSystem& s) { s.scaleManipulatorBy(0, 2.0); }},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    OxStatedSystem a = twoArms();
    a.resetIsSystemModified();
    // A separate system object keeps the contents for comparison. The address of the system in `a`
    // alone would not reveal an edit written through to shared data.
    OxManipulatorSystem const before(a.system());
    OxStatedSystem b(a);
    OxManipulatorSystem const* held = &a.system();
    c.edit(b);
    EXPECT_NE(held, &b.system());
    EXPECT_EQ(held, &a.system());
    EXPECT_EQ(0, a.systemShareCount());
    EXPECT_TRUE(b.isSystemModified());
    EXPECT_FALSE(a.isSystemModified());
    EXPECT_TRUE(a.system() == before);
    // Copies carry the flag over.
    OxStatedSystem c2(b);
    EXPECT_TRUE(c2.isSystemModified());
  }
}

TEST(OxStatedSystem, DetachTakesEverythingOfItsOwn) {
  OxStatedSystem a = twoArms();
  a.resetIsSystemModified();
  OxStatedSystem b(a);
  b.detach();
  EXPECT_NE(&a.system(), &b.system());
  EXPECT_NE(&a.deformationStates(), &b.deformationStates());
  EXPECT_EQ(0, a.systemShareCount());
  EXPECT_EQ(0, b.systemShareCount());
  EXPECT_EQ(0, b.deformationShareCount());
  // Sharing has two levels: stated systems share a system object, and system objects can share
  // their manipulator list. detach must separate both, while aboutToModifySystem is tested above
  // for the first.
  EXPECT_FALSE(a.system().sharesManipulatorsWith(b.system()));
  EXPECT_TRUE(a == b);
  // Detaching changes ownership and not content, so it must leave the modified flag clear.
  EXPECT_FALSE(b.isSystemModified());
  // A sole owner whose system shares its list with another system object
  // takes a list of its own too.
  OxManipulatorSystem outside;
  outside.addManipulator(chain("o", {false}));
  OxStatedSystem c;
  // `c` is the sole holder of its system, but the manipulator list inside is shared with
  // `outside`. A share count of 0 is thus not enough for detach to conclude that there is nothing
  // to copy.
  c.setSystem(outside);
  c.detach();
  EXPECT_FALSE(c.system().sharesManipulatorsWith(outside));
  EXPECT_TRUE(c.system() == outside);
}

// The working shapes of the deformation states survive un-sharing and
// detaching: a holder that takes its own states goes on from the
// deformation reached, and the other holders keep theirs.
TEST(OxStatedSystem, OwnDeformationStatesKeepTheWorkingShapes) {
  unsigned int const base = 0xFFFFFFFEu;
  OxSphere soft;
  soft.setRadius(0.5);
  soft.setDeformable(true);
  OxIndividualManipulator body;
  body.setShape(soft);
  OxStatedSystem a;
  a.addManipulator(body, OxPositionState(), OxVelocityState());
  // The working shapes are created here from the shapes in the system, so this must come before
  // any dent.
  a.initializeDeformationStates();
  // The identifier is read once from `a` and then used for `b` and `c`, which works only if
  // copying and detaching keep it.
  unsigned int const id = a.system().manipulators()[0].getNthNonBoundingShape(0)->proximityDatabaseIndex();
  // A missing working shape gives -1, which matches no expected radius, so a lost shape shows up
  // as a failed comparison and not as a null dereference.
  auto radius = [&](OxStatedSystem const& s) {
    auto const* w = dynamic_cast<OxSphere const*>(s.deformationStates()[0].getDeformableShape(base, id));
    return w ? w->radius() : -1.0;
  };
  auto dent = [&](OxStatedSystem& s, double r) {
    // Takes own deformation states before writing. Without this the new radius would show in every
    // holder that shares them.
    s.aboutToModifyDeformationState();
    if (auto* w = dynamic_cast<OxSphere*>(s.deformationStates()[0].getDeformableShape(base, id)))
      w->setRadius(r);
  };
  dent(a, 0.4);
  OxStatedSystem b(a);
  ASSERT_EQ(1, b.deformationShareCount());
  // Un-sharing must carry over the radius reached and not start again from the sphere's original
  // 0.5. `b` then goes to 0.3 while `a` stays at 0.4.
  dent(b, 0.3);
  EXPECT_EQ(0, b.deformationShareCount());
  EXPECT_EQ(radius(b), 0.3);
  EXPECT_EQ(radius(a), 0.4);

  OxStatedSystem c(b);
  c.detach();
  EXPECT_EQ(radius(c), 0.3);
  OxDeformationState::LinkVector const& entries = c.deformationStates()[0].deformableManipulatorLinkVector();
  // The body has no joints, so its only entry is the one for the manipulator itself.
  ASSERT_EQ(entries.size(), 1u);
  // The entries point into the detached system, no longer into b's.
  EXPECT_EQ(entries[0].pLink(), &c.system().manipulators()[0]);
  EXPECT_NE(&c.system(), &b.system());
  dent(c, 0.2);
  EXPECT_EQ(radius(b), 0.3);
}

namespace {

/// Whether every deformation entry names its link in the stated system's
/// own system (the base entry last).
bool deformationNamesHeldLinks(OxStatedSystem const& s) {
  auto const& manipulators = s.system().manipulators();
  // The sizes are compared first because the loop indexes both vectors with the same i.
  if (s.deformationStates().size() != manipulators.size()) return false;
  for (unsigned int i = 0; i < manipulators.size(); ++i) {
    OxIndividualManipulator const& m = manipulators[i];
    OxDeformationState::LinkVector const& entries =
        s.deformationStates()[i].deformableManipulatorLinkVector();
    // A manipulator with n joints needs n + 1 entries: 0 to n - 1 name its links in order and
    // entry n names the manipulator. For "b" that is three links and then the base, four in all.
    if (entries.size() != m.jointDof() + 1) return false;
    for (unsigned int k = 0; k < entries.size(); ++k)
      if (entries[k].pLink() != (k < m.jointDof() ? m.linkByIndex(k) : &m)) return false;
  }
  return true;
}

}  // namespace

// The edits that keep the deformation reached change the links in a list
// of the system's own: the entries follow them there, also when the list
// they were made in goes away with the other holders.
TEST(OxStatedSystem, DeformationEntriesFollowTheLinksOfAnEditedSystem) {
  struct Case {
    char const* name;
    std::function<void(OxStatedSystem&)> edit;
  };
  // These edits keep the existing deformation states instead of building new ones, so the link
  // pointers in the entries have to be moved to the edited list.
  Case const cases[] = {
      {"truncateValues", [](OxStatedSystem& s) { s.truncateValues(1e-3); }},
      {"setJointLimit", [](OxStatedSystem& s) { s.setJointLimit(1, "b-link-0", false, 2.0); }},
      {"replaceLinkProperties",
       [](OxStatedSystem& s) { s.replaceLinkProperties(1, "b-link-0", OxManipulatorLink(), false); }},
      {"setSurfacesByKey",
       [](OxStatedSystem& s) {
         s.setSurfacesByKey(OxShapeStateCacheKey(0, 0, 0), OxStatedSystem::SurfaceMap());
       }},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    OxStatedSystem edited;
    {
      // `shared` ends with this block. Entries still pointing into its list would then refer to
      // destroyed links, which the check after the block detects by comparing addresses with the
      // links that `edited` holds.
      OxStatedSystem const shared = twoArms();
      edited = shared;
      c.edit(edited);
      EXPECT_TRUE(deformationNamesHeldLinks(shared));
    }
    EXPECT_TRUE(deformationNamesHeldLinks(edited));
    EXPECT_EQ(edited.deformationStates()[1].getOriginalShape(0, 0),
              edited.system().manipulators()[1].linkByIndex(0)->shapeByIndex(0));
    // A system object of the caller's that shares the list.
    OxStatedSystem held;
    {
      OxManipulatorSystem const outside = twoArms().system();
      // `held` has no other stated system beside it, but its list is shared with `outside`. The
      // edit must recognise this second kind of sharing and move the entries as well.
      held.setSystem(outside);
      c.edit(held);
    }
    EXPECT_TRUE(deformationNamesHeldLinks(held));
  }
}

// Copies of one stated system made and dropped on several threads at once
// (the counts are atomic), each thread detaching its copy before working on
// it; the original keeps its system and ends as the sole owner.
TEST(OxStatedSystemThreads, CopiesAndDetachedCopiesOnSeveralThreads) {
  OxStatedSystem const original = twoArms();
  OxManipulatorSystem const* held = &original.system();
  unsigned int const threads = 6;
  // Sized before the threads start, so the vector does not reallocate and each thread writes only
  // its own element. Workers count failures, and the main thread checks them after joining.
  std::vector<int> failures(threads, 0);
  std::vector<std::thread> workers;
  for (unsigned int t = 0; t < threads; ++t) {
    OxStatedSystem handed(original);
    // Detached on the main thread before the worker gets its copy, so the edits in the thread work
    // on data separate from that of `original`.
    handed.detach();
    // `t` is captured by value because the loop changes it. `original` and `failures` are captured
    // by reference and outlive the threads, which are joined below. `mutable` is needed because
    // the thread edits its captured copy.
    workers.emplace_back([t, &original, &failures, handed]() mutable {
      for (int round = 0; round < 40; ++round) {
        OxStatedSystem shared(original);
        OxStatedSystem second = shared;
        if (second.system().numberOfManipulators() != 2) ++failures[t];
        OxSystemEnvironment environment;
        // The vector differs for each thread and round, for example (0, 11.8, 5) for thread 2 in
        // round 5, so an environment written by another thread would fail the comparison.
        environment.setUpGravityVector(OxVector(0, 9.8 + t, round));
        handed.setEnvironment(environment);
        if (!(handed.environment() == environment)) ++failures[t];
        handed.addManipulator(chain("extra", {true}), OxPositionState(), OxVelocityState());
        // "extra" is added behind the two arms and so must be deleted at index 2. Each round ends
        // with two manipulators and two position states, and a leftover entry would pile up over
        // the rounds.
        if (handed.deleteManipulator("extra") != 2) ++failures[t];
        if (handed.state().positionStates().size() != 2) ++failures[t];
      }
      OxStatedSystem again(handed);
      again.detach();
      // This last edit is made on a further detached copy. The final limit check expects -1.0 in
      // `original`, so -0.5 must not reach it.
      again.setJointLimit(0, "a-link-0", true, -0.5);
    });
  }
  // The counters may be read only after the join, which also guarantees that the copies made
  // inside the threads are gone before the share counts are expected to be 0.
  for (std::thread& w : workers) w.join();
  for (unsigned int t = 0; t < threads; ++t) EXPECT_EQ(0, failures[t]) << "thread " << t;
  EXPECT_EQ(held, &original.system());
  EXPECT_EQ(0, original.systemShareCount());
  EXPECT_EQ(0, original.deformationShareCount());
  EXPECT_TRUE(original.environment() == OxSystemEnvironment());
  EXPECT_DOUBLE_EQ(-1.0, original.system().manipulators()[0].linkByIndex(0)->jointActuator().lowerLimit());
}

}  // namespace
