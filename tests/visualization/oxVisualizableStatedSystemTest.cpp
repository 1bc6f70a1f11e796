/*
 * Tests the visualizable stated system document: its XML text and gzip files, its object protocol,
 * the contents of its samples, and the eye and lights it derives from a bounding sphere. The tests
 * of files and texts loop over one table of named samples, whose names also pick the scratch files
 * and the committed fixtures. The committed text is the reference for writing, and for reading by
 * two routes. The framing tests put a stated system with a known sphere into a document and check
 * the view by arithmetic. The editing tests compare a changed document with a copy taken before.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "foundCore/oxPrint.h"
#include "geometry/meshes/oxPolyPhysicalExtent.h"
#include "geometry/primitives/oxSphere.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "manipulator/samples/oxTestManipulatorBuilder.h"
#include "tests/support/oxSelfTestScratch.h"
#include "visualization/oxVisTokens.h"
#include "visualization/oxVisualizableStatedSystem.h"
#include "xml/oxSelfTestRoundTrip.h"

namespace {

using Document = OxVisualizableStatedSystem;

// One row of the sample table. The name also forms file names, so renaming a sample means renaming
// its fixture under writer/ too. The sample is kept as a function, so each test makes its own
// document and cannot disturb another test's.
struct NamedSample {
  char const* name;
  std::function<Document()> make;
};

std::vector<NamedSample> const& allSamples() {
  // Built on the first call and kept until the program ends, so the returned reference stays valid
  // for every caller.
  static std::vector<NamedSample> const samples = {
      {"testObject", &Document::testObject},
      {"testObject2", &Document::testObject2},
      {"testObject3", &Document::testObject3},
      {"testObject4", &Document::testObject4},
      {"testObject5", &Document::testObject5},
      {"testObject6", &Document::testObject6},
      {"sphere", [] { return Document::testObjectSphere(0.3, true); }},
      {"capsule", [] { return Document::testObjectCapsule(0.4, 0.1, true); }},
      {"box", [] { return Document::testObjectBox(0.1, 0.2, 0.3, "tilted", 0.1, 0.2, 0.3); }},
      {"default", [] { return Document(); }},
  };
  return samples;
}

using VisualizableStatedSystemFiles = OxSelfTestScratch;

TEST_F(VisualizableStatedSystemFiles, EverySampleRoundTripsPlainAndGzip) {
  for (NamedSample const& sample : allSamples()) {
    Document const written = sample.make();
    for (char const* extension : {".xml", ".xml.gz"}) {
      std::string const path = std::string("./") + sample.name + extension;
      // A new target for each file, so nothing read from the .xml file can make the .xml.gz
      // comparison pass.
      Document back;
      ASSERT_TRUE(OxXml::writeAndReadLiterally(written, back, path, OxVis::OxVisualizableStatedSystemToken))
          << path;
      EXPECT_TRUE(back == written) << path;
    }
  }
}

/// The text of a gzip fixture; empty when it cannot be read.
std::string fixtureText(std::string const& path) {
  std::string text;
  gzFile file = gzopen(path.c_str(), "rb");
  // zlib gives a null handle when the file cannot be opened. The callers then see an empty text,
  // which no comparison mistakes for a fixture.
  if (!file) return text;
  char chunk[1 << 16];
  // gzread returns the bytes it unpacked, 0 at the end and -1 on an error, so the loop ends in
  // both cases. After an error part way, the text read so far is returned.
  int got = 0;
  while ((got = gzread(file, chunk, sizeof chunk)) > 0) text.append(chunk, static_cast<std::size_t>(got));
  gzclose(file);
  return text;
}

TEST(VisualizableStatedSystemText, EverySampleIsWrittenAsTheCommittedText) {
  // The committed texts are what the writer wrote before it was made faster
  // (meshes, numbers of every magnitude): not a byte may change.
  for (NamedSample const& sample : allSamples()) {
    SCOPED_TRACE(sample.name);
    std::string text;
    ASSERT_TRUE(sample.make().writeToBuffer(text, OxVis::OxVisualizableStatedSystemToken));
    std::string const committed =
        fixtureText(std::string(OX_TEST_DATA_DIR) + "/writer/" + sample.name + ".xml.gz");
    // A difference is reported below without leaving the loop, so one run writes out the new text
    // of every sample that changed.
    if (text == committed) continue;
    // Counts the leading bytes both texts share. If one text is the start of the other, it stops
    // at the shorter length, which is then the place of the difference.
    std::size_t at = 0;
    while (at < text.size() && at < committed.size() && text[at] == committed[at]) ++at;
    // The start of the line to show: one past the last line end found at or before the difference,
    // or 0 on the first line. With "ab\ncd" and a difference at 4, the line end is at 2 and the
    // line starts at 3.
    std::size_t const line = text.rfind('\n', at) == std::string::npos ? 0 : text.rfind('\n', at) + 1;
    // The text to commit when the document changes on purpose.
    std::ofstream(std::string(OX_TEST_BINARY_DIR) + "/" + sample.name + ".xml") << text;
    ADD_FAILURE() << "differs from the committed text at byte " << at << ", in the line\n"
                  << text.substr(line, 160) << "\nwritten to " << OX_TEST_BINARY_DIR;
  }
}

TEST(VisualizableStatedSystemText, CommittedTextsReadAlikeInPlaceAndThroughACopyingStream) {
  // A buffer is read where it lies; a stream's chunks are copied. Both give
  // the document that writes the committed text again.
  for (NamedSample const& sample : allSamples()) {
    SCOPED_TRACE(sample.name);
    std::string const committed =
        fixtureText(std::string(OX_TEST_DATA_DIR) + "/writer/" + sample.name + ".xml.gz");
    // The helper returns an empty text for a missing fixture, so this separates a missing file
    // from a failure to read the document.
    ASSERT_FALSE(committed.empty());
    Document inPlace;
    ASSERT_TRUE(inPlace.readFromBuffer(committed));
    std::istringstream stream(committed);
    Document copied;
    ASSERT_TRUE(copied.readFromStream(stream, "buffer"));
    std::string inPlaceText;
    std::string copiedText;
    ASSERT_TRUE(inPlace.writeToBuffer(inPlaceText, OxVis::OxVisualizableStatedSystemToken));
    ASSERT_TRUE(copied.writeToBuffer(copiedText, OxVis::OxVisualizableStatedSystemToken));
    // Each text is compared with the fixture, not with the other, so a mistake common to both ways
    // of reading still shows.
    EXPECT_EQ(inPlaceText, committed);
    EXPECT_EQ(copiedText, committed);
  }
}

TEST_F(VisualizableStatedSystemFiles, SelfTestWritesItsFiveGzipDocuments) {
  EXPECT_TRUE(Document().selfTest());
  for (char const* name : {"boxVisualizableStatedSystem.xml.gz", "sphereVisualizableStatedSystem.xml.gz",
                           "polygonVisualizableStatedSystem.xml.gz", "unionVisualizableStatedSystem.xml.gz",
                           "OxVisualizableStatedSystem.xml.gz"}) {
    Document back;
    EXPECT_TRUE(back.readFromFile(std::string("./selfTest/") + name)) << name;
    // A read that reported success but left the target untouched would equal the default document.
    EXPECT_FALSE(back == Document()) << name;
  }
}

TEST(VisualizableStatedSystem, DocumentHoldsStatedSystemBeforeVisualizationParameters) {
  std::string text;
  ASSERT_TRUE(Document::testObject2().writeToBuffer(text, OxVis::OxVisualizableStatedSystemToken));
  // The search is case sensitive: the root element spells this part with a capital S, so the match
  // is the inner element and not the root.
  std::size_t const stated = text.find("statedSystem");
  std::size_t const parameters = text.find("visualizationParameters");
  // A failed find gives npos, the largest value. Without these two checks a missing parameters
  // element would pass the order test below.
  ASSERT_NE(stated, std::string::npos);
  ASSERT_NE(parameters, std::string::npos);
  EXPECT_LT(stated, parameters);
  EXPECT_LT(text.find("visualizableStatedSystem"), stated) << "the root element";
}

TEST(VisualizableStatedSystem, ObjectProtocolAndBadDocuments) {
  Document const sample = Document::testObject4();
  // The caller owns the object that clone returns, as it does for newObject below, so both go into
  // a unique_ptr.
  std::unique_ptr<OxXmlObject> clone(sample.clone());
  EXPECT_TRUE(sample.equality(clone.get()));
  std::unique_ptr<OxXmlObject> fresh(sample.newObject());
  EXPECT_TRUE(Document::nullObject().equality(fresh.get()));
  EXPECT_FALSE(sample.equality(nullptr));
  OxVisualizationParameters const other;
  // Equality takes the common base type, so an object of another class must compare unequal rather
  // than be read as a document.
  EXPECT_FALSE(sample.equality(&other));
  EXPECT_FALSE(sample == Document::testObject2());

  Document assigned;
  assigned = sample;
  EXPECT_TRUE(assigned == sample);
  // The second name puts the same object on both sides of the assignment, where releasing the old
  // contents before copying would lose them.
  Document& self = assigned;
  assigned = self;
  EXPECT_TRUE(assigned == sample) << "assignment to itself changes nothing";

  // Holds what the failing reads print until the test ends.
  Ox::PrintCapture quiet;
  Document back;
  EXPECT_FALSE(back.readFromBuffer(""));
  // The text breaks off inside a tag, with two elements still open.
  EXPECT_FALSE(back.readFromBuffer("<visualizableStatedSystem><statedSystem><system"));
}

TEST(VisualizableStatedSystemSamples, HoldWhatTheyName) {
  Document const first = Document::testObject();
  EXPECT_TRUE(first.visualizationParameters() == OxVisualizationParameters::testObject());
  EXPECT_TRUE(first.statedSystem() == OxStatedSystem::testObject());

  OxTestManipulatorBuilder builder;
  Document const unionScene = Document::testObject5();
  OxManipulatorSystem const& system = unionScene.statedSystem().system();
  // Fatal, because the next lines index manipulators 0 and 1.
  ASSERT_EQ(system.numberOfManipulators(), 2u);
  EXPECT_EQ(system.manipulators()[0].label(), builder.testShapeUnion().label());
  EXPECT_EQ(system.manipulators()[1].label(), builder.testGroundPlane().label());
  EXPECT_TRUE(system.environment().upGravityVector() == OxVector(0.0, 9.8, 0.0));
  EXPECT_TRUE(system.isCompatible(unionScene.statedSystem().state()));
  EXPECT_TRUE(unionScene.visualizationParameters().lightParameters() == OxLightParameters::testObject());

  OxPovParameters const& pov = unionScene.visualizationParameters().povParameters();
  EXPECT_TRUE(pov.eyepoint() == OxVector(0.0, 0.0, 3.0));
  EXPECT_TRUE(pov.centerOfInterest() == OxVector(0.0, 0.0, 0.0));
  // Exact comparison is right here: the angle is a stored literal, unlike the framing tests, where
  // it is computed and needs a tolerance.
  EXPECT_EQ(pov.fieldOfView(), 0.5);
  EXPECT_TRUE(pov.up() == OxVector(0.0, 1.0, 0.0));

  Document const sphere = Document::testObject3();
  EXPECT_TRUE(sphere.visualizationParameters().povParameters().eyepoint() == OxVector(0.0, 10.0, 10.0));
  EXPECT_EQ(sphere.statedSystem().system().numberOfManipulators(),
            OxStatedSystem::testObject7().system().numberOfManipulators());

  Document const box = Document::testObjectBox(0.1, 0.2, 0.3, "tilted", 0.1, 0.2, 0.3);
  EXPECT_EQ(box.statedSystem().system().manipulators()[0].label(), "tilted");
  EXPECT_TRUE(box.visualizationParameters().povParameters() == OxPovParameters(OxVector(0.0, 0.0, 3.0),
                                                                               OxVector(0.0, 0.0, 0.0), 0.15,
                                                                               OxVector(0.0, 1.0, 0.0)));
}

TEST(VisualizableStatedSystemSamples, HandMadeTexturedBox) {
  Document const sample = Document::testObject6();
  OxManipulatorSystem const& system = sample.statedSystem().system();
  ASSERT_EQ(system.numberOfManipulators(), 1u);
  OxIndividualManipulator const& manipulator = system.manipulators()[0];
  EXPECT_EQ(manipulator.label(), "object1");
  EXPECT_TRUE(manipulator.isFixedBase());
  // The cast gives null both when no shape has this key and when the shape is not a polyhedral
  // mesh, so the one check below covers both.
  auto const* mesh = dynamic_cast<OxPolyPhysicalExtent const*>(
      sample.statedSystem().shapeByKey(OxShapeStateCacheKey(0, -2, 0)));
  ASSERT_NE(mesh, nullptr);
  ASSERT_EQ(mesh->points().size(), 8u);
  // Points 0 and 6 are negatives of each other, so these corners lie opposite through the origin
  // and span 0.0615 by 0.066 by 0.044.
  EXPECT_TRUE(mesh->points()[0] == OxVector(0.03075, 0.033, 0.022));
  EXPECT_TRUE(mesh->points()[6] == OxVector(-0.03075, -0.033, -0.022));
  ASSERT_EQ(mesh->rasterMapPoints().size(), 20u);
  // Counted in rows of five, index 5 * 2 + 3 = 13 is row 2, column 3, inside the 20 points checked
  // above.
  EXPECT_EQ(mesh->rasterMapPoints()[5 * 2 + 3][0], 0.7082);
  EXPECT_EQ(mesh->rasterMapPoints()[5 * 2 + 3][1], 0.7093);
  ASSERT_EQ(mesh->numberOfGroups(), 1u);
  EXPECT_EQ(mesh->numberOfFacetsInGroup(0), 6u);
  EXPECT_TRUE(mesh->isConvex());
  // Found by name here, and the size of 1 below shows that it is the only surface.
  ASSERT_NE(mesh->surfaces().lookupPointer(OxXmlBasicType<std::string>("surface1")), nullptr);
  EXPECT_EQ(mesh->surfaces().size(), 1u);
  EXPECT_EQ(sample.visualizationParameters().povParameters().fieldOfView(), 0.18);
}

/// A stated system of one manipulator whose bounding sphere, in its base
/// frame, has this radius and centre, placed at `placement`. The system's
/// sphere grows from the zero sphere at the origin, so it is that sphere only
/// when the sphere holds the origin.
OxStatedSystem sphereAt(OxVector const& centre, double radius, OxVector const& placement = OxVector()) {
  OxTestManipulatorBuilder builder;
  OxIndividualManipulator manipulator = builder.testSphere(radius, false);
  // Replaces the sphere of the built manipulator, and must come before the manipulator is added to
  // the system.
  manipulator.setAbsoluteBoundingSphere(OxSphere(centre, radius, 3));
  OxManipulatorSystem system;
  system.addManipulator(manipulator);
  OxStatedSystem stated;
  // The order matters: the state is made to fit the system already set, and the placement of
  // manipulator 0 then goes into that state.
  stated.setSystem(system);
  stated.addCompatibleState();
  stated.setIndividualCoordinateSystemTransformation(0, OxCoordinateSystemTransformation(placement));
  return stated;
}

TEST(VisualizableStatedSystemFraming, EyeOnPlusZAtTwiceTheRadius) {
  OxStatedSystem const stated = sphereAt(OxVector(0.0, 0.1, 0.3), 0.5, OxVector(0.1, 0.1, 0.0));
  OxSphere const sphere = stated.absoluteBoundingSphere();
  // The base frame centre (0, 0.1, 0.3) moved by (0.1, 0.1, 0) gives (0.1, 0.2, 0.3). It lies
  // about 0.374 from the origin, less than the radius 0.5, so the sphere holds the origin as the
  // helper needs. The expected numbers below rest on this, hence the fatal checks.
  ASSERT_NEAR((sphere.center() - OxVector(0.1, 0.2, 0.3)).mag(), 0.0, 1e-12);
  ASSERT_NEAR(sphere.radius(), 0.5, 1e-12);

  Document document = Document::testObject2();
  OxRenderParameters render = OxRenderParameters::testObject();
  OxVisualizationParameters parameters = document.visualizationParameters();
  parameters.setRenderParameters(render);
  // Render, display and GUI settings are filled in beforehand to show that framing leaves them
  // alone and replaces only the view and the lights.
  OxDisplayOptions options;
  options.setFlagsManipulatorSize(2);
  parameters.setDisplayOptions(options);
  OxGUIObjectParameters gui;
  gui.setGuideFrameAxisLength(0.25);
  parameters.setGUIObjectParameters(gui);
  document.setVisualizationParameters(parameters);

  document.setFromStatedSystem(stated, 2.0);
  OxPovParameters const& pov = document.visualizationParameters().povParameters();
  // The eye moves from the centre along z by factor times radius: 0.3 + 2.0 * 0.5 = 1.3.
  EXPECT_NEAR((pov.eyepoint() - OxVector(0.1, 0.2, 1.3)).mag(), 0.0, 1e-12);
  EXPECT_NEAR((pov.centerOfInterest() - OxVector(0.1, 0.2, 0.3)).mag(), 0.0, 1e-12);
  // The angle is twice the arc tangent of radius over distance, 0.5 / 1.0, in radians. The radius
  // cancels, which leaves 1 / factor.
  EXPECT_NEAR(pov.fieldOfView(), 2.0 * std::atan(0.5), 1e-12);
  EXPECT_NEAR(pov.fieldOfView(), 0.9273, 1e-4);
  EXPECT_TRUE(pov.up() == OxVector(0.0, 1.0, 0.0));

  OxXmlVectorType<OxLight> const& lights = document.visualizationParameters().lightParameters().lights();
  ASSERT_EQ(lights.size(), 1u) << "the sample lights set before are dropped";
  EXPECT_TRUE(lights[0] == OxLight::testObject());
  // Compares with parameters that have only the lights set, so every other light setting must be
  // at its default.
  EXPECT_TRUE(document.visualizationParameters().lightParameters() == [&] {
    OxLightParameters one;
    one.setLights(lights);
    return one;
  }());

  EXPECT_TRUE(document.visualizationParameters().renderParameters() == render);
  EXPECT_TRUE(document.visualizationParameters().displayOptions() == options);
  EXPECT_TRUE(document.visualizationParameters().GUIObjectParameters() == gui);
  EXPECT_TRUE(document.statedSystem() == stated);
  // Equality alone would also hold for a separate copy, so the share counts are compared as well.
  EXPECT_EQ(document.statedSystem().systemShareCount(), stated.systemShareCount());
  EXPECT_GT(stated.systemShareCount(), 0) << "the framed document shares the system";
}

/// A stated system that reports a given bounding sphere, for the worked
/// example of framing.
class OxSphereReportingStatedSystem : public OxStatedSystem {
public:
  explicit OxSphereReportingStatedSystem(OxSphere const& sphere) : m_sphere(sphere) {}
  // Framing asks for the sphere through this virtual method, so a test can choose any sphere
  // without building manipulators that produce it.
  OxSphere absoluteBoundingSphere() const override { return m_sphere; }

private:
  OxSphere m_sphere;
};

TEST(VisualizableStatedSystemFraming, WorkedExample) {
  Document document;
  document.setFromStatedSystem(OxSphereReportingStatedSystem(OxSphere(OxVector(1, 2, 3), 0.5, 3)), 2.0);
  OxPovParameters const& pov = document.visualizationParameters().povParameters();
  // z is 3 + 2.0 * 0.5 = 4. These numbers are exact in binary, so no tolerance is needed.
  EXPECT_TRUE(pov.eyepoint() == OxVector(1, 2, 4));
  EXPECT_TRUE(pov.centerOfInterest() == OxVector(1, 2, 3));
  EXPECT_NEAR(pov.fieldOfView(), 0.9273, 1e-4);
  EXPECT_TRUE(pov.up() == OxVector(0, 1, 0));
  EXPECT_EQ(document.visualizationParameters().lightParameters().lights().size(), 1u);
}

TEST(VisualizableStatedSystemFraming, EmptySystemAndZeroFactor) {
  Document empty;
  empty.setFromStatedSystem(OxStatedSystem(), 2.0);
  OxPovParameters const& pov = empty.visualizationParameters().povParameters();
  EXPECT_TRUE(pov.eyepoint() == OxVector(0.0, 0.0, 0.0));
  EXPECT_TRUE(pov.centerOfInterest() == OxVector(0.0, 0.0, 0.0));
  // The zero sphere is a case of its own: the factor 2.0 by itself would give 0.9273, but with
  // radius 0 the angle is 0.
  EXPECT_EQ(pov.fieldOfView(), 0.0);

  Document close;
  // This sphere does not hold the origin, so the system's sphere differs from it. The test
  // therefore compares the eye with the centre of interest and not with fixed coordinates.
  close.setFromStatedSystem(sphereAt(OxVector(-1.0, 0.5, 2.0), 0.25), 0.0);
  OxPovParameters const& onCentre = close.visualizationParameters().povParameters();
  EXPECT_TRUE(onCentre.eyepoint() == onCentre.centerOfInterest());
  // As the factor goes to 0, twice the arc tangent of 1 / factor goes to pi.
  EXPECT_NEAR(onCentre.fieldOfView(), M_PI, 1e-12);

  // Framing a larger system from further away: the opening angle depends on
  // the factor alone.
  Document far;
  OxStatedSystem const large = sphereAt(OxVector(0.0, 0.0, 0.0), 3.0, OxVector(0.0, 0.0, 1.0));
  // The expected eye is worked out from the sphere the system reports, at four of its radii along
  // z from its centre.
  OxSphere const bound = large.absoluteBoundingSphere();
  far.setFromStatedSystem(large, 4.0);
  EXPECT_NEAR(far.visualizationParameters().povParameters().fieldOfView(), 2.0 * std::atan(0.25), 1e-12);
  EXPECT_NEAR((far.visualizationParameters().povParameters().eyepoint() -
               (bound.center() + OxVector(0.0, 0.0, 4.0 * bound.radius())))
                  .mag(),
              0.0, 1e-12);
}

TEST(VisualizableStatedSystemEditing, ForwardsToTheStatedSystem) {
  Document document = Document::testObject2();
  // A copy and not a reference, since the merge changes the document it would refer to.
  OxVisualizationParameters const before = document.visualizationParameters();
  ASSERT_TRUE(document.mergeWith(Document::testObject4()));
  EXPECT_EQ(document.statedSystem().system().numberOfManipulators(), 2u);
  EXPECT_EQ(document.statedSystem().state().positionStates().size(), 2u);
  EXPECT_TRUE(document.visualizationParameters() == before) << "merging keeps this document's parameters";

  Document const merged = document;
  // The merged document has manipulators 0 and 1, so 2 is the first index out of range.
  EXPECT_FALSE(document.scaleManipulatorBy(2, 2.0));
  EXPECT_TRUE(document == merged) << "a bad index changes nothing";
  EXPECT_TRUE(document.scaleManipulatorBy(1, 2.0));
  EXPECT_FALSE(document == merged);

  Document surfaces = Document::testObject6();
  OxDataMap colour;
  colour.add("oxShininess", 3.0);
  Document::SurfaceMap map;
  map.add(OxXmlBasicType<std::string>("plain"), colour);
  // Neither this key in the sample nor the good key in a default document finds a shape, and both
  // calls must say so by returning false.
  EXPECT_FALSE(surfaces.setSurfacesByKey(OxShapeStateCacheKey(1, -2, 0), map));
  EXPECT_FALSE(Document().setSurfacesByKey(OxShapeStateCacheKey(0, -2, 0), map));
  // Fatal, because the next line dereferences the shape found by the same key.
  ASSERT_TRUE(surfaces.setSurfacesByKey(OxShapeStateCacheKey(0, -2, 0), map));
  EXPECT_TRUE(surfaces.statedSystem().shapeByKey(OxShapeStateCacheKey(0, -2, 0))->surfaces() == map);
  // A newly made sample still has its own surfaces, so the change did not reach a shape shared
  // between documents. The temporary document lives to the end of the statement, which keeps the
  // pointer valid.
  EXPECT_TRUE(Document::testObject6().statedSystem().shapeByKey(OxShapeStateCacheKey(0, -2, 0))->surfaces() !=
              map);

  Document midpoint = Document::testObject();
  // The same change is made directly on a stated system, which gives the state the document must
  // reach by forwarding.
  OxStatedSystem expected = OxStatedSystem::testObject();
  expected.setToMidpointState();
  midpoint.setToMidpointState();
  EXPECT_TRUE(midpoint.statedSystem().state() == expected.state());
  // Copied by value, because the document it comes from is a temporary that is gone after this
  // line.
  OxManipulatorSystemState const state = Document::testObject().statedSystem().state();
  midpoint.setState(state);
  EXPECT_TRUE(midpoint.statedSystem().state() == state);
}

}  // namespace
