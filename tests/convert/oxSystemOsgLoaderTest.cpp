/*
 * Each load test writes small model files into a scratch folder, reads them through
 * OxSystemOsgLoader and inspects the meshes of the single manipulator that results. Failed loads
 * are checked against a copy of the document taken before them, together with the captured
 * messages. The fixture supplies the two-square model and the way from a document to its meshes.
 * The last two tests need no files and cover the loader's own XML form and equality.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <osg/Group>
#include <osgDB/FileNameUtils>
#include <osgDB/Registry>
#include <string>
#include <vector>

#include "convert/sceneGraph/oxSystemOsgLoader.h"
#include "foundCore/oxPrint.h"
#include "geometry/meshes/oxBasePhysicalExtent.h"
#include "geometry/shapes/oxShapeContainer.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxManipulatorSystem.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "tests/convert/oxOsgTestGraphs.h"
#include "tests/support/oxCommaDecimalLocale.h"
#include "tests/support/oxSelfTestScratch.h"
#include "visualization/oxVisualizableStatedSystem.h"

// Model files of the scene graph's formats as one-link systems.
namespace {

class OxSystemOsgLoaderFiles : public OxSelfTestScratch {
protected:
  /// Two geodes in millimetres: squares at heights 0 and 10, placed 100 and
  /// 200 mm up.
  static void writeModel(std::string const& name) {
    osg::ref_ptr<osg::Group> root = new osg::Group();
    root->addChild(OxOsgTestGraphs::placedSquare(0.0f, {0, 0, 100}).get());
    root->addChild(OxOsgTestGraphs::placedSquare(10.0f, {0, 0, 200}).get());
    // ASSERT_TRUE returns from this helper only, so the calling test runs on after a failed write.
    ASSERT_TRUE(OxOsgTestGraphs::write(*root, name));
  }

  static std::vector<OxBasePhysicalExtent*> meshesOf(OxVisualizableStatedSystem const& document) {
    std::vector<OxBasePhysicalExtent*> meshes;
    OxManipulatorSystem const& system = document.statedSystem().system();
    // Checking the count here lets an empty result mean one manipulator without a shape, which is
    // what the test of a graph without geometry relies on. The return below keeps index 0 from
    // being read when the count is wrong.
    EXPECT_EQ(system.manipulators().size(), 1u);
    if (system.manipulators().size() != 1) return meshes;
    OxShape const* shape = system.manipulators()[0].shapeContainer().topElement();
    if (shape != nullptr) shape->physicalExtent(meshes);
    return meshes;
  }
};

TEST_F(OxSystemOsgLoaderFiles, AModelOfSeveralGeodesIsOneLinkOfTheirUnion) {
  writeModel("model.osgt");
  OxSystemOsgLoader loader;
  OxVisualizableStatedSystem document;
  ASSERT_TRUE(loader.loadVisualizableStatedSystemFromFile(document, "model.osgt"));
  std::vector<OxBasePhysicalExtent*> const meshes = meshesOf(document);
  ASSERT_EQ(meshes.size(), 2u);
  EXPECT_EQ(meshes[0]->point(2), OxVector(1, 1, 100));
  // Vertex height and placement add up: 10 + 200 = 210, as 0 + 100 = 100 for the first square.
  EXPECT_EQ(meshes[1]->point(2), OxVector(1, 1, 210));
  // The corners at heights 100 and 210 lie 110 apart, so a sphere around both has a radius of at
  // least 55. A sphere around one square only would fall short.
  EXPECT_GT(document.statedSystem().system().manipulators()[0].absoluteBoundingSphere().radius(), 50.0);
}

// A model in millimetres loaded at 0.001 comes out wholly in metres, and
// copies of the loader keep the factor.
TEST_F(OxSystemOsgLoaderFiles, TheScaleFactorScalesEverythingAndSurvivesCopies) {
  writeModel("model.osgt");
  OxSystemOsgLoader millimetres;
  millimetres.setScaleFactor(0.001);
  OxSystemOsgLoader assigned;
  assigned = millimetres;
  std::unique_ptr<OxXmlObject> const cloned(millimetres.clone());
  OxSystemOsgLoader const copied(millimetres);
  // Since equality ignores the factor, it cannot show that a copy kept it; the loop below asks
  // each loader for its factor and for a scaled result.
  EXPECT_EQ(copied, OxSystemOsgLoader());  // the factor takes no part in comparisons
  std::vector<OxSystemOsgLoader const*> const loaders = {&millimetres, &assigned, &copied,
                                                         static_cast<OxSystemOsgLoader const*>(cloned.get())};
  for (OxSystemOsgLoader const* loader : loaders) {
    EXPECT_EQ(loader->scaleFactor(), 0.001);
    OxVisualizableStatedSystem document;
    ASSERT_TRUE(loader->loadVisualizableStatedSystemFromFile(document, "model.osgt"));
    std::vector<OxBasePhysicalExtent*> const meshes = meshesOf(document);
    ASSERT_EQ(meshes.size(), 2u);
    EXPECT_TRUE(meshes[0]->point(2).approxEq(OxVector(0.001, 0.001, 0.1), 1e-12));
    // Both parts of the height must be scaled: (10 + 200) * 0.001 = 0.21. Scaling the vertices
    // alone would give 200.01. The tolerance absorbs rounding, as these decimals have no exact
    // binary form.
    EXPECT_TRUE(meshes[1]->point(2).approxEq(OxVector(0.001, 0.001, 0.21), 1e-12));
  }
}

TEST_F(OxSystemOsgLoaderFiles, FilesThatCannotBeReadLeaveTheDocumentAsItWas) {
  writeModel("model.osgt");
  std::ofstream("garbage.osgt") << "#Ascii Scene\n#Version 161\n{ not a graph at all";
  std::ofstream("unknown.nosuchformat") << "x";
  OxSystemOsgLoader const loader;
  OxVisualizableStatedSystem document;
  // The document is filled first, so that a failed load which cleared it would be noticed.
  ASSERT_TRUE(loader.loadVisualizableStatedSystemFromFile(document, "model.osgt"));
  OxVisualizableStatedSystem const before(document);
  // The names fail at different stages, such as a file that is absent, content that does not parse
  // and an extension without a reader, yet the message has one form.
  for (char const* name : {"missing.osgt", "garbage.osgt", "unknown.nosuchformat", ""}) {
    SCOPED_TRACE(name);
    Ox::PrintCapture capture;
    EXPECT_FALSE(loader.loadVisualizableStatedSystemFromFile(document, name));
    // Comparing the whole text also proves that nothing else was printed through the captured
    // channel.
    EXPECT_EQ(capture.text(),
              std::string("OxSystemOsgLoader::loadVisualizableStatedSystemFromFile(): bad filename: ") +
                  name + ".\n");
    EXPECT_TRUE(document == before);
  }
}

/// Throws from its reading, as plug-ins do on files they cannot parse.
class ThrowingReader : public osgDB::ReaderWriter {
public:
  ThrowingReader() { supportsExtension("oxthrow", "throws what the tests ask for"); }
  // The registry asks every reader about every file.
  ReadResult readNode(std::string const& file, Options const*) const override {
    // Without this test the reader would throw for the .osgt files as well, since it stays
    // registered while they are loaded.
    if (!acceptsExtension(osgDB::getFileExtension(file))) return ReadResult::FILE_NOT_HANDLED;
    // An int is not derived from std::exception, so a handler for standard exceptions alone would
    // let it through to the caller.
    throw 7;
  }
};

TEST_F(OxSystemOsgLoaderFiles, AReaderThatThrowsFailsTheReadAndLeavesTheDocument) {
  osg::ref_ptr<ThrowingReader> const reader = new ThrowingReader();
  // The registry is one object for the whole process, so the reader is removed at the end lest
  // later tests meet it.
  osgDB::Registry::instance()->addReaderWriter(reader.get());
  struct Case {
    char const* name;
    char const* file;
    char const* text;
    char const* reason;
  } const cases[] = {
      // The DXF plug-in cuts a last line of one blank past its end.
      {"a DXF file whose last line is a blank", "blank.dxf", "0\n ", "substr"},
      {"a reader throwing no standard exception", "any.oxthrow", "x", "an unknown exception"},
  };
  writeModel("model.osgt");
  OxSystemOsgLoader const loader;
  OxVisualizableStatedSystem document;
  ASSERT_TRUE(loader.loadVisualizableStatedSystemFromFile(document, "model.osgt"));
  OxVisualizableStatedSystem const before(document);
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    // The DXF row is passed over where that plug-in is not installed. The other row finds the
    // reader registered above.
    if (osgDB::Registry::instance()->getReaderWriterForExtension(osgDB::getFileExtension(c.file)) == nullptr)
      continue;
    std::ofstream(c.file) << c.text;
    Ox::PrintCapture capture;
    EXPECT_FALSE(loader.loadVisualizableStatedSystemFromFile(document, c.file));
    std::string const text = capture.text();
    std::string const failed = std::string("oxReadSceneFile(): reading ") + c.file + " failed: ";
    // The message must begin with this prefix, and the reason is searched only behind it, so a
    // file name cannot be mistaken for the reason.
    ASSERT_EQ(text.compare(0, failed.size(), failed), 0) << text;
    EXPECT_NE(text.find(c.reason, failed.size()), std::string::npos) << text;
    EXPECT_NE(text.find(std::string("bad filename: ") + c.file + ".\n"), std::string::npos) << text;
    EXPECT_TRUE(document == before);
  }
  // The registry is left fit for the next read.
  EXPECT_TRUE(loader.loadVisualizableStatedSystemFromFile(document, "model.osgt"));
  osgDB::Registry::instance()->removeReaderWriter(reader.get());
}

TEST_F(OxSystemOsgLoaderFiles, AGraphWithoutGeometryGivesAManipulatorWithoutShape) {
  osg::ref_ptr<osg::Group> empty = new osg::Group();
  empty->addChild(new osg::Group());
  ASSERT_TRUE(OxOsgTestGraphs::write(*empty, "empty.osgt"));
  OxVisualizableStatedSystem document;
  ASSERT_TRUE(OxSystemOsgLoader().loadVisualizableStatedSystemFromFile(document, "empty.osgt"));
  // meshesOf also checks that the manipulator exists, so this is not satisfied by an empty system.
  EXPECT_TRUE(meshesOf(document).empty());
}

TEST_F(OxSystemOsgLoaderFiles, AnObjFileKeepsItsDecimalsUnderACommaDecimalLocale) {
  if (osgDB::Registry::instance()->getReaderWriterForExtension("obj") == nullptr)
    GTEST_SKIP() << "no OBJ plug-in";
  // The numbers are sums of powers of two and survive reading exactly, which allows == below.
  // Parsed with a decimal comma, 0.5 would stop at the point and become 0.
  std::ofstream("triangle.obj") << "v 0.5 0 0\nv 1.5 0 0\nv 0.5 2.25 0.125\nf 1 2 3\n";
  OxCommaDecimalLocale const comma;
  // If the locale did not take effect, the test would pass without proving anything.
  ASSERT_TRUE(comma.active());
  OxVisualizableStatedSystem document;
  ASSERT_TRUE(OxSystemOsgLoader().loadVisualizableStatedSystemFromFile(document, "triangle.obj"));
  std::vector<OxBasePhysicalExtent*> const meshes = meshesOf(document);
  ASSERT_EQ(meshes.size(), 1u);
  OxXmlVectorVector const& points = meshes[0]->points();
  // The plug-in turns the file's y up into z up.
  for (OxVector const& corner : {OxVector(0.5, 0, 0), OxVector(1.5, 0, 0), OxVector(0.5, -0.125, 2.25)}) {
    // Corners are searched for rather than indexed, so the order of the points does not matter.
    // The turn maps (x, y, z) to (x, -z, y): the file's (0.5, 2.25, 0.125) becomes (0.5, -0.125,
    // 2.25).
    bool found = false;
    for (OxVector const& p : points.vectorContainer()) found = found || p == corner;
    EXPECT_TRUE(found) << corner.x << " " << corner.y << " " << corner.z;
  }
}

TEST_F(OxSystemOsgLoaderFiles, AThreeDsFileThroughItsPlugIn) {
  if (osgDB::Registry::instance()->getReaderWriterForExtension("3ds") == nullptr)
    GTEST_SKIP() << "no 3DS plug-in";
  osg::ref_ptr<osg::Geode> geode = new osg::Geode();
  geode->addDrawable(OxOsgTestGraphs::square(2.0f).get());
  geode->getOrCreateStateSet()->setAttribute(OxOsgTestGraphs::material(0.5f).get());
  // The file is produced by the scene graph's own writer, so this covers a round trip through the
  // format.
  ASSERT_TRUE(OxOsgTestGraphs::write(*geode, "square.3ds"));
  OxVisualizableStatedSystem document;
  ASSERT_TRUE(OxSystemOsgLoader().loadVisualizableStatedSystemFromFile(document, "square.3ds"));
  std::vector<OxBasePhysicalExtent*> const meshes = meshesOf(document);
  ASSERT_EQ(meshes.size(), 1u);
  EXPECT_EQ(meshes[0]->points().size(), 4u);
  // The square comes back as two triangles over four shared points, not six separate ones.
  EXPECT_EQ(meshes[0]->numberOfFacetsInGroup(0), 2u);
  for (unsigned int k = 0; k < 4; ++k) EXPECT_EQ(meshes[0]->point(k).z, 2.0);
}

TEST(OxSystemOsgLoader, SelfTestAndDocument) {
  EXPECT_TRUE(OxScratchFolder::selfTestOf(OxSystemOsgLoader()));
  EXPECT_EQ(OxSystemOsgLoader().token(), OxSystemOsgLoader::classToken());
  EXPECT_EQ(OxSystemOsgLoader::classToken().localName(), "systemOsgLoader");
  // newObject() returns a raw pointer that the caller owns, hence the unique_ptr around it.
  EXPECT_TRUE(
      OxSystemOsgLoader().equality(std::unique_ptr<OxXmlObject>(OxSystemOsgLoader().newObject()).get()));
}

// The base's members are the loader's document: a loader that loads
// models as plain meshes reads back as one, also over a loader that did not.
TEST(OxSystemOsgLoader, WritesAndReadsTheBasesMembers) {
  OxSystemOsgLoader written;
  written.setLoadAsPolygon(false);
  written.setScaleFactor(0.001);
  std::string text;
  ASSERT_TRUE(written.writeToBuffer(text, OxSystemOsgLoader::classToken()));
  EXPECT_NE(text.find("loadAsPolygon"), std::string::npos) << text;
  EXPECT_NE(text.find("physicalSystemExpander"), std::string::npos) << text;
  OxSystemOsgLoader read;
  // A value different from both the written 0.001 and the default shows that reading leaves the
  // factor alone. The equality below holds although the factors are 2.0 and 0.001.
  read.setScaleFactor(2.0);
  ASSERT_TRUE(read.readFromBuffer(text));
  EXPECT_FALSE(read.loadAsPolygon());
  EXPECT_EQ(read, written);
  EXPECT_EQ(read.scaleFactor(), 2.0);  // not a member of the document
  std::string again;
  ASSERT_TRUE(read.writeToBuffer(again, OxSystemOsgLoader::classToken()));
  // Writing the loader again must give the same text, which would expose a member lost in reading.
  EXPECT_EQ(again, text);
  // A document of the empty element, as written before, still reads.
  OxSystemOsgLoader empty;
  ASSERT_TRUE(empty.readFromBuffer("<sm:systemOsgLoader xmlns:sm=\"" +
                                   OxSystemOsgLoader::classToken().xmlNamespace() + "\"/>"));
  EXPECT_EQ(empty, OxSystemOsgLoader());
}

}  // namespace
