/*
 * Runs every end-effector kind through the same four numerical tests, with expected values derived
 * from the motion of the placement. Each test hands a lambda to forEveryCase, which crosses the
 * tables from kinds() and configs() with the shared models() and builds a trace naming the case.
 * The lambda makes a fresh end-effector from the Kind and writes a Motion into a manipulator
 * state. It then compares one calculation with another: the Jacobian with differenced placements,
 * the velocity with the Jacobian, the acceleration with the differenced velocity, the sparsity
 * with the Jacobian. The state must hold the wanted motion before any calculation reads it, so
 * setInto comes first whenever the motion changes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "control/endEffectors/oxCenterOfMassEndEffector.h"
#include "control/endEffectors/oxEndEffector.h"
#include "control/endEffectors/oxFrameEndEffector.h"
#include "control/endEffectors/oxFreeSpinInZEndEffector.h"
#include "control/endEffectors/oxLookAtEndEffector.h"
#include "control/endEffectors/oxOrientationEndEffector.h"
#include "control/endEffectors/oxPlanarEndEffector.h"
#include "control/endEffectors/oxPointEndEffector.h"
#include "control/endEffectors/oxSlideXSpinZEndEffector.h"
#include "control/endEffectors/oxSlidingEndEffector.h"
#include "control/endEffectors/oxXyEndEffector.h"
#include "matrixUtilities/oxReArray.h"
#include "oxEndEffectorTestModels.h"

// One conformance check for every end-effector kind: on fixed and free
// bases, with and without a relative link (on the end-effector's chain and
// off it), the Jacobian rows against central differences of the placement,
// the velocity against the Jacobian times the rates, the acceleration at zero
// joint accelerations against the derivative of the velocity, and the
// sparsity against every non-zero entry. A kind joins with one table line.

namespace {

using namespace OxEndEffectorTestModels;

/// The kind's rows from the motion of its placement: linear and angular
/// velocity in system axes (relative to the relative link where the kind
/// honours one) and the current placement.
typedef std::function<void(OxVector const& linear, OxVector const& angular,
                           OxCoordinateSystemTransformation const& placement, std::vector<double>& rows)>
    Projection;

// One row of the table. make returns a new end-effector on the given link, so no case sees
// settings left by another. project turns a motion of the placement into the rows expected from
// that kind, in the same order as its Jacobian rows. honoursRelative selects whether the expected
// motion is measured against the relative link or against the system.
struct Kind {
  std::string name;
  std::function<std::unique_ptr<OxEndEffector>(std::string const& link)> make;
  bool honoursRelative;
  Projection project;
};

// Wraps a kind's settings in a factory that takes only the link name. T has to be named by the
// caller, since it cannot be deduced from a lambda.
template <class T>
std::function<std::unique_ptr<OxEndEffector>(std::string const&)> maker(std::function<void(T&)> configure) {
  // configure is captured by value because the returned function lives on in the static table,
  // long after this call has ended.
  return [configure](std::string const& link) {
    std::unique_ptr<T> e(new T());
    e->setLinkIdentifier(link);
    configure(*e);
    return std::unique_ptr<OxEndEffector>(std::move(e));
  };
}

/// Rows that keep the listed components (linear x, y, z, angular x, y, z)
/// of the motion in the axes of the current placement.
Projection frameAxesRows(std::vector<unsigned int> const& kept) {
  // kept is copied into the lambda, as the caller's braced list is gone by the time the projection
  // runs.
  return [kept](OxVector const& v, OxVector const& w, OxCoordinateSystemTransformation const& c,
                std::vector<double>& r) {
    // The motion arrives in system axes; the inverse of the placement's orientation turns it into
    // the placement's own axes.
    OxOrientation const inverse = c.orientation().inverse();
    OxVector const vl = inverse * v, wl = inverse * w;
    double const six[6] = {vl.x, vl.y, vl.z, wl.x, wl.y, wl.z};
    r.clear();
    // Indices run 0 to 5, so {2, 3, 4} gives the linear z, angular x and angular y rows, in that
    // order.
    for (unsigned int k : kept) r.push_back(six[k]);
  };
}

std::vector<Kind> const& kinds() {
  // The offsets are away from the link's origin, so turning the link also moves the placement and
  // the lever-arm terms enter the linear rows. The number of entries each projection writes must
  // equal the kind's doc(), which the Jacobian test asserts.
  static std::vector<Kind> const table = {
      {"point",
       maker<OxPointEndEffector>([](OxPointEndEffector& e) { e.setPoint(OxVector(0.3, -0.4, 0.25)); }), true,
       [](OxVector const& v, OxVector const&, OxCoordinateSystemTransformation const&,
          std::vector<double>& r) {
         r = {v.x, v.y, v.z};
       }},
      {"frame", maker<OxFrameEndEffector>([](OxFrameEndEffector& e) {
         e.setFrame(pose(OxVector(0.2, 0.1, -0.3), 0.7, OxVector(1, 1, 0)));
       }),
       true,
       [](OxVector const& v, OxVector const& w, OxCoordinateSystemTransformation const&,
          std::vector<double>& r) { r = {v.x, v.y, v.z, w.x, w.y, w.z}; }},
      {"freeSpinInZ", maker<OxFreeSpinInZEndEffector>([](OxFreeSpinInZEndEffector& e) {
         e.setFrame(pose(OxVector(-0.1, 0.3, 0.2), 1.1, OxVector(0, 1, 2)));
       }),
       true,
       [](OxVector const& v, OxVector const& w, OxCoordinateSystemTransformation const& c,
          std::vector<double>& r) {
         OxOrientation const inverse = c.orientation().inverse();
         OxVector const vl = inverse * v, wl = inverse * w;
         // Angular z in the placement's axes is left out, giving five rows: a spin about that axis
         // is free.
         r = {vl.x, vl.y, vl.z, wl.x, wl.y};
       }},
      {"lookAt", maker<OxLookAtEndEffector>([](OxLookAtEndEffector& e) {
         e.setFrame(pose(OxVector(0.15, -0.2, 0.1), 0.8, OxVector(2, 1, -1)));
         e.setFocusDistance(1.7);
       }),
       false,
       [](OxVector const& v, OxVector const&, OxCoordinateSystemTransformation const& c,
          std::vector<double>& r) {
         OxVector const vl = c.orientation().inverse() * v;
         // Only motion across the placement's x axis counts; moving along x or turning in place
         // has no row.
         r = {vl.y, vl.z};
       }},
      {"orientation", maker<OxOrientationEndEffector>([](OxOrientationEndEffector& e) {
         e.setOrientation(rotation(OxVector(0.3, -0.6, 0.2)));
       }),
       true,
       [](OxVector const&, OxVector const& w, OxCoordinateSystemTransformation const&,
          std::vector<double>& r) {
         r = {w.x, w.y, w.z};
       }},
      {"planar", maker<OxPlanarEndEffector>([](OxPlanarEndEffector& e) {
         e.setFrame(pose(OxVector(0.1, -0.2, 0.3), 0.9, OxVector(1, 2, 0)));
       }),
       true, frameAxesRows({2, 3, 4})},
      {"sliding", maker<OxSlidingEndEffector>([](OxSlidingEndEffector& e) {
         e.setFrame(pose(OxVector(-0.3, 0.1, 0.2), 0.6, OxVector(2, 0, 1)));
       }),
       true, frameAxesRows({1, 2, 3, 4, 5})},
      {"slideXSpinZ", maker<OxSlideXSpinZEndEffector>([](OxSlideXSpinZEndEffector& e) {
         e.setFrame(pose(OxVector(0.2, 0.2, -0.1), 1.3, OxVector(0, 1, -1)));
       }),
       true, frameAxesRows({1, 2, 3, 4})},
      {"xy", maker<OxXyEndEffector>([](OxXyEndEffector& e) {
         e.setPoint(OxVector(0.2, -0.3, 0.4));
         e.setXyOrientation(rotation(OxVector(0.4, 0.9, -0.3)));
       }),
       true,
       [](OxVector const& v, OxVector const&, OxCoordinateSystemTransformation const&, std::vector<double>& r) {
         // The axes are the fixed ones given to setXyOrientation, not those of the placement, so
         // this rotation must stay equal to the one configured above.
         OxVector const u = rotation(OxVector(0.4, 0.9, -0.3)).inverse() * v;
         r = {u.x, u.y};
       }},
      {"centerOfMass", maker<OxCenterOfMassEndEffector>([](OxCenterOfMassEndEffector&) {}), true,
       [](OxVector const& v, OxVector const&, OxCoordinateSystemTransformation const&, std::vector<double>& r) {
         r = {v.x, v.y, v.z};
       }},
  };
  return table;
}

// The order matters: describe() uses the numeric value as an index into its list of names.
enum class Relative { None, Ancestor, Other };

struct Config {
  bool freeBase;
  Relative relative;
};

// Builds the trace text; {true, Relative::Ancestor} reads "free base, relative ancestor".
std::string describe(Config const& c) {
  char const* names[] = {"none", "ancestor", "other"};
  return std::string(c.freeBase ? "free" : "fixed") + " base, relative " +
         names[static_cast<int>(c.relative)];
}

// All six pairings of two base types with three relative-link choices.
std::vector<Config> const& configs() {
  static std::vector<Config> const table = {
      {false, Relative::None},    {true, Relative::None},   {false, Relative::Ancestor},
      {true, Relative::Ancestor}, {false, Relative::Other}, {true, Relative::Other},
  };
  return table;
}

// For None the data is returned as constructed, without naming a link. Otherwise the flag and the
// link's name are set together, the name coming from the model.
OxEndEffectorRelativeLinkData relativeData(Model const& m, Relative r) {
  OxEndEffectorRelativeLinkData data;
  if (r == Relative::None) return data;
  data.setIsRelativeLink(true);
  data.setRelativeLinkID(r == Relative::Ancestor ? m.ancestor : m.other);
  return data;
}

/// The kind's placement, relative to the relative link when it honours one.
OxCoordinateSystemTransformation placementOf(OxEndEffector const& e, Model const& m, Motion const& motion,
                                             bool relative, OxManipulatorActiveState& s) {
  // This overwrites the caller's state, so s is left at the given motion afterwards.
  motion.setInto(m.manipulator, 0.0, s);
  OxCoordinateSystemTransformation c;
  e.calculatePlacement(m.manipulator, s, c);
  if (!relative) return c;
  OxCoordinateSystemTransformation x;
  // The conversion takes no link argument and relies on the relative link data stored in e, which
  // must therefore be set beforehand. A failed conversion is reported, but the test goes on.
  EXPECT_TRUE(e.convertPlacementFromSystemToRelative(m.manipulator, c, s, x));
  return x;
}

/// The motion's value moved by h along rate column j (a joint, or a base
/// direction: linear x, y, z, then angular x, y, z).
Motion moved(Motion motion, unsigned int j, unsigned int n, double h) {
  // Columns below n are joints and shift a single joint value; the six after them are base
  // directions.
  if (j < n) {
    motion.q[j].value() += h;
    return motion;
  }
  // With n = 7, column 11 gives j - n = 4 and k = 1, the angular y direction. The first three base
  // columns shift the translation, the last three turn the orientation. The turn is multiplied
  // from the left, so it is about system axes, and the base's translation stays put.
  unsigned int const k = (j - n) % 3;
  OxVector const d(k == 0 ? h : 0, k == 1 ? h : 0, k == 2 ? h : 0);
  if (j - n < 3)
    motion.base = OxCoordinateSystemTransformation(motion.base.translation() + d, motion.base.orientation());
  else
    motion.base =
        OxCoordinateSystemTransformation(motion.base.translation(), rotation(d) * motion.base.orientation());
  return motion;
}

class OxEndEffectorConformance : public ::testing::Test {
protected:
  // Calls check once for each combination. A failed ASSERT or a return inside check leaves only
  // that one case, so the remaining combinations still run, and the trace tells which one failed.
  void forEveryCase(std::function<void(Kind const&, Model const&, Config const&)> const& check) {
    for (Kind const& kind : kinds())
      for (Model const& model : models())
        for (Config const& config : configs()) {
          SCOPED_TRACE(kind.name + " on " + model.name + ", " + describe(config));
          check(kind, model, config);
        }
  }
};

// Moves each joint and base direction by plus and minus h, differences the two placements and
// projects the result into the kind's rows.
TEST_F(OxEndEffectorConformance, JacobianRowsAreCentralDifferencesOfThePlacement) {
  forEveryCase([](Kind const& kind, Model const& model, Config const& config) {
    std::unique_ptr<OxEndEffector> e = kind.make(model.link);
    OxEndEffectorRelativeLinkData const rel = relativeData(model, config.relative);
    // The data is needed twice: stored in e for converting placements, and passed as an argument
    // to the Jacobian.
    e->setRelativeLinkData(rel);
    unsigned int const n = model.manipulator.jointDof();
    // Joint columns come first, then six base columns when the base is free.
    unsigned int const columns = n + (config.freeBase ? 6 : 0);
    Motion const motion = motionFor(model.manipulator, config.freeBase);
    OxManipulatorActiveState s;
    motion.setInto(model.manipulator, 0.0, s);
    // Two rows of another end-effector above: they must stay as they are.
    OxReArray J;
    J.resize(2, std::vector<double>(columns, 7.0));
    e->insertJacobianComponent(model.manipulator, 2, rel, !config.freeBase, s, J);
    ASSERT_EQ(J.rows(), 2 + e->doc());
    for (unsigned int i = 0; i < 2; ++i) EXPECT_EQ(J[i], std::vector<double>(columns, 7.0));

    bool const relative = config.relative != Relative::None;
    bool const honoured = relative && kind.honoursRelative;
    // The projection needs the unmoved placement in system axes, even when the differences are
    // taken relative to a link.
    OxCoordinateSystemTransformation const c0 = placementOf(*e, model, motion, false, s);
    OxOrientation turn;  // the relative link's axes, which the relative motion is turned back from
    if (honoured) {
      motion.setInto(model.manipulator, 0.0, s);
      turn = model.manipulator.linkByIdentifier(rel.relativeLinkID())
                 ->primaryFrameInSystem(s.activePositionState())
                 .orientation();
    }
    // The central difference divides by 2h, hence the factor 0.5 / h. Its error shrinks with the
    // square of h, while rounding in the placements grows as h gets smaller.
    double const h = 1e-6;
    std::vector<double> rows;
    for (unsigned int j = 0; j < columns; ++j) {
      SCOPED_TRACE("column " + std::to_string(j));
      bool const base = j >= n;
      // Base motion carries the end-effector and the relative link along together, so these
      // columns must be exactly zero. This is expected even of kinds that do not honour the
      // relative link in their joint columns.
      if (base && relative) {
        for (unsigned int r = 0; r < e->doc(); ++r) EXPECT_EQ(J[2 + r][j], 0.0);
        continue;
      }
      OxCoordinateSystemTransformation const plus =
          placementOf(*e, model, moved(motion, j, n, h), honoured, s);
      OxCoordinateSystemTransformation const minus =
          placementOf(*e, model, moved(motion, j, n, -h), honoured, s);
      // Differences measured in the relative link's axes are turned back into system axes, in
      // which the projections expect their input. Without an honoured relative link, turn keeps
      // its default value.
      OxVector const linear = turn * ((plus.translation() - minus.translation()) * (0.5 / h));
      OxVector const angular = turn * (rotationVector(plus.orientation(), minus.orientation()) * (0.5 / h));
      kind.project(linear, angular, c0, rows);
      ASSERT_EQ(rows.size(), e->doc());
      for (unsigned int r = 0; r < e->doc(); ++r)
        EXPECT_NEAR(J[2 + r][j], rows[r], 1e-6 * (1.0 + std::fabs(rows[r]))) << "row " << r;
    }
  });
}

TEST_F(OxEndEffectorConformance, VelocityIsTheJacobianTimesTheRates) {
  forEveryCase([](Kind const& kind, Model const& model, Config const& config) {
    // Cases with a relative link are skipped; the velocity is compared for motion in the system
    // only.
    if (config.relative != Relative::None) return;
    std::unique_ptr<OxEndEffector> e = kind.make(model.link);
    Motion const motion = motionFor(model.manipulator, config.freeBase);
    OxManipulatorActiveState s;
    motion.setInto(model.manipulator, 0.0, s);
    OxReArray J;
    e->insertJacobianComponent(model.manipulator, 0, e->relativeLinkData(), !config.freeBase, s, J);
    // The rates must follow the column order of the Jacobian: joints first, then the six base
    // velocities.
    std::vector<double> rates;
    for (unsigned int i = 0; i < motion.qd.size(); ++i) rates.push_back(motion.qd[i].value());
    if (config.freeBase)
      for (unsigned int i = 0; i < 6; ++i) rates.push_back(motion.baseVelocity[i]);
    // Writing starts at entry 1 of nine. Entry 0 has to survive and the tail has to be cut off: a
    // point with three rows leaves four entries.
    OxEndEffector::ValueVector v(9, OxXmlBasicType<double>(5.0));
    e->calculateVelocity(model.manipulator, s, v, 1);
    ASSERT_EQ(v.size(), 1 + e->doc());
    EXPECT_EQ(v[0].value(), 5.0);
    for (unsigned int r = 0; r < e->doc(); ++r) {
      double expected = 0.0;
      for (unsigned int j = 0; j < rates.size(); ++j) expected += J[r][j] * rates[j];
      // Nothing is differenced here, so the tolerance can be near rounding error.
      EXPECT_NEAR(v[1 + r].value(), expected, 1e-12 * (1.0 + std::fabs(expected))) << "row " << r;
    }
  });
}

TEST_F(OxEndEffectorConformance, AccelerationIsTheDerivativeOfTheVelocityAtConstantRates) {
  forEveryCase([](Kind const& kind, Model const& model, Config const& config) {
    if (config.relative != Relative::None) return;
    std::unique_ptr<OxEndEffector> e = kind.make(model.link);
    Motion const motion = motionFor(model.manipulator, config.freeBase);
    OxManipulatorActiveState s;
    motion.setInto(model.manipulator, 0.0, s);
    OxEndEffector::ValueVector a;
    // The acceleration is taken before s is moved to plus and minus h below, so it belongs to time
    // 0.
    e->calculateAcceleration(model.manipulator, s, a, 0);
    // Only a lower bound is checked, as some kinds leave a longer vector at its length.
    ASSERT_GE(a.size(), e->doc());
    double const h = 1e-6;
    OxEndEffector::ValueVector plus, minus;
    // The first number is the time: the motion runs on to h and back to -h at unchanged rates, so
    // the velocity difference holds only what the changing pose contributes.
    motion.setInto(model.manipulator, h, s);
    e->calculateVelocity(model.manipulator, s, plus, 0);
    motion.setInto(model.manipulator, -h, s);
    e->calculateVelocity(model.manipulator, s, minus, 0);
    for (unsigned int r = 0; r < e->doc(); ++r) {
      double const expected = (plus[r].value() - minus[r].value()) * (0.5 / h);
      EXPECT_NEAR(a[r].value(), expected, 1e-6 * (1.0 + std::fabs(expected))) << "row " << r;
    }
  });
}

TEST_F(OxEndEffectorConformance, SparsityCoversEveryNonZeroEntry) {
  forEveryCase([](Kind const& kind, Model const& model, Config const& config) {
    std::unique_ptr<OxEndEffector> e = kind.make(model.link);
    OxEndEffectorRelativeLinkData const rel = relativeData(model, config.relative);
    Motion const motion = motionFor(model.manipulator, config.freeBase);
    OxManipulatorActiveState s;
    motion.setInto(model.manipulator, 0.0, s);
    OxReArray J;
    e->insertJacobianComponent(model.manipulator, 1, rel, !config.freeBase, s, J);
    // The row already present has three columns, whatever the width of the new rows, and must keep
    // both its length and its values.
    OxEndEffector::SparsityMatrix S(1, std::vector<bool>(3, true));
    e->insertSparsityComponent(model.manipulator, 1, rel, !config.freeBase, S);
    ASSERT_EQ(S.size(), J.rows());
    EXPECT_EQ(S[0], std::vector<bool>(3, true));
    // The test works in one direction: a numerically non-zero entry must be marked, while a marked
    // entry may well be zero in this pose. Row 0 lies before the insertion row and is left out.
    for (unsigned int r = 1; r < J.rows(); ++r) {
      ASSERT_EQ(S[r].size(), J[r].size());
      for (unsigned int j = 0; j < J[r].size(); ++j)
        if (std::fabs(J[r][j]) > 1e-12) {
          EXPECT_TRUE(S[r][j]) << "row " << r << " column " << j;
        }
    }
  });
}

}  // namespace
