// What the deformation processing keeps between sub-steps: the processor of
// a material pair, the remembered contacts and their release, and whether a
// contact deforms at all.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "geometry/primitives/oxSphere.h"
#include "simulation/deformation/oxCuttingProcessor.h"
#include "simulation/deformation/oxDeformationContactPairs.h"
#include "simulation/deformation/oxDeformationMaterialMap.h"
#include "simulation/deformation/oxInsertionProcessor.h"
#include "simulation/deformation/oxRadiusOfInfluenceDeformationProcessor.h"

namespace {

// Adds one pair to the two-level map. The inner map of a is fetched first and stored again with b
// added, so earlier pairs of a survive: "needle" ends up with both "liver" and "skin". A null
// processor leaves an empty container under the pair.
void enter(OxDeformationMaterialMap& map, std::string const& a, std::string const& b,
           OxBaseDeformationProcessor const* processor) {
  OxDeformationProcessorContainer container;
  if (processor) container.setTopElement(*processor);
  OxDeformationProcessorInnerMap inner;
  map.lookup(OxXmlBasicType<std::string>(a), inner);
  inner.add(OxXmlBasicType<std::string>(b), container);
  map.add(OxXmlBasicType<std::string>(a), inner);
}

OxShapeStateCacheKey key(int m, int l, int s) { return OxShapeStateCacheKey(m, l, s); }

// Builds a contact whose link number is i on both bodies, so contacts differ by i and a release
// can be traced back to it. The tested shape index appears in both tested and markA, while contact
// and markB carry different shape indices, 2 and 0.
OxDeformationContactPair contact(int i, int testedShape = 0) {
  OxDeformationContactPair p;
  p.tested = key(0, i, testedShape);
  p.contact = key(1, i, 2);
  p.markA = key(0, i, testedShape);
  p.markB = key(1, i, 0);
  return p;
}

}  // namespace

TEST(DeformationMaterials, LooksUpAPairInEitherOrderBeforeTheDefault) {
  OxInsertionProcessor insertion;
  OxCuttingProcessor cutting;
  OxRadiusOfInfluenceDeformationProcessor const fallback;
  OxDeformationMaterialMap map;
  enter(map, "needle", "liver", &insertion);
  enter(map, "needle", "skin", nullptr);   // an empty container
  enter(map, "scalpel", "skin", &cutting);
  // Makes the outer lookup of "skin" succeed without containing "scalpel". The search then has to
  // go on to the reversed order instead of giving up at the first key found.
  enter(map, "skin", "bone", &insertion);  // "skin" is a key of its own
  struct Case {
    char const* name;
    std::string a;
    std::string b;
    OxToken expected;
  };
  for (Case const& c : {
           Case{"as entered", "needle", "liver", OxInsertionProcessor::classToken()},
           Case{"reversed", "liver", "needle", OxInsertionProcessor::classToken()},
           Case{"first a key, pair entered under the second", "skin", "scalpel", OxCuttingProcessor::classToken()},
           Case{"an empty container", "needle", "skin", OxRadiusOfInfluenceDeformationProcessor::classToken()},
           Case{"unknown pair", "liver", "bone", OxRadiusOfInfluenceDeformationProcessor::classToken()},
           Case{"unknown materials", "glass", "wood", OxRadiusOfInfluenceDeformationProcessor::classToken()},
       }) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(OxDeformationMaterials::lookup(map, c.a, c.b, fallback).token(), c.expected);
  }
  // The addresses are compared: the caller's own default comes back by reference, not as a copy.
  EXPECT_EQ(&OxDeformationMaterials::lookup(map, "glass", "wood", fallback), &fallback);
}

TEST(DeformationContactPairs, RemembersTwentyContactsAndReleasesEachOnce) {
  OxDeformationContactPairs pairs;
  pairs.beginUpdate();
  unsigned stored = 0;
  // 25 contacts are offered to a store with room for 20. record() returns false for the last five,
  // which are dropped without disturbing the others.
  for (int i = 0; i < 25; ++i) stored += pairs.record(contact(i)) ? 1 : 0;
  EXPECT_EQ(stored, 20u);
  pairs.endUpdate();
  ASSERT_EQ(pairs.lastCount(), 20u);

  // A copy carries them with their count.
  OxDeformationContactPairs const copy(pairs);
  ASSERT_EQ(copy.lastCount(), 20u);
  EXPECT_TRUE(copy.last(19).tested == key(0, 19, 0));

  // All contacts ended: the 20 remembered ones get one release each.
  auto none = [](OxShapeStateCacheKey const&, OxShapeStateCacheKey const&) { return false; };
  std::vector<unsigned> released;
  pairs.beginUpdate();
  pairs.releaseEnded(none, [&](OxDeformationContactPair const& p) { released.push_back(p.tested.linkID()); });
  // Closing an update in which nothing was recorded leaves nothing remembered, which is why the
  // next update has no contact to release a second time.
  pairs.endUpdate();
  ASSERT_EQ(released.size(), 20u);
  // Releases come in the order of recording, and the numbers also show that contacts 20 to 24 were
  // never kept.
  for (unsigned i = 0; i < 20; ++i) EXPECT_EQ(released[i], i);
  released.clear();
  pairs.beginUpdate();
  pairs.releaseEnded(none, [&](OxDeformationContactPair const& p) { released.push_back(p.tested.linkID()); });
  EXPECT_TRUE(released.empty());
}

// Whether a contact goes on is decided from its mark keys, not from the shape index of the contact
// key. Running several shape indices shows that none of them makes a lasting contact look ended.
TEST(DeformationContactPairs, APersistingContactIsNotReleasedWhateverItsShapeIndex) {
  for (int shape : {0, 1, 3}) {
    SCOPED_TRACE(shape);
    OxDeformationContactPairs pairs;
    std::set<std::pair<unsigned, unsigned>> marks;
    auto mark = [&](OxDeformationContactPair const& p) {
      marks.insert({p.markA.shapeID(), p.markB.shapeID()});
    };
    // Comparing shape indices is enough here, as a single pair of links is in play.
    auto marked = [&](OxShapeStateCacheKey const& a, OxShapeStateCacheKey const& b) {
      return marks.count({a.shapeID(), b.shapeID()}) > 0;
    };
    int releases = 0;
    // The first update has nothing to compare with; the second and third each check the contact
    // remembered from the update before.
    for (int update = 0; update < 3; ++update) {
      // Marks are valid for one update only. Left in place, they would keep a contact alive even
      // if it were no longer marked.
      marks.clear();
      pairs.beginUpdate();
      OxDeformationContactPair const p = contact(4, shape);
      mark(p);
      pairs.record(p);
      pairs.releaseEnded(marked, [&](OxDeformationContactPair const&) { ++releases; });
      pairs.endUpdate();
    }
    EXPECT_EQ(releases, 0);
  }
}

TEST(DeformationContactPairs, AContactDeformsWhenEitherShapeCan) {
  OxSphere soft;
  soft.setCanDeform(true);
  OxSphere hard;
  hard.setCanDeform(false);
  // A soft tested shape is enough by itself, so a missing second shape must not matter.
  EXPECT_TRUE(OxDeformationContactPairs::deforms(soft, nullptr));
  EXPECT_TRUE(OxDeformationContactPairs::deforms(hard, &soft));
  EXPECT_FALSE(OxDeformationContactPairs::deforms(hard, &hard));
  // No undeformed shape on the contacted link: only the tested shape counts.
  EXPECT_FALSE(OxDeformationContactPairs::deforms(hard, nullptr));
}
