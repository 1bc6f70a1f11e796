/*
 * Checks, class by class, that no member value is lost or altered on its way through the text
 * form, copying, assignment and cloning, and that equality notices changes which show in the text.
 * Each OX_KEEPS or OX_KEEPS_NIL_HOLDS line makes one test, which takes an object from start<T>()
 * and passes it to checkKeepsItsMembers(). That function fills the object through setValues(),
 * writes it with textOf() and holds the later objects against that one text. The sample comes from
 * the class's own testObject() where there is one, else from a specialisation of start() or the
 * default constructor.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <type_traits>

#include "manipulator/actuators/oxCollisionDescriptor.h"
#include "manipulator/actuators/oxCollisionForceContainer.h"
#include "manipulator/actuators/oxContactRegion.h"
#include "manipulator/actuators/oxDamperProperties.h"
#include "manipulator/actuators/oxDcElectricMotor.h"
#include "manipulator/actuators/oxDissipativeForceInput.h"
#include "manipulator/actuators/oxDissipativeForceOutput.h"
#include "manipulator/actuators/oxDissipativeForceProcessor.h"
#include "manipulator/actuators/oxDissipativeForceProcessorContainer.h"
#include "manipulator/actuators/oxFrictionCoefficientLookupTool.h"
#include "manipulator/actuators/oxHydraulicCylinder.h"
#include "manipulator/actuators/oxJointActuator.h"
#include "manipulator/actuators/oxJointActuatorContainer.h"
#include "manipulator/actuators/oxLatchedDoorLinks.h"
#include "manipulator/actuators/oxLinkCollisionEvent.h"
#include "manipulator/actuators/oxLinkCollisionForce.h"
#include "manipulator/actuators/oxLinkInteractionsVector.h"
#include "manipulator/actuators/oxLinkPointEvent.h"
#include "manipulator/actuators/oxManufacturerData.h"
#include "manipulator/actuators/oxMassSpringCollisionForceProcessor.h"
#include "manipulator/actuators/oxMechActComponent.h"
#include "manipulator/actuators/oxMechActComponentContainer.h"
#include "manipulator/actuators/oxOldJointActuator.h"
#include "manipulator/actuators/oxPassThroughPowerConverter.h"
#include "manipulator/actuators/oxPowerConverterContainer.h"
#include "manipulator/actuators/oxShapeCollisionEvent.h"
#include "manipulator/actuators/oxSpringAndDamperBetweenLinks.h"
#include "manipulator/actuators/oxSpringProperties.h"
#include "manipulator/dynamics/oxArticulatedBodyDynamics.h"
#include "manipulator/dynamics/oxArticulatedBodyInertia.h"
#include "manipulator/dynamics/oxRigidBodyMassProperties.h"
#include "manipulator/dynamics/oxSecondMoment.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "manipulator/model/oxDataMap.h"
#include "manipulator/model/oxDenavitHartenberg.h"
#include "manipulator/model/oxGeneralBoundObjectVector.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxLinkAttachment.h"
#include "manipulator/model/oxLinkKinematicsContainer.h"
#include "manipulator/model/oxLinkReferenceDescription.h"
#include "manipulator/model/oxManipulatorLink.h"
#include "manipulator/model/oxManipulatorLinkIdentifier.h"
#include "manipulator/model/oxManipulatorPointEvent.h"
#include "manipulator/model/oxManipulatorReferenceDescription.h"
#include "manipulator/model/oxManipulatorSystem.h"
#include "manipulator/model/oxQuadrilateralBoundObjects.h"
#include "manipulator/model/oxQuadrilateralTypeLink.h"
#include "manipulator/model/oxScrewTypeLink.h"
#include "manipulator/model/oxSystemCollisionExclusionMap.h"
#include "manipulator/model/oxSystemEnvironment.h"
#include "manipulator/oxManipTokens.h"
#include "manipulator/state/oxAccelerationState.h"
#include "manipulator/state/oxActuatorState.h"
#include "manipulator/state/oxDeformationState.h"
#include "manipulator/state/oxExternalForceDescription.h"
#include "manipulator/state/oxJointActuatorRandomVariation.h"
#include "manipulator/state/oxLinkKinematicsRandomVariation.h"
#include "manipulator/state/oxLinkPropertyRandomVariation.h"
#include "manipulator/state/oxManipSysState.h"
#include "manipulator/state/oxManipulatorExternalForce.h"
#include "manipulator/state/oxManipulatorTorque.h"
#include "manipulator/state/oxMassPropertyRandomVariation.h"
#include "manipulator/state/oxPositionState.h"
#include "manipulator/state/oxPositionStateRandomVariation.h"
#include "manipulator/state/oxStateRandomVariation.h"
#include "manipulator/state/oxSurfacePropertyRandomVariation.h"
#include "manipulator/state/oxSystemRandomVariation.h"
#include "manipulator/state/oxVelocityState.h"
#include "manipulator/state/oxVelocityStateRandomVariation.h"
#include "manipulator/stated/oxPropagationDescriptor.h"
#include "manipulator/stated/oxPropagationResultData.h"
#include "manipulator/stated/oxSystemPointEvent.h"
#include "manipulator/stated/oxSystemProcessingParameters.h"
#include "tests/support/oxMemberValueSetter.h"

namespace {

using OxMemberValues::setValues;

// Objects are compared by this text as well as by operator==, so a written member that equality
// overlooks still shows. The check is an EXPECT because the fatal ASSERT macros need a function
// returning void.
template <class T>
std::string textOf(T const& object) {
  std::string text;
  EXPECT_TRUE(object.writeToBuffer(text, OxManip::OxManipNamespace + "sample"));
  return text;
}

/// The values are set member by member, past the setters that keep what
/// derives from them: the object read from their text is the sample. Its
/// text is the one written, and reading it into an object that holds other
/// values, copying, assigning and cloning keep every value; changing any one
/// of them (but those in `uncompared`) makes the object unequal.
template <class T>
void checkKeepsItsMembers(T const& start, bool nilKeepsHeld, std::set<std::string> const& uncompared = {}) {
  T set = start;
  // The count returned here bounds the loop at the end. The second argument is 0.2 for the sample,
  // 0.5 for objects about to be overwritten and 0.8 for single changes, so that a value left
  // behind in a target can be told from the one expected.
  int const values = setValues(set, 0.2).first;
  // Without this, a class in which no value is found would pass with nothing checked, as the last
  // loop would not run.
  ASSERT_GT(values, 0);
  std::string const text = textOf(set);
  SCOPED_TRACE(text);
  T s;
  ASSERT_TRUE(s.readFromBuffer(text));
  EXPECT_EQ(textOf(s), text);
  {
    // The target is filled with other values first: a member that reading skips keeps its old
    // value and shows up in the text.
    T held = start;
    setValues(held, 0.5);
    ASSERT_TRUE(held.readFromBuffer(text));
    EXPECT_TRUE(held == s);
    EXPECT_EQ(textOf(held), text);
  }
  if (!nilKeepsHeld) {
    // A default object's text read over the values leaves none of them.
    T const empty;
    std::string const emptyText = textOf(empty);
    T held = start;
    setValues(held, 0.5);
    ASSERT_TRUE(held.readFromBuffer(emptyText));
    EXPECT_EQ(textOf(held), emptyText);
  }
  {
    T copy(s);
    EXPECT_TRUE(copy == s);
    EXPECT_EQ(textOf(copy), text);
    T assigned = start;
    setValues(assigned, 0.5);
    assigned = s;
    EXPECT_TRUE(assigned == s);
    EXPECT_EQ(textOf(assigned), text);
    // Assigning through a second name for the same object must keep the values. An operator that
    // cleared its target before copying would empty its own source.
    T& same = assigned;
    assigned = same;
    EXPECT_TRUE(assigned == s);
    EXPECT_EQ(textOf(assigned), text);
    // The caller owns the clone, which arrives as a base class pointer. equality() takes that
    // pointer as it is, while textOf() is given a T, so the cast relies on clone() having made
    // one.
    std::unique_ptr<OxXmlObject> clone(s.clone());
    EXPECT_TRUE(s.equality(clone.get()));
    EXPECT_EQ(textOf(*static_cast<T const*>(clone.get())), text);
  }
  // One value is changed in each pass, on a new copy, so that two changes cannot hide each other.
  // If there are 3 values, the passes change numbers 0, 1 and 2, and the name returned goes into
  // the failure message.
  for (int i = 0; i < values; ++i) {
    T changed(s);
    std::string const name = setValues(changed, 0.8, i).second;
    // A change that leaves the text as it was is passed over, since equality is held only to what
    // is written.
    if (uncompared.count(name) || textOf(changed) == text) continue;
    EXPECT_FALSE(changed == s) << "value " << i << " " << name;
  }
}

}  // namespace

// The second parameter makes the choice. Where T::testObject() can be called without arguments,
// the partial specialisation below fits and is preferred; otherwise its void_t expression fails
// without an error and this false case remains.
template <class T, class = void>
struct HasSample : std::false_type {};
template <class T>
struct HasSample<T, std::void_t<decltype(T::testObject())> > : std::true_type {};

/// The class's own sample where it has one, so that its lists hold elements.
template <class T>
T start() {
  if constexpr (HasSample<T>::value)
    return T::testObject();
  else
    return T();
}

// The return type alone tells which T is meant. The specialisation must stand before the OX_KEEPS
// line that uses it, because one declared after its first use is ill-formed. The cylinder gives
// the container an element whose values can be followed.
template <>
OxPowerConverterContainer start() {
  OxPowerConverterContainer c;
  c.setElement(OxHydraulicCylinder());
  return c;
}
// The two elements are of different classes, so each element's class and place must come back as
// well as its values.
template <>
OxGeneralBoundObjectVector start() {
  OxGeneralBoundObjectVector v;
  v.pushBack(OxQuadrilateralFixedSliderJointOAObject());
  v.pushBack(OxQuadrilateralPivotedSliderJointCObject());
  return v;
}

// T serves as test name and as type, so it must be a plain identifier, listed once in all. The
// arguments after it become the uncompared set; with none, the braces are empty and no value is
// exempt.
#define OX_KEEPS(T, ...) \
  TEST(MemberRoundTrip, T) { checkKeepsItsMembers<T>(start<T>(), false, {__VA_ARGS__}); }
// Classes with a single-element container of the shared expression-tree
// kind (kinematics, shapes, force processors): an empty one is written as a
// nil element, and reading that keeps the element the target held.
#define OX_KEEPS_NIL_HOLDS(T, ...) \
  TEST(MemberRoundTrip, T) { checkKeepsItsMembers<T>(start<T>(), true, {__VA_ARGS__}); }

// A class added to the list needs a default constructor, copying, operator==, equality(), clone(),
// writeToBuffer() and readFromBuffer(). If reading its empty form leaves the target's content
// alone, it belongs under OX_KEEPS_NIL_HOLDS, or the check with the default object's text fails.
OX_KEEPS(OxSpringProperties)
OX_KEEPS(OxDamperProperties)
OX_KEEPS(OxContactRegion)
OX_KEEPS(OxManufacturerData)
OX_KEEPS(OxPassThroughPowerConverter)
OX_KEEPS(OxDcElectricMotor)
OX_KEEPS(OxHydraulicCylinder)
OX_KEEPS(OxMechanicalActuatorComponent)
OX_KEEPS(OxOldJointActuator)
OX_KEEPS(OxJointActuator)
OX_KEEPS(OxSpringAndDamperBetweenLinks)
OX_KEEPS(OxLatchedDoorLinks)
OX_KEEPS_NIL_HOLDS(OxLinkCollisionForce, "collisionBvhPrecisionLevel")
OX_KEEPS(OxLinkPointEvent)
OX_KEEPS(OxShapeCollisionEvent)
OX_KEEPS(OxFrictionCoefficientLookupTool)
OX_KEEPS(OxDissipativeForceProcessor)
OX_KEEPS_NIL_HOLDS(OxMassSpringCollisionForceProcessor)
OX_KEEPS(OxSecondMoment)
OX_KEEPS(OxRigidBodyMassProperties)
OX_KEEPS(OxArticulatedBodyInertia)
OX_KEEPS(OxArticulatedBodyDynamics)
OX_KEEPS(OxCoordinateSystemTransformation)
OX_KEEPS(OxDataMap)
OX_KEEPS(OxDenavitHartenberg)
OX_KEEPS(OxScrewTypeLink)
OX_KEEPS(OxQuadrilateralTypeLink)
OX_KEEPS(OxLinkAttachment)
OX_KEEPS_NIL_HOLDS(OxLinkKinematicsContainer)
OX_KEEPS(OxLinkReferenceDescription)
OX_KEEPS(OxManipulatorReferenceDescription)
OX_KEEPS(OxManipulatorLinkIdentifier)
OX_KEEPS(OxManipulatorPointEvent)
OX_KEEPS_NIL_HOLDS(OxManipulatorLink)
OX_KEEPS_NIL_HOLDS(OxIndividualManipulator)
// The system keeps its first link collision force's level apart, as read.
OX_KEEPS(OxManipulatorSystem, "collisionBvhPrecisionLevel")
OX_KEEPS(OxSystemEnvironment)
OX_KEEPS(OxQuadrilateralFixedSliderJointOAObject)
OX_KEEPS(OxQuadrilateralPivotedSliderJointCObject)
OX_KEEPS(OxGeneralBoundObjectVector)
OX_KEEPS(OxPositionState)
OX_KEEPS(OxVelocityState)
OX_KEEPS(OxAccelerationState)
OX_KEEPS(OxActuatorState)
OX_KEEPS(OxManipulatorSystemState)
OX_KEEPS(OxManipulatorExternalForce)
OX_KEEPS(OxManipulatorTorque)
OX_KEEPS(OxJointActuatorRandomVariation)
OX_KEEPS(OxLinkKinematicsRandomVariation)
OX_KEEPS(OxLinkPropertyRandomVariation)
OX_KEEPS(OxMassPropertyRandomVariation)
OX_KEEPS(OxPositionStateRandomVariation)
OX_KEEPS(OxVelocityStateRandomVariation)
OX_KEEPS(OxStateRandomVariation)
OX_KEEPS(OxSurfacePropertyRandomVariation)
OX_KEEPS(OxSystemRandomVariation)
OX_KEEPS(OxPropagationDescriptor)
OX_KEEPS(OxPropagationResultData)
OX_KEEPS(OxSystemPointEvent)
OX_KEEPS(OxSystemProcessingParameters)
OX_KEEPS_NIL_HOLDS(OxCollisionForceContainer)
OX_KEEPS_NIL_HOLDS(OxDissipativeForceProcessorContainer)
OX_KEEPS(OxJointActuatorContainer)
OX_KEEPS(OxLinkInteractionsVector)
OX_KEEPS(OxMechanicalActuatorComponentContainer)
OX_KEEPS(OxPowerConverterContainer)
