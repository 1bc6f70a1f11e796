// The link-interaction pass of the objects-on-a-table scene against Bullet's
// discrete collision detection (a benchmark-only dependency) on the same
// shapes and placements. (One box-on-slab contact alone is timed in
// oxContactForceBench.)
//
// Scene: OxStatedSystem::tableWithObjects lowered by 0.012, so that the
// sphere (radius 0.04), the capsule (radius 0.03, axis 0.2 along x) and the
// small barbell (a bar box and two end boxes) rest sunk into the table box
// (half-extents 1 x 1/75 x 0.2). Each iteration moves the bodies to the
// next of two placements (lowered by 0.012 and by 0.0125), which makes
// every cached box, distance and force stale, and then:
// - ours: the manipulator system's link interactions (broad phase, narrow
//   phase, mass-spring contact forces with static, viscous and kinetic
//   friction, collision events);
// - Bullet: btCollisionWorld::performDiscreteCollisionDetection (dynamic AABB
//   tree broad phase, GJK/EPA and the specialised pair algorithms, contact
//   manifolds) in double precision.
// The set-up checks that both find the same bodies on the table with
// penetration depths that agree within 1e-4; the contact pass must
// allocate nothing once warm.

#include <benchmark/benchmark.h>
#include <btBulletCollisionCommon.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "bench/oxAllocationCounter.h"
#include "manipulator/actuators/oxLinkCollisionForce.h"
#include "manipulator/model/oxManipulatorSystem.h"
#include "manipulator/oxManipTokens.h"
#include "manipulator/state/oxManipSysState.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "manipulator/stated/oxSystemActiveState.h"

namespace {

unsigned int const Base = OxManipulatorExternalForce::m_theBaseIndex;
double const kLow = -0.012;
double const kLower = -0.0125;

[[noreturn]] void fail(char const* what) {
  std::fprintf(stderr, "oxLinkInteractionBench: %s\n", what);
  std::abort();
}

/// A contact model that does nothing: with it the pass is the detection
/// alone (broad and narrow phase), for comparison.
class OxNoForces : public OxBaseCollisionForceProcessor {
public:
  OxToken token() const override { return OxManip::OxManipNamespace + "noForces"; }
  OxXmlObject* clone() const override { return new OxNoForces(*this); }
  OxXmlObject* newObject() const override { return new OxNoForces(); }
  bool equality(OxXmlObject const* other) const override { return other && typeid(*other) == typeid(*this); }
  bool selfTest() const override { return true; }
  bool process(OxCollisionDescriptor const& d, OxSystemActiveState&, OxXmlVectorType<OxManipulatorExternalForce>&,
               double const&) const override {
    benchmark::DoNotOptimize(d.separationDistance());
    return true;
  }
};

/// Our scene at its two placements.
struct OxScene {
  OxStatedSystem stated = OxStatedSystem::tableWithObjects(kLow, true, true, true);
  OxManipulatorSystemState states[2] = {stated.state(),
                                        OxStatedSystem::tableWithObjects(kLower, true, true, true).state()};
  OxSystemActiveState active;

  void pass(unsigned int which) {
    active.setNonredundantState(states[which]);
    stated.system().processlinkInteractions(active, 0.0);
  }
  /// The deepest penetration recorded on body m against the table (0 when
  /// none).
  double depth(unsigned int m) const {
    double deepest = 0.0;
    OxManipulatorLink const& body = stated.system().manipulators()[m];
    for (unsigned int s = 0; s < body.numberOfShapes(); ++s)
      for (OxShapeCollisionEvent const& e : active.collisionState().collisions(m, Base, s))
        deepest = std::min(deepest, e.penetrationDepth());
    return -deepest;
  }
};

/// Bullet's world of the same shapes.
struct BulletScene {
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btCollisionWorld world{&dispatcher, &broadphase, &configuration};
  btSphereShape sphere{0.04};
  btCapsuleShapeX capsule{0.03, 0.2};
  btBoxShape bar{btVector3(0.08, 0.01, 0.01)};
  btBoxShape endBox{btVector3(0.01, 0.056, 0.056)};
  btCompoundShape barbell;
  btBoxShape table{btVector3(1.0, 0.013333333333333334, 0.2)};
  btCollisionObject objects[4];
  btTransform placements[2][4];

  explicit BulletScene(OxScene const& ours) {
    btTransform at;
    at.setIdentity();
    barbell.addChildShape(at, &bar);
    at.setOrigin(btVector3(-0.09, 0.0, 0.0));
    barbell.addChildShape(at, &endBox);
    at.setOrigin(btVector3(0.09, 0.0, 0.0));
    barbell.addChildShape(at, &endBox);
    btCollisionShape* shapes[4] = {&sphere, &capsule, &barbell, &table};
    for (unsigned int which = 0; which < 2; ++which)
      for (unsigned int m = 0; m < 4; ++m) {
        OxVector const& p = ours.states[which].positionStates()[m].coordSysXForm().translation();
        placements[which][m].setIdentity();
        placements[which][m].setOrigin(btVector3(p.x, p.y, p.z));
      }
    for (unsigned int m = 0; m < 4; ++m) {
      objects[m].setCollisionShape(shapes[m]);
      objects[m].setWorldTransform(placements[0][m]);
      world.addCollisionObject(&objects[m]);
    }
  }
  void pass(unsigned int which) {
    for (unsigned int m = 0; m < 4; ++m) objects[m].setWorldTransform(placements[which][m]);
    world.performDiscreteCollisionDetection();
  }
  /// The deepest contact of body m with the table (0 when none).
  double depth(unsigned int m) const {
    double deepest = 0.0;
    btCollisionDispatcher const& d = dispatcher;
    for (int i = 0; i < d.getNumManifolds(); ++i) {
      btPersistentManifold const* manifold = const_cast<btCollisionDispatcher&>(d).getManifoldByIndexInternal(i);
      bool const ours = (manifold->getBody0() == &objects[m] && manifold->getBody1() == &objects[3]) ||
                        (manifold->getBody1() == &objects[m] && manifold->getBody0() == &objects[3]);
      if (!ours) continue;
      for (int k = 0; k < manifold->getNumContacts(); ++k)
        deepest = std::min(deepest, double(manifold->getContactPoint(k).getDistance()));
    }
    return -deepest;
  }
};

struct Scenes {
  OxScene ours;
  std::unique_ptr<BulletScene> bullet;
  Scenes() {
    bullet.reset(new BulletScene(ours));
    for (unsigned int which = 0; which < 2; ++which) {
      ours.pass(which);
      bullet->pass(which);
      for (unsigned int m = 0; m < 3; ++m) {
        double const a = ours.depth(m);
        double const b = bullet->depth(m);
        std::fprintf(stderr, "placement %u body %u: depth ours %.6f, Bullet %.6f\n", which, m, a, b);
        if (!(a > 0.0) || !(b > 0.0) || std::fabs(a - b) > 1e-4) fail("the two scenes disagree");
        OxGeneralForce const& f = ours.active.generalForceVector()[m][Base];
        if (!(f.linear().mag() > 0.0)) fail("no contact force on a body on the table");
      }
    }
  }
};

Scenes& scenes() {
  static Scenes the;
  return the;
}

/// Heap allocations of `run` after a warm-up call.
template <class Run>
double allocationsOf(Run run) {
  run();
  OxBench::allocationCount = 0;
  OxBench::countAllocations = true;
  run();
  OxBench::countAllocations = false;
  return double(OxBench::allocationCount);
}

void BM_OxLinkInteractionPass(benchmark::State& state) {
  OxScene& ours = scenes().ours;
  unsigned int which = 0;
  for (auto _ : state) {
    ours.pass(which);
    which ^= 1u;
    benchmark::DoNotOptimize(ours.active.generalForceVector()[0][Base]);
  }
  state.counters["allocations"] = allocationsOf([&] {
    ours.pass(which);
    which ^= 1u;
  });
}
BENCHMARK(BM_OxLinkInteractionPass);

/// The same pass with a contact model that computes nothing.
void BM_OxLinkDetectionOnly(benchmark::State& state) {
  OxScene ours;
  OxManipulatorSystem system = ours.stated.system();
  OxCollisionForceContainer container;
  container.setTopElement(OxNoForces());
  OxLinkCollisionForce detection;
  detection.setCollisionForceContainer(container);
  OxLinkInteractionsVector interactions;
  interactions.pushBack(detection);
  system.setLinkInteractionsVector(interactions);
  unsigned int which = 0;
  for (auto _ : state) {
    ours.active.setNonredundantState(ours.states[which]);
    system.processlinkInteractions(ours.active, 0.0);
    which ^= 1u;
    benchmark::DoNotOptimize(ours.active.generalForceVector()[0][Base]);
  }
}
BENCHMARK(BM_OxLinkDetectionOnly);

void BM_BulletDiscreteCollisionDetection(benchmark::State& state) {
  BulletScene& bullet = *scenes().bullet;
  unsigned int which = 0;
  for (auto _ : state) {
    bullet.pass(which);
    which ^= 1u;
    benchmark::DoNotOptimize(bullet.dispatcher.getNumManifolds());
  }
}
BENCHMARK(BM_BulletDiscreteCollisionDetection);

}  // namespace
