// The link-interaction pass of the objects-on-a-table scene against Bullet's
// discrete collision detection (a benchmark-only dependency) on the same
// shapes and placements, and one four-point box-on-plane contact.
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
// penetration depths that agree within 1e-4.
//
// Contact: one processed contact of a 0.2 box sunk 0.001 into a slab, with
// the four bottom corners as the contact's penetration points and friction
// on: the mass-spring processor's process() and the reset of the collision
// events it recorded.

#include <benchmark/benchmark.h>
#include <btBulletCollisionCommon.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "geometry/primitives/oxBox.h"
#include "geometry/shapes/oxStateCacheKey.h"
#include "manipulator/actuators/oxDissipativeForceProcessor.h"
#include "manipulator/actuators/oxLinkCollisionForce.h"
#include "manipulator/actuators/oxMassSpringCollisionForceProcessor.h"
#include "manipulator/model/oxManipulatorSystem.h"
#include "manipulator/samples/oxSampleParts.h"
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

void BM_OxLinkInteractionPass(benchmark::State& state) {
  OxScene& ours = scenes().ours;
  unsigned int which = 0;
  for (auto _ : state) {
    ours.pass(which);
    which ^= 1u;
    benchmark::DoNotOptimize(ours.active.generalForceVector()[0][Base]);
  }
}
BENCHMARK(BM_OxLinkInteractionPass);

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

/// A 0.2 box sunk 0.001 into a slab, its one contact found by the link
/// collision test and given the four bottom corners as penetration points.
struct BoxContact {
  OxManipulatorSystem system;
  OxSystemActiveState state;
  OxXmlVectorType<OxManipulatorExternalForce> forces{2};
  OxXmlVectorType<OxCollisionDescriptor> descriptors;
  OxMassSpringCollisionForceProcessor processor;

  BoxContact() {
    OxShape::SurfaceMap const none;
    OxIndividualManipulator box;
    box.setShape(OxSampleParts::axisBox(none, "metal", OxVector(), OxVector(0.1, 0.1, 0.1)));
    box.setLabel("box");
    box.setIsFixedBase(false);
    box.buildSelfCollisionLinkMap();
    box.fitAbsoluteBoundingSphere();
    OxIndividualManipulator slab;
    slab.setShape(OxSampleParts::axisBox(none, "metal", OxVector(0.0, -0.5, 0.0), OxVector(2.0, 0.5, 2.0)));
    slab.setLabel("slab");
    slab.buildSelfCollisionLinkMap();
    slab.fitAbsoluteBoundingSphere();
    system.addManipulator(box);
    system.addManipulator(slab);
    OxManipulatorSystemState s;
    OxXmlVectorType<OxPositionState> p(2);
    p[0].setCoordSysXForm(OxCoordinateSystemTransformation(OxVector(0.0, 0.099, 0.0)));
    OxXmlVectorType<OxVelocityState> v(2);
    OxGeneralMotion sliding;
    sliding.linear() = OxVector(0.05, 0.0, 0.0);
    v[0].setGeneralVelocity(sliding);
    s.setPositionStates(p);
    s.setVelocityStates(v);
    state.setNonredundantState(s);
    state.collisionState().resizeToSystem(system);
    state.shapeProximityState().resizeDatabaseToSystem(system);
    state.shapeProximityState().setIsInitialized(true);
    unsigned int count = 0;
    OxManipulatorLink const& a = system.manipulators()[0];
    OxManipulatorLink const& b = system.manipulators()[1];
    if (!a.checkIntersect(b, OxManipulatorStateCacheKey(0), OxManipulatorStateCacheKey(1), system, state, 1, 0.0,
                          descriptors, count) ||
        count != 1)
      fail("the box does not touch the slab");
    OxCollisionDescriptor const& d = descriptors[0];
    OxShapeStateCacheKey const k1(d.link1Pointer()->manipulator()->manipulatorIndex(), d.link1Pointer()->linkIndex(),
                                  d.shapeOneID());
    OxShapeStateCacheKey const k2(d.link2Pointer()->manipulator()->manipulatorIndex(), d.link2Pointer()->linkIndex(),
                                  d.shapeTwoID());
    OxShapeProximityData* data = state.shapeProximityState().getProximityData(k1, k2);
    if (!data) fail("no proximity record");
    bool const boxFirst = d.link1Pointer() == &a;
    data->resetPenetrationPointBuffers();
    for (double x : {-0.1, 0.1})
      for (double z : {-0.1, 0.1}) {
        OxVector const onBox(x, -0.1, z);         // box primary frame
        OxVector const onSlab(x, 0.0, z);         // slab primary frame (system)
        if (boxFirst) {
          data->insertPenetrationPointShape1Primary(onBox);
          data->insertPenetrationPointShape2Primary(onSlab);
        } else {
          data->insertPenetrationPointShape1Primary(onSlab);
          data->insertPenetrationPointShape2Primary(onBox);
        }
      }
    if (data->numPenetrationPoints() != 4) fail("not a four-point contact");
    OxDissipativeForceProcessor friction;
    friction.setUseStaticFriction(true);
    friction.setUseViscousFriction(true);
    friction.setUseKineticFriction(true);
    processor.setUseFriction(true);
    processor.setDissipativeForceProcessor(friction);
    forces[0].resize(0);
    forces[1].resize(0);
    processor.process(d, state, forces, 0.0);
    OxGeneralForce const onBox = forces[0][Base];
    if (!(onBox.linear().y > 0.0)) fail("the box is not pushed out");
  }
};

void BM_OxBoxOnPlaneContact(benchmark::State& state) {
  BoxContact contact;
  OxCollisionDescriptor const& d = contact.descriptors[0];
  for (auto _ : state) {
    contact.processor.process(d, contact.state, contact.forces, 0.0);
    contact.state.collisionState().invalidateAll();
    benchmark::DoNotOptimize(contact.forces[0][Base]);
  }
}
BENCHMARK(BM_OxBoxOnPlaneContact);

}  // namespace
