/*
 * Exercises a container that holds one position control system of either kind and passes calls on
 * to it. documentHolding() writes a system through a container, and the read tests feed that text,
 * in one case with its element name altered, into another container. Tests that need motion attach
 * a stated system separately. Results are judged against a system driven directly in the same way,
 * by the typeid of the held object, or by comparing addresses to tell a copy from a shared object.
 */
#include <gtest/gtest.h>

#include <string>
#include <typeinfo>

#include "control/oxControlTokens.h"
#include "control/position/oxPosContContainer.h"
#include "control/position/oxPosContSystemWithAcc.h"
#include "foundCore/oxPrint.h"
#include "manipulator/state/oxAccelerationState.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "tests/control/oxPositionControlTestSystem.h"
#include "tests/support/oxSelfTestScratch.h"

// The position control container: its empty state, the kind chosen by the
// element name, deep copies and the forwarding to the held kind.

namespace {

using namespace OxPositionControlTest;

/// Every occurrence of `from` in `text` replaced by `to`.
std::string replaced(std::string text, std::string const& from, std::string const& to) {
  // The search resumes behind the inserted text, so a `to` that contains `from` is not replaced
  // again. `from` must not be empty: an empty string is found at each position and the loop would
  // not end.
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

// Uses EXPECT rather than ASSERT, since a fatal assertion returns without a value and cannot stand
// in a function that returns a string.
std::string documentHolding(OxPositionControlSystem const& system) {
  OxPositionControlContainer container;
  container.setElement(system);
  std::string text;
  EXPECT_TRUE(container.writeToBuffer(text, OxPositionControlContainer::classToken()));
  return text;
}

TEST(OxPositionControlContainer, AnEmptyContainerAnswersFromTheDefaultSystem) {
  OxPositionControlContainer container;
  // Calls through this const reference read without installing anything, whereas the non-const
  // calculateState() below puts a system into the container.
  OxPositionControlContainer const& reading = container;
  EXPECT_EQ(reading.token(), OxControl::OxPositionControlSystemToken);
  EXPECT_EQ(reading.desiredPlacementVector().size(), 0u);
  EXPECT_EQ(reading.statedSystem(), nullptr);
  EXPECT_EQ(reading.velocityStateReturnMode(), 0u);
  OxPositionControlContainer const other;
  EXPECT_EQ(&reading.controlSystem(), &other.controlSystem());  // one shared default
  EXPECT_EQ(container.element(), nullptr);                      // read-only calls leave it empty
  EXPECT_EQ(container, OxPositionControlContainer::testObject());

  OxManipulatorSystemState state;
  // Fails because no stated system is attached, yet the call still leaves a default system
  // installed.
  EXPECT_FALSE(container.calculateState(1.0, state));
  ASSERT_NE(container.element(), nullptr);
  {
    // typeid applied to a reference to a polymorphic object gives the kind of the object itself,
    // not the declared type of the pointer.
    auto const& held = *container.element();
    EXPECT_EQ(typeid(held), typeid(OxPositionControlSystem));
  }
  EXPECT_TRUE(container.element()->isOn());
  // The installed system is the container's own, not the shared one.
  EXPECT_NE(&reading.controlSystem(), &other.controlSystem());
  EXPECT_EQ(other.element(), nullptr);
}

TEST(OxPositionControlContainer, ReadsTheKindByItsElementName) {
  OxPositionControlSystemWithAcceleration acceleration =
      OxPositionControlSystemWithAcceleration::testObject();
  acceleration.setAccContWeight(0.7);
  OxPositionControlSystem plain;
  plain.setMaxIterations(3);
  // A null `kind` marks the document whose read has to fail. Its text is the plain document with
  // the closing bracket included in the search, so that `positionControlSystem>` matches in the
  // start tag and the end tag and the document stays well formed.
  struct Case {
    char const* name;
    std::string text;
    std::type_info const* kind;
  } const cases[] = {
      {"plain", documentHolding(plain), &typeid(OxPositionControlSystem)},
      {"with acceleration", documentHolding(acceleration), &typeid(OxPositionControlSystemWithAcceleration)},
      {"unknown kind",
       replaced(documentHolding(plain), "positionControlSystem>", "positionControlSystemWithRockets>"),
       nullptr},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    Ox::PrintCapture capture;
    OxPositionControlContainer container;
    // Filled beforehand with the plain kind. The failing read then has something to keep, and the
    // read of the other kind has to replace the held object rather than fill it in.
    container.setElement(OxPositionControlSystem());
    bool const read = container.readFromBuffer(c.text);
    if (!c.kind) {
      // An unknown kind fails the read and keeps the held system.
      EXPECT_FALSE(read);
      ASSERT_NE(container.element(), nullptr) << c.text;
      auto const& held = *container.element();
      EXPECT_EQ(typeid(held), typeid(OxPositionControlSystem));
      continue;
    }
    EXPECT_TRUE(read);
    ASSERT_NE(container.element(), nullptr) << c.text;
    {
      auto const& held = *container.element();
      EXPECT_EQ(typeid(held), *c.kind);
    }
  }
  OxPositionControlContainer container;
  container.readFromBuffer(documentHolding(acceleration));
  EXPECT_EQ(container.controlSystem(), acceleration) << documentHolding(acceleration);
  EXPECT_TRUE(container.element()->equality(&acceleration));
}

// Compares the variant, read from a document and attached afterwards, with a plain system given
// the same stated system and velocity control. Both get the same joint accelerations, so a
// difference in their commanded velocities comes from the variant's correction.
TEST(OxPositionControlContainer, ReadVariantRunsItsCorrectionOnceGivenAStatedSystem) {
  OxStatedSystem const stated = OxStatedSystem::testObject();
  OxPositionControlSystemWithAcceleration variant;
  variant.setVelocityControlSystem(pointControl(stated));
  OxPositionControlContainer container;
  container.readFromBuffer(documentHolding(variant));
  container.setStatedSystem(&stated);
  ASSERT_NE(container.statedSystem(), nullptr);
  ASSERT_EQ(container.desiredPlacementVector().size(), 2u);

  OxPositionControlSystem plain;
  attach(plain, stated, pointControl(stated));
  for (OxPositionControlSystem* s : {&plain, &container.controlSystem()}) {
    // A reference into the system, so the accelerations set here are the ones
    // calculateGeneralMotion() finds. The state read from it is a copy and has to be written back.
    OxManipulatorActiveState& active = s->velocityControlSystem().activeStates()[0];
    OxAccelerationState a = active.accelerationState();
    a.jointAccelerations().resize(stated.system().manipulators()[0].jointDof());
    for (unsigned int k = 0; k < a.jointAccelerations().size(); ++k) a.jointAccelerations()[k].value() = 3.0;
    active.setAccelerationState(a);
    ASSERT_TRUE(s->calculateGeneralMotion(0));
  }
  auto const& base = plain.commandedVelocities()[0].generalEndEffectorVelocities()[0];
  auto const& corrected =
      container.controlSystem().commandedVelocities()[0].generalEndEffectorVelocities()[0];
  // Fatal, because the loop below indexes both vectors by the size of the first.
  ASSERT_EQ(base.size(), corrected.size());
  // Absolute differences are summed, so deviations of opposite sign cannot cancel.
  double difference = 0.0;
  for (unsigned int k = 0; k < base.size(); ++k)
    difference += std::abs(base[k].value() - corrected[k].value());
  EXPECT_GT(difference, 0.0);

  OxManipulatorSystemState state;
  EXPECT_TRUE(container.calculateState(0.05, state));
}

TEST(OxPositionControlContainer, ForwardsToTheHeldKind) {
  OxStatedSystem const stated = OxStatedSystem::testObject();
  OxPositionControlContainer container;
  container.setElement(OxPositionControlSystemWithAcceleration());
  container.setVelocityControlSystem(pointControl(stated));
  container.setStatedSystem(&stated);
  ASSERT_EQ(container.actualPlacementVector().size(), 2u);

  OxCoordinateSystemTransformation target = container.actualPlacement(0, 0);
  target.setTranslation(target.translation() + OxVector(0.0, 0.0, 0.01));
  ASSERT_TRUE(container.setDesiredPlacement(0, 0, target));
  // A copy, because the same vector is given again after the container's desired placements may
  // have changed.
  OxPositionControlSystem::Placements const wanted = container.desiredPlacementVector();
  container.setDesiredPlacementVector(wanted);
  // From here on the variant refuses the vector it currently holds: when `wanted` comes again, the
  // desired placements become the actual ones. The cast is valid because the container was given
  // this kind above.
  static_cast<OxPositionControlSystemWithAcceleration&>(container.controlSystem()).setSafePlacementVector();
  // The variant's remembered vector decides, through the container too.
  container.setDesiredPlacementVector(wanted);
  EXPECT_EQ(container.desiredPlacementVector(), container.actualPlacementVector());

  container.setVelocityStateReturnMode(OxPositionControlSystem::ZERO_VELOCITY);
  EXPECT_EQ(container.controlSystem().velocityStateReturnMode(), 2u);
  container.setCollisionAvoidanceMode(OxPositionControlSystem::MANIPULATOR_COLLISION);
  EXPECT_EQ(container.controlSystem().collisionAvoidanceMode(), 2u);
  EXPECT_EQ(container.endEffectorSet(0).size(), 1u);
  EXPECT_EQ(container.activeControlDescriptionIndex(0), 0u);
  EXPECT_EQ(container.endEffectorTools().size(), 2u);

  OxPositionControlContainer other;
  other.setElement(OxPositionControlSystem());
  // Copied before the container merges, so both merges start from equal systems and must agree in
  // their return value and in the resulting velocity control.
  OxPositionControlSystemWithAcceleration alone(
      static_cast<OxPositionControlSystemWithAcceleration const&>(container.controlSystem()));
  bool const expected = alone.mergeWith(other.controlSystem());
  EXPECT_EQ(container.mergeWith(other), expected);
  EXPECT_EQ(container.controlSystem().velocityControlSystem(), alone.velocityControlSystem());
  {
    auto const& held = *container.element();
    EXPECT_EQ(typeid(held), typeid(OxPositionControlSystemWithAcceleration));
  }
}

TEST(OxPositionControlContainer, DefaultDescriptionsAndTheVariantSampleComeFromTheHeldKind) {
  OxStatedSystem const stated = OxStatedSystem::testObject();
  OxPositionControlContainer container;
  container.setElement(OxPositionControlSystemWithAcceleration());
  // A bare velocity control system given the same calls serves as the reference: the container
  // must end up with the same descriptions.
  OxVelocityControlSystem expected;
  auto const& manipulators = stated.system().manipulators();
  for (unsigned int i = 0; i < manipulators.size(); ++i) {
    ASSERT_TRUE(container.addDefaultControlDescription(manipulators[i], i));
    ASSERT_TRUE(expected.addDefaultControlDescription(manipulators[i], i));
  }
  for (unsigned int i = 0; i < manipulators.size(); ++i)
    EXPECT_EQ(container.controlSystem().velocityControlSystem().controlDescriptions(i),
              expected.controlDescriptions(i))
        << i;

  // The variant's sample is the plain system's with the default weight.
  OxPositionControlSystemWithAcceleration const sample =
      OxPositionControlSystemWithAcceleration::testObject();
  OxPositionControlSystem const plain = OxPositionControlSystem::testObject();
  EXPECT_EQ(sample.velocityControlSystem(), plain.velocityControlSystem());
  EXPECT_EQ(sample.timeStep(), 0.012);
  EXPECT_EQ(sample.maxIterations(), 16u);
  EXPECT_TRUE(sample.useTwoPasses());
}

TEST(OxPositionControlContainer, CopiesAreDeepAndCompareTheHeldSystems) {
  OxStatedSystem const stated = OxStatedSystem::testObject();
  OxPositionControlContainer source;
  source.setElement(OxPositionControlSystemWithAcceleration::testObject());
  source.setStatedSystem(&stated);

  OxPositionControlContainer copy(source);
  ASSERT_NE(copy.element(), nullptr);
  // Different addresses but equal contents: the copy owns its system, and the stated system inside
  // it is its own as well.
  EXPECT_NE(copy.element(), source.element());
  EXPECT_NE(copy.statedSystem(), source.statedSystem());
  {
    auto const& held = *copy.element();
    EXPECT_EQ(typeid(held), typeid(OxPositionControlSystemWithAcceleration));
  }
  EXPECT_EQ(copy, source);

  OxPositionControlContainer assigned;
  assigned = source;
  EXPECT_EQ(assigned, source);
  EXPECT_NE(assigned.element(), source.element());
  OxPositionControlSystem const* held = assigned.element();
  OxPositionControlContainer& self = assigned;
  // Assigning an object to itself must not release the held system before it is read. The
  // unchanged address shows that the element stayed in place.
  assigned = self;
  EXPECT_EQ(assigned.element(), held);

  // The same members in the plain kind are another system.
  OxPositionControlContainer plainKind;
  // Copying through the base class keeps the plain members and drops the variant's part, so the
  // two containers differ in kind.
  plainKind.setElement(OxPositionControlSystem(*source.element()));
  EXPECT_NE(plainKind, source);
  EXPECT_NE(OxPositionControlContainer(), source);
  // equality() takes a pointer and has to reject null as well as an object of another class, here
  // the held system itself.
  EXPECT_FALSE(source.equality(nullptr));
  EXPECT_FALSE(source.equality(source.element()));
  EXPECT_TRUE(source.equality(&copy));

  // Changes the copy alone; the source must still show the sample's step of 0.012.
  copy.controlSystem().setTimeStep(0.5);
  EXPECT_NE(copy, source);
  EXPECT_EQ(source.controlSystem().timeStep(), 0.012);
}

TEST(OxPositionControlContainer, SelfTest) {
  // A named object, so that it lasts until both self tests have run.
  OxScratchFolder scratch;
  EXPECT_TRUE(OxPositionControlContainer().selfTest());
  EXPECT_TRUE(OxPositionControlSystemWithAcceleration().selfTest());
}

}  // namespace
