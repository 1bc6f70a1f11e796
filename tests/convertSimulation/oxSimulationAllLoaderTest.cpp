/*
 * Checks how a file name is turned into a simulation: which names go to the XML reader, which are
 * loaded as systems and expanded, and what happens to URLs, unlisted roots and damaged documents.
 * Most tests write a document into the scratch folder, load it through OxSimulationAllLoader and
 * inspect the manipulators. RecordingLoader reveals the route taken, and FixedDocumentLoader
 * isolates the expansion step that the base class adds. The fixture shortens the HTTP time limits,
 * which are shared by the whole process, and puts the saved ones back afterwards. A last test
 * bounds the memory used for finely detailed shapes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <typeinfo>
#include <vector>

#include <sys/resource.h>

#include "control/endEffectors/oxEndEffectorSet.h"
#include "control/endEffectors/oxFrameEndEffector.h"
#include "control/oxControlTokens.h"
#include "convertSimulation/loaders/oxSimulationAllLoader.h"
#include "foundCore/oxPrint.h"
#include "geometry/oxGeomTokens.h"
#include "geometry/primitives/oxSphere.h"
#include "geometry/shapes/oxShapeContainer.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxManipulatorSystem.h"
#include "manipulator/oxManipTokens.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "simulation/oxSimTokens.h"
#include "simulation/oxSystemSimulation.h"
#include "stream/oxHttpStream.h"
#include "tests/convertSimulation/oxConvertSimTestSupport.h"
#include "tests/support/oxSelfTestScratch.h"
#include "tests/support/oxTestHttpServer.h"
#include "visualization/oxVisTokens.h"

namespace {

using OxConvertSimTest::chain;
using OxConvertSimTest::documentOf;

// Kept as the full line with its newline. One test searches for it twice to prove that it is
// printed once.
char const theUnknownRootWarning[] =
    "OxSimulationAllLoader::loadSimulationFromXmlFile() unknown top element type.\n";

/// Records the names the XML path is given, as the dispatch must reach it
/// through the virtual slot.
class RecordingLoader : public OxSimulationAllLoader {
public:
  // Mutable because the override that fills it is const. The tests compare the whole list, so a
  // second call or a changed name would show.
  mutable std::vector<std::string> xmlNames;
  // Notes the name and then hands over to the real implementation, so results seen through this
  // class are those of the loader under test.
  bool loadSimulationFromXmlFile(OxSystemSimulation& simulation, std::string const& fileName) const override {
    xmlNames.push_back(fileName);
    return OxSimulationAllLoader::loadSimulationFromXmlFile(simulation, fileName);
  }
};

/// A system loader that "reads" a fixed document for the name "fixed" and
/// fails for any other, to test the base's expansion step.
class FixedDocumentLoader : public OxBaseSimulationLoader {
public:
  OxXmlObject* clone() const override { return new FixedDocumentLoader(*this); }
  bool selfTest() const override { return true; }
  // The class has no fields of its own, so any other object of this type counts as equal. The
  // pointer turns into false when the cast fails.
  bool equality(OxXmlObject const* other) const override {
    return dynamic_cast<FixedDocumentLoader const*>(other);
  }
  OxXmlObject* newObject() const override { return new FixedDocumentLoader(); }
  OxToken token() const override { return OxToken("fixedDocumentLoader"); }
  bool loadVisualizableStatedSystemFromFile(OxVisualizableStatedSystem& document,
                                            std::string const& fileName) const override {
    // Fails before the document is touched, which lets a test check that the base class expands
    // nothing after a failed load.
    if (fileName != "fixed") return false;
    document = documentOf({chain(2)});
    return true;
  }
};

/// A simulation of one three-joint chain, as the expander makes it.
OxSystemSimulation sampleSimulation() {
  OxSystemSimulation simulation;
  OxSimulationExpander().convertVisualizableStatedSystemToSimulation(documentOf({chain(3)}), simulation);
  return simulation;
}

// Used after failed loads too, where a simulation that was freshly constructed is expected to
// count 0.
unsigned int manipulatorCount(OxSystemSimulation const& simulation) {
  return simulation.statedSystem().system().manipulators().size();
}

class OxSimulationAllLoaderTest : public OxSelfTestScratch {
protected:
  // The base fixture runs first, and the limits are saved before they are changed, so that
  // TearDown() has the original values to restore.
  void SetUp() override {
    OxSelfTestScratch::SetUp();
    OxTestHttpServer::keepToLoopback();
    m_savedLimits = OxHttpStreamBuffer::limits();
    OxHttpStreamBuffer::Limits fast = m_savedLimits;
    // One second to connect and three in total, so a request that gets no answer ends the test
    // soon instead of holding up the run.
    fast.connectTimeoutMs = 1000;
    fast.totalTimeoutMs = 3000;
    OxHttpStreamBuffer::setLimits(fast);
  }
  void TearDown() override {
    // The limits are reached through static functions and outlive this fixture. Without this line
    // later tests in the same process would run with the short ones.
    OxHttpStreamBuffer::setLimits(m_savedLimits);
    OxSelfTestScratch::TearDown();
  }
  // The "/" of std::filesystem drops the scratch folder when `name` is absolute, so pass relative
  // names here.
  std::string path(std::string const& name) const { return (m_scratch / name).string(); }
  /// The sample simulation written to `name` (gzip for the gzip names).
  std::string writeSample(std::string const& name) const {
    // The file ending decides whether writeToFile() compresses, as the 0x1f check on "packed.oxz"
    // in the first test confirms. A failed write is reported but does not stop the calling test,
    // because the function returns a value.
    std::string const file = path(name);
    EXPECT_TRUE(sampleSimulation().writeToFile(file, OxSim::OxSimulationToken));
    return file;
  }

  // Holds the process-wide limits between SetUp() and TearDown().
  OxHttpStreamBuffer::Limits m_savedLimits;
};

TEST_F(OxSimulationAllLoaderTest, DocumentNamesTakeTheXmlPathWithTheirStream) {
  // A gzip file read as plain text, or a plain one through gzip, would not
  // load; each name must get its own stream.
  for (std::string const name : {"plain.xml", "plain.oxx", "packed.oxz", "packed.xml.gz"}) {
    SCOPED_TRACE(name);
    std::string const file = writeSample(name);
    RecordingLoader loader;
    OxSystemSimulation simulation;
    ASSERT_TRUE(loader.loadSimulationFromFile(simulation, file));
    // One entry equal to the given name: the XML path was taken once, and the name reached it
    // unchanged.
    EXPECT_EQ(loader.xmlNames, std::vector<std::string>{file});
    EXPECT_EQ(manipulatorCount(simulation), 1u);
    // A fresh sample serves as the reference, so the comparison covers the full stated system
    // after writing and reading, not just the count above.
    EXPECT_TRUE(simulation.statedSystem() == sampleSimulation().statedSystem());
  }
  std::ifstream packed(path("packed.oxz"), std::ios_base::binary);
  // 0x1f is the first byte of every gzip stream. Without this check the loop would also pass if
  // writer and reader both treated these names as plain text.
  EXPECT_EQ(packed.get(), 0x1f) << "the gzip names must hold compressed documents";
}

TEST_F(OxSimulationAllLoaderTest, AFolderNamedLikeADocumentSendsA3dsFileToTheXmlPath) {
  // The ".xml" stands in the middle of the folder name, while the file itself ends in ".3ds". The
  // route is thus picked from the whole path, not from the ending, and the load fails because the
  // bytes are no XML.
  std::filesystem::create_directory(m_scratch / "data.xml.backup");
  std::string const file = path("data.xml.backup/robot.3ds");
  ASSERT_TRUE(OxConvertSimTest::writeBytes(file, OxConvertSimTest::tetrahedron3ds()));
  RecordingLoader loader;
  OxSystemSimulation simulation;
  EXPECT_FALSE(loader.loadSimulationFromFile(simulation, file));
  EXPECT_EQ(loader.xmlNames, std::vector<std::string>{file});
  EXPECT_EQ(manipulatorCount(simulation), 0u);
}

TEST_F(OxSimulationAllLoaderTest, OtherFilesAreLoadedAsSystemsAndExpanded) {
  // The same bytes as in the previous test, now under a path without ".xml", so they go to the
  // system loader and load.
  std::string const file = path("robot.3ds");
  ASSERT_TRUE(OxConvertSimTest::writeBytes(file, OxConvertSimTest::tetrahedron3ds()));
  RecordingLoader loader;
  OxSystemSimulation simulation;
  Ox::PrintCapture capture;
  ASSERT_TRUE(loader.loadSimulationFromFile(simulation, file));
  EXPECT_TRUE(loader.xmlNames.empty());
  // A body without joints is set up quietly: its end-effector finds the
  // manipulator's label, and the rates are not singular.
  EXPECT_EQ(capture.text().find("bad label"), std::string::npos) << capture.text();
  EXPECT_EQ(capture.text().find("singular"), std::string::npos) << capture.text();
  ASSERT_GE(manipulatorCount(simulation), 1u);
  // The expander ran: dynamics off, its time step, an end-effector per joint count.
  EXPECT_EQ(simulation.timeStep(), 0.008);
  EXPECT_FALSE(simulation.dynamicallySimulate());
  // Ties the control side to the model: the velocity control system must support as many
  // manipulators as were loaded.
  EXPECT_EQ(simulation.positionControlSystem().velocityControlSystem().getNumSupportedManipulators(),
            manipulatorCount(simulation));
}

TEST_F(OxSimulationAllLoaderTest, NamesThatDoNotResolveLoadNothing) {
  for (std::string const& name : {std::string(), std::string("missing.xml"), std::string("missing.3ds")}) {
    SCOPED_TRACE(name);
    Ox::PrintCapture capture;
    RecordingLoader loader;
    OxSystemSimulation simulation;
    EXPECT_FALSE(loader.loadSimulationFromFile(simulation, name));
    // Even "missing.xml" does not reach the XML path: the file has to be found before its name is
    // sorted by type. The failure is also silent, as the empty capture shows.
    EXPECT_TRUE(loader.xmlNames.empty());
    EXPECT_EQ(capture.text(), "");
  }
}

TEST_F(OxSimulationAllLoaderTest, UrlsAreReadOnlyAsXmlDocuments) {
  std::string const body = OxConvertSimTest::documentText(sampleSimulation(), OxSim::OxSimulationToken);
  // Both routes serve the same uncompressed text, so a loader that chose gzip by the ".oxz" ending
  // would fail on the second.
  OxTestHttpServer server({{"/sim.xml", body}, {"/sim.oxz", body}});
  OxSimulationAllLoader loader;

  // The file search finds no URL.
  OxSystemSimulation fromSearch;
  EXPECT_FALSE(loader.loadSimulationFromFile(fromSearch, server.url("/sim.xml")));
  // No request arrived, so the refusal came before any network access.
  EXPECT_TRUE(server.requests().empty());

  // The scheme is tested before the gzip ending: a plain body under ".oxz".
  for (std::string const route : {"/sim.xml", "/sim.oxz"}) {
    SCOPED_TRACE(route);
    OxSystemSimulation simulation;
    // Calls the XML function directly, since loadSimulationFromFile() refuses the same address
    // above.
    ASSERT_TRUE(loader.loadSimulationFromXmlFile(simulation, server.url(route)));
    EXPECT_EQ(manipulatorCount(simulation), 1u);
  }
  OxSystemSimulation missing;
  // The server has no such route. The load must report failure and leave the new simulation
  // without manipulators.
  EXPECT_FALSE(loader.loadSimulationFromXmlFile(missing, server.url("/absent.xml")));
  EXPECT_EQ(manipulatorCount(missing), 0u);
}

TEST_F(OxSimulationAllLoaderTest, ANameHoldingTheSchemeLaterIsAFile) {
  std::filesystem::create_directory(m_scratch / "http:");
  writeSample("http:/sim.xml");
  OxSystemSimulation simulation;
  // The scheme counts only at the start of a name, and here "./" comes before it. POSIX treats the
  // double slash as one, so the name leads to "http:/sim.xml", written just above. This needs the
  // scratch folder to be the current directory.
  EXPECT_TRUE(OxSimulationAllLoader().loadSimulationFromXmlFile(simulation, "./http://sim.xml"));
  EXPECT_EQ(manipulatorCount(simulation), 1u);
}

TEST_F(OxSimulationAllLoaderTest, DocumentsFromUrlsLoadNoClassLibraries) {
  OxShapeContainer container;
  container.setTopElement(OxSphere(OxVector(0, 0, 0), 0.5, 2));
  OxXmlBaseVariableCompoundType::LibraryList libraries;
  // Names a library that does not exist. The document asks for it to be loaded, and the loader
  // must decline because the text came from a URL.
  libraries.pushBack(std::string("oxNoSuchClassLibrary"));
  container.setAddLibraries(libraries);
  OxTestHttpServer server(
      {{"/shapes.xml", OxConvertSimTest::documentText(container, OxGeom::OxShapeContainerToken)}});
  Ox::PrintCapture capture;
  OxSystemSimulation simulation;
  // The load succeeds all the same: the library request is skipped with a message, and the shape
  // is still read.
  EXPECT_TRUE(OxSimulationAllLoader().loadSimulationFromXmlFile(simulation, server.url("/shapes.xml")));
  EXPECT_NE(capture.text().find("only documents read from local files load code"), std::string::npos)
      << capture.text();
}

TEST_F(OxSimulationAllLoaderTest, AShapeContainerBecomesAOneLinkManipulator) {
  OxShapeContainer container;
  container.setTopElement(OxSphere(OxVector(0.1, 0.2, 0.3), 0.5, 2));
  std::string const file = path("shapes.xml");
  ASSERT_TRUE(container.writeToFile(file, OxGeom::OxShapeContainerToken));
  OxSystemSimulation simulation;
  ASSERT_TRUE(OxSimulationAllLoader().loadSimulationFromFile(simulation, file));
  ASSERT_EQ(manipulatorCount(simulation), 1u);
  OxIndividualManipulator const& manipulator = simulation.statedSystem().system().manipulators()[0];
  // A bare shape has nothing to move, so the manipulator made around it has zero joints.
  EXPECT_EQ(manipulator.jointDof(), 0u);
  OxShape const* shape = manipulator.shapeByIndex(0);
  ASSERT_NE(shape, nullptr);
  // Compares the dynamic type exactly. A dynamic_cast would also accept a class derived from
  // OxSphere.
  EXPECT_EQ(typeid(*shape), typeid(OxSphere));
}

TEST_F(OxSimulationAllLoaderTest, SystemPartsAreWrappedIntoSimulations) {
  // The chain of 4 comes first and the chain of 2 second. Each case below can therefore expect 4
  // joints at index 0, whether it holds both chains or just the single manipulator.
  OxVisualizableStatedSystem const document = documentOf({chain(4), chain(2, "b")});
  struct Case {
    char const* file;
    // Points into `document` or at `manipulator`, which both live until the end of the test.
    OxXmlObject const* object;
    OxToken root;
  };
  OxIndividualManipulator const manipulator = chain(4);
  Case const cases[] = {
      {"vis.xml", &document, OxVis::OxVisualizableStatedSystemToken},
      {"stated.xml", &document.statedSystem(), OxManip::OxStatedSystemToken},
      {"system.xml", &document.statedSystem().system(), OxManip::OxManipulatorSystemToken},
      {"manipulator.xml", &manipulator, OxManip::OxIndividualManipulatorToken},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.file);
    ASSERT_TRUE(c.object->writeToFile(path(c.file), c.root));
    Ox::PrintCapture capture;
    OxSystemSimulation simulation;
    ASSERT_TRUE(OxSimulationAllLoader().loadSimulationFromFile(simulation, path(c.file)));
    EXPECT_EQ(capture.text().find("unknown top element"), std::string::npos);
    // At least one and not an exact count, since three cases carry two chains and the last carries
    // one.
    ASSERT_GE(manipulatorCount(simulation), 1u);
    EXPECT_EQ(simulation.statedSystem().system().manipulators()[0].jointDof(), 4u);
    EXPECT_EQ(simulation.positionControlSystem().velocityControlSystem().getNumSupportedManipulators(),
              manipulatorCount(simulation));
  }
}

TEST_F(OxSimulationAllLoaderTest, AnUnlistedRootWarnsOnceAndReadsAsASimulation) {
  // An end-effector set is a valid document of the toolkit, but its root is not among those the
  // loader sorts by name.
  OxEndEffectorSet set;
  OxFrameEndEffector frame;
  frame.setLinkIdentifier("tip");
  set.addEndEffector(frame);
  std::string const file = path("set.xml");
  ASSERT_TRUE(set.writeToFile(file, OxControl::OxEndEffectorSetToken));
  Ox::PrintCapture capture;
  OxSystemSimulation simulation;
  bool const result = OxSimulationAllLoader().loadSimulationFromFile(simulation, file);
  OxSystemSimulation direct;
  std::ifstream in(file);
  // The expected result is not fixed as true or false. It must equal what a direct read of the
  // same file as a simulation returns, which is what the fallback amounts to.
  EXPECT_EQ(result, direct.readFromStream(in, file));
  std::string const text = capture.text();
  std::size_t const first = text.find(theUnknownRootWarning);
  ASSERT_NE(first, std::string::npos) << text;
  // Searching from one past the first match finds a second copy if there is one.
  EXPECT_EQ(text.find(theUnknownRootWarning, first + 1), std::string::npos);
}

TEST_F(OxSimulationAllLoaderTest, BrokenDocumentsFailAndLeaveTheSimulationAlone) {
  std::string const whole =
      OxConvertSimTest::documentText(documentOf({chain(2)}).statedSystem(), OxManip::OxStatedSystemToken);
  struct Case {
    char const* name;
    std::string text;
  };
  // A blank after the "<" of the first member: the reader reads past it.
  std::string recovered = whole;
  // The inner search starts one past the "<" of the root, so the outer one lands on the "<" of the
  // first member. Adding 1 puts the blank behind it: "<name" becomes "< name".
  recovered.insert(recovered.find('<', recovered.find("<statedSystem") + 1) + 1, " ");
  Case const cases[] = {
      {"empty.xml", ""},
      {"words.xml", "this is not a document"},
      {"truncated.xml", whole.substr(0, whole.size() / 2)},
      {"unclosed.xml", "<statedSystem>"},
      {"recovered.xml", recovered},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(OxConvertSimTest::writeBytes(path(c.name), c.text));
    // Starts from a filled simulation. With an empty one, a loader that cleared its target on
    // failure would look the same as one that left it alone.
    OxSystemSimulation simulation = sampleSimulation();
    Ox::PrintCapture capture;
    EXPECT_FALSE(OxSimulationAllLoader().loadSimulationFromFile(simulation, path(c.name)));
    // A failure here must say something, unlike the silent one for names that are not found.
    EXPECT_NE(capture.text(), "");
    EXPECT_TRUE(simulation.statedSystem() == sampleSimulation().statedSystem());
  }
}

TEST_F(OxSimulationAllLoaderTest, ASimulationWhoseMarkupWasReadPastFailsWithAWarning) {
  std::string text;
  ASSERT_TRUE(sampleSimulation().writeToBuffer(text, OxSim::OxSimulationToken));
  std::string const file = path("recovered.xml");
  ASSERT_TRUE(OxConvertSimTest::writeBytes(file, text));
  OxSystemSimulation simulation;
  // The untouched text loads, so the failure further down can be put down to the single blank that
  // is inserted next.
  ASSERT_TRUE(OxSimulationAllLoader().loadSimulationFromFile(simulation, file));

  // Same insertion as in the previous test, applied to a simulation root. There the document was a
  // system that is wrapped; here it is read directly as a simulation.
  text.insert(text.find('<', text.find("<simulation") + 1) + 1, " ");
  ASSERT_TRUE(OxConvertSimTest::writeBytes(file, text));
  Ox::PrintCapture capture;
  EXPECT_FALSE(OxSimulationAllLoader().loadSimulationFromFile(simulation, file));
  EXPECT_NE(capture.text().find("White space cannot exist before start tag name"), std::string::npos);
  EXPECT_NE(capture.text().find("recovered.xml is not well formed: the load fails.\n"), std::string::npos)
      << capture.text();
}

// Needs no fixture, because FixedDocumentLoader makes its document in memory and opens no file.
TEST(OxBaseSimulationLoader, ExpandsWhatTheSystemLoaderReads) {
  FixedDocumentLoader const loader;
  OxSystemSimulation simulation;
  // The failing name goes first, while the simulation is still empty, so the count of 0 shows that
  // the expander had no effect.
  EXPECT_FALSE(loader.loadSimulationFromFile(simulation, "other"));
  EXPECT_EQ(manipulatorCount(simulation), 0u);
  ASSERT_TRUE(loader.loadSimulationFromFile(simulation, "fixed"));
  ASSERT_EQ(manipulatorCount(simulation), 1u);
  EXPECT_EQ(simulation.timeStep(), 0.008);
  // The end-effector made for the two-joint chain refers to its link by label, here "link1".
  EXPECT_EQ(simulation.positionControlSystem().endEffectorSet(0).endEffectors()[0].linkIdentifier(), "link1");
}

TEST_F(OxSimulationAllLoaderTest, LoaderDocumentHoldsTheExpanderAndTheSystemLoader) {
  std::string const text =
      OxConvertSimTest::documentText(OxSimulationAllLoader(), OxSimulationAllLoader::classToken());
  // The system loader's base members appear once: inside the nested
  // all-format loader, not for this loader's own base.
  EXPECT_NE(text.find("<simulationExpander"), std::string::npos) << text;
  // The blank in front matches the tag as an indented element, which sets the nested loader apart
  // from a tag at the start of a line.
  EXPECT_NE(text.find(" <simulationAllLoader>"), std::string::npos) << text;
  std::size_t const first = text.find("<loadAsPolygon>");
  ASSERT_NE(first, std::string::npos) << text;
  EXPECT_EQ(text.find("<loadAsPolygon>", first + 1), std::string::npos) << text;
  EXPECT_TRUE(OxSimulationAllLoader().selfTest());
  EXPECT_TRUE(OxSimulationAllLoader() == OxSimulationAllLoader::testObject());
}

}  // namespace

// The fixture sits in the unnamed namespace above but stays visible to the end of this source
// file, so the test can use it from outside.
TEST_F(OxSimulationAllLoaderTest, ADocumentOfSixteenFineSpheresLoadsWithoutTheirMeshes) {
  // Sixteen spheres of the finest detail level in nested unions, about 2 KB:
  // bounding the manipulator must not build their 81,920-facet meshes.
  std::vector<std::string> level;
  // Lays the spheres on a 4 by 4 grid with spacing 3. For i = 7 the centre is (9, 3, 0), for i =
  // 15 it is (9, 9, 0). With radius 1 they do not touch.
  for (int i = 0; i < 16; ++i)
    level.push_back("<sphere><center x=\"" + std::to_string(3 * (i % 4)) + "\" y=\"" +
                    std::to_string(3 * (i / 4)) +
                    "\" z=\"0\"/><detailLevel>6</detailLevel><radius>1</radius></sphere>");
  // Joins neighbours pairwise until one element is left: 16, 8, 4, 2, 1. The inner loop drops a
  // leftover element when the count is odd, so the number of spheres has to stay a power of two.
  while (level.size() > 1) {
    std::vector<std::string> up;
    for (std::size_t k = 0; k + 1 < level.size(); k += 2)
      up.push_back("<extentUnion>" + level[k] + level[k + 1] + "</extentUnion>");
    level.swap(up);
  }
  std::string const file = path("spheres.xml");
  ASSERT_TRUE(OxConvertSimTest::writeBytes(
      file, "<?xml version=\"1.0\"?>\n<shapeContainer xmlns=\"http://www.oxtoolkit.org/namespace/mn\">" +
                level[0] + "</shapeContainer>\n"));
  OxSimulationAllLoader loader;
  OxSystemSimulation simulation;
  ASSERT_TRUE(loader.loadSimulationFromFile(simulation, file));
  ASSERT_EQ(manipulatorCount(simulation), 1u);
  // The farthest sphere, centred at (9, 9, 0), bounds the manipulator.
  EXPECT_NEAR(simulation.statedSystem().system().manipulators()[0].absoluteBoundingSphere().radius(),
              9 * std::sqrt(2.0) + 1, 1e-9);
  // Building the sixteen meshes (and their unions') anywhere on the way, for
  // a copy say, takes gigabytes; the whole test process stays far below.
  OxSystemSimulation const copy(simulation);
  // The value is the peak of the whole process so far, so tests that ran earlier in the same
  // process count too. The limit of 1024 * 1024 KiB is 1 GiB.
  rusage usage{};
  ASSERT_EQ(getrusage(RUSAGE_SELF, &usage), 0);
  EXPECT_LT(usage.ru_maxrss, 1024L * 1024L) << "peak resident set in KiB";
}
