// The proofs that two primitives lie beyond a reach (the full one and the
// ball tests alone): never for a pair whose measured distance is within the
// reach (touching and near-reach pairs included), and for the clear cases
// that the collision check relies on.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "geometry/elements/oxLineSegment.h"
#include "geometry/primitives/oxBox.h"
#include "geometry/primitives/oxCapsule.h"
#include "geometry/primitives/oxEllipsoid.h"
#include "geometry/primitives/oxSeparationBound.h"
#include "geometry/primitives/oxSphere.h"
#include "geometry/spatial/oxXmlVectorVector.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "oxTestShapes.h"

namespace {

using Csx = OxCoordinateSystemTransformation;
using oxtest::PairArgs;
using oxtest::randomPlacement;
using oxtest::randomVector;
using oxtest::uniform;

/// The measured distance of the pair, as the distance dispatch takes it:
/// from the shape of the higher type.
double measured(OxShape const& a, OxShape const& b, Csx const& X_ab, PairArgs& args) {
  // X_ab places b in the frame of a. When the call is made from b, the placement of a in the frame
  // of b is needed, hence the inverse.
  if (a.type() < b.type()) return b.distanceTo(a, X_ab.inverse(), args.descriptor, args.database);
  return a.distanceTo(b, X_ab, args.descriptor, args.database);
}

// Gives a rotation as a value, so that rotations can be multiplied within one expression. The
// angle is in radians.
OxOrientation about(double angle, OxVector const& axis) {
  OxOrientation q;
  q.setFromAngleAxis(angle, axis);
  return q;
}

// A missed proof only costs a measurement, but a false one would hide a contact, so each proof is
// held against the measured distance. The fixed seed makes a failing pair repeatable.
TEST(OxSeparationBound, NeverProvesAPairWithinReach) {
  std::mt19937 gen(20261229);
  PairArgs args;
  OxBox const box(randomPlacement(gen, 0.3), OxVector(0.5, 0.05, 0.3));
  OxBox const cube(randomPlacement(gen, 0.3), OxVector(0.1, 0.1, 0.1));
  OxCapsule const capsule(OxLineSegment(OxVector(-0.16, 0, 0), OxVector(0, 0.02, 0)), 0.04);
  // Both ends coincide, so the axis has no length and no direction. Its ball is centred on that
  // point with the capsule's own radius.
  OxCapsule const point(OxLineSegment(OxVector(0.1, 0, 0), OxVector(0.1, 0, 0)), 0.2);
  OxSphere const sphere(OxVector(0.1, 0, 0), 0.3, 2);
  std::vector<OxShape const*> const shapes = {&box, &cube, &capsule, &point, &sphere};
  int proven = 0;
  int pairs = 0;
  for (OxShape const* a : shapes)
    for (OxShape const* b : shapes)
      for (int n = 0; n < 3000; ++n) {
        Csx X_ab = randomPlacement(gen, 1.2);
        double d = measured(*a, *b, X_ab, args);
        // Half the pairs are moved along the line of centres onto a gap of
        // a few hundredths, where the bound and the distance are close.
        if (n % 2 == 1 && d > 0.0) {
          // The direction runs from the origin of a to the origin of b. With d = 0.5 and a draw of
          // 0.03, b moves 0.47 towards a. The closest points need not lie on that line, so the new
          // gap is not exactly 0.03 and d is measured again.
          OxVector const toward = (X_ab * OxVector(0, 0, 0)).unitVector();
          X_ab = Csx(X_ab.translation() - toward * (d - uniform(gen, 0.0, 0.05)), X_ab.orientation());
          d = measured(*a, *b, X_ab, args);
        }
        ++pairs;
        // The ball tests alone see both shapes placed in a third frame.
        Csx const X_Sa = randomPlacement(gen, 2.0);
        // Both shapes are carried along by the same placement, so their relative position is still
        // X_ab and the distance d still applies.
        Csx const X_Sb = X_Sa * X_ab;
        // The first four reaches sit at the measured distance or within rounding of it. At reach d
        // a proof is already wrong, because d is not greater than itself; just below d a proof is
        // allowed but not demanded.
        for (double const reach : {d, d + 1e-13, d - 1e-13, d * (1 - 1e-12), 0.0, 0.01, 0.1}) {
          bool const byBalls = OxSeparationBound::ballsApartBeyond(*a, *b, X_Sa, X_Sb, reach);
          if (!OxSeparationBound::apartBeyond(*a, *b, X_ab, reach) && !byBalls) continue;
          ++proven;
          // This check is needed beside the next one. For a touching pair with d = 0 and a reach
          // of -1e-13, d > reach holds, yet the pair must not be called apart.
          ASSERT_GT(d, 0.0) << "types " << a->type() << "/" << b->type() << " pair " << n;
          ASSERT_GT(d, reach) << "types " << a->type() << "/" << b->type() << " pair " << n;
        }
      }
  // The bound must prune: most random pairs lie well apart.
  EXPECT_GT(proven, pairs);
}

TEST(OxSeparationBound, ProvesClearCasesOnly) {
  // Extents are half sizes, so the slab fills y from -0.1 to 0. With its top at y = 0, the height
  // of a shape's lowest point is its gap.
  OxBox const slab(Csx(OxVector(0, -0.05, 0)), OxVector(1.0, 0.05, 0.6));
  OxBox const cube(Csx(), OxVector(0.1, 0.1, 0.1));
  OxCapsule const capsule(OxLineSegment(OxVector(-0.16, 0, 0), OxVector(0, 0, 0)), 0.04);
  OxSphere const sphere(OxVector(0, 0, 0), 0.1, 2);
  OxEllipsoid const ellipsoid(0.1, 0.1, 0.1);
  // A cube turned 45 degrees about z and about x leans an edge towards the
  // slab's corner.
  Csx const edgeOn(OxVector(1.1, 0.11, 0.7),
                   about(M_PI / 4, OxVector(0, 0, 1)) * about(M_PI / 4, OxVector(1, 0, 0)));
  // X_ab places b in the frame of a, and apart is the verdict expected for the given reach.
  struct Case {
    std::string name;
    OxShape const* a;
    OxShape const* b;
    Csx X_ab;
    double reach;
    bool apart;
  };
  // Worked gaps: the cube at height 0.2 has a half size of 0.1 and so a gap of 0.1, which is
  // within the reach of 0.15. At 0.15 the gap equals the reach of 0.05, and equal is not beyond.
  // The sphere at (1.05, 0.05, 0.65) is 0.087 from the corner (1, 0, 0.6), less than its radius of
  // 0.1, so it overlaps.
  std::vector<Case> const cases = {
      {"cube high above the slab", &slab, &cube, Csx(OxVector(0.3, 0.8, 0)), 0.0, true},
      {"the same seen from the cube", &cube, &slab, Csx(OxVector(-0.3, -0.8, 0)), 0.0, true},
      {"cube above the slab within reach", &slab, &cube, Csx(OxVector(0.3, 0.2, 0)), 0.15, false},
      {"cube resting on the slab", &slab, &cube, Csx(OxVector(0.3, 0.1, 0)), 0.0, false},
      {"cube a reach above the slab", &slab, &cube, Csx(OxVector(0.3, 0.15, 0)), 0.05, false},
      {"cube beyond the slab's corner", &slab, &cube, edgeOn, 0.0, true},
      {"capsule flat above the slab", &slab, &capsule, Csx(OxVector(0.2, 0.3, 0.1)), 0.1, true},
      {"capsule touching the slab", &slab, &capsule, Csx(OxVector(0.2, 0.04, 0.1)), 0.0, false},
      {"capsule upright by the slab's side", &capsule, &slab,
       Csx(OxVector(-1.2, 0, 0), about(M_PI / 2, OxVector(0, 0, 1))).inverse(), 0.1, true},
      {"sphere over the slab's corner", &sphere, &slab, Csx(OxVector(-1.1, -0.2, -0.7)), 0.05, true},
      {"sphere near the slab's corner", &slab, &sphere, Csx(OxVector(1.05, 0.05, 0.65)), 0.0, false},
      {"negative reach counts as contact", &slab, &cube, Csx(OxVector(0.3, 0.1, 0)), -1.0, false},
      {"a kind without a bound", &slab, &ellipsoid, Csx(OxVector(0, 5, 0)), 0.0, false},
  };
  PairArgs args;
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(OxSeparationBound::apartBeyond(*c.a, *c.b, c.X_ab, c.reach), c.apart);
    // For the ellipsoid false means that nothing was proven, not that the shapes are near: it lies
    // about 5 above the slab. The measured distance therefore cannot confirm its verdict.
    if (c.a->type() != OxShape::OxEllipsoidType && c.b->type() != OxShape::OxEllipsoidType) {
      // A negative reach counts as zero, so the measured distance is compared with the larger of
      // the two.
      EXPECT_EQ(measured(*c.a, *c.b, c.X_ab, args) > std::max(c.reach, 0.0), c.apart);
    }
  }
}

/// The ball tests as they were written first, each helper asking the
/// shape's kind again: the oracle of the verdicts.
namespace previous {

// Finds a ball that encloses the shape, in the shape's own frame. On false, center and radius are
// left as they were.
bool ballOf(OxShape const& shape, OxVector& center, double& radius) {
  switch (shape.type()) {
    case OxShape::OxSphereType: {
      OxSphere const& sphere = static_cast<OxSphere const&>(shape);
      center = sphere.center();
      radius = sphere.radius();
      return true;
    }
    case OxShape::OxCapsuleType: {
      OxCapsule const& capsule = static_cast<OxCapsule const&>(shape);
      OxLineSegment const& axis = capsule.lineSegment();
      center = (axis.endpoint0() + axis.endpoint1()) * 0.5;
      // The ball reaches from the middle of the axis to the far end of a cap: an axis of 0.16 with
      // a radius of 0.04 gives 0.08 + 0.04 = 0.12.
      OxVector const half = (axis.endpoint1() - axis.endpoint0()) * 0.5;
      radius = std::sqrt(half.dot(half)) + capsule.radius();
      return true;
    }
    case OxShape::OxBoxType: {
      OxBox const& box = static_cast<OxBox const&>(shape);
      // A box with fewer than three axes gets no ball. Since ballsApartBeyond() asks for the balls
      // first, facesClearBall() can index three axes without a check of its own.
      if (box.axes().size() < 3) return false;
      center = box.center();
      radius = std::sqrt(box.extents().dot(box.extents()));
      return true;
    }
    default:
      return false;
  }
}

// Looks for a face direction of the box along which the ball lies beyond the reach. The centre
// must be given in the box's own frame. With 0.5 along an axis, a half size of 0.1, a radius of
// 0.2 and a reach of 0.1, 0.4 > 0.3 proves it. False proves nothing: a ball off a corner can be
// farther away than each face direction shows.
bool facesClearBall(OxShape const& shape, OxVector const& center, double radius, double reach) {
  if (shape.type() != OxShape::OxBoxType) return false;
  OxBox const& box = static_cast<OxBox const&>(shape);
  OxXmlVectorVector const& axes = box.axes();
  OxVector const& e = box.extents();
  OxVector const D = center - box.center();
  double const grown = radius + reach;
  for (unsigned int i = 0; i < 3; ++i)
    if (std::fabs(axes[i].dot(D)) - e[i] > grown) return true;
  return false;
}

// Undoes X: the translation is subtracted before the rotation is inverted, and each mode leaves
// out the part it does not have.
OxVector inverseTransform(Csx const& X, OxVector const& p) {
  switch (X.mode()) {
    case Csx::General:
      return X.orientation().inverse() * (p - X.translation());
    case Csx::RotationOnly:
      return X.orientation().inverse() * p;
    case Csx::TranslationOnly:
      return p - X.translation();
    default:
      return p;
  }
}

bool ballsApartBeyond(OxShape const& shape1, OxShape const& shape2, Csx const& X_C1, Csx const& X_C2,
                      double reach) {
  OxVector c1, c2;
  double r1 = 0.0, r2 = 0.0;
  if (!ballOf(shape1, c1, r1) || !ballOf(shape2, c2, r2)) return false;
  OxVector const c1InC = X_C1 * c1;
  OxVector const c2InC = X_C2 * c2;
  OxVector const D = c2InC - c1InC;
  // A rough scale of the numbers involved, used for the rounding margin. With centres 2 apart
  // along x and radii of 0.1 and 0.2 it is 2.3, so the margin is 3.3e-9. Adding it to the reach
  // makes rounding err towards not proven.
  double const size = std::fabs(D.x) + std::fabs(D.y) + std::fabs(D.z) + r1 + r2;
  double const bound = (reach > 0.0 ? reach : 0.0) + 1e-9 * (1.0 + size);
  double const balls = r1 + r2 + bound;
  // Comparing squares saves a root but loses the sign, so the sum must be non-negative first.
  if (balls >= 0.0 && D.dot(D) > balls * balls) return true;
  // The ball around a flat box is far larger than the box. For the slab above and the cube at
  // (0.3, 0.8, 0), the radii sum to 1.34 but the centres are only 0.90 apart, so the balls prove
  // nothing. Along y the cube's centre is 0.8 from the slab's top, more than its radius of 0.173,
  // and the face test succeeds.
  if (shape1.type() == OxShape::OxBoxType && facesClearBall(shape1, inverseTransform(X_C1, c2InC), r2, bound))
    return true;
  return shape2.type() == OxShape::OxBoxType &&
         facesClearBall(shape2, inverseTransform(X_C2, c1InC), r1, bound);
}

}  // namespace previous

TEST(OxSeparationBound, BallTestsGiveTheVerdictsOfTheirFirstForm) {
  // Pairs of every bounded kind (and one without a bound) in placements of
  // every mode, from overlapping to far apart: the verdicts must not change.
  std::mt19937 gen(7);
  OxBox const box(randomPlacement(gen, 0.3), OxVector(0.4, 0.05, 0.2));
  OxBox const cube(randomPlacement(gen, 0.3), OxVector(0.1, 0.1, 0.1));
  OxCapsule const capsule(OxLineSegment(OxVector(-0.16, 0, 0), OxVector(0, 0.02, 0)), 0.04);
  OxSphere const sphere(OxVector(0.1, 0, 0), 0.2, 2);
  OxEllipsoid const ellipsoid(0.1, 0.1, 0.1);
  std::vector<OxShape const*> const shapes = {&box, &cube, &capsule, &sphere, &ellipsoid};
  unsigned int apart = 0, cases = 0;
  for (OxShape const* a : shapes)
    for (OxShape const* b : shapes)
      for (int n = 0; n < 2000; ++n) {
        // In order: a full placement, a rotation alone, a translation alone and the identity.
        Csx const placements[4] = {randomPlacement(gen, 1.0), Csx(randomPlacement(gen, 1.0).orientation()),
                                   Csx(randomVector(gen, 1.0)), Csx()};
        Csx const& X_Sa = placements[n % 4];
        // Dividing by four first lets the second index change once per round of the first, so 16
        // successive values of n cover all 16 combinations. For n = 6, a gets the translation and
        // b the rotation.
        Csx const& X_Sb = placements[(n / 4) % 4];
        double const reach = uniform(gen, -0.05, 0.3);
        bool const verdict = OxSeparationBound::ballsApartBeyond(*a, *b, X_Sa, X_Sb, reach);
        ASSERT_EQ(verdict, previous::ballsApartBeyond(*a, *b, X_Sa, X_Sb, reach))
            << "types " << a->type() << "/" << b->type() << " pair " << n;
        apart += verdict;
        ++cases;
      }
  // Both verdicts were met often.
  EXPECT_GT(apart, cases / 10);
  // The two limits keep the comparison from passing on one verdict alone. Pairs with the
  // ellipsoid, 9 of the 25, have no ball and always count as not apart.
  EXPECT_LT(apart, cases - cases / 10);
}

}  // namespace
