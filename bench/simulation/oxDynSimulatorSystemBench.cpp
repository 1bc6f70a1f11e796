// Sub-steps of the dynamic simulator system against Bullet's
// btDiscreteDynamicsWorld::stepSimulation (a benchmark-only dependency, in
// double precision) on equivalent rigid bodies, 10 sub-steps of 1 ms per
// iteration on both sides:
// - the table scene: OxStatedSystem::tableWithObjects (sphere, capsule and
//   small barbell of mass 2 on a fixed table box) settled for 1 s; ours with
//   penalty contacts and friction through the link interactions and one
//   individual simulator (order 2, 1 ms) per body; Bullet's rigid bodies of
//   the same shapes, masses and placements (inertias from its shapes) with
//   its impulse contacts;
// - two 7-joint arms without contact (the dynamics benchmarks' arm, fixed
//   bases, zero torque, gravity): ours with two individual simulators;
//   Bullet's btMultiBodyDynamicsWorld (whose stepSimulation is the discrete
//   world's) with two Featherstone multibodies of the same links.
// Before timing, the table scenes must settle to the same rest heights
// within 5 mm, and the arms agree within 2e-2 rad after 0.1 s. The Ox rows
// count heap allocations per iteration ("allocs").
#include <BulletDynamics/Featherstone/btMultiBody.h>
#include <BulletDynamics/Featherstone/btMultiBodyConstraintSolver.h>
#include <BulletDynamics/Featherstone/btMultiBodyDynamicsWorld.h>
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "bench/oxAllocationCounter.h"
#include "manipulator/model/oxSystemEnvironment.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "simulation/dynamics/oxDynSimulatorSystem.h"
#include "simulation/integrators/oxAdamsBashforthMoulton.h"
#include "tests/manipulator/oxArmFixture.h"

namespace {

using namespace OxArmFixture;

constexpr double kSubStep = 0.001;
constexpr int kSubStepsPerIteration = 10;
constexpr double kGravity = 9.81;

[[noreturn]] void fail(char const* what) {
  std::fprintf(stderr, "oxDynSimulatorSystemBench: %s\n", what);
  std::abort();
}

/// A stated system stepped by the dynamic simulator system, one simulation
/// step of 10 sub-steps per call.
struct OxRunner {
  OxStatedSystem stated;
  OxDynamicSimulatorSystem simulator;
  OxDynamicSimulatorSystem::Torques torques;

  explicit OxRunner(OxStatedSystem const& start) : stated(start) {
    OxIndividualDynamicSimulator individual;
    individual.setTimeStep(kSubStep);
    individual.setIntegrationOrder(2);
    individual.setIntegrators(OxAdamsBashforthMoulton());
    for (unsigned int i = 0; i < stated.system().numberOfManipulators(); ++i)
      simulator.pushIndividualSimulator(individual);
    torques = OxDynamicSimulatorSystem::Torques(simulator.initialize(stated));
  }
  bool step() {
    // Half a sub-step beyond the tenth one's end, so that exactly ten run.
    double const t = stated.state().time() + (kSubStepsPerIteration + 0.5) * kSubStep;
    return simulator.simulateThrough(stated, torques, stated.state(), t);
  }
  OxVector const& position(unsigned int i) const {
    return stated.state().positionStates()[i].coordSysXForm().translation();
  }
};

btVector3 bt(OxVector const& v) { return btVector3(v.x, v.y, v.z); }

/// Bullet's world of the table scene.
struct BulletTable {
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
  btSphereShape sphere{0.04};
  btCapsuleShapeX capsule{0.03, 0.2};
  btBoxShape bar{btVector3(0.08, 0.01, 0.01)};
  btBoxShape endBox{btVector3(0.01, 0.056, 0.056)};
  btCompoundShape barbell;
  btBoxShape table{btVector3(1.0, 0.013333333333333334, 0.2)};
  std::vector<std::unique_ptr<btDefaultMotionState>> motions;
  std::vector<std::unique_ptr<btRigidBody>> bodies;

  explicit BulletTable(OxStatedSystem const& ours) {
    btTransform at;
    at.setIdentity();
    barbell.addChildShape(at, &bar);
    at.setOrigin(btVector3(-0.09, 0.0, 0.0));
    barbell.addChildShape(at, &endBox);
    at.setOrigin(btVector3(0.09, 0.0, 0.0));
    barbell.addChildShape(at, &endBox);
    world.setGravity(btVector3(0, -9.8, 0));
    btCollisionShape* shapes[4] = {&sphere, &capsule, &barbell, &table};
    for (unsigned int m = 0; m < 4; ++m) {
      btTransform placement;
      placement.setIdentity();
      placement.setOrigin(bt(ours.state().positionStates()[m].coordSysXForm().translation()));
      double const mass = m < 3 ? 2.0 : 0.0;
      btVector3 inertia(0, 0, 0);
      if (mass > 0.0) shapes[m]->calculateLocalInertia(mass, inertia);
      motions.emplace_back(new btDefaultMotionState(placement));
      bodies.emplace_back(new btRigidBody(mass, motions.back().get(), shapes[m], inertia));
      bodies.back()->setActivationState(DISABLE_DEACTIVATION);
      world.addRigidBody(bodies.back().get());
    }
  }
  ~BulletTable() {
    for (auto& b : bodies) world.removeRigidBody(b.get());
  }
  void step() { world.stepSimulation(kSubStepsPerIteration * kSubStep, kSubStepsPerIteration, kSubStep); }
  double height(unsigned int m) const { return bodies[m]->getCenterOfMassPosition().y(); }
  double speed(unsigned int m) const { return bodies[m]->getLinearVelocity().length(); }
};

OxStatedSystem tableScene() { return OxStatedSystem::tableWithObjects(0.05, true, true, true); }

/// Both table scenes after 1 s: the bodies rest at the same heights.
void checkTables(OxRunner& ours, BulletTable& bullet) {
  for (int k = 0; k < 100; ++k) {
    if (!ours.step()) fail("a simulator failed");
    bullet.step();
  }
  for (unsigned int m = 0; m < 3; ++m) {
    double const a = ours.position(m).y;
    double const b = bullet.height(m);
    double const speed = ours.stated.state().velocityStates()[m].generalVelocity().linear().mag();
    std::fprintf(stderr, "table body %u at rest: height ours %.5f (speed %.2g), Bullet %.5f (speed %.2g)\n",
                 m, a, speed, b, bullet.speed(m));
    if (!(std::fabs(a - b) < 0.005) || !(speed < 0.02) || !(bullet.speed(m) < 0.02))
      fail("the table scenes disagree");
  }
}

/// Two copies of the dynamics benchmarks' 7-joint arm, bases 1 m apart,
/// gravity along -z, at one random state.
std::vector<LinkSpec> const& armSpecs() {
  static std::vector<LinkSpec> const specs = randomChain(7, 7);
  return specs;
}

OxStatedSystem twoArms() {
  OxManipulatorSystem system;
  OxSystemEnvironment environment;
  environment.setUpGravityVector(OxVector(0, 0, kGravity));
  system.setEnvironment(environment);
  OxManipulatorSystemState state;
  for (int a = 0; a < 2; ++a) {
    OxIndividualManipulator arm = build(armSpecs());
    arm.setIsFixedBase(true);
    system.addManipulator(arm);
    OxPositionState p;
    p.setJointPositions(randomValues(7, 100 + a, 3.0));
    p.setCoordSysXForm(OxCoordinateSystemTransformation(OxVector(a, 0, 0)));
    OxVelocityState v;
    v.setJointVelocities(randomValues(7, 200 + a, 1.0));
    state.positionStates().pushBack(p);
    state.velocityStates().pushBack(v);
  }
  OxStatedSystem stated;
  stated.setSystem(system);
  stated.setState(state);
  return stated;
}

/// The same arms as Featherstone multibodies: link i's frame sits at its
/// centre of mass with the axes of its DH frame; the joint turns about the
/// parent DH frame's z axis, followed by the fixed DH step.
struct BulletArms {
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btMultiBodyConstraintSolver solver;
  btMultiBodyDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
  std::vector<std::unique_ptr<btMultiBody>> arms;

  explicit BulletArms(OxStatedSystem const& ours) {
    world.setGravity(btVector3(0, 0, -kGravity));
    std::vector<LinkSpec> const& specs = armSpecs();
    for (unsigned int a = 0; a < 2; ++a) {
      auto* arm = new btMultiBody(int(specs.size()), 0.0, btVector3(0, 0, 0), true, false);
      arm->setBaseWorldTransform(btTransform(
          btQuaternion::getIdentity(), bt(ours.state().positionStates()[a].coordSysXForm().translation())));
      for (int i = 0; i < int(specs.size()); ++i) {
        LinkSpec const& l = specs[i];
        btQuaternion const zeroRotParentToThis(btVector3(1, 0, 0), -l.alpha);
        btVector3 const axis = quatRotate(zeroRotParentToThis, btVector3(0, 0, 1));
        btVector3 const parentComToPivot = i == 0 ? btVector3(0, 0, 0) : -bt(specs[i - 1].com);
        btVector3 const pivotToCom = quatRotate(zeroRotParentToThis, btVector3(l.a, 0, l.d)) + bt(l.com);
        arm->setupRevolute(i, l.mass, bt(l.inertia), i - 1, zeroRotParentToThis, axis, parentComToPivot,
                           pivotToCom, true);
      }
      arm->finalizeMultiDof();
      arm->setLinearDamping(0.0);
      arm->setAngularDamping(0.0);
      arm->setMaxCoordinateVelocity(1e30);
      arm->setCanSleep(false);
      OxPositionState const& p = ours.state().positionStates()[a];
      OxVelocityState const& v = ours.state().velocityStates()[a];
      for (int i = 0; i < int(specs.size()); ++i) {
        arm->setJointPos(i, p.jointPositions()[i].value());
        arm->setJointVel(i, v.jointVelocities()[i].value());
      }
      world.addMultiBody(arm);
      arms.emplace_back(arm);
    }
  }
  ~BulletArms() {
    for (auto& arm : arms) world.removeMultiBody(arm.get());
  }
  void step() { world.stepSimulation(kSubStepsPerIteration * kSubStep, kSubStepsPerIteration, kSubStep); }
};

/// Both arm systems after 0.1 s: the joints agree (Bullet's integration is
/// first order).
void checkArms(OxRunner& ours, BulletArms& bullet) {
  for (int k = 0; k < 10; ++k) {
    if (!ours.step()) fail("a simulator failed");
    bullet.step();
  }
  double worst = 0.0;
  for (unsigned int a = 0; a < 2; ++a)
    for (int i = 0; i < 7; ++i)
      worst = std::max(worst, std::fabs(ours.stated.state().positionStates()[a].jointPositions()[i].value() -
                                        bullet.arms[a]->getJointPos(i)));
  std::fprintf(stderr, "two arms after 0.1 s: largest joint difference %.3g rad\n", worst);
  if (!(worst < 2e-2)) fail("the arm systems disagree");
}

void countSubSteps(benchmark::State& state) {
  state.counters["sub-steps/s"] =
      benchmark::Counter(double(kSubStepsPerIteration), benchmark::Counter::kIsIterationInvariantRate);
}

template <class Check>
void runOx(benchmark::State& state, OxStatedSystem const& start, Check check) {
  OxRunner ours(start);
  check(ours);
  std::size_t const before = OxBench::allocationCount;
  OxBench::countAllocations = true;
  for (auto _ : state) benchmark::DoNotOptimize(ours.step());
  OxBench::countAllocations = false;
  state.counters["allocs"] =
      benchmark::Counter(double(OxBench::allocationCount - before), benchmark::Counter::kAvgIterations);
  countSubSteps(state);
}

void BM_OxTableScene(benchmark::State& state) {
  runOx(state, tableScene(), [](OxRunner& ours) {
    OxStatedSystem const start = tableScene();
    BulletTable bullet(start);
    checkTables(ours, bullet);
  });
}
BENCHMARK(BM_OxTableScene);

void BM_BulletTableScene(benchmark::State& state) {
  OxStatedSystem const start = tableScene();
  BulletTable bullet(start);
  for (int k = 0; k < 100; ++k) bullet.step();
  for (auto _ : state) bullet.step();
  countSubSteps(state);
}
BENCHMARK(BM_BulletTableScene);

void BM_OxTwoArms(benchmark::State& state) {
  runOx(state, twoArms(), [](OxRunner& ours) {
    OxStatedSystem const start = twoArms();
    BulletArms bullet(start);
    checkArms(ours, bullet);
  });
}
BENCHMARK(BM_OxTwoArms);

void BM_BulletTwoArms(benchmark::State& state) {
  OxStatedSystem const start = twoArms();
  BulletArms bullet(start);
  for (auto _ : state) bullet.step();
  countSubSteps(state);
}
BENCHMARK(BM_BulletTwoArms);

}  // namespace
