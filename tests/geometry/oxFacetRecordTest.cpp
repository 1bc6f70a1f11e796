#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "foundCore/oxPrint.h"
#include "geometry/meshes/oxPolygon.h"
#include "geometry/meshes/oxPolygonWithKey.h"
#include "geometry/meshes/oxTriangle.h"
#include "geometry/oxGeomTokens.h"
#include "geometry/spatial/oxXmlVectorVector.h"
#include "tests/support/oxSelfTestScratch.h"
#include "xml/oxXmlObjectVisitor.h"
#include "xml/oxXmlReader.h"
#include "xml/oxXmlVectorType.h"

namespace {

OxToken const theRoot = OxGeom::OxGeomNamespace + "facet";

/// Reads `object` from the root element of `text`; reports the read's result,
/// the reader's next event and the messages.
struct ReadResult {
  bool ok;
  int nextEvent;
  std::string messages;
};

ReadResult readRoot(OxXmlObject& object, std::string const& text) {
  std::istringstream in(text);
  Ox::PrintCapture capture;
  OxXmlReader reader("buffer", in);
  reader.readXml();
  bool const ok = object.read(reader);
  int const next = reader.readXml();
  return {ok, next, capture.text()};
}

std::string written(OxXmlObject const& object) {
  std::string text;
  EXPECT_TRUE(object.writeToBuffer(text, theRoot));
  return text;
}

OxPolygonWithKey richPolygon() {
  OxPolygonWithKey p;
  p.setPointIndices(5, 10u, 11u, 12u, 13u, 1234u);
  p.setNormalIndices(5, 0u, 1u, 2u, 3u, 4u);
  p.setRasterMapIndices(5, 7u, 8u, 9u, 4000000000u, 0u);
  p.setSurfaceKey("Bounding");
  return p;
}

/// The facet records: round trip alone and inside a vector, object protocol.
template <class T>
class FacetRecordTypes : public ::testing::Test {};
using Types = ::testing::Types<OxPolygon, OxPolygonWithKey, OxTriangle>;
TYPED_TEST_SUITE(FacetRecordTypes, Types);

TYPED_TEST(FacetRecordTypes, RoundTripAndObjectProtocol) {
  TypeParam const sample = TypeParam::testObject();
  std::string const text = written(sample);
  TypeParam back;
  ASSERT_TRUE(back.readFromBuffer(text));
  EXPECT_TRUE(back == sample) << text;
  {
    OxScratchFolder const scratch;
    EXPECT_TRUE(sample.selfTest());
  }

  OxXmlVectorType<TypeParam> list;
  list.pushBack(sample);
  list.pushBack(TypeParam());
  list.pushBack(sample);
  std::string listText;
  ASSERT_TRUE(list.writeToBuffer(listText, theRoot));
  OxXmlVectorType<TypeParam> listBack;
  ASSERT_TRUE(listBack.readFromBuffer(listText));
  EXPECT_TRUE(listBack == list) << listText;

  std::unique_ptr<OxXmlObject> clone(sample.clone());
  EXPECT_TRUE(sample.equality(clone.get()));
  std::unique_ptr<OxXmlObject> fresh(sample.newObject());
  EXPECT_TRUE(TypeParam::nullObject().equality(fresh.get()));
  EXPECT_FALSE(sample.equality(fresh.get()));
  EXPECT_FALSE(sample.equality(nullptr));

  Ox::PrintCapture quiet;
  EXPECT_FALSE(back.readFromBuffer(""));
  EXPECT_FALSE(back.readFromBuffer(text.substr(0, text.size() / 2)));
}

TEST(Polygon, RichPolygonRoundTripsWithKeyAndLargeIndices) {
  OxPolygonWithKey const p = richPolygon();
  std::string const text = written(p);
  OxPolygonWithKey back;
  ASSERT_TRUE(back.readFromBuffer(text)) << text;
  EXPECT_TRUE(back == p) << text;
  EXPECT_EQ(back.rasterMapIndex(3), 4000000000u);
  EXPECT_LT(text.find("surfaceKey"), text.find("pointIndices")) << text;
  EXPECT_NE(text.find(">Bounding<"), std::string::npos) << text;
}

TEST(Polygon, CompactFormIsExact) {
  std::string const text = written(OxPolygon::testObject());
  EXPECT_NE(text.find("pointIndices size=\"3\">  3   4   5</"), std::string::npos) << text;
  EXPECT_NE(text.find("normalIndices size=\"0\"/>"), std::string::npos) << text;
  EXPECT_NE(text.find("rasterMapPointIndices size=\"0\"/>"), std::string::npos) << text;
  EXPECT_LT(text.find("pointIndices"), text.find("normalIndices"));
  EXPECT_LT(text.find("normalIndices"), text.find("rasterMapPointIndices"));

  OxPolygon wide;
  wide.setPointIndices(2, 1234u, 7u);
  EXPECT_NE(written(wide).find(">1234   7<"), std::string::npos) << written(wide);

  std::string const empty = written(OxPolygon());
  EXPECT_NE(empty.find("pointIndices size=\"0\"/>"), std::string::npos) << empty;
  OxPolygon back = OxPolygon::testObject();
  ASSERT_TRUE(back.readFromBuffer(empty));
  EXPECT_TRUE(back == OxPolygon());
}

TEST(Polygon, ReadingSizeZeroEmptiesTheList) {
  OxPolygon p = OxPolygon::testObject();
  p.setNormalIndices(3, 1u, 1u, 1u);
  std::string const text =
      "<facet><pointIndices size=\"2\">8 9</pointIndices><normalIndices size=\"0\"/>"
      "<rasterMapPointIndices size=\"0\"/></facet>";
  ReadResult const r = readRoot(p, text);
  EXPECT_TRUE(r.ok) << r.messages;
  EXPECT_EQ(r.messages, "");
  EXPECT_EQ(p.numPoints(), 2u);
  EXPECT_EQ(p.pointIndex(1), 9u);
  EXPECT_EQ(p.numNormals(), 0u);
}

TEST(PolygonWithKey, KeyOfTwoWordsReadsAsTheFirst) {
  OxPolygonWithKey p = OxPolygonWithKey::testObject();
  p.setSurfaceKey("two words");
  OxPolygonWithKey back;
  ASSERT_TRUE(back.readFromBuffer(written(p)));
  EXPECT_EQ(back.surfaceKey(), "two");

  p.setSurfaceKey("");
  std::string const text = written(p);
  EXPECT_EQ(text.find("surfaceKey/>"), std::string::npos) << text;
  back.setSurfaceKey("old");
  ASSERT_TRUE(back.readFromBuffer(text));
  EXPECT_EQ(back.surfaceKey(), "");
}

TEST(PolygonWithKey, AssignmentFromAPolygonDropsTheKey) {
  OxPolygonWithKey p = richPolygon();
  p = OxPolygon::testObject();
  EXPECT_EQ(p.surfaceKey(), "");
  EXPECT_EQ(p.numPoints(), 3u);
  EXPECT_EQ(p.numRasterPoints(), 0u);
  p = richPolygon();
  p.clear();
  EXPECT_TRUE(p == OxPolygonWithKey());
  // A polygon with key compares as a polygon through the polygon's equality.
  OxPolygonWithKey const keyed = OxPolygonWithKey::testObject();
  EXPECT_TRUE(OxPolygon::testObject().equality(&keyed));
  EXPECT_FALSE(keyed.equality(std::unique_ptr<OxXmlObject>(OxPolygon::testObject().clone()).get()));
}

TEST(Polygon, IndexListOperations) {
  OxPolygon p;
  p.setNormalIndices(5, 1u, 2u, 3u, 4u, 5u);
  p.setNormalIndices(3, 7u, 8u, 9u);
  EXPECT_EQ(p.numNormals(), 3u);
  EXPECT_EQ(p.normalIndex(2), 9u);

  for (unsigned int i = 0; i < 70; ++i) p.addPointIndex(i);
  EXPECT_EQ(p.numPoints(), 70u);
  EXPECT_EQ(p.pointIndex(69), 69u);

  p.setRasterMapIndices(2, 4u, 5u);
  OxXmlVectorVector points(3);
  p.setPointCollectionPointer(&points);
  p.clearIndices();
  EXPECT_EQ(p.numPoints(), 0u);
  EXPECT_EQ(p.numNormals(), 0u);
  EXPECT_EQ(p.numRasterPoints(), 2u);
  p.clear();
  EXPECT_EQ(p.numRasterPoints(), 0u);
  EXPECT_EQ(p.pointCollectionPointer(), nullptr);
}

/// A polygon whose three lists hold n, n + 1 and n + 2 entries from `base`
/// on: one list or another crosses the length a record holds in place.
OxPolygon polygonOfLength(unsigned int n, unsigned int base) {
  OxPolygon p;
  for (unsigned int k = 0; k < n; ++k) p.addPointIndex(base + k);
  for (unsigned int k = 0; k < n + 1; ++k) p.addNormalIndex(base + 100 + k);
  for (unsigned int k = 0; k < n + 2; ++k) p.addRasterMapPointIndex(base + 200 + k);
  return p;
}

bool holdsLength(OxPolygon const& p, unsigned int n, unsigned int base) {
  bool ok = p.numPoints() == n && p.numNormals() == n + 1 && p.numRasterPoints() == n + 2;
  for (unsigned int k = 0; ok && k < n; ++k) ok = p.pointIndex(k) == base + k;
  for (unsigned int k = 0; ok && k < n + 1; ++k) ok = p.normalIndex(k) == base + 100 + k;
  for (unsigned int k = 0; ok && k < n + 2; ++k) ok = p.rasterMapIndex(k) == base + 200 + k;
  return ok;
}

TEST(Polygon, ListsShortAndLongSurviveCopiesMovesAndGrowth) {
  unsigned int const lengths[] = {0, 1, 2, 3, 4, 5, 9};
  for (unsigned int n : lengths) {
    SCOPED_TRACE("length " + std::to_string(n));
    OxPolygon const source = polygonOfLength(n, 1000);
    OxPolygon copied(source);
    EXPECT_TRUE(holdsLength(copied, n, 1000));
    OxPolygon moved(std::move(copied));
    EXPECT_TRUE(holdsLength(moved, n, 1000));
    EXPECT_EQ(copied.numPoints() + copied.numNormals() + copied.numRasterPoints(), 0u);
    copied.addPointIndex(7);
    EXPECT_EQ(copied.pointIndex(0), 7u);
    for (unsigned int m : lengths) {
      SCOPED_TRACE("onto length " + std::to_string(m));
      OxPolygon target = polygonOfLength(m, 5000);
      target = source;
      EXPECT_TRUE(holdsLength(target, n, 1000));
      EXPECT_TRUE(target == source);
      OxPolygon other = polygonOfLength(m, 5000);
      target = std::move(other);
      EXPECT_TRUE(holdsLength(target, m, 5000));
      // Growing one entry at a time past the record's own room.
      target.addPointIndex(42);
      EXPECT_EQ(target.pointIndex(m), 42u);
      EXPECT_EQ(target.numPoints(), m + 1);
    }
    OxPolygon& same = moved;
    moved = same;
    EXPECT_TRUE(holdsLength(moved, n, 1000));
  }
  // A vector that reallocates moves its records: each keeps its own entries.
  std::vector<OxPolygon> grown;
  for (unsigned int i = 0; i < 40; ++i) grown.push_back(polygonOfLength(i % 7, 10 * i));
  for (unsigned int i = 0; i < 40; ++i) EXPECT_TRUE(holdsLength(grown[i], i % 7, 10 * i)) << i;
}

TEST(Polygon, TriangleIndicesSetAsListsClearedAndRefilled) {
  // Against clearing both lists and adding three indices to each, on lists
  // of every length: in the record's own slots, on the heap, read from XML
  // (heap storage of exactly its size) and grown past it; then used on.
  std::mt19937 random(17);
  unsigned int const lengths[] = {0, 1, 2, 3, 4, 5, 9};
  for (unsigned int n : lengths)
    for (int fromXml = 0; fromXml < 2; ++fromXml) {
      SCOPED_TRACE("length " + std::to_string(n) + (fromXml ? " read" : " built"));
      OxPolygon start = polygonOfLength(n, 1000);
      if (fromXml) {
        OxPolygon read;
        ASSERT_TRUE(readRoot(read, written(start)).ok);
        start = read;
      }
      unsigned int corners[6];
      for (unsigned int& c : corners) c = random() % 100000;
      OxPolygon ours = start;
      ours.setTriangleIndices(corners[0], corners[1], corners[2], corners[3], corners[4], corners[5]);
      OxPolygon theirs = start;
      theirs.clearPointIndices();
      theirs.clearNormalIndices();
      for (int k = 0; k < 3; ++k) theirs.addPointIndex(corners[k]);
      for (int k = 3; k < 6; ++k) theirs.addNormalIndex(corners[k]);
      EXPECT_TRUE(ours == theirs);
      EXPECT_EQ(written(ours), written(theirs));
      EXPECT_EQ(ours.numRasterPoints(), n + 2);
      for (unsigned int i = 0; i < 6; ++i) ours.addPointIndex(i), theirs.addPointIndex(i);
      ours.addNormalIndex(8), theirs.addNormalIndex(8);
      EXPECT_TRUE(ours == theirs);
      OxPolygon const copied(ours);
      EXPECT_TRUE(copied == theirs);
    }
}

TEST(Polygon, CountsBeyondSixteenBitsAreRefused) {
  OxPolygon p;
  for (unsigned int i = 0; i < 65535; ++i) p.addPointIndex(i);
  {
    Ox::PrintCapture capture;
    p.addPointIndex(99);
    EXPECT_EQ(capture.text(), "OxPolygon::addPointIndex(): 65536 indices, more than 65535\n");
  }
  EXPECT_EQ(p.numPoints(), 65535u);
  EXPECT_EQ(p.pointIndex(65534), 65534u);

  OxPolygon q = OxPolygon::testObject();
  Ox::PrintCapture capture;
  q.reservePointIndices(70000);
  q.setNormalIndices(70000);
  EXPECT_EQ(capture.count(), 2);
  EXPECT_TRUE(q == OxPolygon::testObject());
}

TEST(Polygon, Triangulize) {
  OxPolygon p;
  p.setPointIndices(4, 10u, 11u, 12u, 13u);
  p.setNormalIndices(4, 30u, 31u, 32u, 33u);
  OxXmlVectorType<OxTriangle> triangles;
  ASSERT_TRUE(p.triangulize(triangles));
  ASSERT_EQ(triangles.size(), 2u);
  // The fan (0, 1, 2), (0, 2, 3): normal indices follow the vertices.
  unsigned const fan[2][3] = {{0, 1, 2}, {0, 2, 3}};
  for (unsigned t = 0; t < 2; ++t)
    for (unsigned k = 0; k < 3; ++k) {
      SCOPED_TRACE(testing::Message() << "triangle " << t << " corner " << k);
      EXPECT_EQ(triangles[t].pointIndex(k), 10u + fan[t][k]);
      EXPECT_EQ(triangles[t].normalIndex(k), 30u + fan[t][k]);
    }
  EXPECT_EQ(triangles[0].pointIndex(0), 10u);
  EXPECT_EQ(triangles[0].pointIndex(2), 12u);
  EXPECT_EQ(triangles[1].pointIndex(1), 12u);
  EXPECT_EQ(triangles[1].pointIndex(2), 13u);
  EXPECT_EQ(triangles[1].rasterMapIndex(2), 0u);

  p.setRasterMapIndices(4, 20u, 21u, 22u, 23u);
  ASSERT_TRUE(p.triangulize(triangles));
  ASSERT_EQ(triangles.size(), 4u);
  EXPECT_EQ(triangles[3].rasterMapIndex(2), 23u);

  struct Case {
    char const* name;
    unsigned int normals, rasters;
  };
  for (Case const c : {Case{"three normals", 3, 0}, Case{"two raster indices", 4, 2}}) {
    SCOPED_TRACE(c.name);
    OxPolygon bad;
    bad.setPointIndices(4, 10u, 11u, 12u, 13u);
    for (unsigned int i = 0; i < c.normals; ++i) bad.addNormalIndex(0);
    for (unsigned int i = 0; i < c.rasters; ++i) bad.addRasterMapPointIndex(0);
    Ox::PrintCapture capture;
    EXPECT_FALSE(bad.triangulize(triangles));
    EXPECT_EQ(capture.text(), "OxPolygon::triangulize not enough normal or texture indices\n");
    EXPECT_EQ(triangles.size(), 4u);
  }
}

TEST(Polygon, LeftRotateVertices) {
  OxPolygon p;
  p.setPointIndices(4, 1u, 2u, 3u, 4u);
  p.leftRotateVertices(1);
  EXPECT_EQ(p.pointIndex(0), 2u);
  EXPECT_EQ(p.pointIndex(3), 1u);
  OxPolygon const before = p;
  p.leftRotateVertices(4);
  EXPECT_TRUE(p == before);

  OxPolygon q;
  q.setPointIndices(5, 0u, 1u, 2u, 3u, 4u);
  q.setNormalIndices(3, 7u, 8u, 9u);
  q.leftRotateVertices(3);
  EXPECT_EQ(q.pointIndex(0), 3u);
  EXPECT_EQ(q.pointIndex(2), 0u);
  EXPECT_EQ(q.normalIndex(0), 7u);
}

TEST(Polygon, NormalsAndPlane) {
  OxXmlVectorVector points;
  points.pushBack(OxVector(0, 0, 0));
  points.pushBack(OxVector(1, 0, 0));
  points.pushBack(OxVector(0, 1, 0));
  OxPolygon p;
  p.setPointIndices(3, 0u, 1u, 2u);
  OxVector normal;
  ASSERT_TRUE(p.calculateNormal(points, normal, 6));
  EXPECT_EQ(normal, OxVector(0, 0, 1));
  EXPECT_EQ(p.numNormals(), 3u);
  EXPECT_EQ(p.normalIndex(2), 6u);

  p.setNormalIndices(3, 0u, 1u, 4u);
  EXPECT_FALSE(p.normalValid(4));
  p.setNormalIndices(3, 0u, 1u, 3u);
  EXPECT_TRUE(p.normalValid(4));
  EXPECT_TRUE(OxPolygon().normalValid(0));

  {
    Ox::PrintCapture capture;
    OxPolygon far;
    far.setPointIndices(3, 0u, 1u, 5u);
    EXPECT_FALSE(far.calculateNormal(points, normal, 0));
    EXPECT_EQ(capture.text(), "OxPolygon::calculateNormal point index out of bound: 3\t0\t1\t5\n");
    capture.clear();
    OxXmlVectorVector two(2);
    EXPECT_FALSE(p.calculateNormal(two, normal, 0));
    EXPECT_EQ(capture.text(), "OxPolygon::calculateNormal less than 3 points\n");
    capture.clear();
    EXPECT_EQ(p.plane(), OxPlane());
    EXPECT_EQ(capture.text(), "OxPolygon::plane -->m_pPointCollection NULL\n");
    capture.clear();
    EXPECT_EQ(p.point(0), OxVector::zeroVector());
    EXPECT_EQ(capture.text(), "OxPolygon::point-->m_pPointCollection NULL\n");
    capture.clear();
    far.setPointCollectionPointer(&points);
    EXPECT_EQ(far.point(2), OxVector::zeroVector());
    EXPECT_EQ(far.point(3), OxVector::zeroVector());
    EXPECT_EQ(capture.text(), "OxPolygon::point-->invalid index\nOxPolygon::point-->invalid index\n");
  }
  p.setPointCollectionPointer(&points);
  OxPlane const plane = p.plane();
  EXPECT_EQ(plane.basePoint(), OxVector(0, 0, 0));
  EXPECT_EQ(plane.normal(), OxVector(0, 0, 1));

  OxXmlVectorVector other(3);
  OxPolygon q = p;
  q.setPointCollectionPointer(&other);
  EXPECT_TRUE(p == q);
}

TEST(FacetRecords, SchemaDescribesTheIndexElements) {
  std::filesystem::create_directories("schema");
  OxXmlVectorType<OxPolygonWithKey> list;
  list.pushBack(OxPolygonWithKey::testObject());
  ASSERT_TRUE(list.writeToFilePlain("schema/facets.xml", theRoot));
  std::string all;
  for (auto const& entry : std::filesystem::directory_iterator("schema")) {
    if (entry.path().extension() != ".xsd") continue;
    std::ifstream in(entry.path());
    std::stringstream text;
    text << in.rdbuf();
    all += text.str();
  }
  for (char const* name :
       {"pointIndices", "normalIndices", "rasterMapPointIndices", "surfaceKey", "unsignedShort"})
    EXPECT_NE(all.find(name), std::string::npos) << name << "\n" << all;
  OxXmlVectorType<OxPolygonWithKey> back;
  ASSERT_TRUE(back.readFromFile("schema/facets.xml"));
  EXPECT_TRUE(back == list);
}

TEST(Polygon, DumpWritesVertexAndNormalIndices) {
  std::filesystem::create_directories("out");
  OxXmlVectorType<OxPolygon> polygons;
  OxPolygon p;
  p.setPointIndices(3, 0u, 1u, 2u);
  p.setNormalIndices(3, 0u, 0u, 0u);
  polygons.pushBack(p);
  p.setPointIndices(3, 0u, 2u, 3u);
  p.setNormalIndices(3, 1u, 1u, 1u);
  polygons.pushBack(p);
  ASSERT_TRUE(OxPolygon::dump(polygons, "out/mesh.m"));
  std::ifstream in("out/mesh.m");
  std::stringstream all;
  all << in.rdbuf();
  EXPECT_EQ(all.str(), "mesh=[...\n0 1 2 \n0 2 3 \n]\n\n normalIndex = [ ...\n0 0 0 \n1 1 1 \n]\n");
  ASSERT_TRUE(OxPolygon::dump(polygons, "out/plain"));
  std::ifstream plain("out/plain");
  std::string first;
  std::getline(plain, first);
  EXPECT_EQ(first, "plain=[...");
  EXPECT_FALSE(OxPolygon::dump(polygons, "no/such/folder/mesh.m"));
}

/// Collects what the visitor hands to its hook.
class RecordingVisitor : public OxXmlObjectVisitor {
public:
  bool processObject() override {
    steps.push_back(std::vector<std::string>(descriptions.begin(), descriptions.end()));
    depths.push_back(depthStack.size());
    return true;
  }
  std::vector<std::vector<std::string>> steps;
  std::vector<std::size_t> depths;
};

TEST(Polygon, VisitorDescribesTheThreeLists) {
  OxPolygonWithKey p = OxPolygonWithKey::testObject();
  p.setNormalIndices(3, 0u, 0u, 1u);
  RecordingVisitor visitor;
  p.accept(&visitor);
  ASSERT_EQ(visitor.steps.size(), 4u);
  EXPECT_EQ(visitor.steps[0].size(), 2u);
  EXPECT_NE(visitor.steps[0][0].find("OxPolygon"), std::string::npos);
  EXPECT_EQ(visitor.steps[1], (std::vector<std::string>{"pointIndices (3)", "point indices", "3 4 5"}));
  EXPECT_EQ(visitor.steps[2], (std::vector<std::string>{"normalIndices (3)", "normal indices", "0 0 1"}));
  EXPECT_EQ(visitor.steps[3],
            (std::vector<std::string>{"rasterMapPointIndices (0)", "rastermap indices", ""}));
  EXPECT_EQ(visitor.depths[0], 0u);
  EXPECT_EQ(visitor.depths[1], 1u);
}

TEST(Triangle, CompactFormAndReading) {
  std::string const text = written(OxTriangle());
  EXPECT_NE(text.find("pointIndices size=\"3\">  0   0   0</"), std::string::npos) << text;
  EXPECT_NE(text.find("rasterMapPointIndices size=\"3\">  0   0   0</"), std::string::npos) << text;

  OxTriangle t;
  ReadResult const r = readRoot(t,
                                "<facet><pointIndices size=\"4\">1 2 3 4</pointIndices>"
                                "<normalIndices size=\"1\">5 6 7</normalIndices>"
                                "<rasterMapPointIndices>8 9 10</rasterMapPointIndices></facet><after/>");
  EXPECT_TRUE(r.ok) << r.messages;
  EXPECT_EQ(r.nextEvent, 3);
  EXPECT_EQ(t.pointIndex(2), 3u);
  EXPECT_EQ(t.normalIndex(0), 5u);
  EXPECT_EQ(t.rasterMapIndex(2), 10u);
}

TEST(Triangle, IndexAccessorsAndPoint) {
  OxTriangle t = OxTriangle::testObject();
  Ox::PrintCapture capture;
  EXPECT_EQ(t.pointIndex(3), 0u);
  EXPECT_EQ(t.normalIndex(3), 0u);
  EXPECT_EQ(t.rasterMapIndex(5), 0u);
  EXPECT_EQ(capture.text(),
            "OxTriangle::pointIndex out of bound.OxTriangle::normalIndex out of bound."
            "OxTriangle::rasterMapIndex out of bound.");
  capture.clear();
  EXPECT_EQ(t.point(0), OxVector::zeroVector());
  EXPECT_EQ(capture.text(), "OxTriangle::point-->m_pPointCollection NULL");
  capture.clear();
  OxXmlVectorVector points(4, OxVector(1, 2, 3));
  t.setPointCollectionPointer(&points);
  EXPECT_EQ(t.point(0), OxVector(1, 2, 3));
  EXPECT_EQ(t.point(1), OxVector::zeroVector());
  EXPECT_EQ(capture.text(), "OxTriangle::point-->invalid index");
  capture.clear();
  t.setPointIndices(2, 1, 0);
  EXPECT_EQ(t.point(7), OxVector(1, 2, 3));
  EXPECT_EQ(capture.text(), "OxTriangle::pointIndex out of bound.OxTriangle::pointIndex out of bound.");
}

TEST(Triangle, AssignmentFromPolygonWithKey) {
  OxXmlVectorVector points(11);
  OxPolygonWithKey p;
  p.setPointIndices(4, 7u, 8u, 9u, 10u);
  p.setNormalIndices(2, 1u, 2u);
  p.setPointCollectionPointer(&points);
  OxTriangle t;
  t.setNormalIndices(5, 5, 5);
  t.setRasterMapIndices(4, 4, 4);
  t = p;
  EXPECT_EQ(t.pointIndex(0), 7u);
  EXPECT_EQ(t.pointIndex(2), 9u);
  EXPECT_EQ(t.normalIndex(0), 1u);
  EXPECT_EQ(t.normalIndex(1), 2u);
  EXPECT_EQ(t.normalIndex(2), 5u);
  EXPECT_EQ(t.rasterMapIndex(0), 4u);
  EXPECT_EQ(t.pointCollectionPointer(), &points);

  OxPolygonWithKey two;
  two.setPointIndices(2, 1u, 2u);
  OxXmlVectorVector other(3);
  two.setPointCollectionPointer(&other);
  OxTriangle const before = t;
  Ox::PrintCapture capture;
  t = two;
  EXPECT_EQ(capture.text(), "OxTriangle::operator= polygon has less than 3 vert");
  EXPECT_TRUE(t == before);
  EXPECT_EQ(t.pointCollectionPointer(), &other);
}

TEST(Triangle, NormalsAndPlane) {
  OxXmlVectorVector points;
  points.pushBack(OxVector(0, 0, 0));
  points.pushBack(OxVector(1, 0, 0));
  points.pushBack(OxVector(0, 1, 0));
  OxTriangle t;
  t.setPointIndices(0, 1, 2);
  OxVector normal;
  ASSERT_TRUE(t.calculateNormal(points, normal, 4));
  EXPECT_EQ(normal, OxVector(0, 0, 1));
  EXPECT_EQ(t.normalIndex(1), 4u);
  EXPECT_EQ(t.calculateNormalOfTriangle(points[0], points[1], points[2]), normal);
  t.setNormalIndices(0, 1, 3);
  EXPECT_FALSE(t.normalValid(3));
  t.setNormalIndices(0, 1, 2);
  EXPECT_TRUE(t.normalValid(3));

  OxTriangle bad;
  bad.setPointIndices(0, 1, 3);
  {
    Ox::PrintCapture capture;
    EXPECT_FALSE(bad.calculateNormal(points, normal, 9));
    EXPECT_EQ(capture.text(), "OxTriangle::calculateNormal point index out of bound");
    EXPECT_EQ(bad.normalIndex(0), 0u);
    capture.clear();
    EXPECT_EQ(bad.plane(), OxPlane());
    EXPECT_EQ(capture.text(), "OxTriangle::plane -->m_pPointCollection NULL");
  }
  t.setPointCollectionPointer(&points);
  EXPECT_EQ(t.plane().normal(), OxVector(0, 0, 1));
  OxXmlVectorVector other(3);
  OxTriangle u = t;
  u.setPointCollectionPointer(&other);
  EXPECT_TRUE(u == t);
}

/// Hostile and broken documents: each is refused with a message, leaves the
/// record as it was, and leaves the reader after the record's element.
TEST(FacetRecords, HostileDocumentsAreRefused) {
  struct Case {
    char const* name;
    char const* body;  // the record's children
    char const* message;
  };
  Case const cases[] = {
      {"count beyond 16 bits", "<pointIndices size=\"70000\">1 2 3</pointIndices>", "more than 65535"},
      {"count far beyond", "<pointIndices size=\"99999999999999\">1</pointIndices>", "bad size"},
      {"negative count", "<pointIndices size=\"-3\">1 2 3</pointIndices>", "bad size"},
      {"fewer entries than the count", "<pointIndices size=\"5\">1 2 3</pointIndices>",
       "expected 5 indices, got 3"},
      {"word that is no index", "<pointIndices size=\"3\">1 x 3</pointIndices>", "bad index \"x\""},
      {"index beyond 32 bits", "<pointIndices size=\"1\">4294967296</pointIndices>", "bad index"},
      {"nested element", "<pointIndices size=\"1\"><a>1</a></pointIndices>", "unexpected element a"},
      {"empty element with a count", "<pointIndices size=\"2\"/>", "expected 2 indices, got 0"},
      {"missing lists", "<pointIndices size=\"1\">1</pointIndices>", "expected an index element"},
  };
  std::string const tail = "<normalIndices size=\"0\"/><rasterMapPointIndices size=\"0\"/>";
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    std::string const body = std::string(c.body) + (std::string(c.name) == "missing lists" ? "" : tail);
    std::string const document = "<list><facet>" + body + "</facet><after/></list>";
    {
      OxPolygon p = OxPolygon::testObject();
      std::istringstream in(document);
      Ox::PrintCapture capture;
      OxXmlReader reader("buffer", in);
      reader.readXml();
      reader.readXml();
      EXPECT_FALSE(p.read(reader));
      EXPECT_NE(capture.text().find(c.message), std::string::npos) << capture.text();
      EXPECT_EQ(capture.lastType(), 4);
      EXPECT_TRUE(p == OxPolygon::testObject());
      EXPECT_EQ(reader.readXml(), 3);
      EXPECT_EQ(reader.element().localName(), "after");
    }
  }
  // A triangle needs three entries in each list.
  OxTriangle t = OxTriangle::testObject();
  ReadResult const r = readRoot(t, "<facet><pointIndices size=\"3\">1 2</pointIndices>" + tail + "</facet>");
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.messages.find("OxTriangle::readIndexArray(): pointIndices: expected 3 indices, got 2"),
            std::string::npos)
      << r.messages;
  EXPECT_TRUE(t == OxTriangle::testObject());

  // Content in place of the lists, and a document cut inside the record.
  OxPolygonWithKey k = OxPolygonWithKey::testObject();
  EXPECT_FALSE(readRoot(k, "<facet>garbage</facet>").ok);
  EXPECT_FALSE(readRoot(k, "<facet><surfaceKey>a</surfaceKey><pointIndices size=\"3\">1 2").ok);
  EXPECT_TRUE(k == OxPolygonWithKey::testObject());

  // A key that holds an element or nothing readable.
  for (char const* key : {"<surfaceKey><b>x</b></surfaceKey>", "<surfaceKey><b/></surfaceKey>"}) {
    SCOPED_TRACE(key);
    OxPolygonWithKey keyed = OxPolygonWithKey::testObject();
    std::istringstream in(std::string("<list><facet>") + key + "<pointIndices size=\"1\">1</pointIndices>" +
                          tail + "</facet><after/></list>");
    Ox::PrintCapture capture;
    OxXmlReader reader("buffer", in);
    reader.readXml();
    reader.readXml();
    EXPECT_FALSE(keyed.read(reader));
    EXPECT_NE(capture.text().find("OxPolygonWithKey::read(): the surface key holds no text"),
              std::string::npos)
        << capture.text();
    EXPECT_TRUE(keyed == OxPolygonWithKey::testObject());
    EXPECT_EQ(reader.readXml(), 3);
    EXPECT_EQ(reader.element().localName(), "after");
  }

  // Inside a vector the refused record stays default in its place, the
  // others are read, and the vector's read fails.
  OxXmlVectorType<OxPolygon> list;
  Ox::PrintCapture quiet;
  EXPECT_FALSE(list.readFromBuffer("<list><element><pointIndices size=\"1\">zz</pointIndices>" + tail +
                                   "</element><element><pointIndices size=\"1\">4</pointIndices>" + tail +
                                   "</element></list>"));
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].numPoints(), 0u);
  ASSERT_EQ(list[1].numPoints(), 1u);
  EXPECT_EQ(list[1].pointIndex(0), 4u);
}

}  // namespace
