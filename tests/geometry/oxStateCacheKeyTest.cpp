/*
 * Checks the three nested cache keys as plain values: construction, samples, setters, comparison
 * and copying. A shape key is also a link key, and a link key is also a manipulator key, so the
 * tests look at one object through several static types.
 */
#include <gtest/gtest.h>

#include "geometry/shapes/oxStateCacheKey.h"

namespace {

using ManipKey = OxManipulatorStateCacheKey;
using LinkKey = OxLinkStateCacheKey;
using ShapeKey = OxShapeStateCacheKey;

TEST(OxStateCacheKey, ConstructionAndSamples) {
  struct Case {
    char const* name;
    ShapeKey key;
    unsigned int manip, link, shape;
  };
  // Negative indices wrap to unsigned: -2 reads back as 0xFFFFFFFE. An index that was not given
  // reads as 0xFFFFFFFF.
  Case const cases[] = {
      {"default", ShapeKey(), 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu},
      {"indices", ShapeKey(4, -2, 7), 4, 0xFFFFFFFEu, 7},
      {"from link key", ShapeKey(LinkKey(0, -2)), 0, 0xFFFFFFFEu, 0xFFFFFFFFu},
      {"test object", ShapeKey::testObject(), 1, 2, 3},
      {"null object", ShapeKey::nullObject(), 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.key.manipID(), c.manip);
    EXPECT_EQ(c.key.linkID(), c.link);
    EXPECT_EQ(c.key.shapeID(), c.shape);
  }
  EXPECT_EQ(LinkKey(ManipKey(5)).manipID(), 5u);
  EXPECT_EQ(LinkKey(ManipKey(5)).linkID(), 0xFFFFFFFFu);
  EXPECT_EQ(LinkKey::testObject(), LinkKey(1, 2));
  EXPECT_EQ(ManipKey::testObject().manipID(), 1u);
  EXPECT_EQ(ManipKey(), ManipKey::invalidKey());
  EXPECT_EQ(LinkKey(), LinkKey::invalidKey());
  EXPECT_EQ(ShapeKey(), ShapeKey::invalidKey());
  // The shape index is unset here, yet the key differs from the invalid one because its
  // manipulator and link parts count too.
  EXPECT_FALSE(ShapeKey(LinkKey(0, -2)) == ShapeKey::invalidKey());
  EXPECT_TRUE(ManipKey().selfTest());
  EXPECT_TRUE(LinkKey().selfTest());
  EXPECT_TRUE(ShapeKey().selfTest());
}

TEST(OxStateCacheKey, SettersComparisonAndCopies) {
  ShapeKey key;
  key.setManipID(3);
  key.setLinkID(0xFFFFFFFEu);
  key.setShapeID(9);
  EXPECT_EQ(key.linkID(), 0xFFFFFFFEu);
  EXPECT_EQ(key, ShapeKey(3, -2, 9));

  // Keys differing only in the shape index differ; through the link key's
  // comparison only the link part counts.
  ShapeKey const other(3, -2, 8);
  EXPECT_FALSE(key == other);
  EXPECT_TRUE(key != other);
  // The static type of the operands picks the comparison, so viewing the key as a link key drops
  // the shape index.
  LinkKey const& asLink = key;
  EXPECT_TRUE(asLink == static_cast<LinkKey const&>(other));
  EXPECT_TRUE(static_cast<ManipKey const&>(key) == ManipKey(3));
  EXPECT_FALSE(LinkKey(3, 1) == LinkKey(3, 2));

  ShapeKey copy(key);
  EXPECT_EQ(copy, key);
  ShapeKey assigned;
  assigned = key;
  EXPECT_EQ(assigned, key);
  // The reference lets the next line assign the key to itself, which must leave its value
  // unchanged.
  ShapeKey& self = assigned;
  assigned = self;
  EXPECT_EQ(assigned, key);

  // Virtual accessors reach the derived key through its bases.
  ManipKey* base = &key;
  base->setManipID(11);
  EXPECT_EQ(key.manipID(), 11u);
}

}  // namespace
