/*
 * Tests how a viewer's display options choose a highlight colour for one link. Three flag tables,
 * indexed by manipulator and link, say which highlights are wanted, and a parameter set for each
 * category gives its colour, priority and blink frequency. A colour query combines these with the
 * current time and indices, and leaves the caller's array untouched when nothing shows. The tests
 * therefore fill the array with -1 first and look for what changed. The fixture sizes the tables
 * before flags are set, since a flag outside them is ignored.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "foundCore/oxPrint.h"
#include "visualization/oxDisplayOptions.h"
#include "visualization/oxDisplayOptionsParameters.h"
#include "visualization/oxJointLimitDisplayParameters.h"
#include "visualization/oxVisTokens.h"

namespace {

TEST(DisplayOptionsParameters, DefaultsSamplesAndEquality) {
  OxDisplayOptionsParameters const p;
  EXPECT_FALSE(p.isOn());
  EXPECT_EQ(p.frequency().value(), 0.0);
  EXPECT_TRUE(p.userColor() == OxColor(0.5, 0.5, 0.5, 1));
  EXPECT_FALSE(p.useUserColor());
  EXPECT_EQ(p.priority().value(), 0u);
  OxDisplayOptionsParameters const s = OxDisplayOptionsParameters::testObject();
  EXPECT_EQ(s.frequency().value(), 5.0);
  EXPECT_EQ(s.priority().value(), 2u);
  EXPECT_TRUE(s.userColor() == OxColor(0.6, 0.2, 0.1, 1));

  OxJointLimitDisplayParameters j;
  EXPECT_EQ(j.tolerance().value(), 0.001);
  EXPECT_TRUE(j == OxJointLimitDisplayParameters());
  j.setTolerance(0.002);
  // The tolerance is the field the derived class adds, so its comparison must go beyond the
  // inherited fields.
  EXPECT_FALSE(j == OxJointLimitDisplayParameters());
  OxJointLimitDisplayParameters const js = OxJointLimitDisplayParameters::testObject();
  EXPECT_TRUE(js.isOn());
  EXPECT_EQ(js.priority().value(), 5u);
  EXPECT_EQ(js.tolerance().value(), 0.0001);

  std::string text;
  ASSERT_TRUE(js.writeToBuffer(text, OxVis::OxJointLimitDisplayOptionParasToken));
  std::size_t last = 0;
  // The order is by character code: useUserColor precedes userColor because a capital U sorts
  // before a small r. The search is case-sensitive, so "userColor>" does not match inside
  // useUserColor.
  for (char const* name : {"frequency>", "isOn>", "priority>", "tolerance>", "useUserColor>", "userColor>"}) {
    std::size_t const at = text.find(name);
    ASSERT_NE(at, std::string::npos) << name << "\n" << text;
    EXPECT_GT(at, last) << name;
    last = at;
  }
}

TEST(DisplayOptionsParameters, BlinksInTheSecondHalfOfEachPeriod) {
  struct Case {
    char const* name;
    double frequency;
    bool useUser;
    double time;
    bool shows;
    float r, g, b;
  };
  double const nan = std::numeric_limits<double>::quiet_NaN();
  // A highlight shows while the fractional part of time * frequency is at least 0.5: 2.75 * 1
  // leaves 0.75 and shows, 0.6 * 2 = 1.2 leaves 0.2 and does not. Negative times never show here,
  // although -0.25 lies 0.75 above the next lower integer. The large time still holds its .75
  // exactly in a double, but its whole part would overflow a 32-bit integer. With the user colour
  // off, red turns into its complement (0, 1, 1).
  Case const cases[] = {
      {"user colour", 1, true, 2.75, true, 1, 0, 0},
      {"first half", 1, true, 2.25, false, 0, 0, 0},
      {"half way", 1, true, 2.5, true, 1, 0, 0},
      {"f = 2, at 0.25", 2, true, 0.25, true, 1, 0, 0},
      {"complement", 1, false, 2.75, true, 0, 1, 1},
      {"f = 2, [0.25, 0.5)", 2, true, 0.3, true, 1, 0, 0},
      {"f = 2, [0.5, 0.75)", 2, true, 0.6, false, 0, 0, 0},
      {"zero frequency", 0, true, 0.9, false, 0, 0, 0},
      {"negative time", 1, true, -0.25, false, 0, 0, 0},
      {"negative time, f = 3", 3, true, -2.9, false, 0, 0, 0},
      {"not a number", 1, true, nan, false, 0, 0, 0},
      {"time beyond 32 bits", 1, true, 1e12 + 0.75, true, 1, 0, 0},
  };
  for (Case const& c : cases) {
    OxDisplayOptionsParameters p;
    p.setFrequency(c.frequency);
    p.setUseUserColor(c.useUser);
    p.setUserColor(OxColor(1, 0, 0, 1));
    // No expected channel is negative, so a remaining -1 proves that the call did not write.
    float rgba[4] = {-1, -1, -1, -1};
    p.getDisplayColor(rgba, c.time);
    if (c.shows) {
      EXPECT_EQ(rgba[0], c.r) << c.name;
      EXPECT_EQ(rgba[1], c.g) << c.name;
      EXPECT_EQ(rgba[2], c.b) << c.name;
      EXPECT_EQ(rgba[3], 1.0f) << c.name;
    } else {
      EXPECT_EQ(rgba[0], -1.0f) << c.name;
      EXPECT_EQ(rgba[3], -1.0f) << c.name;
    }
  }
}

/// One manipulator with three links, flags sized as the viewer sizes them.
class DisplayOptionsFixture : public ::testing::Test {
protected:
  void SetUp() override {
    // The manipulator count comes first because setFlagsLinkSize() ignores a manipulator that has
    // no row yet. Time 2.75 lies in the visible half of the period for the frequency of 1 that
    // showing() sets.
    options.setFlagsManipulatorSize(1);
    options.setFlagsLinkSize(0, 3);
    options.setLinkIndex(1);
    options.setTime(2.75);
  }
  static OxDisplayOptionsParameters showing(unsigned int priority, OxColor const& colour) {
    OxDisplayOptionsParameters p;
    p.setIsOn(true);
    p.setFrequency(1.0);
    p.setUseUserColor(true);
    p.setUserColor(colour);
    p.setPriority(priority);
    return p;
  }
  static OxJointLimitDisplayParameters showingLimit(unsigned int priority) {
    OxJointLimitDisplayParameters p;
    // Assigning through the base reference replaces just the inherited fields, so the tolerance
    // keeps its default.
    static_cast<OxDisplayOptionsParameters&>(p) = showing(priority, OxColor(0, 0, 1, 1));
    return p;
  }
  /// 0 nothing written, 1 end effector (red), 2 collision (green), 3 joint
  /// limit (blue).
  int winner() const {
    float rgba[4] = {-1, -1, -1, -1};
    options.getDisplayColor(rgba);
    // This works because the tests give each category a pure primary colour: the one channel equal
    // to 1 names the winner, and an array still at -1 yields 0.
    return rgba[0] == 1 ? 1 : (rgba[1] == 1 ? 2 : (rgba[2] == 1 ? 3 : 0));
  }

  OxDisplayOptions options;
};

TEST_F(DisplayOptionsFixture, SizingAndFlagSetters) {
  OxDisplayOptions fresh;
  float rgba[4] = {-1, -1, -1, -1};
  fresh.getDisplayColor(rgba);
  EXPECT_EQ(rgba[0], -1.0f);
  EXPECT_TRUE(fresh.endEffectorDisplayOptionParas().isOn());
  EXPECT_FALSE(fresh.collisionDisplayOptionParas().isOn());

  for (OxDisplayFlagTable const* t : {&options.endDisplayFlagVec2D(), &options.jointLimitDisplayFlagVec2D(),
                                      &options.collisionDisplayFlagVec2D()}) {
    ASSERT_EQ(t->size(), 1u);
    ASSERT_EQ((*t)[0].size(), 3u);
    for (unsigned int l = 0; l < 3; ++l) EXPECT_FALSE((*t)[0][l].value());
  }
  OxDisplayOptions const before = options;
  // Each of these calls has an index just past or far beyond the table: link 3 of 3, manipulator 1
  // of 1, and so on. They must neither grow a table nor set a flag.
  options.setEndDisplayFlag(0, 3);
  options.setEndDisplayFlag(1, 0);
  options.setCollisionDisplayFlag(5, 5);
  options.setJointLimitDisplayFlag(0, 7);
  EXPECT_TRUE(options == before);

  options.setEndDisplayFlag(0, 0);
  options.setCollisionDisplayFlag(0, 1);
  options.setJointLimitDisplayFlag(0, 2);
  EXPECT_FALSE(options == before);
  options.resetAllFlags();
  EXPECT_TRUE(options == before) << "a reset keeps the shape and clears the flags";

  for (unsigned int l = 0; l < 3; ++l) options.setEndDisplayFlag(0, l);
  // Resizing a row clears it, even when it shrinks: links 0 and 1 were set and still exist, but
  // come back unset. Flags have to be set after sizing.
  options.setFlagsLinkSize(0, 2);
  ASSERT_EQ(options.endDisplayFlagVec2D()[0].size(), 2u);
  EXPECT_FALSE(options.endDisplayFlagVec2D()[0][0].value());
  EXPECT_FALSE(options.endDisplayFlagVec2D()[0][1].value());
  options.setFlagsLinkSize(4, 2);
  EXPECT_EQ(options.endDisplayFlagVec2D().size(), 1u);

  options.setEndDisplayFlag(0, 1);
  options.setFlagsManipulatorSize(2);
  ASSERT_EQ(options.collisionDisplayFlagVec2D().size(), 2u);
  // A new manipulator row starts empty and holds no flags until setFlagsLinkSize() is called for
  // it.
  EXPECT_EQ(options.endDisplayFlagVec2D()[1].size(), 0u);
  EXPECT_TRUE(options.endDisplayFlagVec2D()[0][1].value()) << "rows below the new count are kept";
}

TEST_F(DisplayOptionsFixture, HighestPriorityWinsAndTiesKeepTheEarlierCategory) {
  options.setEndDisplayFlag(0, 1);
  EXPECT_EQ(winner(), 0) << "the default end-effector parameters blink at frequency 0";
  options.setEndEffectorDisplayOptionParas(showing(0, OxColor(1, 0, 0, 1)));
  EXPECT_EQ(winner(), 1) << "an end-effector highlight shows at priority 0";
  options.setTime(2.25);
  EXPECT_EQ(winner(), 0);
  options.setTime(2.75);

  options.resetAllFlags();
  // Both flags are set on the current link, so priority decides: 3 against 3 keeps collision, the
  // earlier category, and 4 against 3 gives joint limit the win.
  options.setCollisionDisplayFlag(0, 1);
  options.setJointLimitDisplayFlag(0, 1);
  options.setCollisionDisplayOptionParas(showing(3, OxColor(0, 1, 0, 1)));
  options.setJointLimitDisplayOptionParas(showingLimit(3));
  EXPECT_EQ(winner(), 2);
  options.setJointLimitDisplayOptionParas(showingLimit(4));
  EXPECT_EQ(winner(), 3);
  // The joint-limit flag stays set; going back to default parameters is what takes that category
  // out, leaving collision on its own.
  options.setJointLimitDisplayOptionParas(OxJointLimitDisplayParameters());
  options.setCollisionDisplayOptionParas(showing(0, OxColor(0, 1, 0, 1)));
  EXPECT_EQ(winner(), 0) << "collision at priority 0 never shows";

  options.setEndDisplayFlag(0, 1);
  options.setEndEffectorDisplayOptionParas(showing(2, OxColor(1, 0, 0, 1)));
  options.setCollisionDisplayOptionParas(showing(2, OxColor(0, 1, 0, 1)));
  EXPECT_EQ(winner(), 1) << "a tie keeps the end effector";
  // The rows hold links 0 to 2, so index 3 has no flag in any table and the query counts it as not
  // set.
  options.setLinkIndex(3);
  EXPECT_EQ(winner(), 0) << "a link past the row end";
  options.setManipIndex(1);
  options.setLinkIndex(0);
  EXPECT_EQ(winner(), 0) << "a manipulator past the table end";
}

TEST_F(DisplayOptionsFixture, TablesOfAnyShapeCountMissingFlagsAsNotSet) {
  options.setEndDisplayFlag(0, 1);
  options.setEndEffectorDisplayOptionParas(showing(1, OxColor(1, 0, 0, 1)));
  options.setCollisionDisplayOptionParas(showing(5, OxColor(0, 1, 0, 1)));
  options.setJointLimitDisplayOptionParas(showingLimit(6));
  // Collision and joint limit have the higher priorities, 5 and 6, but neither has a flag at
  // [0][1]: one table is empty, the other row ends after link 0. The end effector wins with
  // priority 1.
  options.setCollisionDisplayFlagVec2D(OxDisplayFlagTable());
  OxDisplayFlagTable shortRows;
  shortRows.resize(1);
  shortRows[0].resize(1);
  shortRows[0][0] = true;
  options.setJointLimitDisplayFlagVec2D(shortRows);
  EXPECT_EQ(winner(), 1);

  // The same shapes arriving through a document.
  std::string const text =
      "<displayOptions xmlns=\"" + OxVis::OxVisNamespace +
      "\"><endDisplayFlagVectorVector size=\"1\"><element size=\"4\"><group>0 1 0 0</group></element>"
      "</endDisplayFlagVectorVector><collisionDisplayFlagVectorVector size=\"0\"/>"
      "<jointLimitDisplayFlagVectorVector size=\"1\"><element size=\"1\"><group>1</group></element>"
      "</jointLimitDisplayFlagVectorVector></displayOptions>";
  // The copy supplies what the document leaves out: parameters, time and link index 1. The
  // document replaces the three tables, and the row length of 4 comes from it, not from the
  // earlier size of 3.
  OxDisplayOptions read = options;
  ASSERT_TRUE(read.readFromBuffer(text)) << text;
  ASSERT_EQ(read.endDisplayFlagVec2D()[0].size(), 4u);
  EXPECT_EQ(read.collisionDisplayFlagVec2D().size(), 0u);
  float rgba[4] = {-1, -1, -1, -1};
  read.getDisplayColor(rgba);
  EXPECT_EQ(rgba[0], 1.0f);
  // At link 0 the end-effector flag is 0 and the joint-limit flag is 1. The array still holds red
  // from the query before, so a 0 in the first channel proves it was overwritten.
  read.setLinkIndex(0);
  read.getDisplayColor(rgba);
  EXPECT_EQ(rgba[0], 0.0f);
  EXPECT_EQ(rgba[2], 1.0f) << "the joint-limit flag [0][0] exists and shows";
}

TEST_F(DisplayOptionsFixture, TimeAndIndicesAreComparedButNotStored) {
  OxDisplayOptions other = options;
  other.setTime(3.0);
  EXPECT_FALSE(other == options);
  std::string text;
  ASSERT_TRUE(other.writeToBuffer(text, OxVis::OxDisplayOptionsToken));
  OxDisplayOptions back;
  // Index and time are set by hand because reading does not supply them. The text was written at
  // time 3.0; had it been stored, the object read back would no longer match the fixture's 2.75.
  back.setLinkIndex(1);
  back.setTime(2.75);
  ASSERT_TRUE(back.readFromBuffer(text));
  EXPECT_TRUE(back == options) << text;
  std::size_t last = 0;
  for (char const* name : {"collisionDisplayFlagVectorVector", "collisionDisplayOptionParameters",
                           "endDisplayFlagVectorVector", "endEffectorDisplayOptionParameters",
                           "jointLimitDisplayFlagVectorVector", "jointLimitDisplayOptionParameters"}) {
    std::size_t const at = text.find(name);
    ASSERT_NE(at, std::string::npos) << name << "\n" << text;
    EXPECT_GT(at, last) << name;
    last = at;
  }
}

}  // namespace
