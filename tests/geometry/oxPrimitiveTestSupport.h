#ifndef OX_TESTS_GEOMETRY_OXPRIMITIVETESTSUPPORT_H
#define OX_TESTS_GEOMETRY_OXPRIMITIVETESTSUPPORT_H

// What the primitive tests share beside oxTestShapes.h: the XML round trip
// of a class and a table of segment hits.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "geometry/elements/oxLineSegment.h"
#include "geometry/elements/oxShapePointEvent.h"
#include "oxTestShapes.h"
#include "tests/support/oxSelfTestScratch.h"

namespace oxtest {

/// Write, read into a fresh object, compare; equality, self test and clone.
template <class T>
void expectRoundTrip(T const& sample) {
  std::string buffer;
  ASSERT_TRUE(sample.writeToBuffer(buffer, T::classToken()));
  T copy;
  ASSERT_TRUE(copy.readFromBuffer(buffer)) << buffer;
  EXPECT_TRUE(copy == sample) << buffer;
  EXPECT_TRUE(copy.equality(&sample));
  EXPECT_FALSE(copy.equality(nullptr));
  {
    OxScratchFolder const scratch;
    EXPECT_TRUE(sample.selfTest());
  }
  OxXmlObject* clone = sample.clone();
  EXPECT_TRUE(clone->equality(&sample));
  delete clone;
}

/// A segment cast and what it should record.
struct HitCase {
  char const* name;
  OxVector p0, p1;
  bool hit;
  double distance;
};

/// Casts each segment into a fresh event and checks the record and the
/// shape's segment test.
inline void expectHits(OxShape const& shape, std::vector<HitCase> const& cases) {
  for (HitCase const& k : cases) {
    SCOPED_TRACE(k.name);
    OxShapePointEvent e;
    shape.intersectLineSegment(OxLineSegment(k.p0, k.p1), e);
    EXPECT_EQ(e.isImpacted(), k.hit);
    if (k.hit) {
      EXPECT_NEAR(e.distance(), k.distance, 1e-12);
    }
    EXPECT_EQ(shape.checkIntersect(OxLineSegment(k.p0, k.p1)), k.hit);
  }
}

}  // namespace oxtest

#endif
