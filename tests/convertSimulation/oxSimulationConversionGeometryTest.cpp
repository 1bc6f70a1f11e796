/*
 * Feeds small hand-written geometry files in four formats to the converter and checks the points,
 * polygons, texture names and link tree that come out. Each robot needs a .sys and a .state file
 * plus a list or block file with one entry per body, the base first, so n joints mean n + 1
 * entries. The ASE, ASC and point-polygon tests read the geometry that the probe recorded, while
 * the 3DS tests mostly look at the converted simulation, because there the list also decides which
 * link hangs on which. Broken input is checked through the return value and the captured messages.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "foundCore/oxPrint.h"
#include "simulation/control/oxJointControllerSystemContainer.h"
#include "simulation/control/oxManipJointController.h"
#include "tests/convertSimulation/oxSimulationConversionProbe.h"
#include "tests/convertSystem/oxConversionToolFiles.h"
#include "tests/support/ox3dsChunkWriter.h"
#include "tests/support/oxSelfTestScratch.h"
#include "visualization/oxGuiObjectParameters.h"
#include "visualization/oxPovParameters.h"
#include "visualization/oxVisualizationParameters.h"

// The geometry paths: ASE, ASC, point-polygon and 3DS trees.
namespace {

using namespace OxConversionFiles;

// Writes just the system and state files; the geometry list, and the textures where the format has
// them, are up to the test.
void writeRobot(std::string const& base, std::size_t n) {
  write(base + ".sys", systemText(rotational(n)));
  write(base + ".state", stateText(n));
}

std::vector<unsigned int> pointIndices(OxPolygonWithKey const& polygon) {
  std::vector<unsigned int> out;
  for (unsigned int i = 0; i < polygon.numPoints(); ++i) out.push_back(polygon.pointIndex(i));
  return out;
}

using SimulationConversionGeometry = OxSelfTestScratch;

TEST_F(SimulationConversionGeometry, AseEntriesAreScaledAndNullHasNoGeometry) {
  writeRobot("robot", 2);
  write("link0.ase", aseMesh(3.0));
  write("link1.ase", aseMesh(1.0) + aseMesh(2.0));
  // An entry is a file name and three scale factors, with an optional label starting with # in
  // front. NULL stands for a body without geometry but still takes its three scales, so the reader
  // stays in step.
  write("robot.pase", "NULL 1 1 1\n#link-0 link0.ase 0.001 0.001 0.001\nlink1.ase 1 1 1\n");
  write("robot.txtr", "base.bmp a.bmp b.bmp\n");
  OxSimulationConversionProbe tool;
  ASSERT_TRUE(tool.convertASE({"robot"}));
  ASSERT_EQ(tool.m_points.size(), 3u);
  EXPECT_EQ(tool.m_points[0].size(), 0u);
  ASSERT_EQ(tool.m_points[1].size(), 3u);
  // The height 3.0 given to aseMesh comes out as 3.0 * 0.001 = 0.003, which shows that the scale
  // reaches the coordinates.
  EXPECT_TRUE(tool.m_points[1][1].approxEq(OxVector(0.001, 0.0, 0.003), 1e-15));
  ASSERT_EQ(tool.m_polygons[1].size(), 1u);
  OxPolygonWithKey const& triangle = tool.m_polygons[1][0];
  EXPECT_EQ(pointIndices(triangle), (std::vector<unsigned int>{0, 1, 2}));
  EXPECT_EQ(triangle.surfaceKey(), "aseMat");
  EXPECT_EQ(tool.m_rasterMapPoints[1].size(), 3u);
  // The second mesh of a file follows the first one's points.
  EXPECT_EQ(tool.m_points[2].size(), 6u);
  ASSERT_EQ(tool.m_polygons[2].size(), 2u);
  // The second mesh numbers its own points 0, 1, 2; behind the three points of the first they
  // become 3, 4, 5.
  EXPECT_EQ(pointIndices(tool.m_polygons[2][1]), (std::vector<unsigned int>{3, 4, 5}));
  EXPECT_EQ(tool.m_textureNames, (std::vector<std::string>{"base.bmp", "a.bmp", "b.bmp"}));
}

TEST_F(SimulationConversionGeometry, AseFaceLabelsOutOfPlaceAreNamedAndTheIndicesKept) {
  writeRobot("robot", 1);
  std::string mesh = aseMesh(0.0);
  // Swaps the labels A and B but leaves the numbers where they are. Both strings are 14 characters
  // long, so the rest of the mesh text does not move.
  mesh.replace(mesh.find("A: 0 B: 1 C: 2"), 14, "B: 0 A: 1 C: 2");
  write("link.ase", mesh);
  write("robot.pase", "NULL 1 1 1 link.ase 1 1 1");
  write("robot.txtr", "");
  OxSimulationConversionProbe tool;
  Ox::PrintCapture capture;
  // The numbers are taken by position, so a wrong label costs a message and not the conversion.
  EXPECT_TRUE(tool.convertASE({"robot"}));
  // The flat triangle's hull reports after them.
  EXPECT_EQ(capture.text().find("OxSimulationConversionTool::readASE(): could not find A:\n"
                                "OxSimulationConversionTool::readASE(): could not find B:\n"),
            0u)
      << capture.text();
  ASSERT_EQ(tool.m_polygons[1].size(), 1u);
  EXPECT_EQ(pointIndices(tool.m_polygons[1][0]), (std::vector<unsigned int>{0, 1, 2}));
}

TEST_F(SimulationConversionGeometry, AseFilesThatCannotBeReadFail) {
  writeRobot("robot", 1);
  write("robot.txtr", "");
  // Announces one vertex but ends after the first of its coordinates.
  write("cut.ase", "*MESH_NUMVERTEX 1 *MESH_VERTEX 0 1.0");
  struct Case {
    char const* name;
    std::string list;
    std::string message;
  };
  // One joint means two entries, 0 for the base and 1 for the link, so a list that stops after the
  // base fails at entry 1 of 2. The value nan is refused as a scale in the same way as a missing
  // one.
  std::vector<Case> const cases = {
      {"a missing file", "NULL 1 1 1 gone.ase 1 1 1", "Could not load gone.ase\n"},
      {"a file cut short", "NULL 1 1 1 cut.ase 1 1 1", "OxSimulationConversionTool::readASE(): "},
      {"a list cut short", "NULL 1 1 1",
       "OxSimulationConversionTool::loadASE(): the ASE list ends early or holds a bad scale at entry 1 of "
       "2\n"},
      {"a scale not a number", "NULL 1 1 1 link.ase 1 1 nan",
       "OxSimulationConversionTool::loadASE(): the ASE list ends early or holds a bad scale at entry 1 of "
       "2\n"},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    write("robot.pase", c.list);
    OxSimulationConversionProbe tool;
    Ox::PrintCapture capture;
    EXPECT_FALSE(tool.convertASE({"robot"}));
    EXPECT_NE(capture.text().find(c.message), std::string::npos) << capture.text();
  }

  // Through the streams, with the folder prefix; out stays as it was.
  write("robot.pase", "NULL 1 1 1 link.ase 1 1 1");
  // The prefix is put in front of the names in the list, so link.ase is looked for, and reported,
  // as meshes/link.ase.
  OxSimulationConversionProbe tool;
  OxSystemSimulation out;
  std::ifstream system("robot.sys"), state("robot.state"), list("robot.pase"), textures("robot.txtr");
  Ox::PrintCapture capture;
  EXPECT_FALSE(tool.loadAndConvertASE(system, state, list, textures, "meshes/", out));
  EXPECT_NE(capture.text().find("Could not load meshes/link.ase\n"), std::string::npos);
  EXPECT_EQ(out.statedSystem().system().manipulators().size(), 0u);
}

TEST_F(SimulationConversionGeometry, AscTokens) {
  writeRobot("robot", 1);
  write("base.asc", ascObject());
  write("spaced.asc", "Vertex 0: X: 1 Y: 2 Z: 3 U: 0 V: 0\n");
  write("robot.txtr", "a.bmp b.bmp");
  // ASC entries carry no scales: just an optional # label and a file name. The same file may serve
  // several bodies.
  write("robot.pasc", "#base base.asc base.asc");
  OxSimulationConversionProbe tool;
  ASSERT_TRUE(tool.convertASC({"robot"}));
  ASSERT_EQ(tool.m_points[0].size(), 3u);
  EXPECT_EQ(tool.m_points[0][0], OxVector(1.5, -2.0, 0.0));
  ASSERT_EQ(tool.m_rasterMapPoints[0].size(), 3u);
  EXPECT_EQ(tool.m_rasterMapPoints[0][0].x(), 0.25);
  EXPECT_EQ(tool.m_rasterMapPoints[0][0].y(), 0.75);
  ASSERT_EQ(tool.m_polygons[0].size(), 1u);
  EXPECT_EQ(pointIndices(tool.m_polygons[0][0]), (std::vector<unsigned int>{0, 1, 2}));
  EXPECT_EQ(tool.m_polygons[0][0].surfaceKey(), "");

  // A blank after each label: the numbers are taken for the labels.
  write("robot.pasc", "base.asc spaced.asc");
  // Only the message matters here, so the return value is left alone.
  Ox::PrintCapture capture;
  tool.convertASC({"robot"});
  EXPECT_NE(capture.text().find("OxSimulationConversionTool::readASC(): could not find Y:\n"),
            std::string::npos)
      << capture.text();

  // A missing second file: one message, the others load, false.
  write("robot.pasc", "base.asc gone.asc");
  Ox::PrintCapture missing;
  EXPECT_FALSE(tool.convertASC({"robot"}));
  std::string const text = missing.text();
  EXPECT_NE(text.find("Could not load gone.asc\n"), std::string::npos) << text;
  // The first and the last occurrence being the same proves that the message was printed exactly
  // once.
  EXPECT_EQ(text.find("Could not load"), text.rfind("Could not load")) << text;
  EXPECT_EQ(tool.m_points[0].size(), 3u);
  EXPECT_EQ(tool.m_points[1].size(), 0u);

  write("robot.pasc", "base.asc");
  Ox::PrintCapture cut;
  EXPECT_FALSE(tool.convertASC({"robot"}));
  EXPECT_NE(cut.text().find("OxSimulationConversionTool::loadASC(): the ASC list ends at entry 1 of 2\n"),
            std::string::npos)
      << cut.text();
}

TEST_F(SimulationConversionGeometry, PointPolygonBlocks) {
  writeRobot("robot", 2);
  // The first block announces no points and no polygons, which leaves the base without geometry.
  // The second has four points and two polygons, a square and one with a count of 0; the empty
  // polygon is kept, but without a surface key.
  write("robot.pp", "0 0\n4 2\n0 0 0\n1 0 0\n1 1 0\n0 1 0\n4 0 1 2 3\n0\n" + squareBlock(2.0));
  OxSimulationConversionProbe tool;
  ASSERT_TRUE(tool.convertPointPolygon({"robot"}));
  ASSERT_EQ(tool.m_points.size(), 3u);
  EXPECT_EQ(tool.m_points[0].size(), 0u);
  EXPECT_EQ(tool.m_polygons[0].size(), 0u);
  ASSERT_EQ(tool.m_polygons[1].size(), 2u);
  EXPECT_EQ(pointIndices(tool.m_polygons[1][0]), (std::vector<unsigned int>{0, 1, 2, 3}));
  EXPECT_EQ(tool.m_polygons[1][0].surfaceKey(), "aseMat");
  EXPECT_EQ(tool.m_polygons[1][1].numPoints(), 0u);
  EXPECT_EQ(tool.m_polygons[1][1].surfaceKey(), "");
  EXPECT_EQ(tool.m_points[2].size(), 4u);
  EXPECT_EQ(tool.m_rasterMapPoints[2].size(), 0u);
  // This format names no textures, yet the builder still gets one string per body, each empty.
  EXPECT_EQ(tool.m_textureNames, std::vector<std::string>(3));

  // Cut in the last block: the conversion fails, the blocks before stay.
  write("robot.pp", squareBlock(0.0) + squareBlock(1.0) + "4 2\n0 0");
  Ox::PrintCapture capture;
  EXPECT_FALSE(tool.convertPointPolygon({"robot"}));
  EXPECT_NE(capture.text().find("OxSimulationConversionTool::readPointsAndPolygons(): "), std::string::npos);
  EXPECT_EQ(tool.m_points[1].size(), 4u);
}

// 3DS trees: each entry a file holding a box of its own size.
class SimulationConversion3ds : public OxSelfTestScratch {
protected:
  // Writes one object named after its file. The bits of i choose the corner: i = 5 is binary 101
  // and gives (size, 0, size). The four triangles cover the faces at z = 0 and z = size.
  static void writeBox(std::string const& name, float size) {
    Ox3dsChunkWriter w;
    w.beginFile();
    Ox3dsChunkWriter::Object o;
    o.name = name;
    for (int i = 0; i < 8; ++i) {
      o.vertices.push_back((i & 1) ? size : 0.0f);
      o.vertices.push_back((i & 2) ? size : 0.0f);
      o.vertices.push_back((i & 4) ? size : 0.0f);
    }
    o.faces = {0, 1, 3, 0, 3, 2, 4, 6, 7, 4, 7, 5};
    w.object(o);
    w.endFile();
    ASSERT_TRUE(w.writeFile(name));
  }

  void SetUp() override {
    OxSelfTestScratch::SetUp();
    // The boxes are all the same size, so the tests tell links apart by mass and not by shape.
    for (char const* name : {"base.3ds", "A.3ds", "B.3ds", "C.3ds"}) writeBox(name, 1.0f);
    write("bad.3ds", "not a 3DS file at all");
  }

  // Writes the three inputs afresh and opens new streams for each call, so that a test can convert
  // repeatedly with one tool. The empty prefix leaves the names in the list unchanged.
  static bool convert(OxSimulationConversionProbe& tool, std::string const& list, std::size_t n,
                      OxSystemSimulation& out) {
    writeRobot("t", n);
    write("t.l3ds", list);
    std::ifstream system("t.sys"), state("t.state"), entries("t.l3ds");
    return tool.loadAndConvert3DS(system, state, entries, "", out);
  }
};

TEST_F(SimulationConversion3ds, ChainsAndSiblings) {
  OxSimulationConversionProbe tool;
  OxSystemSimulation out;
  Ox::PrintCapture capture;
  // A under the base, B under A, then C back under the base.
  ASSERT_TRUE(convert(tool, "base.3ds - 1\nA.3ds base.3ds 1\n#B B.3ds A.3ds 1\nC.3ds base.3ds 1\n", 3, out))
      << capture.text();
  OxIndividualManipulator const& m = manipulatorOf(out);
  ASSERT_EQ(m.childLinks().size(), 2u);
  OxManipulatorLink const& a = m.childLinks()[0];
  ASSERT_EQ(a.childLinks().size(), 1u);
  // Masses follow the order of the list, not the depth in the tree: A is the first link with mass
  // 1, B the second with 2 and C the third with 3, although C hangs on the base.
  EXPECT_DOUBLE_EQ(double(a.massProperties().mass()), 1.0);
  EXPECT_DOUBLE_EQ(double(a.childLinks()[0].massProperties().mass()), 2.0);
  EXPECT_DOUBLE_EQ(double(m.childLinks()[1].massProperties().mass()), 3.0);
  // The 3DS conversion sets a view and guide sizes of its own, which reach the caller through out.
  EXPECT_EQ(out.visualizationParameters().povParameters().eyepoint(), OxVector(0.0, -15.0, 0.5));
  EXPECT_EQ(out.visualizationParameters().povParameters().centerOfInterest(), OxVector(0.0, 0.0, 0.5));
  EXPECT_DOUBLE_EQ(out.visualizationParameters().GUIObjectParameters().COISphereRadius(), 0.05);
  EXPECT_DOUBLE_EQ(out.visualizationParameters().GUIObjectParameters().guideFrameAxisLength(), 0.2);

  // The joint controllers carry the manipulator's own labels, depth first.
  auto const* system =
      dynamic_cast<OxJointControllerSystem const*>(out.jointControllerSystemContainer().topElement());
  ASSERT_NE(system, nullptr);
  auto const& controller =
      dynamic_cast<OxManipulatorJointController const&>(system->variableManipulatorJointControllers()[0]);
  OxManipulatorJointController::CollectionMap const& map = controller.jointControllerCollection();
  ASSERT_EQ(m.jointDof(), 3u);
  EXPECT_EQ(map.size(), 3u);
  // Looks up the labels that the links really have instead of spelling them out, so the check
  // holds with the #B label in the list too.
  for (unsigned int j = 0; j < 3; ++j)
    EXPECT_NE(map.lookupPointer(OxXmlBasicType<std::string>(m.linkByIndex(j)->label())), nullptr) << j;

  // Writing the simulation puts the sample view back.
  ASSERT_TRUE(tool.writeResults(false));
  EXPECT_TRUE(tool.simulation().visualizationParameters() == OxVisualizationParameters::testObject());

  // A second conversion on the same tool builds the same tree again.
  OxSystemSimulation again;
  // Leaving out the #B label changes nothing in the tree. Links or simulators left from the first
  // run would show up in the two counts below.
  ASSERT_TRUE(convert(tool, "base.3ds - 1\nA.3ds base.3ds 1\nB.3ds A.3ds 1\nC.3ds base.3ds 1\n", 3, again));
  EXPECT_EQ(manipulatorOf(again).childLinks().size(), 2u);
  EXPECT_EQ(again.dynamicSimulatorSystem().dynamicSimulators().size(), 1u);

  // For n = 0 the list has the base alone.
  OxSystemSimulation base;
  ASSERT_TRUE(convert(tool, "base.3ds - 1\n", 0, base));
  EXPECT_EQ(manipulatorOf(base).childLinks().size(), 0u);
}

TEST_F(SimulationConversion3ds, BrokenTreesAndUnreadableFilesFail) {
  struct Case {
    char const* name;
    std::string list;
    std::string message;
  };
  // A parent must lie on the path from the base to the previous entry. In the first case that path
  // is base, A, B when C is read, so Z cannot be found. Entries count from 0, which makes C entry
  // 3. A missing scale and an infinite one share a message.
  std::vector<Case> const cases = {
      {"a parent off the path", "base.3ds - 1 A.3ds base.3ds 1 B.3ds A.3ds 1 C.3ds Z.3ds 1",
       "OxSimulationConversionTool::load3DS(): entry 3, C.3ds, names the parent Z.3ds, which is not an entry "
       "on "
       "the path from the base to the entry before it\n"},
      {"a list cut short", "base.3ds - 1 A.3ds base.3ds 1 B.3ds A.3ds",
       "OxSimulationConversionTool::load3DS(): the 3DS list ends early or holds a bad scale at entry 2 of "
       "4\n"},
      {"an infinite scale", "base.3ds - 1 A.3ds base.3ds inf B.3ds A.3ds 1 C.3ds base.3ds 1",
       "OxSimulationConversionTool::load3DS(): the 3DS list ends early or holds a bad scale at entry 1 of "
       "4\n"},
      {"a missing file", "base.3ds - 1 A.3ds base.3ds 1 B.3ds A.3ds 1 gone.3ds base.3ds 1", "gone.3ds"},
      {"an unreadable file", "base.3ds - 1 A.3ds base.3ds 1 B.3ds A.3ds 1 bad.3ds base.3ds 1", "bad.3ds"},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    OxSimulationConversionProbe tool;
    OxSystemSimulation out;
    Ox::PrintCapture capture;
    EXPECT_FALSE(convert(tool, c.list, 3, out));
    EXPECT_NE(capture.text().find(c.message), std::string::npos) << capture.text();
    // A failed conversion leaves the caller's simulation without a manipulator, as it was
    // constructed.
    EXPECT_EQ(out.statedSystem().system().manipulators().size(), 0u);
  }
}

}  // namespace
