// The sub-steps of the dynamic simulator system: their end times, the two
// drive forms, switched-off and failing simulators, copies, documents and
// the processor of a material pair.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundCore/oxPrint.h"
#include "manipulator/actuators/oxBaseLinkInteractions.h"
#include "manipulator/actuators/oxLinkInteractionsVector.h"
#include "manipulator/model/oxSystemEnvironment.h"
#include "manipulator/oxManipTokens.h"
#include "simulation/deformation/oxCuttingProcessor.h"
#include "simulation/deformation/oxInsertionProcessor.h"
#include "simulation/dynamics/oxDynSimulatorSystem.h"
#include "simulation/oxSimTokens.h"
#include "tests/simulation/oxSimTestSupport.h"
#include "tests/support/oxSelfTestScratch.h"
#include "xml/oxSelfTestRoundTrip.h"

namespace {

using namespace OxSimTest;
typedef OxDynamicSimulatorSystem System;

/// The times at which the link interactions were asked for forces.
std::vector<double> theInteractionTimes;

/// A link interaction that only records when it runs.
class OxRecordingInteraction : public OxBaseLinkInteractions {
public:
  OxToken token() const override { return OxManip::OxManipNamespace + "recordingInteraction"; }
  OxXmlObject* clone() const override { return new OxRecordingInteraction(*this); }
  OxXmlObject* newObject() const override { return new OxRecordingInteraction(); }
  bool equality(OxXmlObject const* other) const override { return other && typeid(*other) == typeid(*this); }
  bool selfTest() const override { return true; }
  void forceBetweenLinks(OxSystemActiveState&, OxManipulatorSystem const&, double const& time,
                         OxXmlVectorType<OxManipulatorExternalForce>&) const override {
    theInteractionTimes.push_back(time);
  }
};

/// `bodies` free bodies of mass 2 falling under gravity along -y, at rest
/// at height i, the system's one link interaction the recording one.
OxStatedSystem fallingBodies(unsigned int bodies, double t0 = 0.0) {
  OxSystemEnvironment environment;
  environment.setUpGravityVector(OxVector(0, 9.8, 0));
  OxManipulatorSystem system;
  system.setEnvironment(environment);
  OxLinkInteractionsVector interactions;
  interactions.pushBack(OxRecordingInteraction());
  system.setLinkInteractionsVector(interactions);
  OxManipulatorSystemState state;
  for (unsigned int i = 0; i < bodies; ++i) {
    OxIndividualManipulator body;
    body.setIsFixedBase(false);
    body.setMassProperties(OxRigidBodyMassProperties::uniformSolidSphere(2.0, 0.1));
    system.addManipulator(body);
    OxPositionState p;
    p.setCoordSysXForm(OxCoordinateSystemTransformation(OxVector(0, double(i), 0)));
    state.positionStates().pushBack(p);
    state.velocityStates().pushBack(OxVelocityState());
  }
  state.setTime(t0);
  OxStatedSystem stated;
  stated.setSystem(system);
  stated.setState(state);
  return stated;
}

/// One simulator of step h per manipulator, initialised from `stated`.
System simulatorFor(OxStatedSystem const& stated, double h = 0.001) {
  System s;
  for (unsigned int i = 0; i < stated.system().numberOfManipulators(); ++i)
    s.pushIndividualSimulator(simulator(h));
  s.initialize(stated);
  return s;
}

System::Torques torques(unsigned int n) { return System::Torques(n); }

double height(OxManipulatorSystemState const& state, unsigned int i) {
  return state.positionStates()[i].coordSysXForm().translation().y;
}

TEST(DynamicSimulatorSystem, SubStepsEndOnTheGridUpToTheRequestedTime) {
  // Sub-steps of 1 ms: a sub-step that ends on the requested time is taken,
  // whatever the rounding of the summed ends.
  struct Case {
    char const* name;
    double t0, t;
    bool flag;
    unsigned int subSteps;
  };
  for (Case const& c :
       {Case{"one sub-step away", 0.0, 0.001, true, 1}, Case{"less than a sub-step", 0.0, 0.0004, true, 0},
        Case{"five sub-steps away", 0.0, 0.005, true, 5}, Case{"from a later start", 0.3, 0.305, true, 5},
        Case{"far", 0.0, 0.0417, true, 41}, Case{"on a far grid point", 0.0, 0.1, true, 100},
        Case{"flag off", 0.0, 0.005, false, 0}}) {
    SCOPED_TRACE(c.name);
    OxStatedSystem const stated = fallingBodies(1, c.t0);
    System s = simulatorFor(stated);
    theInteractionTimes.clear();
    OxManipulatorSystemState const& out = s.simulateThrough(stated, torques(1), stated.state(), c.t, c.flag);
    ASSERT_EQ(theInteractionTimes.size(), c.subSteps);
    for (double time : theInteractionTimes) EXPECT_EQ(time, c.t0);
    if (c.subSteps == 0) {
      EXPECT_TRUE(out == stated.state());
    } else {
      EXPECT_NEAR(out.time(), c.t0 + 0.001 * c.subSteps, 1e-12);
      EXPECT_LT(height(out, 0), 0.0);
    }
  }
}

TEST(DynamicSimulatorSystem, TheStoringFormsPutTheResultIntoTheStatedSystem) {
  OxStatedSystem stated = fallingBodies(2);
  System s = simulatorFor(stated);
  OxStatedSystem const before = stated;
  ASSERT_TRUE(s.simulateThrough(stated, torques(2), stated.state(), 0.5));
  EXPECT_NEAR(stated.state().time(), 0.5, 1e-12);
  // Free fall: y = y0 - g t^2 / 2 from the start of the simulator's first
  // step: the first sub-step's start, one sub-step later for the second
  // manipulator, which starts at the end of the first one's.
  double const t = stated.state().time();
  auto fallen = [t](double start) { return 4.9 * (t - start) * (t - start); };
  // The second-order integrator is g h^2 / 2 ahead of the exact fall.
  double const lead = 4.9 * 0.001 * 0.001;
  for (unsigned int i = 0; i < 2; ++i)
    EXPECT_NEAR(height(stated.state(), i), double(i) - fallen(0.001 * i) - lead, 1e-9);
  // The copy taken before keeps its state.
  EXPECT_TRUE(before.state() == fallingBodies(2).state());

  OxStatedSystem driven = fallingBodies(2);
  System inputs = simulatorFor(driven);
  ASSERT_TRUE(inputs.simulateThrough(driven, System::ControlInputs(2), driven.state(), 0.5));
  EXPECT_NEAR(height(driven.state(), 0), height(stated.state(), 0), 1e-12);
  EXPECT_NEAR(height(driven.state(), 1), 1.0 - fallen(0.0) - lead, 1e-9);
}

TEST(DynamicSimulatorSystem, TorquesHandLaterManipulatorsTheSubStepEndAsTheirStart) {
  // One sub-step, ending at 0.001: each simulator takes its first step in
  // it, starting its clock at the start time it gets: the sub-step's start,
  // or in the torque form for the second manipulator the sub-step's end.
  OxStatedSystem const stated = fallingBodies(2);
  System byTorque = simulatorFor(stated);
  byTorque.simulateThrough(stated, torques(2), stated.state(), 0.001, true);
  EXPECT_NEAR(byTorque.dynamicSimulators()[0].time(), 0.001, 1e-12);
  EXPECT_NEAR(byTorque.dynamicSimulators()[1].time(), 0.002, 1e-12);
  System byInput = simulatorFor(stated);
  byInput.simulateThrough(stated, System::ControlInputs(2), stated.state(), 0.001, true);
  EXPECT_NEAR(byInput.dynamicSimulators()[0].time(), 0.001, 1e-12);
  EXPECT_NEAR(byInput.dynamicSimulators()[1].time(), 0.001, 1e-12);
}

TEST(DynamicSimulatorSystem, ASwitchedOffSimulatorFollowsTheControlState) {
  OxStatedSystem stated = fallingBodies(2);
  System s = simulatorFor(stated);
  s.dynamicSimulators()[1].setIsOn(false);
  OxManipulatorSystemState control = stated.state();
  control.positionStates()[1].setCoordSysXForm(OxCoordinateSystemTransformation(OxVector(0.5, 7, 0)));
  control.velocityStates()[1].generalVelocity().linear() = OxVector(0, 0, 3);
  ASSERT_TRUE(s.simulateThrough(stated, torques(2), control, 0.01));
  EXPECT_TRUE(stated.state().positionStates()[1] == control.positionStates()[1]);
  EXPECT_TRUE(stated.state().velocityStates()[1] == control.velocityStates()[1]);
  OxManipulatorActiveState const& active = s.systemActiveState().manipulatorActiveStateVector()[1];
  EXPECT_TRUE(active.positionState() == control.positionStates()[1]);
  EXPECT_TRUE(active.velocityState() == control.velocityStates()[1]);
  EXPECT_LT(height(stated.state(), 0), 0.0);
}

TEST(DynamicSimulatorSystem, AFailingSimulatorEndsTheCallAfterItsSubStep) {
  OxStatedSystem stated = fallingBodies(2);
  System s;
  s.pushIndividualSimulator(simulator(0.001));
  s.pushIndividualSimulator(OxIndividualDynamicSimulator());  // no integrators
  s.initialize(stated);
  ASSERT_EQ(s.dynamicSimulators().size(), 2u);
  s.dynamicSimulators()[1].setTimeStep(0.001);
  Ox::PrintCapture capture;
  theInteractionTimes.clear();
  // The second simulator fails at its first step, in the first sub-step.
  EXPECT_FALSE(s.simulateThrough(stated, torques(2), stated.state(), 0.01));
  EXPECT_NE(
      capture.text().find("OxIndividualDynamicSimulator::simulateOneStep - integrators have not been set."),
      std::string::npos);
  EXPECT_EQ(theInteractionTimes.size(), 1u);
  EXPECT_NEAR(stated.state().time(), 0.001, 1e-12);
  // The first manipulator's sub-step was completed.
  EXPECT_LT(height(stated.state(), 0), 0.0);

  System flat = simulatorFor(stated);
  flat.setDynamicSystemTimeStep(0.0);
  capture.clear();
  EXPECT_FALSE(flat.simulateThrough(stated, torques(2), stated.state(), 1.0));
  EXPECT_EQ(
      capture.text(),
      "OxDynamicSimulatorSystem::simulateThrough(): time step 0 is not positive, nothing is simulated\n");

  // A tiny positive step, as a document may give, would take practically
  // for ever: refused, the state kept.
  flat.setDynamicSystemTimeStep(1e-300);
  capture.clear();
  OxManipulatorSystemState const before = stated.state();
  EXPECT_FALSE(flat.simulateThrough(stated, torques(2), stated.state(), 1.0));
  EXPECT_EQ(
      capture.text(),
      "OxDynamicSimulatorSystem::simulateThrough(): time step 1e-300 is too small to reach 1 from 0.001, "
      "nothing is simulated\n");
  EXPECT_TRUE(stated.state() == before);
}

TEST(DynamicSimulatorSystem, OnlyTheCommonCountIsSimulated) {
  OxStatedSystem stated = fallingBodies(3);
  System s = simulatorFor(stated);
  EXPECT_EQ(s.initialize(stated), 3u);
  ASSERT_TRUE(s.simulateThrough(stated, torques(2), stated.state(), 0.1));
  EXPECT_EQ(s.dynamicSimulators().size(), 2u);
  EXPECT_LT(height(stated.state(), 1), 1.0);
  EXPECT_EQ(height(stated.state(), 2), 2.0);

  OxManipulatorSystemState fewer = stated.state();
  fewer.velocityStates().resize(1);
  stated.setState(fewer);
  EXPECT_EQ(s.initialize(stated), 1u);
  EXPECT_EQ(s.dynamicSimulators().size(), 1u);
}

// A manipulator past the given simulators gets one that steps and that a
// document gives back as it was written.
TEST(DynamicSimulatorSystem, SimulatorsAddedForFurtherManipulatorsStep) {
  OxStatedSystem stated = fallingBodies(2);
  System s;
  s.pushIndividualSimulator(simulator(0.001));
  EXPECT_EQ(s.initialize(stated), 2u);
  ASSERT_EQ(s.dynamicSimulators().size(), 2u);
  std::string text;
  ASSERT_TRUE(s.writeToBuffer(text, OxDynamicSimulatorSystem::classToken()));
  System back;
  ASSERT_TRUE(back.readFromBuffer(text));
  EXPECT_TRUE(back.dynamicSimulators()[1] == s.dynamicSimulators()[1]);
  Ox::PrintCapture capture;
  EXPECT_TRUE(s.simulateThrough(stated, torques(2), stated.state(), 0.01));
  EXPECT_EQ(capture.count(), 0) << capture.text();
  EXPECT_LT(height(stated.state(), 1), 1.0);
}

TEST(DynamicSimulatorSystem, CopiesMergesAndDocuments) {
  System sample = System::testObject();
  ASSERT_EQ(sample.dynamicSimulators().size(), 2u);
  EXPECT_EQ(sample.dynamicSimulators()[0].timeStep(), 0.0048);
  sample.setPerformDeformationProcessing(true);
  sample.setDynamicSystemTimeStep(0.002);
  OxDeformationMaterialMap map;
  OxDeformationProcessorContainer cutting;
  cutting.setTopElement(OxCuttingProcessor());
  OxDeformationProcessorInnerMap inner;
  inner.add(OxXmlBasicType<std::string>("skin"), cutting);
  map.add(OxXmlBasicType<std::string>("scalpel"), inner);
  sample.setDeformationProcessorMaterialMap(map);

  OxScratchFolder const scratch;
  System back;
  ASSERT_TRUE(OxXml::writeAndReadLiterally(sample, back, "system.xml", OxSim::OxDynamicSimulatorSystemToken));
  EXPECT_TRUE(back == sample);
  EXPECT_EQ(back.lookupDeformationProcessor("skin", "scalpel").token(), OxCuttingProcessor::classToken());
  System const copied(sample);
  EXPECT_TRUE(copied == sample);
  System assigned;
  assigned = sample;
  EXPECT_TRUE(assigned == sample);
  EXPECT_TRUE(assigned.equality(&sample));
  EXPECT_FALSE(assigned.equality(&map));
  back.setDynamicSystemTimeStep(0.001);
  EXPECT_FALSE(back == sample);

  EXPECT_TRUE(assigned.mergeWith(assigned));
  EXPECT_EQ(assigned.dynamicSimulators().size(), 4u);
}

TEST(DynamicSimulatorSystem, BadDocumentsAndStepsFailCleanly) {
  std::string text;
  ASSERT_TRUE(System::testObject().writeToBuffer(text, OxSim::OxDynamicSimulatorSystemToken));
  Ox::PrintCapture quiet;
  System read;
  EXPECT_FALSE(read.readFromBuffer(""));
  EXPECT_FALSE(read.readFromBuffer(text.substr(0, text.size() / 2)));
  ASSERT_TRUE(read.readFromBuffer(text));
  EXPECT_TRUE(read == System::testObject());

  // A step read as negative or not a number: nothing is simulated, the
  // call ends (no endless sub-steps) and reports the failure.
  std::string::size_type const at = text.find("0.001");
  ASSERT_NE(at, std::string::npos);
  for (char const* step : {"-0.001", "nan"}) {
    SCOPED_TRACE(step);
    std::string hostile = text;
    hostile.replace(at, 5, step);
    System bad;
    ASSERT_TRUE(bad.readFromBuffer(hostile));
    OxStatedSystem stated = fallingBodies(2);
    bad.initialize(stated);
    EXPECT_FALSE(bad.simulateThrough(stated, torques(2), stated.state(), 1.0));
    EXPECT_TRUE(stated.state() == fallingBodies(2).state());
  }
}

TEST(DynamicSimulatorSystem, TheProcessorOfAPairIsFoundInEitherOrder) {
  // Outer key A holds B (P); outer key A holds C (P) and B holds A (Q).
  auto entry = [](OxDeformationMaterialMap& map, std::string const& a, std::string const& b,
                  OxBaseDeformationProcessor const& p) {
    OxDeformationProcessorContainer container;
    container.setTopElement(p);
    OxDeformationProcessorInnerMap inner;
    map.lookup(OxXmlBasicType<std::string>(a), inner);
    inner.add(OxXmlBasicType<std::string>(b), container);
    map.add(OxXmlBasicType<std::string>(a), inner);
  };
  OxCuttingProcessor const P;
  OxInsertionProcessor const Q;
  System first;
  OxDeformationMaterialMap symmetric;
  entry(symmetric, "A", "B", P);
  first.setDeformationProcessorMaterialMap(symmetric);
  System second;
  OxDeformationMaterialMap asymmetric;
  entry(asymmetric, "A", "C", P);
  entry(asymmetric, "B", "A", Q);
  second.setDeformationProcessorMaterialMap(asymmetric);
  OxToken const fallback = OxRadiusOfInfluenceDeformationProcessor::classToken();
  struct Case {
    char const* name;
    System const& system;
    std::string a, b;
    OxToken expected;
  };
  for (Case const& c : {Case{"A, B", first, "A", "B", P.token()}, Case{"B, A", first, "B", "A", P.token()},
                        Case{"A, B where A holds only C", second, "A", "B", Q.token()},
                        Case{"B, A", second, "B", "A", Q.token()}, Case{"A, C", second, "C", "A", P.token()},
                        Case{"unknown", second, "A", "D", fallback}}) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.system.lookupDeformationProcessor(c.a, c.b).token(), c.expected);
  }
  EXPECT_EQ(&second.lookupDeformationProcessor("x", "y"), &System::m_theDefualtDeformationProcessor);
}

}  // namespace
