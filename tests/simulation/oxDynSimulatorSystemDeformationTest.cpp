// Deformation processing of the dynamic simulator system: which contacts go
// to the processor of their material pair, which are remembered, the one
// reset of each contact that ended, and whose deformation states change.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "geometry/primitives/oxSphere.h"
#include "geometry/shapes/oxExtentUnion.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/state/oxDeformationState.h"
#include "simulation/dynamics/oxDynSimulatorSystem.h"
#include "simulation/oxSimTokens.h"
#include "tests/simulation/oxSimTestSupport.h"

namespace {

typedef OxDynamicSimulatorSystem System;
unsigned int const theBase = 0xFFFFFFFEu;

struct Call {
  OxShapeStateCacheKey a;
  OxShapeStateCacheKey b;
  bool reset;
  OxVector pointA;
};
std::vector<Call> theCalls;

/// A processor that records its calls and grows the working sphere of A
/// by 0.01 per contact (back to the model's radius on a reset).
class OxRecordingProcessor : public OxBaseDeformationProcessor {
public:
  OxToken token() const override { return OxSim::OxSimNamespace + "recordingProcessor"; }
  OxXmlObject* clone() const override { return new OxRecordingProcessor(*this); }
  OxXmlObject* newObject() const override { return new OxRecordingProcessor(); }
  bool equality(OxXmlObject const* other) const override { return other && typeid(*other) == typeid(*this); }
  bool selfTest() const override { return true; }
  bool process(OxDeformationProcessorInput const& input, OxSystemActiveState&,
               OxXmlVectorType<OxDeformationState>& states,
               OxXmlVectorType<OxManipulatorExternalForce>&) const override {
    theCalls.push_back({input.shapeKeyA(), input.shapeKeyB(), input.resetDeformation(), input.pointA()});
    OxShapeStateCacheKey const& a = input.shapeKeyA();
    if (a.manipID() >= states.size()) return true;
    auto* working = dynamic_cast<OxSphere*>(states[a.manipID()].getDeformableShape(a.linkID(), a.shapeID()));
    auto const* model =
        dynamic_cast<OxSphere const*>(states[a.manipID()].getOriginalShape(a.linkID(), a.shapeID()));
    if (working && model)
      working->setRadius(input.resetDeformation() ? model->radius() : working->radius() + 0.01);
    return true;
  }
};

OxDeformationMaterialMap recordingFor(std::string const& a, std::string const& b) {
  OxDeformationProcessorContainer container;
  container.setTopElement(OxRecordingProcessor());
  OxDeformationProcessorInnerMap inner;
  inner.add(OxXmlBasicType<std::string>(b), container);
  OxDeformationMaterialMap map;
  map.add(OxXmlBasicType<std::string>(a), inner);
  return map;
}

OxSphere sphere(std::string const& surface, bool canDeform, double y) {
  OxSphere s;
  s.setRadius(0.1);
  s.setCenter(OxVector(0, y, 0));
  s.setSurfaceProperty(surface);
  s.setCanDeform(canDeform);
  s.setDeformable(canDeform);
  return s;
}

/// Tissue bodies 0 .. n-1, each a union of two deformable spheres on its
/// base, and a rigid tool body n; contacts are entered by hand into the
/// active state's collision records. The processor of (tissue, tool) is
/// the recording one.
struct Scene {
  unsigned int const n;
  OxStatedSystem stated;
  OxSystemActiveState active;
  System simulator;
  System::ExternalForces forces;

  explicit Scene(unsigned int bodies, bool rigidTissue = false) : n(bodies) {
    for (unsigned int u = 0; u < n; ++u) {
      OxExtentUnion pair;
      pair.setLeft(sphere("tissue", !rigidTissue, 0.0));
      pair.setRight(sphere("tissue", !rigidTissue, 1.0));
      OxIndividualManipulator tissue;
      tissue.setShape(pair);
      stated.addManipulator(tissue, OxPositionState(), OxVelocityState());
    }
    OxIndividualManipulator tool;
    tool.setShape(sphere("tool", false, 0.0));
    stated.addManipulator(tool, OxPositionState(), OxVelocityState());
    stated.initializeDeformationStates();
    simulator.setDeformationProcessorMaterialMap(recordingFor("tissue", "tool"));
    forces.resize(n + 1);
    startUpdate();
  }
  /// Proximity-database index of shape j of body u's base.
  unsigned int shape(unsigned int u, unsigned int j) const {
    return stated.system().manipulators()[u].getNthNonBoundingShape(j)->proximityDatabaseIndex();
  }
  OxShapeStateCacheKey key(unsigned int u, unsigned int j) const {
    return OxShapeStateCacheKey(int(u), int(theBase), int(shape(u, j)));
  }
  /// The next sub-step: no contacts, the marks of the last one stale.
  void startUpdate() {
    active.invalidateSystemLevel();
    active.collisionState().resizeToSystem(stated.system());
    active.setGeneralForceValid(true);
  }
  /// Shape j of body u touches the tool (or manipulator `other`).
  void touch(unsigned int u, unsigned int j, unsigned int other = ~0u) {
    OxShapeCollisionEvent e;
    e.setContactManipulatorID(other == ~0u ? n : other);
    e.setContactLinkID(theBase);
    e.setContactShapeID(other == ~0u ? shape(n, 0) : 0);
    active.collisionState().insertCollision(u, theBase, shape(u, j), e);
    active.collisionState().setCollisionDetected(u);
  }
  void process() {
    theCalls.clear();
    simulator.processDeformationProperties(active, stated, 0, forces);
  }
  double radius(OxStatedSystem const& s, unsigned int u, unsigned int j) const {
    auto const* w =
        dynamic_cast<OxSphere const*>(s.deformationStates()[u].getDeformableShape(theBase, shape(u, j)));
    return w ? w->radius() : -1.0;
  }
};

TEST(DynamicSimulatorSystemDeformation, TwentyFiveContactsAreProcessedAndTwentyRemembered) {
  Scene scene(25);
  for (unsigned int u = 0; u < 25; ++u) scene.touch(u, 1);
  scene.process();
  ASSERT_EQ(theCalls.size(), 25u);
  for (unsigned int u = 0; u < 25; ++u) {
    EXPECT_TRUE(theCalls[u].a == scene.key(u, 1));
    EXPECT_TRUE(theCalls[u].b == OxShapeStateCacheKey(25, int(theBase), 0));
    EXPECT_FALSE(theCalls[u].reset);
    // No penetration points recorded: the default contact point.
    EXPECT_TRUE(theCalls[u].pointA == OxVector(0, 1, 0));
  }
  EXPECT_EQ(scene.simulator.contactPairs().lastCount(), 20u);

  // A copy and an assigned object carry the remembered contacts.
  System copied(scene.simulator);
  System assigned;
  assigned = scene.simulator;
  for (System const* s : {&copied, &assigned}) {
    ASSERT_EQ(s->contactPairs().lastCount(), 20u);
    EXPECT_TRUE(s->contactPairs().last(19).tested == scene.key(19, 1));
  }

  // The contacts end: the 20 remembered get one reset each, once.
  scene.startUpdate();
  scene.process();
  ASSERT_EQ(theCalls.size(), 20u);
  for (unsigned int u = 0; u < 20; ++u) {
    EXPECT_TRUE(theCalls[u].reset);
    EXPECT_TRUE(theCalls[u].a == scene.key(u, 1));
    EXPECT_EQ(scene.radius(scene.stated, u, 1), 0.1);
  }
  EXPECT_EQ(scene.radius(scene.stated, 20, 1), 0.11);
  scene.startUpdate();
  scene.process();
  EXPECT_TRUE(theCalls.empty());
}

TEST(DynamicSimulatorSystemDeformation, APersistingContactIsProcessedOncePerUpdateAndNeverReset) {
  Scene scene(2);
  ASSERT_NE(scene.shape(0, 1), 0u);
  for (int update = 0; update < 4; ++update) {
    SCOPED_TRACE(update);
    scene.startUpdate();
    scene.touch(0, 1);  // a shape whose index is not 0
    scene.touch(1, 0);
    scene.touch(1, 0);  // the same contact again in one update
    scene.process();
    ASSERT_EQ(theCalls.size(), 2u);
    EXPECT_FALSE(theCalls[0].reset);
    EXPECT_FALSE(theCalls[1].reset);
  }
  EXPECT_NEAR(scene.radius(scene.stated, 0, 1), 0.14, 1e-12);
}

TEST(DynamicSimulatorSystemDeformation, AContactWithoutAnUndeformedPartnerDeformsOnlyWhenTheTestedShapeCan) {
  struct Case {
    char const* name;
    bool rigidTissue;
    unsigned int other;  // the contacted manipulator: 1 the rigid tool, 2 none
    bool processed;
  };
  for (Case const& c : {Case{"deformable tissue on the tool", false, 1, true},
                        Case{"rigid tissue on the tool", true, 1, false},
                        Case{"deformable tissue, no contacted shape", false, 2, true},
                        Case{"rigid tissue, no contacted shape", true, 2, false}}) {
    SCOPED_TRACE(c.name);
    Scene scene(1, c.rigidTissue);
    // Without a contacted shape the tested shape's material stands for both.
    scene.simulator.setDeformationProcessorMaterialMap(
        recordingFor("tissue", c.other == 1 ? "tool" : "tissue"));
    scene.touch(0, 0, c.other);
    scene.process();
    EXPECT_EQ(theCalls.size(), c.processed ? 1u : 0u);
    EXPECT_EQ(scene.simulator.contactPairs().lastCount(), c.processed ? 1u : 0u);
  }
}

TEST(DynamicSimulatorSystemDeformation, TheStatedSystemsOwnStatesChangeAndACopyKeepsItsOwn) {
  Scene scene(1);
  OxStatedSystem const rewind = scene.stated;
  ASSERT_GT(scene.stated.deformationShareCount(), 0);
  scene.touch(0, 0);
  scene.process();
  ASSERT_EQ(theCalls.size(), 1u);
  EXPECT_EQ(scene.stated.deformationShareCount(), 0);
  EXPECT_NEAR(scene.radius(scene.stated, 0, 0), 0.11, 1e-12);
  EXPECT_EQ(scene.radius(rewind, 0, 0), 0.1);
}

// Through the sub-steps: a sphere dropped on the table reaches the
// processor of its material pair with the contact's penetration point, and
// is reset once it has been lifted off.
TEST(DynamicSimulatorSystemDeformation, SubStepsProcessTheContactsTheLinkInteractionsFound) {
  OxStatedSystem stated = OxStatedSystem::tableWithObjects(0.002, false, true, false);
  OxIndividualManipulator ball = stated.system().manipulators()[0];
  std::unique_ptr<OxShape> soft(static_cast<OxShape*>(ball.getNthNonBoundingShape(0)->clone()));
  soft->setCanDeform(true);
  soft->setDeformable(true);
  ball.setShape(*soft);
  ASSERT_TRUE(stated.exchangeManipulator(0, ball, stated.state().positionStates()[0],
                                         stated.state().velocityStates()[0]));
  stated.initializeDeformationStates();
  System simulator;
  for (unsigned int i = 0; i < 2; ++i) simulator.pushIndividualSimulator(OxSimTest::simulator(0.001));
  simulator.setPerformDeformationProcessing(true);
  simulator.setDeformationProcessorMaterialMap(recordingFor("metal", "ground-plane"));
  simulator.initialize(stated);
  theCalls.clear();
  // Through the first contact, before the ball bounces.
  ASSERT_TRUE(simulator.simulateThrough(stated, System::Torques(2), stated.state(), 0.06));
  ASSERT_FALSE(theCalls.empty());
  OxShapeStateCacheKey const ballKey(
      0, int(theBase),
      int(stated.system().manipulators()[0].getNthNonBoundingShape(0)->proximityDatabaseIndex()));
  for (Call const& c : theCalls) {
    EXPECT_TRUE(c.a == ballKey);
    EXPECT_TRUE(c.b == OxShapeStateCacheKey(1, int(theBase), 0));
    EXPECT_FALSE(c.reset);
    EXPECT_FALSE(c.pointA == OxVector(0, 1, 0));
  }

  // Lifted off the table: one reset in the next sub-step, then nothing.
  OxManipulatorSystemState lifted = stated.state();
  lifted.positionStates()[0].coordSysXForm().setTranslationY(1.0);
  lifted.velocityStates()[0].generalVelocity().linear() = OxVector(0, 0, 0);
  stated.setState(lifted);
  // A change of state: the simulators start again from it, the remembered
  // contacts stay.
  simulator.initialize(stated);
  theCalls.clear();
  ASSERT_TRUE(
      simulator.simulateThrough(stated, System::Torques(2), stated.state(), stated.state().time() + 0.002));
  ASSERT_EQ(theCalls.size(), 1u);
  EXPECT_TRUE(theCalls[0].reset);
}

}  // namespace
