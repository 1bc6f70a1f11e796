/*
 * Feeds small system and state tables to the conversion tool and checks the values, the optional
 * rate limits and the failures that come back. The texts come from systemText and stateText, some
 * edited by replaced, and readTables writes them to disk, loads them and returns the tables with
 * the captured messages. The result starts with marker values (77 links, a gravity of three
 * sevens), so outputs that a load left alone can be told from outputs it wrote.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "convertSystem/conversion/oxConversionTool.h"
#include "foundCore/oxPrint.h"
#include "manipulator/dynamics/oxSecondMoment.h"
#include "manipulator/model/oxDenavitHartenberg.h"
#include "manipulator/model/oxScrewTypeLink.h"
#include "tests/convertSystem/oxConversionTablesRead.h"
#include "tests/convertSystem/oxConversionToolFiles.h"
#include "tests/support/oxSelfTestScratch.h"

// The system and state tables of the conversion tool, read through the tool.
namespace {

using namespace OxConversionFiles;

// Changes the first occurrence only. When the pattern is missing the test is marked failed and the
// text comes back unedited, so a change in the layout of systemText cannot quietly turn an edited
// case into an ordinary one.
std::string replaced(std::string text, std::string const& from, std::string const& to) {
  std::size_t const at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

using ConversionTables = OxSelfTestScratch;

TEST_F(ConversionTables, JointTypesZeroOneAndTwo) {
  OxConversionTool tool;
  // The braces hold type, a, alpha, v and DH type. The fourth value has no fixed meaning: the
  // joint type decides which DH parameter it sets, as the checks on 0.3 show.
  ReadTables const t = readTables(
      tool, systemText({{1, 0.5, 0.1, 0.3, 0}, {0, 0.5, 0.1, 0.3, 2}, {2, 0.7, 0.2, 0.9, 4}}), stateText(3));
  ASSERT_TRUE(t.ok) << t.messages;
  ASSERT_EQ(t.n, 3u);
  OxDenavitHartenberg const* prismatic = dhOf(t.kinematics[0]);
  ASSERT_NE(prismatic, nullptr);
  EXPECT_EQ(prismatic->jointType(), 1u);
  // For a sliding joint v is the constant angle theta, and d, the joint variable, stays 0.
  EXPECT_DOUBLE_EQ(prismatic->dhTheta().value().value(), 0.3);
  EXPECT_DOUBLE_EQ(prismatic->dhD(), 0.0);
  EXPECT_DOUBLE_EQ(prismatic->dhA(), 0.5);
  EXPECT_DOUBLE_EQ(prismatic->dhAlpha().value().value(), 0.1);
  OxDenavitHartenberg const* rotational = dhOf(t.kinematics[1]);
  ASSERT_NE(rotational, nullptr);
  EXPECT_EQ(rotational->jointType(), 0u);
  // For a turning joint the roles swap: the same 0.3 is now the constant offset d and theta stays
  // 0.
  EXPECT_DOUBLE_EQ(rotational->dhD(), 0.3);
  EXPECT_DOUBLE_EQ(rotational->dhTheta().value().value(), 0.0);
  EXPECT_EQ(rotational->dhType(), 2u);
  // Joint type 2 yields a screw link, a different class, for which dhOf would return null.
  EXPECT_NE(dynamic_cast<OxScrewTypeLink const*>(t.kinematics[2].topElement()), nullptr);

  EXPECT_EQ(t.frames[1].translation(), OxVector(0.0, 0.0, 0.5));
  EXPECT_EQ(t.gravity, OxVector(0.0, 0.0, -9.81));
  EXPECT_DOUBLE_EQ(double(t.mass[2].mass()), 3.0);
  EXPECT_DOUBLE_EQ(t.actuators[0].frictionCoefficient(), 0.1);
  EXPECT_DOUBLE_EQ(t.actuators[0].inertia(), 0.2);
  EXPECT_DOUBLE_EQ(t.actuators[0].gearRatio(), 10.0);
  EXPECT_DOUBLE_EQ(t.actuators[0].lowerLimit(), -1.0);
  EXPECT_DOUBLE_EQ(t.actuators[0].upperLimit(), 1.0);
  // Exact comparison works here because stateText prints with the default six digits: 0.1 * 3 is
  // slightly more than 0.3 in binary, but is written as 0.3 and read back as the literal.
  EXPECT_EQ(t.q, (std::vector<double>{0.1, 0.2, 0.3}));
  EXPECT_EQ(t.qd, (std::vector<double>{-0.5, -1.0, -1.5}));
}

TEST_F(ConversionTables, InertiaRowsSkipTheValuesBelowTheDiagonal) {
  std::string text = systemText(rotational(1));
  std::string const rows = "1 0 0 0 1 0 0 0 1\n";
  // The nine values are the rows xx xy xz, yx yy yz, zx zy zz. The 9s fill the three places below
  // the diagonal, so a 9 in any product of inertia would show that the wrong half was read. The
  // large diagonal keeps the tensor positive definite, so it comes back unaltered.
  text.replace(text.find(rows), rows.size(), "10 2 3 9 40 5 9 9 60\n");
  OxConversionTool tool;
  ReadTables const t = readTables(tool, text, stateText(1));
  ASSERT_TRUE(t.ok) << t.messages;
  OxSecondMoment const& j = t.mass[0].secondMoment();
  EXPECT_DOUBLE_EQ(j.jxx(), 10.0);
  EXPECT_DOUBLE_EQ(j.jyy(), 40.0);
  EXPECT_DOUBLE_EQ(j.jzz(), 60.0);
  EXPECT_DOUBLE_EQ(j.jxy(), 2.0);
  EXPECT_DOUBLE_EQ(j.jxz(), 3.0);
  EXPECT_DOUBLE_EQ(j.jyz(), 5.0);
}

TEST_F(ConversionTables, TheWorkedInertiaRowsKeepTheirUpperTriangle) {
  OxConversionTool tool;
  ReadTables const t = readTables(
      tool, replaced(systemText(rotational(1)), "1 0 0 0 1 0 0 0 1\n", "1 2 3 9 4 5 9 9 6\n"), stateText(1));
  ASSERT_TRUE(t.ok) << t.messages;
  OxSecondMoment const& j = t.mass[0].secondMoment();
  EXPECT_DOUBLE_EQ(j.jxy(), 2.0);
  EXPECT_DOUBLE_EQ(j.jxz(), 3.0);
  EXPECT_DOUBLE_EQ(j.jyz(), 5.0);
  // This tensor is not positive definite: the repair raises yy and zz just
  // enough, xx stays as read.
  EXPECT_DOUBLE_EQ(j.jxx(), 1.0);
  // The leading 2 x 2 minor is 1 * 4 - 2 * 2 = 0, so yy lies exactly on the limit and needs only a
  // tiny raise. The whole determinant is -1, so zz has to grow visibly.
  EXPECT_NEAR(j.jyy(), 4.0, 1e-9);
  EXPECT_GT(j.jzz(), 6.0);
}

TEST_F(ConversionTables, RateLimitsOnlyAfterTheirWord) {
  OxConversionTool tool;
  ASSERT_TRUE(readTables(tool, systemText(rotational(2), "rateLimits 1.5 2.5\n"), stateText(2)).ok);
  EXPECT_EQ(tool.rateLimits(), (std::vector<double>{1.5, 2.5}));
  // Another word (or none) is discarded and the limits stay.
  ASSERT_TRUE(readTables(tool, systemText(rotational(2), "limits 9 9\n"), stateText(2)).ok);
  // The tool is reused on purpose: rate limits belong to the tool, not to the returned tables, and
  // outlast later loads that bring none.
  ASSERT_TRUE(readTables(tool, systemText(rotational(2)), stateText(2)).ok);
  EXPECT_EQ(tool.rateLimits(), (std::vector<double>{1.5, 2.5}));
}

TEST_F(ConversionTables, ZeroLinksReadNothingMore) {
  OxConversionTool tool;
  // A count of 0 ends the read at once, so neither the stray word nor the empty state file is an
  // error, and gravity keeps its marker value.
  ReadTables const t = readTables(tool, "0 garbage", "");
  EXPECT_TRUE(t.ok);
  EXPECT_EQ(t.n, 0u);
  EXPECT_EQ(t.mass.size(), 0u);
  EXPECT_EQ(t.gravity, OxVector(7.0, 7.0, 7.0));
  EXPECT_EQ(t.messages, "");
}

TEST_F(ConversionTables, ShortOrBadFilesFailNamingTheFileAndChangeNothing) {
  std::string const good = systemText(rotational(2), "rateLimits 1 2\n");
  struct Case {
    char const* name;
    std::string system, state, message;
  };
  // Each case spoils one place, and the message must name the table where reading stopped. The cut
  // for the primary frames, for example, keeps "0 0 " of the first frame, two of its six values.
  // The cut for the upper limits relies on their row being the last "1 1 " in the text.
  std::vector<Case> const cases = {
      {"empty", "", stateText(2), "the link count"},
      {"count not a number", "two", stateText(2), "the link count"},
      {"negative count", "-2", stateText(2), "the link count"},
      {"huge count in a short file", "4000000000 1 2 3", stateText(2), "4000000000 links"},
      {"cut in the primary frames", good.substr(0, good.find("0 0 0.5") + 4), stateText(2),
       "the primary frames"},
      {"cut before the upper limits", good.substr(0, good.rfind("1 1 ")), stateText(2), "the upper limits"},
      {"text in the masses", replaced(good, "1 2 \n", "1 x \n"), stateText(2), "the masses"},
      {"fractional joint type", replaced(good, "\n0 0.5 0 ", "\n1.5 0.5 0 "), stateText(2),
       "the joint records"},
      {"unknown DH type", systemText({{0, 0.5, 0, 0.1, 0}, {0, 0.5, 0, 0.1, 5}}), stateText(2),
       "the joint records"},
      {"cut rate limits", systemText(rotational(2), "rateLimits 1"), stateText(2), "the rate limits"},
      {"a mass not a number", replaced(good, "1 2 \n", "1 nan \n"), stateText(2), "the masses"},
      {"an infinite inertia", replaced(good, "1 0 0 0 1 0 0 0 1\n", "inf 0 0 0 1 0 0 0 1\n"), stateText(2),
       "the inertia tensors"},
      {"a DH length not a number", replaced(good, "\n0 0.5 0 ", "\n0 nan 0 "), stateText(2),
       "the joint records"},
      {"an infinite gravity", replaced(good, "0 0 -9.81", "0 0 -inf"), stateText(2), "the gravity vector"},
      {"a lower limit not a number", replaced(good, "-1 -1 ", "-1 nan "), stateText(2), "the lower limits"},
      {"a rate limit not a number", systemText(rotational(2), "rateLimits 1 NaN\n"), stateText(2),
       "the rate limits"},
      {"a position not a number", good, "nan 0.2\n-0.5 -1\n", "the joint positions"},
      {"an infinite velocity", good, "0.1 0.2\n-0.5 infinity\n", "the joint velocities"},
      {"short state", good, "0.1 0.2 0.3", "t.state ends early or holds a bad value in the joint velocities"},
      {"no state", good, "", "t.state ends early or holds a bad value in the joint positions"},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    OxConversionTool tool;
    // The tool receives open streams, which carry no file names, so the names used in its messages
    // are set here.
    tool.setInputNames("t.sys", "t.state");
    ReadTables const t = readTables(tool, c.system, c.state);
    EXPECT_FALSE(t.ok);
    EXPECT_NE(t.messages.find("OxConversionTool::loadSystemAndState(): "), std::string::npos) << t.messages;
    EXPECT_NE(t.messages.find(c.message), std::string::npos) << t.messages;
    EXPECT_EQ(t.n, 77u);
    EXPECT_EQ(t.mass.size(), 0u);
    EXPECT_EQ(t.gravity, OxVector(7.0, 7.0, 7.0));
    // The good text ends in valid rate limits, so in the cases with a bad state file they had
    // already been read. They must still not reach the tool: nothing is stored until both files
    // are accepted.
    EXPECT_TRUE(tool.rateLimits().empty());
  }
}

// A limit may be infinite: one that never binds.
TEST_F(ConversionTables, LimitsMayBeInfinite) {
  std::string system = systemText(rotational(2), "rateLimits inf 2\n");
  // Only the first lower limit and the second upper limit become infinite, so each check below
  // looks at a different joint.
  system = replaced(replaced(system, "-1 -1 ", "-inf -1 "), "\n1 1 \n", "\n1 inf \n");
  OxConversionTool tool;
  ReadTables const t = readTables(tool, system, stateText(2));
  ASSERT_TRUE(t.ok) << t.messages;
  double const infinity = std::numeric_limits<double>::infinity();
  EXPECT_EQ(t.actuators[0].lowerLimit(), -infinity);
  EXPECT_EQ(t.actuators[1].upperLimit(), infinity);
  EXPECT_EQ(tool.rateLimits(), (std::vector<double>{infinity, 2.0}));
}

}  // namespace
