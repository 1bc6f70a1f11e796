// Rigid transformations, motions, forces and the symmetric 3x3 eigensystem,
// against Eigen and KDL on the same inputs. Every benchmark walks arrays of
// kCount operands so that the figures are per operation (items/s). The
// operations work in place on an accumulator, as link loops do; the ...Product
// variants build a new object per operation instead.
#include <benchmark/benchmark.h>

#include <Eigen/Eigenvalues>
#include <Eigen/Geometry>
#include <kdl/frames.hpp>
#include <random>
#include <vector>

#include "geometry/spatial/oxGeneralForce.h"
#include "geometry/spatial/oxGeneralMotion.h"
#include "geometry/spatial/oxSpatialMatrix.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"

namespace {

// Length of the operand arrays and of one timed pass. The builders below wrap their index by it
// and runItems counts items with it, so the arrays and loops must keep this one size.
constexpr int kCount = 1024;

// The shared operands, drawn once from a generator with a fixed seed. The Eigen and KDL operands
// are converted from these values rather than drawn again, which keeps the compared figures on the
// same numbers.
struct Inputs {
  std::vector<OxVector> points, translations, linear, angular;
  std::vector<OxOrientation> rotations;
  std::vector<OxSpatialMatrix> symmetric;

  Inputs() {
    std::mt19937 gen(1);
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    auto vector = [&] { return OxVector(u(gen), u(gen), u(gen)); };
    for (int i = 0; i < kCount; ++i) {
      points.push_back(vector());
      translations.push_back(vector());
      linear.push_back(vector());
      angular.push_back(vector());
      rotations.push_back(OxOrientation(u(gen), u(gen), u(gen), u(gen)));
      // b, c and e are each placed twice, mirrored across the diagonal, which makes the matrix
      // symmetric. They lie in [-1, 1), while the + 2 puts the diagonal entries in [1, 3).
      double const b = u(gen), c = u(gen), e = u(gen);
      symmetric.push_back(OxSpatialMatrix(u(gen) + 2, b, c, b, u(gen) + 2, e, c, e, u(gen) + 2));
    }
  }
};

// Built on the first call and then shared read-only. A benchmark that works in place must
// therefore copy its operands first.
Inputs const& inputs() {
  static Inputs const theInputs;
  return theInputs;
}

// The values are the benchmark arguments: state.range(0) is cast straight to Kind, so
// DenseRange(0, 3) below depends on this order and on there being four kinds.
enum Kind { General, RotationOnly, TranslationOnly, Identity };

// Builds kCount frames, each kind through its own constructor rather than as a general frame with
// a zero or identity part. The offset rotates the index, so that two sets pair different inputs:
// with offset 7, entry 1020 takes input 1027 % 1024 = 3.
std::vector<OxCoordinateSystemTransformation> oxFrames(Kind kind, int offset) {
  Inputs const& in = inputs();
  std::vector<OxCoordinateSystemTransformation> frames;
  for (int i = 0; i < kCount; ++i) {
    int const k = (i + offset) % kCount;
    switch (kind) {
      case General:
        frames.emplace_back(in.translations[k], in.rotations[k]);
        break;
      case RotationOnly:
        frames.emplace_back(in.rotations[k]);
        break;
      case TranslationOnly:
        frames.emplace_back(in.translations[k]);
        break;
      case Identity:
        frames.emplace_back();
        break;
    }
  }
  return frames;
}

// q[0] is the scalar part, which Eigen's constructor takes first.
Eigen::Quaterniond eigenQuaternion(OxOrientation const& q) {
  return Eigen::Quaterniond(q[0], q[1], q[2], q[3]);
}
Eigen::Vector3d eigenVector(OxVector const& v) { return Eigen::Vector3d(v.x, v.y, v.z); }
KDL::Vector kdlVector(OxVector const& v) { return KDL::Vector(v.x, v.y, v.z); }

std::vector<Eigen::Isometry3d> eigenFrames(int offset) {
  Inputs const& in = inputs();
  std::vector<Eigen::Isometry3d> frames;
  for (int i = 0; i < kCount; ++i) {
    int const k = (i + offset) % kCount;
    Eigen::Isometry3d x = Eigen::Isometry3d::Identity();
    // The quaternion is expanded to a matrix here, during set-up, so the isometry benchmarks time
    // matrix arithmetic only.
    x.linear() = eigenQuaternion(in.rotations[k]).toRotationMatrix();
    x.translation() = eigenVector(in.translations[k]);
    frames.push_back(x);
  }
  return frames;
}

// A frame that maps p to q * p + t. The inverse benchmark uses the conjugate of q as its inverse,
// which holds only for a unit quaternion.
struct EigenQuatFrame {
  Eigen::Quaterniond q;
  Eigen::Vector3d t;
};

std::vector<EigenQuatFrame> eigenQuatFrames(int offset) {
  Inputs const& in = inputs();
  std::vector<EigenQuatFrame> frames;
  for (int i = 0; i < kCount; ++i) {
    int const k = (i + offset) % kCount;
    frames.push_back({eigenQuaternion(in.rotations[k]), eigenVector(in.translations[k])});
  }
  return frames;
}

std::vector<KDL::Frame> kdlFrames(int offset) {
  Inputs const& in = inputs();
  std::vector<KDL::Frame> frames;
  for (int i = 0; i < kCount; ++i) {
    int const k = (i + offset) % kCount;
    OxOrientation const& q = in.rotations[k];
    // KDL takes the scalar part last, hence q[0] at the end, unlike the Eigen conversion above.
    frames.emplace_back(KDL::Rotation::Quaternion(q[1], q[2], q[3], q[0]), kdlVector(in.translations[k]));
  }
  return frames;
}

// Times body(0) to body(kCount - 1) as one iteration. Timing begins with the loop over state, so
// whatever a benchmark prepares before this call is not measured. The reported time is for a pass
// of 1024 operations, while items/s is per operation: 1000 iterations count as 1,024,000 items.
template <class F>
void runItems(benchmark::State& state, F&& body) {
  for (auto _ : state)
    for (int i = 0; i < kCount; ++i) body(i);
  state.SetItemsProcessed(state.iterations() * kCount);
}

// Composition a * b.

void OxCompose(benchmark::State& state) {
  auto const a = oxFrames(static_cast<Kind>(state.range(0)), 0);
  auto const b = oxFrames(static_cast<Kind>(state.range(0)), 7);
  // The accumulator carries over from pass to pass: after n passes acc[i] stands for a[i] composed
  // n times with b[i]. Each call of the benchmark function starts again from a.
  std::vector<OxCoordinateSystemTransformation> acc(a);
  runItems(state, [&](int i) {
    acc[i] *= b[i];
    benchmark::DoNotOptimize(acc[i]);
  });
}
// Registers four runs, one for each Kind; a new kind needs a wider range here and in the other
// mode benchmarks.
BENCHMARK(OxCompose)->ArgName("mode")->DenseRange(0, 3);

void OxComposeProduct(benchmark::State& state) {
  auto const a = oxFrames(General, 0);
  auto const b = oxFrames(General, 7);
  runItems(state, [&](int i) {
    // The operands stay fixed, so each pass repeats the same products. DoNotOptimize keeps the
    // otherwise unused result from being dropped.
    OxCoordinateSystemTransformation const out = a[i] * b[i];
    benchmark::DoNotOptimize(out);
  });
}
BENCHMARK(OxComposeProduct);

void EigenIsometryCompose(benchmark::State& state) {
  auto const a = eigenFrames(0);
  auto const b = eigenFrames(7);
  std::vector<Eigen::Isometry3d> acc(a);
  runItems(state, [&](int i) {
    // Eigen returns this product by value, so assigning it to one of its own operands is well
    // defined.
    acc[i] = acc[i] * b[i];
    benchmark::DoNotOptimize(acc[i]);
  });
}
BENCHMARK(EigenIsometryCompose);

void EigenQuaternionCompose(benchmark::State& state) {
  auto const a = eigenQuatFrames(0);
  auto const b = eigenQuatFrames(7);
  std::vector<EigenQuatFrame> acc(a);
  runItems(state, [&](int i) {
    // The translation must come first because it needs the old rotation. With both rotations 90
    // degrees about z, acc.t zero and b.t = (1, 0, 0), the result is (0, 1, 0); updating q first
    // would turn by 180 degrees and give (-1, 0, 0).
    acc[i].t += acc[i].q * b[i].t;
    acc[i].q = acc[i].q * b[i].q;
    benchmark::DoNotOptimize(acc[i]);
  });
}
BENCHMARK(EigenQuaternionCompose);

void KdlCompose(benchmark::State& state) {
  auto const a = kdlFrames(0);
  auto const b = kdlFrames(7);
  std::vector<KDL::Frame> acc(a);
  runItems(state, [&](int i) {
    acc[i] = acc[i] * b[i];
    benchmark::DoNotOptimize(acc[i]);
  });
}
BENCHMARK(KdlCompose);

// Inverse.

void OxInverse(benchmark::State& state) {
  auto const a = oxFrames(static_cast<Kind>(state.range(0)), 0);
  std::vector<OxCoordinateSystemTransformation> acc(a);
  runItems(state, [&](int i) {
    // Inverting in place makes acc[i] alternate between a[i] and its inverse, up to rounding, so
    // the values stay bounded however many passes run.
    acc[i].invert();
    benchmark::DoNotOptimize(acc[i]);
  });
}
BENCHMARK(OxInverse)->ArgName("mode")->DenseRange(0, 3);

void EigenIsometryInverse(benchmark::State& state) {
  auto const a = eigenFrames(0);
  std::vector<Eigen::Isometry3d> acc(a);
  runItems(state, [&](int i) {
    // The Isometry hint lets Eigen transpose the rotation block instead of computing a general 3x3
    // inverse, which is valid only while that block is orthonormal.
    acc[i] = acc[i].inverse(Eigen::Isometry);
    benchmark::DoNotOptimize(acc[i]);
  });
}
BENCHMARK(EigenIsometryInverse);

void EigenQuaternionInverse(benchmark::State& state) {
  auto const a = eigenQuatFrames(0);
  std::vector<EigenQuatFrame> acc(a);
  runItems(state, [&](int i) {
    // Here the rotation goes first, the reverse of the composition above, because the new
    // translation is the old one negated and turned by the inverse rotation. For 90 degrees about
    // z and t = (1, 0, 0), the conjugate turns (-1, 0, 0) into (0, 1, 0).
    acc[i].q = acc[i].q.conjugate();
    acc[i].t = acc[i].q * -acc[i].t;
    benchmark::DoNotOptimize(acc[i]);
  });
}
BENCHMARK(EigenQuaternionInverse);

void KdlInverse(benchmark::State& state) {
  auto const a = kdlFrames(0);
  std::vector<KDL::Frame> acc(a);
  runItems(state, [&](int i) {
    acc[i] = acc[i].Inverse();
    benchmark::DoNotOptimize(acc[i]);
  });
}
BENCHMARK(KdlInverse);

// Point map.

void OxPointMap(benchmark::State& state) {
  auto const a = oxFrames(static_cast<Kind>(state.range(0)), 0);
  auto const& p = inputs().points;
  std::vector<OxVector> out(kCount);
  runItems(state, [&](int i) {
    // The frames and points are only read and the result goes to a separate array, so unlike the
    // accumulator benchmarks each pass repeats the same work.
    a[i].transform(p[i], out[i]);
    benchmark::DoNotOptimize(out[i]);
  });
}
BENCHMARK(OxPointMap)->ArgName("mode")->DenseRange(0, 3);

void EigenIsometryPointMap(benchmark::State& state) {
  auto const a = eigenFrames(0);
  // Only out is given its size, since it is written by index; p starts empty and is filled by
  // push_back before timing.
  std::vector<Eigen::Vector3d> p, out(kCount);
  for (OxVector const& v : inputs().points) p.push_back(eigenVector(v));
  runItems(state, [&](int i) {
    out[i] = a[i] * p[i];
    benchmark::DoNotOptimize(out[i]);
  });
}
BENCHMARK(EigenIsometryPointMap);

void EigenQuaternionPointMap(benchmark::State& state) {
  auto const a = eigenQuatFrames(0);
  std::vector<Eigen::Vector3d> p, out(kCount);
  for (OxVector const& v : inputs().points) p.push_back(eigenVector(v));
  runItems(state, [&](int i) {
    // The quaternion is applied to the vector directly, so this measures the cost of rotating
    // without a stored matrix.
    out[i] = a[i].q * p[i] + a[i].t;
    benchmark::DoNotOptimize(out[i]);
  });
}
BENCHMARK(EigenQuaternionPointMap);

void KdlPointMap(benchmark::State& state) {
  auto const a = kdlFrames(0);
  std::vector<KDL::Vector> p, out(kCount);
  for (OxVector const& v : inputs().points) p.push_back(kdlVector(v));
  runItems(state, [&](int i) {
    out[i] = a[i] * p[i];
    benchmark::DoNotOptimize(out[i]);
  });
}
BENCHMARK(KdlPointMap);

// Motion and force carried into the outer frame (in place, as the dynamics
// loops do, and as a new object).

void OxMotionTransform(benchmark::State& state) {
  auto const a = oxFrames(static_cast<Kind>(state.range(0)), 0);
  Inputs const& in = inputs();
  std::vector<OxGeneralMotion> m;
  // The motions are built afresh on each call because the timed loop overwrites them, each pass
  // transforming the previous pass's result.
  for (int i = 0; i < kCount; ++i) m.emplace_back(in.linear[i], in.angular[i]);
  runItems(state, [&](int i) {
    m[i].transformBy(a[i]);
    benchmark::DoNotOptimize(m[i]);
  });
}
BENCHMARK(OxMotionTransform)->ArgName("mode")->DenseRange(0, 3);

void OxMotionProduct(benchmark::State& state) {
  auto const a = oxFrames(General, 0);
  Inputs const& in = inputs();
  std::vector<OxGeneralMotion> m;
  for (int i = 0; i < kCount; ++i) m.emplace_back(in.linear[i], in.angular[i]);
  runItems(state, [&](int i) {
    OxGeneralMotion const out = a[i] * m[i];
    benchmark::DoNotOptimize(out);
  });
}
BENCHMARK(OxMotionProduct);

void KdlTwistTransform(benchmark::State& state) {
  auto const a = kdlFrames(0);
  Inputs const& in = inputs();
  std::vector<KDL::Twist> m;
  for (int i = 0; i < kCount; ++i) m.emplace_back(kdlVector(in.linear[i]), kdlVector(in.angular[i]));
  runItems(state, [&](int i) {
    // KDL's frame product rotates both parts and also moves the reference point, adding p x the
    // rotated angular part to the linear one. EigenMotionTransform writes out the same map by
    // hand.
    m[i] = a[i] * m[i];
    benchmark::DoNotOptimize(m[i]);
  });
}
BENCHMARK(KdlTwistTransform);

void EigenMotionTransform(benchmark::State& state) {
  auto const a = eigenQuatFrames(0);
  Inputs const& in = inputs();
  std::vector<Eigen::Vector3d> v, w;
  for (int i = 0; i < kCount; ++i) {
    v.push_back(eigenVector(in.linear[i]));
    w.push_back(eigenVector(in.angular[i]));
  }
  runItems(state, [&](int i) {
    // The angular part is rotated first because the next line needs it in the outer frame.
    // Subtracting w x t equals adding t x w: with no rotation, v = 0, w = (0, 0, 1) and t = (1, 0,
    // 0), v becomes (0, -1, 0).
    w[i] = a[i].q * w[i];
    v[i] = a[i].q * v[i] - w[i].cross(a[i].t);
    benchmark::DoNotOptimize(v[i]);
    benchmark::DoNotOptimize(w[i]);
  });
}
BENCHMARK(EigenMotionTransform);

void OxForceTransform(benchmark::State& state) {
  auto const a = oxFrames(static_cast<Kind>(state.range(0)), 0);
  Inputs const& in = inputs();
  std::vector<OxGeneralForce> f;
  for (int i = 0; i < kCount; ++i) f.emplace_back(in.linear[i], in.angular[i]);
  runItems(state, [&](int i) {
    f[i].transformBy(a[i]);
    benchmark::DoNotOptimize(f[i]);
  });
}
BENCHMARK(OxForceTransform)->ArgName("mode")->DenseRange(0, 3);

void OxForceProduct(benchmark::State& state) {
  auto const a = oxFrames(General, 0);
  Inputs const& in = inputs();
  std::vector<OxGeneralForce> f;
  for (int i = 0; i < kCount; ++i) f.emplace_back(in.linear[i], in.angular[i]);
  runItems(state, [&](int i) {
    OxGeneralForce const out = a[i] * f[i];
    benchmark::DoNotOptimize(out);
  });
}
BENCHMARK(OxForceProduct);

void KdlWrenchTransform(benchmark::State& state) {
  auto const a = kdlFrames(0);
  Inputs const& in = inputs();
  std::vector<KDL::Wrench> f;
  for (int i = 0; i < kCount; ++i) f.emplace_back(kdlVector(in.linear[i]), kdlVector(in.angular[i]));
  runItems(state, [&](int i) {
    // As with the twist, KDL rotates both parts and shifts the reference point, but here the
    // torque gains p x the rotated force.
    f[i] = a[i] * f[i];
    benchmark::DoNotOptimize(f[i]);
  });
}
BENCHMARK(KdlWrenchTransform);

void EigenForceTransform(benchmark::State& state) {
  auto const a = eigenQuatFrames(0);
  Inputs const& in = inputs();
  std::vector<Eigen::Vector3d> f, n;
  for (int i = 0; i < kCount; ++i) {
    f.push_back(eigenVector(in.linear[i]));
    n.push_back(eigenVector(in.angular[i]));
  }
  runItems(state, [&](int i) {
    // The force is rotated first because the moment uses the rotated value; the coupling runs from
    // linear to angular, opposite to motions. With no rotation, n = 0, f = (0, 1, 0) and t = (1,
    // 0, 0), n becomes (0, 0, 1).
    f[i] = a[i].q * f[i];
    n[i] = a[i].q * n[i] + a[i].t.cross(f[i]);
    benchmark::DoNotOptimize(f[i]);
    benchmark::DoNotOptimize(n[i]);
  });
}
BENCHMARK(EigenForceTransform);

// Symmetric 3x3 eigensystem.

void OxSymmetricEigensystem(benchmark::State& state) {
  auto const& m = inputs().symmetric;
  OxVector values, a0, a1, a2;
  runItems(state, [&](int i) {
    // The matrices are only read and the four outputs are overwritten by the next call, so each
    // pass solves the same 1024 problems.
    m[i].getSymmetricEigensystem(values, a0, a1, a2);
    benchmark::DoNotOptimize(values);
    benchmark::DoNotOptimize(a2);
  });
}
BENCHMARK(OxSymmetricEigensystem);

void EigenComputeDirect(benchmark::State& state) {
  std::vector<Eigen::Matrix3d> m;
  for (OxSpatialMatrix const& s : inputs().symmetric) {
    Eigen::Matrix3d e;
    for (unsigned int r = 0; r < 3; ++r)
      for (unsigned int c = 0; c < 3; ++c) e(r, c) = s[r][c];
    m.push_back(e);
  }
  // One solver is reused and holds the latest result. computeDirect uses Eigen's closed-form 3x3
  // method instead of the iterative compute(), and by default it finds the eigenvectors as well,
  // which the eigenvectors() call below relies on.
  Eigen::SelfAdjointEigenSolver<Eigen::Matrix3d> solver;
  runItems(state, [&](int i) {
    solver.computeDirect(m[i]);
    benchmark::DoNotOptimize(solver.eigenvalues());
    benchmark::DoNotOptimize(solver.eigenvectors());
  });
}
BENCHMARK(EigenComputeDirect);

}  // namespace
