/*
 * Follows robot description files through the conversion tool, from the tables that are read to
 * the chain, surfaces and state that are built. Some tests stop at the tables with readTables(),
 * others write a set of files sharing one base name and run a whole conversion, and one calls the
 * builders directly. A probe class gives access to the tool's intermediate results. Throughout, a
 * robot of n links has n + 1 bodies, the base first, so geometry and texture entry i + 1 belongs
 * to link i, while the link tables start at the first link.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "foundCore/oxPrint.h"
#include "manipulator/dynamics/oxSecondMoment.h"
#include "manipulator/model/oxDataMap.h"
#include "manipulator/model/oxDenavitHartenberg.h"
#include "manipulator/model/oxScrewTypeLink.h"
#include "manipulator/oxManipTokens.h"
#include "tests/convertSimulation/oxSimulationConversionProbe.h"
#include "tests/convertSystem/oxConversionTablesRead.h"
#include "tests/convertSystem/oxConversionToolFiles.h"
#include "tests/support/oxSelfTestScratch.h"

// The system and state tables and what the builders make of them: the
// chain, its surfaces and the state.
namespace {

using namespace OxConversionFiles;

using Tool = OxSimulationConversionTool;

// Takes the first child without looking at the count, so the tests assert that there is one before
// they call it.
OxManipulatorLink const& child(OxManipulatorLink const& link) { return link.childLinks()[0]; }

using SimulationConversionBuild = OxSelfTestScratch;

TEST_F(SimulationConversionBuild, JointRecordsAndInertia) {
  // Each row is joint type, a, alpha, a fourth value and a DH type. The fourth depends on the
  // joint: in row 0 (rotational) 0.1 becomes d and theta is 0, in row 1 (prismatic) 0.3 becomes
  // theta and d is 0. Type 2 gives a screw link instead of a DH record.
  std::string text = systemText({{0, 0.5, 1.5708, 0.1, 0}, {1, 0.5, 0.0, 0.3, 4}, {2, 0.7, 0.2, 0.9, 1}},
                                "rateLimits 1 2 3\n");
  std::string const rows = "1 0 0 0 1 0 0 0 1\n";
  // Replaces the first identity matrix in the text, which is the inertia of link 0; the other
  // links keep theirs. Read by rows, the numbers are jxx 10, jxy 2, jxz 3, then 7, jyy 40, jyz 5,
  // then 7, 7, jzz 60.
  text.replace(text.find(rows), rows.size(), "10 2 3 7 40 5 7 7 60\n");
  OxSimulationConversionProbe tool;
  ReadTables const t = readTables(tool, text, stateText(3));
  ASSERT_TRUE(t.ok) << t.messages;
  ASSERT_EQ(t.n, 3u);

  OxDenavitHartenberg const* rotational = dhOf(t.kinematics[0]);
  ASSERT_NE(rotational, nullptr);
  EXPECT_EQ(rotational->jointType(), 0u);
  EXPECT_DOUBLE_EQ(rotational->dhA(), 0.5);
  EXPECT_DOUBLE_EQ(rotational->dhAlpha().value().value(), 1.5708);
  EXPECT_DOUBLE_EQ(rotational->dhD(), 0.1);
  EXPECT_DOUBLE_EQ(rotational->dhTheta().value().value(), 0.0);
  EXPECT_EQ(rotational->dhType(), 0u);
  OxDenavitHartenberg const* prismatic = dhOf(t.kinematics[1]);
  ASSERT_NE(prismatic, nullptr);
  EXPECT_EQ(prismatic->jointType(), 1u);
  EXPECT_DOUBLE_EQ(prismatic->dhD(), 0.0);
  EXPECT_DOUBLE_EQ(prismatic->dhTheta().value().value(), 0.3);
  EXPECT_EQ(prismatic->dhType(), 4u);
  // The cast yields null for any other link type, so this checks the class chosen for joint type
  // 2.
  EXPECT_NE(dynamic_cast<OxScrewTypeLink const*>(t.kinematics[2].topElement()), nullptr);

  // Below-diagonal values (the 7s) are read past and ignored.
  OxSecondMoment const& j = t.mass[0].secondMoment();
  EXPECT_DOUBLE_EQ(j.jxx(), 10.0);
  EXPECT_DOUBLE_EQ(j.jyy(), 40.0);
  EXPECT_DOUBLE_EQ(j.jzz(), 60.0);
  EXPECT_DOUBLE_EQ(j.jxy(), 2.0);
  EXPECT_DOUBLE_EQ(j.jxz(), 3.0);
  EXPECT_DOUBLE_EQ(j.jyz(), 5.0);
  EXPECT_DOUBLE_EQ(double(t.mass[2].mass()), 3.0);
  EXPECT_DOUBLE_EQ(t.actuators[1].gearRatio(), 10.0);
  EXPECT_EQ(t.gravity, OxVector(0.0, 0.0, -9.81));
  EXPECT_EQ(t.qd, (std::vector<double>{-0.5, -1.0, -1.5}));
  // Comes from the "rateLimits 1 2 3" line behind the regular tables, one number per joint.
  EXPECT_EQ(tool.rateLimits(), (std::vector<double>{1.0, 2.0, 3.0}));
  // Read on its own, a file without the keyword leaves the limits as they were.
  ASSERT_TRUE(readTables(tool, systemText(OxConversionFiles::rotational(2), "other 9 9\n"), stateText(2)).ok);
  EXPECT_EQ(tool.rateLimits(), (std::vector<double>{1.0, 2.0, 3.0}));

  // A file cut short names this tool and fails.
  ReadTables const cut = readTables(tool, "2 0 0 0 0 0 0", stateText(2));
  EXPECT_FALSE(cut.ok);
  // rfind() with position 0 can match only at the very start, which makes this a test for the
  // prefix.
  EXPECT_EQ(cut.messages.rfind("OxSimulationConversionTool::loadSystemAndState(): ", 0), 0u) << cut.messages;
}

TEST_F(SimulationConversionBuild, ZeroLinksGiveTheBaseAlone) {
  OxSimulationConversionProbe tool;
  ReadTables const t = readTables(tool, "0\n", "");
  ASSERT_TRUE(t.ok);
  EXPECT_EQ(t.n, 0u);
  EXPECT_EQ(t.mass.size(), 0u);
  // Neither input contains a 7, so this is the value gravity had before the read: with zero links
  // the reader leaves it untouched.
  EXPECT_EQ(t.gravity, OxVector(7.0, 7.0, 7.0));

  write("zero.sys", "0\n");
  write("zero.state", "");
  // One block is enough, as the base is the only body. Its square gives the 4 points checked
  // below.
  write("zero.pp", squareBlock(0.0));
  ASSERT_TRUE(tool.convertPointPolygon({"zero"}));
  OxIndividualManipulator const& m = manipulatorOf(tool.simulation());
  EXPECT_EQ(m.label(), "manipulator");
  EXPECT_EQ(m.childLinks().size(), 0u);
  EXPECT_EQ(extentOf(m).points().size(), 4u);
  OxManipulatorSystemState const& state = tool.systemState();
  // Even without joints there is one state entry for the manipulator, with empty joint lists, so
  // positions and velocities still line up with the system.
  ASSERT_EQ(state.positionStates().size(), 1u);
  ASSERT_EQ(state.velocityStates().size(), 1u);
  EXPECT_EQ(state.positionStates()[0].jointPositions().size(), 0u);
  EXPECT_EQ(state.velocityStates()[0].jointVelocities().size(), 0u);
}

TEST_F(SimulationConversionBuild, ThreeLinksFormALabelledChainWithTheirSurfaces) {
  write("robot.sys", systemText(rotational(3)));
  write("robot.state", stateText(3));
  // Four blocks for three links, the first for the base. The last one differs on purpose: 3 points
  // and 1 polygon, then the points, then a polygon of 3 corners with the indices 0, 1 and 2. Its
  // point count identifies the tip.
  write("robot.pp",
        squareBlock(0.0) + squareBlock(1.0) + squareBlock(2.0) + "3 1\n0 0 3\n1 0 3\n0 1 3\n3 0 1 2\n");
  OxSimulationConversionProbe tool;
  ASSERT_TRUE(tool.convert({"robot"}));
  OxIndividualManipulator const& m = manipulatorOf(tool.simulation());
  // Each level must have exactly one child, and the tip none, which proves a chain without
  // branches.
  ASSERT_EQ(m.childLinks().size(), 1u);
  OxManipulatorLink const& link0 = child(m);
  ASSERT_EQ(link0.childLinks().size(), 1u);
  OxManipulatorLink const& link1 = child(link0);
  ASSERT_EQ(link1.childLinks().size(), 1u);
  OxManipulatorLink const& link2 = child(link1);
  EXPECT_EQ(link0.label(), "link-0");
  EXPECT_EQ(link1.label(), "link-1");
  EXPECT_EQ(link2.label(), "link-2");
  EXPECT_EQ(link2.childLinks().size(), 0u);
  // The tip carries geometry entry 3 and table entry 2.
  EXPECT_EQ(extentOf(link2).points().size(), 3u);
  EXPECT_DOUBLE_EQ(double(link2.massProperties().mass()), 3.0);

  // The base set "aseMat" has the spring constant, a link set "default" has
  // none; both carry the (empty) texture names of this path.
  OxDataMap const* base = nullptr;
  // On success the lookup points `base` at the material stored in the extent, so the pointer is
  // valid as long as the simulation held by `tool` is.
  ASSERT_TRUE(extentOf(m).lookup("aseMat", base));
  double spring = 0.0, diffuse = 0.0, alpha = 0.0;
  EXPECT_TRUE(base->lookup(OxManip::OxSurfaceTensionSpringConstantToken, spring));
  EXPECT_EQ(spring, 100.0);
  EXPECT_TRUE(base->lookup(OxManip::OxDiffuseGreenToken, diffuse));
  EXPECT_EQ(diffuse, 0.8);
  std::string texture = "x";
  EXPECT_TRUE(base->lookup(OxManip::OxTextureFilenameToken, texture));
  OxDataMap const* link = nullptr;
  ASSERT_TRUE(extentOf(link1).lookup("default", link));
  // `spring` still holds 100 from the base, so the return value, not the variable, tells whether
  // the key exists.
  EXPECT_FALSE(link->lookup(OxManip::OxSurfaceTensionSpringConstantToken, spring));
  EXPECT_TRUE(link->lookup(OxManip::OxEmissionAlphaToken, alpha));
  EXPECT_EQ(alpha, 1.0);
  texture = "x";
  EXPECT_TRUE(link->lookup(OxManip::OxTextureFilenameToken, texture));
  EXPECT_EQ(texture, "");
  unsigned int bothSides = 0;
  EXPECT_FALSE(link->lookup(OxManip::OxRenderBothSidesToken, bothSides));

  EXPECT_EQ(tool.simulation().statedSystem().system().environment().upGravityVector(),
            OxVector(0.0, 0.0, -9.81));
  OxManipulatorSystemState const& state = tool.systemState();
  // Index 2 is the last joint. The velocity at index 1 is -1.0, the second of the values -0.5,
  // -1.0, -1.5 that stateText(3) yields in the first test.
  EXPECT_DOUBLE_EQ(state.positionStates()[0].jointPositions()[2].value(), 0.3);
  EXPECT_DOUBLE_EQ(state.velocityStates()[0].jointVelocities()[1].value(), -1.0);
}

TEST_F(SimulationConversionBuild, NoTextureNamesGiveTheBaseNoTextureKey) {
  OxSimulationConversionProbe tool;
  // One entry in each geometry list stands for the base. The link tables passed as empty lists add
  // no further bodies.
  Tool::BodyPoints points(1);
  Tool::BodyRasterPoints raster(1);
  Tool::BodyPolygons polygons(1);
  ASSERT_TRUE(tool.buildManipulator({}, {}, {}, {}, points, raster, polygons, {}));
  OxDataMap const* base = nullptr;
  ASSERT_TRUE(extentOf(tool.manipulator()).lookup("aseMat", base));
  std::string texture;
  EXPECT_FALSE(base->lookup(OxManip::OxTextureFilenameToken, texture));

  // The velocity list is read only as far as the positions.
  ASSERT_TRUE(tool.buildState({0.1, 0.2}, {1.0, 2.0, 3.0}));
  EXPECT_EQ(tool.systemState().velocityStates()[0].jointVelocities().size(), 2u);
}

TEST_F(SimulationConversionBuild, TextureWordsSkipComments) {
  // Two links make three bodies, hence three words in "robot.pasc" and three names in each
  // expected list.
  write("robot.sys", systemText(rotational(2)));
  write("robot.state", stateText(2));
  write("robot.pasc", "NONE NONE NONE\n");
  struct Case {
    char const* name;
    char const* list;
    std::vector<std::string> names;
  };
  // A word starting with "#" is dropped by itself, not the rest of the line: "#base A.bmp" still
  // yields "A.bmp". Names that the list does not supply stay empty, so the result has three
  // entries in each case.
  std::vector<Case> const cases = {
      {"comments before names", "#base A.bmp #link0 B.bmp C.bmp", {"A.bmp", "B.bmp", "C.bmp"}},
      {"a lone hash skips itself only", "# A.bmp B.bmp C.bmp", {"A.bmp", "B.bmp", "C.bmp"}},
      {"a short list leaves the rest empty", "A.bmp", {"A.bmp", "", ""}},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    write("robot.txtr", c.list);
    // A new tool for each case, so names from the previous list cannot fill the gaps of a shorter
    // one.
    OxSimulationConversionProbe tool;
    Ox::PrintCapture capture;
    tool.convertASC({"robot"});
    EXPECT_EQ(tool.m_textureNames, c.names);
    OxDataMap const* base = nullptr;
    ASSERT_TRUE(extentOf(manipulatorOf(tool.simulation())).lookup("aseMat", base));
    std::string texture;
    EXPECT_TRUE(base->lookup(OxManip::OxTextureFilenameToken, texture));
    // The first name goes to the base, whose material set is "aseMat".
    EXPECT_EQ(texture, c.names[0]);
  }
}

}  // namespace
