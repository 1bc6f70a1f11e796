/*
 * Checks that the model's XML classes survive being written to text and read back, and that their
 * copies and comparisons agree. One typed test runs the same steps for each class in its type
 * list, so a class can join that list once it offers testObject(), creator() and the read, write
 * and clone methods used there. The two plain tests hand samples to shared check helpers, each
 * with its own generator started from a fixed number, so a failing run can be repeated.
 */
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>

#include "foundCore/oxPrint.h"
#include "geometry/spatial/oxXmlVector.h"
#include "manipulator/actuators/oxDamperProperties.h"
#include "manipulator/actuators/oxJointActuator.h"
#include "manipulator/actuators/oxMechActComponent.h"
#include "manipulator/actuators/oxSpringAndDamperBetweenLinks.h"
#include "manipulator/actuators/oxSpringProperties.h"
#include "manipulator/dynamics/oxArticulatedBodyDynamics.h"
#include "manipulator/dynamics/oxArticulatedBodyInertia.h"
#include "manipulator/dynamics/oxRigidBodyMassProperties.h"
#include "manipulator/dynamics/oxSecondMoment.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "manipulator/model/oxDenavitHartenberg.h"
#include "manipulator/model/oxGeneralBoundObjectVector.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxLinkKinematicsContainer.h"
#include "manipulator/model/oxLinkReferenceDescription.h"
#include "manipulator/model/oxManipulatorLink.h"
#include "manipulator/model/oxManipulatorLinkIdentifier.h"
#include "manipulator/model/oxManipulatorReferenceDescription.h"
#include "manipulator/oxManipTokens.h"
#include "manipulator/state/oxPositionState.h"
#include "manipulator/state/oxVelocityState.h"
#include "manipulator/stated/oxPropagationResultData.h"
#include "manipulator/stated/oxSystemPointEvent.h"
#include "manipulator/stated/oxSystemProcessingParameters.h"
#include "tests/support/oxCompoundRegistrationCheck.h"
#include "tests/support/oxContainerCreatorsCheck.h"

namespace {

OxToken const theRoot = OxManip::OxManipNamespace + "sample";

/// Every XML value class of the model: the sample round-trips exactly, bad
/// input fails and leaves the object as it was, and the object protocol
/// (clone, newObject, equality, selfTest) holds.
template <class T>
class ManipXmlTypes : public ::testing::Test {};

using Types = ::testing::Types<OxSecondMoment, OxRigidBodyMassProperties, OxArticulatedBodyInertia,
                               OxArticulatedBodyDynamics, OxManipulatorReferenceDescription,
                               OxLinkReferenceDescription, OxPropagationResultData, OxSystemPointEvent,
                               OxSystemProcessingParameters>;
// The suite needs no fixture state; the class template serves just to carry the type, and each
// entry of the list becomes a separate run with its own TypeParam.
TYPED_TEST_SUITE(ManipXmlTypes, Types);

TYPED_TEST(ManipXmlTypes, RoundTripAndObjectProtocol) {
  // The sample has to differ from a default-built object, because the test further down expects
  // the two to compare unequal.
  TypeParam const sample = TypeParam::testObject();
  std::string text;
  ASSERT_TRUE(sample.writeToBuffer(text, theRoot));
  TypeParam back;
  ASSERT_TRUE(back.readFromBuffer(text));
  EXPECT_TRUE(back == sample) << text;

  {
    Ox::PrintCapture quiet;
    EXPECT_FALSE(back.readFromBuffer(""));
    EXPECT_FALSE(back.readFromBuffer("no markup here"));
    // Cut inside the document: reading fails.
    EXPECT_FALSE(back.readFromBuffer(text.substr(0, text.size() / 2)));
    // Unknown elements are reported and skipped.
    TypeParam hostile;
    // The fragment declares its own prefix, so it is well-formed wherever it lands, and its text
    // is escaped, so the angle brackets reach the reader as characters and not as a nested
    // element.
    std::string const intruder =
        "<m:unknown xmlns:m=\"" + OxManip::OxManipNamespace + "\">&lt;x&gt;</m:unknown>";
    std::string injected = text;
    // The last closing tag in the text belongs to the root, so the fragment becomes the root's
    // last child.
    injected.insert(injected.rfind("</"), intruder);
    hostile.readFromBuffer(injected);
    EXPECT_TRUE(hostile == sample) << injected;
  }
  // Assignment has to work on an object that has been through the refused reads above.
  back = sample;
  EXPECT_TRUE(back == sample);

  // clone(), newObject() and creator() hand out raw pointers that the caller owns, hence the
  // unique_ptr around each.
  std::unique_ptr<OxXmlObject> clone(sample.clone());
  EXPECT_TRUE(sample.equality(clone.get()));
  std::unique_ptr<OxXmlObject> fresh(sample.newObject());
  // newObject() gives a default object even when it is called on a filled sample.
  EXPECT_TRUE(TypeParam().equality(fresh.get()));
  EXPECT_FALSE(sample.equality(fresh.get()));
  // equality() takes a base pointer, so it must answer false for null and for an object of another
  // class instead of casting blindly.
  EXPECT_FALSE(sample.equality(nullptr));
  OxXmlVector const other;
  EXPECT_FALSE(sample.equality(&other));
  std::unique_ptr<OxXmlObject> created(TypeParam::creator());
  EXPECT_TRUE(TypeParam().equality(created.get()));
}

}  // namespace

TEST(ManipulatorCompoundRegistrations, EveryModelStateAndActuatorPartHoldsItsOwnMembers) {
  using OxCompoundRegistrationCheck::expectOwnMembers;
  // One generator runs through the whole list, so a call inserted in the middle shifts whatever is
  // drawn after it.
  std::mt19937 random(65);
  expectOwnMembers(random, OxIndividualManipulator::testObject());
  expectOwnMembers(random, OxManipulatorLink::testObject());
  expectOwnMembers(random, OxDenavitHartenberg::testObject());
  expectOwnMembers(random, OxCoordinateSystemTransformation::testObject());
  expectOwnMembers(random, OxRigidBodyMassProperties::testObject());
  expectOwnMembers(random, OxSecondMoment::testObject());
  expectOwnMembers(random, OxManipulatorReferenceDescription::testObject());
  expectOwnMembers(random, OxLinkReferenceDescription::testObject());
  expectOwnMembers(random, OxPositionState::testObject());
  expectOwnMembers(random, OxVelocityState::testObject());
  expectOwnMembers(random, OxJointActuator::testObject());
  expectOwnMembers(random, OxMechanicalActuatorComponent::testObject());
  expectOwnMembers(random, OxSpringProperties::testObject());
  expectOwnMembers(random, OxDamperProperties::testObject());
  expectOwnMembers(random, OxSpringAndDamperBetweenLinks::testObject());
}

TEST(ManipulatorContainerCreators, EveryLinkContainerHoldsWhatItsClassRegisters) {
  using OxContainerCreatorsCheck::checkRandomContainers;
  std::mt19937 random(66);
  {
    // Each block limits its trace to one container, so a failure names the right one.
    SCOPED_TRACE("linkKinematicsContainer");
    // The lambda ignores the generator it is given: each element comes from the same testObject().
    checkRandomContainers<OxLinkKinematicsContainer>(
        random, [](std::mt19937&) { return OxLinkKinematicsContainer::testObject(); });
  }
  {
    SCOPED_TRACE("generalBoundObjectVector");
    checkRandomContainers<OxGeneralBoundObjectVector>(
        random, [](std::mt19937&) { return OxGeneralBoundObjectVector::testObject(); });
  }
}
