/*
 * Checks the rigid transformation p -> R p + t together with the mode it carries beside its
 * values, which tells whether rotation, translation, both or neither take part. The tests follow
 * the mode through constructors, setters, products, inverses and integration, then through the
 * binary and XML forms, where reading works it out again from the values. The helper byValues
 * gives a reference that ignores the mode and uses the stored rotation and translation. Equality
 * ignores the mode too, so the tests compare it separately wherever it matters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <sstream>
#include <string>

#include "geometry/spatial/oxGeneralMotion.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "manipulator/oxManipTokens.h"
#include "matrixUtilities/oxReArray.h"

namespace {

using Csx = OxCoordinateSystemTransformation;

// The components of theT and theU are exact in binary, so a sum such as theT + theU = (0.25, 2,
// 3.5) has no rounding error.
OxVector const theT(0.5, -1.0, 2.0);
OxVector const theU(-0.25, 3.0, 1.5);

OxOrientation rotationA() { return OxOrientation::testObject(); }
OxOrientation rotationB() { return OxOrientation(0.9, -0.1, 0.3, 0.2); }

/// Maps a point the long way: R p + t from the stored values, whatever the mode.
OxVector byValues(Csx const& x, OxVector const& p) { return x.orientation() * p + x.translation(); }

TEST(OxCoordinateSystemTransformation, ConstructorsAndSettersKeepTheMode) {
  EXPECT_EQ(Csx().mode(), Csx::Identity);
  EXPECT_EQ(Csx(theT, rotationA()).mode(), Csx::General);
  // The mode follows from the constructor or setter used, not from the values: a zero translation
  // with a trivial rotation still counts as General.
  EXPECT_EQ(Csx(OxVector(), OxOrientation()).mode(), Csx::General);
  EXPECT_EQ(Csx(rotationA()).mode(), Csx::RotationOnly);
  EXPECT_EQ(Csx(theT).mode(), Csx::TranslationOnly);
  EXPECT_EQ(Csx::testObject().mode(), Csx::General);

  Csx x;
  x.setTranslation(OxVector());
  EXPECT_EQ(x.mode(), Csx::TranslationOnly);
  x.setOrientation(OxOrientation());
  EXPECT_EQ(x.mode(), Csx::General);
  x.setToIdentity();
  EXPECT_EQ(x.mode(), Csx::Identity);
  x.setOrientation(rotationA());
  EXPECT_EQ(x.mode(), Csx::RotationOnly);
  // Setting one component is enough to bring the translation into play, so RotationOnly becomes
  // General while x and z stay 0.
  x.setTranslationY(2.0);
  EXPECT_EQ(x.mode(), Csx::General);
  EXPECT_EQ(x.translation(), OxVector(0, 2, 0));
  Csx y(theT);
  y.setTranslationX(7.0);
  y.setTranslationZ(-1.0);
  EXPECT_EQ(y.mode(), Csx::TranslationOnly);
  EXPECT_EQ(y.translation(), OxVector(7, -1, -1));

  // Equal addresses show that identity() hands out one shared object rather than a new one per
  // call.
  EXPECT_EQ(&Csx::identity(), &Csx::identity());
  EXPECT_EQ(Csx::identity().mode(), Csx::Identity);
  EXPECT_EQ(Csx::nullObject(), Csx());
}

// One pair of operands with the mode their product must have; the name shows up in the trace of a
// failure.
struct ComposeCase {
  char const* name;
  Csx a, b;
  std::uint32_t mode;
};

TEST(OxCoordinateSystemTransformation, CompositionByModes) {
  // The 16 rows are the 4 by 4 pairs of modes. The product has a rotation if either operand has
  // one, and likewise a translation, so rotation with translation gives General and the identity
  // adds nothing.
  ComposeCase const cases[] = {
      {"general general", Csx(theT, rotationA()), Csx(theU, rotationB()), Csx::General},
      {"general rotation", Csx(theT, rotationA()), Csx(rotationB()), Csx::General},
      {"general translation", Csx(theT, rotationA()), Csx(theU), Csx::General},
      {"general identity", Csx(theT, rotationA()), Csx(), Csx::General},
      {"rotation general", Csx(rotationA()), Csx(theU, rotationB()), Csx::General},
      {"rotation rotation", Csx(rotationA()), Csx(rotationB()), Csx::RotationOnly},
      {"rotation translation", Csx(rotationA()), Csx(theU), Csx::General},
      {"rotation identity", Csx(rotationA()), Csx(), Csx::RotationOnly},
      {"translation general", Csx(theT), Csx(theU, rotationB()), Csx::General},
      {"translation rotation", Csx(theT), Csx(rotationB()), Csx::General},
      {"translation translation", Csx(theT), Csx(theU), Csx::TranslationOnly},
      {"translation identity", Csx(theT), Csx(), Csx::TranslationOnly},
      {"identity general", Csx(), Csx(theU, rotationB()), Csx::General},
      {"identity rotation", Csx(), Csx(rotationB()), Csx::RotationOnly},
      {"identity translation", Csx(), Csx(theU), Csx::TranslationOnly},
      {"identity identity", Csx(), Csx(), Csx::Identity},
  };
  OxVector const p(0.3, 0.7, -1.1);
  for (ComposeCase const& c : cases) {
    SCOPED_TRACE(c.name);
    Csx const ab = c.a * c.b;
    EXPECT_EQ(ab.mode(), c.mode);
    // Applying B first, then A.
    EXPECT_TRUE(byValues(ab, p).approxEq(byValues(c.a, byValues(c.b, p)), 1e-14));
    EXPECT_TRUE((ab * p).approxEq(c.a * (c.b * p), 1e-14));
    // The in-place product must give exactly the values of a * b, not merely close ones.
    Csx inPlace = c.a;
    inPlace *= c.b;
    EXPECT_EQ(inPlace, ab);
  }

  // Rotation-only times translation-only: t = R t_B.
  Csx const rt = Csx(rotationA()) * Csx(theU);
  // A tolerance of 0.0 leaves no room for rounding: the product has to reach its translation by
  // the same arithmetic as R times theU.
  EXPECT_TRUE(rt.translation().approxEq(rotationA() * theU, 0.0));
  // A * identity is A to the bit; identity * B is B, mode included.
  Csx const a(theT, rotationA());
  EXPECT_EQ(a * Csx::identity(), a);
  Csx const b(rotationB());
  EXPECT_EQ((Csx::identity() * b).mode(), Csx::RotationOnly);
  EXPECT_EQ(Csx::identity() * b, b);
}

TEST(OxCoordinateSystemTransformation, InverseInEveryMode) {
  Csx const cases[] = {Csx(theT, rotationA()), Csx(rotationA()), Csx(theT), Csx()};
  OxVector const p(1.5, -0.5, 0.25);
  for (Csx const& x : cases) {
    SCOPED_TRACE(x.mode());
    Csx const inv = x.inverse();
    // Inverting keeps the mode. The product of x and its inverse does as well, so a General pair
    // stays General although its values are those of the identity.
    EXPECT_EQ(inv.mode(), x.mode());
    EXPECT_TRUE((inv * (x * p)).approxEq(p, 1e-14));
    Csx const product = x * inv;
    EXPECT_TRUE(product.approxEq(Csx(), 1e-15));
    Csx inverted = x;
    inverted.invert();
    EXPECT_EQ(inverted.mode(), x.mode());
    EXPECT_TRUE(inverted.approxEq(inv, 1e-15));
  }
  EXPECT_EQ((Csx(theT, rotationA()) * Csx(theT, rotationA()).inverse()).mode(), Csx::General);
}

TEST(OxCoordinateSystemTransformation, ModesAreTrustedOverValues) {
  OxVector const p(1, 2, 3);
  Csx x(theT, rotationA());
  // setMode leaves the stored values alone and only selects which of them are used. Here the
  // rotation is skipped: (1, 2, 3) goes to (1.5, 1, 5).
  x.setMode(Csx::TranslationOnly);
  EXPECT_EQ(x * p, p + theT);
  x.setMode(Csx::RotationOnly);
  EXPECT_EQ(x * p, rotationA() * p);
  x.setMode(Csx::Identity);
  EXPECT_EQ(x * p, p);

  // A mode above 3 makes the mode-switched operations do nothing.
  x.setMode(7);
  // The output is filled beforehand, so a transform that writes nothing can be told from one that
  // writes zeros or a copy of p.
  OxVector out(9, 9, 9);
  x.transform(p, out);
  EXPECT_EQ(out, OxVector(9, 9, 9));
  Csx const before = x;
  x *= Csx(theU, rotationB());
  EXPECT_EQ(x, before);
  x.invert();
  EXPECT_EQ(x, before);
  // inverse() returns a new object, which in this mode is left as the default identity, whereas
  // invert() above leaves x itself unchanged.
  EXPECT_EQ(x.inverse(), Csx());
  EXPECT_EQ(x.inverse().mode(), Csx::Identity);

  // Equality and approxEq ignore the mode.
  Csx general{OxVector(), OxOrientation()};
  EXPECT_EQ(general, Csx());
  EXPECT_TRUE(general.approxEq(Csx(), 0.0));
}

TEST(OxCoordinateSystemTransformation, PointTransforms) {
  Csx const x(theT, rotationA());
  OxVector const p(0.3, -0.7, 1.1), r(-2, 0.5, 4);
  OxVector outP, outR;
  x.transform(p, outP, r, outR);
  EXPECT_EQ(outP, x * p);
  EXPECT_EQ(outR, x * r);
  OxVector inPlace = p;
  x.transform(inPlace);
  EXPECT_EQ(inPlace, x * p);
  EXPECT_TRUE((x * p).approxEq(byValues(x, p), 1e-15));

  OxVector a = p, b = r;
  // Source and target are the same object here, so the result must not depend on a component that
  // was already overwritten.
  Csx(theT).transform(a, a, b, b);
  EXPECT_EQ(a, p + theT);
  EXPECT_EQ(b, r + theT);
}

TEST(OxCoordinateSystemTransformation, OutboardSteps) {
  Csx x(rotationA());
  // An outboard step multiplies from the right: the offset is given in the inner frame and turned
  // by the current rotation before it is added.
  x.outboardTransformBy(theU);
  EXPECT_EQ(x.mode(), Csx::General);
  EXPECT_TRUE(x.translation().approxEq(rotationA() * theU, 1e-15));

  Csx y(theT);
  y.outboardTransformBy(theU, rotationB());
  EXPECT_EQ(y.mode(), Csx::General);
  EXPECT_TRUE(y.approxEq(Csx(theT) * Csx(theU, rotationB()), 1e-15));
}

TEST(OxCoordinateSystemTransformation, Interpolation) {
  Csx const a(theT, rotationA());
  Csx const b(theU);
  Csx x;
  // The ends reproduce a and b in value, but the result is General even at s = 1, where b itself
  // is TranslationOnly.
  ASSERT_TRUE(x.interpolation(a, b, 0.0));
  EXPECT_EQ(x.mode(), Csx::General);
  EXPECT_TRUE(x.approxEq(a, 1e-15));
  ASSERT_TRUE(x.interpolation(a, b, 1.0));
  EXPECT_EQ(x.mode(), Csx::General);
  EXPECT_TRUE(x.approxEq(b, 1e-15));
  x.interpolation(a, b, 0.5);
  EXPECT_TRUE(x.translation().approxEq((theT + theU) * 0.5, 1e-15));
  // At s = 2 the line through both translations is followed past b: 2 theU - theT = (-1, 7, 1).
  x.interpolation(Csx(theT), Csx(theU), 2.0);
  EXPECT_TRUE(x.translation().approxEq(theU * 2.0 - theT, 1e-14)) << "s is not clamped";
}

TEST(OxCoordinateSystemTransformation, VelocityIntegrationMatchesFiniteDifferences) {
  OxGeneralMotion const velocity(OxVector(0.4, -0.2, 1.0), OxVector(0.3, 0.5, -0.7));
  // The difference quotient has an error of the order of dt, so the tolerance of 1e-5 leaves room
  // for it while rounding, divided by 1e-6, stays far below.
  double const dt = 1e-6;
  OxVector const p(0.2, 1.0, -0.5);
  for (Csx const& start : {Csx(theT, rotationA()), Csx(), Csx(rotationA()), Csx(theT)}) {
    SCOPED_TRACE(start.mode());
    // Reference frame: a point fixed in the inner frame moves with v + w x (x - t).
    Csx reference = start;
    reference.integrateReferenceFrameVelocity(velocity, dt);
    EXPECT_EQ(reference.mode(), Csx::General);
    OxVector const x0 = byValues(start, p);
    OxVector const rate = (byValues(reference, p) - x0) / dt;
    OxVector const expected = velocity.linear() + velocity.angular().cross(x0 - start.translation());
    EXPECT_TRUE(rate.approxEq(expected, 1e-5));

    // Local frame: the same velocity rotated by the current orientation.
    Csx local = start;
    local.integrateLocalFrameVelocity(velocity, dt);
    EXPECT_EQ(local.mode(), Csx::General);
    OxOrientation const& q = start.orientation();
    OxVector const localRate = (byValues(local, p) - x0) / dt;
    // The lever arm is q * p, which equals x0 minus the translation, so the angular part turns the
    // point about the frame's own origin.
    EXPECT_TRUE(localRate.approxEq(q * velocity.linear() + (q * velocity.angular()).cross(q * p), 1e-5));
  }
}

TEST(OxCoordinateSystemTransformation, HomogeneousMatrices) {
  Csx const x(theT, rotationA());
  double m[16];
  // The array is laid out column by column: the translation sits in entries 12 to 14 and the
  // bottom row in 3, 7, 11 and 15.
  x.assign16(m);
  EXPECT_EQ(m[12], theT.x);
  EXPECT_EQ(m[14], theT.z);
  EXPECT_EQ(m[3], 0.0);
  EXPECT_EQ(m[15], 1.0);
  OxVector const p(0.3, -0.7, 1.1);
  OxVector const image(m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12],
                       m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
                       m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]);
  EXPECT_TRUE(image.approxEq(x * p, 1e-15));

  // Spoiling the bottom row shows that setBy16 takes only the rotation and the translation from
  // the array.
  m[3] = m[7] = m[11] = 5.0;
  m[15] = -2.0;
  Csx y;
  y.setBy16(m);
  EXPECT_EQ(y.mode(), Csx::General);
  EXPECT_TRUE(y.approxEq(x, 1e-15));

  // A matrix with too few rows is brought to 4 by 4, while the 5 by 5 one below keeps its size and
  // the entries outside its upper left block.
  OxReArray small(2, 6);
  x.assign4x4(small);
  ASSERT_EQ(small.rows(), 4u);
  ASSERT_EQ(small.columns(), 4u);
  EXPECT_EQ(small[1][3], theT.y);
  EXPECT_EQ(small[3][3], 1.0);
  EXPECT_EQ(small[3][0], 0.0);

  OxReArray large(5, 5);
  large[4][4] = 8.0;
  large[0][4] = 9.0;
  x.assign4x4(large);
  ASSERT_EQ(large.rows(), 5u);
  EXPECT_EQ(large[4][4], 8.0);
  EXPECT_EQ(large[0][4], 9.0);
  EXPECT_EQ(large[2][3], theT.z);
  OxReArray const made = x.make4x4();
  EXPECT_EQ(made.rows(), 4u);
  EXPECT_EQ(made[0][0], m[0]);
  // The matrix is indexed by row and column, so its entry [0][1] is entry 4 of the column-wise
  // array.
  EXPECT_EQ(made[0][1], m[4]);
}

TEST(OxCoordinateSystemTransformation, BinaryForm) {
  Csx const x(theT, rotationA());
  std::stringstream buffer;
  ASSERT_TRUE(x.writeBin(buffer));
  std::string const bytes = buffer.str();
  // 56 bytes are seven doubles, three of translation followed by four of orientation, which
  // therefore starts at byte 24. There is no room for the mode.
  ASSERT_EQ(bytes.size(), 56u);
  double first, q0;
  std::memcpy(&first, bytes.data(), sizeof(double));
  std::memcpy(&q0, bytes.data() + 24, sizeof(double));
  EXPECT_EQ(first, theT.x);
  EXPECT_EQ(q0, rotationA()[0]);

  Csx back;
  ASSERT_TRUE(back.readBin(buffer));
  EXPECT_EQ(back, x);
  EXPECT_EQ(back.mode(), Csx::General);

  struct ModeCase {
    Csx value;
    std::uint32_t mode;
  };
  Csx generalButTrivial{OxVector(), OxOrientation()};
  ModeCase const modes[] = {{generalButTrivial, Csx::Identity},
                            {Csx(OxVector(), rotationA()), Csx::RotationOnly},
                            {Csx(theT, OxOrientation()), Csx::TranslationOnly}};
  for (ModeCase const& c : modes) {
    std::stringstream b;
    c.value.writeBin(b);
    // The target starts as General with other values, so an expected mode can only come from what
    // was read.
    Csx r(theU, rotationB());
    ASSERT_TRUE(r.readBin(b));
    EXPECT_EQ(r.mode(), c.mode);
  }

  // 40 bytes hold the translation and two of the four orientation values. The read must fail as a
  // whole and not keep the part that was complete.
  std::stringstream truncated(bytes.substr(0, 40));
  Csx untouched(theU);
  EXPECT_FALSE(untouched.readBin(truncated));
  EXPECT_EQ(untouched, Csx(theU));
  EXPECT_EQ(untouched.mode(), Csx::TranslationOnly);
}

TEST(OxCoordinateSystemTransformation, XmlRoundTripRecomputesTheMode) {
  Csx const x(theT, rotationA());
  std::string text;
  ASSERT_TRUE(x.writeToBuffer(text, OxManip::OxCoordinateSystemTransformationToken));
  EXPECT_LT(text.find("orientation"), text.find("translation")) << text;
  Csx back;
  ASSERT_TRUE(back.readFromBuffer(text));
  EXPECT_TRUE(back.approxEq(x, 1e-16));
  EXPECT_EQ(back.translation(), theT);
  EXPECT_EQ(back.mode(), Csx::General);

  // Trivial values in mode 0 write like the identity and read back as mode 3.
  Csx const trivial{OxVector(), OxOrientation()};
  std::string trivialText, identityText;
  ASSERT_TRUE(trivial.writeToBuffer(trivialText, OxManip::OxCoordinateSystemTransformationToken));
  ASSERT_TRUE(Csx().writeToBuffer(identityText, OxManip::OxCoordinateSystemTransformationToken));
  EXPECT_EQ(trivialText, identityText);
  Csx read(theT, rotationA());
  ASSERT_TRUE(read.readFromBuffer(trivialText));
  EXPECT_EQ(read.mode(), Csx::Identity);

  Csx const rotation(rotationB());
  ASSERT_TRUE(rotation.writeToBuffer(text, OxManip::OxCoordinateSystemTransformationToken));
  ASSERT_TRUE(read.readFromBuffer(text));
  EXPECT_EQ(read.mode(), Csx::RotationOnly);
}

TEST(OxCoordinateSystemTransformation, CopiesAndEquality) {
  Csx const x(theT, rotationA());
  Csx copy(x);
  EXPECT_EQ(copy, x);
  EXPECT_EQ(copy.mode(), Csx::General);
  // The alias turns the next line into a self-assignment, which must leave the values intact.
  auto const& sameCopy = copy;
  copy = sameCopy;
  EXPECT_EQ(copy, x);
  EXPECT_TRUE(x.equality(&copy));
  EXPECT_FALSE(x.equality(nullptr));
  OxGeneralMotion const motion;
  // An object of another class compares unequal, as a null pointer does.
  EXPECT_FALSE(x.equality(&motion));
  // clone and newObject hand over ownership, so the test deletes both objects.
  OxXmlObject* clone = x.clone();
  EXPECT_TRUE(x.equality(clone));
  delete clone;
  OxXmlObject* fresh = x.newObject();
  EXPECT_TRUE(Csx().equality(fresh));
  delete fresh;
}

}  // namespace
