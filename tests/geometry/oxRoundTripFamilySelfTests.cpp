// The self tests of the geometry classes whose whole test is the document
// round trip (or, for the classes without a document, assignment and copy):
// one test per class, each from a scratch working folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "geometry/convex/oxBbTreeHeuristic.h"
#include "geometry/convex/oxIntervalEndPoint.h"
#include "geometry/elements/oxShapePointEvent.h"
#include "geometry/oxGeomTokens.h"
#include "geometry/shapes/oxBaseShapeDataCache.h"
#include "geometry/shapes/oxExtentIntersection.h"
#include "geometry/shapes/oxShapeProximityData.h"
#include "geometry/shapes/oxShapeProximityDescriptor.h"
#include "geometry/shapes/oxShapeQueryData.h"
#include "geometry/shapes/oxShapeQueryDescriptor.h"
#include "geometry/shapes/oxShapeQueryResult.h"
#include "geometry/shapes/oxShapeVector.h"
#include "geometry/shapes/oxStateCacheKey.h"
#include "geometry/spatial/oxXmlOrientation.h"
#include "geometry/spatial/oxXmlVector.h"
#include "geometry/spatial/oxXmlVectorVector.h"
#include "tests/support/oxSelfTestScratch.h"

namespace {

using GeometryRoundTripSelfTest = OxSelfTestScratch;
using ProximityDataCache = OxBaseShapeDataCache<OxShapeProximityData>;

std::string fileText(std::string const& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

#define OX_ROUND_TRIP_SELF_TEST(Class) \
  TEST_F(GeometryRoundTripSelfTest, Class) { EXPECT_TRUE(Class().selfTest()); }

OX_ROUND_TRIP_SELF_TEST(OxXmlVector)
OX_ROUND_TRIP_SELF_TEST(OxXmlOrientation)
OX_ROUND_TRIP_SELF_TEST(OxShapePointEvent)
OX_ROUND_TRIP_SELF_TEST(OxShapeVector)
OX_ROUND_TRIP_SELF_TEST(ProximityDataCache)
OX_ROUND_TRIP_SELF_TEST(OxBBTreeHeuristic)
OX_ROUND_TRIP_SELF_TEST(OxExtentIntersection)
OX_ROUND_TRIP_SELF_TEST(OxXmlVectorVector)
OX_ROUND_TRIP_SELF_TEST(OxShapeQueryData)
OX_ROUND_TRIP_SELF_TEST(OxShapeQueryDescriptor)
OX_ROUND_TRIP_SELF_TEST(OxShapeQueryResult)
OX_ROUND_TRIP_SELF_TEST(OxShapeProximityDescriptor)
OX_ROUND_TRIP_SELF_TEST(OxIntervalEndPoint)
OX_ROUND_TRIP_SELF_TEST(OxManipulatorStateCacheKey)
OX_ROUND_TRIP_SELF_TEST(OxLinkStateCacheKey)

/// Each document lands under its class's file name, with the root element
/// that class writes.
TEST_F(GeometryRoundTripSelfTest, DocumentsHaveTheirFileNamesAndRootElements) {
  struct Case {
    char const* file;
    char const* root;
    bool (*run)();
  };
  Case const cases[] = {
      {"OxXmlVector.xml", "linear", [] { return OxXmlVector().selfTest(); }},
      {"OxXmlOrientation.xml", "orientation", [] { return OxXmlOrientation().selfTest(); }},
      {"OxShapePointEvent.xml", "shapePointEvent", [] { return OxShapePointEvent().selfTest(); }},
      {"OxBaseShapeDataCache.xml", "closestPointCache", [] { return ProximityDataCache().selfTest(); }},
      {"OxBBTreeHeuristic.xml", "bbTreeHeuristic", [] { return OxBBTreeHeuristic().selfTest(); }},
      {"OxExtentIntersection.xml", "extentIntersection", [] { return OxExtentIntersection().selfTest(); }},
      {"OxXmlVectorVector.xml", "vectorType", [] { return OxXmlVectorVector().selfTest(); }},
      {"OxShapeQueryData.xml", "shapeQueryData", [] { return OxShapeQueryData().selfTest(); }},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.file);
    ASSERT_TRUE(c.run());
    std::string const text = fileText(std::string("selfTest/") + c.file);
    // The root element is the first element after the declaration.
    std::size_t const open = text.find('<', text.find("?>"));
    ASSERT_NE(open, std::string::npos);
    std::string const head = text.substr(open + 1, text.find_first_of(" >/", open) - open - 1);
    EXPECT_EQ(head.substr(head.find(':') + 1), c.root) << head;
  }
}

/// A stale document of another content under the file name is replaced by the
/// new write before it is read.
TEST_F(GeometryRoundTripSelfTest, AStaleDocumentIsOverwritten) {
  std::filesystem::create_directories("selfTest");
  OxShapePointEvent stale;
  ASSERT_TRUE(stale.writeToFilePlain("selfTest/OxShapePointEvent.xml", OxGeom::OxShapeVectorToken));
  EXPECT_TRUE(OxShapePointEvent().selfTest());
  OxShapePointEvent back;
  ASSERT_TRUE(back.readFromFilePlain("selfTest/OxShapePointEvent.xml"));
  EXPECT_TRUE(back == OxShapePointEvent::testObject());
}

/// The query records now really run their round trip: a query record whose
/// reading lost a member would fail.
TEST_F(GeometryRoundTripSelfTest, QueryRecordsWriteTheirDocuments) {
  EXPECT_TRUE(OxShapeQueryDescriptor().selfTest());
  EXPECT_TRUE(OxShapeQueryResult().selfTest());
  EXPECT_TRUE(std::filesystem::is_regular_file("selfTest/OxShapeQueryDescriptor.xml"));
  EXPECT_TRUE(std::filesystem::is_regular_file("selfTest/OxShapeQueryResult.xml"));
}

}  // namespace
