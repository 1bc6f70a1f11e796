/*
 * Checks a joint actuator that keeps its values in two parts, a mechanical component and a power
 * converter, each in a container that may be empty. Its own getters and setters pass through to
 * these parts: gear ratio, inertia, friction and joint limits belong to the component, torque
 * bounds to the converter. The tests cover defaults, missing parts, scaling, conversion from the
 * older actuator type, the link pointer handed to the parts, and XML documents. The last test
 * applies the same steps to a default-built actuator and to one whose parts were set explicitly,
 * and requires that no observable difference appears.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "foundCore/oxPrint.h"
#include "manipulator/actuators/oxDcElectricMotor.h"
#include "manipulator/actuators/oxHydraulicCylinder.h"
#include "manipulator/actuators/oxJointActuator.h"
#include "manipulator/actuators/oxOldJointActuator.h"
#include "manipulator/actuators/oxPassThroughPowerConverter.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/oxManipTokens.h"
#include "oxActuatorTestSupport.h"
#include "tests/support/oxSelfTestScratch.h"

namespace {

TEST(OxJointActuator, LimitsDefaultsAndCopies) {
  OxJointActuator actuator;
  EXPECT_EQ(actuator.lowerLimit(), -1e300);
  EXPECT_EQ(actuator.upperLimit(), 1e300);
  EXPECT_EQ(actuator.token(), OxManip::OxCompositeJointActuatorToken);
  EXPECT_EQ(OxJointActuator::classToken().localName(), "compositeJointActuator");

  // Any value is accepted, an inverted pair too.
  actuator.setLowerLimit(2.5);
  actuator.setUpperLimit(-1.0);
  EXPECT_EQ(actuator.lowerLimit(), 2.5);
  EXPECT_EQ(actuator.upperLimit(), -1.0);

  OxJointActuator const sample = OxJointActuator::testObject();
  EXPECT_EQ(sample.lowerLimit(), -150.0);
  EXPECT_EQ(sample.upperLimit(), 150.0);
  // Assignment must carry over the values, and the comparison must tell the result from an
  // actuator with other limits.
  OxJointActuator assigned;
  assigned = sample;
  EXPECT_EQ(assigned, sample);
  EXPECT_FALSE(assigned == actuator);
  // The clone comes back as a raw pointer that the caller owns, hence the unique_ptr. Equality
  // works through the base class pointer and answers false for null.
  std::unique_ptr<OxXmlObject> clone(sample.clone());
  EXPECT_TRUE(sample.equality(clone.get()));
  // Unlike clone(), newObject() gives a default actuator and takes nothing from the sample.
  std::unique_ptr<OxXmlObject> fresh(sample.newObject());
  EXPECT_TRUE(OxJointActuator::nullObject().equality(fresh.get()));
  EXPECT_FALSE(sample.equality(nullptr));
  EXPECT_TRUE(OxScratchFolder::selfTestOf(sample));
}

TEST(OxJointActuator, DefaultsAndFallbacksWithoutParts) {
  OxJointActuator a;
  EXPECT_EQ(a.gearRatio(), 1);
  EXPECT_EQ(a.maxOutputRate(), 1e300);
  EXPECT_EQ(a.inertia(), 0);
  EXPECT_EQ(a.frictionCoefficient(), 0);
  EXPECT_TRUE(a.isRigid());
  EXPECT_EQ(a.minTorque(), -1e300);
  EXPECT_EQ(a.maxTorque(), 1e300);
  EXPECT_EQ(a.effectiveInertia(0.3), 0);
  // An actuator that was never given parts still shows both of them when asked; the converter is
  // the pass-through kind.
  ASSERT_NE(a.mechanicalComponentContainer().element(), nullptr);
  ASSERT_NE(dynamic_cast<OxPassThroughPowerConverter const*>(a.powerConverterContainer().element()), nullptr);

  // Empty containers: fixed answers, setters without effect.
  a.setMechanicalPartContainer(OxMechanicalActuatorComponentContainer());
  a.setPowerConverter(OxPassThroughPowerConverter());
  // This one setter does take effect, because the torque bounds live in the converter, which is
  // still there.
  a.setMinTorque(-30);
  a.setGearRatio(40);
  a.setInertia(2);
  a.setIsRigid(false);
  a.setLowerLimit(-1);
  a.setUpperLimit(1);
  a.setMaxOutputRate(3);
  a.setFrictionCoefficient(4);
  EXPECT_EQ(a.gearRatio(), 1);
  EXPECT_TRUE(a.isRigid());
  EXPECT_EQ(a.lowerLimit(), -1e300);
  EXPECT_EQ(a.upperLimit(), 1e300);
  EXPECT_EQ(a.maxOutputRate(), 1e300);
  EXPECT_EQ(a.inertia(), 0);
  // The output bound is the converter's bound times the gear ratio. Without a component the ratio
  // stays 1, so -30 * 1 = -30, although 40 was set above.
  EXPECT_EQ(a.minOutputTorque(), -30);
  ActuatorFixture f({0.5}, {0.1}, {0});
  // With no component there is nothing to derive motor states from, so the state arrays keep their
  // size of 0.
  a.initializeActuatorStates(f.at(0));
  EXPECT_EQ(f.actuator.motorPositions().size(), 0u);
  a.setPowerConverterContainer(OxPowerConverterContainer());
  EXPECT_EQ(a.maxTorque(), 1e300);
  // The -30 set earlier went away together with the converter, and the fixed answer is back.
  EXPECT_EQ(a.minTorque(), -1e300);
  a.setMaxTorque(3);
  EXPECT_EQ(a.maxTorque(), 1e300);
  a.scaleBy(2, 2);  // nothing to scale
}

TEST(OxJointActuator, BoundsInertiaAndScaling) {
  OxJointActuator a(0.004, 0.001, 40, -150, 150, 1, 0.08, -30, 30, 4900, 7);
  // Motor torque times gear ratio: 30 * 40 = 1200 in either direction.
  EXPECT_EQ(a.minOutputTorque(), -1200);
  EXPECT_EQ(a.maxOutputTorque(), 1200);
  // Motor inertia seen from the joint grows with the square of the gear ratio: 0.004 * 40 * 40 =
  // 6.4. For a rigid joint the argument makes no difference, as the next check shows.
  EXPECT_DOUBLE_EQ(a.effectiveInertia(0), 6.4);
  EXPECT_DOUBLE_EQ(a.effectiveInertia(99), 6.4);
  OxMechanicalActuatorComponent const& c = *a.mechanicalComponentContainer().element();
  EXPECT_EQ(c.stopperZone(), 0.08);
  EXPECT_EQ(c.stopperSpringCoefficient(), 4900);
  EXPECT_EQ(c.stopperDampingCoefficient(), 7);
  EXPECT_EQ(a.maxOutputRate(), 1);
  a.setIsRigid(false);
  // When the joint is not rigid, the motor's inertia is not added at the joint, so the answer is
  // 0.
  EXPECT_EQ(a.effectiveInertia(0), 0);

  // Length factor 2, joint factor 3: the converter's bounds by 8 too.
  a.scaleBy(2, 3);
  // With length factor 2, inertia grows by 2^5 = 32, friction by 2^2 = 4 and torque by 2^3 = 8 (30
  // becomes 240). The joint limits follow the joint factor instead: 150 * 3 = 450. The gear ratio
  // is a pure number and stays.
  EXPECT_DOUBLE_EQ(a.inertia(), 0.004 * 32);
  EXPECT_DOUBLE_EQ(a.frictionCoefficient(), 0.004);
  EXPECT_EQ(a.lowerLimit(), -450);
  EXPECT_EQ(a.upperLimit(), 450);
  EXPECT_EQ(a.maxTorque(), 240);
  EXPECT_EQ(a.minTorque(), -240);
  EXPECT_EQ(a.gearRatio(), 40);
}

TEST(OxJointActuator, ConversionOfOldActuators) {
  OxJointActuator converted;
  // Defaults must convert to defaults, so that an untouched old actuator equals an untouched new
  // one.
  converted.setFromOldJointActuator(OxOldJointActuator());
  EXPECT_TRUE(converted == OxJointActuator());

  OxOldJointActuator old = OxOldJointActuator::testObject();
  // These values differ from the defaults, so finding them in the component proves that they were
  // carried over.
  old.setStaticCoulombFriction(0.5);
  old.setJointFlexibilityStiffness(5000);
  old.setIsRigid(false);
  converted.setFromOldJointActuator(old);
  // One flat old actuator is split up here: the torque bounds go to the converter, the gear ratio
  // and friction values to the component.
  EXPECT_EQ(converted.minTorque(), -30);
  EXPECT_EQ(converted.maxTorque(), 30);
  EXPECT_EQ(converted.gearRatio(), 40);
  EXPECT_FALSE(converted.isRigid());
  OxMechanicalActuatorComponent const& c = *converted.mechanicalComponentContainer().element();
  EXPECT_EQ(c.staticCoulombFriction(), 0.5);
  EXPECT_EQ(c.staticCoulombDamperCoefficient(), 140);
  EXPECT_EQ(c.jointFlexibilityStiffness(), 5000);
  EXPECT_EQ(c.maxEfficiency(), 1);
  EXPECT_EQ(c.stopperZone(), 0.08);

  // An old document with values the setters refuse: they never reach the
  // new component, which keeps its defaults.
  std::string text;
  // The text of a default old actuator serves as a template whose single values are then replaced.
  ASSERT_TRUE(OxOldJointActuator().writeToBuffer(text, OxOldJointActuator::classToken()));
  for (auto const& swap :
       {std::pair<std::string, std::string>{"<backlash>0<", "<backlash>-1<"},
        {"<kineticCoulombFrictionPercentage>1<", "<kineticCoulombFrictionPercentage>1.5<"},
        {"<limitingVelocityStickRegion>1.0000000000000000525e+300<", "<limitingVelocityStickRegion>0<"}}) {
    // The angle brackets in the search text make sure that the whole value is matched. If the
    // element is not found the test stops, since the read below would otherwise prove nothing.
    std::size_t const at = text.find(swap.first);
    ASSERT_NE(at, std::string::npos) << swap.first << text;
    text.replace(at, swap.first.size(), swap.second);
  }
  Ox::PrintCapture capture;
  OxOldJointActuator hostile;
  EXPECT_FALSE(hostile.readFromBuffer(text));
  // One message for each of the three refused values; reading goes on after the first.
  EXPECT_EQ(capture.count(), 3) << capture.text();
  OxJointActuator fresh;
  fresh.setFromOldJointActuator(hostile);
  OxMechanicalActuatorComponent const& n = *fresh.mechanicalComponentContainer().element();
  EXPECT_EQ(n.backlash(), 0);
  EXPECT_EQ(n.kineticCoulombFrictionPercentage(), 1);
  EXPECT_EQ(n.limitingVelocityStickRegion(), 1e300);
}

TEST(OxJointActuator, LinkPointerTravelsToTheParts) {
  OxIndividualManipulator manipulator;
  OxManipulatorLink first;
  first.setLabel("first");
  OxManipulatorLink second;
  second.setLabel("second");
  manipulator.addLinkToEndOfChain(first);
  manipulator.addLinkToEndOfChain(second);
  // The link is looked up in the manipulator because its place in the chain, index 1, is what the
  // motor check below relies on.
  OxManipulatorLink const* link = manipulator.linkByIdentifier("second");
  ASSERT_NE(link, nullptr);
  ASSERT_EQ(link->linkIndex(), 1u);

  OxJointActuator a;
  a.setManipulatorLink(link);
  EXPECT_EQ(a.manipulatorLink(), link);
  // Setting the link on the actuator hands it on to both parts at once.
  EXPECT_EQ(a.mechanicalComponentContainer().element()->manipulatorLink(), link);
  EXPECT_EQ(a.powerConverterContainer().element()->manipulatorLink(), link);

  // A component with another link is stored with this actuator's.
  OxMechanicalActuatorComponent other;
  other.setManipulatorLink(&first);
  a.setMechanicalComponent(other);
  EXPECT_EQ(a.mechanicalComponentContainer().element()->manipulatorLink(), link);
  // The actuator changed the link on its stored copy; the caller's component keeps its own.
  EXPECT_EQ(other.manipulatorLink(), &first);
  // Containers keep the pointers they carry; copies start without a link.
  OxMechanicalActuatorComponentContainer carried;
  carried.setElement(other);
  a.setMechanicalPartContainer(carried);
  EXPECT_EQ(a.mechanicalComponentContainer().element()->manipulatorLink(), &first);
  OxJointActuator copy(a);
  // Copy construction and assignment differ: a new copy has no link, while an assigned actuator
  // keeps the link it already had and takes only the values.
  EXPECT_EQ(copy.manipulatorLink(), nullptr);
  OxJointActuator assigned;
  assigned.setManipulatorLink(&first);
  assigned = a;
  EXPECT_EQ(assigned.manipulatorLink(), &first);

  // The motor finds its state at the link's joint index.
  OxDcElectricMotor motor;
  motor.setTorqueConstant(0.5);
  motor.setArmatureInductance(0.5);
  motor.setArmatureResistance(1);
  // Storing the motor gives it the actuator's link, and with it joint index 1.
  a.setPowerConverter(motor);
  OxActuatorState state;
  state.resize(2);
  // Only the entries of joint 1 are filled, so a motor reading index 0 would not give the numbers
  // expected below.
  state.motorVelocities()[1].setValue(4);
  OxActuatorState::RealVectorVector converters;
  converters.resize(2);
  converters[1].pushBack(OxXmlBasicType<double>(2));
  state.setPowerConverterStates(converters);
  // Torque is the torque constant times the armature current: 0.5 * 2 = 1. The input 10 does not
  // enter directly; it acts through the change of the current.
  EXPECT_EQ(a.powerConverterContainer().outputTorque(10, state), 1);
  OxBasePowerConverter::RealVector d;
  a.powerConverterContainer().computeStateDerivatives(10, state, d);
  ASSERT_EQ(d.size(), 1u);
  // The current changes by (input - resistance * current - constant * speed) / inductance = (10 -
  // 1 * 2 - 0.5 * 4) / 0.5 = 12.
  EXPECT_DOUBLE_EQ(d[0].value(), 12);

  // Without a link a motor has no index; the pass-through needs none.
  Ox::PrintCapture capture;
  OxDcElectricMotor loose = motor;
  loose.setManipulatorLink(nullptr);
  // With no link the motor cannot choose a state entry: it reports this and returns 0 instead of
  // reading out of range.
  EXPECT_EQ(loose.outputTorque(10, state), 0);
  EXPECT_EQ(capture.text(), "OxDcElectricMotor::outputTorque - index out of range\n");
  OxPassThroughPowerConverter pass;
  // The pass-through hands its input on unchanged and never consults the state, so the missing
  // link does not matter.
  EXPECT_EQ(pass.outputTorque(10, state), 10);
}

TEST(OxJointActuator, EmptiedPartsReadBackEmpty) {
  // An actuator whose converter or component was removed on purpose reads
  // back without it, not with the defaults of a fresh actuator.
  for (int which = 0; which < 2; ++which) {
    // Starting from the sample means that the part which is not removed holds values other than
    // the defaults and must survive the round trip too.
    OxJointActuator a = OxJointActuator::testObject();
    if (which == 0) a.setPowerConverterContainer(OxPowerConverterContainer());
    if (which == 1) a.setMechanicalPartContainer(OxMechanicalActuatorComponentContainer());
    std::string text;
    ASSERT_TRUE(a.writeToBuffer(text, OxJointActuator::classToken()));
    OxJointActuator back;
    // The new actuator starts with default parts, so the read has to take away the one that the
    // document shows as empty.
    ASSERT_TRUE(back.readFromBuffer(text));
    EXPECT_TRUE(back == a) << text;
  }
  // A document without the members keeps the defaults.
  OxJointActuator sparse;
  // The xmlns value is the namespace constant without its last character, and the read must still
  // succeed.
  ASSERT_TRUE(sparse.readFromBuffer(
      "<compositeJointActuator xmlns=\"" +
      OxManip::OxManipNamespace.substr(0, OxManip::OxManipNamespace.size() - 1) + "\"/>"));
  EXPECT_TRUE(sparse == OxJointActuator());
}

TEST(OxJointActuator, DocumentRoundTripAndBadInput) {
  OxJointActuator sample = OxJointActuator::testObject();
  OxManufacturerData motor;
  // The characters &, < and > have to be escaped on writing and restored on reading, which the
  // comparison of the manufacturer further down confirms.
  motor.setManufacturer("maker & sons <gmbh>");
  motor.setPartNumber("M-1");
  EXPECT_TRUE(motor.isValid());
  // A record that was never filled in does not count as valid.
  EXPECT_FALSE(OxManufacturerData().isValid());
  sample.setPrimeMoveManufacturerData(motor);
  OxJointActuator::ManufacturerDataVector gearheads;
  gearheads.pushBack(OxManufacturerData::testObject());
  gearheads.pushBack(motor);
  sample.setGearheadManufacturerDataVector(gearheads);
  OxHydraulicCylinder cylinder;
  cylinder.setFluidDensity(870);
  // The bound is set on the cylinder itself. Reading 5 from the actuator later shows that the
  // converter came back with its values.
  cylinder.setMaxTorque(5);
  sample.setPowerConverter(cylinder);

  std::string text;
  ASSERT_TRUE(sample.writeToBuffer(text, OxJointActuator::classToken()));
  // The element names in the document are not always those of the methods, and existing documents
  // depend on them, so they are checked as text.
  for (char const* element :
       {"oxMechanicalActuatorComponentContainer", "oxMechanicalActuatorComponent", "powerConverterContainer",
        "hydraulicCylinder", "primeMoverManufacturerData", "gearheadManufacturerDataVector", "partNumber"})
    EXPECT_NE(text.find(element), std::string::npos) << element;
  OxJointActuator back;
  ASSERT_TRUE(back.readFromBuffer(text));
  EXPECT_TRUE(back == sample) << text;
  EXPECT_EQ(back.primeMoveManufacturerData().manufacturer(), "maker & sons <gmbh>");
  EXPECT_EQ(back.maxTorque(), 5);

  Ox::PrintCapture capture;
  OxJointActuator bad = sample;
  // Empty text and a document cut off halfway must both be reported as failed reads.
  EXPECT_FALSE(bad.readFromBuffer(""));
  EXPECT_FALSE(bad.readFromBuffer(text.substr(0, text.size() / 2)));
  // A refused component value inside the actuator's document.
  std::string hostile = text;
  std::size_t const at = hostile.find("<backlash>0</backlash>");
  ASSERT_NE(at, std::string::npos);
  // The 22 is the length of the searched text: 10 for the opening tag, 1 for the digit and 11 for
  // the closing tag. Both lengths must agree or the document would be damaged elsewhere.
  hostile.replace(at, 22, "<backlash>-3</backlash>");
  // The refused component fails the read; its refused value is not taken.
  OxJointActuator refused = sample;
  EXPECT_FALSE(refused.readFromBuffer(hostile));
  auto const* component = refused.mechanicalComponentContainer().element();
  // Either outcome is accepted: the component is dropped, or it stays with its backlash at 0. What
  // must not appear is -3.
  EXPECT_TRUE(component == nullptr || component->backlash() == 0);
  EXPECT_GE(capture.count(), 1);
}

// A default actuator as it was built when it held its parts from the start:
// each part set as a copy of a fresh one.
OxJointActuator builtWithItsParts() {
  OxJointActuator actuator;
  actuator.setMechanicalComponent(OxMechanicalActuatorComponent());
  actuator.setPowerConverter(OxPassThroughPowerConverter());
  return actuator;
}

std::string written(OxJointActuator const& actuator) {
  std::string text;
  // A non-fatal check, because gtest's ASSERT macros can only be used in functions returning void.
  // After a failure the helper still returns whatever text there is.
  EXPECT_TRUE(actuator.writeToBuffer(text, OxJointActuator::classToken()));
  return text;
}

// Everything a user can see of the two, compared; `made` goes first so that
// its comparisons run before anything makes its parts.
void expectAlike(OxJointActuator const& made, OxJointActuator const& oracle, std::string const& step) {
  SCOPED_TRACE(step);
  // An untouched pair, built the two ways, gives each side something to be compared with besides
  // the other.
  OxJointActuator const fresh, freshOracle = builtWithItsParts();
  EXPECT_TRUE(made == oracle);
  EXPECT_TRUE(oracle == made);
  EXPECT_EQ(made == fresh, oracle == freshOracle);
  EXPECT_EQ(fresh == made, freshOracle == oracle);
  // A crosswise check: each side is compared with a default built the other way, so equality may
  // not depend on how either was made.
  EXPECT_EQ(made == freshOracle, oracle == fresh);
  EXPECT_EQ(made.equalsDefault(), oracle.equalsDefault());
  // The copies are taken before the containers are first asked for below, so copying is tested on
  // an actuator that has not yet shown its parts.
  OxJointActuator const copy(made), oracleCopy(oracle);
  EXPECT_TRUE(copy == made);

  auto const* component = made.mechanicalComponentContainer().element();
  auto const* oracleComponent = oracle.mechanicalComponentContainer().element();
  auto const* converter = made.powerConverterContainer().element();
  auto const* oracleConverter = oracle.powerConverterContainer().element();
  // Fatal checks, since the blocks below test one pointer and then use both.
  ASSERT_EQ(component == nullptr, oracleComponent == nullptr);
  ASSERT_EQ(converter == nullptr, oracleConverter == nullptr);
  if (component) {
    EXPECT_EQ(component->manipulatorLink(), oracleComponent->manipulatorLink());
    EXPECT_EQ(component->specified(), oracleComponent->specified());
    EXPECT_EQ(component->xmlInitialized(), oracleComponent->xmlInitialized());
    EXPECT_EQ(copy.mechanicalComponentContainer().element()->manipulatorLink(),
              oracleCopy.mechanicalComponentContainer().element()->manipulatorLink());
  }
  if (converter) {
    // Applied to the objects and not the pointers, typeid gives the actual converter class, so a
    // different kind of converter is noticed.
    EXPECT_EQ(typeid(*converter), typeid(*oracleConverter));
    EXPECT_EQ(converter->manipulatorLink(), oracleConverter->manipulatorLink());
    EXPECT_EQ(converter->specified(), oracleConverter->specified());
    EXPECT_EQ(converter->xmlInitialized(), oracleConverter->xmlInitialized());
  }
  EXPECT_EQ(made.mechanicalComponentContainer().specified(),
            oracle.mechanicalComponentContainer().specified());
  EXPECT_EQ(made.powerConverterContainer().specified(), oracle.powerConverterContainer().specified());
  EXPECT_EQ(made.manipulatorLink(), oracle.manipulatorLink());
  // The loop runs over pointers to member functions, which must share one signature to form a
  // list. The rigid flag is therefore compared separately afterwards.
  for (auto value :
       {&OxJointActuator::gearRatio, &OxJointActuator::lowerLimit, &OxJointActuator::upperLimit,
        &OxJointActuator::maxOutputRate, &OxJointActuator::minOutputTorque, &OxJointActuator::maxOutputTorque,
        &OxJointActuator::inertia, &OxJointActuator::frictionCoefficient})
    EXPECT_EQ((made.*value)(), (oracle.*value)());
  EXPECT_EQ(made.isRigid(), oracle.isRigid());
  // The written documents are compared last and catch differences that the getters above do not
  // show, for the copies as well.
  EXPECT_EQ(written(made), written(oracle));
  EXPECT_EQ(written(copy), written(oracleCopy));
}

TEST(OxJointActuator, DefaultBuiltActsAsBuiltWithItsParts) {
  // The links serve only as two distinct addresses, so that a pointer taken from the wrong place
  // can be told apart.
  OxManipulatorLink linkA, linkB;
  std::string const sampleText = written(OxJointActuator::testObject());
  std::string const bare = "<compositeJointActuator xmlns=\"" +
                           OxManip::OxManipNamespace.substr(0, OxManip::OxManipNamespace.size() - 1) + "\"/>";
  OxOldJointActuator legacy;
  legacy.setGearRatio(7);
  // Each step is a name for the failure message and a change to apply. The lambdas refer to the
  // locals above, which live until the test ends.
  std::vector<std::pair<char const*, std::function<void(OxJointActuator&)> > > const steps = {
      {"as built", [](OxJointActuator&) {}},
      {"given a link", [&](OxJointActuator& a) { a.setManipulatorLink(&linkA); }},
      {"copied with a link",
       [&](OxJointActuator& a) {
         // The copy has no link, and assigning it back must not clear linkB, which the actuator
         // was given in the meantime.
         a.setManipulatorLink(&linkA);
         OxJointActuator const copy(a);
         a.setManipulatorLink(&linkB);
         a = copy;
       }},
      {"assigned over a full one",
       [&](OxJointActuator& a) {
         a.setManipulatorLink(&linkA);
         // The target starts with the sample's values, so assigning an actuator that may not have
         // made its parts yet must still replace them with the defaults.
         OxJointActuator target = OxJointActuator::testObject();
         target.setManipulatorLink(&linkB);
         target = a;
         OxJointActuator const kept(target);
         a = kept;
       }},
      {"assigned a full one", [](OxJointActuator& a) { a = OxJointActuator::testObject(); }},
      {"read without parts", [&](OxJointActuator& a) { EXPECT_TRUE(a.readFromBuffer(bare)); }},
      {"read with parts", [&](OxJointActuator& a) { EXPECT_TRUE(a.readFromBuffer(sampleText)); }},
      {"component container emptied",
       [](OxJointActuator& a) { a.setMechanicalPartContainer(OxMechanicalActuatorComponentContainer()); }},
      {"converter container emptied",
       [](OxJointActuator& a) { a.setPowerConverterContainer(OxPowerConverterContainer()); }},
      {"scaled", [](OxJointActuator& a) { a.scaleBy(2, 3); }},
      {"geared and bounded",
       [&](OxJointActuator& a) {
         // The link is set before the values, so changing a part must not lose the pointer it was
         // given.
         a.setManipulatorLink(&linkA);
         a.setGearRatio(40);
         a.setMaxTorque(30);
       }},
      {"converted from a legacy actuator", [&](OxJointActuator& a) { a.setFromOldJointActuator(legacy); }},
  };
  for (auto const& step : steps) {
    // A new pair for every step, so that no step builds on the changes of the one before.
    OxJointActuator made;
    OxJointActuator oracle = builtWithItsParts();
    step.second(made);
    step.second(oracle);
    // The first comparison makes the actuator show its parts, which could itself change something;
    // the second one covers the state after that.
    expectAlike(made, oracle, step.first);
    // What a later use sees, once both have shown their parts.
    expectAlike(made, oracle, std::string(step.first) + ", seen again");
  }
}

}  // namespace
