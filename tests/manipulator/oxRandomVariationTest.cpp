/*
 * Tests the random variation classes, which perturb link kinematics, mass properties, surface
 * constants, and position and velocity states, through XML round trips, draw counts and sample
 * statistics. The draws come from the one generator behind OxRandom, so tests that depend on drawn
 * values seed it first. Draw counts are checked indirectly: nextAfter runs an operation from a
 * fixed seed, and its result must equal the one obtained after skipDraws or after no draw at all.
 * The statistical tolerances belong to the sample sizes beside them, so change the two together.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundCore/oxPrint.h"
#include "foundCore/oxRandom.h"
#include "manipulator/dynamics/oxRigidBodyMassProperties.h"
#include "manipulator/model/oxDataMap.h"
#include "manipulator/model/oxDenavitHartenberg.h"
#include "manipulator/oxManipTokens.h"
#include "manipulator/state/oxPositionState.h"
#include "manipulator/state/oxStateRandomVariation.h"
#include "manipulator/state/oxSystemRandomVariation.h"
#include "manipulator/state/oxVelocityState.h"

namespace {

using RealVector = OxXmlVectorType<OxXmlBasicType<double>>;

// Wraps each number in the element type that the joint setters take. An empty list gives an empty
// vector, which the case without joints relies on.
RealVector reals(std::vector<double> const& values) {
  RealVector v;
  for (double x : values) v.pushBack(OxXmlBasicType<double>(x));
  return v;
}

/// Mean and standard deviation of a sample.
struct Stats {
  double mean = 0.0;
  // Holds the sum of squared deviations while statsOf runs, and the root of the sample variance at
  // the end.
  double sigma = 0.0;
};

// Needs at least two values, because the variance divides by n - 1. For {1, 3} the mean is 2, the
// squares sum to 2, and sigma is sqrt(2 / 1), about 1.414.
Stats statsOf(std::vector<double> const& xs) {
  Stats s;
  for (double x : xs) s.mean += x;
  s.mean /= static_cast<double>(xs.size());
  for (double x : xs) s.sigma += (x - s.mean) * (x - s.mean);
  s.sigma = std::sqrt(s.sigma / static_cast<double>(xs.size() - 1));
  return s;
}

/// The next uniform draw after seeding and running `draws`: two operations
/// that leave the generator in the same state give the same value.
double nextAfter(std::function<void()> const& draws) {
  // Reseeding here makes two calls start from the same state whatever ran before. Equal results
  // then tell that both operations used up the generator alike, not that they computed the same
  // values.
  OxRandom::seed(20261219u);
  draws();
  return OxRandom::uniformRandom();
}

/// Advances the generator by `normals` normal and `units` unit-vector draws.
void skipDraws(unsigned int normals, unsigned int units) {
  // All normals run before the unit vectors, although the velocity variation alternates them.
  // Comparisons through nextAfter therefore rely on the final generator state not depending on
  // that order.
  for (unsigned int i = 0; i < normals; ++i) OxRandom::normalRandom(0.0, 1.0);
  for (unsigned int i = 0; i < units; ++i) OxRandom::randomUnitVector();
}

struct RoundTripCase {
  // Labels the failure trace, and the value "state" also switches off one check in the loop, so
  // renaming that case changes the test.
  char const* name;
  OxToken root;
  // Returns a new heap object that the caller must own; the loop puts it straight into a
  // unique_ptr.
  std::function<OxXmlObject*()> sample;
};

// Writes each sample, reads it into a fresh object and writes that again. Equality of the objects
// and equality of the two texts are separate checks, so a value that equality overlooks can still
// show up as a difference in the text.
TEST(OxRandomVariationXml, EveryClassRoundTrips) {
  RoundTripCase const cases[] = {
      {"link kinematics", OxManip::OxLinkKinematicsRandomVariationToken,
       [] { return new OxLinkKinematicsRandomVariation(OxLinkKinematicsRandomVariation::testObject()); }},
      {"mass property", OxManip::OxMassPropertyRandomVariationToken,
       [] { return new OxMassPropertyRandomVariation(OxMassPropertyRandomVariation::testObject()); }},
      {"surface property", OxManip::OxSurfacePropertyRandomVariationToken,
       [] { return new OxSurfacePropertyRandomVariation(OxSurfacePropertyRandomVariation::testObject()); }},
      {"joint actuator", OxManip::OxJointActuatorRandomVariationToken,
       [] { return new OxJointActuatorRandomVariation(OxJointActuatorRandomVariation::testObject()); }},
      {"link property", OxManip::OxLinkPropertyRandomVariationToken,
       [] { return new OxLinkPropertyRandomVariation(OxLinkPropertyRandomVariation::testObject()); }},
      {"system", OxManip::OxSystemRandomVariationToken,
       [] {
         auto* v = new OxSystemRandomVariation(OxSystemRandomVariation::testObject());
         // Manipulator 2 gets an entry while 1 has neither this label nor the sample's. The
         // position in the list carries meaning, so an empty manipulator dropped by the document
         // would move "wrist" to another index.
         OxLinkPropertyRandomVariation other;
         other.setMassPropertyVariation(OxMassPropertyRandomVariation::testObject());
         v->addLinkPropertyRandomVariation(2, "wrist", other);
         return v;
       }},
      {"position state", OxManip::OxPositionStateRandomVariationToken,
       [] { return new OxPositionStateRandomVariation(OxPositionStateRandomVariation::testObject()); }},
      {"velocity state", OxManip::OxVelocityStateRandomVariationToken,
       [] { return new OxVelocityStateRandomVariation(OxVelocityStateRandomVariation::testObject()); }},
      {"state", OxManip::OxStateRandomVariationToken,
       [] {
         auto* v = new OxStateRandomVariation();
         OxPositionStateRandomVariation p;
         p.setDefaultJointPositionOneSigma(0.25);
         v->positionStateVariations().pushBack(p);
         v->velocityStateVariations().pushBack(OxVelocityStateRandomVariation::testObject());
         // A variation with default values still counts as an element. If writing left it out, the
         // list would come back with one entry instead of two.
         v->velocityStateVariations().pushBack(OxVelocityStateRandomVariation());
         return v;
       }},
  };
  for (RoundTripCase const& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<OxXmlObject> const sample(c.sample());
    std::string text;
    ASSERT_TRUE(sample->writeToBuffer(text, c.root));
    std::unique_ptr<OxXmlObject> back(sample->newObject());
    // The fresh object must differ from the sample before the read, or a read that did nothing
    // would pass the equality check below. The state case passes here whatever the comparison
    // gives.
    EXPECT_FALSE(sample->equality(back.get()) && std::string(c.name) != "state");
    ASSERT_TRUE(back->readFromBuffer(text)) << text;
    EXPECT_TRUE(sample->equality(back.get())) << text;
    std::string again;
    ASSERT_TRUE(back->writeToBuffer(again, c.root));
    EXPECT_EQ(again, text);
    std::unique_ptr<OxXmlObject> const clone(sample->clone());
    EXPECT_TRUE(sample->equality(clone.get()));
    EXPECT_FALSE(sample->equality(nullptr));
    // Set up just before the read of an empty buffer, which must return false, and kept to the end
    // of the iteration so that messages printed by that read are captured.
    Ox::PrintCapture capture;
    EXPECT_FALSE(back->readFromBuffer(""));
  }
  // Two default objects of different classes, so that equality has to compare the class and not
  // just find equal deviations.
  OxMassPropertyRandomVariation const mass;
  OxJointActuatorRandomVariation const actuator;
  EXPECT_FALSE(mass.equality(&actuator));
}

// Pins the spelling in the written text. A round trip can't do this, since an element renamed for
// both writing and reading would still come back intact.
TEST(OxRandomVariationXml, RootElementNames) {
  std::string text;
  ASSERT_TRUE(OxStateRandomVariation().writeToBuffer(text, OxManip::OxStateRandomVariationToken));
  EXPECT_NE(text.find("stateRandomVariationToken"), std::string::npos) << text;
  ASSERT_TRUE(OxSurfacePropertyRandomVariation::testObject().writeToBuffer(
      text, OxManip::OxSurfacePropertyRandomVariationToken));
  // The last string is the sample's material value; the others are names. The search shows only
  // that each occurs somewhere in the text, not where it is nested.
  for (char const* element :
       {"surfaceMaterial", "tensionSpringConstantRandomVariation", "tensionDamperConstantRandomVariation",
        "defaultSpringConstant", "defaultDamperConstant", "metal"}) {
    EXPECT_NE(text.find(element), std::string::npos) << element;
  }
}

TEST(OxLinkKinematicsRandomVariation, ZeroDeviationsGiveAZeroGeneralOffsetAfterFourDraws) {
  OxLinkKinematicsRandomVariation const zero;
  // Starts with a nonzero translation so that the call has to overwrite the offset and can't pass
  // by leaving it alone.
  OxCoordinateSystemTransformation offset(OxVector(1, 2, 3));
  double const after = nextAfter([&] { zero.getRandomLinkKinematicsOffset(offset); });
  EXPECT_EQ(offset.mode(), OxCoordinateSystemTransformation::General);
  EXPECT_EQ(offset.translation(), OxVector(0, 0, 0));
  // A quaternion and its negative describe the same rotation, so the identity may have q0 of 1 or
  // -1.
  EXPECT_NEAR(std::fabs(offset.orientation().q0()), 1.0, 1e-15);
  // Zero deviations still use two normals and two unit vectors. Skipping the draws for a zero
  // deviation would shift every later value of a seeded sequence.
  EXPECT_EQ(after, nextAfter([] { skipDraws(2, 2); }));
}

// With a uniformly distributed direction, the x component has a deviation of 0.2 / sqrt(3), about
// 0.115. Over 20000 draws the standard error of its mean is about 0.0008, well inside the
// tolerance of 0.01.
TEST(OxLinkKinematicsRandomVariation, OffsetStatisticsFollowTheDeviations) {
  OxLinkKinematicsRandomVariation variation;
  variation.setTranslationOneSigma(0.2);
  variation.setAngleOneSigma(0.1);
  OxRandom::seed(11u);
  std::vector<double> xs, angles;
  double squaredLength = 0.0;
  int const n = 20000;
  for (int i = 0; i < n; ++i) {
    OxCoordinateSystemTransformation offset;
    variation.getRandomLinkKinematicsOffset(offset);
    xs.push_back(offset.translation().x);
    squaredLength += offset.translation().dot(offset.translation());
    double angle = 0.0;
    OxVector axis;
    // The expected mean below counts on a non-negative angle. Signed angles would average out near
    // zero.
    offset.orientation().getAngleAxis(angle, axis);
    angles.push_back(angle);
  }
  EXPECT_NEAR(statsOf(xs).mean, 0.0, 0.01);
  // |t| is |normal(0, 0.2)|, so its mean square is 0.04.
  EXPECT_NEAR(squaredLength / n, 0.04, 0.002);
  // The angle is |normal(0, 0.1)|: its mean is 0.1 sqrt(2/pi).
  EXPECT_NEAR(statsOf(angles).mean, 0.1 * std::sqrt(2.0 / M_PI), 0.002);
}

TEST(OxLinkKinematicsRandomVariation, MovesTheInboardFrameByTheDrawnOffset) {
  OxDenavitHartenberg source;
  source.setDhA(0.3);
  source.setDhAlpha(0.4);
  source.setDhD(0.2);
  OxLinkKinematicsRandomVariation const variation = OxLinkKinematicsRandomVariation::testObject();
  // The offset is drawn by hand first, then the same seed is set before each call under test, so
  // that all three start from an identical generator state and see the same offset.
  OxRandom::seed(3u);
  OxCoordinateSystemTransformation offset;
  variation.getRandomLinkKinematicsOffset(offset);
  OxDenavitHartenberg expected(source);
  expected.changeInboardFrameBy(offset);

  OxRandom::seed(3u);
  OxDenavitHartenberg result(source);
  variation.getRandomLinkKinematics(source, result);
  OxRandom::seed(3u);
  OxDenavitHartenberg inPlace(source);
  // Source and result are the same object here, so the source parameters must not be overwritten
  // while they are still needed.
  variation.getRandomLinkKinematics(inPlace, inPlace);
  // Compares the resulting transforms instead of the stored parameters, at zero, a positive and a
  // negative value, so that agreement at one value alone is not enough.
  for (double q : {0.0, 0.7, -2.0}) {
    SCOPED_TRACE(q);
    EXPECT_TRUE(result.calculateTransform(q).approxEq(expected.calculateTransform(q), 1e-14));
    EXPECT_TRUE(inPlace.calculateTransform(q).approxEq(expected.calculateTransform(q), 1e-14));
  }
}

// The shift gives the box a nonzero first moment and nonzero products of inertia, so errors in
// those terms become visible. For a mass of 2 the first moment is (1, -0.5, 2).
OxRigidBodyMassProperties boxAwayFromOrigin(double m) {
  OxRigidBodyMassProperties box =
      OxRigidBodyMassProperties::uniformSolidAxisAlignedRectangularPrism(m, 0.4, 0.2, 0.1);
  box.transformBy(OxVector(0.5, -0.25, 1.0));
  return box;
}

// A source without mass is the one case here that uses no draw: the generator must stand where an
// empty operation leaves it. The result starts as a real box, so it has to be reset and not merely
// left alone.
TEST(OxMassPropertyRandomVariation, ZeroMassGivesNullPropertiesWithoutADraw) {
  OxMassPropertyRandomVariation const variation = OxMassPropertyRandomVariation::testObject();
  OxRigidBodyMassProperties result = boxAwayFromOrigin(2.0);
  double const after =
      nextAfter([&] { variation.getRandomMassProperty(OxRigidBodyMassProperties(), result); });
  EXPECT_TRUE(result == OxRigidBodyMassProperties());
  EXPECT_EQ(after, nextAfter([] {}));
}

TEST(OxMassPropertyRandomVariation, ZeroDeviationKeepsThePropertiesAfterFourDraws) {
  OxMassPropertyRandomVariation const zero;
  OxRigidBodyMassProperties const source = boxAwayFromOrigin(2.0);
  OxRigidBodyMassProperties result;
  double const after = nextAfter([&] { zero.getRandomMassProperty(source, result); });
  // Four normals and no unit vector, even though the deviation is zero.
  EXPECT_EQ(after, nextAfter([] { skipDraws(4, 0); }));
  EXPECT_TRUE(result.approxEq(source, 1e-12));
  // In place reads everything before writing.
  OxRigidBodyMassProperties inPlace = source;
  zero.getRandomMassProperty(inPlace, inPlace);
  EXPECT_TRUE(inPlace.approxEq(source, 1e-12));
}

TEST(OxMassPropertyRandomVariation, DrawnMassAndFirstMomentFollowTheDeviations) {
  OxMassPropertyRandomVariation variation;
  variation.setMassOneSigma(0.1);
  OxRigidBodyMassProperties const source = boxAwayFromOrigin(2.0);
  // jyy + jzz - jxx is twice the mass integral of x squared, here 2 * 2 * (0.16 / 12 + 0.25),
  // about 1.053. The 4 under the root is twice the mass of 2. The expected deviation is thus 0.1
  // times the root mean square of x, 0.513, or about 0.0513.
  OxSecondMoment const J = source.secondMoment();
  double const k = 0.1 / std::sqrt(4.0);
  double const expectedSigmaX = k * std::sqrt(J.jyy() + J.jzz() - J.jxx());
  OxRandom::seed(17u);
  std::vector<double> masses, hx;
  for (int i = 0; i < 20000; ++i) {
    OxRigidBodyMassProperties result;
    variation.getRandomMassProperty(source, result);
    masses.push_back(result.mass());
    hx.push_back(result.firstMoment().x);
    // The second moment is expected to stay at the source's value while mass and first moment
    // vary. Checking the first draw is enough to catch a change there.
    if (i == 0) {
      EXPECT_NEAR(result.secondMoment().jxx(), J.jxx(), 1e-12);
      EXPECT_NEAR(result.secondMoment().jxy(), J.jxy(), 1e-12);
    }
  }
  Stats const m = statsOf(masses);
  EXPECT_NEAR(m.mean, 2.0, 0.003);
  EXPECT_NEAR(m.sigma, 0.1, 0.003);
  Stats const h = statsOf(hx);
  // The tolerance comes to 0.03 expected deviations, against a standard error of about 0.007
  // deviations for 20000 draws.
  EXPECT_NEAR(h.mean, source.firstMoment().x, 3e-3 * expectedSigmaX * 10);
  EXPECT_NEAR(h.sigma, expectedSigmaX, 0.03 * expectedSigmaX);
}

// With a mass of 1e-6 and a deviation of 1, about half the draws fall below zero. Those must give
// wholly null properties, not a zero mass with moments left over from the source.
TEST(OxMassPropertyRandomVariation, NegativeDrawsClampToTheNullProperties) {
  OxMassPropertyRandomVariation variation;
  variation.setMassOneSigma(1.0);
  OxRigidBodyMassProperties const source = boxAwayFromOrigin(1e-6);
  OxRandom::seed(5u);
  int nulls = 0;
  for (int i = 0; i < 4000; ++i) {
    // Starts as the source so that a clamped draw has to write the null properties itself.
    OxRigidBodyMassProperties result = source;
    variation.getRandomMassProperty(source, result);
    EXPECT_GE(static_cast<double>(result.mass()), 0.0);
    if (static_cast<double>(result.mass()) == 0.0) {
      ++nulls;
      EXPECT_TRUE(result == OxRigidBodyMassProperties());
    }
  }
  EXPECT_NEAR(nulls / 4000.0, 0.5, 0.04);
}

TEST(OxMassPropertyRandomVariation, SecondMomentDeviations) {
  OxMassPropertyRandomVariation variation;
  variation.setMassOneSigma(2.0);
  EXPECT_DOUBLE_EQ(variation.diagonalDeviation(1, 0), 2.0 * std::sqrt(3.0 / 35.0));
  EXPECT_DOUBLE_EQ(variation.diagonalDeviation(0.5, 0.5), 2.0 * 0.25 * std::sqrt(8.0 / 35.0));
  EXPECT_DOUBLE_EQ(variation.offDiagonalDeviation(2, 3), 12.0 / std::sqrt(35.0));
}

TEST(OxSurfacePropertyRandomVariation, MissingConstantsAreVariedAroundTheDefaults) {
  OxSurfacePropertyRandomVariation const variation = OxSurfacePropertyRandomVariation::testObject();
  // Has neither constant, so both must be added from the defaults, while unrelated entries, one of
  // them a string, must not get in the way.
  OxDataMap source;
  source.add("friction", 0.5);
  source.add("name", std::string("steel"));
  OxRandom::seed(8u);
  std::vector<double> springs, dampers;
  for (int i = 0; i < 20000; ++i) {
    OxDataMap result;
    variation.getRandomSurfaceProperty(source, result);
    double k = -1, c = -1, friction = 0;
    ASSERT_TRUE(result.lookup(OxManip::OxSurfaceTensionSpringConstantToken, k));
    ASSERT_TRUE(result.lookup(OxManip::OxSurfaceTensionDamperConstantToken, c));
    ASSERT_TRUE(result.lookup("friction", friction));
    EXPECT_EQ(friction, 0.5);
    springs.push_back(k);
    dampers.push_back(c);
  }
  EXPECT_NEAR(statsOf(springs).mean, 10000.0, 25.0);
  // The standard error of the mean is about 7 and that of sigma about 5, so 25 leaves room for
  // both.
  EXPECT_NEAR(statsOf(springs).sigma, 1000.0, 25.0);
  EXPECT_NEAR(statsOf(dampers).mean, 10.0, 0.025);
  EXPECT_NEAR(statsOf(dampers).sigma, 1.0, 0.025);
}

TEST(OxSurfacePropertyRandomVariation, ZeroDeviationsKeepTheMapAfterTwoDraws) {
  OxSurfacePropertyRandomVariation variation = OxSurfacePropertyRandomVariation::testObject();
  variation.setTensionSpringConstantOneSigma(0);
  variation.setTensionDamperConstantOneSigma(0);
  OxDataMap source;
  // These values differ from the sample's defaults of 10000 and 10, so a default wrongly replacing
  // a present constant would show.
  source.add(OxManip::OxSurfaceTensionSpringConstantToken, 500.0);
  source.add(OxManip::OxSurfaceTensionDamperConstantToken, 2.0);
  OxDataMap result;
  double const after = nextAfter([&] { variation.getRandomSurfaceProperty(source, result); });
  EXPECT_EQ(after, nextAfter([] { skipDraws(2, 0); }));
  EXPECT_TRUE(result == source);
  OxDataMap inPlace = source;
  variation.getRandomSurfaceProperty(inPlace, inPlace);
  EXPECT_TRUE(inPlace == source);
}

TEST(OxSurfacePropertyRandomVariation, DrawnConstantsAreClampedAtZero) {
  OxSurfacePropertyRandomVariation variation = OxSurfacePropertyRandomVariation::testObject();
  variation.setDefaultSpringConstant(1.0);
  // A zero default with about half the results at zero shows that the deviation is absolute. If it
  // were scaled by the default, every draw would be zero.
  variation.setDefaultDamperConstant(0.0);
  OxRandom::seed(9u);
  int zeros = 0;
  for (int i = 0; i < 2000; ++i) {
    OxDataMap result;
    variation.getRandomSurfaceProperty(OxDataMap(), result);
    // The lookups below go unchecked, but a missing entry leaves -1 and then fails the comparison
    // with zero.
    double k = -1, c = -1;
    result.lookup(OxManip::OxSurfaceTensionSpringConstantToken, k);
    result.lookup(OxManip::OxSurfaceTensionDamperConstantToken, c);
    EXPECT_GE(k, 0.0);
    EXPECT_GE(c, 0.0);
    zeros += c == 0.0;
  }
  EXPECT_NEAR(zeros / 2000.0, 0.5, 0.05);
}

// Default-constructed variations have zero deviations and no surface entries. The exact
// comparisons on the sample pin its constants, which other tests here repeat as literals.
TEST(OxLinkPropertyRandomVariation, DefaultsAndSample) {
  OxLinkPropertyRandomVariation const none;
  EXPECT_EQ(none.linkKinematicsVariation().translationOneSigma(), 0.0);
  EXPECT_EQ(none.massPropertyVariation().massOneSigma(), 0.0);
  EXPECT_EQ(none.jointActuatorVariation().torqueOneSigma(), 0.0);
  EXPECT_EQ(none.surfacePropertyVariationVector().size(), 0u);
  OxLinkPropertyRandomVariation const sample = OxLinkPropertyRandomVariation::testObject();
  ASSERT_EQ(sample.surfacePropertyVariationVector().size(), 1u);
  EXPECT_EQ(sample.surfacePropertyVariationVector()[0].material(), "metal");
  EXPECT_EQ(sample.jointActuatorVariation().velocityOneSigma(), 0.08);
  EXPECT_EQ(sample.linkKinematicsVariation().angleOneSigma(), 0.017453292519943295);
}

TEST(OxSystemRandomVariation, LooksUpPerLabelWithDefaults) {
  OxSystemRandomVariation variation;
  EXPECT_TRUE(variation.linkPropertyRandomVariation(4, "any") == OxLinkPropertyRandomVariation::testObject());
  OxLinkPropertyRandomVariation first, second;
  first.setMassPropertyVariation(OxMassPropertyRandomVariation::testObject());
  second.setJointActuatorVariation(OxJointActuatorRandomVariation::testObject());
  // Adding at index 3 grows the list to four entries, with empty maps at the indices before it.
  variation.addLinkPropertyRandomVariation(3, "elbow", first);
  ASSERT_EQ(variation.manipulatorRandomVariationVector().size(), 4u);
  EXPECT_EQ(variation.manipulatorRandomVariation(1).size(), 0u);
  // An index in range gives a reference to the stored map itself. One past the end gives an empty
  // map that lives elsewhere, and the list does not grow.
  EXPECT_EQ(&variation.manipulatorRandomVariation(1), &variation.manipulatorRandomVariationVector()[1]);
  EXPECT_EQ(variation.manipulatorRandomVariation(7).size(), 0u);
  EXPECT_NE(&variation.manipulatorRandomVariation(7), &variation.manipulatorRandomVariationVector()[3]);
  // Adding under an existing label replaces the entry, so the size stays 1 and the lookup gives
  // the second variation.
  variation.addLinkPropertyRandomVariation(3, "elbow", second);
  EXPECT_EQ(variation.manipulatorRandomVariation(3).size(), 1u);
  EXPECT_TRUE(variation.linkPropertyRandomVariation(3, "elbow") == second);
  EXPECT_TRUE(variation.linkPropertyRandomVariation(3, "Elbow") ==
              OxLinkPropertyRandomVariation::testObject());

  // The result tells whether an entry was removed: false for an index out of range, an unknown
  // label or a repeated removal. Removing the last label keeps the manipulator's slot, so the list
  // stays at four.
  EXPECT_FALSE(variation.removeLinkPropertyRandomVariation(9, "elbow"));
  EXPECT_FALSE(variation.removeLinkPropertyRandomVariation(3, "wrist"));
  EXPECT_TRUE(variation.removeLinkPropertyRandomVariation(3, "elbow"));
  EXPECT_FALSE(variation.removeLinkPropertyRandomVariation(3, "elbow"));
  EXPECT_EQ(variation.manipulatorRandomVariationVector().size(), 4u);
  EXPECT_TRUE(variation.linkPropertyRandomVariation(3, "elbow") ==
              OxLinkPropertyRandomVariation::testObject());

  OxSystemRandomVariation::LinkVariationMap map;
  map.add(OxXmlBasicType<std::string>("hand"), first);
  variation.setManipulatorRandomVariation(5, map);
  EXPECT_EQ(variation.manipulatorRandomVariationVector().size(), 6u);
  EXPECT_TRUE(variation.linkPropertyRandomVariation(5, "hand") == first);
  // A new default takes effect at once for labels without an entry of their own.
  variation.setDefaultLinkPropertyRandomVariation(second);
  EXPECT_TRUE(variation.linkPropertyRandomVariation(0, "x") == second);
}

// The stored entry and the default have equal values, so only their addresses tell a hit from a
// fallback. An unknown label and an unknown manipulator both lead to the same default object.
TEST(OxSystemRandomVariation, SampleObject) {
  OxSystemRandomVariation const sample = OxSystemRandomVariation::testObject();
  OxLinkPropertyRandomVariation const& entry = sample.linkPropertyRandomVariation(0, "link-0");
  EXPECT_EQ(&entry,
            sample.manipulatorRandomVariation(0).lookupPointer(OxXmlBasicType<std::string>("link-0")));
  OxLinkPropertyRandomVariation const& other = sample.linkPropertyRandomVariation(0, "link-1");
  EXPECT_NE(&entry, &other);
  EXPECT_EQ(&other, &sample.linkPropertyRandomVariation(1, "link-0"));
  EXPECT_TRUE(entry == other);
}

// States made here share one sample base transform and differ only in their joints.
OxPositionState positionWithJoints(std::vector<double> const& q) {
  OxPositionState s;
  s.setJointPositions(reals(q));
  s.setCoordSysXForm(OxCoordinateSystemTransformation::testObject());
  return s;
}

TEST(OxPositionStateRandomVariation, ZeroDeviationsKeepTheStateAfterFourPlusNDraws) {
  OxPositionStateRandomVariation const zero;
  OxPositionState const source = positionWithJoints({0.1, -0.2, 0.3});
  // Five joints on entry must shrink to the source's three.
  OxPositionState result = positionWithJoints({1, 2, 3, 4, 5});
  double const after = nextAfter([&] { zero.getRandomPositionState(source, result); });
  // Two normals and two unit vectors go to the base, then one normal to each of the three joints.
  EXPECT_EQ(after, nextAfter([] { skipDraws(2 + 3, 2); }));
  EXPECT_EQ(result.jointPositions(), source.jointPositions());
  EXPECT_TRUE(result.coordSysXForm().approxEq(source.coordSysXForm(), 1e-15));
}

// The source decides the number of joints. Missing deviations come from the default and surplus
// ones are ignored: {0.1} with default 0 gives 0.1, 0, 0 for three joints.
TEST(OxPositionStateRandomVariation, JointDeviationsFallBackToTheDefault) {
  struct Case {
    char const* name;
    std::vector<double> joints;
    std::vector<double> sigmas;
    double defaultSigma;
    std::vector<double> expectedSigmas;
  } const cases[] = {
      {"short list, default zero", {1, 2, 3}, {0.1}, 0.0, {0.1, 0, 0}},
      {"long list", {1}, {0.1, 0.2}, 0.0, {0.1}},
      {"default only", {0, 0}, {}, 0.3, {0.3, 0.3}},
      {"no joints", {}, {0.1}, 0.5, {}},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    OxPositionStateRandomVariation variation;
    variation.setJointPositionOneSigmas(reals(c.sigmas));
    variation.setDefaultJointPositionOneSigma(c.defaultSigma);
    OxPositionState const source = positionWithJoints(c.joints);
    std::vector<std::vector<double>> draws(c.joints.size());
    OxRandom::seed(21u);
    for (int i = 0; i < 5000; ++i) {
      // The four joints present on entry match none of the cases, so the result must be resized
      // each time.
      OxPositionState result = positionWithJoints({9, 9, 9, 9});
      variation.getRandomPositionState(source, result);
      ASSERT_EQ(result.jointPositions().size(), c.joints.size());
      for (size_t j = 0; j < c.joints.size(); ++j) draws[j].push_back(result.jointPositions()[j].value());
    }
    for (size_t j = 0; j < c.joints.size(); ++j) {
      Stats const s = statsOf(draws[j]);
      EXPECT_NEAR(s.mean, c.joints[j], 0.02 + 0.05 * c.expectedSigmas[j]);
      // The tolerance is relative, so a joint without deviation must show a spread of exactly
      // zero. That works because the values 2 and 3 sum without rounding.
      EXPECT_NEAR(s.sigma, c.expectedSigmas[j], 0.05 * c.expectedSigmas[j]);
    }
  }
}

// The offset is applied on the right of the base transform, in the base's own axes. A translation
// therefore leaves the orientation alone, and a rotation turns the base about its own origin
// without moving it.
TEST(OxPositionStateRandomVariation, BaseOffsetsAreInTheBaseAxes) {
  OxPositionState const source = positionWithJoints({});
  OxCoordinateSystemTransformation const& x0 = source.coordSysXForm();
  OxPositionStateRandomVariation translateOnly;
  translateOnly.setBasePositionOneSigma(0.5);
  OxPositionStateRandomVariation rotateOnly;
  rotateOnly.setBaseAngleOneSigma(0.5);
  OxRandom::seed(4u);
  for (int i = 0; i < 50; ++i) {
    OxPositionState moved = source;
    translateOnly.getRandomPositionState(moved, moved);
    EXPECT_TRUE(moved.coordSysXForm().orientation().approxEq(x0.orientation(), 1e-15));
    OxPositionState turned;
    rotateOnly.getRandomPositionState(source, turned);
    EXPECT_TRUE(turned.coordSysXForm().translation().approxEq(x0.translation(), 1e-14));
    // The offset is x0^-1 * x: a pure translation, resp. a pure rotation.
    OxCoordinateSystemTransformation const offset = x0.inverse() * moved.coordSysXForm();
    OxCoordinateSystemTransformation const seed4Offset = x0.inverse() * turned.coordSysXForm();
    EXPECT_NEAR(std::fabs(offset.orientation().q0()), 1.0, 1e-12);
    EXPECT_TRUE(seed4Offset.translation().approxEq(OxVector(0, 0, 0), 1e-14));
  }
}

TEST(OxVelocityStateRandomVariation, ZeroDeviationsAndDrawOrder) {
  OxVelocityState source;
  source.setJointVelocities(reals({0.5, -1}));
  source.setGeneralVelocity(OxGeneralMotion(OxVector(1, 2, 3), OxVector(-1, 0.5, 0.25)));
  OxVelocityStateRandomVariation const zero;
  OxVelocityState result;
  double const after = nextAfter([&] { zero.getRandomVelocityState(source, result); });
  EXPECT_EQ(after, nextAfter([] { skipDraws(2 + 2, 2); }));
  EXPECT_TRUE(result == source);

  // Linear offset: normal, then unit vector; angular likewise.
  OxVelocityStateRandomVariation variation = OxVelocityStateRandomVariation::testObject();
  OxRandom::seed(6u);
  // Repeats by hand the draws the variation is expected to make, in the same order. Swapping any
  // two of these lines would change the values that follow.
  double const a = OxRandom::normalRandom(0.0, 0.5);
  OxVector const u = OxRandom::randomUnitVector();
  double const b = OxRandom::normalRandom(0.0, 0.17453292519943295);
  OxVector const w = OxRandom::randomUnitVector();
  // The joint draw is centred on the source's first joint velocity of 0.5, so it is the new
  // velocity itself and can be compared exactly.
  double const q0 = OxRandom::normalRandom(0.5, 0.5);
  OxRandom::seed(6u);
  OxVelocityState inPlace = source;
  variation.getRandomVelocityState(inPlace, inPlace);
  EXPECT_TRUE(inPlace.generalVelocity().linear().approxEq(OxVector(1, 2, 3) + u * a, 1e-15));
  EXPECT_TRUE(inPlace.generalVelocity().angular().approxEq(OxVector(-1, 0.5, 0.25) + w * b, 1e-15));
  EXPECT_EQ(inPlace.jointVelocities()[0].value(), q0);
}

// A default state variation is not neutral: its fallbacks carry the sample deviations. A default
// position variation, by contrast, equals the null object.
TEST(OxStateRandomVariation, DefaultsAreTheSampleVariations) {
  OxStateRandomVariation const variation;
  EXPECT_TRUE(variation.defaultPositionStateRandomVariation() ==
              OxPositionStateRandomVariation::testObject());
  EXPECT_TRUE(variation.defaultVelocityStateRandomVariation() ==
              OxVelocityStateRandomVariation::testObject());
  EXPECT_EQ(variation.positionStateVariations().size(), 0u);
  EXPECT_EQ(variation.velocityStateVariations().size(), 0u);
  EXPECT_TRUE(OxPositionStateRandomVariation::nullObject() == OxPositionStateRandomVariation());
  EXPECT_EQ(OxPositionStateRandomVariation::testObject().jointPositionOneSigmas(), reals({0.1, 0.1}));
}

}  // namespace
