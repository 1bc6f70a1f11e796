// The arm's public pose types against Eigen on the same inputs: quaternion
// product, vector rotation, extraction from a rotation matrix, slerp, and the
// transformation's composition, inverse and point map in each of its four
// modes (Eigen's Isometry3d has no modes: it pays the general price for
// each). Each benchmark walks kCount inputs so that nothing is answered twice
// in a row, and reports per operation (items/s). Before timing, every
// benchmark checks that both libraries give the same result.
#include <benchmark/benchmark.h>

#include <Eigen/Geometry>
#include <random>
#include <vector>

#include "rovelControlInterface/oxCoordSysXForm.h"
#include "rovelControlInterface/oxOrientation.h"
#include "rovelControlInterface/oxVector.h"

namespace {

// Every generated input has this many elements, so the timed loops can index the vectors without a
// bounds check. One pass of a timed loop is 1024 operations, hence the factor in the item counts:
// a pass of 4096 ns comes out as 4 ns per operation, or 250 million items/s.
constexpr int kCount = 1024;

using Csx = Ox::coordinateSystemTransformation;

// The fixed seed makes the sequence repeatable, so an Ox benchmark and its Eigen twin get equal
// inputs without sharing state. Four independent normal draws point in a uniformly random
// direction in four dimensions, so no rotation is favoured.
std::vector<Ox::Orientation> makeOrientations(unsigned int seed) {
  std::mt19937 gen(seed);
  std::normal_distribution<double> n;
  std::vector<Ox::Orientation> out;
  for (int i = 0; i < kCount; ++i) out.emplace_back(n(gen), n(gen), n(gen), n(gen));
  return out;
}

std::vector<Ox::Vector> makeVectors(unsigned int seed) {
  std::mt19937 gen(seed);
  std::uniform_real_distribution<double> u(-2.0, 2.0);
  std::vector<Ox::Vector> out;
  for (int i = 0; i < kCount; ++i) out.emplace_back(u(gen), u(gen), u(gen));
  return out;
}

// The scalar part goes first: Eigen's constructor takes w, x, y, z, although it stores x, y, z, w.
// The values are copied as they are, so they must already have unit length for Eigen's rotations
// to hold.
Eigen::Quaterniond toEigen(Ox::Orientation const& q) { return Eigen::Quaterniond(q[0], q[1], q[2], q[3]); }
Eigen::Vector3d toEigen(Ox::Vector const& v) { return Eigen::Vector3d(v.x(), v.y(), v.z()); }

// Starts from the identity because the two assignments fill just the top three rows; the last row
// must already be 0 0 0 1. A trivial part becomes an identity block or a zero column, and Eigen
// multiplies by it like any other.
Eigen::Isometry3d toEigen(Csx const& x) {
  Eigen::Isometry3d e = Eigen::Isometry3d::Identity();
  e.linear() = toEigen(x.orientation()).toRotationMatrix();
  e.translation() = toEigen(x.translation());
  return e;
}

bool agree(Ox::Vector const& v, Eigen::Vector3d const& e) {
  return v.approxEq(Ox::Vector(e.x(), e.y(), e.z()), 1e-12);
}
// Puts Eigen's parts back in scalar-first order. A quaternion and its negative are the same
// rotation; no sign is aligned here, so that case is left to approxEq.
bool agree(Ox::Orientation const& q, Eigen::Quaterniond const& e) {
  return q.approxEq(Ox::Orientation(e.w(), e.x(), e.y(), e.z()), 1e-12);
}
// The matrix is turned back into a quaternion, so the rounding of that conversion also has to fit
// within the tolerance.
bool agree(Csx const& x, Eigen::Isometry3d const& e) {
  return agree(x.translation(), e.translation()) && agree(x.orientation(), Eigen::Quaterniond(e.linear()));
}

/// kCount transformations of one mode, with their parts trivial where the
/// mode says so.
std::vector<Csx> makeTransformations(unsigned int mode, unsigned int seed) {
  // Both parts are drawn whatever the mode, so one seed gives the same rotations in modes 0 and 1
  // and the same translations in modes 0 and 2. The translations take seed + 1, so callers should
  // keep their seeds at least two apart.
  std::vector<Ox::Orientation> const q = makeOrientations(seed);
  std::vector<Ox::Vector> const t = makeVectors(seed + 1);
  std::vector<Csx> out;
  for (int i = 0; i < kCount; ++i) {
    // The constructor chosen here is what sets the mode. The case numbers must stay in the order
    // of theModeNames, with 3 reaching the default.
    switch (mode) {
      case 0:
        out.emplace_back(t[i], q[i]);
        break;
      case 1:
        out.emplace_back(q[i]);
        break;
      case 2:
        out.emplace_back(t[i]);
        break;
      default:
        out.emplace_back();
        break;
    }
  }
  return out;
}

// Indexed directly by the benchmark argument with no range check, so it needs one name for each
// value that DenseRange produces.
char const* const theModeNames[4] = {"general", "rotation only", "translation only", "identity"};

// Quaternions.

void BM_QuaternionProduct_Ox(benchmark::State& state) {
  std::vector<Ox::Orientation> const a = makeOrientations(1), b = makeOrientations(2);
  for (int i = 0; i < kCount; ++i) {
    // The check runs before the timed loop and costs no measured time. On the first mismatch the
    // benchmark is marked as failed and returns without timing anything.
    if (!agree(a[i] * b[i], toEigen(a[i]) * toEigen(b[i])))
      return state.SkipWithError("Ox and Eigen disagree");
  }
  for (auto _ : state) {
    for (int i = 0; i < kCount; ++i) {
      Ox::Orientation r = a[i] * b[i];
      // Forces the result to be really produced; otherwise the compiler could drop the product, as
      // nothing reads r.
      benchmark::DoNotOptimize(r);
    }
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}

void BM_QuaternionProduct_Eigen(benchmark::State& state) {
  std::vector<Eigen::Quaterniond> a, b;
  // Seeds 1 and 2 repeat the inputs of the Ox twin and must change together with it. The
  // conversion is done up front so that it stays out of the timing.
  for (Ox::Orientation const& q : makeOrientations(1)) a.push_back(toEigen(q));
  for (Ox::Orientation const& q : makeOrientations(2)) b.push_back(toEigen(q));
  for (auto _ : state) {
    for (int i = 0; i < kCount; ++i) {
      Eigen::Quaterniond r = a[i] * b[i];
      benchmark::DoNotOptimize(r);
    }
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}

void BM_VectorRotation_Ox(benchmark::State& state) {
  std::vector<Ox::Orientation> const q = makeOrientations(3);
  std::vector<Ox::Vector> const v = makeVectors(4);
  for (int i = 0; i < kCount; ++i) {
    if (!agree(q[i] * v[i], toEigen(q[i]) * toEigen(v[i])))
      return state.SkipWithError("Ox and Eigen disagree");
  }
  for (auto _ : state) {
    for (int i = 0; i < kCount; ++i) {
      Ox::Vector r = q[i] * v[i];
      benchmark::DoNotOptimize(r);
    }
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}

// Each quaternion rotates a single vector, so turning it into a matrix first, which pays off over
// many vectors, would gain little here.
void BM_VectorRotation_Eigen(benchmark::State& state) {
  std::vector<Eigen::Quaterniond> q;
  std::vector<Eigen::Vector3d> v;
  for (Ox::Orientation const& o : makeOrientations(3)) q.push_back(toEigen(o));
  for (Ox::Vector const& w : makeVectors(4)) v.push_back(toEigen(w));
  for (auto _ : state) {
    for (int i = 0; i < kCount; ++i) {
      Eigen::Vector3d r = q[i] * v[i];
      benchmark::DoNotOptimize(r);
    }
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}

// The rows of one rotation matrix, in the form in which getDcmRows fills them and setFromDcmRows
// reads them.
struct Rows {
  Ox::Vector r0, r1, r2;
};

// Taking the rows from orientations rather than random numbers makes them orthonormal up to
// rounding, which extracting a quaternion relies on. The seed is fixed inside, so both benchmarks
// see the same matrices.
std::vector<Rows> makeRows() {
  std::vector<Rows> out;
  for (Ox::Orientation const& q : makeOrientations(5)) {
    Rows r;
    q.getDcmRows(r.r0, r.r1, r.r2);
    out.push_back(r);
  }
  return out;
}

void BM_SetFromDcmRows_Ox(benchmark::State& state) {
  std::vector<Rows> const rows = makeRows();
  for (Rows const& r : rows) {
    Ox::Orientation q;
    q.setFromDcmRows(r.r0, r.r1, r.r2);
    Eigen::Matrix3d m;
    // Eigen's comma initialiser fills row by row whatever the storage order, so r0 becomes the top
    // row. Filling by columns would give the transpose, which is the inverse rotation, and the
    // check would fail.
    m << r.r0.x(), r.r0.y(), r.r0.z(), r.r1.x(), r.r1.y(), r.r1.z(), r.r2.x(), r.r2.y(), r.r2.z();
    if (!agree(q, Eigen::Quaterniond(m))) return state.SkipWithError("Ox and Eigen disagree");
  }
  for (auto _ : state) {
    for (int i = 0; i < kCount; ++i) {
      Ox::Orientation q;
      q.setFromDcmRows(rows[i].r0, rows[i].r1, rows[i].r2);
      benchmark::DoNotOptimize(q);
    }
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}

void BM_SetFromDcmRows_Eigen(benchmark::State& state) {
  std::vector<Eigen::Matrix3d> matrices;
  for (Rows const& r : makeRows()) {
    Eigen::Matrix3d m;
    m << r.r0.x(), r.r0.y(), r.r0.z(), r.r1.x(), r.r1.y(), r.r1.z(), r.r2.x(), r.r2.y(), r.r2.z();
    matrices.push_back(m);
  }
  for (auto _ : state) {
    for (int i = 0; i < kCount; ++i) {
      // Eigen branches on the trace and the largest diagonal element here, so varied rotations
      // keep the timing from resting on one branch.
      Eigen::Quaterniond q(matrices[i]);
      benchmark::DoNotOptimize(q);
    }
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}

void BM_Slerp_Ox(benchmark::State& state) {
  std::vector<Ox::Orientation> const a = makeOrientations(6), b = makeOrientations(7);
  for (int i = 0; i < kCount; ++i) {
    Ox::Orientation q;
    // The fraction comes last here but first in Eigen's slerp. At 0.3 the check would notice
    // swapped end points, since that gives the rotation at 0.7; a fraction of 0.5 would hide the
    // mistake.
    q.interpolation(a[i], b[i], 0.3);
    if (!agree(q, toEigen(a[i]).slerp(0.3, toEigen(b[i]))))
      return state.SkipWithError("Ox and Eigen disagree");
  }
  for (auto _ : state) {
    for (int i = 0; i < kCount; ++i) {
      Ox::Orientation q;
      q.interpolation(a[i], b[i], 0.3);
      benchmark::DoNotOptimize(q);
    }
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}

void BM_Slerp_Eigen(benchmark::State& state) {
  std::vector<Eigen::Quaterniond> a, b;
  for (Ox::Orientation const& q : makeOrientations(6)) a.push_back(toEigen(q));
  for (Ox::Orientation const& q : makeOrientations(7)) b.push_back(toEigen(q));
  for (auto _ : state) {
    for (int i = 0; i < kCount; ++i) {
      // Eigen takes the shorter arc, flipping one end when the dot product is negative, and random
      // pairs cover both signs.
      Eigen::Quaterniond q = a[i].slerp(0.3, b[i]);
      benchmark::DoNotOptimize(q);
    }
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}

// Transformations: the argument is the mode of every operand.

void BM_TransformCompose_Ox(benchmark::State& state) {
  unsigned int const mode = static_cast<unsigned int>(state.range(0));
  state.SetLabel(theModeNames[mode]);
  // Seeds 10 and 20 also use up 11 and 21 for the translations, so the two operands share no
  // random sequence. Both have the same mode; mixed pairs are not measured.
  std::vector<Csx> const a = makeTransformations(mode, 10), b = makeTransformations(mode, 20);
  for (int i = 0; i < kCount; ++i) {
    if (!agree(a[i] * b[i], toEigen(a[i]) * toEigen(b[i])))
      return state.SkipWithError("Ox and Eigen disagree");
  }
  for (auto _ : state) {
    for (int i = 0; i < kCount; ++i) {
      Csx r = a[i] * b[i];
      benchmark::DoNotOptimize(r);
    }
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}

// The mode changes the numbers and the label but not the type, so the four runs carry out the same
// matrix product and serve as a flat baseline for the Ox timings.
void BM_TransformCompose_Eigen(benchmark::State& state) {
  unsigned int const mode = static_cast<unsigned int>(state.range(0));
  state.SetLabel(theModeNames[mode]);
  std::vector<Eigen::Isometry3d> a, b;
  for (Csx const& x : makeTransformations(mode, 10)) a.push_back(toEigen(x));
  for (Csx const& x : makeTransformations(mode, 20)) b.push_back(toEigen(x));
  for (auto _ : state) {
    for (int i = 0; i < kCount; ++i) {
      Eigen::Isometry3d r = a[i] * b[i];
      benchmark::DoNotOptimize(r);
    }
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}

void BM_TransformInverse_Ox(benchmark::State& state) {
  unsigned int const mode = static_cast<unsigned int>(state.range(0));
  state.SetLabel(theModeNames[mode]);
  std::vector<Csx> const a = makeTransformations(mode, 30);
  for (int i = 0; i < kCount; ++i) {
    // For an Isometry3d, Eigen inverts by transposing the rotation and rotating the negated
    // translation, not by a general matrix inverse. That holds because toEigen builds the linear
    // part from a rotation.
    if (!agree(a[i].inverse(), toEigen(a[i]).inverse())) return state.SkipWithError("Ox and Eigen disagree");
  }
  for (auto _ : state) {
    for (int i = 0; i < kCount; ++i) {
      Csx r = a[i].inverse();
      benchmark::DoNotOptimize(r);
    }
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}

void BM_TransformInverse_Eigen(benchmark::State& state) {
  unsigned int const mode = static_cast<unsigned int>(state.range(0));
  state.SetLabel(theModeNames[mode]);
  std::vector<Eigen::Isometry3d> a;
  for (Csx const& x : makeTransformations(mode, 30)) a.push_back(toEigen(x));
  for (auto _ : state) {
    for (int i = 0; i < kCount; ++i) {
      Eigen::Isometry3d r = a[i].inverse();
      benchmark::DoNotOptimize(r);
    }
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}

void BM_TransformPoint_Ox(benchmark::State& state) {
  unsigned int const mode = static_cast<unsigned int>(state.range(0));
  state.SetLabel(theModeNames[mode]);
  std::vector<Csx> const a = makeTransformations(mode, 40);
  std::vector<Ox::Vector> const p = makeVectors(50);
  for (int i = 0; i < kCount; ++i) {
    // Eigen treats a Vector3d multiplied by an isometry as a point, so the translation is added
    // after the rotation, and the Ox product must do the same to agree.
    if (!agree(a[i] * p[i], toEigen(a[i]) * toEigen(p[i])))
      return state.SkipWithError("Ox and Eigen disagree");
  }
  for (auto _ : state) {
    for (int i = 0; i < kCount; ++i) {
      Ox::Vector r = a[i] * p[i];
      benchmark::DoNotOptimize(r);
    }
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}

void BM_TransformPoint_Eigen(benchmark::State& state) {
  unsigned int const mode = static_cast<unsigned int>(state.range(0));
  state.SetLabel(theModeNames[mode]);
  std::vector<Eigen::Isometry3d> a;
  std::vector<Eigen::Vector3d> p;
  for (Csx const& x : makeTransformations(mode, 40)) a.push_back(toEigen(x));
  for (Ox::Vector const& v : makeVectors(50)) p.push_back(toEigen(v));
  for (auto _ : state) {
    for (int i = 0; i < kCount; ++i) {
      Eigen::Vector3d r = a[i] * p[i];
      benchmark::DoNotOptimize(r);
    }
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}

}  // namespace

BENCHMARK(BM_QuaternionProduct_Ox);
BENCHMARK(BM_QuaternionProduct_Eigen);
BENCHMARK(BM_VectorRotation_Ox);
BENCHMARK(BM_VectorRotation_Eigen);
BENCHMARK(BM_SetFromDcmRows_Ox);
BENCHMARK(BM_SetFromDcmRows_Eigen);
BENCHMARK(BM_Slerp_Ox);
BENCHMARK(BM_Slerp_Eigen);
// Both ends are included, giving four runs with modes 0, 1, 2 and 3. A wider range would read past
// the end of theModeNames.
BENCHMARK(BM_TransformCompose_Ox)->DenseRange(0, 3);
BENCHMARK(BM_TransformCompose_Eigen)->DenseRange(0, 3);
BENCHMARK(BM_TransformInverse_Ox)->DenseRange(0, 3);
BENCHMARK(BM_TransformInverse_Eigen)->DenseRange(0, 3);
BENCHMARK(BM_TransformPoint_Ox)->DenseRange(0, 3);
BENCHMARK(BM_TransformPoint_Eigen)->DenseRange(0, 3);
