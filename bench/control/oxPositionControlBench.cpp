// One position control step, OxPositionControlSystem::calculateState() asked
// for a time 2.5 control steps ahead (one step, then the final
// propagation), with two passes, identity joint weights and one frame
// end-effector at the tip following a target that circles, against the
// same work written with KDL: per pass ChainFkSolverPos_recursive for the
// tip frame and ChainIkSolverVel_wdls (lambda 0, identity weights: the same
// least-norm rates) for the commanded twist, twice per step, the rates of
// both passes averaged and integrated.
// Arm7 and Arm30: the random DH arms of the other control benchmarks, no
// collision check. TwoArms: two copies of the 7-joint arm carrying a capsule
// along every link, facing each other 0.2 apart, one control description
// each, collision mode 1 (every step's propagation checks the arms against
// each other; "collidingSteps" gives the fraction of warm steps in which
// they touched); the KDL reference does the solves of both arms and checks
// no collisions.
// Before timing, the Ox tip frames are checked against KDL's forward
// kinematics and the Ox rates of a pass against wdls for the twist Ox
// commanded. Allocations of warm Ox steps are counted and reported.

#include <benchmark/benchmark.h>

#include <cmath>
#include <kdl/chainfksolverpos_recursive.hpp>
#include <kdl/chainiksolvervel_wdls.hpp>
#include <kdl/frames.hpp>
#include <kdl/jntarray.hpp>
#include <memory>
#include <string>
#include <vector>

#include "bench/control/oxControlBenchArm.h"
#include "bench/oxAllocationCounter.h"
#include "control/endEffectors/oxEndEffectorSet.h"
#include "control/endEffectors/oxFrameEndEffector.h"
#include "control/endEffectors/oxGeneralMotionFilter.h"
#include "control/expressions/oxControlExpressionContainer.h"
#include "control/expressions/oxControlExpressionCore.h"
#include "control/expressions/oxExpressionIdentityMatrix.h"
#include "control/position/oxPosContSystem.h"
#include "control/velocity/oxIndividualVelocityControlDescription.h"
#include "control/velocity/oxVelocityControlSystem.h"
#include "geometry/elements/oxLineSegment.h"
#include "geometry/primitives/oxCapsule.h"
#include "manipulator/model/oxManipulatorSystem.h"
#include "manipulator/stated/oxStatedSystem.h"

namespace {

using namespace OxControlBench;

constexpr double kDt = 0.008;
constexpr double kGain = 10.0;
constexpr double kRadius = 0.15;  // of the target circle
constexpr double kOmega = 0.5;    // rad/s along it
constexpr int kWarmSteps = 64;
constexpr double kHalfGap = 0.1;  // between the bases of the two arms

/// The target of an arm at time t: its start frame moved along a circle.
KDL::Frame targetAt(KDL::Frame const& start, double t) {
  KDL::Frame f = start;
  f.p += KDL::Vector(kRadius * (std::cos(kOmega * t) - 1.0), kRadius * std::sin(kOmega * t), 0.0);
  return f;
}

OxCoordinateSystemTransformation toOx(KDL::Frame const& f) {
  double x, y, z, w;
  f.M.GetQuaternion(x, y, z, w);
  return OxCoordinateSystemTransformation(OxVector(f.p.x(), f.p.y(), f.p.z()), OxOrientation(w, x, y, z));
}

/// The same random arm as `Arm(n)` with a capsule on every link and its
/// own label, for the scene with collision checks.
OxIndividualManipulator withCapsules(Arm const& arm, std::string const& label,
                                     OxCoordinateSystemTransformation const& base) {
  int const n = static_cast<int>(arm.chain.getNrOfJoints());
  std::vector<LinkSpec> const specs = randomChain(n, 17 + n);
  OxIndividualManipulator m;
  m.setLabel(label);
  m.setCoordSysXForm(base);
  for (int k = 0; k < n; ++k) {
    OxManipulatorLink link = linkOf(specs[k]);
    link.setLabel("j" + std::to_string(k));
    // Along the link's common normal, which ends at its frame's origin.
    link.setShape(OxCapsule(OxLineSegment(OxVector(-specs[k].a, 0, 0), OxVector(0, 0, 0)), 0.05));
    m.addLinkToEndOfChain(link);
  }
  m.buildSelfCollisionLinkMap();
  m.fitAbsoluteBoundingSphere();
  return m;
}

/// One Ox position control system on `arms` (each starting from joint
/// vector 0 of `arm`), each arm's tip following its circle.
struct OxCase {
  OxPositionControlSystem control;
  OxManipulatorSystemState out;
  std::vector<KDL::Frame> starts;

  OxCase(Arm const& arm, std::vector<OxIndividualManipulator> const& arms, unsigned int mode) {
    OxStatedSystem stated;
    OxVelocityState rest;
    rest.jointVelocities().resize(arm.chain.getNrOfJoints());
    stated.setFromManipulator(arms[0]);
    stated.setIndividualPositionState(0, arm.positions[0]);
    stated.setIndividualVelocityState(0, rest);
    for (unsigned int i = 1; i < arms.size(); ++i) stated.addManipulator(arms[i], arm.positions[0], rest);
    OxVelocityControlSystem::DescriptionLists lists(arms.size());
    for (unsigned int i = 0; i < arms.size(); ++i) lists[i].pushBack(description(arm));
    OxVelocityControlSystem velocity;
    velocity.setControlDescriptionVectors(lists);
    control.setVelocityControlSystem(velocity);
    control.setStatedSystem(&stated);
    control.setTimeStep(kDt);
    control.setCollisionAvoidanceMode(mode);
    for (unsigned int i = 0; i < arms.size(); ++i) {
      OxCoordinateSystemTransformation const& f = control.actualPlacement(i, 0);
      OxOrientation const& q = f.orientation();
      starts.push_back(KDL::Frame(KDL::Rotation::Quaternion(q.q1(), q.q2(), q.q3(), q.q0()),
                                  KDL::Vector(f.translation().x, f.translation().y, f.translation().z)));
    }
  }

  static OxIndividualVelocityControlDescription description(Arm const& arm) {
    unsigned int const n = arm.chain.getNrOfJoints();
    OxFrameEndEffector tip;
    tip.setLinkIdentifier(arm.tipLabel());
    OxGeneralMotionFilter filter = OxGeneralMotionFilter::nullObject();
    filter.setLinearGain(kGain);
    filter.setAngularGain(kGain);
    tip.setMotionFilter(filter);
    OxEndEffectorSet set;
    set.addEndEffector(tip);
    OxExpressionIdentityMatrix identity;
    identity.setSize(n);
    OxControlExpressionCore core;
    core.setMatrixElement(identity);
    OxControlExpressionContainer container;
    container.setTopElement(core);
    OxIndividualVelocityControlDescription d;
    d.setEndEffectorSet(set);
    d.setIsFixedBase(true);
    d.setControlExpression(container);
    return d;
  }

  void step() {
    double const now = control.time();
    for (unsigned int i = 0; i < starts.size(); ++i)
      control.setDesiredPlacement(i, 0, toOx(targetAt(starts[i], now)));
    control.calculateState(now + 2.5 * kDt, out);
  }
};

/// The KDL work of one step for one arm.
struct KdlArm {
  KDL::ChainFkSolverPos_recursive fk;
  KDL::ChainIkSolverVel_wdls ik;
  KDL::JntArray q, q1, rates0, rates1;
  KDL::Frame frame, start;

  KdlArm(Arm const& arm, KDL::Frame const& s)
      : fk(arm.chain), ik(arm.chain), q(arm.q[0]), q1(q), rates0(q.rows()), rates1(q.rows()), start(s) {
    ik.setLambda(0.0);
  }
  void pass(KDL::JntArray const& joints, KDL::Frame const& target, KDL::JntArray& rates) {
    fk.JntToCart(joints, frame);
    ik.CartToJnt(joints, kGain * KDL::diff(frame, target), rates);
  }
  void step(double now) {
    KDL::Frame const target = targetAt(start, now);
    pass(q, target, rates0);
    for (unsigned int j = 0; j < q.rows(); ++j) q1(j) = q(j) + kDt * rates0(j);
    pass(q1, target, rates1);
    for (unsigned int j = 0; j < q.rows(); ++j) q(j) += kDt * 0.5 * (rates0(j) + rates1(j));
  }
};

struct Fixture {
  Arm& arm;
  std::unique_ptr<OxCase> ox;
  std::vector<std::unique_ptr<KdlArm> > kdl;
  double now = 0.0;
  std::string error;
  double allocationsPerStep = 0.0;
  double collidingSteps = 0.0;  // fraction of the warm steps with a collision

  Fixture(Arm& a, bool twoArms) : arm(a) {
    std::vector<OxIndividualManipulator> arms;
    if (twoArms) {
      arms.push_back(withCapsules(arm, "left", OxCoordinateSystemTransformation(OxVector(-kHalfGap, 0, 0))));
      // Facing the first.
      arms.push_back(withCapsules(
          arm, "right",
          OxCoordinateSystemTransformation(OxVector(kHalfGap, 0, 0), OxOrientation(0, 0, 0, 1))));
    } else {
      arms.push_back(arm.ox);
    }
    ox.reset(new OxCase(
        arm, arms,
        twoArms ? OxPositionControlSystem::SYSTEM_COLLISION : OxPositionControlSystem::NO_COLLISION_CHECK));
    // KDL works in each arm's base frame.
    for (unsigned int i = 0; i < arms.size(); ++i) {
      OxCoordinateSystemTransformation const b = arms[i].coordSysXForm().inverse();
      OxOrientation const& q = b.orientation();
      KDL::Frame const base(KDL::Rotation::Quaternion(q.q1(), q.q2(), q.q3(), q.q0()),
                            KDL::Vector(b.translation().x, b.translation().y, b.translation().z));
      kdl.emplace_back(new KdlArm(arm, base * ox->starts[i]));
    }
    check();
    OxBench::allocationCount = 0;
    OxBench::countAllocations = true;
    int colliding = 0;
    for (int k = 0; k < kWarmSteps; ++k) {
      ox->step();
      auto const& results = ox->control.propagationResultDataVector();
      for (unsigned int i = 0; i < results.size(); ++i)
        if (results[i].collisionOccurred()) {
          ++colliding;
          break;
        }
    }
    OxBench::countAllocations = false;
    allocationsPerStep = static_cast<double>(OxBench::allocationCount) / kWarmSteps;
    collidingSteps = static_cast<double>(colliding) / kWarmSteps;
  }

  /// Tip frames against KDL's forward kinematics, and one pass's rates
  /// against wdls for the twist Ox commanded, at several states.
  void check() {
    if (!ox->control.integrityCheck()) {
      error = "the position control system is not connected";
      return;
    }
    for (int k = 0; error.empty() && k < 8; ++k) {
      ox->step();
      OxPositionControlSystem& c = ox->control;
      c.calculateVelocityState();
      OxManipulatorSystemState const& s = c.statedSystem()->state();
      for (unsigned int i = 0; error.empty() && i < kdl.size(); ++i) {
        KdlArm& r = *kdl[i];
        auto const& joints = s.positionStates()[i].jointPositions();
        KDL::JntArray q(joints.size());
        for (unsigned int j = 0; j < joints.size(); ++j) q(j) = joints[j].value();
        KDL::Frame f;
        r.fk.JntToCart(q, f);
        // The arms' bases are placed in Ox only.
        OxCoordinateSystemTransformation const base =
            c.statedSystem()->system().manipulators()[i].coordSysXForm() *
            s.positionStates()[i].coordSysXForm();
        OxVector const p = base.inverse() * c.actualPlacement(i, 0).translation();
        if (std::fabs(p.x - f.p.x()) + std::fabs(p.y - f.p.y()) + std::fabs(p.z - f.p.z()) > 1e-10)
          error = "Ox and KDL tip frames disagree";
        // The commanded twist in the arm's base axes.
        auto const& v = c.commandedVelocities()[i].generalEndEffectorVelocities()[0];
        OxOrientation const toBase = base.orientation().inverse();
        OxVector const linear = toBase * OxVector(v[0].value(), v[1].value(), v[2].value());
        OxVector const angular = toBase * OxVector(v[3].value(), v[4].value(), v[5].value());
        KDL::Twist const twist(KDL::Vector(linear.x, linear.y, linear.z),
                               KDL::Vector(angular.x, angular.y, angular.z));
        KDL::JntArray rates(q.rows());
        r.ik.CartToJnt(q, twist, rates);
        auto const& oxRates = s.velocityStates()[i].jointVelocities();
        for (unsigned int j = 0; j < q.rows(); ++j)
          if (std::fabs(oxRates[j].value() - rates(j)) > 1e-8) error = "Ox and wdls rates disagree";
      }
    }
  }
};

Fixture& fixture7() {
  static Fixture f(arm7(), false);
  return f;
}
Fixture& fixture30() {
  static Fixture f(arm30(), false);
  return f;
}
Fixture& fixtureTwoArms() {
  static Fixture f(arm7(), true);
  return f;
}

void positionOx(benchmark::State& state, Fixture& (*get)()) {
  Fixture& f = get();
  if (!f.error.empty()) {
    state.SkipWithError(f.error.c_str());
    return;
  }
  state.counters["allocsPerStep"] = f.allocationsPerStep;
  state.counters["collidingSteps"] = f.collidingSteps;
  for (auto _ : state) {
    f.ox->step();
    benchmark::DoNotOptimize(f.ox->out.time());
  }
  state.counters["steps/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void positionKdl(benchmark::State& state, Fixture& (*get)()) {
  Fixture& f = get();
  for (auto _ : state) {
    for (auto& arm : f.kdl) arm->step(f.now);
    f.now += kDt;
    benchmark::DoNotOptimize(f.kdl[0]->q.data.data());
  }
  state.counters["steps/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK_CAPTURE(positionOx, arm7, fixture7);
BENCHMARK_CAPTURE(positionKdl, arm7, fixture7);
BENCHMARK_CAPTURE(positionOx, arm30, fixture30);
BENCHMARK_CAPTURE(positionKdl, arm30, fixture30);
BENCHMARK_CAPTURE(positionOx, twoArms, fixtureTwoArms);
BENCHMARK_CAPTURE(positionKdl, twoArms, fixtureTwoArms);
