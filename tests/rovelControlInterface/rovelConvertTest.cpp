/*
 * Checks rovelConvert in both directions between the public Ox types and the toolkit's own vector,
 * orientation and transformation. Vectors and quaternions must cross unchanged, while a
 * transformation carries its mode and just the parts that mode uses. Both tests draw on the same
 * constant translation and orientation.
 */
#include <gtest/gtest.h>

#include "rovelControlInterface/rovelConvert.h"

namespace {

using Csx = Ox::coordinateSystemTransformation;
using ToolkitCsx = OxCoordinateSystemTransformation;

// Both parts are non-trivial, so one that a mode drops shows up as a zero vector or a default
// orientation.
Ox::Vector const theT(0.5, -1.0, 2.0);
Ox::Orientation const theQ(0.9, -0.1, 0.3, 0.2);

TEST(RovelConvert, VectorsAndOrientationsKeepTheirComponents) {
  // The exponents lie outside the range of float, so a detour through single precision would turn
  // y into zero and z into infinity.
  Ox::Vector const v(1.25, -3e-200, 7e150);
  OxVector const toolkit = rovelConvert(v);
  EXPECT_EQ(toolkit.x, v.x());
  EXPECT_EQ(toolkit.y, v.y());
  EXPECT_EQ(toolkit.z, v.z());
  EXPECT_EQ(rovelConvert(toolkit), v);

  // A unit quaternion survives both ways bit for bit, sign included.
  for (Ox::Orientation const& q : {theQ, Ox::Orientation(-0.2, 0.7, -0.5, 0.4), Ox::Orientation()}) {
    OxOrientation const converted = rovelConvert(q);
    // A quaternion and its negative describe the same rotation, so comparing rotations alone would
    // not reveal a flipped sign or a need to keep it.
    for (unsigned int i = 0; i < 4; ++i) EXPECT_EQ(converted[i], q[i]) << i;
    EXPECT_EQ(rovelConvert(converted), q);
  }
  // Rotations agree across the boundary.
  OxVector const rotated = rovelConvert(theQ) * OxVector(1, 2, 3);
  EXPECT_TRUE(rovelConvert(rotated).approxEq(theQ * Ox::Vector(1, 2, 3), 1e-14));
}

TEST(RovelConvert, TransformationsCarryTheirModeNotTheirValues) {
  Ox::Vector const p(0.3, -2, 1.5);
  struct Case {
    char const* name;
    unsigned int mode;
    bool translation;  // which stored parts the mode carries over
    bool orientation;
  };
  Case const cases[] = {
      {"general", 0, true, true},    {"rotation only", 1, false, true}, {"translation only", 2, true, false},
      {"identity", 3, false, false}, {"above three", 7, false, false},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    Csx source(theT, theQ);
    source.setMode(c.mode);
    ToolkitCsx const toolkit = rovelConvert(source);
    // Modes above 3 come out as 3, the identity: 7 becomes 3 and neither part is carried.
    EXPECT_EQ(toolkit.mode(), c.mode > 3 ? 3u : c.mode);
    EXPECT_EQ(rovelConvert(toolkit.translation()), c.translation ? theT : Ox::Vector());
    EXPECT_EQ(rovelConvert(toolkit.orientation()), c.orientation ? theQ : Ox::Orientation());
    // The mode-switched maps agree on both sides.
    EXPECT_TRUE(rovelConvert(toolkit * rovelConvert(p)).approxEq(source * p, 1e-14) || c.mode > 3);

    // The way back starts from a fresh toolkit value, not from the result above, so errors in the
    // two directions cannot cancel out.
    ToolkitCsx back(rovelConvert(theT), rovelConvert(theQ));
    back.setMode(c.mode);
    Csx const publicForm = rovelConvert(back);
    EXPECT_EQ(publicForm.mode(), c.mode > 3 ? 3u : c.mode);
    EXPECT_EQ(publicForm.translation(), c.translation ? theT : Ox::Vector());
    EXPECT_EQ(publicForm.orientation(), c.orientation ? theQ : Ox::Orientation());
  }
  // A general transformation with trivial parts stays general.
  Csx const trivial{Ox::Vector(), Ox::Orientation()};
  // Choosing the mode by inspecting the values would yield 3 here instead of 0.
  EXPECT_EQ(rovelConvert(trivial).mode(), 0u);
  EXPECT_EQ(rovelConvert(rovelConvert(trivial)).mode(), 0u);
  // There and back keeps mode and values.
  for (Csx const& x : {Csx(theT, theQ), Csx(theQ), Csx(theT), Csx()}) {
    Csx const round = rovelConvert(rovelConvert(x));
    // Compared separately, so the check does not depend on whether == looks at the mode.
    EXPECT_EQ(round.mode(), x.mode());
    EXPECT_EQ(round, x);
  }
}

}  // namespace
