/*
 * Feeds controller systems small stated arms and reads the sensed joint state back out of the
 * torques. The helpers build the systems and sigma lists, while TwoArms supplies the actual and
 * desired states that most tests share. From there the tests go through the pairing of controllers
 * with manipulators, sensor noise, the older document form, merging, and the container that
 * forwards to a system. Tests that draw random scatter seed OxRandom first, so their statistical
 * bounds meet the same samples on every run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "foundCore/oxPrint.h"
#include "foundCore/oxRandom.h"
#include "simulation/control/oxFeedforwardManipJointController.h"
#include "simulation/control/oxIndividualJointController.h"
#include "simulation/control/oxJointControllerSystem.h"
#include "simulation/control/oxJointControllerSystemContainer.h"
#include "simulation/dynamics/oxManipulatorControlInput.h"
#include "simulation/oxSimTokens.h"
#include "tests/simulation/oxJointControlFixture.h"
#include "tests/support/oxCompoundRegistrationCheck.h"

namespace {

using namespace OxJointControlTest;
typedef OxJointControllerSystem System;
typedef OxXmlVectorType<OxManipulatorTorque> Torques;

/// A gravity-free controller whose torque on joint 0 is qd - q and on joint
/// 1 is vd - v, so that the torques show the state the controller saw.
OxManipulatorJointController revealing() {
  OxManipulatorJointController c;
  OxManipulatorJointController::CollectionMap map;
  // The keys must equal the labels that labelledArm gives its links, or the joint gets no servo.
  // With TwoArms' values joint 0 yields 1 * (0 - 0.5) = -0.5 and joint 1 yields 1 * (0 - (-0.25))
  // = 0.25, the pair (-0.5, 0.25) that the tests expect. The controller still compensates gravity,
  // so these pure values also need a stated system whose gravity is zero.
  map.add(OxXmlBasicType<std::string>("link-0"), explicitServo(1.0, 0.0));
  map.add(OxXmlBasicType<std::string>("link-1"), explicitServo(0.0, 1.0));
  c.setJointControllerCollection(map);
  return c;
}

// The place in the list decides the pairing: controller i drives manipulator i of the stated
// system.
System systemOf(std::vector<OxManipulatorJointController> const& controllers) {
  OxManipulatorJointControllerVector vector;
  for (OxManipulatorJointController const& c : controllers) vector.pushBack(c);
  System system;
  system.setVariableManipulatorJointControllers(vector);
  return system;
}

// The outer index is the manipulator and the inner one the joint. An empty inner list is kept as
// an empty row, so the rows after it stay with their manipulators.
System::SigmaLists sigmaLists(std::vector<std::vector<double> > const& lists) {
  System::SigmaLists out;
  for (std::vector<double> const& list : lists) {
    System::RealVector r;
    for (double s : list) r.pushBack(OxXmlBasicType<double>(s));
    out.pushBack(r);
  }
  return out;
}

/// Two two-joint arms without gravity at rest at (0.5, -0.5), desired at 0.
struct TwoArms {
  OxIndividualManipulator arm = labelledArm({1.0, 1.0});
  OxPositionState q = positions(reals({0.5, -0.5}));
  OxVelocityState v = velocities(reals({0.25, -0.25}));
  // Three arms are stated but desired holds targets for two, which leaves the last arm
  // uncontrolled. The initialiser reads arm, q and v, so those members must stay declared above
  // this one.
  OxStatedSystem stated = statedSystem({arm, arm, arm}, {q, q, q}, {v, v, v}, OxVector(0, 0, 0));
  OxManipulatorSystemState desired =
      systemState({positions(reals({0.0, 0.0})), positions(reals({0.0, 0.0}))},
                  {velocities(reals({0.0, 0.0})), velocities(reals({0.0, 0.0}))});
};

TEST(OxJointControllerSystem, ControlsTheFirstManipulators) {
  TwoArms const a;
  System const system = systemOf({revealing(), revealing()});
  Torques torques;
  // One leftover torque goes in to show that the list grows to the number of stated manipulators,
  // here from 1 to 3, and that old values of controlled arms are overwritten.
  torques.pushBack(torqueOf(reals({7.0})));
  system.calculateControlTorques(a.stated, a.desired, torques);
  ASSERT_EQ(torques.size(), 3u);
  EXPECT_EQ(torques[0].jointTorques(), reals({-0.5, 0.25}));
  EXPECT_EQ(torques[1].jointTorques(), reals({-0.5, 0.25}));
  // Manipulator 2 has neither a controller nor a desired state, so its new entry is there but
  // holds no joint torques.
  EXPECT_EQ(torques[2].jointTorques().size(), 0u);

  // One desired state: only manipulator 0, and the stored sigmas stay.
  System noisy = systemOf({revealing(), revealing(), revealing()});
  // The lists are uneven on purpose: manipulators 1 and 2 have fewer sigmas than joints, and the
  // velocity lists lack a row for manipulator 2. The comparison with the earlier copy would show
  // any padding of them during the calculation.
  noisy.setJointPositionOneSigmas(sigmaLists({{0.0, 0.0}, {0.0}, {0.0}}));
  noisy.setJointVelocityOneSigmas(sigmaLists({{0.0, 0.0}, {0.0}}));
  noisy.setSensorNoiseFlag(true);
  System const before = noisy;
  OxManipulatorSystemState one = a.desired;
  // Just the position states shrink, and two desired velocity states remain. The shorter of the
  // two lists therefore limits how many manipulators are controlled.
  one.positionStates().resize(1);
  Torques other;
  other.pushBack(torqueOf(reals({1.0})));
  other.pushBack(torqueOf(reals({2.0})));
  noisy.calculateControlTorques(a.stated, one, other);
  EXPECT_EQ(other[0].jointTorques(), reals({-0.5, 0.25})) << "zero sigmas sense the actual values";
  // An entry that was in the list before the call and has no desired state keeps its torque, 2.0
  // here, instead of being cleared.
  EXPECT_EQ(other[1].jointTorques(), reals({2.0}));
  EXPECT_EQ(noisy, before);
  EXPECT_EQ(noisy.jointPositionOneSigmas().size(), 3u);
}

// No sigma lists are set, so the scatter measured here comes from the system's defaults. They are
// recovered from the mean and standard deviation of 4000 sensed values.
TEST(OxJointControllerSystem, NoiseDefaultsScatterTheSensedJoints) {
  TwoArms const a;
  System system = systemOf({revealing()});
  system.setSensorNoiseFlag(true);
  OxRandom::seed(41);
  unsigned int const samples = 4000;
  double sum[2] = {0, 0}, squares[2] = {0, 0};
  Torques torques;
  for (unsigned int k = 0; k < samples; ++k) {
    system.calculateControlTorques(a.stated, a.desired, torques);
    // Sensed q0 = -torque0, sensed v1 = -torque1.
    double const sensed[2] = {-torques[0].jointTorques()[0].value(), -torques[0].jointTorques()[1].value()};
    // These are joint 0's position and joint 1's velocity, the two values the controller reveals.
    // A torque of -0.62 on joint 0, for instance, means a sensed 0.62, which is 0.12 above the
    // actual 0.5.
    double const actual[2] = {0.5, -0.25};
    for (unsigned int j = 0; j < 2; ++j) {
      sum[j] += sensed[j] - actual[j];
      squares[j] += (sensed[j] - actual[j]) * (sensed[j] - actual[j]);
    }
  }
  // The default deviations, 0.1 for positions and 0.5 for velocities.
  double const sigmas[2] = {0.1, 0.5};
  for (unsigned int j = 0; j < 2; ++j) {
    double const mean = sum[j] / samples;
    double const sd = std::sqrt(squares[j] / samples - mean * mean);
    // The bound is four standard errors of the mean: 4 * 0.1 / sqrt(4000), about 0.0063, for the
    // position, and about 0.032 for the velocity.
    EXPECT_NEAR(mean, 0.0, 4.0 * sigmas[j] / std::sqrt(double(samples)));
    EXPECT_NEAR(sd, sigmas[j], 0.05 * sigmas[j]);
  }
  // The defaults are applied during the calculation without being stored, so the sigma lists stay
  // empty and the system compares and writes as before.
  EXPECT_EQ(system.jointPositionOneSigmas().size(), 0u);

  // Noise off: exactly the actual state.
  system.setSensorNoiseFlag(false);
  system.calculateControlTorques(a.stated, a.desired, torques);
  EXPECT_EQ(torques[0].jointTorques(), reals({-0.5, 0.25}));
}

TEST(OxJointControllerSystem, SensedStatesKeepTheActualBase) {
  // A free-base arm rotated about x: gravity compensation depends on where
  // the base really is, and with zero sigmas the noisy path must agree.
  OxIndividualManipulator arm = labelledArm({1.0, 1.0});
  arm.setIsFixedBase(false);
  OxPositionState q = positions(reals({0.4, 0.3}));
  // The orientation holds the cosine and sine of half the angle, so 0.6 means a turn of 1.2 rad.
  // It tilts the arm against the y-directed gravity.
  q.coordSysXForm() =
      OxCoordinateSystemTransformation(OxVector(1, 2, 3), OxOrientation(std::cos(0.6), std::sin(0.6), 0, 0));
  OxVelocityState v = velocities(reals({0.0, 0.0}));
  v.generalVelocity() = OxGeneralMotion(OxVector(0.1, 0, 0), OxVector(0, 0.2, 0));
  OxStatedSystem const stated = statedSystem({arm}, {q}, {v});
  // Desired and actual states are equal and the controller has no servos, so the torques consist
  // of gravity compensation alone.
  OxManipulatorSystemState const desired = systemState({q}, {v});
  System system = systemOf({OxManipulatorJointController()});
  Torques quiet, sensed;
  system.calculateControlTorques(stated, desired, quiet);
  system.setSensorNoiseFlag(true);
  system.setJointPositionOneSigmas(sigmaLists({{0.0, 0.0}}));
  system.setJointVelocityOneSigmas(sigmaLists({{0.0, 0.0}}));
  system.calculateControlTorques(stated, desired, sensed);
  ASSERT_EQ(sensed[0].jointTorques().size(), 2u);
  // Exact equality is intended. If sensing rebuilt the position state without its base transform,
  // gravity would act on an unrotated arm and the two results would differ.
  EXPECT_EQ(sensed[0].jointTorques(), quiet[0].jointTorques());
}

TEST(OxJointControllerSystem, AddSensorNoiseFallsBackToOne) {
  System const system;
  System::RealVector out;
  OxRandom::seed(7);
  // Three values meet a list with one sigma. The output takes its length from the values, and the
  // zero sigma passes the first of them through unchanged.
  system.addSensorNoise(reals({1.0, 2.0, 3.0}), reals({0.0}), out);
  ASSERT_EQ(out.size(), 3u);
  EXPECT_EQ(out[0].value(), 1.0);
  // Entries beyond the sigma list scatter with deviation 1.
  double spread = 0.0;
  // The inputs are zero, so each output is the noise itself. 2000 calls with two values give the
  // 4000 squares that are averaged below.
  for (unsigned int k = 0; k < 2000; ++k) {
    system.addSensorNoise(reals({0.0, 0.0}), reals({}), out);
    spread += out[0].value() * out[0].value() + out[1].value() * out[1].value();
  }
  EXPECT_NEAR(std::sqrt(spread / 4000.0), 1.0, 0.05);
}

TEST(OxJointControllerSystem, OldFormBecomesFeedforwardControllers) {
  OxXmlVectorType<OxManipulatorJointController> old;
  old.pushBack(OxManipulatorJointController::testObject());
  old.pushBack(OxManipulatorJointController());
  std::string const oldPart = documentOf(old, OxSim::OxManipulatorJointControllersToken);
  std::string document = documentOf(System(), System::classToken());
  // Put the old form's element inside the system's root element.
  std::string body = oldPart.substr(oldPart.find("<", oldPart.find("?>") + 2));
  // Searching backwards finds the root's end tag, and inserting there makes the old element the
  // root's last child. The system must be written with a separate end tag: without one rfind would
  // return npos and insert would throw.
  std::size_t const close = document.rfind("</");
  document.insert(close, body);

  Ox::PrintCapture capture;
  System read;
  ASSERT_TRUE(readDocument(read, document)) << document;
  ASSERT_EQ(read.variableManipulatorJointControllers().size(), 2u);
  EXPECT_EQ(read.manipulatorJointControllers().size(), 0u);
  OxFeedforwardManipulatorJointController expected;
  // Both old controllers turn into this same feedforward controller, although one was a filled
  // sample and the other a default one. Their own settings are not carried over.
  expected.setDefaultJointController(OxIndividualJointController::testObject());
  for (unsigned int i = 0; i < 2; ++i) {
    auto const* c = dynamic_cast<OxFeedforwardManipulatorJointController const*>(
        &read.variableManipulatorJointControllers()[i]);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(*c, expected);
  }
  EXPECT_EQ(capture.lastType(), 4);
  EXPECT_NE(capture.text().find("replaced"), std::string::npos);

  capture.clear();
  System set;
  set.setManipulatorJointControllers(old);
  // The old setter and the old document element must lead to equal systems.
  EXPECT_EQ(set, read);
  // A result of 0 from find means that the message opens the captured text, ahead of the second
  // message counted below.
  EXPECT_EQ(capture.text().find(
                "OxJointControllerSystem::setManipulatorJointControllers() should not be used.  Use "
                "OxJointControllerSystem::setVariableManipulatorJointControllers() instead.\n"),
            0u);
  EXPECT_EQ(capture.count(), 2);
}

TEST(OxJointControllerSystem, Merging) {
  System one = systemOf({revealing()});
  System const two = systemOf({OxManipulatorJointController(), revealing()});
  TwoArms const a;
  ASSERT_TRUE(one.mergeWith(&two, a.stated));
  ASSERT_EQ(one.variableManipulatorJointControllers().size(), 3u);
  // Merging appends: the system's own controller stays at index 0 and the other's two follow in
  // their order, giving 1 + 2 = 3.
  EXPECT_TRUE(
      one.variableManipulatorJointControllers()[1].equality(&two.variableManipulatorJointControllers()[0]));
  EXPECT_TRUE(
      one.variableManipulatorJointControllers()[2].equality(&two.variableManipulatorJointControllers()[1]));

  System fresh;
  // Without another system the merge makes default controllers from the stated system, one for
  // each of its three manipulators.
  ASSERT_TRUE(fresh.mergeWith(nullptr, a.stated));
  ASSERT_EQ(fresh.variableManipulatorJointControllers().size(), 3u);
  auto const* c = dynamic_cast<OxFeedforwardManipulatorJointController const*>(
      &fresh.variableManipulatorJointControllers()[2]);
  ASSERT_NE(c, nullptr);
  EXPECT_TRUE(c->isOn());
  // The default controller has an entry for each link of its arm, keyed by the link's label.
  EXPECT_EQ(c->jointControllerCollection().size(), 2u);
  EXPECT_NE(c->jointControllerCollection().lookupPointer(OxXmlBasicType<std::string>("link-1")), nullptr);
  EXPECT_EQ(c->defaultJointController(), OxIndividualJointController());
}

TEST(OxJointControllerSystem, ContainerForwardsOrLeavesAlone) {
  TwoArms const a;
  OxJointControllerSystemContainer empty;
  Torques torques;
  torques.pushBack(torqueOf(reals({3.0})));
  // With no system inside, the container leaves the torque list alone: it is neither resized to
  // the three manipulators nor cleared.
  empty.calculateControlTorques(a.stated, a.desired, torques);
  ASSERT_EQ(torques.size(), 1u);
  EXPECT_EQ(torques[0].jointTorques(), reals({3.0}));
  EXPECT_FALSE(empty.mergeWith(OxJointControllerSystemContainer(), a.stated));

  OxJointControllerSystemContainer full;
  full.setTopElement(systemOf({revealing(), revealing()}));
  full.calculateControlTorques(a.stated, a.desired, torques);
  ASSERT_EQ(torques.size(), 3u);
  EXPECT_EQ(torques[1].jointTorques(), reals({-0.5, 0.25}));
  OxXmlVectorType<OxManipulatorControlInput> inputs;
  full.calculateControlInputs(a.stated, a.desired, inputs);
  ASSERT_EQ(inputs.size(), 3u);
  EXPECT_EQ(inputs[0].jointControlInputs(), reals({-0.5, 0.25}));
  EXPECT_EQ(inputs[2].jointControlInputs().size(), 0u);
  // Merging with an empty container works like merging with a null system, so one default
  // controller per stated manipulator is added: 2 + 3 = 5.
  EXPECT_TRUE(full.mergeWith(empty, a.stated));
  EXPECT_EQ(dynamic_cast<System const*>(full.topElement())->variableManipulatorJointControllers().size(), 5u);
}

TEST(OxJointControllerSystem, DocumentsRoundTripAndBadOnesDoNoHarm) {
  System noisy = System::testObject();
  noisy.setSensorNoiseFlag(true);
  // The empty row in the middle and the shorter velocity list must survive the round trip, since a
  // dropped row would move 0.5 to another manipulator.
  noisy.setJointPositionOneSigmas(sigmaLists({{0.01, 0.02}, {}, {0.5}}));
  noisy.setJointVelocityOneSigmas(sigmaLists({{0.25}}));
  OxJointControllerSystemContainer container;
  container.setTopElement(noisy);
  std::string const text = documentOf(container, OxJointControllerSystemContainer::classToken());
  OxJointControllerSystemContainer back;
  ASSERT_TRUE(readDocument(back, text)) << text;
  EXPECT_EQ(back, container);
  ASSERT_NE(back.topElement(), nullptr);
  // The element that was read must point to the container that now holds it, not to the one it was
  // written from.
  EXPECT_EQ(back.topElement()->container(), &back);

  Ox::PrintCapture capture;
  struct Case {
    char const* name;
    std::string text;
  } const cases[] = {
      {"empty", ""},
      {"not XML", "joint controllers"},
      {"truncated", text.substr(0, text.size() / 2)},
      {"unknown controller kind", documentOf(System(), System::classToken())
                                      .insert(documentOf(System(), System::classToken()).rfind("</"),
                                              "<sm:variableManipulatorJointControllers><sm:noSuchController/>"
                                              "</sm:variableManipulatorJointControllers>")},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    OxJointControllerSystemContainer read;
    // The result is ignored because the test does not fix whether such a text counts as read. It
    // asks that the container can still be used afterwards, whether or not it holds a system.
    readDocument(read, c.text);  // must not crash; what was read stays usable
    TwoArms const a;
    Torques torques;
    read.calculateControlTorques(a.stated, a.desired, torques);
  }
}

}  // namespace

TEST(OxJointControllerSystem, EveryServoAndControllerHoldsItsOwnMembers) {
  std::mt19937 random(63);
  OxCompoundRegistrationCheck::expectOwnMembers(random, OxIndividualJointController::testObject());
  OxCompoundRegistrationCheck::expectOwnMembers(random,
                                                OxFeedforwardManipulatorJointController::testObject2());
}
