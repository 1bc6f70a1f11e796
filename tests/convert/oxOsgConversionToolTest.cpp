/*
 * Builds manipulator link trees from geometry files read through OpenSceneGraph and compares them
 * as text. Squares are written at known heights, so a link's label shows its file and the z of its
 * mesh shows the scale applied. The first tests call the conversion tool directly with parallel
 * lists of names, parents and scales; the later ones start from a ".s3ds" descriptor, which leads
 * to a system, a state and a list of geometry files. Names are relative, so the scratch folder
 * must be the working folder before anything is written.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <osgDB/ReaderWriter>
#include <osgDB/Registry>
#include <string>
#include <vector>

#include "convert/sceneGraph/oxOsgConversionTool.h"
#include "convert/sceneGraph/oxSystemOsgS3dsLoader.h"
#include "foundCore/oxPrint.h"
#include "geometry/meshes/oxBasePhysicalExtent.h"
#include "geometry/shapes/oxShapeContainer.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxManipulatorSystem.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "tests/convert/oxOsgTestGraphs.h"
#include "tests/convertSystem/oxConversionToolFiles.h"
#include "tests/support/oxSelfTestScratch.h"
#include "visualization/oxVisualizableStatedSystem.h"
#include "xml/oxSelfTestRoundTrip.h"

// Link trees whose geometry files go through the scene graph's readers, and
// the ".s3ds" descriptors that name them.
namespace {

using OxConversionFiles::write;

/// A file of one square at height z, named `name` (in the working folder).
void writeSquare(std::string const& name, float z) {
  osg::ref_ptr<osg::Geode> geode = new osg::Geode();
  geode->addDrawable(OxOsgTestGraphs::square(z).get());
  // A failed ASSERT returns from this helper alone; the calling test is marked as failed but
  // carries on.
  ASSERT_TRUE(OxOsgTestGraphs::write(*geode, name));
}

/// label (children...) of the tree below `link`.
std::string treeOf(OxManipulatorLink const& link) {
  std::string out = link.label();
  // A leaf is its bare label, so a chain reads "a (b (c))" and two children read "a (b c)".
  if (link.childLinks().size() == 0) return out;
  out += " (";
  for (unsigned int c = 0; c < link.childLinks().size(); ++c) {
    if (c > 0) out += " ";
    out += treeOf(link.childLinks()[c]);
  }
  return out + ")";
}

// Gives the z of the first point of a link's sole mesh. No shape, or a number of meshes other than
// one, gives -1, a height that none of the squares written here has.
double heightOf(OxManipulatorLink const& link) {
  OxShape const* shape = link.shapeContainer().topElement();
  std::vector<OxBasePhysicalExtent*> meshes;
  if (shape != nullptr) shape->physicalExtent(meshes);
  return meshes.size() == 1 ? meshes[0]->point(0).z : -1.0;
}

class OxOsgConversionToolTree : public OxSelfTestScratch {
protected:
  void SetUp() override {
    // The base class goes first: the squares are written by relative name and must land in the
    // scratch folder.
    OxSelfTestScratch::SetUp();
    writeSquare("base.osgt", 0.0f);
    writeSquare("arm.osgt", 1.0f);
    writeSquare("hand.osgt", 2.0f);
  }
  /// The tree of a direct call, and the call's result in `more`.
  static std::string load(std::vector<std::string> const& names, std::vector<std::string> const& parents,
                          std::string const& folder, bool& more, unsigned int& index,
                          std::vector<double> const& scales = {}) {
    OxOsgConversionTool tool;
    OxIndividualManipulator base;
    index = 0;
    // The base has no entry in the four property lists, so they are one shorter than the names.
    // The names must not be empty, or the unsigned subtraction wraps.
    std::size_t const links = names.size() - 1;
    // The result tells whether entries are left over, and index has moved past those placed. Empty
    // scales stand for 1 throughout.
    more = tool.recursiveManipulatorLoader(
        index, names, parents, folder, scales.empty() ? std::vector<double>(names.size(), 1.0) : scales,
        OxConversionTypes::MassPropertiesVector(links), OxConversionTypes::KinematicsVector(links),
        OxConversionTypes::FrameVector(links), OxConversionTypes::ActuatorVector(links), base);
    return treeOf(base);
  }
};

// An entry names its parent by file name, and the first entry's parent is not matched against
// anything: "any" and "-" serve alike.
TEST_F(OxOsgConversionToolTree, EntriesComeDepthFirstWithTheirParents) {
  struct Case {
    char const* name;
    std::vector<std::string> names, parents;
    std::string tree;
  } const cases[] = {
      {"a chain",
       {"base.osgt", "arm.osgt", "hand.osgt"},
       {"any", "base.osgt", "arm.osgt"},
       "base.osgtbase (arm.osgtbase (hand.osgtbase))"},
      {"two children",
       {"base.osgt", "arm.osgt", "hand.osgt"},
       {"any", "base.osgt", "base.osgt"},
       "base.osgtbase (arm.osgtbase hand.osgtbase)"},
      {"alone", {"base.osgt"}, {"-"}, "base.osgtbase"},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts as the opposite of the expected result, so the call has to set it.
    bool more = true;
    unsigned int index = 0;
    EXPECT_EQ(load(c.names, c.parents, "", more, index), c.tree);
    EXPECT_FALSE(more);
    EXPECT_EQ(index, c.names.size());
  }

  // An entry whose parent is no link on the path stops the walk there.
  bool more = false;
  unsigned int index = 0;
  EXPECT_EQ(load({"base.osgt", "arm.osgt", "hand.osgt"}, {"-", "base.osgt", "nobody"}, "", more, index),
            "base.osgtbase (arm.osgtbase)");
  EXPECT_TRUE(more);
  // The index stays at the entry that found no parent, "hand.osgt".
  EXPECT_EQ(index, 2u);
}

TEST_F(OxOsgConversionToolTree, GeometryComesFromTheFolderAtEachEntrysScale) {
  std::filesystem::create_directory("models");
  // The scratch folder also holds a base.osgt, at height 0, so a height of 5 x 0.5 = 2.5 proves
  // that the folder prefix was used. The label keeps the bare name.
  writeSquare("models/base.osgt", 5.0f);
  OxOsgConversionTool tool;
  OxIndividualManipulator base;
  unsigned int index = 0;
  tool.recursiveManipulatorLoader(index, {"base.osgt"}, {"-"}, "models/", {0.5}, {}, {}, {}, {}, base);
  EXPECT_EQ(heightOf(base), 2.5);
  EXPECT_EQ(base.label(), "base.osgtbase");
}

class OxSystemOsgS3dsLoaderFiles : public OxSelfTestScratch {
protected:
  /// A two-link robot in "models/": the descriptor "robot.s3ds", the system,
  /// the state and the list "robot.3ds" of three geometry files.
  void writeRobot(std::string const& list = "base.osgt - 1\narm.osgt base.osgt 0.5\nhand.osgt arm.osgt 1\n") {
    std::filesystem::create_directory("models");
    // The comment, the blank line and the missing space after "p3ds:" all have to be accepted. The
    // names are taken relative to the descriptor's folder.
    write("models/robot.s3ds", "# a robot\n\nsys: robot.sys\nstate: robot.state\np3ds:robot.3ds\n");
    write("models/robot.sys", OxConversionFiles::systemText(OxConversionFiles::rotational(2)));
    write("models/robot.state", OxConversionFiles::stateText(2));
    write("models/robot.3ds", list);
    writeSquare("models/base.osgt", 0.0f);
    writeSquare("models/arm.osgt", 1.0f);
    writeSquare("models/hand.osgt", 2.0f);
  }
  // Null unless there is exactly one manipulator. The pointer goes into the document, so the
  // document has to outlive it.
  static OxManipulatorLink const* baseOf(OxVisualizableStatedSystem const& document) {
    OxManipulatorSystem const& system = document.statedSystem().system();
    return system.manipulators().size() == 1 ? &system.manipulators()[0] : nullptr;
  }
};

TEST_F(OxSystemOsgS3dsLoaderFiles, ADescriptorGivesTheTreeOfItsGeometryFiles) {
  writeRobot();
  OxVisualizableStatedSystem document;
  ASSERT_TRUE(OxSystemOsgS3dsLoader().loadVisualizableStatedSystemFromFile(document, "models/robot.s3ds"));
  OxManipulatorLink const* base = baseOf(document);
  ASSERT_NE(base, nullptr);
  EXPECT_EQ(treeOf(*base), "base.osgtbase (arm.osgtbase (hand.osgtbase))");
  EXPECT_EQ(heightOf(*base), 0.0);
  // A link's scale does not pass to its children: the arm is at 1 x 0.5 = 0.5, but the hand below
  // it is at 2 x 1 = 2.
  EXPECT_EQ(heightOf(base->childLinks()[0]), 0.5);
  EXPECT_EQ(heightOf(base->childLinks()[0].childLinks()[0]), 2.0);
}

// Messages are compared whole, so they also show how far a load goes. With no keys all three names
// are empty and each is reported; a trailing blank makes a name empty too; after a missing
// geometry file nothing more is reported, though another entry follows.
TEST_F(OxSystemOsgS3dsLoaderFiles, FilesThatCannotBeOpenedAreNamedAndLeaveTheDocument) {
  struct Case {
    char const* name;
    char const* descriptor;
    std::string message;
  } const cases[] = {
      {"state missing", "sys: robot.sys\nstate: gone.state\np3ds: robot.3ds\n",
       "OxSystemOsgS3dsLoader::loadVisualizableStatedSystemFromStream(): Could not load models/gone.state\n"},
      {"a name ending in a blank", "sys: robot.sys\nstate: robot.state\np3ds: robot.3ds \n",
       "OxSystemOsgS3dsLoader::loadVisualizableStatedSystemFromStream(): Could not load models/\n"},
      {"no keys", "",
       "OxSystemOsgS3dsLoader::loadVisualizableStatedSystemFromStream(): Could not load models/\n"
       "OxSystemOsgS3dsLoader::loadVisualizableStatedSystemFromStream(): Could not load models/\n"
       "OxSystemOsgS3dsLoader::loadVisualizableStatedSystemFromStream(): Could not load models/\n"},
      {"a geometry file missing", "sys: robot.sys\nstate: robot.state\np3ds: broken.3ds\n",
       "OxOsgConversionTool::recursiveManipulatorLoader(): could not read models/gone.osgt\n"},
  };
  writeRobot();
  write("models/broken.3ds", "base.osgt - 1\ngone.osgt base.osgt 1\nhand.osgt base.osgt 1\n");
  OxVisualizableStatedSystem document;
  // A good robot is loaded first, so that a failed load has contents it could damage.
  ASSERT_TRUE(OxSystemOsgS3dsLoader().loadVisualizableStatedSystemFromFile(document, "models/robot.s3ds"));
  OxVisualizableStatedSystem const before(document);
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    write("models/bad.s3ds", c.descriptor);
    Ox::PrintCapture capture;
    EXPECT_FALSE(OxSystemOsgS3dsLoader().loadVisualizableStatedSystemFromFile(document, "models/bad.s3ds"));
    EXPECT_EQ(capture.text(), c.message);
    EXPECT_TRUE(document == before);
  }
}

/// Counts the names of its made-up protocol it is asked to read (the
/// registry offers it other names too); it reads nothing.
class CountingReader : public osgDB::ReaderWriter {
public:
  // Claiming the extension makes the registry consider this reader for names ending in ".oxprobe".
  CountingReader() { supportsExtension("oxprobe", "names asked for by the tests"); }
  ReadResult readNode(std::string const& name, Options const*) const override {
    if (name.find("oxprobe://") != std::string::npos) ++asked;
    return ReadResult::FILE_NOT_HANDLED;
  }
  mutable int asked = 0;
};

TEST_F(OxSystemOsgS3dsLoaderFiles, GeometryNamesThatAreNoLocalFilesReachNoReader) {
  osg::ref_ptr<CountingReader> const reader = new CountingReader();
  osgDB::Registry::instance()->addReaderWriter(reader.get());
  writeRobot();
  write("robot.s3ds", "sys: models/robot.sys\nstate: models/robot.state\np3ds: remote.3ds\n");
  write("remote.3ds",
        "oxprobe://127.0.0.1:9/base.oxprobe - 1\nmodels/arm.osgt oxprobe://127.0.0.1:9/base.oxprobe 0.5\n"
        "models/hand.osgt models/arm.osgt 1\n");
  OxVisualizableStatedSystem document;
  {
    Ox::PrintCapture capture;
    EXPECT_FALSE(OxSystemOsgS3dsLoader().loadVisualizableStatedSystemFromFile(document, "robot.s3ds"));
    EXPECT_NE(capture.text().find("could not read oxprobe://127.0.0.1:9/base.oxprobe"), std::string::npos)
        << capture.text();
  }
  // Zero means that the name was refused before a reader was asked, not that a reader failed on
  // it.
  EXPECT_EQ(reader->asked, 0);
  // The registry is shared by the whole process, so a reader left in it would take part in later
  // tests. The checks above are EXPECTs, so a failed one still gets here.
  osgDB::Registry::instance()->removeReaderWriter(reader.get());
}

TEST(OxSystemOsgS3dsLoader, ClassPattern) {
  OxSystemOsgS3dsLoader const loader;
  EXPECT_TRUE(loader.selfTest());
  EXPECT_TRUE(OxOsgConversionTool().selfTest());
  EXPECT_EQ(loader.token().localName(), "SystemOsgS3dsLoader");
  EXPECT_EQ(loader.token(), OxSystemOsgS3dsLoader::classToken());
  std::unique_ptr<OxXmlObject> const clone(loader.clone());
  EXPECT_NE(dynamic_cast<OxSystemOsgS3dsLoader*>(clone.get()), nullptr);
  EXPECT_TRUE(loader.equality(clone.get()));
  // Equality has to look at the class as well: a loader of another class is unequal.
  EXPECT_FALSE(loader.equality(std::unique_ptr<OxXmlObject>(OxSystemS3dsLoader().clone()).get()));
  // There is no fixture here, so the test makes its own folder before the round trip uses its XML
  // file by relative name.
  OxScratchFolder const scratch;
  ASSERT_FALSE(scratch.path().empty());
  EXPECT_TRUE(
      OxXml::roundTripSelfTest(loader, "OxSystemOsgS3dsLoader.xml", OxSystemOsgS3dsLoader::classToken()));
}

}  // namespace
