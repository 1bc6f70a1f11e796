/*
 * Runs whole conversions, from small robot files to a finished document, and checks the link tree,
 * geometry, surfaces, state and messages. A test writes the system, state and geometry files by
 * relative name, converts them and walks the result with manipulatorOf, child and extentOf. The
 * base takes the first geometry entry and each link one more, so a robot of n links needs n + 1
 * entries. Messages are captured and passed through ours, which lets most tests compare them
 * exactly.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "convertSystem/conversion/oxConversionTool.h"
#include "foundCore/oxPrint.h"
#include "geometry/meshes/oxBasePhysicalExtent.h"
#include "geometry/shapes/oxShapeContainer.h"
#include "manipulator/model/oxDataMap.h"
#include "manipulator/oxManipTokens.h"
#include "tests/convertSystem/oxConversionToolFiles.h"
#include "tests/support/ox3dsChunkWriter.h"
#include "tests/support/oxSelfTestScratch.h"
#include "visualization/oxGuiObjectParameters.h"
#include "visualization/oxPovParameters.h"
#include "visualization/oxVisualizationParameters.h"

// The conversion paths: point-polygon, ASE, ASC and 3DS geometry.
namespace {

using namespace OxConversionFiles;

// Takes the first manipulator without a check, so call it only after a successful conversion: a
// failed one leaves the document without manipulators.
OxIndividualManipulator const& manipulatorOf(OxVisualizableStatedSystem const& document) {
  return document.statedSystem().system().manipulators()[0];
}

// The cast is to a reference, so a shape of another class throws std::bad_cast instead of giving a
// null to test for.
OxBasePhysicalExtent const& extentOf(OxManipulatorLink const& link) {
  return dynamic_cast<OxBasePhysicalExtent const&>(*link.shapeContainer().topElement());
}

/// The messages of the tool and its readers, without those of the meshes
/// (flat test meshes have no convex hull).
std::string ours(Ox::PrintCapture const& capture) {
  // Works line by line and keeps a line only if it begins with one of two prefixes; rfind with
  // position 0 is a "starts with" test. The newline stays with its line, so expected texts must
  // end in one too.
  std::string const text = capture.text();
  std::string kept;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    // A last line without a newline runs to the end of the text; otherwise end steps past the
    // newline, so the loop always advances.
    end = end == std::string::npos ? text.size() : end + 1;
    std::string const line = text.substr(start, end - start);
    if (line.rfind("OxConversionTool", 0) == 0 || line.rfind("Could not load", 0) == 0) kept += line;
    start = end;
  }
  return kept;
}

// Sums over the groups, so the result does not depend on how the facets are shared out among
// surfaces.
unsigned int facetCount(OxBasePhysicalExtent const& extent) {
  unsigned int count = 0;
  for (unsigned int g = 0; g < extent.numberOfGroups(); ++g) count += extent.numberOfFacetsInGroup(g);
  return count;
}

OxManipulatorLink const& child(OxManipulatorLink const& link, unsigned int i = 0) {
  return link.childLinks()[i];
}

// Writes only the two tables. The geometry list and its meshes are up to each test.
void writeRobot(std::string const& base, std::size_t n) {
  write(base + ".sys", systemText(rotational(n)));
  write(base + ".state", stateText(n));
}

using ConversionTool = OxSelfTestScratch;

TEST_F(ConversionTool, PointPolygonChainIsLabelledFromTheBase) {
  writeRobot("robot", 2);
  // Three blocks for two links: the base, link 0 and link 1. The last has 3 points and 2 polygons,
  // the first of which has no corners (the lone 0), and is told from the square blocks by its
  // point count.
  write("robot.pp", squareBlock(0.0) + squareBlock(1.0) + "3 2\n0 0 2\n1 0 2\n0 1 2\n0\n3 0 1 2\n");
  OxConversionTool tool;
  // Both {"tool", "robot"} here and the bare {"robot"} of later tests give the base name robot, so
  // a leading program name does no harm, while arguments() keeps the list as passed.
  ASSERT_TRUE(tool.convert({"tool", "robot"}));
  EXPECT_EQ(tool.arguments(), (std::vector<std::string>{"tool", "robot"}));
  EXPECT_EQ(tool.baseName(), "robot");
  OxIndividualManipulator const& m = manipulatorOf(tool.visualizableStatedSystem());
  EXPECT_EQ(m.label(), "manipulator");
  EXPECT_EQ(extentOf(m).points().size(), 4u);
  ASSERT_EQ(m.childLinks().size(), 1u);
  OxManipulatorLink const& link0 = child(m);
  EXPECT_EQ(link0.label(), "link-0");
  ASSERT_EQ(link0.childLinks().size(), 1u);
  OxManipulatorLink const& link1 = child(link0);
  EXPECT_EQ(link1.label(), "link-1");
  EXPECT_EQ(link1.childLinks().size(), 0u);
  OxBasePhysicalExtent const& last =
      dynamic_cast<OxBasePhysicalExtent const&>(*link1.shapeContainer().topElement());
  EXPECT_EQ(last.points().size(), 3u);
  EXPECT_DOUBLE_EQ(double(link1.massProperties().mass()), 2.0);
  OxDataMap const* surface = nullptr;
  ASSERT_TRUE(last.lookup("default", surface));
  // The start values here and for the texture differ from the expected ones, so a lookup that
  // reports success without writing its result would fail the checks.
  double shininess = -1.0;
  EXPECT_TRUE(surface->lookup(OxManip::OxShininessToken, shininess));
  EXPECT_EQ(shininess, 0.0);
  std::string texture = "x";
  EXPECT_TRUE(surface->lookup(OxManip::OxTextureFilenameToken, texture));
  EXPECT_EQ(texture, "");
  OxDataMap const* base = nullptr;
  // Surfaces keep the key "aseMat" even when the geometry comes from a point-polygon file.
  ASSERT_TRUE(extentOf(m).lookup("aseMat", base));
  double spring = 0.0;
  EXPECT_TRUE(base->lookup(OxManip::OxSurfaceTensionSpringConstantToken, spring));
  EXPECT_EQ(spring, 100.0);
  OxManipulatorSystemState const& state = tool.visualizableStatedSystem().statedSystem().state();
  ASSERT_EQ(state.positionStates().size(), 1u);
  // By stateText, position i is 0.1 (i + 1) and velocity i is -0.5 (i + 1), so joint 1 stands at
  // 0.2 and joint 0 moves at -0.5.
  EXPECT_DOUBLE_EQ(state.positionStates()[0].jointPositions()[1].value(), 0.2);
  EXPECT_DOUBLE_EQ(state.velocityStates()[0].jointVelocities()[0].value(), -0.5);
  // The gravity row goes into the environment with its sign unchanged, although the accessor has
  // "up" in its name.
  EXPECT_EQ(tool.visualizableStatedSystem().statedSystem().system().environment().upGravityVector(),
            OxVector(0.0, 0.0, -9.81));
}

TEST_F(ConversionTool, ZeroLinksGiveTheBaseWithItsGeometry) {
  // Without links the system file may end after the count and the state file may be empty, but the
  // base still needs its own block.
  write("zero.sys", "0\n");
  write("zero.state", "");
  write("zero.pp", squareBlock(0.0));
  OxConversionTool tool;
  ASSERT_TRUE(tool.convertPointPolygon({"zero"}));
  OxIndividualManipulator const& m = manipulatorOf(tool.visualizableStatedSystem());
  EXPECT_EQ(m.childLinks().size(), 0u);
  EXPECT_EQ(extentOf(m).points().size(), 4u);
}

TEST_F(ConversionTool, PointPolygonBlocksAreChecked) {
  struct Case {
    char const* name;
    std::string blocks;
    bool ok;
    std::string message;
  };
  // Two kinds of trouble are kept apart. A polygon naming a missing point is dropped with a
  // message and the conversion goes on; a block that cannot be read ends it. The hostile count
  // announces 4000000000 points but supplies only 1 2 3, so point 0 is complete and the message
  // names point 1.
  std::vector<Case> const cases = {
      {"a polygon without corners keeps no key", "0 1\n0\n" + squareBlock(1.0), true, ""},
      {"a polygon naming a point outside its block", "2 1\n0 0 0\n1 0 0\n3 0 1 2\n" + squareBlock(1.0), true,
       "OxConversionTool::readPointsAndPolygons(): polygon 0 names point 2 of a block of 2 points; "
       "dropped\n"},
      {"cut in the second block", squareBlock(0.0) + "4 2\n0 0 1\n", false,
       "OxConversionTool::readPointsAndPolygons(): the block ends early or holds a bad value in point 1\n"},
      {"a hostile count", "4000000000 4000000000 1 2 3", false,
       "OxConversionTool::readPointsAndPolygons(): the block ends early or holds a bad value in point 1\n"},
      {"a point not a number", "1 0\n0 nan 0\n" + squareBlock(1.0), false,
       "OxConversionTool::readPointsAndPolygons(): the block ends early or holds a bad value in point 0\n"},
      {"text for a count", "four 2", false,
       "OxConversionTool::readPointsAndPolygons(): the block ends early or holds a bad value in the point "
       "count 0\n"},
  };
  // One link means two blocks, which is why cases meant to succeed append a second square. The
  // tables stay the same and only robot.pp is rewritten for each case.
  writeRobot("robot", 1);
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    write("robot.pp", c.blocks);
    OxConversionTool tool;
    Ox::PrintCapture capture;
    EXPECT_EQ(tool.convertPointPolygon({"robot"}), c.ok);
    EXPECT_EQ(ours(capture), c.message);
  }
}

TEST_F(ConversionTool, ConvertOperationsNeedEveryFile) {
  OxConversionTool tool;
  Ox::PrintCapture capture;
  // An empty argument list fails without any message from the tool.
  EXPECT_FALSE(tool.convert({}));
  EXPECT_FALSE(tool.convertASE({}));
  EXPECT_FALSE(tool.convertASC({}));
  EXPECT_EQ(ours(capture), "");

  writeRobot("robot", 1);
  write("robot.pase", "NULL 1 1 1\nNULL 1 1 1\n");
  EXPECT_FALSE(tool.convertASE({"robot"}));
  EXPECT_EQ(ours(capture), "Could not load robot.txtr\n");
  capture.clear();
  // A name carried over with a line's carriage return names no file.
  write("robot.txtr", "a b\n");
  EXPECT_FALSE(tool.convertASE({"robot\r"}));
  // All four files are tried before the conversion gives up, so one run reports each missing file.
  EXPECT_EQ(ours(capture),
            "Could not load robot\r.sys\nCould not load robot\r.state\nCould not load robot\r.pase\n"
            "Could not load robot\r.txtr\n");
  capture.clear();
  // The same tool succeeds after several failures, so a failed conversion must leave nothing
  // behind that blocks the next.
  EXPECT_TRUE(tool.convertASE({"robot"})) << capture.text();
}

TEST_F(ConversionTool, AseListWithNullAndScaledMeshes) {
  writeRobot("robot", 2);
  // A word starting with # is skipped alone, not the rest of its line. The names read are
  // therefore base.bmp, l0.bmp and l1.bmp, for the base, link 0 and link 1.
  write("robot.txtr", "#textures base.bmp #link0 l0.bmp l1.bmp\n");
  // Each entry is a mesh file and three scale factors. NULL stands for a body without a mesh but
  // still needs its three numbers.
  write("robot.pase", "#base NULL 1 1 1\none.ase 2 3 4\n#second two.ase 1 1 1\n");
  write("one.ase", aseMesh(1.0));
  write("two.ase", aseMesh(0.0) + aseMesh(2.0));
  OxConversionTool tool;
  Ox::PrintCapture capture;
  ASSERT_TRUE(tool.convertASE({"robot"}));
  EXPECT_EQ(ours(capture), "");
  OxIndividualManipulator const& m = manipulatorOf(tool.visualizableStatedSystem());
  // A NULL entry still gives the base an extent, with no points but with its surface and texture,
  // as the lookup below relies on.
  EXPECT_EQ(extentOf(m).points().size(), 0u);
  OxDataMap const* base = nullptr;
  ASSERT_TRUE(extentOf(m).lookup("aseMat", base));
  std::string texture;
  EXPECT_TRUE(base->lookup(OxManip::OxTextureFilenameToken, texture));
  EXPECT_EQ(texture, "base.bmp");
  OxManipulatorLink const& link0 = child(m);
  OxBasePhysicalExtent const& one = extentOf(link0);
  ASSERT_EQ(one.points().size(), 3u);
  // Point 1 of the mesh is (1, 0, 1); the scales 2 3 4 apply per axis and give (2, 0, 4).
  EXPECT_EQ(one.points()[1], OxVector(2.0, 0.0, 4.0));
  EXPECT_EQ(one.rasterMapPoints().size(), 3u);
  // The second mesh's face names its own points, after the first mesh's.
  OxBasePhysicalExtent const& two = extentOf(child(link0));
  ASSERT_EQ(two.points().size(), 6u);
  ASSERT_EQ(two.numberOfGroups(), 1u);
  ASSERT_EQ(two.numberOfFacetsInGroup(0), 2u);
  EXPECT_EQ(two.getGroupSurfaceKey(0), "aseMat");
  // Faces in the file count from 0 within their own mesh. The first mesh brought 3 points, so
  // corner 0 of the second becomes 3, and its texture index 2 becomes 2 + 3 = 5.
  EXPECT_EQ(two.getPolygon(0, 1).pointIndex(0), 3u);
  EXPECT_EQ(two.getPolygon(0, 1).rasterMapIndex(2), 5u);
  OxDataMap const* surface = nullptr;
  ASSERT_TRUE(two.lookup("default", surface));
  EXPECT_TRUE(surface->lookup(OxManip::OxTextureFilenameToken, texture));
  EXPECT_EQ(texture, "l1.bmp");
  // The body without geometry still has its link's mass.
  EXPECT_DOUBLE_EQ(double(child(link0).massProperties().mass()), 2.0);
}

TEST_F(ConversionTool, AseFacesAreCheckedAndLabelsReported) {
  struct Case {
    char const* name;
    std::string text;
    bool ok;
    unsigned int faces;
    std::string message;
  };
  std::string const points =
      "*MESH_NUMVERTEX 3 *MESH_VERTEX 0 0 0 0 *MESH_VERTEX 1 1 0 0 *MESH_VERTEX 2 0 1 0 ";
  // Wrong labels are only reported, and the face is kept. A corner outside the mesh (3, where the
  // points are 0 to 2) costs that face alone. One texture point for three corners costs the
  // texture indices but not the face. A keyword without all its numbers, or with a value that is
  // not finite, fails the conversion.
  std::vector<Case> const cases = {
      {"labels out of order", points + "*MESH_FACE 0: B: 0 A: 1 C: 2", true, 1,
       "OxConversionTool::readASE(): could not find A:\nOxConversionTool::readASE(): could not find B:\n"},
      {"a face outside its mesh", points + "*MESH_FACE 0: A: 0 B: 1 C: 3 *MESH_FACE 1: A: 0 B: 1 C: 2", true,
       1, "OxConversionTool::readASE(): face with corners 0 1 3 names a point outside its 3; dropped\n"},
      {"texture points that do not reach", points + "*MESH_FACE 0: A: 0 B: 1 C: 2 *MESH_TVERT 0 0 0", true, 1,
       "OxConversionTool::readASE(): 1 faces name texture points beyond the 1 read; their texture points "
       "dropped\n"},
      {"a cut face", points + "*MESH_FACE 0: A: 0 B:", false, 0,
       "OxConversionTool::readASE(): *MESH_FACE ends early or holds a bad value\n"},
      {"a bad coordinate", "*MESH_VERTEX 0 0 zero 0", false, 0,
       "OxConversionTool::readASE(): *MESH_VERTEX ends early or holds a bad value\n"},
      {"a coordinate not a number", "*MESH_VERTEX 0 0 nan 0", false, 0,
       "OxConversionTool::readASE(): *MESH_VERTEX ends early or holds a bad value\n"},
      {"an infinite texture coordinate", "*MESH_TVERT 0 0 -inf", false, 0,
       "OxConversionTool::readASE(): *MESH_TVERT ends early or holds a bad value\n"},
      {"list names are not keywords", "*MESH_VERTEX_LIST { } *MESH_FACE_LIST { }", true, 0, ""},
  };
  writeRobot("robot", 0);
  // With no links the base is the only body, so the list needs a single mesh and the facet count
  // below is that of mesh.ase alone.
  write("robot.sys", "0");
  write("robot.txtr", "");
  write("robot.pase", "mesh.ase 1 1 1");
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    write("mesh.ase", c.text);
    OxConversionTool tool;
    Ox::PrintCapture capture;
    EXPECT_EQ(tool.convertASE({"robot"}), c.ok);
    EXPECT_EQ(ours(capture), c.message);
    // A failed conversion leaves no manipulator to walk, so facets are counted only after a
    // success.
    if (c.ok) {
      EXPECT_EQ(facetCount(extentOf(manipulatorOf(tool.visualizableStatedSystem()))), c.faces);
    }
  }
}

TEST_F(ConversionTool, AMissingAseFileFailsAfterItsMessage) {
  writeRobot("robot", 1);
  write("robot.txtr", "a b");
  // One link makes two entries. The NULL satisfies the base, so the failure comes from the link's
  // file.
  write("robot.pase", "NULL 1 1 1 gone.ase 1 1 1");
  OxConversionTool tool;
  Ox::PrintCapture capture;
  EXPECT_FALSE(tool.convertASE({"robot"}));
  EXPECT_EQ(ours(capture), "Could not load gone.ase\n");
  capture.clear();
  // The first list stops after one entry, while the others have a scale of nan or inf in the
  // second. All give the same message, since entries are numbered from 0 and the faulty one is
  // entry 1 of 2.
  for (char const* list : {"NULL 1 1 1", "NULL 1 1 1 NULL 1 nan 1", "NULL 1 1 1 NULL inf 1 1"}) {
    SCOPED_TRACE(list);
    capture.clear();
    write("robot.pase", list);
    EXPECT_FALSE(tool.convertASE({"robot"}));
    EXPECT_EQ(ours(capture),
              "OxConversionTool::loadASE(): the ASE list ends early or holds a bad scale at entry 1 of 2\n");
  }
}

TEST_F(ConversionTool, AscVerticesFacesAndHeaders) {
  writeRobot("robot", 1);
  write("robot.txtr", "");
  write("robot.pasc", "#base base.asc link.asc");
  write("base.asc", ascObject());
  // A single vertex without headers or faces, with a space after X: that shifts the labels. The
  // four mismatches are reported, yet the conversion succeeds and the point is kept.
  write("link.asc", "Vertex 0: X: 1 Y:2 Z:3 U:0 V:0\n");
  OxConversionTool tool;
  Ox::PrintCapture capture;
  ASSERT_TRUE(tool.convertASC({"robot"}));
  // The label written apart from its number: the number is taken as the next label.
  EXPECT_EQ(ours(capture),
            "OxConversionTool::readASC(): could not find Y:\n"
            "OxConversionTool::readASC(): could not find Z:\n"
            "OxConversionTool::readASC(): could not find U:\n"
            "OxConversionTool::readASC(): could not find V:\n");
  OxIndividualManipulator const& m = manipulatorOf(tool.visualizableStatedSystem());
  OxBasePhysicalExtent const& base = extentOf(m);
  ASSERT_EQ(base.points().size(), 3u);
  EXPECT_EQ(base.points()[0], OxVector(1.5, -2.0, 0.0));
  // U and V of a vertex line become x and y of the texture point with the same index.
  EXPECT_DOUBLE_EQ(base.rasterMapPoints()[0].x(), 0.25);
  EXPECT_DOUBLE_EQ(base.rasterMapPoints()[0].y(), 0.75);
  ASSERT_EQ(base.numberOfGroups(), 1u);
  ASSERT_EQ(base.numberOfFacetsInGroup(0), 1u);
  EXPECT_EQ(base.getPolygon(0, 0).pointIndex(2), 2u);
  EXPECT_EQ(base.getGroupSurfaceKey(0), "");
  EXPECT_EQ(extentOf(child(m)).points().size(), 1u);

  capture.clear();
  write("robot.pasc", "base.asc missing.asc");
  EXPECT_FALSE(tool.convertASC({"robot"}));
  EXPECT_EQ(ours(capture), "Could not load missing.asc\n");
  capture.clear();
  // The face comes before the vertex it needs and draws no complaint of its own; what fails is the
  // vertex, which stops after X.
  write("link.asc", "Vertex list: Face 0: A:0 B:1 C:2 Vertex 0: X:0");
  write("robot.pasc", "base.asc link.asc");
  EXPECT_FALSE(tool.convertASC({"robot"}));
  EXPECT_EQ(ours(capture), "OxConversionTool::readASC(): Vertex 0: ends early\n");
  capture.clear();
  // The two bad faces are caught at different times. A corner of -1 can be refused as soon as it
  // is read, but whether 7 is too large is known only once the points are counted. The message for
  // Face 1 therefore comes before the one covering Face 0. Neither fails the conversion.
  write("link.asc", "Face 0: A:0 B:1 C:7 Face 1: A:-1 B:0 C:0 Vertex 0: X:0 Y:0 Z:0 U:0 V:0");
  EXPECT_TRUE(tool.convertASC({"robot"}));
  EXPECT_EQ(ours(capture),
            "OxConversionTool::readASC(): Face 1: has a corner that is not a point index; dropped\n"
            "OxConversionTool::readASC(): 1 faces name points beyond the 1 read; dropped\n");
}

TEST_F(ConversionTool, CopiesKeepTheArgumentsNotTheResult) {
  writeRobot("robot", 1);
  write("robot.sys", systemText(rotational(1), "rateLimits 3\n"));
  write("robot.pp", squareBlock(0.0) + squareBlock(1.0));
  OxConversionTool tool;
  ASSERT_TRUE(tool.convert({"robot"}));
  // A copy takes the arguments, base name and rate limits, while its document starts empty and has
  // to be converted again. Assignment follows the same rule.
  OxConversionTool const copy(tool);
  EXPECT_EQ(copy.arguments(), tool.arguments());
  EXPECT_EQ(copy.baseName(), "robot");
  EXPECT_EQ(copy.rateLimits(), std::vector<double>{3.0});
  EXPECT_EQ(copy.statedSystem().system().manipulators().size(), 0u);
  OxConversionTool assigned;
  assigned = tool;
  EXPECT_EQ(assigned.rateLimits(), std::vector<double>{3.0});
  EXPECT_EQ(assigned.visualizableStatedSystem().statedSystem().system().manipulators().size(), 0u);
}

// The names the messages give the system and state files go with the base
// name: a copy, or a tool assigned over one that converted another robot,
// names the files of the robot whose base name it now holds.
TEST_F(ConversionTool, CopiesNameTheFilesOfTheirBaseName) {
  for (char const* base : {"robot", "other"}) {
    writeRobot(base, 1);
    write(std::string(base) + ".pp", squareBlock(0.0) + squareBlock(1.0));
  }
  // Announces two links but holds only three numbers of the first row, so any tool that reads it
  // must report an early end.
  write("short.sys", "2 0 0 0");
  OxConversionTool tool;
  ASSERT_TRUE(tool.convert({"robot"}));
  OxConversionTool copied(tool);
  OxConversionTool assigned;
  // Converting another robot first gives this tool file names of its own, which the assignment
  // below has to replace.
  ASSERT_TRUE(assigned.convert({"other"}));
  assigned = tool;
  for (OxConversionTool* converter : {&copied, &assigned}) {
    Ox::PrintCapture capture;
    std::ifstream system("short.sys"), state("robot.state"), pointPolygon("robot.pp");
    OxVisualizableStatedSystem out;
    EXPECT_FALSE(converter->loadAndConvertPointPolygon(system, state, pointPolygon, out));
    // The stream was opened on short.sys, but the tool sees only the stream and reports robot.sys,
    // the name derived from its base name.
    EXPECT_NE(capture.text().find(" robot.sys ends early"), std::string::npos) << capture.text();
  }
}

// 3DS trees: each entry one file holding a box of its own size.
class ConversionTool3ds : public OxSelfTestScratch {
protected:
  // The name serves both as the object's name and as the file's. An ASSERT here leaves only this
  // function, so after a failed write the calling test runs on.
  static void writeBox(std::string const& name, float size) {
    Ox3dsChunkWriter w;
    w.beginFile();
    Ox3dsChunkWriter::Object o;
    o.name = name;
    // The bits of i choose the corner: bit 0 is x, bit 1 is y and bit 2 is z. For i = 5 that is
    // (size, 0, size).
    for (int i = 0; i < 8; ++i) {
      o.vertices.push_back((i & 1) ? size : 0.0f);
      o.vertices.push_back((i & 2) ? size : 0.0f);
      o.vertices.push_back((i & 4) ? size : 0.0f);
    }
    // Four triangles that close only the sides z = 0 (corners 0 to 3) and z = size (corners 4 to
    // 7), enough to use all eight corners.
    o.faces = {0, 1, 3, 0, 3, 2, 4, 6, 7, 4, 7, 5};
    w.object(o);
    w.endFile();
    ASSERT_TRUE(w.writeFile(name));
  }

  // Each write closes its file before returning, so the streams opened next see the full text. The
  // list must hold n + 1 entries, four for the default n.
  bool convert(std::string const& list, OxVisualizableStatedSystem& result, OxConversionTool& tool,
               std::size_t n = 3) {
    write("t.sys", systemText(rotational(n)));
    write("t.state", stateText(n));
    write("t.s3ds", list);
    std::ifstream system("t.sys"), state("t.state"), entries("t.s3ds");
    return tool.loadAndConvert3DS(system, state, entries, "", result);
  }
};

TEST_F(ConversionTool3ds, TheTreeFollowsTheParents) {
  writeBox("base.3ds", 1.0f);
  writeBox("A.3ds", 2.0f);
  writeBox("B.3ds", 3.0f);
  writeBox("C.3ds", 4.0f);
  // An entry is a file, its parent's file and a scale. The base's parent is a placeholder, "none"
  // here and "-" in other lists. C names the base again after B, so the path has to step back two
  // levels: the base gets A and C, and A gets B.
  std::string const list = "base.3ds none 1\nA.3ds base.3ds 1\n#B B.3ds A.3ds 1\nC.3ds base.3ds 1\n";
  OxConversionTool tool;
  OxVisualizableStatedSystem result;
  Ox::PrintCapture capture;
  ASSERT_TRUE(convert(list, result, tool)) << capture.text();
  OxIndividualManipulator const& m = manipulatorOf(result);
  ASSERT_EQ(m.childLinks().size(), 2u);
  OxManipulatorLink const& a = child(m, 0);
  OxManipulatorLink const& c = child(m, 1);
  ASSERT_EQ(a.childLinks().size(), 1u);
  EXPECT_EQ(c.childLinks().size(), 0u);
  // Entries take the system file's links in list order: A 0, B 1, C 2.
  EXPECT_DOUBLE_EQ(double(a.massProperties().mass()), 1.0);
  EXPECT_DOUBLE_EQ(double(child(a).massProperties().mass()), 2.0);
  EXPECT_DOUBLE_EQ(double(c.massProperties().mass()), 3.0);
  EXPECT_EQ(result.visualizationParameters().povParameters().eyepoint(), OxVector(0.0, -15.0, 0.5));
  EXPECT_EQ(result.visualizationParameters().povParameters().up(), OxVector(0.0, 0.0, 1.0));
  EXPECT_DOUBLE_EQ(result.visualizationParameters().GUIObjectParameters().COISphereRadius(), 0.05);
  EXPECT_DOUBLE_EQ(result.visualizationParameters().GUIObjectParameters().guideFrameAxisLength(), 0.2);

  // A second conversion with the same tool starts afresh.
  OxVisualizableStatedSystem again;
  ASSERT_TRUE(convert(list, again, tool));
  EXPECT_EQ(manipulatorOf(again).childLinks().size(), 2u);
  // Two children, not four: the tool's own tree was rebuilt rather than added to.
  EXPECT_EQ(tool.manipulator().childLinks().size(), 2u);
}

TEST_F(ConversionTool3ds, BrokenTreesAndMissingFilesFail) {
  writeBox("base.3ds", 1.0f);
  writeBox("A.3ds", 2.0f);
  writeBox("B.3ds", 3.0f);
  write("bad.3ds", "not a 3DS file at all");
  struct Case {
    char const* name;
    std::string list;
    std::string message;
  };
  // A parent must lie on the path from the base to the entry before, which Z.3ds does not. X.3ds
  // has no file either, yet the message expected is the one about the parent. The cut list lacks
  // only the scale of its third entry, number 2 counting from 0. For a missing or unreadable file
  // the test asks only that its name appears.
  std::vector<Case> const cases = {
      {"a parent off the path", "base.3ds - 1 A.3ds base.3ds 1 B.3ds A.3ds 1 X.3ds Z.3ds 1",
       "OxConversionTool::load3DS(): entry 3, X.3ds, names the parent Z.3ds, which is not an entry on the "
       "path from "
       "the base to the entry before it\n"},
      {"a list cut short", "base.3ds - 1 A.3ds base.3ds 1 B.3ds A.3ds",
       "OxConversionTool::load3DS(): the 3DS list ends early or holds a bad scale at entry 2 of 4\n"},
      {"a scale not a number", "base.3ds - 1 A.3ds base.3ds nan B.3ds A.3ds 1 C.3ds base.3ds 1",
       "OxConversionTool::load3DS(): the 3DS list ends early or holds a bad scale at entry 1 of 4\n"},
      {"a missing file", "base.3ds - 1 A.3ds base.3ds 1 B.3ds A.3ds 1 gone.3ds base.3ds 1", "gone.3ds"},
      {"an unreadable file", "base.3ds - 1 A.3ds base.3ds 1 B.3ds A.3ds 1 bad.3ds base.3ds 1", "bad.3ds"},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    OxConversionTool tool;
    OxVisualizableStatedSystem result;
    Ox::PrintCapture capture;
    EXPECT_FALSE(convert(c.list, result, tool));
    EXPECT_NE(capture.text().find(c.message), std::string::npos) << capture.text();
    // The caller's document must stay empty, even when the error lies in the last entry and the
    // earlier ones were good.
    EXPECT_EQ(result.statedSystem().system().manipulators().size(), 0u);
  }
}

TEST_F(ConversionTool3ds, AChainOfFiftyLinks) {
  writeBox("l.3ds", 1.0f);
  std::size_t const n = 50;
  std::string list = "l.3ds - 1\n";
  // All entries share one file name, so the parent l.3ds matches each body already on the path.
  // The chain forms only if the nearest match is taken; taking the base each time would give a
  // flat tree of depth 1.
  for (std::size_t i = 0; i < n; ++i) list += "l.3ds l.3ds 1\n";
  OxConversionTool tool;
  OxVisualizableStatedSystem result;
  ASSERT_TRUE(convert(list, result, tool, n));
  unsigned int depth = 0;
  // Follows the first child from the base down, so depth counts the links without the base: 51
  // entries give 50.
  for (OxManipulatorLink const* link = &manipulatorOf(result); link->childLinks().size() > 0;
       link = &link->childLinks()[0])
    ++depth;
  EXPECT_EQ(depth, n);
}

}  // namespace
