/*
 * Checks the value types that carry a shape query: the descriptor with the request, the result
 * with the answer, and the data object that holds one of each. The tests cover defaults, copies,
 * which members equality looks at, and which members a document carries. Shape pointers, link keys
 * and numeric settings stay outside the descriptor's document, so reading must leave them alone. A
 * last table sends each listed class through writing, reading into a new object and comparing.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundCore/oxPrint.h"
#include "geometry/oxGeomTokens.h"
#include "geometry/shapes/oxShapeContainer.h"
#include "geometry/shapes/oxShapeProximityData.h"
#include "geometry/shapes/oxShapeProximityDescriptor.h"
#include "geometry/shapes/oxShapeQueryData.h"
#include "geometry/shapes/oxShapeVector.h"
#include "tests/geometry/oxTestShapes.h"
#include "tests/support/oxSelfTestScratch.h"

namespace {

// Differs from the identity that a descriptor starts with, so a copy or a read that loses it is
// noticed.
OxCoordinateSystemTransformation const theXform(OxVector(1, 2, 3), OxOrientation::testObject());

// Pins the defaults, then shows that the document holds two flags and the processing mode, with
// the flags written as the digits 0 and 1.
TEST(OxShapeQueryDescriptor, DefaultsAndXmlForm) {
  OxShapeQueryDescriptor d;
  EXPECT_TRUE(d.computeDistance());
  EXPECT_FALSE(d.computeIntersectVolume());
  EXPECT_EQ(d.processingMode(), 1u);
  EXPECT_EQ(d.minimumDistance(), 0.0);
  EXPECT_EQ(d.distanceQueryPrecision(), 0u);
  EXPECT_EQ(d.xform(), OxCoordinateSystemTransformation::identity());
  EXPECT_EQ(d.shape1LinkKey(), OxLinkStateCacheKey(0, -1));
  EXPECT_EQ(d.shape2LinkKey(), OxLinkStateCacheKey(0, -1));
  EXPECT_EQ(d.shape1(), nullptr);

  std::string buffer;
  ASSERT_TRUE(d.writeToBuffer(buffer, OxGeom::OxShapeQueryDescriptorToken));
  EXPECT_NE(buffer.find("<computeDistanceFlag>1</computeDistanceFlag>"), std::string::npos) << buffer;
  EXPECT_NE(buffer.find("<computeIntersectionVolumeFlag>0</computeIntersectionVolumeFlag>"),
            std::string::npos);
  EXPECT_NE(buffer.find("<processingMode>1</processingMode>"), std::string::npos);

  // Reading sets the three flags only.
  oxtest::TestBall ball;
  // Every member set below gets a value other than its default. Reading must turn the distance
  // flag from false to true and the mode from 7 to 1, and must leave the other members as they
  // were set.
  OxShapeQueryDescriptor read;
  read.setMinimumDistance(0.5);
  read.setDistanceQueryPrecision(2);
  read.setXform(theXform);
  read.setShape1Pointer(&ball);
  read.setShape2LinkKey(OxLinkStateCacheKey(3, 4));
  read.setComputeDistance(false);
  read.setProcessingMode(7);
  ASSERT_TRUE(read.readFromBuffer(buffer));
  EXPECT_TRUE(read.computeDistance());
  EXPECT_EQ(read.processingMode(), 1u);
  EXPECT_EQ(read.minimumDistance(), 0.5);
  EXPECT_EQ(read.distanceQueryPrecision(), 2u);
  EXPECT_EQ(read.xform(), theXform);
  EXPECT_EQ(read.shape1(), &ball);
  EXPECT_EQ(read.shape2LinkKey(), OxLinkStateCacheKey(3, 4));
  {
    OxScratchFolder const scratch;
    EXPECT_TRUE(d.selfTest());
  }
}

// After a plain copy check, each row changes one member of a copy, and the comparison has to
// notice it.
TEST(OxShapeQueryDescriptor, CopiesCompareEveryMember) {
  OxShapeQueryDescriptor d;
  d.setXform(theXform);
  OxShapeQueryDescriptor copy(d);
  EXPECT_EQ(copy.xform(), theXform);
  EXPECT_EQ(copy, d);
  copy.setXform(OxCoordinateSystemTransformation::identity());
  EXPECT_NE(copy, d);

  oxtest::TestBall a, b;
  struct Case {
    char const* name;
    void (*change)(OxShapeQueryDescriptor&, OxShape const*);
  };
  // Shape 2 is set by assigning through the reference that shape2Pointer returns, while shape 1
  // has a setter. The new link key (0, -2) differs from the default (0, -1) in the link number
  // alone.
  Case const cases[] = {
      {"minimum distance", [](OxShapeQueryDescriptor& x, OxShape const*) { x.setMinimumDistance(1.0); }},
      {"precision", [](OxShapeQueryDescriptor& x, OxShape const*) { x.setDistanceQueryPrecision(1); }},
      {"flag", [](OxShapeQueryDescriptor& x, OxShape const*) { x.setComputeIntersectVolume(true); }},
      {"mode", [](OxShapeQueryDescriptor& x, OxShape const*) { x.setProcessingMode(0); }},
      {"shape 1", [](OxShapeQueryDescriptor& x, OxShape const* s) { x.setShape1Pointer(s); }},
      {"shape 2", [](OxShapeQueryDescriptor& x, OxShape const* s) { x.shape2Pointer() = s; }},
      {"link key 1",
       [](OxShapeQueryDescriptor& x, OxShape const*) { x.setShape1LinkKey(OxLinkStateCacheKey(0, -2)); }},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    OxShapeQueryDescriptor changed(d);
    // The shapes are compared by address: the untouched descriptor holds null, and the changed one
    // the address of a.
    c.change(changed, &a);
    EXPECT_NE(changed, d);
  }

  // Two separate balls show that each pointer goes to its own member.
  OxShapeQueryDescriptor shapes;
  shapes.setShape1Pointer(&a);
  shapes.shape2Pointer() = &b;
  EXPECT_EQ(shapes.shape2(), &b);
  EXPECT_EQ(shapes.shape1(), &a);
}

// Separates documents that make reading fail from those whose odd parts are tolerated.
TEST(OxShapeQueryDescriptor, BadDocuments) {
  std::string const open = "<mn:shapeQueryDescriptor xmlns:mn=\"" + OxGeom::OxGeomNamespace + "\">";
  struct Case {
    char const* name;
    std::string document;
    bool result;
  };
  // An empty or unfinished document gives false. An unknown element, or a number too large even
  // for 64 bits, still gives true, so a true result does not prove that every value was taken
  // over.
  Case const cases[] = {
      {"empty", "", false},
      {"truncated", open + "<mn:processingMode>3</mn:processingMode>", false},
      {"unknown member", open + "<mn:bogus>1</mn:bogus></mn:shapeQueryDescriptor>", true},
      {"huge number",
       open + "<mn:processingMode>99999999999999999999</mn:processingMode></mn:shapeQueryDescriptor>", true},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    OxShapeQueryDescriptor d;
    Ox::PrintCapture capture;
    EXPECT_EQ(d.readFromBuffer(c.document), c.result);
    // None of the documents mentions the distance flag, so it has to keep its default whether
    // reading succeeds or not.
    EXPECT_TRUE(d.computeDistance());
  }
}

// Two results that differ in the collision flag alone are equal, so callers who care about the
// flag must check it themselves. Distance and witness points do count.
TEST(OxShapeQueryResult, CollisionFlagIsNotCompared) {
  OxShapeQueryResult a, b;
  EXPECT_EQ(a.intersectionPoints().size(), 0u);
  // The point list is empty but already has room for the largest number of intersection points.
  EXPECT_GE(a.intersectionPoints().vectorContainer().capacity(), OxMAX_INTERSECTION_POINTS);
  b.setCollisionOccurred(true);
  EXPECT_EQ(a, b);
  b.setDistance(1.0);
  EXPECT_NE(a, b);
  OxShapeQueryResult c;
  c.setWitnessPoint2(OxVector(1, 0, 0));
  EXPECT_NE(a, c);
  OxXmlVectorVector points(2, OxVector(1, 1, 1));
  c.setIntersectionPoints(points);
  c.setIntersectionVolume(0.5);
  OxShapeQueryResult copy(c);
  EXPECT_EQ(copy, c);
  EXPECT_EQ(copy.intersectionPoints(), points);
}

// Setting a part copies it. Changing the stored distance to 1.0 through the returned reference
// leaves the caller's result at 2.5.
TEST(OxShapeQueryData, HoldsItsPartsByValue) {
  OxShapeQueryData data;
  OxShapeQueryResult result;
  result.setDistance(2.5);
  result.setWitnessPoint1(OxVector(1, 2, 3));
  data.setQueryResult(result);
  EXPECT_EQ(data.queryResult(), result);
  data.queryResult().setDistance(1.0);
  EXPECT_EQ(data.queryResult().distance(), 1.0);
  EXPECT_EQ(result.distance(), 2.5);

  OxShapeQueryDescriptor descriptor;
  descriptor.setMinimumDistance(0.1);
  data.setQueryDescriptor(descriptor);
  EXPECT_EQ(data.queryDescriptor(), descriptor);
  OxShapeQueryData copy(data);
  EXPECT_EQ(copy, data);
  // The change goes through the reference into the copy's own descriptor, so the two data objects
  // no longer match.
  copy.queryDescriptor().setDistanceQueryPrecision(3);
  EXPECT_NE(copy, data);
}

// Every XML class of the shape framework: written, read into a fresh object
// of its class, equal.
TEST(ShapeFrameworkXml, EveryClassRoundTrips) {
  struct Case {
    char const* name;
    // Owning the sample makes a row movable but not copyable, which is why the table is walked by
    // reference.
    std::unique_ptr<OxXmlObject> sample;
    OxToken token;
  };
  // Changes the volume flag and the mode from their defaults; otherwise a reader that ignored the
  // document would pass as well.
  OxShapeQueryDescriptor descriptor;
  descriptor.setComputeIntersectVolume(true);
  descriptor.setProcessingMode(4);
  // The proximity descriptor is used with its default keys, because its document carries none and
  // other keys could not come back.
  Case cases[] = {
      {"query descriptor", std::make_unique<OxShapeQueryDescriptor>(descriptor),
       OxGeom::OxShapeQueryDescriptorToken},
      {"query result", std::make_unique<OxShapeQueryResult>(), OxGeom::OxShapeQueryResultToken},
      {"query data", std::make_unique<OxShapeQueryData>(), OxGeom::OxShapeQueryDataToken},
      {"proximity descriptor", std::make_unique<OxShapeProximityDescriptor>(),
       OxGeom::OxShapeProximityDescriptorToken},
      {"proximity data", std::make_unique<OxShapeProximityData>(), OxGeom::OxShapeProximityDataToken},
      {"shape container", std::make_unique<OxShapeContainer>(), OxGeom::OxShapeContainerToken},
      {"sphere container", std::make_unique<OxShapeContainer>(OxShapeContainer::testObject()),
       OxGeom::OxShapeContainerToken},
      {"mesh container", std::make_unique<OxShapeContainer>(OxShapeContainer::testObject2()),
       OxGeom::OxShapeContainerToken},
      {"shape vector", std::make_unique<OxShapeVector>(), OxGeom::OxShapeVectorToken},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string buffer;
    ASSERT_TRUE(c.sample->writeToBuffer(buffer, c.token));
    // newObject hands over a raw pointer that the caller has to delete, so it goes straight into
    // an owner that frees it even when an assertion leaves the test early.
    std::unique_ptr<OxXmlObject> fresh(c.sample->newObject());
    ASSERT_TRUE(fresh->readFromBuffer(buffer));
    EXPECT_TRUE(fresh->equality(c.sample.get()));
    {
      OxScratchFolder const scratch;
      EXPECT_TRUE(c.sample->selfTest());
    }
  }
}

}  // namespace
