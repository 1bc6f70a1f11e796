/*
 * Checks a rigid transformation p -> R p + t that stores a translation, an orientation and a mode.
 * The mode tells which parts count: 0 both, 1 the orientation, 2 the translation, 3 neither;
 * larger values are accepted and mostly turn operations into no-ops. The tests run the same
 * samples, one or more per mode, through mapping, composition, inversion and the 16-value form,
 * and compare them with results worked out from the stored parts. Equality ignores the mode, so
 * the mode is checked separately. Some tests allow a small tolerance, while others demand
 * identical bits. The last test covers the sizing of the array class that receives 4 x 4 matrices.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <type_traits>
#include <vector>

#include "rovelControlInterface/oxCoordSysXForm.h"
#include "rovelControlInterface/oxReArray.h"

namespace {

using Ox::coordinateSystemTransformation;
using Ox::Orientation;
using Ox::Vector;
using Csx = coordinateSystemTransformation;

// A virtual table would add a hidden pointer to each object and would also break the trivial
// copying required next.
static_assert(!std::is_polymorphic<Csx>::value, "no virtual table");
static_assert(std::is_trivially_copyable<Csx>::value, "plain data");
// Three doubles and four doubles make 56 bytes, and the mode with its padding may add 8, so the
// limit is 64 bytes.
static_assert(sizeof(Csx) <= 7 * sizeof(double) + 8, "a vector, a quaternion and the mode");

double const thePi = 3.14159265358979323846;

Vector const theT(0.5, -1.0, 2.0);
// The squares add up to 0.81 + 0.01 + 0.09 + 0.04 = 0.95, so the tests rely on the constructor to
// scale this to unit length.
Orientation const theQ(0.9, -0.1, 0.3, 0.2);

/// R p + t from the stored parts, whatever the mode.
Vector byValues(Csx const& x, Vector const& p) { return x.orientation() * p + x.translation(); }

/// One transformation of each mode, and the same content in mode 0.
struct Sample {
  char const* name;
  Csx x;
};
// The first four samples have modes 0 to 3. The fifth has the content of the identity but mode 0,
// which shows whether an operation goes by the mode or by the values.
std::vector<Sample> samples() {
  return {{"general", Csx(theT, theQ)},
          {"rotation only", Csx(Orientation(-0.2, 0.7, -0.5, 0.4))},
          {"translation only", Csx(Vector(-3, 0.25, 1))},
          {"identity", Csx()},
          {"general with trivial parts", Csx(Vector(), Orientation())}};
}

// The constructor's argument types decide the mode, not their values: a zero vector still gives
// mode 2 and a trivial orientation mode 1.
TEST(PublicTransformation, ModesFollowTheKindOfChange) {
  EXPECT_EQ(Csx().mode(), 3u);
  EXPECT_EQ(Csx(theT).mode(), 2u);
  EXPECT_EQ(Csx(Vector()).mode(), 2u);
  EXPECT_EQ(Csx(theQ).mode(), 1u);
  EXPECT_EQ(Csx(Orientation()).mode(), 1u);
  EXPECT_EQ(Csx(theT, theQ).mode(), 0u);
  EXPECT_EQ(Csx(Vector(), Orientation()).mode(), 0u);
  EXPECT_EQ(Csx::identity().mode(), 3u);
  EXPECT_EQ(Csx::nullObject().mode(), 3u);
  EXPECT_EQ(Csx::nullObject(), Csx::identity());

  using Setter = void (*)(Csx&);
  struct Case {
    char const* name;
    Setter set;
    unsigned int from[4];  // the mode after the change, starting from mode 0, 1, 2, 3
  };
  // For modes 0 to 3, bit 0 marks the translation as trivial and bit 1 the orientation. A
  // translation setter clears bit 0, so 3 becomes 2 and 1 becomes 0, and setOrientation clears bit
  // 1, so 3 becomes 1. The value passed plays no part, even when it is zero.
  Case const cases[] = {
      {"setTranslation", [](Csx& x) { x.setTranslation(Vector()); }, {0, 0, 2, 2}},
      {"setTranslationX", [](Csx& x) { x.setTranslationX(0); }, {0, 0, 2, 2}},
      {"setTranslationY", [](Csx& x) { x.setTranslationY(1); }, {0, 0, 2, 2}},
      {"setTranslationZ", [](Csx& x) { x.setTranslationZ(-1); }, {0, 0, 2, 2}},
      {"setOrientation", [](Csx& x) { x.setOrientation(Orientation()); }, {0, 1, 0, 1}},
      {"setToIdentity", [](Csx& x) { x.setToIdentity(); }, {3, 3, 3, 3}},
      {"outboardTransformBy translation", [](Csx& x) { x.outboardTransformBy(Vector()); }, {0, 0, 2, 2}},
      {"outboardTransformBy both",
       [](Csx& x) { x.outboardTransformBy(Vector(), Orientation()); },
       {0, 0, 0, 0}},
  };
  for (Case const& c : cases) {
    for (unsigned int mode = 0; mode < 4; ++mode) {
      SCOPED_TRACE(::testing::Message() << c.name << " from mode " << mode);
      Csx x(theT, theQ);
      // Each case starts from the same stored parts, so the starting mode is all that varies.
      x.setMode(mode);
      c.set(x);
      EXPECT_EQ(x.mode(), c.from[mode]);
    }
  }
  // Unchecked, and kept by the translation and orientation setters.
  Csx odd;
  // Clearing bit 0 would turn 7 into 6, so the setters must treat a mode above 3 separately.
  odd.setMode(7);
  EXPECT_EQ(odd.mode(), 7u);
  odd.setTranslation(theT);
  odd.setOrientation(theQ);
  EXPECT_EQ(odd.mode(), 7u);
}

TEST(PublicTransformation, SettersStoreTheirValues) {
  Csx x;
  x.setTranslationX(1);
  x.setTranslationY(2);
  x.setTranslationZ(3);
  EXPECT_EQ(x.translation(), Vector(1, 2, 3));
  x.setOrientation(theQ);
  EXPECT_EQ(x.orientation(), theQ);
  // Changing one component must leave the other two as they were.
  x.setTranslationY(-5);
  EXPECT_EQ(x.translation(), Vector(1, -5, 3));
  x.setToIdentity();
  EXPECT_EQ(x.translation(), Vector());
  EXPECT_EQ(x.orientation(), Orientation());
  Csx y = x;
  // Going through a reference makes the next statement a self-assignment, which must keep the
  // mode.
  auto const& sameY = y;
  y = sameY;
  EXPECT_EQ(y.mode(), 3u);
}

TEST(PublicTransformation, ComparisonIgnoresTheMode) {
  EXPECT_EQ(Csx(Vector(), Orientation()), Csx());
  EXPECT_TRUE(Csx(Vector(), Orientation()).approxEq(Csx(), 0.0));
  // q and -q describe the same rotation. Exact comparison looks at the components and tells them
  // apart, while approxEq accepts both signs.
  Orientation const minus(-theQ[0], -theQ[1], -theQ[2], -theQ[3]);
  EXPECT_FALSE(Csx(theT, theQ) == Csx(theT, minus));
  EXPECT_TRUE(Csx(theT, theQ).approxEq(Csx(theT, minus), 1e-12));
  // The offset has length 5e-4, from components 3e-4 and 4e-4. It passes at 5e-4 and fails at
  // 4.9e-4, so the tolerance applies to the length of the difference; a test per component would
  // accept both.
  EXPECT_TRUE(Csx(theT, theQ).approxEq(Csx(theT + Vector(0, 3e-4, 4e-4), theQ), 5e-4));
  EXPECT_FALSE(Csx(theT, theQ).approxEq(Csx(theT + Vector(0, 3e-4, 4e-4), theQ), 4.9e-4));
  // A turn of 1e-3 radians changes the quaternion by about 5e-4, which is above the tolerance of
  // 1e-4.
  EXPECT_FALSE(Csx(theT, theQ).approxEq(Csx(theT, theQ * Orientation::xRotation(1e-3)), 1e-4));
}

TEST(PublicTransformation, MapsPointsByMode) {
  Vector const p(1, 2, 3), p2(-4, 0.5, 2);
  for (Sample const& s : samples()) {
    SCOPED_TRACE(s.name);
    Vector const expected = byValues(s.x, p);
    Vector inPlace = p;
    s.x.transform(inPlace);
    EXPECT_TRUE(inPlace.approxEq(expected, 1e-14));
    // The odd starting value would show up if a mode left the output unwritten.
    Vector out(9, 9, 9);
    s.x.transform(p, out);
    EXPECT_TRUE(out.approxEq(expected, 1e-14));
    // Input and output are the same object here, so writing x before y and z have been computed
    // from it would spoil the result.
    Vector same = p;
    s.x.transform(same, same);
    EXPECT_EQ(same, out);
    EXPECT_EQ(s.x * p, out);
    Vector o1, o2;
    // The form for two points must give exactly the results of two single calls.
    s.x.transform(p, o1, p2, o2);
    EXPECT_EQ(o1, out);
    EXPECT_EQ(o2, s.x * p2);
  }
  EXPECT_EQ(Csx() * Vector(1, 2, 3), Vector(1, 2, 3));

  // The mode is trusted: stored parts that it marks as trivial are not used.
  Csx rotation(theT, theQ);
  rotation.setMode(1);
  EXPECT_EQ(rotation * p, theQ * p);
  Csx translation(theT, theQ);
  translation.setMode(2);
  EXPECT_EQ(translation * p, p + theT);
  Csx identity(theT, theQ);
  identity.setMode(3);
  EXPECT_EQ(identity * p, p);
  // Mode 3 still has to copy the point to the output, unlike a mode above 3.
  Vector out(9, 9, 9);
  identity.transform(p, out);
  EXPECT_EQ(out, p);
}

TEST(PublicTransformation, ComposesByMode) {
  std::vector<Sample> const all = samples();
  Vector const p(0.3, -2, 1.5);
  // The mode of a * b, rows the mode of a, columns the mode of b.
  unsigned int const expectedMode[4][4] = {{0, 0, 0, 0}, {0, 1, 0, 1}, {0, 0, 2, 2}, {0, 1, 2, 3}};
  for (Sample const& a : all) {
    for (Sample const& b : all) {
      SCOPED_TRACE(::testing::Message() << a.name << " * " << b.name);
      Csx const product = a.x * b.x;
      // The first check goes through the product's mode and the second through its stored parts.
      // Both must hold, so a part that the mode marks as trivial must also be stored as trivial.
      EXPECT_TRUE((product * p).approxEq(a.x * (b.x * p), 1e-13));
      EXPECT_TRUE(byValues(product, p).approxEq(a.x * (b.x * p), 1e-13));
      // The table equals the bitwise and of the two modes: a part of the product is trivial only
      // if it is trivial in both factors. Modes 1 and 2 give 0, and 1 and 3 give 1.
      EXPECT_EQ(product.mode(), expectedMode[a.x.mode()][b.x.mode()]);
      Csx inPlace = a.x;
      Csx const& result = inPlace *= b.x;
      EXPECT_EQ(&result, &inPlace);
      EXPECT_EQ(inPlace, product);
    }
    // b may be this object.
    Csx square = a.x;
    // Both operands change together here, so the old parts must be read before they are
    // overwritten. The expected result applies the original twice.
    square *= square;
    EXPECT_TRUE((square * p).approxEq(a.x * (a.x * p), 1e-13));
    // With the identity on either side.
    Csx const left = Csx() * a.x;
    EXPECT_EQ(left, a.x);
    EXPECT_EQ(left.mode(), a.x.mode());
    Csx const right = a.x * Csx();
    EXPECT_EQ(right, a.x);
    EXPECT_EQ(right.mode(), a.x.mode());
  }
}

// Stricter than ==: memcmp tells 0.0 from -0.0, and the mode is compared as well.
bool sameBits(Csx const& a, Csx const& b) {
  return std::memcmp(&a.translation(), &b.translation(), sizeof(Vector)) == 0 &&
         std::memcmp(&a.orientation(), &b.orientation(), sizeof(Orientation)) == 0 && a.mode() == b.mode();
}

// The product and the point map build their results directly; they keep the
// bits of a copy updated by *= and of a point mapped in place.
TEST(PublicTransformation, ProductAndPointMapKeepTheBitsOfTheInPlaceForms) {
  // The fixed seed makes a failing operand pair come up again on the next run.
  std::mt19937 generator(20261228);
  std::normal_distribution<double> normal;
  auto point = [&] { return Vector(normal(generator), normal(generator), normal(generator)); };
  auto orientation = [&] {
    return Orientation(normal(generator), normal(generator), normal(generator), normal(generator));
  };
  unsigned int const modes[5] = {0, 1, 2, 3, 7};
  for (int i = 0; i < 300; ++i) {
    Csx a(point(), orientation()), b(point(), orientation());
    // The two indices walk through all 25 mode pairs, 12 times each in 300 rounds. With i = 7, a
    // gets modes[2] = 2 and b gets modes[1] = 1.
    a.setMode(modes[i % 5]);
    b.setMode(modes[(i / 5) % 5]);
    SCOPED_TRACE(::testing::Message() << "modes " << a.mode() << " * " << b.mode());
    // The in-place form is the reference, so it works on a copy and leaves a intact for the
    // product and the point map below.
    Csx expected = a;
    expected *= b;
    EXPECT_TRUE(sameBits(a * b, expected));
    Vector const p = point();
    Vector mapped = p;
    a.transform(mapped);
    Vector const product = a * p;
    EXPECT_EQ(0, std::memcmp(&product, &mapped, sizeof(Vector)));
  }
}

// Two general transformations compose in registers: the bits of the
// written-out formulas, t_a + R_a t_b (two cross products) and the
// four-value constructor of the Hamilton product, on random operands. The
// product's length is tested by a quicker sum first, so orientations whose
// squared lengths put the product just inside or outside either edge of the
// band are drawn too.
TEST(PublicTransformation, GeneralCompositionKeepsTheBitsOfTheWrittenOutFormulas) {
  std::mt19937 generator(20261229);
  std::normal_distribution<double> normal;
  // Relative jitter of about 13 spacings of a double near 1 to either side, which scatters the
  // products around the edge of the band.
  std::uniform_real_distribution<double> ulps(-3e-15, 3e-15);
  auto point = [&] { return Vector(normal(generator), normal(generator), normal(generator)); };
  // An orientation of about the given squared length (unit when 1), which
  // its constructor keeps when that lies within the band.
  auto orientation = [&](double squaredLength) {
    double q[4], m = 0.0;
    for (double& c : q) {
      c = normal(generator);
      m += c * c;
    }
    // For 1.0 the raw values go to the constructor, which does the scaling. Otherwise k * k * m
    // equals the wanted squared length, apart from the jitter.
    double const k = squaredLength == 1.0 ? 1.0 : std::sqrt(squaredLength * (1 + ulps(generator)) / m);
    return Orientation(q[0] * k, q[1] * k, q[2] * k, q[3] * k);
  };
  // Squared lengths multiply, so the product has the square of this value: the two roots land on 1
  // + 1e-12 and 1 - 1e-12, the edges of the band. 1 + 6e-13 gives about 1 + 1.2e-12, which lies
  // outside although each factor lies inside.
  for (double squaredLength : {1.0, 1 + 6e-13, std::sqrt(1.000000000001), std::sqrt(0.999999999999)}) {
    SCOPED_TRACE(squaredLength);
    for (int i = 0; i < 2000; ++i) {
      Csx const a(point(), orientation(squaredLength)), b(point(), orientation(squaredLength));
      Orientation const& qa = a.orientation();
      Orientation const& qb = b.orientation();
      double const q0 = qa[0], q1 = qa[1], q2 = qa[2], q3 = qa[3];
      double const x = b.translation().x(), y = b.translation().y(), z = b.translation().z();
      // w is the cross product of the quaternion's vector part with t_b. s is then q0 * w plus the
      // cross product of the vector part with w, and the rotated vector is t_b + 2 s.
      double const wx = q2 * z - q3 * y, wy = q3 * x - q1 * z, wz = q1 * y - q2 * x;
      // The parentheses fix the order of the additions. Floating-point sums depend on it, so
      // regrouping them could change the last bits and fail the comparison.
      double const sx = q0 * wx + (q2 * wz - q3 * wy);
      double const sy = q0 * wy + (q3 * wx - q1 * wz);
      double const sz = q0 * wz + (q1 * wy - q2 * wx);
      Vector const t = a.translation() + Vector(x + (sx + sx), y + (sy + sy), z + (sz + sz));
      Orientation const q(q0 * qb[0] - q1 * qb[1] - q2 * qb[2] - q3 * qb[3],
                          q0 * qb[1] + q1 * qb[0] + q2 * qb[3] - q3 * qb[2],
                          q0 * qb[2] - q1 * qb[3] + q2 * qb[0] + q3 * qb[1],
                          q0 * qb[3] + q1 * qb[2] - q2 * qb[1] + q3 * qb[0]);
      // Fatal, so one mismatch ends the test instead of reporting up to 8000 pairs.
      ASSERT_TRUE(sameBits(a * b, Csx(t, q))) << "pair " << i;
    }
  }
}

TEST(PublicTransformation, CompositionWorkedExample) {
  Csx const a(Vector(1, 0, 0));
  Csx const b(Orientation::zRotation(thePi / 2));
  // The right factor acts first: (1, 0, 0) turns to (0, 1, 0) and is then shifted to (1, 1, 0).
  Csx const ab = a * b;
  EXPECT_EQ(ab.mode(), 0u);
  EXPECT_EQ(ab.translation(), Vector(1, 0, 0));
  EXPECT_TRUE((ab * Vector(1, 0, 0)).approxEq(Vector(1, 1, 0), 1e-15));
  // The other order shifts (1, 0, 0) to (2, 0, 0) and then turns it to (0, 2, 0). The stored
  // translation is the shift after the turn, (0, 1, 0).
  Csx const ba = b * a;
  EXPECT_EQ(ba.mode(), 0u);
  EXPECT_TRUE(ba.translation().approxEq(Vector(0, 1, 0), 1e-15));
  EXPECT_TRUE((ba * Vector(1, 0, 0)).approxEq(Vector(0, 2, 0), 1e-15));
}

TEST(PublicTransformation, InversesByMode) {
  Vector const p(0.3, -2, 1.5);
  for (Sample const& s : samples()) {
    SCOPED_TRACE(s.name);
    Csx const inverse = s.x.inverse();
    // Inverting keeps the mode, even for the sample in mode 0 whose parts are trivial.
    EXPECT_EQ(inverse.mode(), s.x.mode());
    EXPECT_TRUE((inverse * (s.x * p)).approxEq(p, 1e-14));
    Csx const round = s.x * inverse;
    EXPECT_TRUE(round.approxEq(Csx(), 1e-15));
    EXPECT_EQ(round.mode(), s.x.mode());
    Csx inverted = s.x;
    Csx const& result = inverted.invert();
    EXPECT_EQ(&result, &inverted);
    EXPECT_EQ(inverted.mode(), s.x.mode());
    EXPECT_TRUE(inverted.approxEq(inverse, 1e-15));
    // Inverting twice must lead back to the start, up to rounding.
    inverted.invert();
    EXPECT_TRUE(inverted.approxEq(s.x, 1e-15));
  }
  Csx const t = Csx(Vector(1, 2, 3)).inverse();
  EXPECT_EQ(t.mode(), 2u);
  EXPECT_EQ(t.translation(), Vector(-1, -2, -3));
  EXPECT_EQ(t.orientation(), Orientation());
  // Rotation only: the stored translation stays as it is.
  Csx rotation(theT, theQ);
  // The constructor stored a translation, and only the mode now says to ignore it. invert()
  // therefore changes the orientation alone.
  rotation.setMode(1);
  rotation.invert();
  EXPECT_EQ(rotation.translation(), theT);
  EXPECT_EQ(rotation.orientation(), theQ.inverse());
  EXPECT_EQ(Csx(theT, theQ).inverse().orientation(), theQ.inverse());
  Csx const rotationInverse = Csx(theQ).inverse();
  EXPECT_EQ(rotationInverse.translation(), Vector());
}

TEST(PublicTransformation, ModeAboveThreeLeavesEverythingAlone) {
  Csx odd(theT, theQ);
  odd.setMode(7);
  Vector const p(1, 2, 3);
  Vector inPlace = p;
  odd.transform(inPlace);
  EXPECT_EQ(inPlace, p);
  // Distinct starting values show that neither output is written in this mode.
  Vector out(9, 9, 9), out2(8, 8, 8);
  odd.transform(p, out);
  EXPECT_EQ(out, Vector(9, 9, 9));
  odd.transform(p, out, p, out2);
  EXPECT_EQ(out, Vector(9, 9, 9));
  EXPECT_EQ(out2, Vector(8, 8, 8));
  // The operator has to return something, so it hands back the point unchanged, whereas transform
  // leaves its output alone.
  EXPECT_EQ(odd * p, p);

  Csx composed = odd;
  composed *= Csx(Vector(5, 5, 5), Orientation::xRotation(1));
  EXPECT_EQ(composed, odd);
  EXPECT_EQ(composed.mode(), 7u);
  // On the right it changes nothing either, in every mode.
  for (Sample const& s : samples()) {
    SCOPED_TRACE(s.name);
    Csx x = s.x;
    x *= odd;
    // An identity on the left takes over the right operand whole, including mode 7. In the other
    // modes the left operand stays as it was.
    if (s.x.mode() == 3) {
      EXPECT_EQ(x, odd);
      EXPECT_EQ(x.mode(), 7u);
    } else {
      EXPECT_EQ(x, s.x);
      EXPECT_EQ(x.mode(), s.x.mode());
    }
  }
  Csx inverted = odd;
  inverted.invert();
  EXPECT_EQ(inverted, odd);
  // Unlike invert(), which leaves the object as it is, inverse() returns a plain identity in mode
  // 3.
  Csx const inverse = odd.inverse();
  EXPECT_EQ(inverse, Csx());
  EXPECT_EQ(inverse.mode(), 3u);
}

TEST(PublicTransformation, OutboardTransformUsesTheStoredParts) {
  Csx x(theT, theQ);
  x.setMode(2);  // the stored orientation is used all the same
  Vector const d(1, -1, 0.5);
  // The new translation is t + R d, with R taken from the stored orientation although mode 2 marks
  // it as trivial.
  x.outboardTransformBy(d);
  EXPECT_TRUE(x.translation().approxEq(theT + theQ * d, 1e-15));
  Orientation const r = Orientation::yRotation(0.4);
  Csx y(theT, theQ);
  // With both arguments the update matches multiplying by Csx(d, r) on the right.
  y.outboardTransformBy(d, r);
  EXPECT_TRUE(y.approxEq(Csx(theT, theQ) * Csx(d, r), 1e-15));
}

TEST(PublicTransformation, Interpolation) {
  Csx x(theT, theQ);
  // x starts with other values, so equality with the identity shows that both parts were replaced.
  // The result has mode 0 although both ends have mode 3.
  EXPECT_TRUE(x.interpolation(Csx(), Csx(), 0.3));
  EXPECT_EQ(x, Csx());
  EXPECT_EQ(x.mode(), 0u);
  EXPECT_TRUE(x.interpolation(Csx(Vector(), theQ), Csx(Vector(2, 4, 6), theQ), 0.5));
  EXPECT_EQ(x.translation(), Vector(1, 2, 3));
  EXPECT_EQ(x.orientation(), theQ);
  // Stored parts whatever the modes, the fraction not limited.
  Csx a(Vector(1, 0, 0), Orientation());
  // Mode 1 would hide the translation (1, 0, 0), yet interpolation uses it: halfway to zero gives
  // (0.5, 0, 0), and half of the 90 degree turn gives 45.
  a.setMode(1);
  Csx const b(Orientation::zRotation(thePi / 2));
  EXPECT_TRUE(x.interpolation(a, b, 0.5));
  EXPECT_EQ(x.mode(), 0u);
  EXPECT_TRUE(x.translation().approxEq(Vector(0.5, 0, 0), 1e-15));
  EXPECT_TRUE(x.orientation().approxEq(Orientation::zRotation(thePi / 4), 1e-15));
  // A fraction of 2 goes past the far end: 1 + 2 * (0 - 1) = -1 for the translation and 180
  // degrees for the turn.
  x.interpolation(a, b, 2.0);
  EXPECT_TRUE(x.translation().approxEq(Vector(-1, 0, 0), 1e-15));
  EXPECT_TRUE(x.orientation().approxEq(Orientation::zRotation(thePi), 1e-15));
  // This object may be one of the ends.
  Csx self(theT, theQ);
  Csx const end(Vector(2, 4, 6), Orientation::xRotation(1));
  Csx expected;
  // Computed into a separate object first, because the next call overwrites self while also
  // reading it as an end.
  expected.interpolation(self, end, 0.25);
  self.interpolation(self, end, 0.25);
  EXPECT_EQ(self, expected);
}

TEST(PublicTransformation, SixteenValueForm) {
  double m[16];
  Csx().assign16(m);
  for (int k = 0; k < 16; ++k) EXPECT_EQ(m[k], (k == 0 || k == 5 || k == 10 || k == 15) ? 1.0 : 0.0) << k;
  Csx(Vector(1, 2, 3)).assign16(m);
  EXPECT_EQ(m[12], 1.0);
  EXPECT_EQ(m[13], 2.0);
  EXPECT_EQ(m[14], 3.0);
  // Column by column: entry k is row k % 4, column k / 4.
  Csx const x(theT, theQ);
  x.assign16(m);
  Vector r0, r1, r2;
  theQ.getDcmRows(r0, r1, r2);
  Vector const rows[3] = {r0, r1, r2};
  for (int column = 0; column < 3; ++column) {
    for (int row = 0; row < 3; ++row) {
      // Picks the component of the row vector for this column. Row 1, column 2 is rows[1].z() and
      // must be found at m[1 + 4 * 2] = m[9].
      double const expected = column == 0 ? rows[row].x() : column == 1 ? rows[row].y() : rows[row].z();
      EXPECT_EQ(m[row + 4 * column], expected);
    }
  }
  // Whatever the mode, both stored parts are written.
  Csx translationOnly(theT, theQ);
  translationOnly.setMode(2);
  double n[16];
  translationOnly.assign16(n);
  for (int k = 0; k < 16; ++k) EXPECT_EQ(n[k], m[k]) << k;

  // Back: entries 3, 7, 11 and 15 are not read; the mode becomes 0.
  double const block[16] = {1, 0, 0, 7, 0, 1, 0, -8, 0, 0, 1, 9, 4, 5, 6, 100};
  for (unsigned int mode = 0; mode < 4; ++mode) {
    SCOPED_TRACE(mode);
    Csx y(theT, theQ);
    y.setMode(mode);
    y.setBy16(block);
    EXPECT_EQ(y.translation(), Vector(4, 5, 6));
    EXPECT_EQ(y.orientation(), Orientation());
    EXPECT_EQ(y.mode(), 0u);
  }
  for (Sample const& s : samples()) {
    SCOPED_TRACE(s.name);
    double values[16];
    s.x.assign16(values);
    Csx back;
    // q and -q give the same matrix, so the way back cannot know which sign was stored. The
    // translation is copied and must match exactly.
    back.setBy16(values);
    EXPECT_EQ(back.mode(), 0u);
    EXPECT_EQ(back.translation(), s.x.translation());
    EXPECT_TRUE(back.orientation().approxEq(s.x.orientation(), 1e-15));
  }
  // A rotation block off orthonormal still gives a unit quaternion.
  double skewed[16];
  x.assign16(skewed);
  // Entry 0 is on the diagonal and entry 6 is row 2, column 1, so the block now has both a
  // stretched and a slanted column.
  skewed[0] *= 1.01;
  skewed[6] += 0.02;
  Csx z;
  z.setBy16(skewed);
  EXPECT_NEAR(z.orientation().magSquared(), 1.0, 1e-12);
}

TEST(PublicTransformation, FourByFourArray) {
  Csx const x(theT, theQ);
  double m[16];
  x.assign16(m);
  struct Case {
    char const* name;
    unsigned int rows, columns;
    unsigned int expectedRows, expectedColumns;
  };
  // An array with fewer than 4 rows or columns becomes 4 x 4. One that is large enough in both
  // directions keeps its size, and its cells outside the upper left 4 x 4 block keep their values.
  Case const cases[] = {
      {"empty", 0, 0, 4, 4}, {"2 x 2", 2, 2, 4, 4}, {"3 x 5", 3, 5, 4, 4},
      {"5 x 3", 5, 3, 4, 4}, {"4 x 4", 4, 4, 4, 4}, {"5 x 6", 5, 6, 5, 6},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    Ox::ReArray a;
    a.setToZeros(c.rows, c.columns);
    for (unsigned int i = 0; i < c.rows; ++i) {
      // Gives each cell its own value, such as 145 at (4, 5). All are 100 or more, far from the
      // matrix entries, so an untouched cell cannot pass for a written one.
      for (unsigned int j = 0; j < c.columns; ++j) a(i, j) = 100 + 10 * i + j;
    }
    x.assign4x4(a);
    ASSERT_EQ(a.rows(), c.expectedRows);
    ASSERT_EQ(a.columns(), c.expectedColumns);
    for (unsigned int i = 0; i < c.expectedRows; ++i) {
      for (unsigned int j = 0; j < c.expectedColumns; ++j) {
        double const expected = i < 4 && j < 4 ? m[i + 4 * j] : 100 + 10 * i + j;
        EXPECT_EQ(a(i, j), expected) << i << ", " << j;
      }
    }
  }
  Ox::ReArray const made = x.make4x4();
  ASSERT_EQ(made.rows(), 4u);
  ASSERT_EQ(made.columns(), 4u);
  for (unsigned int k = 0; k < 16; ++k) EXPECT_EQ(made(k % 4, k / 4), m[k]) << k;
}

TEST(PublicArray, SizesAndZeros) {
  Ox::ReArray a;
  EXPECT_EQ(a.rows(), 0u);
  EXPECT_EQ(a.columns(), 0u);
  a.setToZeros(3, 2);
  EXPECT_EQ(a.rows(), 3u);
  EXPECT_EQ(a.columns(), 2u);
  a(2, 1) = 5;
  // Asking for the same size again must still clear the 5 stored before.
  a.setToZeros(3, 2);
  EXPECT_EQ(a(2, 1), 0.0);
  // No rows also means no columns, so the 7 is dropped. The reverse differs: 2 rows without
  // columns still count as 2 rows.
  a.setToZeros(0, 7);
  EXPECT_EQ(a.columns(), 0u);
  a.setToZeros(2, 0);
  EXPECT_EQ(a.rows(), 2u);
  EXPECT_EQ(a.columns(), 0u);
}

}  // namespace
