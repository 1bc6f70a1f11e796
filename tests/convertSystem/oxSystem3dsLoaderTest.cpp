/*
 * Tests the 3DS loader from file bytes to manipulators and system documents. The helpers assemble
 * small chunk files in memory; the tests write them to disk, load them and inspect the resulting
 * shapes, labels and masses. Meshes normally become a base and a chain of child links, and a flag
 * merges them into one body instead. A loader keeps the records, file name and scale of its last
 * load, so the order of calls on one loader matters. Printed messages are captured and compared as
 * text, so rewording one in the loader means changing it here.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "convertSystem/formats/oxSystem3dsLoader.h"
#include "convertSystem/oxConvertTokens.h"
#include "foundCore/oxPrint.h"
#include "geometry/meshes/oxCuttingPhysicalExtent.h"
#include "geometry/meshes/oxTriPhysicalExtent.h"
#include "geometry/primitives/oxCapsule.h"
#include "geometry/primitives/oxSphere.h"
#include "geometry/shapes/oxShapeContainer.h"
#include "manipulator/actuators/oxLinkInteractionsVector.h"
#include "manipulator/dynamics/oxRigidBodyMassProperties.h"
#include "manipulator/model/oxDataMap.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxManipulatorSystem.h"
#include "manipulator/model/oxSystemEnvironment.h"
#include "manipulator/oxManipTokens.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "tests/support/ox3dsChunkWriter.h"
#include "tests/support/oxSelfTestScratch.h"
#include "visualization/oxPovParameters.h"
#include "visualization/oxVisTokens.h"
#include "visualization/oxVisualizableStatedSystem.h"
#include "xml/oxSelfTestRoundTrip.h"

// The 3DS loader: records to manipulators and system documents.
namespace {

using Writer = Ox3dsChunkWriter;

// Builds a cube with one corner at the origin. The material is just a name: an empty one stands
// for no material, and a name the file does not define is allowed and used on purpose.
Writer::Object box(std::string const& name, float size, bool textured, std::string const& material) {
  Writer::Object o;
  o.name = name;
  for (int i = 0; i < 8; ++i) {
    // Bits 0, 1 and 2 of i choose x, y and z. Corner 5, binary 101, is (size, 0, size), and corner
    // 7 is the one farthest from the origin.
    o.vertices.push_back((i & 1) ? size : 0.0f);
    o.vertices.push_back((i & 2) ? size : 0.0f);
    o.vertices.push_back((i & 4) ? size : 0.0f);
    // The first coordinate is i / 8, exact in a float, so a test can tell from the value which
    // vertex it belongs to: vertex 7 has 0.875.
    if (textured) o.textureCoordinates.push_back(0.125f * i), o.textureCoordinates.push_back(0.5f);
  }
  // Three indices make a triangle and two triangles a side, 12 faces in all. They count from 0 to
  // 11, so a face appended by a test is number 12.
  o.faces = {0, 1, 3, 0, 3, 2, 4, 6, 7, 4, 7, 5, 0, 4, 5, 0, 5, 1,
             2, 3, 7, 2, 7, 6, 0, 2, 6, 0, 6, 4, 1, 5, 7, 1, 7, 3};
  o.material = material;
  return o;
}

// Each begin needs its matching end. The triangle test expects the values written here, so the two
// have to change together.
void redMaterial(Writer& w) {
  w.begin(0xAFFF);
  w.nameChunk(0xA000, "red");
  w.byteColor(0xA020, 255, 0, 0, true);
  w.percentage(0xA040, 30);
  w.percentage(0xA050, 50);
  w.end();
}

/// Material "red" and the given objects.
std::string file(std::vector<Writer::Object> const& objects) {
  Writer w;
  w.beginFile();
  redMaterial(w);
  // Objects follow the material in the order given, and that order decides which mesh becomes the
  // base and which become links.
  for (Writer::Object const& o : objects) w.object(o);
  w.endFile();
  return w.bytes();
}

// Uses EXPECT because ASSERT works only in functions that return void. A shape of another class
// makes the reference cast throw std::bad_cast. The result refers to the shape held by the link,
// so the link must outlive it.
OxBasePhysicalExtent const& extentOf(OxManipulatorLink const& link) {
  OxShape const* shape = link.shapeContainer().topElement();
  EXPECT_NE(shape, nullptr);
  return dynamic_cast<OxBasePhysicalExtent const&>(*shape);
}

// Works out the expected mass from the loaded mesh itself, so the checks follow whatever capsule
// the extent reports; an extent without a capsule counts as mass 0.
double capsuleMass(OxBasePhysicalExtent const& extent) {
  OxCapsule const* capsule = extent.capsuleBoundingVolume();
  return capsule ? capsule->volume() * 750.0 : 0.0;
}

using Loader3ds = OxSelfTestScratch;

TEST_F(Loader3ds, TheRedTriangleBecomesAShapeWithItsSurfaces) {
  Writer::Object tri = box("tri", 1.0f, true, "red");
  // Cuts the box down to its first three vertices: 9 floats and 6 texture values. The faces have
  // to be replaced as well, since the old ones name vertices up to 7.
  tri.vertices.resize(9);
  tri.textureCoordinates.resize(6);
  tri.faces = {0, 1, 2};
  ASSERT_TRUE(Writer::writeFile("red.3ds", file({tri})));
  OxSystem3dsLoader loader;
  OxIndividualManipulator manipulator;
  ASSERT_TRUE(loader.loadManipulatorFrom3ds(manipulator, "red.3ds", "", 1.0));
  EXPECT_EQ(manipulator.label(), "red.3dsbase");
  EXPECT_TRUE(manipulator.childLinks().size() == 0);
  OxBasePhysicalExtent const& extent = extentOf(manipulator);
  EXPECT_EQ(extent.points().size(), 3u);
  EXPECT_EQ(extent.rasterMapPoints().size(), 3u);
  EXPECT_EQ(extent.numberOfGroups(), 1u);
  // The key is a material number written as text: "0" is the first material in the file, not the
  // name "red".
  EXPECT_EQ(extent.getGroupSurfaceKey(0), "0");
  OxDataMap const* red = nullptr;
  ASSERT_TRUE(extent.lookup("0", red));
  double value = -1.0;
  struct Entry {
    std::string const& key;
    double expected;
  };
  // The colour byte 255 comes back scaled to 1.0, while the percentage 30 comes back unscaled as
  // 30.0.
  for (Entry const& e : {Entry{OxManip::OxDiffuseRedToken, 1.0}, Entry{OxManip::OxDiffuseGreenToken, 0.0},
                         Entry{OxManip::OxDiffuseAlphaToken, 0.5}, Entry{OxManip::OxAmbientAlphaToken, 0.5},
                         Entry{OxManip::OxSpecularAlphaToken, 0.5}, Entry{OxManip::OxShininessToken, 30.0},
                         Entry{OxManip::OxSurfaceTensionSpringConstantToken, 50.0}}) {
    ASSERT_TRUE(red->lookup(e.key, value)) << e.key;
    EXPECT_DOUBLE_EQ(value, e.expected) << e.key;
  }
  unsigned int bothSides = 0;
  EXPECT_TRUE(red->lookup(OxManip::OxRenderBothSidesToken, bothSides));
  EXPECT_EQ(bothSides, 1u);
  std::string texture;
  // The mesh has texture coordinates but its material names no image, so no file name may appear
  // in the map.
  EXPECT_FALSE(red->lookup(OxManip::OxTextureFilenameToken, texture));
  OxDataMap const* grey = nullptr;
  // The loader adds this grey surface beside the file's own materials. It has colours but no
  // diffuse alpha, which the failed lookup below relies on.
  ASSERT_TRUE(extent.lookup("3dsMat", grey));
  ASSERT_TRUE(grey->lookup(OxManip::OxSpecularBlueToken, value));
  EXPECT_EQ(value, 0.75);
  EXPECT_FALSE(grey->lookup(OxManip::OxDiffuseAlphaToken, value));
  EXPECT_NEAR(double(manipulator.massProperties().mass()), capsuleMass(extent), 1e-9);
}

TEST_F(Loader3ds, ThreeObjectsChainOrCombine) {
  // The three boxes differ in size, in having texture coordinates, and in their material: one
  // defined, one absent and one naming a material the file lacks.
  ASSERT_TRUE(std::filesystem::create_directory("parts"));
  ASSERT_TRUE(Writer::writeFile("parts/arm.3ds", file({box("a", 1.0f, true, "red"), box("b", 2.0f, false, ""),
                                                       box("c", 0.5f, true, "missing")})));
  OxSystem3dsLoader loader;
  OxIndividualManipulator chain;
  ASSERT_TRUE(loader.loadManipulatorFrom3ds(chain, "parts/arm.3ds", "", 1.0));
  // The label holds the file's name without the folder it was opened from.
  EXPECT_EQ(chain.label(), "arm.3dsbase");
  ASSERT_EQ(chain.childLinks().size(), 1u);
  OxManipulatorLink const& first = chain.childLinks()[0];
  ASSERT_EQ(first.childLinks().size(), 1u);
  OxManipulatorLink const& second = first.childLinks()[0];
  EXPECT_EQ(first.label(), "arm.3ds1");
  EXPECT_EQ(second.label(), "arm.3ds2");
  EXPECT_EQ(second.childLinks().size(), 0u);
  std::vector<OxManipulatorLink const*> const links = {&chain, &first, &second};
  // A defined material gives its number and an absent one falls back to "0", but a name that is
  // not found gives "-1".
  std::vector<std::string> const keys = {"0", "0", "-1"};
  // Loaded as separate links, an untextured mesh has no raster points at all; the zero filling
  // happens only when meshes are combined.
  std::vector<unsigned> const rasterPoints = {8, 0, 8};
  for (std::size_t i = 0; i < links.size(); ++i) {
    SCOPED_TRACE(i);
    OxBasePhysicalExtent const& extent = extentOf(*links[i]);
    EXPECT_EQ(extent.points().size(), 8u);
    EXPECT_EQ(extent.totalNumberOfFacets(), 12u);
    EXPECT_EQ(extent.getGroupSurfaceKey(0), keys[i]);
    EXPECT_EQ(extent.rasterMapPoints().size(), rasterPoints[i]);
    EXPECT_NEAR(double(links[i]->massProperties().mass()), capsuleMass(extent), 1e-9);
  }
  // The second box has edge 2 against 1, so the heavier link shows that the meshes were chained in
  // file order.
  EXPECT_GT(double(first.massProperties().mass()), double(chain.massProperties().mass()));

  // The same loader is used again. The 24 points expected below are three boxes of 8, so the
  // records of the first load must not be left over. The folder is now passed on its own, with its
  // slash.
  loader.setCombineObjectsFlag(true);
  OxIndividualManipulator combined;
  ASSERT_TRUE(loader.loadManipulatorFrom3ds(combined, "arm.3ds", "parts/", 1.0));
  EXPECT_EQ(combined.label(), "arm.3dsbase");
  EXPECT_EQ(combined.childLinks().size(), 0u);
  OxBasePhysicalExtent const& extent = extentOf(combined);
  EXPECT_EQ(extent.points().size(), 24u);
  EXPECT_EQ(extent.totalNumberOfFacets(), 36u);
  // Groups are formed by surface key: the first two boxes share "0" and the third has "-1", which
  // makes two groups from three meshes.
  EXPECT_EQ(extent.numberOfGroups(), 2u);
  // The untextured middle object gets zero coordinates, so the last
  // object's raster indices still reach its own coordinates.
  ASSERT_EQ(extent.rasterMapPoints().size(), 24u);
  EXPECT_EQ(extent.rasterMapPoints()[8].x(), 0.0);
  // Point 17 is 8 + 8 + 1, vertex 1 of the third box, whose first coordinate is 1 / 8 = 0.125.
  EXPECT_EQ(extent.rasterMapPoints()[17].x(), 0.125);
  auto const& triangles = dynamic_cast<OxTriPhysicalExtent const&>(extent);
  // Every one of the 24 points has its own raster point at the same position, so both indices of
  // each triangle corner must agree.
  for (unsigned g = 0; g < extent.numberOfGroups(); ++g)
    for (auto const& t : triangles.surfKeyTriVecPairVector()[g].second().vectorContainer())
      for (unsigned k = 0; k < 3; ++k) EXPECT_EQ(t.rasterMapIndex(k), t.pointIndex(k));
}

TEST_F(Loader3ds, MeshesChainNoDeeperThanAManipulatorDocumentReads) {
  // Every mesh after the first is a link at the end of one chain; a deeper
  // chain than a document reads is refused before it is built.
  unsigned int const deepest = OxManipulatorLink::maxTreeReadDepth();
  // The base counts as a level too, so this many meshes make a chain with one link fewer than that
  // below the base.
  std::vector<Writer::Object> objects(deepest, box("b", 1.0f, false, ""));
  ASSERT_TRUE(Writer::writeFile("deepest.3ds", file(objects)));
  objects.push_back(box("b", 1.0f, false, ""));
  ASSERT_TRUE(Writer::writeFile("deeper.3ds", file(objects)));
  OxSystem3dsLoader loader;
  OxIndividualManipulator chain;
  Ox::PrintCapture capture;
  ASSERT_TRUE(loader.loadManipulatorFrom3ds(chain, "deepest.3ds", "", 1.0)) << capture.text();
  OxManipulatorLink const* link = &chain;
  // Starts at 1 because the walk begins on the base. With a limit of 512 it passes 511 links and
  // the last label is "deepest.3ds511".
  for (unsigned int depth = 1; depth < deepest; ++depth) {
    ASSERT_EQ(link->childLinks().size(), 1u) << depth;
    link = &link->childLinks()[0];
    EXPECT_EQ(link->label(), "deepest.3ds" + std::to_string(depth));
  }
  EXPECT_EQ(link->childLinks().size(), 0u);
  std::string written;
  ASSERT_TRUE(chain.writeToBuffer(written, OxIndividualManipulator::classToken()));
  OxIndividualManipulator back;
  // Writing and reading back shows that the loader's limit agrees with what the manipulator reader
  // really accepts.
  EXPECT_TRUE(back.readFromBuffer(written));

  // Empties the capture so that the search below sees messages from the refused load alone.
  capture.clear();
  OxIndividualManipulator deeper;
  EXPECT_FALSE(loader.loadManipulatorFrom3ds(deeper, "deeper.3ds", "", 1.0));
  // 513 is the limit plus one, so this text assumes that maxTreeReadDepth() is 512 and has to
  // change along with it.
  EXPECT_NE(capture.text().find("OxSystem3dsLoader::loadToManipulator(): 513 meshes would chain links deeper "
                                "than a manipulator document reads; nothing is loaded.\n"),
            std::string::npos)
      << capture.text();
  EXPECT_EQ(deeper.childLinks().size(), 0u);
  // Combined into one body they load.
  loader.setCombineObjectsFlag(true);
  EXPECT_TRUE(loader.loadManipulatorFrom3ds(deeper, "deeper.3ds", "", 1.0));
  // The limit is on depth, not on the number of meshes: the same file gives 513 * 8 = 4104 points
  // in one body.
  EXPECT_EQ(extentOf(deeper).points().size(), 8u * (deepest + 1));
}

TEST_F(Loader3ds, CameraAndLightObjectsAreSkipped) {
  // A camera first (it would have become the base link), a mesh, a light.
  Writer w;
  w.beginFile();
  // The outer chunk holds the object's name and the inner one its camera data, so two end() calls
  // are needed to close them. They are written by hand because box() describes meshes only.
  w.begin(0x4000);
  w.string("view");
  w.begin(0x4700);
  for (int k = 0; k < 8; ++k) w.f32(float(k));
  w.end();
  w.end();
  w.object(box("cube", 1.0f, false, ""));
  w.begin(0x4000);
  w.string("lamp");
  w.begin(0x4600);
  w.f32(1), w.f32(2), w.f32(3);
  w.end();
  w.end();
  w.endFile();
  ASSERT_TRUE(Writer::writeFile("lamp.3ds", w.bytes()));
  OxSystem3dsLoader loader;
  OxIndividualManipulator manipulator;
  Ox::PrintCapture capture;
  ASSERT_TRUE(loader.loadManipulatorFrom3ds(manipulator, "lamp.3ds", "", 1.0));
  // The cube is second in the file and still becomes the base, and the lamp after it adds no link.
  EXPECT_EQ(manipulator.childLinks().size(), 0u);
  EXPECT_EQ(extentOf(manipulator).points().size(), 8u);
  for (char const* message : {"object \"view\" is a camera, not a mesh; skipped.\n",
                              "object \"lamp\" is a light, not a mesh; skipped.\n"})
    EXPECT_NE(capture.text().find(std::string("OxSystem3dsLoader::loadToManipulator(): ") + message),
              std::string::npos)
        << capture.text();
  // An object of no material is keyed "0" even where the file defines none.
  EXPECT_EQ(extentOf(manipulator).getGroupSurfaceKey(0), "0");
}

TEST_F(Loader3ds, AScaleOfOneThousandthScalesPointsAndMassNotTextures) {
  // An edge of 1000 at scale 0.001 gives a unit cube, which keeps the expected numbers simple.
  ASSERT_TRUE(Writer::writeFile("cube.3ds", file({box("cube", 1000.0f, true, "red")})));
  OxSystem3dsLoader loader;
  OxIndividualManipulator metres, millimetres;
  ASSERT_TRUE(loader.loadManipulatorFrom3ds(millimetres, "cube.3ds", "", 1.0));
  ASSERT_TRUE(loader.loadManipulatorFrom3ds(metres, "cube.3ds", "", 0.001));
  // The loader remembers the scale of its latest load, not the 1.0 of the load before.
  EXPECT_EQ(loader.scaleFactor(), 0.001);
  OxBasePhysicalExtent const& extent = extentOf(metres);
  // 1000 * 0.001 may be off in the last bit, hence the comparison that allows rounding. The raster
  // value below is not scaled and is compared exactly.
  EXPECT_DOUBLE_EQ(extent.points()[7].x, 1.0);
  EXPECT_EQ(extent.rasterMapPoints()[7].x(), 0.875);
  double const big = double(millimetres.massProperties().mass());
  double const small = double(metres.massProperties().mass());
  EXPECT_NEAR(small, capsuleMass(extent), 1e-9 * small);
  // Mass follows volume, so a length scale of 0.001 gives 0.001 cubed, or 1e-9. The tolerance of
  // 1e-15 is one millionth of that.
  EXPECT_NEAR(small / big, 1e-9, 1e-15);
}

// A scale that carries the points past the range of a double (or is not a
// number) is refused before the manipulator changes.
TEST_F(Loader3ds, AScaleThatMakesPointsNotFiniteLoadsNothing) {
  ASSERT_TRUE(Writer::writeFile("cube.3ds", file({box("cube", 1000.0f, true, "red")})));
  // 1e306 is itself finite, but 1000 * 1e306 = 1e309 is beyond the largest double, about 1.8e308.
  // Looking at the scale alone would not catch it; the scaled points have to be checked.
  for (double const scale : {1e306, std::numeric_limits<double>::infinity(), std::nan("")}) {
    SCOPED_TRACE(scale);
    OxSystem3dsLoader loader;
    OxIndividualManipulator manipulator;
    // The label is set beforehand so that any change made before the refusal would show.
    manipulator.setLabel("kept");
    Ox::PrintCapture capture;
    EXPECT_FALSE(loader.loadManipulatorFrom3ds(manipulator, "cube.3ds", "", scale));
    EXPECT_NE(capture.text().find("OxSystem3dsLoader::loadToManipulator(): object \"cube\" has coordinates "
                                  "that are not finite at scale "),
              std::string::npos)
        << capture.text();
    EXPECT_EQ(manipulator.label(), "kept");
    EXPECT_EQ(manipulator.shapeContainer().topElement(), nullptr);
  }
}

TEST_F(Loader3ds, BadFacesAndMismatchedTextureCoordinatesAreDropped) {
  Writer::Object bad = box("bad", 1.0f, true, "red");
  // Vertex 8 is one past the last valid index, 7, which tests the exact edge of the range check.
  bad.faces.push_back(0), bad.faces.push_back(1), bad.faces.push_back(8);
  bad.textureCoordinates.resize(10);  // five pairs for eight vertices
  ASSERT_TRUE(Writer::writeFile("bad.3ds", file({bad})));
  // Both modes must print the same text. The whole capture is compared, so the order is fixed as
  // well: the texture message comes before the face message.
  for (bool combine : {false, true}) {
    SCOPED_TRACE(combine);
    OxSystem3dsLoader loader;
    loader.setCombineObjectsFlag(combine);
    OxIndividualManipulator manipulator;
    Ox::PrintCapture capture;
    ASSERT_TRUE(loader.loadManipulatorFrom3ds(manipulator, "bad.3ds", "", 1.0));
    EXPECT_EQ(
        capture.text(),
        "OxSystem3dsLoader::loadToManipulator(): object \"bad\" has 5 texture coordinates for 8 vertices; "
        "its texture coordinates are dropped.\n"
        "OxSystem3dsLoader::loadToManipulator(): object \"bad\" face 12 names vertex 8, the object has 8 "
        "vertices; face dropped.\n");
    OxBasePhysicalExtent const& extent = extentOf(manipulator);
    EXPECT_EQ(extent.totalNumberOfFacets(), 12u);
    // With its coordinates dropped the mesh counts as untextured. No other mesh has any, so even
    // the combined load adds no zero coordinates.
    EXPECT_EQ(extent.rasterMapPoints().size(), 0u);
  }
}

TEST_F(Loader3ds, CuttingMeshesOnRequestAndTheDirectTriangleVariant) {
  ASSERT_TRUE(
      Writer::writeFile("cube.3ds", file({box("cube", 1.0f, true, "red"), box("two", 2.0f, true, "")})));
  OxSystem3dsLoader loader;
  loader.setLoadAsCuttingPhyExt(true);
  // A copy takes over the cutting flag although it does not take over loaded records. It is const,
  // so loading through it also requires the load methods to be const.
  OxSystem3dsLoader const copy(loader);
  OxIndividualManipulator cut;
  ASSERT_TRUE(copy.loadManipulatorFrom3ds(cut, "cube.3ds", "", 1.0));
  EXPECT_NE(dynamic_cast<OxCuttingPhysicalExtent const*>(cut.shapeContainer().topElement()), nullptr);
  OxIndividualManipulator direct;
  // Takes no file name: it builds from the records that the load just above left in this loader,
  // so that load has to come first. It gives plain triangles even with the cutting flag set.
  ASSERT_TRUE(copy.loadToManipulatorTri(direct));
  EXPECT_EQ(dynamic_cast<OxCuttingPhysicalExtent const*>(direct.shapeContainer().topElement()), nullptr);
  EXPECT_EQ(extentOf(direct).totalNumberOfFacets(), 12u);
  ASSERT_EQ(direct.childLinks().size(), 1u);
  EXPECT_EQ(direct.childLinks()[0].label(), "cube.3ds1");
  // Both variants start from the same points, so their masses should agree up to rounding, here
  // one part in 1e9.
  EXPECT_NEAR(double(direct.massProperties().mass()), double(cut.massProperties().mass()),
              1e-9 * double(cut.massProperties().mass()));
}

TEST_F(Loader3ds, SystemDocumentsFromFileNames) {
  std::string const bytes = file({box("cube", 1.0f, true, "red")});
  // All three files hold the same valid bytes, so whether a load succeeds below depends on the
  // name alone. ".3DS" and ".3ds" are accepted, even with more text after them; the mixed case
  // ".3Ds" is not.
  for (char const* name : {"robot.3DS", "robot.3ds.bak", "robot.3Ds"})
    ASSERT_TRUE(Writer::writeFile(name, bytes));
  OxSystem3dsLoader loader;
  for (char const* name : {"robot.3DS", "robot.3ds.bak"}) {
    SCOPED_TRACE(name);
    OxVisualizableStatedSystem document;
    ASSERT_TRUE(loader.loadVisualizableStatedSystemFromFile(document, name));
    OxManipulatorSystem const& system = document.statedSystem().system();
    ASSERT_EQ(system.manipulators().size(), 1u);
    EXPECT_EQ(system.manipulators()[0].label(), std::string(name) + "base");
    // The 3DS road adds neither gravity nor a contact model.
    EXPECT_EQ(system.linkInteractionsVector().size(), 0u);
    // Compared with a default environment instead of fixed numbers, so the check still holds if
    // the default gravity changes.
    EXPECT_EQ(system.environment().upGravityVector(), OxSystemEnvironment().upGravityVector());
    OxSphere const sphere = document.statedSystem().absoluteBoundingSphere();
    OxPovParameters const& pov = document.visualizationParameters().povParameters();
    EXPECT_TRUE(pov.eyepoint().approxEq(sphere.center() + OxVector(0, 0, 4 * sphere.radius()), 1e-12));
    EXPECT_EQ(pov.fieldOfView(), 0.5);
    OxVisualizableStatedSystem back;
    ASSERT_TRUE(
        OxXml::writeAndReadLiterally(document, back, "./robot.xml", OxVis::OxVisualizableStatedSystemToken));
    EXPECT_TRUE(back == document);
  }
  // Starts from a test object, so the equality at the end of the test shows that neither refused
  // load altered the document.
  OxVisualizableStatedSystem untouched = OxVisualizableStatedSystem::testObject2();
  Ox::PrintCapture capture;
  EXPECT_FALSE(loader.loadVisualizableStatedSystemFromFile(untouched, "robot.3Ds"));
  EXPECT_EQ(capture.text(),
            "OxSystem3dsLoader::loadVisualizableStatedSystemFromFile(): bad filename: robot.3Ds.\n");
  capture.clear();
  EXPECT_FALSE(loader.loadVisualizableStatedSystemFromFile(untouched, "gone.3ds"));
  // Two messages are expected in this order: the failure to open the file, then the failed load
  // that follows from it.
  EXPECT_EQ(capture.text(), "Trouble opening file: gone.3ds.\nTrouble loading file gone.3ds.\n");
  EXPECT_TRUE(untouched == OxVisualizableStatedSystem::testObject2());
}

TEST_F(Loader3ds, AFailedReadStillLabelsAndFinishesTheManipulator) {
  std::string cut = file({box("cube", 1.0f, true, "red")});
  // Half the bytes leave the outer chunk claiming more data than the file has, so the read fails
  // partway, after the file was opened.
  cut.resize(cut.size() / 2);
  ASSERT_TRUE(Writer::writeFile("cut.3ds", cut));
  OxSystem3dsLoader loader;
  loader.setCombineObjectsFlag(true);
  OxIndividualManipulator manipulator;
  Ox::PrintCapture capture;
  EXPECT_FALSE(loader.loadManipulatorFrom3ds(manipulator, "cut.3ds", "", 1.0));
  EXPECT_NE(capture.text().find("Trouble loading file cut.3ds.\n"), std::string::npos);
  // A failed read still sets the label, unlike a refused scale, which leaves the manipulator as it
  // was. Callers must go by the returned value, not by the label.
  EXPECT_EQ(manipulator.label(), "cut.3dsbase");
  // With combining on, the base gets a shape even here: a mesh with no points.
  EXPECT_EQ(extentOf(manipulator).points().size(), 0u);
}

TEST_F(Loader3ds, DocumentIsAnEmptyElementAndComparesTheBaseOnly) {
  OxSystem3dsLoader a;
  a.setCombineObjectsFlag(true);
  a.setLoadAsCuttingPhyExt(true);
  std::string text;
  ASSERT_TRUE(a.writeToBuffer(text, OxSystem3dsLoader::classToken()));
  EXPECT_EQ(text.find("physicalSystemExpander"), std::string::npos);
  EXPECT_EQ(text.find("loadAsPolygon"), std::string::npos);
  EXPECT_NE(text.find("system3dsLoader"), std::string::npos);
  // The two flags set above differ from a new loader's and the objects still compare equal, so
  // equality cannot be used to tell whether two loaders will load alike.
  EXPECT_TRUE(a == OxSystem3dsLoader());
  EXPECT_TRUE(a.equality(&a));
  EXPECT_FALSE(a.equality(nullptr));
  // This setting does take part in the comparison. It is changed after the text was written, so
  // the text read below still describes the earlier state.
  a.setLoadAsPolygon(false);
  EXPECT_FALSE(a == OxSystem3dsLoader());
  OxSystem3dsLoader b;
  ASSERT_TRUE(b.readFromBuffer(text));
  EXPECT_TRUE(b.loadAsPolygon());
  EXPECT_TRUE(OxSystem3dsLoader().selfTest());
  EXPECT_TRUE(std::filesystem::is_regular_file("selfTest/OxSystem3dsLoader.xml"));
}

TEST_F(Loader3ds, AssignmentKeepsTheTargetsRecordsAndACopyStartsEmpty) {
  ASSERT_TRUE(Writer::writeFile("cube.3ds", file({box("cube", 1.0f, true, "red")})));
  OxSystem3dsLoader loaded;
  OxIndividualManipulator manipulator;
  ASSERT_TRUE(loaded.loadManipulatorFrom3ds(manipulator, "cube.3ds", "", 2.0));
  OxSystem3dsLoader const copy(loaded);
  // Copying a loader copies no records, so a copy has to load a file itself before it can build
  // from records.
  EXPECT_TRUE(copy.objects().empty());
  EXPECT_TRUE(copy.fileName().empty());
  OxSystem3dsLoader target;
  target = loaded;
  EXPECT_TRUE(target.objects().empty());
  // Assigning an empty loader must not clear the target: its one object, file name and scale of
  // 2.0 all stay from the load above.
  loaded = OxSystem3dsLoader();
  EXPECT_EQ(loaded.objects().size(), 1u);
  EXPECT_EQ(loaded.fileName(), "cube.3ds");
  EXPECT_EQ(loaded.scaleFactor(), 2.0);
}

}  // namespace
