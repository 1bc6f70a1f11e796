// Axis-aligned boxes and the sweep-and-prune processor: the worked cases,
// XML round trips, and the incremental pair set against brute-force overlap
// over seeded random moves.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "foundCore/oxPrint.h"
#include "geometry/convex/oxAxisAlignedBoundingBox.h"
#include "geometry/convex/oxIntervalEndOrder.h"
#include "geometry/convex/oxIntervalIntersectionProcessor.h"
#include "geometry/oxGeomTokens.h"
#include "tests/support/oxSelfTestScratch.h"

namespace {

using Box = OxAxisAlignedBoundingBox;
using Boxes = OxXmlVectorType<OxAxisAlignedBoundingBox>;

// Compares with ==, so the corners must match exactly, with no tolerance; a NaN corner on either
// side makes the result false.
bool sameCorners(Box const& b, double x0, double x1, double y0, double y1, double z0, double z1) {
  return b.xMin() == x0 && b.xMax() == x1 && b.yMin() == y0 && b.yMax() == y1 && b.zMin() == z0 &&
         b.zMax() == z1;
}

// The oracle for the processor: each pair is tested once with i < j, so the smaller index comes
// first. The sets are compared whole, so the processor has to store its pairs in the same form.
std::set<std::pair<unsigned int, unsigned int>> bruteForce(Boxes const& boxes) {
  std::set<std::pair<unsigned int, unsigned int>> pairs;
  for (unsigned int i = 0; i < boxes.size(); ++i)
    for (unsigned int j = i + 1; j < boxes.size(); ++j)
      if (boxes[i].testIntersection(boxes[j])) pairs.insert({i, j});
  return pairs;
}

}  // namespace

TEST(OxAxisAlignedBoundingBox, WorkedCases) {
  Box const unit(0, 1, 0, 1, 0, 1);
  EXPECT_TRUE(sameCorners(unit, 0, 1, 0, 1, 0, 1)) << "six numbers are (xMin, xMax, yMin, yMax, zMin, zMax)";
  // Face, edge and corner contacts intersect.
  EXPECT_TRUE(unit.testIntersection(Box(1, 2, 0, 1, 0, 1)));
  EXPECT_TRUE(unit.testIntersection(Box(1, 2, 1, 2, 0, 1)));
  EXPECT_TRUE(unit.testIntersection(Box(1, 2, 1, 2, 1, 2)));
  // The one-axis queries ignore the other axes: these boxes share x = 1 but lie apart in y and z,
  // so x overlaps and y does not.
  EXPECT_TRUE(unit.hasXOverlap(Box(1, 2, 5, 6, 5, 6)));
  EXPECT_FALSE(unit.hasYOverlap(Box(1, 2, 5, 6, 5, 6)));
  // A gap of 1e-7 already separates, so the closed comparison carries no tolerance.
  EXPECT_FALSE(unit.testIntersection(Box(1.0000001, 2, 0, 1, 0, 1)));

  Box zero;
  // A default box is the single point at the origin, and enlarging by zero keeps it there.
  zero.enlarge(0.0);
  EXPECT_TRUE(sameCorners(zero, 0, 0, 0, 0, 0, 0));
  // The amount is the growth of the whole side, half of it on each face: 2.0 turns 0..0 into
  // -1..1.
  zero.enlarge(2.0);
  EXPECT_TRUE(sameCorners(zero, -1, 1, -1, 1, -1, 1));

  // Ties go to the lowest axis: the sides 1, 1, 1 give 0, and the sides 1, 2, 2 below give 1. The
  // inverted box has three sides of -1 and ties the same way.
  EXPECT_EQ(unit.longestAxis(), 0u);
  EXPECT_EQ(Box(0, 1, 0, 2, 0, 2).longestAxis(), 1u);
  EXPECT_EQ(Box(0, 1, 0, 1, 0, 3).longestAxis(), 2u);
  EXPECT_EQ(Box(1, 0, 1, 0, 1, 0).longestAxis(), 0u);

  EXPECT_EQ(Box().errorMetric(), 1.0);
  // Both values fit the product of the sides, each plus one: 2 * 3 * 4 = 24 here, and 1 * 1 * 1 =
  // 1 for the point box above. A flat box therefore still has a metric above zero.
  EXPECT_EQ(Box(0, 1, 0, 2, 0, 3).errorMetric(), 24.0);
  EXPECT_TRUE(Box(0, 2, 0, 4, 0, 6).midPoint() == OxVector(1, 2, 3));

  // The nines differ from every corner of the unit box, so any write to the result on the false
  // return would show.
  Box out(9, 9, 9, 9, 9, 9);
  EXPECT_FALSE(unit.findIntersection(unit, out));
  EXPECT_TRUE(sameCorners(out, 9, 9, 9, 9, 9, 9));
}

TEST(OxAxisAlignedBoundingBox, GatheringBoxes) {
  Box b(0, 1, 0, 1, 0, 1);
  // The argument is the box itself, so the method reads corners that it may be writing at the same
  // time.
  b.expandSelfToInclude(b);
  EXPECT_TRUE(sameCorners(b, 0, 1, 0, 1, 0, 1));
  b.expandSelfToInclude(Box(2, 3, 2, 3, 2, 3));
  EXPECT_TRUE(sameCorners(b, 0, 3, 0, 3, 0, 3));

  Boxes list;
  Box r(5, 6, 5, 6, 5, 6);
  // An empty list leaves the box as it was; it does not shrink to the origin.
  r.resizeToVector(list);
  EXPECT_TRUE(sameCorners(r, 5, 6, 5, 6, 5, 6));
  list.pushBack(Box(1, 2, -1, 0, 3, 4));
  // Resizing discards the old corners: nothing of 5..6 is left, and the result is the list's one
  // box.
  r.resizeToVector(list);
  EXPECT_TRUE(sameCorners(r, 1, 2, -1, 0, 3, 4));
  list.pushBack(Box(0, 1.5, 0, 1, 3.5, 5));
  // Each side takes its extreme from whichever box has it: x runs from the second box's 0 to the
  // first box's 2.
  r.resizeToVector(list);
  EXPECT_TRUE(sameCorners(r, 0, 2, -1, 1, 3, 5));
  Box e(10, 11, 10, 11, 10, 11);
  // Unlike resizeToVector, expanding keeps the old box in the union: the maxima stay at 11 while
  // the minima 0, -1 and 3 come from the list.
  e.expandSelfToInclude(list);
  EXPECT_TRUE(sameCorners(e, 0, 11, -1, 11, 3, 11));

  // The box of a list starts from the first box, not from the origin.
  std::vector<Box> boxes{Box(1, 2, 1, 2, 1, 2)};
  EXPECT_TRUE(sameCorners(Box(boxes), 1, 2, 1, 2, 1, 2));
  boxes.push_back(Box(-3, -2, 4, 5, 1.5, 1.75));
  EXPECT_TRUE(sameCorners(Box(boxes), -3, 2, 1, 5, 1, 2));
  // The constructor has no earlier corners to keep, so an empty vector gives the point at the
  // origin, where resizeToVector would leave its box alone.
  std::vector<Box> none;
  EXPECT_TRUE(sameCorners(Box(none), 0, 0, 0, 0, 0, 0));
}

TEST(OxAxisAlignedBoundingBox, XmlRoundTripAndEquality) {
  // The values mix signs and sizes; 1e-300 would become zero if the text held a fixed number of
  // decimals.
  Box const sample(-1.25, 2, -3, 4.5, 1e-300, 7);
  std::string buffer;
  ASSERT_TRUE(sample.writeToBuffer(buffer, OxGeom::OxAxisAlignedBoundingBoxToken));
  // Pins the order of the elements in the written text: the maximum corner comes before the
  // minimum.
  EXPECT_LT(buffer.find("abbMaxExtent"), buffer.find("abbMinExtent")) << buffer;
  Box copy;
  ASSERT_TRUE(copy.readFromBuffer(buffer)) << buffer;
  EXPECT_TRUE(copy == sample);
  EXPECT_TRUE(copy.equality(&sample));
  // The comparison takes a base pointer, so null and an object of another type both have to come
  // out as unequal.
  EXPECT_FALSE(copy.equality(nullptr));
  OxIntervalIntersectionProcessor const other;
  EXPECT_FALSE(copy.equality(&other));
  {
    OxScratchFolder const scratch;
    EXPECT_TRUE(sample.selfTest());
  }
  // The clone belongs to the caller, who deletes it through the base pointer.
  OxXmlObject* clone = sample.clone();
  EXPECT_TRUE(clone->equality(&sample));
  delete clone;
  EXPECT_EQ(sample.token(), OxGeom::OxAxisAlignedBoundingBoxToken);
  // The setters neither swap nor clamp: after xMin = 1 and xMax = -1 the box stays inverted, and
  // code that needs ordered corners must see to that itself.
  Box inverted;
  inverted.setXMin(1);
  inverted.setXMax(-1);
  EXPECT_EQ(inverted.xMin(), 1.0);
  EXPECT_FALSE(inverted == Box());
}

TEST(OxIntervalEndPoint, OrderAndEquality) {
  OxIntervalEndPoint const t = OxIntervalEndPoint::testObject();
  EXPECT_EQ(t.index(), 3u);
  EXPECT_EQ(t.value(), 3.44);
  EXPECT_EQ(t.type(), 0u);
  // At equal values type 0 sorts before type 1.
  EXPECT_TRUE(OxIntervalEndPoint(0, 1.0, 0) < OxIntervalEndPoint(0, 1.0, 1));
  // The index takes no part in the order, so ends of boxes 0 and 5 tie in both directions, yet ==
  // still tells them apart. A tie under < must not be read as equality.
  EXPECT_FALSE(OxIntervalEndPoint(0, 1.0, 1) < OxIntervalEndPoint(5, 1.0, 1));
  EXPECT_FALSE(OxIntervalEndPoint(5, 1.0, 1) < OxIntervalEndPoint(0, 1.0, 1));
  EXPECT_FALSE(OxIntervalEndPoint(0, 1.0, 1) == OxIntervalEndPoint(5, 1.0, 1));
  EXPECT_TRUE(OxIntervalEndPoint() == OxIntervalEndPoint::nullObject());
}

TEST(OxIntervalIntersectionProcessor, TouchingMovingAndReturning) {
  Boxes boxes;
  boxes.pushBack(Box(0, 1, 0, 1, 0, 1));
  boxes.pushBack(Box(1, 2, 0.5, 1.5, 0.5, 1.5));  // touches along x
  boxes.pushBack(Box(5, 6, 5, 6, 5, 6));
  OxIntervalIntersectionProcessor sap(boxes);
  std::set<std::pair<unsigned int, unsigned int>> const one{{0, 1}};
  EXPECT_EQ(sap.intersections(), one);
  // The pair is in the set while the vector is still empty: no call of buildIntersectionVector has
  // been made.
  EXPECT_TRUE(sap.intersectionsVec().empty());

  // Box 1 moves in y alone and still touches box 0 at x = 1, so losing the overlap on a single
  // axis has to remove the pair. The new corners count once update() has run.
  sap.updateAABB(Box(1, 2, 3, 4, 0.5, 1.5), 1);
  sap.update();
  EXPECT_TRUE(sap.intersections().empty());
  sap.updateAABB(Box(1, 2, 0.5, 1.5, 0.5, 1.5), 1);
  sap.update();
  EXPECT_EQ(sap.intersections(), one);

  // Box 0 swept far along x past the others.
  sap.updateAABB(Box(5.5, 7, 5.5, 5.7, 5.5, 5.7), 0);
  sap.update();
  std::set<std::pair<unsigned int, unsigned int>> const moved{{0, 2}};
  EXPECT_EQ(sap.intersections(), moved);
}

TEST(OxIntervalIntersectionProcessor, RandomMovesMatchBruteForce) {
  // The fixed seed repeats the sequence from run to run. The order in which the arguments of one
  // call draw their numbers is left to the compiler, so another build may see other boxes.
  std::mt19937 gen(42);
  std::uniform_real_distribution<double> pos(0.0, 10.0), size(0.1, 1.5), step(-0.4, 0.4);
  unsigned int const n = 60;
  Boxes boxes;
  std::vector<OxVector> centers, halves;
  for (unsigned int i = 0; i < n; ++i) {
    centers.emplace_back(pos(gen), pos(gen), pos(gen));
    halves.emplace_back(size(gen), size(gen), size(gen));
    OxVector const& c = centers.back();
    OxVector const& h = halves.back();
    boxes.pushBack(Box(c.x - h.x, c.x + h.x, c.y - h.y, c.y + h.y, c.z - h.z, c.z + h.z));
  }
  OxIntervalIntersectionProcessor sap(boxes);
  EXPECT_EQ(sap.intersections(), bruteForce(boxes));
  for (int round = 0; round < 200; ++round) {
    for (unsigned int i = 0; i < n; ++i) {
      // In every third round the even boxes get no updateAABB call, so their ends are passed by
      // moving ones without having moved themselves.
      if (round % 3 == 0 && i % 2 == 0) continue;  // some boxes stay put
      // Every seventh round multiplies the steps by 8, up to 3.2 instead of 0.4 per axis, so that
      // an end passes many others in one update.
      centers[i] += OxVector(step(gen), step(gen), step(gen)) * (round % 7 == 0 ? 8.0 : 1.0);
      OxVector const& c = centers[i];
      OxVector const& h = halves[i];
      // Now and then a box lands exactly on another's face.
      double x0 = c.x - h.x;
      // Copying the neighbour's xMax gives exactly equal values, which the random steps would
      // hardly ever produce. Box i - 1 has had its turn in this round, so the contact still holds
      // when update() runs. The centre is left alone, and the box's next ordinary move starts from
      // there.
      if (round % 11 == 0 && i > 0) x0 = boxes[i - 1].xMax();
      boxes[i] = Box(x0, x0 + 2 * h.x, c.y - h.y, c.y + h.y, c.z - h.z, c.z + h.z);
      sap.updateAABB(boxes[i], i);
    }
    sap.update();
    // ASSERT stops at the first wrong round; the pair set is carried on from round to round, so
    // later differences could merely follow from the first.
    ASSERT_EQ(sap.intersections(), bruteForce(boxes)) << "round " << round;
  }
}

// Sorting by an order that is not a strict weak order is undefined; NaN
// is incomparable with every number, and so breaks a plain `<` order. The
// first law that `before` breaks over `items`, with the items that break it,
// or nothing.
template <class T, class Before, class Name>
std::string strictWeakOrderViolation(std::vector<T> const& items, Before before, Name name) {
  // Two items tie when neither comes before the other. This is where NaN breaks a plain `<`: it
  // ties with 1 and with 2, although 1 < 2, so ties would not be transitive.
  auto tied = [&](T const& l, T const& r) { return !before(l, r) && !before(r, l); };
  for (T const& a : items) {
    if (before(a, a)) return "irreflexive: " + name(a);
    for (T const& b : items) {
      if (before(a, b) && before(b, a)) return "asymmetric: " + name(a) + name(b);
      // The two laws about three items need every triple, so the cost is cubic: the 16 ends of the
      // tests below make 4096 triples.
      for (T const& c : items) {
        if (before(a, b) && before(b, c) && !before(a, c)) return "transitive: " + name(a) + name(b) + name(c);
        if (tied(a, b) && tied(b, c) && !tied(a, c)) return "ties transitive: " + name(a) + name(b) + name(c);
      }
    }
  }
  // An empty string means that no law was broken, which is what the callers compare against.
  return "";
}

std::vector<double> const& orderTestValues() {
  double const inf = std::numeric_limits<double>::infinity();
  double const nan = std::numeric_limits<double>::quiet_NaN();
  // Holds both zeros, which compare equal, and NaN under both signs. The vector is static, so the
  // returned reference stays valid.
  static std::vector<double> const values{-inf, -1.0, -0.0, 0.0, 2.5, inf, nan, -nan};
  return values;
}

TEST(OxIntervalEndOrder, IsAStrictWeakOrderForEveryValue) {
  double const inf = std::numeric_limits<double>::infinity();
  double const nan = std::numeric_limits<double>::quiet_NaN();
  // The end number packs the box and its side: the low bit is the side and the rest is the box, so
  // 6 and 7 are the two ends of box 3.
  struct End {
    double value;
    std::uint32_t end;
  };
  std::vector<End> ends;
  for (double v : orderTestValues())
    for (std::uint32_t end : {6u, 7u}) ends.push_back(End{v, end});
  auto before = [](End const& l, End const& r) {
    return OxIntervalEndOrder::before(l.value, l.end, r.value, r.end);
  };
  auto tied = [&](End const& l, End const& r) { return !before(l, r) && !before(r, l); };
  auto name = [](End const& e) { return std::to_string(e.value) + "/" + std::to_string(e.end & 1) + " "; };
  EXPECT_EQ(strictWeakOrderViolation(ends, before, name), "");
  // Numbers keep their order, NaN goes after them.
  EXPECT_TRUE(before({1.0, 6}, {1.0, 7}));
  // Among numbers the order looks at the value and the side but not at the box: end 7 of box 3 and
  // end 3 of box 1 tie, and so do the two zeros.
  EXPECT_TRUE(tied({-0.0, 7}, {0.0, 3}));
  EXPECT_TRUE(before({-inf, 7}, {-1.0, 6}));
  // Being a number outranks the side: infinity's end 7 still comes before NaN's end 6.
  EXPECT_TRUE(before({inf, 7}, {nan, 6}));
  // Among NaN ends, box by box: each box's own ends in order, no two boxes'
  // ends interleaved.
  EXPECT_TRUE(before({nan, 6}, {nan, 7}));
  // Sorting by side first would put end 8, a low end, before end 7; here the box decides first, 3
  // before 4, and the sign of the NaN does not count.
  EXPECT_TRUE(before({nan, 7}, {-nan, 8}));
}

// The end points' own order, which callers sort by, as well.
TEST(OxIntervalEndPoint, OrderIsAStrictWeakOrderForEveryValue) {
  std::vector<OxIntervalEndPoint> ends;
  for (double v : orderTestValues())
    for (unsigned int type : {0u, 1u}) ends.emplace_back(3, v, type);
  auto before = [](OxIntervalEndPoint const& l, OxIntervalEndPoint const& r) { return l < r; };
  auto name = [](OxIntervalEndPoint const& e) {
    return std::to_string(e.value()) + "/" + std::to_string(e.type()) + " ";
  };
  EXPECT_EQ(strictWeakOrderViolation(ends, before, name), "");
  double const nan = std::numeric_limits<double>::quiet_NaN();
  // The value decides before the type: a number with type 1 precedes a NaN with type 0, and the
  // next line checks that the reverse does not hold too.
  EXPECT_TRUE(OxIntervalEndPoint(0, 1e300, 1) < OxIntervalEndPoint(0, nan, 0));
  EXPECT_FALSE(OxIntervalEndPoint(0, nan, 0) < OxIntervalEndPoint(0, 1e300, 1));
  // Two NaN ends fall back on the type alone, so different indices tie on the next line. This
  // differs from OxIntervalEndOrder, which keeps NaN ends together box by box.
  EXPECT_TRUE(OxIntervalEndPoint(0, nan, 0) < OxIntervalEndPoint(1, nan, 1));
  EXPECT_FALSE(OxIntervalEndPoint(0, nan, 1) < OxIntervalEndPoint(1, nan, 1));
}

// A box with a NaN corner overlaps nothing, and the other boxes' pairs stay
// exact while boxes turn NaN and back, one at a time or several at once.
TEST(OxIntervalIntersectionProcessor, BoxesWithANaNCornerOverlapNothing) {
  Ox::PrintCapture capture;
  double const nan = std::numeric_limits<double>::quiet_NaN();
  // Takes the box by value, so the caller's box keeps its numbers. The corner wraps at six: 8
  // gives 8 % 6 = 2, the setter of zMin.
  auto spoiled = [nan](Box box, unsigned int corner) {
    void (Box::*const set[6])(double const&) = {&Box::setXMin, &Box::setYMin, &Box::setZMin,
                                                &Box::setXMax, &Box::setYMax, &Box::setZMax};
    (box.*set[corner % 6])(nan);
    return box;
  };
  auto hasNaNCorner = [](Box const& b) {
    return std::isnan(b.xMin()) || std::isnan(b.yMin()) || std::isnan(b.zMin()) || std::isnan(b.xMax()) ||
           std::isnan(b.yMax()) || std::isnan(b.zMax());
  };
  // Filters the brute-force pairs explicitly, so the expectation does not depend on what
  // testIntersection answers for a NaN corner.
  auto numbersOnly = [&](Boxes const& boxes) {
    std::set<std::pair<unsigned int, unsigned int>> pairs;
    for (std::pair<unsigned int, unsigned int> const& p : bruteForce(boxes))
      if (!hasNaNCorner(boxes[p.first]) && !hasNaNCorner(boxes[p.second])) pairs.insert(p);
    return pairs;
  };
  std::mt19937 gen(7);
  std::uniform_real_distribution<double> pos(0.0, 6.0), size(0.2, 1.5), step(-0.4, 0.4), chance(0.0, 1.0);
  unsigned int const n = 40;
  Boxes finite, boxes;
  for (unsigned int i = 0; i < n; ++i) {
    OxVector const c(pos(gen), pos(gen), pos(gen));
    OxVector const h(size(gen), size(gen), size(gen));
    finite.pushBack(Box(c.x - h.x, c.x + h.x, c.y - h.y, c.y + h.y, c.z - h.z, c.z + h.z));
    // Boxes 0, 5, ..., 35 start out spoiled with corners 0 to 7, which wrap at six, so each of the
    // six corners is NaN in some box from the start.
    boxes.pushBack(i % 5 == 0 ? spoiled(finite[i], i / 5) : finite[i]);
  }
  double const inf = std::numeric_limits<double>::infinity();
  finite[1] = boxes[1] = Box(-inf, inf, 2, 3, 2, 3);  // stays put, across the others
  OxIntervalIntersectionProcessor sap(boxes);
  EXPECT_EQ(sap.intersections(), numbersOnly(boxes));
  for (int round = 0; round < 300; ++round) {
    // Starts at 2 so that box 1 keeps its infinite x range and box 0 stays NaN throughout.
    for (unsigned int i = 2; i < n; ++i) {
      OxVector const d(step(gen), step(gen), step(gen));
      // The finite copy moves on even while its box is NaN, so a box that turns back appears at a
      // new place, not where it vanished.
      finite[i] = Box(finite[i].xMin() + d.x, finite[i].xMax() + d.x, finite[i].yMin() + d.y,
                      finite[i].yMax() + d.y, finite[i].zMin() + d.z, finite[i].zMax() + d.z);
      bool const wasNaN = hasNaNCorner(boxes[i]);
      // One box in ten changes its state on average, so one update can see boxes turning NaN and
      // others turning back.
      bool const isNaN = chance(gen) < 0.1 ? !wasNaN : wasNaN;
      // The corner depends on the round, so a box that stays NaN has a different NaN corner each
      // time.
      boxes[i] = isNaN ? spoiled(finite[i], round + i) : finite[i];
      sap.updateAABB(boxes[i], i);
    }
    sap.update();
    ASSERT_EQ(sap.intersections(), numbersOnly(boxes)) << "round " << round;
  }
  EXPECT_NE(capture.text().find("has a NaN corner"), std::string::npos);

  // The message comes when a box turns NaN, not at every state it stays so.
  sap.updateAABB(finite[2], 2);
  sap.update();
  capture.clear();
  for (int state = 0; state < 3; ++state) {
    sap.updateAABB(spoiled(finite[2], 0), 2);
    sap.update();
  }
  EXPECT_EQ(capture.text(),
            "OxIntervalIntersectionProcessor::updateAABB(): box (2) has a NaN corner and overlaps no box");
}

TEST(OxIntervalIntersectionProcessor, IndexErrorsAndPairLists) {
  Ox::PrintCapture capture;
  OxIntervalIntersectionProcessor empty;
  // With no boxes at all, both the set-up and the update have to run and leave no pairs.
  empty.initialize(Boxes());
  empty.update();
  EXPECT_TRUE(empty.intersections().empty());

  Boxes boxes;
  boxes.pushBack(Box(0, 1, 0, 1, 0, 1));
  boxes.pushBack(Box(3, 4, 0, 1, 0, 1));
  OxIntervalIntersectionProcessor sap(boxes);
  // A snapshot from before the bad call; comparing with it shows that a rejected index changes
  // nothing.
  OxIntervalIntersectionProcessor const before(sap);
  // Index 2 is one past the end of the two boxes, the smallest index that is out of range.
  sap.updateAABB(Box(0, 9, 0, 9, 0, 9), 2);
  EXPECT_EQ(capture.text(), "OxIntervalIntersectionProcessor::updateAABB(): index (2) out of range");
  EXPECT_EQ(capture.lastType(), 4);
  EXPECT_TRUE(sap == before);
  // Reading a box out of range yields the point box at the origin.
  EXPECT_TRUE(sameCorners(sap.getAABB(2), 0, 0, 0, 0, 0, 0));
  EXPECT_TRUE(sap.getAABB(1) == boxes[1]);

  capture.clear();
  // Pairs can be put in by hand whether or not the boxes overlap; these two lie apart in x. A
  // repeat is listed once, but {1, 0} counts as a pair of its own beside {0, 1}.
  sap.insertPair({0, 1});
  sap.insertPair({0, 1});
  sap.insertPair({1, 0});
  sap.buildIntersectionVector();
  std::vector<std::pair<unsigned int, unsigned int>> const listed{{0, 1}, {1, 0}};
  EXPECT_EQ(sap.intersectionsVec(), listed);
  sap.deletePair({1, 1});  // never inserted: nothing, no message
  sap.deletePair({0, 1});
  sap.buildIntersectionVector();
  std::vector<std::pair<unsigned int, unsigned int>> const left{{1, 0}};
  EXPECT_EQ(sap.intersectionsVec(), left);
  EXPECT_EQ(capture.count(), 0);

  OxIntervalIntersectionProcessor copy(sap);
  // Equality does not look at the pair vector: the copy compares equal although its vector is
  // empty and the source's holds {1, 0}.
  EXPECT_TRUE(copy == sap);
  EXPECT_TRUE(copy.intersectionsVec().empty()) << "the pair vector is not copied";
}

// A new initialize clears the membership bits, and with them the entries
// they stand for: none is listed twice or left behind after a delete.
TEST(OxIntervalIntersectionProcessor, InitializingAgainEmptiesThePairLists) {
  Ox::PrintCapture capture;
  Boxes boxes;
  boxes.pushBack(Box(0, 1, 0, 1, 0, 1));
  boxes.pushBack(Box(5, 6, 5, 6, 5, 6));
  OxIntervalIntersectionProcessor sap(boxes);
  sap.insertPair({0, 1});
  sap.insertPair({1, 0});
  // The hand-made pairs must not survive this call; the processor has to equal one built afresh
  // from the same boxes.
  sap.initialize(boxes);
  EXPECT_TRUE(sap.intersectionsVec().empty());
  EXPECT_TRUE(sap == OxIntervalIntersectionProcessor(boxes));
  sap.insertPair({0, 1});
  sap.buildIntersectionVector();
  std::vector<std::pair<unsigned int, unsigned int>> const once{{0, 1}};
  EXPECT_EQ(sap.intersectionsVec(), once);
  sap.deletePair({0, 1});
  sap.buildIntersectionVector();
  EXPECT_TRUE(sap.intersectionsVec().empty());
  EXPECT_EQ(capture.count(), 0);
}

TEST(OxIntervalIntersectionProcessor, WritesAnEmptyElement) {
  Boxes boxes;
  boxes.pushBack(Box(0, 1, 0, 1, 0, 1));
  OxIntervalIntersectionProcessor const sap(boxes);
  std::string buffer;
  // The processor writes none of its boxes, so reading the text back gives a default processor and
  // not a copy of this one.
  ASSERT_TRUE(sap.writeToBuffer(buffer, OxGeom::OxIntervalIntersectionProcessorToken));
  EXPECT_EQ(buffer.find("abbMinExtent"), std::string::npos) << buffer;
  OxIntervalIntersectionProcessor read;
  ASSERT_TRUE(read.readFromBuffer(buffer));
  EXPECT_TRUE(read == OxIntervalIntersectionProcessor());
  {
    OxScratchFolder const scratch;
    EXPECT_TRUE(read.selfTest());
  }
  EXPECT_FALSE(read.equality(nullptr));
  OxXmlObject* clone = sap.clone();
  EXPECT_TRUE(clone->equality(&sap));
  delete clone;
}
