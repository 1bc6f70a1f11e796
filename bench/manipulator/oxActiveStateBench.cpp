// The link tree's recursions over an active state against KDL on the same
// models and states: forward kinematics of every link
// (ChainFkSolverPos_recursive with all segment frames; TreeFkSolverPos_recursive
// per segment for the tree), link velocities (ChainFkSolverVel_recursive) and
// inverse-dynamics joint torques (ChainIdSolver_RNE, TreeIdSolver_RNE), for a
// 7-joint and a 30-joint arm and a tree of three 7-joint branches, and, when
// DART is there, its skeleton's world transforms, body velocities and
// inverse dynamics on the same models. Each
// iteration sets a new state (walking kCount states, so the cache never
// answers for free) and asks every link. Before timing, each benchmark
// checks that both libraries agree.
#include <benchmark/benchmark.h>

#include <cmath>
#include <kdl/chain.hpp>
#include <kdl/chainfksolverpos_recursive.hpp>
#include <kdl/chainfksolvervel_recursive.hpp>
#include <kdl/chainidsolver_recursive_newton_euler.hpp>
#include <kdl/frames.hpp>
#include <kdl/jntarray.hpp>
#include <kdl/jntarrayvel.hpp>
#include <kdl/tree.hpp>
#include <kdl/treefksolverpos_recursive.hpp>
#include <kdl/treeidsolver_recursive_newton_euler.hpp>
#include <string>
#include <vector>

#ifdef OX_BENCH_WITH_DART
#include <dart/dynamics/BodyNode.hpp>
#include <dart/dynamics/Inertia.hpp>
#include <dart/dynamics/RevoluteJoint.hpp>
#include <dart/dynamics/Skeleton.hpp>

#include "bench/manipulator/oxDynamicsBenchModels.h"
#endif

#include "bench/oxAllocationCounter.h"
#include "manipulator/state/oxManipActiveState.h"
#include "manipulator/state/oxManipulatorExternalForce.h"
#include "tests/manipulator/oxArmFixture.h"

namespace {

using namespace OxArmFixture;

// The timed loops step k from 0 to 63 and wrap to 0. The count also spaces the random seeds, which
// start at 100, 200 and 300. Above 100 states the position seeds would run into the velocity
// seeds.
constexpr int kCount = 64;
// A magnitude, so each use chooses its sign: the Ox states carry it as an upward acceleration of
// the base, while KDL and DART take a gravity vector of -kGravity along z.
constexpr double kGravity = 9.81;

// One set of link specs built for both libraries, with the states to walk. The member order
// matters: ox is built from specs, so specs must be declared first. Because links holds pointers
// obtained from ox, a Model is passed around by reference and not copied.
struct Model {
  std::vector<LinkSpec> specs;
  OxIndividualManipulator ox;
  std::vector<OxManipulatorLink const*> links;
  KDL::Chain chain;  // only for serial arms
  KDL::Tree tree{"base"};
  bool serial;
  // Entry k of positions, velocities and accelerations together forms state k, so the three
  // vectors must keep equal length and order.
  std::vector<OxPositionState> positions;
  std::vector<OxVelocityState> velocities;
  std::vector<OxAccelerationState> accelerations;

  // Index i means the same joint everywhere: specs[i], links[i], the segment name(i) and value i
  // of each state. For a serial arm it is also KDL's chain joint i, since segments are appended in
  // that order.
  explicit Model(std::vector<LinkSpec> s, bool isSerial)
      : specs(std::move(s)), ox(build(specs)), serial(isSerial) {
    int const n = static_cast<int>(specs.size());
    for (int i = 0; i < n; ++i) links.push_back(ox.linkByIndex(i));
    for (int i = 0; i < n; ++i) {
      LinkSpec const& l = specs[i];
      // A KDL segment turns its joint first and then applies its tip frame. With the DH angle
      // fixed at 0, the joint value itself plays the part of theta, and the segment's tip is the
      // link's DH frame.
      KDL::Segment const segment(
          name(i), KDL::Joint(name(i) + "j", KDL::Joint::RotZ), KDL::Frame::DH(l.a, l.alpha, l.d, 0.0),
          KDL::RigidBodyInertia(l.mass, KDL::Vector(l.com.x, l.com.y, l.com.z),
                                KDL::RotationalInertia(l.inertia.x, l.inertia.y, l.inertia.z)));
      if (serial) chain.addSegment(segment);
      // KDL only hooks a segment onto one already in the tree, so specs must list a parent before
      // its children. A parent index below 0 hangs the link on the root, "base".
      tree.addSegment(segment, l.parent < 0 ? "base" : name(l.parent));
    }
    for (int k = 0; k < kCount; ++k) {
      OxPositionState p;
      // Each quantity and state has its own seed, so runs repeat exactly: state 5 takes positions
      // from seed 105, velocities from 205 and accelerations from 305.
      p.setJointPositions(randomValues(n, 100 + k, 3.0));
      positions.push_back(p);
      OxVelocityState v;
      v.setJointVelocities(randomValues(n, 200 + k, 1.0));
      velocities.push_back(v);
      OxAccelerationState a;
      a.setJointAccelerations(randomValues(n, 300 + k, 1.0));
      // Gravity enters as a base accelerating upward at 9.81, which loads the links just as a
      // downward pull on a resting base does. Without this term the Ox torques would lack the
      // gravity load that the KDL and DART solvers include.
      a.setGeneralAcceleration(OxGeneralMotion(OxVector(0, 0, kGravity), OxVector(0, 0, 0)));
      accelerations.push_back(a);
    }
  }
  // Used both to build the tree and to look segments up again, so the two always match. Link 3 is
  // "l3" and its joint "l3j".
  static std::string name(int i) { return "l" + std::to_string(i); }
  unsigned int size() const { return static_cast<unsigned int>(specs.size()); }
  // A straight copy by index, valid for the serial chain only; tree inputs need kdlTree.
  KDL::JntArray kdl(OxPositionState::JointVector const& v) const {
    KDL::JntArray a(v.size());
    for (unsigned int i = 0; i < v.size(); ++i) a(i) = v[i].value();
    return a;
  }
  // KDL numbers tree joints in its own order; map each of ours to it.
  KDL::JntArray kdlTree(OxPositionState::JointVector const& v) const {
    KDL::JntArray a(v.size());
    // The lookup result is dereferenced at once, so name(i) must exist in the tree. If KDL had
    // numbered the joint of l2 as 8, v[2] would go to a(8).
    for (unsigned int i = 0; i < v.size(); ++i) a(tree.getSegment(name(i))->second.q_nr) = v[i].value();
    return a;
  }
  // The way back from kdlTree: reads the entry of a KDL result that belongs to our joint i.
  double kdlTreeValue(KDL::JntArray const& a, unsigned int i) const {
    return a(tree.getSegment(name(i))->second.q_nr);
  }
};

// Built on the first call and then shared by every row that names it. The call is an argument of
// the benchmark function, so building finishes before that function's timed loop starts.
Model& chain7() {
  static Model m(randomChain(7, 7), true);
  return m;
}
Model& chain30() {
  static Model m(randomChain(30, 30), true);
  return m;
}
// Not serial, so chain stays empty and the benchmarks must take their tree branch; a function that
// uses only the chain solvers cannot run on this model.
Model& tree3() {
  static Model m(randomTree(3, 7, 3), false);
  return m;
}

// A quaternion and its negative describe the same rotation, so either sign is accepted: (1, 0, 0,
// 0) and (-1, 0, 0, 0) are both the identity. Comparing one sign only would reject frames that
// agree.
bool agree(OxCoordinateSystemTransformation const& x, KDL::Frame const& f) {
  double qx, qy, qz, qw;
  f.M.GetQuaternion(qx, qy, qz, qw);
  // KDL hands out x, y, z, w, while the Ox constructor is given w first.
  OxOrientation const q(qw, qx, qy, qz);
  return x.translation().approxEq(OxVector(f.p.x(), f.p.y(), f.p.z()), 1e-10) &&
         (x.orientation().approxEq(q, 1e-10) ||
          x.orientation().approxEq(OxOrientation(-qw, -qx, -qy, -qz), 1e-10));
}

bool agree(OxVector const& v, KDL::Vector const& k, double tol = 1e-9) {
  return v.approxEq(OxVector(k.x(), k.y(), k.z()), tol);
}

/// The heap allocations per state of a pass over the kCount states, after a
/// first pass has sized every cache: a warm recursion allocates nothing.
template <class Step>
double allocationsPerState(Step const& step) {
  for (int k = 0; k < kCount; ++k) step(k);
  // The counter and its switch are shared globals, so the count is cleared after the warming pass
  // and the switch turned off straight after the second one, which keeps later work out of the
  // figure.
  OxBench::allocationCount = 0;
  OxBench::countAllocations = true;
  for (int k = 0; k < kCount; ++k) step(k);
  OxBench::countAllocations = false;
  // Divided as a double so that rare allocations still show: 128 over the pass gives 2, and a
  // single one gives 0.015625 rather than 0.
  return double(OxBench::allocationCount) / kCount;
}

// Forward kinematics of every link.

void fkOx(benchmark::State& state, Model& m) {
  OxManipulatorActiveState s;
  KDL::ChainFkSolverPos_recursive solver(m.chain);
  KDL::TreeFkSolverPos_recursive treeSolver(m.tree);
  std::vector<KDL::Frame> frames(m.size());
  for (int k = 0; k < kCount; ++k) {
    s.setPositionState(m.positions[k]);
    // One call fills the frames of all segments, so frames must have exactly one entry per link.
    if (m.serial) solver.JntToCart(m.kdl(m.positions[k].jointPositions()), frames);
    for (unsigned int i = 0; i < m.size(); ++i) {
      if (!m.serial)
        treeSolver.JntToCart(m.kdlTree(m.positions[k].jointPositions()), frames[i], Model::name(i));
      if (!agree(m.links[i]->dhFrameInSystem(s.activePositionState()), frames[i])) {
        // The return matters as much as the message: it leaves before the timed loop, so a row
        // whose results differ reports an error and no time.
        state.SkipWithError("Ox and KDL frames disagree");
        return;
      }
    }
  }
  // The same closure serves the allocation count and the timing, so both measure identical work.
  auto step = [&](int k) {
    s.setPositionState(m.positions[k]);
    OxManipulatorActivePositionState& ps = s.activePositionState();
    // Taking the address keeps the call alive without copying the frame into the measurement.
    for (OxManipulatorLink const* link : m.links) benchmark::DoNotOptimize(&link->dhFrameInSystem(ps));
  };
  double const allocations = allocationsPerState(step);
  int k = 0;
  for (auto _ : state) {
    step(k);
    k = (k + 1) % kCount;
  }
  state.counters["allocations_per_state"] = allocations;
}

void fkKdl(benchmark::State& state, Model& m) {
  // Joint arrays are converted, and for the tree reordered, before timing, so that the loop
  // measures the solver alone.
  std::vector<KDL::JntArray> q;
  for (int k = 0; k < kCount; ++k)
    q.push_back(m.serial ? m.kdl(m.positions[k].jointPositions())
                         : m.kdlTree(m.positions[k].jointPositions()));
  std::vector<KDL::Frame> frames(m.size());
  KDL::ChainFkSolverPos_recursive solver(m.chain);
  KDL::TreeFkSolverPos_recursive treeSolver(m.tree);
  int k = 0;
  for (auto _ : state) {
    if (m.serial) {
      solver.JntToCart(q[k], frames);
    } else {
      // Each call works along the path from the root to the named segment, so shared links are
      // computed again. A 7-joint branch costs 1 + 2 + ... + 7 = 28 segment steps, and the three
      // branches 84.
      for (unsigned int i = 0; i < m.size(); ++i) treeSolver.JntToCart(q[k], frames[i], Model::name(i));
    }
    benchmark::DoNotOptimize(frames.data());
    k = (k + 1) % kCount;
  }
}

// Velocities of every link (the frames on the way), serial arms.

void velOx(benchmark::State& state, Model& m) {
  OxManipulatorActiveState s;
  // The chain solver is used whatever m.serial says, so only serial models may be passed in; the
  // check and velKdl share this limit.
  KDL::ChainFkSolverVel_recursive solver(m.chain);
  std::vector<KDL::FrameVel> out(m.size());
  for (int k = 0; k < kCount; ++k) {
    s.setPositionState(m.positions[k]);
    s.setVelocityState(m.velocities[k]);
    KDL::JntArrayVel qv(m.kdl(m.positions[k].jointPositions()), m.kdl(m.velocities[k].jointVelocities()));
    solver.JntToCart(qv, out);
    for (unsigned int i = 0; i < m.size(); ++i) {
      OxGeneralMotion const& v = m.links[i]->dhFrameVelocityInSystem(s);
      // KDL's twist here is the velocity of the segment's tip origin in base axes, hence the
      // comparison with the InSystem velocity and not the InLocal one.
      KDL::Twist const t = out[i].GetTwist();
      if (!agree(v.linear(), t.vel) || !agree(v.angular(), t.rot)) {
        state.SkipWithError("Ox and KDL velocities disagree");
        return;
      }
    }
  }
  auto step = [&](int k) {
    s.setPositionState(m.positions[k]);
    s.setVelocityState(m.velocities[k]);
    for (OxManipulatorLink const* link : m.links) benchmark::DoNotOptimize(&link->dhFrameVelocityInSystem(s));
  };
  double const allocations = allocationsPerState(step);
  int k = 0;
  for (auto _ : state) {
    step(k);
    k = (k + 1) % kCount;
  }
  state.counters["allocations_per_state"] = allocations;
}

void velKdl(benchmark::State& state, Model& m) {
  std::vector<KDL::JntArrayVel> qv;
  for (int k = 0; k < kCount; ++k)
    qv.emplace_back(m.kdl(m.positions[k].jointPositions()), m.kdl(m.velocities[k].jointVelocities()));
  KDL::ChainFkSolverVel_recursive solver(m.chain);
  std::vector<KDL::FrameVel> out(m.size());
  int k = 0;
  for (auto _ : state) {
    solver.JntToCart(qv[k], out);
    benchmark::DoNotOptimize(out.data());
    k = (k + 1) % kCount;
  }
}

// Inverse dynamics: every link's force, and the joint torques from them.

double jointTorque(OxManipulatorLink const& link, OxManipulatorExternalForce const& external,
                   OxManipulatorActiveState& s) {
  // The force is given at the link's own DH origin and in its axes, but the joint turns about the
  // parent's z axis. It is therefore rotated into the parent's axes and its moment moved to the
  // parent's origin.
  OxGeneralForce const& f = link.dhFrameForceInLocal(external, s);
  OxCoordinateSystemTransformation const& t =
      s.activePositionState().linkPositionStates()[link.linkIndex()].dhTransform();
  // The z moment about the parent's DH origin: (t * f).angular().z.
  OxVector const n = t.orientation() * f.angular();
  OxVector const lin = t.orientation() * f.linear();
  OxVector const& p = t.translation();
  // The second term is the z component of p x lin, the lever arm of the force. With n.z = 2, p =
  // (0.5, 0, 0) and lin = (0, 10, 0) the torque is 2 + 0.5 * 10 = 7.
  return n.z + (p.x * lin.y - p.y * lin.x);
}

void idOx(benchmark::State& state, Model& m) {
  OxManipulatorActiveState s;
  OxManipulatorExternalForce external;
  // Sized to one entry per link and given no forces, to match the zero wrenches and the empty
  // wrench map on the KDL side.
  external.resize(m.size());
  KDL::ChainIdSolver_RNE solver(m.chain, KDL::Vector(0, 0, -kGravity));
  KDL::TreeIdSolver_RNE treeSolver(m.tree, KDL::Vector(0, 0, -kGravity));
  KDL::JntArray torques(m.size());
  KDL::Wrenches none(m.size(), KDL::Wrench::Zero());
  // The tree solver looks external wrenches up by segment name, so an empty map means none act.
  KDL::WrenchMap noneMap;
  for (int k = 0; k < kCount; ++k) {
    s.setPositionState(m.positions[k]);
    s.setVelocityState(m.velocities[k]);
    s.setAccelerationState(m.accelerations[k]);
    if (m.serial) {
      solver.CartToJnt(m.kdl(m.positions[k].jointPositions()), m.kdl(m.velocities[k].jointVelocities()),
                       m.kdl(m.accelerations[k].jointAccelerations()), none, torques);
    } else {
      treeSolver.CartToJnt(m.kdlTree(m.positions[k].jointPositions()),
                           m.kdlTree(m.velocities[k].jointVelocities()),
                           m.kdlTree(m.accelerations[k].jointAccelerations()), noneMap, torques);
    }
    for (unsigned int i = 0; i < m.size(); ++i) {
      // Chain torques come back in our joint order, tree torques in KDL's numbering, so the latter
      // must be mapped back before comparing.
      double const expected = m.serial ? torques(i) : m.kdlTreeValue(torques, i);
      // The bound grows with the torque: 1e-9 for an expected 0 and 1e-7 for an expected 99. The
      // added 1 keeps it from vanishing near zero.
      if (std::abs(jointTorque(*m.links[i], external, s) - expected) > 1e-9 * (1 + std::abs(expected))) {
        state.SkipWithError("Ox and KDL torques disagree");
        return;
      }
    }
  }
  auto step = [&](int k) {
    s.setPositionState(m.positions[k]);
    s.setVelocityState(m.velocities[k]);
    s.setAccelerationState(m.accelerations[k]);
    for (OxManipulatorLink const* link : m.links) benchmark::DoNotOptimize(jointTorque(*link, external, s));
  };
  double const allocations = allocationsPerState(step);
  int k = 0;
  for (auto _ : state) {
    step(k);
    k = (k + 1) % kCount;
  }
  state.counters["allocations_per_state"] = allocations;
}

void idKdl(benchmark::State& state, Model& m) {
  struct Input {
    KDL::JntArray q, qd, qdd;
  };
  std::vector<Input> inputs;
  for (int k = 0; k < kCount; ++k) {
    // The branch must match the one in the timed loop, because the two solvers expect different
    // joint orders.
    if (m.serial)
      inputs.push_back({m.kdl(m.positions[k].jointPositions()), m.kdl(m.velocities[k].jointVelocities()),
                        m.kdl(m.accelerations[k].jointAccelerations())});
    else
      inputs.push_back({m.kdlTree(m.positions[k].jointPositions()),
                        m.kdlTree(m.velocities[k].jointVelocities()),
                        m.kdlTree(m.accelerations[k].jointAccelerations())});
  }
  KDL::ChainIdSolver_RNE solver(m.chain, KDL::Vector(0, 0, -kGravity));
  KDL::TreeIdSolver_RNE treeSolver(m.tree, KDL::Vector(0, 0, -kGravity));
  KDL::JntArray torques(m.size());
  KDL::Wrenches none(m.size(), KDL::Wrench::Zero());
  KDL::WrenchMap noneMap;
  int k = 0;
  for (auto _ : state) {
    if (m.serial)
      solver.CartToJnt(inputs[k].q, inputs[k].qd, inputs[k].qdd, none, torques);
    else
      treeSolver.CartToJnt(inputs[k].q, inputs[k].qd, inputs[k].qdd, noneMap, torques);
    // The torques are only kept alive here, not read, so for the tree they stay in KDL's
    // numbering.
    benchmark::DoNotOptimize(torques.data.data());
    k = (k + 1) % kCount;
  }
}

// An unchanged state: the whole tree answers from the cache.
void fkCachedOx(benchmark::State& state, Model& m) {
  OxManipulatorActiveState s;
  s.setPositionState(m.positions[0]);
  for (auto _ : state) {
    // Setting the same state again is part of what is timed, so this row differs from fkOx on the
    // same model only in that the state never changes.
    s.setPositionState(m.positions[0]);
    OxManipulatorActivePositionState& ps = s.activePositionState();
    for (OxManipulatorLink const* link : m.links) benchmark::DoNotOptimize(&link->dhFrameInSystem(ps));
  }
}

#ifdef OX_BENCH_WITH_DART
// The same models in DART: a revolute joint about the parent's DH z axis
// followed by the fixed DH step, so that each body frame is the link's DH
// frame; inertias about the centres of mass as given.

dart::dynamics::SkeletonPtr dartSkeleton(Model const& m) {
  dart::dynamics::SkeletonPtr skeleton = dart::dynamics::Skeleton::create("arm");
  std::vector<dart::dynamics::BodyNode*> bodies;
  for (LinkSpec const& l : m.specs) {
    // The parent is found by its index among the bodies made so far, so it must come earlier in
    // specs. A null parent attaches the body to the world.
    dart::dynamics::BodyNode* parent = l.parent < 0 ? nullptr : bodies[l.parent];
    auto pair = skeleton->createJointAndBodyNodePair<dart::dynamics::RevoluteJoint>(
        parent, OxDynamicsBench::dartJoint(l));
    pair.second->setInertia(OxDynamicsBench::dartInertia(l));
    bodies.push_back(pair.second);
  }
  skeleton->setGravity(Eigen::Vector3d(0, 0, -kGravity));
  return skeleton;
}

// Copies by index with no map like kdlTree, so it relies on DART numbering the joints in the order
// dartSkeleton creates them; dartAgrees would fail if the orders differed.
Eigen::VectorXd eigen(OxPositionState::JointVector const& v) {
  Eigen::VectorXd e(v.size());
  for (unsigned int i = 0; i < v.size(); ++i) e[i] = v[i].value();
  return e;
}

bool dartAgrees(Model& m, dart::dynamics::SkeletonPtr const& skeleton) {
  OxManipulatorActiveState s;
  OxManipulatorExternalForce external;
  external.resize(m.size());
  // Checks the first 4 of the 64 states, a shorter test than the KDL comparisons, which cover them
  // all.
  for (int k = 0; k < 4; ++k) {
    s.setPositionState(m.positions[k]);
    s.setVelocityState(m.velocities[k]);
    s.setAccelerationState(m.accelerations[k]);
    skeleton->setPositions(eigen(m.positions[k].jointPositions()));
    skeleton->setVelocities(eigen(m.velocities[k].jointVelocities()));
    skeleton->setAccelerations(eigen(m.accelerations[k].jointAccelerations()));
    skeleton->computeInverseDynamics();
    Eigen::VectorXd const forces = skeleton->getForces();
    for (unsigned int i = 0; i < m.size(); ++i) {
      dart::dynamics::BodyNode const* body = skeleton->getBodyNode(i);
      Eigen::Isometry3d const& x = body->getWorldTransform();
      OxVector const p = m.links[i]->dhFrameInSystem(s.activePositionState()).translation();
      // DART puts the angular part in entries 0 to 2 and the linear part in 3 to 5, both in body
      // axes, so it is compared with the link's local velocity.
      Eigen::Vector6d const v = body->getSpatialVelocity();
      OxGeneralMotion const& w = m.links[i]->dhFrameVelocityInLocal(s);
      if (!p.approxEq(OxVector(x.translation().x(), x.translation().y(), x.translation().z()), 1e-9) ||
          !w.angular().approxEq(OxVector(v[0], v[1], v[2]), 1e-9) ||
          !w.linear().approxEq(OxVector(v[3], v[4], v[5]), 1e-9) ||
          std::abs(jointTorque(*m.links[i], external, s) - forces[i]) > 1e-8 * (1 + std::abs(forces[i])))
        return false;
    }
  }
  return true;
}

void fkDart(benchmark::State& state, Model& m) {
  // Each call builds its own skeleton, so the values left in it by the check do not reach other
  // rows.
  dart::dynamics::SkeletonPtr const skeleton = dartSkeleton(m);
  if (!dartAgrees(m, skeleton)) {
    state.SkipWithError("Ox and DART disagree");
    return;
  }
  std::vector<Eigen::VectorXd> q;
  for (int k = 0; k < kCount; ++k) q.push_back(eigen(m.positions[k].jointPositions()));
  int k = 0;
  for (auto _ : state) {
    skeleton->setPositions(q[k]);
    // DART updates transforms lazily after setPositions, so every body has to be asked for the
    // work to be done and timed.
    for (std::size_t i = 0; i < skeleton->getNumBodyNodes(); ++i)
      benchmark::DoNotOptimize(&skeleton->getBodyNode(i)->getWorldTransform());
    k = (k + 1) % kCount;
  }
}

// Body velocities in body axes, against the link velocities in DH axes.
void velDart(benchmark::State& state, Model& m) {
  // No comparison is made here: dartAgrees, which fkDart runs on the same models, already covers
  // velocities and torques.
  dart::dynamics::SkeletonPtr const skeleton = dartSkeleton(m);
  std::vector<Eigen::VectorXd> q, qd;
  for (int k = 0; k < kCount; ++k) {
    q.push_back(eigen(m.positions[k].jointPositions()));
    qd.push_back(eigen(m.velocities[k].jointVelocities()));
  }
  int k = 0;
  for (auto _ : state) {
    skeleton->setPositions(q[k]);
    skeleton->setVelocities(qd[k]);
    for (std::size_t i = 0; i < skeleton->getNumBodyNodes(); ++i)
      benchmark::DoNotOptimize(&skeleton->getBodyNode(i)->getSpatialVelocity());
    k = (k + 1) % kCount;
  }
}

void velLocalOx(benchmark::State& state, Model& m) {
  // The counterpart of velDart, with velocities in each link's own axes as DART gives them; velOx
  // reads them in system axes and so does different work.
  OxManipulatorActiveState s;
  int k = 0;
  for (auto _ : state) {
    s.setPositionState(m.positions[k]);
    s.setVelocityState(m.velocities[k]);
    for (OxManipulatorLink const* link : m.links) benchmark::DoNotOptimize(&link->dhFrameVelocityInLocal(s));
    k = (k + 1) % kCount;
  }
}

void idDart(benchmark::State& state, Model& m) {
  dart::dynamics::SkeletonPtr const skeleton = dartSkeleton(m);
  std::vector<Eigen::VectorXd> q, qd, qdd;
  for (int k = 0; k < kCount; ++k) {
    q.push_back(eigen(m.positions[k].jointPositions()));
    qd.push_back(eigen(m.velocities[k].jointVelocities()));
    qdd.push_back(eigen(m.accelerations[k].jointAccelerations()));
  }
  int k = 0;
  for (auto _ : state) {
    skeleton->setPositions(q[k]);
    skeleton->setVelocities(qd[k]);
    skeleton->setAccelerations(qdd[k]);
    // Uses the positions, velocities and accelerations held by the skeleton, so all three must be
    // set first. The resulting forces are stored in its joints.
    skeleton->computeInverseDynamics();
    // getForces gathers the joint values into a new vector, and that cost is part of the timing.
    benchmark::DoNotOptimize(skeleton->getForces());
    k = (k + 1) % kCount;
  }
}
#endif

}  // namespace

// The middle argument is only the label in the row's name, as in fkOx/chain7; the last one picks
// the model. The two must be kept in step by hand.
BENCHMARK_CAPTURE(fkOx, chain7, chain7());
BENCHMARK_CAPTURE(fkKdl, chain7, chain7());
BENCHMARK_CAPTURE(fkOx, chain30, chain30());
BENCHMARK_CAPTURE(fkKdl, chain30, chain30());
BENCHMARK_CAPTURE(fkOx, tree3x7, tree3());
BENCHMARK_CAPTURE(fkKdl, tree3x7, tree3());
// Read against fkOx/chain30, the same model with a new state in each iteration.
BENCHMARK_CAPTURE(fkCachedOx, chain30, chain30());
// The velocity rows against KDL stop at the serial arms because velOx and velKdl use only the
// chain solver.
BENCHMARK_CAPTURE(velOx, chain7, chain7());
BENCHMARK_CAPTURE(velKdl, chain7, chain7());
BENCHMARK_CAPTURE(velOx, chain30, chain30());
BENCHMARK_CAPTURE(velKdl, chain30, chain30());
BENCHMARK_CAPTURE(idOx, chain7, chain7());
BENCHMARK_CAPTURE(idKdl, chain7, chain7());
BENCHMARK_CAPTURE(idOx, chain30, chain30());
BENCHMARK_CAPTURE(idKdl, chain30, chain30());
BENCHMARK_CAPTURE(idOx, tree3x7, tree3());
BENCHMARK_CAPTURE(idKdl, tree3x7, tree3());

#ifdef OX_BENCH_WITH_DART
BENCHMARK_CAPTURE(fkDart, chain7, chain7());
BENCHMARK_CAPTURE(fkDart, chain30, chain30());
BENCHMARK_CAPTURE(fkDart, tree3x7, tree3());
BENCHMARK_CAPTURE(velLocalOx, chain7, chain7());
BENCHMARK_CAPTURE(velDart, chain7, chain7());
BENCHMARK_CAPTURE(velLocalOx, chain30, chain30());
BENCHMARK_CAPTURE(velDart, chain30, chain30());
// The tree can appear here because neither velLocalOx nor velDart touches the KDL chain.
BENCHMARK_CAPTURE(velLocalOx, tree3x7, tree3());
BENCHMARK_CAPTURE(velDart, tree3x7, tree3());
BENCHMARK_CAPTURE(idDart, chain7, chain7());
BENCHMARK_CAPTURE(idDart, chain30, chain30());
BENCHMARK_CAPTURE(idDart, tree3x7, tree3());
#endif
