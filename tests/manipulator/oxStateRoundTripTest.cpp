/*
 * Checks that XML classes survive being written to text and read back. A table gives each class a
 * document element and a factory for a sample. One loop takes each row through the same steps
 * using only the OxXmlObject interface: write, read into a new object, compare, clone, write again
 * and try bad input. A second test checks that objects of two pairs of similar classes do not
 * compare equal.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "foundCore/oxPrint.h"
#include "manipulator/model/oxDataMap.h"
#include "manipulator/model/oxSystemEnvironment.h"
#include "manipulator/oxManipTokens.h"
#include "manipulator/state/oxAccelerationState.h"
#include "manipulator/state/oxActuatorState.h"
#include "manipulator/state/oxDeformationState.h"
#include "manipulator/state/oxExternalForceDescription.h"
#include "manipulator/state/oxManipSysState.h"
#include "manipulator/state/oxManipulatorExternalForce.h"
#include "manipulator/state/oxManipulatorTorque.h"
#include "manipulator/state/oxPositionState.h"
#include "manipulator/state/oxVelocityState.h"

namespace {

/// One XML class: its document element, a sample with values that are not
/// the defaults, and a default object.
struct RoundTripCase {
  char const* name;
  // Element name used for both writes; the read is given the text alone.
  OxToken root;
  // Makes a new heap object at each call, and the caller takes ownership.
  std::function<OxXmlObject*()> sample;
};

// The returned lambda holds its own copy of `change`, so it stays usable after the argument is
// gone. Without a change the empty function tests false and the sample is a plain copy of the test
// object.
template <class T>
std::function<OxXmlObject*()> sampleOf(std::function<void(T&)> change = nullptr) {
  return [change] {
    T* object = new T(T::testObject());
    if (change) change(*object);
    return object;
  };
}

// The resize to 3 has to come first, since the writes after it use indices up to 2. It does not
// add power converter states, so two are pushed by hand: one holding 0.25 and -4, and one empty,
// to cover an empty inner vector.
OxActuatorState fullActuatorState() {
  OxActuatorState s = OxActuatorState::testObject();
  s.resize(3);
  s.outputTorques()[2].value() = -1.25;
  s.motorPositions()[1].value() = 3.5;
  s.motorVelocities()[0].value() = 1e-300;
  s.motorAccelerations()[2].value() = 7;
  s.nonRigidActuatorFlags()[1].value() = true;
  s.staticFrictionModes()[2].value() = true;
  s.reverseMotionPositions()[0].value() = -0.5;
  OxActuatorState::RealVector converter;
  converter.pushBack(OxXmlBasicType<double>(0.25));
  converter.pushBack(OxXmlBasicType<double>(-4));
  s.powerConverterStates().pushBack(converter);
  s.powerConverterStates().pushBack(OxActuatorState::RealVector());
  return s;
}

TEST(OxStateXml, EveryClassRoundTrips) {
  RoundTripCase const cases[] = {
      {"data map", OxManip::OxDataMapToken,
       sampleOf<OxDataMap>([](OxDataMap& m) { m.add("nested", OxDataMap::boundingColor()); })},
      {"system environment", OxManip::OxEnvironmentToken, sampleOf<OxSystemEnvironment>()},
      {"position state", OxManip::OxPositionStateToken, sampleOf<OxPositionState>()},
      {"velocity state", OxManip::OxVelocityStateToken, sampleOf<OxVelocityState>()},
      {"system state", OxManip::OxManipulatorSystemStateToken,
       sampleOf<OxManipulatorSystemState>([](OxManipulatorSystemState& s) { s.setTime(12.5); })},
      {"acceleration state", OxManip::OxAccelerationStateToken, sampleOf<OxAccelerationState>()},
      {"manipulator torque", OxManip::OxManipulatorTorqueToken, sampleOf<OxManipulatorTorque>()},
      {"actuator state", OxManip::OxActuatorStateToken,
       [] { return static_cast<OxXmlObject*>(new OxActuatorState(fullActuatorState())); }},
      {"external force", OxManip::OxManipulatorExternalForceToken, sampleOf<OxManipulatorExternalForce>()},
      {"external force description", OxManip::OxExternalForceDescriptionToken,
       sampleOf<OxExternalForceDescription>()},
      {"deformation state", OxManip::OxDeformationStateToken, sampleOf<OxDeformationState>()},
  };
  for (RoundTripCase const& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<OxXmlObject> const sample(c.sample());
    std::string text;
    // A failed ASSERT leaves the whole test, so later rows do not run; a failed EXPECT lets the
    // loop go on.
    ASSERT_TRUE(sample->writeToBuffer(text, c.root));
    std::unique_ptr<OxXmlObject> back(sample->newObject());
    ASSERT_TRUE(back->readFromBuffer(text)) << text;
    EXPECT_TRUE(sample->equality(back.get())) << text;
    std::unique_ptr<OxXmlObject> const clone(sample->clone());
    EXPECT_TRUE(sample->equality(clone.get()));
    EXPECT_FALSE(sample->equality(nullptr));

    // The written text reads back to the same text.
    std::string again;
    // Comparing the texts also catches a lost value that equality does not look at.
    ASSERT_TRUE(back->writeToBuffer(again, c.root));
    EXPECT_EQ(again, text);

    // Empty and non-XML input leave a fresh object as it was.
    std::unique_ptr<OxXmlObject> untouched(sample->clone());
    Ox::PrintCapture capture;
    EXPECT_FALSE(untouched->readFromBuffer(""));
    // The space ends the \x02 escape; a hex digit right after it would be taken into the number.
    EXPECT_FALSE(untouched->readFromBuffer("\x01\x02 no markup"));
    EXPECT_TRUE(sample->equality(untouched.get()));
  }
}

TEST(OxStateXml, ClassesAreNotEqualAcrossTypes) {
  OxAccelerationState const acceleration;
  OxVelocityState const velocity;
  // Asked in both directions, since either object may be the one whose equality is called.
  EXPECT_FALSE(acceleration.equality(&velocity));
  EXPECT_FALSE(velocity.equality(&acceleration));
  OxManipulatorTorque const torque;
  OxManipulatorExternalForce const force;
  EXPECT_FALSE(torque.equality(&force));
}

}  // namespace
