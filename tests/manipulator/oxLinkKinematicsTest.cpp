/*
 * Checks joint kinematics against references computed independently of them: closed forms worked
 * out by hand, finite differences of the transform, and the slower generic route of the base
 * interface. A factory list supplies one builder for each configuration, and most tests loop over
 * it, taking ownership of a new object each time and often repeating the question through a
 * container that holds a copy. The container tests cover what an empty container answers, how
 * calls are forwarded, and how documents are written, read and refused. Tests on printed reports
 * create the capture before the call that prints, because it is the capture's text and count that
 * they compare.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <typeinfo>

#include "foundCore/oxPrint.h"
#include "geometry/spatial/oxGeneralForce.h"
#include "manipulator/actuators/oxJointActuator.h"
#include "manipulator/dynamics/oxArticulatedBodyDynamics.h"
#include "manipulator/dynamics/oxArticulatedBodyInertia.h"
#include "manipulator/model/oxDenavitHartenberg.h"
#include "manipulator/model/oxLinkKinematicsContainer.h"
#include "manipulator/model/oxQuadrilateralTypeLink.h"
#include "manipulator/model/oxScrewTypeLink.h"
#include "manipulator/oxManipTokens.h"
#include "tests/manipulator/oxLinkKinematicsChecks.h"
#include "tests/support/oxSelfTestScratch.h"

namespace {

using Csx = OxCoordinateSystemTransformation;

/// A kind that gives only its transform, so that velocity and acceleration
/// come from the numerical derivatives of the interface:
/// T(q) = precursor * Rx(tilt q) * Trans(square q^2, spread q, 1 + lift q) * Rz(turn q).
class NumericalLink : public OxLinkKinematics {
public:
  // With the default square of 1 and lift of 0, even a link whose first three coefficients are 0
  // still moves: its origin is at (q^2, 0, 1). Passing square 0 and lift 1 instead gives a plain
  // slide with its origin at (0, 0, 1 + q).
  NumericalLink(double tilt, double spread, double turn, Csx const& precursor = Csx(), double square = 1.0,
                double lift = 0.0)
      : m_tilt(tilt),
        m_spread(spread),
        m_turn(turn),
        m_square(square),
        m_lift(lift),
        m_precursor(precursor) {}

  OxToken token() const override { return OxManip::OxManipNamespace + "numericalLink"; }
  OxXmlObject* clone() const override { return new NumericalLink(*this); }
  bool selfTest() const override { return true; }
  // Compares the dynamic type only, so two links with different coefficients count as equal. That
  // is enough here because no test in this file compares objects of this class.
  bool equality(OxXmlObject const* other) const override { return other && typeid(*other) == typeid(*this); }
  OxXmlObject* newObject() const override { return new NumericalLink(0, 0, 0); }

  using OxLinkKinematics::transformBy;
  // The cache must be reset first, because transformBy multiplies onto whatever its argument
  // already holds; without the reset, a second call would compound the first. The returned
  // reference points at that cache, so the next call on the same link overwrites the value seen
  // through it.
  Csx const& calculateTransform(double q) const override {
    m_transformCache.setToIdentity();
    transformBy(m_transformCache, q);
    return m_transformCache;
  }
  // Multiplies on the right, factor by factor, so the order of these statements is the order of
  // the product in the class comment. Anything already in xf stays to the left, as the inboard
  // part of the chain.
  void transformBy(Csx& xf, double q) const override {
    xf *= m_precursor;
    xf *= Csx(OxOrientation::xRotation(m_tilt * q));
    xf.outboardTransformBy(OxVector(m_square * q * q, m_spread * q, 1.0 + m_lift * q),
                           OxOrientation::zRotation(m_turn * q));
  }
  // The overrides from here on only make the class concrete. The bound of 0 is not a true bound
  // for this transform, so the class must stay out of everyKind(), whose entries are held to their
  // bounds.
  double upperBoundDhFrameDistance(OxJointActuator const&) const override { return 0.0; }
  void scaleBy(double) override {}
  void transformBy(Csx const&) override {}
  double jointParameterScalability() const override { return 1.0; }
  void changeInboardFrameBy(Csx const&) override {}

private:
  double m_tilt, m_spread, m_turn, m_square, m_lift;
  Csx m_precursor;
};

/// Every kind, in forms that exercise each member.
std::vector<std::pair<std::string, std::function<OxLinkKinematics*()>>> everyKind() {
  // Each entry pairs a name with a factory. The factory returns a new object that the caller owns,
  // so a test can change its copy without affecting another. The first word of a name has to be
  // the kind's XML local name, since the round-trip test cuts the name at its first blank and
  // compares the two.
  std::vector<std::pair<std::string, std::function<OxLinkKinematics*()>>> kinds;
  // Five D-H types times two joint types give ten entries; with two screws and two four-bars the
  // list has fourteen.
  for (unsigned int kind = 0; kind <= 4; ++kind) {
    for (unsigned int joint = 0; joint <= 1; ++joint) {
      // Captures by value, because the factories run long after both loop variables are gone.
      kinds.emplace_back("denavitHartenberg " + std::to_string(kind) + " " + std::to_string(joint), [=] {
        auto* dh = new OxDenavitHartenberg(OxDenavitHartenberg::testObject());
        dh->setDhType(kind);
        dh->setJointType(joint);
        // Gives twist angles of 0.3, 1.3, 2.3, 3.3 and 4.3, none of which has a sine or cosine of
        // 0, so a term dropped from a transform shows up.
        dh->setDhAlpha(0.3 + kind);
        dh->setPrecursor(Csx(OxVector(0.1, 0.2, 0.3), OxOrientation(1, -2, 3, 0.5)));
        return dh;
      });
    }
  }
  kinds.emplace_back("screwTypeLink default", [] { return new OxScrewTypeLink(); });
  kinds.emplace_back("screwTypeLink", [] {
    auto* screw = new OxScrewTypeLink();
    screw->setPitch(-0.123456789012345678);
    // The four components square to 0.25 each and sum to 1, a unit quaternion: a turn of 120
    // degrees about the diagonal (1, -1, 1).
    screw->setPrecursor(Csx(OxVector(1, 2, 3), OxOrientation(0.5, 0.5, -0.5, 0.5)));
    screw->setPrimaryFrame(Csx::testObject());
    return screw;
  });
  kinds.emplace_back("quadrilateralTypeLink fixed", [] {
    auto* quad = new OxQuadrilateralTypeLink(OxQuadrilateralTypeLink::testObject());
    // Three different distances, so that exchanging two of them changes the result.
    quad->setZDistanceA(0.1);
    quad->setZDistanceB(0.2);
    quad->setZDistanceC(0.3);
    quad->setPrecursor(Csx(OxVector(0, 1, 0)));
    return quad;
  });
  kinds.emplace_back("quadrilateralTypeLink pivoted", [] {
    auto* quad = new OxQuadrilateralTypeLink(OxQuadrilateralTypeLink::testObject2());
    quad->setPrimaryFrame(Csx::testObject());
    return quad;
  });
  return kinds;
}

// The derivatives under test come from the interface's own numerical fallback, and the reference
// uses fourth-order stencils on the same transform. For the first link the answer can be followed
// by hand: its origin is at (q^2, 0, 1), so q 1.5, qd 2 and qdd -1 give a velocity of 2 * 1.5 * 2
// = 6 and an acceleration of 2 * 4 - 2 * 1.5 = 5 along x.
TEST(OxLinkKinematics, NumericalDerivativesFollowTheTransform) {
  std::mt19937 generator(20261219);
  std::uniform_real_distribution<double> uniform(-3.0, 3.0);
  NumericalLink const links[] = {
      NumericalLink(0.0, 0.0, 0.0),
      NumericalLink(0.7, -1.2, 2.5, Csx(OxVector(0.2, 0.4, -1), OxOrientation(0.1, 0.8, -0.4, 0.3))),
      NumericalLink(-1.3, 0.5, -0.4, Csx(OxOrientation(-0.7, 0.1, 0.2, 0.6))),
  };
  for (NumericalLink const& link : links) {
    for (int i = 0; i < 20; ++i) {
      // The three draws are made in the order of the declarators, so the sequence repeats from run
      // to run; the fixed seed makes a failing case reproducible.
      double const q = uniform(generator), qd = uniform(generator), qdd = uniform(generator);
      SCOPED_TRACE("q " + std::to_string(q) + " qd " + std::to_string(qd) + " qdd " + std::to_string(qdd));
      oxtest::expectMotionMatchesTransform(link, q, qd, qdd);
    }
  }
}

TEST(OxLinkKinematics, NumericalDerivativesOfAPureTranslationAndOfAScrew) {
  // A pure translation along z: linear (0, 0, qd), angular zero.
  NumericalLink const slide(0.0, 0.0, 0.0, Csx(), 0.0, 1.0);
  // The origin is at (0, 0, 1 + q), so a rate of 2 gives exactly (0, 0, 2) at any q. First
  // derivatives are held to 1e-9 here, while second differences, which lose more digits, get 1e-6
  // below.
  OxGeneralMotion const v = slide.calculateVelocity(0.4, 2.0);
  EXPECT_TRUE(v.linear().approxEq(OxVector(0, 0, 2), 1e-9));
  EXPECT_TRUE(v.angular().approxEq(OxVector(), 1e-9));
  // A screw at constant rate has no acceleration: the second difference of
  // velocities that were themselves differenced must leave no noise behind.
  double const twoPi = 6.283185307179586;
  // One unit of q is one full turn and an advance of 1 along the same axis. The half angle is pi *
  // q, so the scalar part of the quaternion passes through 0 at q = 0.5, where neighbouring
  // samples may come out with opposite signs.
  NumericalLink const screw(0.0, 0.0, twoPi, Csx(), 0.0, 1.0);
  OxGeneralMotion const a = screw.calculateAcceleration(0.37, 1.0, 0.0);
  EXPECT_TRUE(a.angular().approxEq(OxVector(), 1e-6));
  EXPECT_TRUE(a.linear().approxEq(OxVector(), 1e-6));
  OxGeneralMotion const v2 = screw.calculateVelocity(0.37, 1.0);
  EXPECT_TRUE(v2.linear().approxEq(OxVector(0, 0, 1), 1e-9));
  EXPECT_TRUE(v2.angular().approxEq(OxVector(0, 0, twoPi), 1e-9));
  // Quaternions across a sign flip: the turn passes pi at q = 0.5.
  EXPECT_TRUE(screw.calculateVelocity(0.5, 1.0).angular().approxEq(OxVector(0, 0, twoPi), 1e-9));
  EXPECT_TRUE(screw.calculateAcceleration(0.5, 1.0, 0.0).angular().approxEq(OxVector(), 1e-6));
}

TEST(OxLinkKinematics, TorqueOfAForceIsItsPowerWithTheUnitMotion) {
  OxDenavitHartenberg dh;
  dh.setDhA(1.5);
  dh.setDhAlpha(0.4);
  OxGeneralForce const f(OxVector(1, -2, 0.5), OxVector(0.3, 0.7, -1.1));
  // The two constant vectors are the joint's motion at unit rate, seen in the D-H frame: linear
  // (0, a cos alpha, -a sin alpha) and angular (0, sin alpha, cos alpha). They do not contain q,
  // since turning about the joint's own axis leaves them unchanged in that frame. With a 1.5 and
  // alpha 0.4 the force contributes about -3.055 and the moment about -0.741, together about
  // -3.796.
  double const want = OxVector(0, 1.5 * std::cos(0.4), -1.5 * std::sin(0.4)).dot(f.linear()) +
                      OxVector(0, std::sin(0.4), std::cos(0.4)).dot(f.angular());
  EXPECT_NEAR(dh.torqueRequiredToExert(0.8, f), want, 1e-15);
  OxLinkKinematicsContainer container;
  // An empty container asks for no torque at all; once it holds the link it must return the link's
  // own number.
  EXPECT_EQ(container.torqueRequiredToExert(0.8, f), 0.0);
  container.setTopElement(dh);
  EXPECT_NEAR(container.torqueRequiredToExert(0.8, f), want, 1e-15);
}

TEST(OxLinkKinematics, JointSpaceInertiaAndArticulatedBodyStep) {
  OxArticulatedBodyInertia const inertia = OxArticulatedBodyInertia::testObject();
  OxArticulatedBodyDynamics const child = OxArticulatedBodyDynamics::testObject();
  OxArticulatedBodyDynamics const parentStart = OxArticulatedBodyDynamics::testObject();
  for (auto const& entry : everyKind()) {
    SCOPED_TRACE(entry.first);
    std::unique_ptr<OxLinkKinematics> kind(entry.second());
    double const q = 0.1;
    // With rate 0 and acceleration 1 no rate-squared term is left, so s is the joint's unit
    // motion. The inertia felt at the joint is then s dotted with the force that the body needs to
    // accelerate by s.
    OxGeneralMotion const s = kind->calculateAcceleration(q, 0.0, 1.0);
    OxGeneralForce const f = inertia.calculateForceSparse(s);
    double const want = s.linear().dot(f.linear()) + s.angular().dot(f.angular());
    // The tolerance is relative above 1 and absolute below it, so that a large inertia is not held
    // to more digits than a double carries.
    EXPECT_NEAR(kind->unitAccelerationTorque(q, inertia), want, 1e-12 * std::max(1.0, std::fabs(want)));

    // The joint's own step and the interface's (reduce in the parent frame)
    // must agree.
    OxArticulatedBodyDynamics own = parentStart;
    EXPECT_TRUE(kind->addChildArbdToParent(own, child, q, 0.7, 0.05));
    OxArticulatedBodyDynamics generic = parentStart;
    // The qualified name switches off virtual dispatch, so the interface's general step runs even
    // where the kind overrides it.
    EXPECT_TRUE(kind->OxLinkKinematics::addChildArbdToParent(generic, child, q, 0.7, 0.05));
    EXPECT_TRUE(own.approxEq(generic, 1e-9));
    // Guards against a hollow agreement: if both steps left the parent untouched they would also
    // match each other.
    EXPECT_FALSE(own.approxEq(parentStart, 1e-6));

    OxLinkKinematicsContainer container;
    OxArticulatedBodyDynamics viaContainer = parentStart;
    // Without an element the step reports false and must not touch the parent, which is compared
    // exactly. The same object is then reused below, and that only works because it still equals
    // the starting value.
    EXPECT_FALSE(container.addChildArbdToParent(viaContainer, child, q, 0.7, 0.05));
    EXPECT_TRUE(viaContainer == parentStart);
    EXPECT_EQ(container.unitAccelerationTorque(q, inertia), 0.0);
    container.setTopElement(*kind);
    EXPECT_TRUE(container.addChildArbdToParent(viaContainer, child, q, 0.7, 0.05));
    EXPECT_TRUE(viaContainer.approxEq(own, 1e-12));
    EXPECT_NEAR(container.unitAccelerationTorque(q, inertia), want, 1e-12 * std::max(1.0, std::fabs(want)));
  }
}

TEST(OxLinkKinematics, FrameDistanceBoundHoldsOverTheLimits) {
  OxJointActuator actuator;
  actuator.setLowerLimit(-0.25);
  actuator.setUpperLimit(0.2);
  for (auto const& entry : everyKind()) {
    SCOPED_TRACE(entry.first);
    std::unique_ptr<OxLinkKinematics> kind(entry.second());
    double const bound = kind->upperBoundDhFrameDistance(actuator);
    // The four-bar answers 0, which is no bound on its moving frame, so sampling distances against
    // it would fail.
    if (dynamic_cast<OxQuadrilateralTypeLink*>(kind.get())) {
      EXPECT_EQ(bound, 0.0);
      continue;
    }
    for (int i = 0; i <= 200; ++i) {
      // Runs from -0.25 to 0.2 in steps of 0.00225 with both limits included; the end points
      // matter because the farthest reach often lies there.
      double const q = -0.25 + 0.45 * i / 200.0;
      EXPECT_LE(oxtest::transformAt(*kind, q).translation().mag(), bound + 1e-12) << q;
    }
  }
  OxScrewTypeLink screw;
  // The default screw's origin moves by q along its axis, so the larger of |-0.25| and |0.2|
  // decides.
  EXPECT_DOUBLE_EQ(screw.upperBoundDhFrameDistance(actuator), 0.25);
  OxDenavitHartenberg dh;
  dh.setDhA(2.0);
  dh.setDhD(1.0);
  // The same a 2 and d 1 give sqrt(4 + 1) + 4, about 6.236, for the default D-H type and only
  // sqrt(5), about 2.236, for Craig.
  EXPECT_DOUBLE_EQ(dh.upperBoundDhFrameDistance(actuator), std::sqrt(5.0) + 4.0);
  dh.setDhType(OxDenavitHartenberg::Craig);
  EXPECT_DOUBLE_EQ(dh.upperBoundDhFrameDistance(actuator), std::sqrt(5.0));
  // An unknown joint type is accepted by the setter and only reported when the bound is asked for,
  // which then comes back as 0.
  dh.setJointType(3);
  Ox::PrintCapture capture;
  EXPECT_EQ(dh.upperBoundDhFrameDistance(actuator), 0.0);
  EXPECT_EQ(capture.text(), "OxDenavitHartenberg::upperBoundDhFrameDistance-->Joint Type (3) unknown");
}

TEST(OxLinkKinematics, PrimaryFrameAndItsInverse) {
  OxScrewTypeLink screw;
  Csx const frame(OxVector(1, 2, 3), OxOrientation(0.5, 0.5, -0.5, 0.5));
  screw.setPrimaryFrame(frame);
  EXPECT_EQ(screw.primaryFrame(), frame);
  EXPECT_TRUE((screw.primaryFrame() * screw.primaryFrameInverse()).approxEq(Csx(), 1e-15));
  OxScrewTypeLink other;
  EXPECT_FALSE(screw == other);
  // The cast makes the argument's static type the interface, so the overload taking any kind is
  // the one called. The next line shows that a tolerance of 0 still accepts equal objects, so the
  // comparison must not be a strict less-than.
  EXPECT_FALSE(screw.approxEq(static_cast<OxLinkKinematics const&>(other), 0.1));
  EXPECT_TRUE(screw.approxEq(static_cast<OxLinkKinematics const&>(screw), 0.0));
}

TEST(OxLinkKinematicsContainer, EmptyContainerAnswersNeutrally) {
  OxLinkKinematicsContainer container;
  EXPECT_EQ(container.topElement(), nullptr);
  // Compares addresses, not values: an empty container returns references to shared static
  // objects, so these stay valid after the container is gone.
  EXPECT_EQ(&container.calculateTransform(1.5), &OxLinkKinematicsContainer::m_theIdentity);
  EXPECT_EQ(container.calculateTransform(1.5), Csx());
  EXPECT_EQ(&container.primaryFrame(), &OxLinkKinematicsContainer::m_theIdentity);
  EXPECT_EQ(&container.primaryFrameInverse(), &OxLinkKinematicsContainer::m_theIdentity);
  EXPECT_EQ(container.calculateVelocity(1, 2), OxGeneralMotion());
  EXPECT_EQ(&container.calculateAcceleration(1, 2, 3), &OxLinkKinematicsContainer::m_theNullMotion);
  EXPECT_EQ(container.jointParameterScalability(), 0.0);
  EXPECT_FALSE(container.transformBy(Csx::testObject()));
  Csx x = Csx::testObject();
  container.transformBy(x, 0.5);
  // Multiplying onto x through an empty container acts as the identity and leaves x as it was.
  EXPECT_EQ(x, Csx::testObject());
  container.scaleBy(2.0);

  Ox::PrintCapture capture;
  container.setPrimaryFrame(Csx());
  // Setting an identity frame on an empty container loses nothing and stays silent, whether it is
  // built by default or from a zero vector and a default orientation. Only the two other frames
  // below are reported, once for each call, so equal messages are not merged.
  container.setPrimaryFrame(Csx(OxVector(), OxOrientation()));
  EXPECT_EQ(capture.count(), 0);
  container.setPrimaryFrame(Csx::testObject());
  container.setPrimaryFrame(Csx::testObject());
  EXPECT_EQ(capture.count(), 2);
  EXPECT_EQ(capture.text(),
            "OxLinkKinematicsContainer::setPrimaryFrame-->Null container\n"
            "OxLinkKinematicsContainer::setPrimaryFrame-->Null container\n");
  EXPECT_EQ(capture.lastType(), 4);
  EXPECT_EQ(container.topElement(), nullptr);
}

TEST(OxLinkKinematicsContainer, ForwardsToItsElement) {
  OxLinkKinematicsContainer container;
  OxScrewTypeLink screw;
  screw.setPitch(0.25);
  container.setTopElement(screw);
  ASSERT_NE(container.topElement(), nullptr);
  // The container holds its own copy, so later changes to the local screw do not reach it.
  EXPECT_NE(container.topElement(), &screw);
  EXPECT_EQ(container.topElement()->container(), nullptr);
  EXPECT_TRUE(container.calculateTransform(0.7).approxEq(screw.calculateTransform(0.7), 0.0));
  EXPECT_EQ(container.calculateVelocity(0.7, 2.0), screw.calculateVelocity(0.7, 2.0));
  EXPECT_EQ(container.calculateAcceleration(0.7, 2.0, 1.0), screw.calculateAcceleration(0.7, 2.0, 1.0));
  EXPECT_EQ(container.jointParameterScalability(), 1.0);
  Csx const frame(OxVector(1, 2, 3), OxOrientation(0.5, 0.5, -0.5, 0.5));
  container.setPrimaryFrame(frame);
  EXPECT_EQ(container.primaryFrame(), frame);
  EXPECT_EQ(container.primaryFrameInverse(), frame.inverse());
  EXPECT_TRUE(container.transformBy(Csx(OxVector(0, 0, 1))));
  // The inboard frame moved by 1 along z and the joint by 0.7, which makes 1.7. Neither the pitch
  // nor the primary frame at (1, 2, 3) enters this transform.
  EXPECT_TRUE(container.calculateTransform(0.7).translation().approxEq(OxVector(0, 0, 1.7), 1e-15));
  Csx x;
  container.transformBy(x, 0.7);
  EXPECT_EQ(x, container.calculateTransform(0.7));
  container.scaleBy(2.0);
  // Scaling by 2 takes the precursor's offset from 1 to 2, which shows that the call reached the
  // element.
  EXPECT_EQ(static_cast<OxScrewTypeLink const*>(container.topElement())->precursor().translation(),
            OxVector(0, 0, 2));

  OxLinkKinematicsContainer copy(container);
  // Equality goes by content while the elements have different addresses: a copy of a container
  // owns a separate element.
  EXPECT_NE(copy.topElement(), container.topElement());
  EXPECT_TRUE(copy == container);
  EXPECT_FALSE(copy == OxLinkKinematicsContainer());
  EXPECT_TRUE(OxLinkKinematicsContainer() == OxLinkKinematicsContainer());
  OxLinkKinematicsContainer assigned;
  assigned = container;
  EXPECT_TRUE(assigned == container);
  assigned.setTopElement(OxDenavitHartenberg());
  EXPECT_FALSE(assigned == container);
  // A null pointer empties the container, which then equals a new one.
  assigned.setAndDeleteTopElementPointer(nullptr);
  EXPECT_TRUE(assigned == OxLinkKinematicsContainer());
}

TEST(OxLinkKinematicsContainer, EveryKindRoundTripsByItsToken) {
  for (auto const& entry : everyKind()) {
    SCOPED_TRACE(entry.first);
    std::unique_ptr<OxLinkKinematics> kind(entry.second());
    EXPECT_EQ(kind->token().localName(), entry.first.substr(0, entry.first.find(' ')));
    OxLinkKinematicsContainer container;
    container.setTopElement(*kind);
    std::string buffer;
    ASSERT_TRUE(container.writeToBuffer(buffer, OxLinkKinematicsContainer::classToken()));
    EXPECT_NE(buffer.find("<" + std::string(kind->token().localName())), std::string::npos) << buffer;
    OxLinkKinematicsContainer fresh;
    ASSERT_TRUE(fresh.readFromBuffer(buffer)) << buffer;
    ASSERT_NE(fresh.topElement(), nullptr);
    // typeid gives the dynamic type only when applied to the object itself, through a reference of
    // polymorphic type; applied to the pointers it would compare equal for any two kinds.
    auto const& held = *fresh.topElement();
    auto const& expectedKind = *kind;
    EXPECT_EQ(typeid(held), typeid(expectedKind));
    EXPECT_TRUE(fresh == container) << buffer;
    EXPECT_TRUE(fresh.topElement()->equality(kind.get()));
    // What was read computes what was written.
    EXPECT_TRUE(fresh.calculateTransform(0.2).approxEq(kind->calculateTransform(0.2), 1e-15));
    // Equal members are not enough: values derived from them, such as the inverse frame, must also
    // be in step after a read.
    EXPECT_TRUE(fresh.primaryFrameInverse().approxEq(kind->primaryFrameInverse(), 1e-15));
    // The kind on its own round-trips too.
    std::unique_ptr<OxXmlObject> alone(kind->newObject());
    ASSERT_TRUE(kind->writeToBuffer(buffer, kind->token()));
    ASSERT_TRUE(alone->readFromBuffer(buffer));
    EXPECT_TRUE(alone->equality(kind.get()));
  }
  EXPECT_TRUE(OxScratchFolder::selfTestOf(OxLinkKinematicsContainer::testObject()));
  EXPECT_NE(OxLinkKinematicsContainer::testObject().topElement(), nullptr);
  EXPECT_EQ(OxLinkKinematicsContainer::nullObject().topElement(), nullptr);
}

TEST(OxLinkKinematicsContainer, EveryKindsMotionFollowsItsTransform) {
  std::mt19937 generator(4242);
  std::uniform_real_distribution<double> uniform(-1.0, 1.0);
  for (auto const& entry : everyKind()) {
    SCOPED_TRACE(entry.first);
    std::unique_ptr<OxLinkKinematics> kind(entry.second());
    OxLinkKinematicsContainer container;
    container.setTopElement(*kind);
    for (int i = 0; i < 8; ++i) {
      // Joint values that keep the four-bar closable (|q| < 0.2).
      double const q = 0.2 * uniform(generator), qd = 3 * uniform(generator), qdd = 3 * uniform(generator);
      SCOPED_TRACE("q " + std::to_string(q) + " qd " + std::to_string(qd) + " qdd " + std::to_string(qdd));
      oxtest::expectMotionMatchesTransform(*container.topElement(), q, qd, qdd);
    }
  }
}

TEST(OxLinkKinematicsContainer, DocumentsWithoutOrWithPartialKinds) {
  // Declares the manipulator namespace as the default one, which the child elements inherit.
  std::string const ns = "xmlns=\"" + OxManip::OxManipNamespace + "\"";
  OxLinkKinematicsContainer empty;
  ASSERT_TRUE(empty.readFromBuffer("<linkKinematicsContainer " + ns + "/>"));
  EXPECT_EQ(empty.topElement(), nullptr);

  OxLinkKinematicsContainer screw;
  ASSERT_TRUE(
      screw.readFromBuffer("<linkKinematicsContainer " + ns +
                           "><screwTypeLink><pitch>0.5</pitch></screwTypeLink></linkKinematicsContainer>"));
  ASSERT_NE(screw.topElement(), nullptr);
  auto const* s = dynamic_cast<OxScrewTypeLink const*>(screw.topElement());
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->pitch(), 0.5);
  // A member that the document leaves out keeps its default, here the identity.
  EXPECT_EQ(s->precursor(), Csx());

  OxLinkKinematicsContainer dh;
  ASSERT_TRUE(
      dh.readFromBuffer("<linkKinematicsContainer " + ns +
                        "><denavitHartenberg><jointType>prismatic</jointType><dhType>generalCraig</dhType>"
                        "<alpha>0.5</alpha></denavitHartenberg></linkKinematicsContainer>"));
  auto const* d = dynamic_cast<OxDenavitHartenberg const*>(dh.topElement());
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->jointType(), OxDenavitHartenberg::Prismatic);
  EXPECT_EQ(d->dhType(), OxDenavitHartenberg::GeneralCraig);
  // The cached sine and cosine follow the alpha read.
  EXPECT_TRUE(d->calculateTransform(2.0).translation().approxEq(
      OxVector(0, -2 * std::sin(0.5), 2 * std::cos(0.5)), 1e-15));

  OxLinkKinematicsContainer quad;
  ASSERT_TRUE(quad.readFromBuffer("<linkKinematicsContainer " + ns +
                                  "><quadrilateralTypeLink><jointType>pivotedSliderJoint</jointType>"
                                  "</quadrilateralTypeLink></linkKinematicsContainer>"));
  auto const* k = dynamic_cast<OxQuadrilateralTypeLink const*>(quad.topElement());
  ASSERT_NE(k, nullptr);
  EXPECT_EQ(k->jointType(), OxQuadrilateralTypeLink::PivotedSliderJoint);
}

TEST(OxLinkKinematicsContainer, BadDocuments) {
  std::string const ns = "xmlns=\"" + OxManip::OxManipNamespace + "\"";
  std::string good;
  ASSERT_TRUE(
      OxLinkKinematicsContainer::testObject().writeToBuffer(good, OxLinkKinematicsContainer::classToken()));
  Ox::PrintCapture capture;

  OxLinkKinematicsContainer a = OxLinkKinematicsContainer::testObject();
  EXPECT_FALSE(a.readFromBuffer(""));
  EXPECT_FALSE(a.readFromBuffer("not a document"));
  // A document that cannot be read at all fails without changing what the container held before.
  EXPECT_TRUE(a == OxLinkKinematicsContainer::testObject());

  for (std::size_t cut : {good.size() / 4, good.size() / 2, good.size() - 3}) {
    SCOPED_TRACE(cut);
    OxLinkKinematicsContainer truncated;
    // The result of the read is deliberately not asserted, since a cut may fall before or after a
    // complete element. What is required is that an element, if one was taken, can be evaluated.
    truncated.readFromBuffer(good.substr(0, cut));
    if (truncated.topElement()) {
      // Whatever was read computes finite values.
      Csx const& x = truncated.calculateTransform(0.3);
      EXPECT_TRUE(std::isfinite(x.translation().x) && std::isfinite(x.orientation()[0]));
    }
  }

  // An unknown kind is reported and leaves what the container held.
  capture.clear();
  OxLinkKinematicsContainer b = OxLinkKinematicsContainer::testObject();
  b.readFromBuffer("<linkKinematicsContainer " + ns + "><system/></linkKinematicsContainer>");
  EXPECT_NE(capture.text().find("Bad token"), std::string::npos) << capture.text();
  EXPECT_TRUE(b == OxLinkKinematicsContainer::testObject());

  // Hostile values: a huge, a non-numeric and an unknown enumeration value.
  capture.clear();
  // The element refuses its read (the angle holds no value), so the
  // container does not take it and fails; read alone, the element keeps
  // safe values.
  std::string const hostile = "<denavitHartenberg " + ns +
                              "><jointType>sideways</jointType><dhType>99</dhType><a>1e999</a>"
                              "<d>abc</d><alpha><alpha/></alpha><bogus>1</bogus></denavitHartenberg>";
  OxLinkKinematicsContainer c;
  EXPECT_FALSE(
      c.readFromBuffer("<linkKinematicsContainer " + ns + ">" + hostile + "</linkKinematicsContainer>"));
  EXPECT_EQ(c.topElement(), nullptr);
  capture.clear();
  OxDenavitHartenberg d;
  // Read directly, the element keeps its default joint type for the unknown name, while the D-H
  // type outside the known range is only reported once a transform is calculated. The capture is
  // cleared in between so that the last comparison sees that one message alone.
  d.readFromBuffer(hostile);
  EXPECT_EQ(d.jointType(), OxDenavitHartenberg::Rotational);
  capture.clear();
  d.calculateTransform(0.2);
  EXPECT_EQ(capture.text(), "OxDenavitHartenberg::calculateTransform() bad D-H type:\n");

  // Deep nesting of unknown elements is skipped without harm.
  std::string deep = "<linkKinematicsContainer " + ns + "><screwTypeLink>";
  for (int i = 0; i < 2000; ++i) deep += "<x>";
  for (int i = 0; i < 2000; ++i) deep += "</x>";
  deep += "</screwTypeLink></linkKinematicsContainer>";
  OxLinkKinematicsContainer e;
  e.readFromBuffer(deep);
  ASSERT_NE(e.topElement(), nullptr);
  // The address is taken through a const reference because a temporary has no address of its own
  // to take; the temporary lives until the end of the statement, long enough for the comparison.
  EXPECT_TRUE(e.topElement()->equality(&static_cast<OxLinkKinematics const&>(OxScrewTypeLink())));
}

}  // namespace
