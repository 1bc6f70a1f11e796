#ifndef OX_SIMULATION_TESTSIMULATIONS_OXTESTSIMULATIONBUILDER_H
#define OX_SIMULATION_TESTSIMULATIONS_OXTESTSIMULATIONBUILDER_H

#include <string>

#include "control/position/oxPosContSystem.h"
#include "control/velocity/oxIndividualVelocityControlDescription.h"
#include "control/velocity/oxVelocityControlSystem.h"
#include "simulation/oxSystemSimulation.h"
#include "simulation/testSimulations/oxHumanoidTestModel.h"

class OxDataMap;
class OxEndEffectorSet;
class OxIndividualManipulator;
class OxManipulatorLink;
class OxStatedSystem;
class OxVisualizableStatedSystem;

/// Builds the sample simulations that the simulation classes test on and
/// the demos write. Each test builder fills the builder's one simulation and
/// returns a pointer to it: the pointer lives as long as the builder, and
/// the next builder call overwrites the same object (copy it, or use a
/// second builder, to keep two). Most builders first reset the simulation;
/// the table scenes and the grasping table keep the members they do not set.
/// The demo builders are static: each makes a builder of its own, writes its
/// simulation into "./selfTest" and reports success.
class OxTestSimulationBuilder {
public:
  OxTestSimulationBuilder();
  OxTestSimulationBuilder(OxTestSimulationBuilder const& other);
  OxTestSimulationBuilder& operator=(OxTestSimulationBuilder const& other);
  /// The two simulations compare equal.
  bool operator==(OxTestSimulationBuilder const& other) const;
  virtual ~OxTestSimulationBuilder();
  /// Writes five test simulations into "./selfTest" (the AB-versus-non-AB
  /// sample, the deformation scene, both floating-base trees and the planar
  /// walker; "simulationPlanar5Link.xml" plain, the others gzip), reads each
  /// back and compares, then runs buildFerrowPlanarDemo(), whose result does
  /// not count. False when a write, read or comparison fails.
  virtual bool selfTest() const;

  /// The sample stated system under the sample position control, joint
  /// controllers and simulators, dynamic simulation off, time step 0.008.
  /// OxSystemSimulation::testObject() is this simulation. In this and the
  /// other sample-system builders, a manipulator that the sample controller
  /// does not describe gets a switched-off description.
  virtual OxSystemSimulation* testSimulation();
  /// The same on the one-manipulator samples.
  virtual OxSystemSimulation* testSimulationOneManipulator();
  /// The sample system without paths under the variant of position control
  /// that checks its commands in an embedded simulation.
  virtual OxSystemSimulation* testSimulationWithPositionSimulationControl();
  /// The sample system under the acceleration variant of position control.
  virtual OxSystemSimulation* testSimulationWithAccelerationControl();
  /// The sample system without paths under
  /// testObjectWithVelocitySimulationControl().
  virtual OxSystemSimulation* testSimulationWithVelocitySimulationControl();
  /// A position control system (time step 0.012, 16 iterations, two passes)
  /// over testObjectWithSimulationControl(). Leaves the simulation alone.
  virtual OxPositionControlSystem testObjectWithVelocitySimulationControl();
  /// The sample velocity control system whose descriptions end in a
  /// simulation filter; built on the first manipulator of the stated
  /// system's sample. Leaves the simulation alone.
  virtual OxVelocityControlSystem testObjectWithSimulationControl();
  /// The free-floating tree of the sample builder without gravity, one
  /// end-effector on each of its four leaf links; the joint and base rates
  /// of least kinetic energy meet them. Not simulated dynamically.
  virtual OxSystemSimulation* testFloatingBaseSimulationMinKin();
  /// The same tree under gravity (0, 9.8, 0); the redundancy descends the
  /// potential energy. Not simulated dynamically.
  virtual OxSystemSimulation* testFloatingBaseSimulationMinPot();
  /// The planar walker above the ground box, with contact and friction
  /// forces between links, simulated dynamically; the torso's own joints
  /// have their servos switched off.
  virtual OxSystemSimulation* planar5Link();
  /// The sample stated system under the velocity control sample that solves
  /// one problem in joint-space and in articulated-body form.
  virtual OxSystemSimulation* testABVersusNonABSimulation();
  /// The humanoid with fingers (object 0) beside a floating sphere (1) and
  /// capsule (2) on the fixed ground (3), with the sample hand grasping
  /// module, five touch sensors ("touch Sensor Thumb 2 R", ..., "touch
  /// Sensor Pink 3 R") on the right hand's fingertips under force control,
  /// and soft-constraint weight 5000 in the robot's first description.
  /// Builds on what testSimulationHalvikWithFingers() leaves; a robot that
  /// lacks a sensor link (no model loaded) ends the build there, with a
  /// message. A first description without the default expression tree
  /// keeps its weight, with a message naming the node.
  virtual OxSystemSimulation* testSimulationWithGrasping();
  /// The collision-reasoning sample system: its last manipulator, steered by
  /// two end-effectors, avoids the boxes and other manipulators; the seven
  /// boxes have switched-on descriptions without end-effectors.
  virtual OxSystemSimulation* testCollisionReasoning();
  /// The ground box with a sphere, a capsule and a barbell, each under a
  /// switched-off description, simulated dynamically. Does not reset the
  /// simulation: its joint controllers and time step stay as they were.
  virtual OxSystemSimulation* testSimulationWithGraspingTableOnly();
  /// The humanoid robot of the demo data with a touch sensor
  /// ("touch Sensor Index 3 R") and its one guide frame on the finger link
  /// "Index_J3_R", under force control, its own simulator off, beside the
  /// pendulum of the demo data merged in as the body to touch. Loads over the
  /// simulation without resetting it: without the robot's file nothing
  /// changes; a model that lacks what the scene needs (a simulator, the
  /// pendulum's file or three links) ends the build with a message, keeping
  /// what was built so far.
  virtual OxSystemSimulation* testSimulationWithForceControl();
  /// The same on the Sarvo robot, its sensor ("touch Sensor link_0_0_0_0_0")
  /// on the link "link_0_0_0_0_0", whose polygon mesh gets a fitted
  /// bounding volume; no guide frame. A robot without that link also ends
  /// the build, before the pendulum.
  virtual OxSystemSimulation* testSimulationWithForceControlSarvo();
  /// The humanoid of "/norix/halvik" with its right-hand fingers, its head
  /// joints held where they are, under kinematic control. Does not reset the
  /// simulation; when the model cannot be loaded it is returned unchanged.
  virtual OxSystemSimulation* testSimulationHalvikWithFingers();
  /// The humanoid without fingers, avoiding self collisions. Does not reset
  /// the simulation; unchanged when the model cannot be loaded.
  virtual OxSystemSimulation* testSimulationHalvikWithCollisionAvoidance();
  /// The TAMSEL robot of the demo data alone, its two arms avoiding each
  /// other under an AB-form core of joint-limit and collision terms; written
  /// to "./selfTest/simulationTAMSELWithCollisionAvoidance.xml.gz". The
  /// simulation becomes the working one whole: after a failed load (with a
  /// message) that is what the failed load left.
  virtual OxSystemSimulation* testSimulationTAMSELWithCollisionAvoidance();
  /// The TAMSEL robot beside a floating pole that follows a frame
  /// end-effector of its own, the robot avoiding the pole; its base bounded
  /// by a capsule a fifth of the fitted one. Written to
  /// "./selfTest/simulationTAMSELWithPollCollisionAvoidance.xml.gz"; the
  /// simulation becomes the working one as above.
  virtual OxSystemSimulation* testSimulationTAMSELWithCollisionAvoidanceAndPoll();
  /// The humanoid with both hands' fingers, avoiding self collisions, among
  /// two free spheres and a capsule. Does not reset the simulation;
  /// unchanged when the model cannot be loaded.
  virtual OxSystemSimulation* testSimulationHalvikWithEnvCollisionAvoidance();
  /// The deformation arm pressing into the sample's deformable sphere, with
  /// deformation processing on.
  virtual OxSystemSimulation* testSimulationDeformation();
  /// The first manipulator of the TAMSEL model, on a fixed base, with a
  /// barbell on a table merged in, simulated dynamically. Does not reset:
  /// without the model (or with a model of no manipulator) the simulation is
  /// left as it was.
  virtual OxSystemSimulation* tamselGraspingTest();
  /// Two copies of the sample test manipulator, each steered by two
  /// end-effectors and avoiding collisions between its own links.
  virtual OxSystemSimulation* testCollisionAvoidanceDefaultManipulators();
  /// Three bodies dropped on the table, position control off, dynamic
  /// simulation on. Replaces what the default set-up sets, keeps the rest.
  virtual OxSystemSimulation* testObjectsOnTableDynamicSimulation();
  /// Two spheres dropped on the table, as above.
  virtual OxSystemSimulation* twoSpheresOnTableDynamicSimulation();
  /// The deformation arm pressing into the textured sphere mesh of
  /// "/norix/hosts", which deforms and marks its texture. When the mesh
  /// cannot be loaded or has no surface "0", the simulation stays reset.
  virtual OxSystemSimulation* testSimulationDeformationWithTexturedSphere();
  /// The same on the torso skin mesh, with a smaller radius of influence;
  /// prints the mean of the mesh's points.
  virtual OxSystemSimulation* testSimulationTissueMarkingWithTorso();
  /// A tool sphere cutting the bent plate mesh; the simulation expander's
  /// joint controllers.
  virtual OxSystemSimulation* testSimulationCutting();
  /// Rebuilds a six-link arm in place as a chain of its first six links
  /// ("link-0" to "link-5"), each with a fixed actuator and the mass
  /// properties of a solid capsule around its extent. Missing links are
  /// skipped; links past index 5 and branches are dropped.
  virtual void addPelmarPhysicsProperties(OxIndividualManipulator& manipulator);

  /// An end-effector 0.25 along z on each of the first `count` leaf links of
  /// `manipulator` (depth first): a point on leaves 0, 2, ..., a frame on
  /// leaves 1, 3, .... With fewer leaves only those that exist get one.
  static OxEndEffectorSet leafLinkEndEffectors(OxIndividualManipulator const& manipulator,
                                               unsigned int count);

  /// Turns `link` into a box of the given full lengths along x, y and z,
  /// centred on the link frame, with the surface "cubeColor" carrying
  /// `surface`, mass properties estimated from it and the label.
  static void createBoxShapedManipulatorLink(double const& x, double const& y, double const& z,
                                             std::string const& label, OxDataMap const& surface,
                                             OxManipulatorLink& link);
  /// A free-base description with one frame end-effector 0.1 along x on the
  /// link `linkIdentifier`, under an end-effector-error filter over a
  /// joint-rate filter over the mass-matrix core.
  OxIndividualVelocityControlDescription buildBaseOnlyManipControlSystem(
      std::string const& linkIdentifier) const;
  /// The fixed manipulator "ground": one textured, convex box mesh of the
  /// given thickness along y and half-width along x and z, centred at
  /// (0, -0.5, 0), bounded by a lozenge of radius thickness / 2.
  static OxIndividualManipulator groundBox(double thickness, double halfWidth);

  /// The simulation-control sample on the first manipulator of `sample`.
  /// That manipulator needs two leaf links; with more, the first two are
  /// used after a warning; with fewer, the warning comes and the result is
  /// an empty velocity control system.
  static OxVelocityControlSystem simulationControlOn(OxStatedSystem const& sample);

  /// Writes the three-objects-on-the-table simulation to
  /// "./selfTest/simulationThreeObjectsOnTable.xml"; false when the write fails.
  static bool buildObjectsOnTableDynamicSimulationDemo();
  /// Demos that write a test simulation to "./selfTest/" and return true
  /// whatever the write gave: the TAMSEL grasping scene
  /// ("simulationTAMSELGrasing.xml.gz"), the humanoid avoiding itself
  /// ("halvikCollisionAvoidance.xml.gz"), the humanoid under force control
  /// ("halvikForceControl.xml.gz"), and the collision-reasoning scene
  /// ("simulationCollisionReasoning.xml") followed, on the same builder, by
  /// the grasping table ("graspingTable.xml").
  static bool buildTAMSELGraspingDemo();
  /// The TAMSEL avoidance scenes, written as their builders write them;
  /// false when the model does not load or the write fails.
  static bool buildTAMSELWithCollisionAvoidanceDemo();
  static bool buildTAMSELWithPollCollisionAvoidanceDemo();
  static bool halvikCollisionAvoidanceDemo();
  static bool halvikForceControlDemo();
  static bool buildCollisionReasoningDemo();
  /// The two default manipulators avoiding themselves, written to
  /// "simulationDefaultManipulatorsWithCollisionAvoidance.xml.gz" and read
  /// back; false when the read-back differs.
  static bool buildDefaultManipulatorsCollisionAvoidanceDemo();
  /// The convergence demos: each writes its simulation to "./selfTest/",
  /// reads it back and compares, then moves the first end-effector of the
  /// first manipulator by (-0.1, 0, 0.1) m and steps the read-back
  /// simulation up to 20 times 0.15 s. False when the comparison fails or
  /// the end-effector does not come within 1e-5 m of the target.
  /// The floating-base tree under gravity: "floatingBaseSimulation.xml".
  static bool buildFloatingBaseDemo();
  /// The sample simulation: "fixedBaseSimulation.xml".
  static bool buildFixedBaseDemo();
  /// "simulationWithAccelerationControl.xml".
  static bool buildFixedBaseAccelerationControlDemo();
  /// "simulationWithPositionSimulationControl.xml".
  static bool buildFixedBaseSimulationPositionControlDemo();
  /// "simulationWithVelocitySimulationControl.xml".
  static bool buildFixedBaseSimulationVelocityControlDemo();
  /// The TAMSEL robot on its rail, in the pose of the model file, beside a
  /// floating sphere with an end-effector of its own, avoiding itself and
  /// the sphere; written to
  /// "./selfTest/simulationTAMSELOnRailWithCollisionAvoidance.xml.gz", read
  /// back and compared. False when the model does not load or the read-back
  /// differs.
  static bool buildTAMSEL0nRailWithCollisionAvoidanceDemo();
  /// The VANTOR stick model of the demo data, floating in its starting
  /// posture above the ground box, with sphere pads on two links of each leg,
  /// contact and friction forces, its joint controllers on and every velocity
  /// control description off; simulated dynamically and written to
  /// "./selfTest/vantorWalkingSimulation.xml.gz". False when the model does
  /// not load, lacks a padded link or 22 joints, or the write fails.
  static bool buildVANTORWalkingSimulation();
  /// The four-jointed Lowden arm of the demo data alone, in a fixed
  /// starting posture on its loaded base placement, under position control
  /// that keeps it from its joint limits and from collisions with its
  /// surroundings, one point end-effector on its first leaf; written to
  /// "./selfTest/simulationLowdenWithCollisionAvoidance.xml.gz", read back
  /// and compared. False when the model does not load, is not a four-jointed
  /// arm, or the read-back differs.
  static bool buildLowdenCollisionAvoidanceDemo();
  /// The grasping scene of testSimulationWithGrasping(), written to
  /// "./selfTest/simulationWithGrasping.xml.gz" and read back; the read-back
  /// copy's left hand then grasps, presses on and lifts the capsule, the
  /// sphere and the ground in turn (its time lines go to standard output),
  /// and its final state is written to
  /// "./selfTest/simulationWithGraspingFinish.xml.gz". False when the
  /// read-back differs, the scene holds no grasping module, a pre-grasp pose
  /// is not reached in 40 steps or a write fails.
  static bool buildFixedBaseGraspingDemo();
  /// One manipulator of the Rovel arm of the demo data and a copy of it
  /// turned half a turn about z, 0.3105 along x, avoiding itself and its
  /// joint limits with both palms and grippers controlled; written to
  /// "./selfTest/rovelBiHandedSimulation.xml.gz". False when the model does
  /// not load, its arm has no base shape or no link, or the write fails.
  static bool buildBiHandedRovelDemo();
  /// A door of three boxes ("base", "door", "handle") whose latch the
  /// handle releases, beside a free sphere, without gravity, the door
  /// simulated dynamically; written to
  /// "./selfTest/simpleLatchedDoorDynamicSimulation.xml", read back and
  /// compared. False when the read-back differs.
  static bool buildSimpleLatchedDoorDynamicsDemo();
  /// The door and handle of the latched structure of the demo data beside
  /// the Kelsa arm, as above; written to
  /// "./selfTest/latchedDoorDynamicSimulation.xml.gz", read back and
  /// compared. False when the structure does not load, the arm does not
  /// load (the door is then written alone) or the read-back differs.
  static bool buildLatchedDoorDynamicsDemo();
  /// The legged TAMSEL robot of "/norix/tamsel" beside a floating gantry
  /// of three boxes, or beside a small floating sphere, its second hand
  /// held relative to its first; both avoid collisions and joint limits,
  /// are written ("simulationTAMSELWithGantryCollisionAvoidance.xml.gz",
  /// "simulationTAMSELWithCollisionAvoidanceAndGraspingShoulder.xml.gz"),
  /// read back and compared. False when the model does not load, lacks the
  /// links "base" and "link_0_0" with shapes or the 16 joints the scene
  /// sets, or the read-back differs.
  static bool buildTAMSELWithGantryCollisionAvoidanceDemo();
  static bool buildTAMSELWithAvoidanceZoneAndTwoHandedGraspingDemo();
  /// The Kelsa arm of the demo data on a prismatic rail of its own
  /// ("simulationKelsaOnRail.xml.gz"), or on the rail and a screw joint,
  /// one arm joint held at 0 ("simulationKelsaOnRailAndScrew.xml.gz"): the
  /// rail joints at 0, the arm in its loaded pose; written, read back and
  /// compared. False when the model does not load, has no arm link (with
  /// Denavit-Hartenberg kinematics, for the rail), leaves no joint for the
  /// rail, or the read-back differs.
  static bool buildKelsaRailDemo();
  static bool buildPrismaticScrewDemo();
  /// The Kelsa arm that "/norix/kelsaOnRail" puts on a rail, in the
  /// file's pose, beside a floating sphere starting at (0.3, 0.3, 0.3), its
  /// base checked against links 4 to 6 and its shoulder against its hand
  /// ("simulationKelsaOnRailWithCollisionAvoidance.xml.gz"), as the TAMSEL
  /// rail scene; false when the model does not load, lacks those links or
  /// the read-back differs.
  static bool buildKelsaRailWithCollisionAvoidanceDemo();
  /// The six-link Pelmar arm of "/norix/pelmar", rebuilt with physics
  /// properties and simulated dynamically above a fixed ground box
  /// ("pelmarDynamicSimulation.xml.gz"); and the OSKA arm of "/norix/oska"
  /// under its file's position control beside a free capsule of 45 kg, only
  /// the capsule simulated ("oskaDynamicSimulation.xml.gz"). Contact forces
  /// with friction join the two bodies; written, read back and compared.
  /// False when the model does not load, its arm lacks the links its
  /// self-collision pairs name (up to 5 for the Pelmar arm, 6 for the
  /// OSKA arm), or the read-back differs.
  static bool buildPelmarRobotDynamicSimulationDemo();
  static bool buildOskaDynamicSimulationDemo();
  /// Two files around the legged TAMSEL robot of "/norix/tamsel/": its own
  /// simulation with the first and last end-effectors of its set replaced
  /// by a planar end-effector on its base ("simulationTAMSELPlanar.xml.gz"),
  /// and a scene of the robot, the trevan person of "/norix/trevan" (its
  /// links merged into meshes and given the mass of their bounding
  /// capsules) and a ground plate, under the robot's own control
  /// descriptions made planar the same way
  /// ("simulationTAMSELTrevanGrasping.xml.gz"). Nothing is read back.
  /// False when a model does not load, holds no manipulator, the robot's
  /// simulation has no control description or end-effector, or a write
  /// fails.
  static bool buildTAMSELLiftingTrevanDemo();
  /// Loads the three-link pendulum "tarn3.pntp" of "/norix/tarn3"; writes
  /// nothing. False when the model does not load.
  static bool buildPendulumDynamicsDemo();
  /// The sample manipulator (without rods) whose joint motors have no
  /// inertia, gear ratio 1, friction 0.1 and limits of +-pi, under gravity
  /// along z, simulated dynamically (crbi, step 0.001) with position control
  /// off: "./selfTest/dynamicSimTester.xml.gz". False when the write fails.
  static bool buildZeroMotorInertiaDynamicSimTestDemo();
  /// The ferrow robot of "/norix/ferrow/ferrowDask.oxz" alone, its wrist
  /// frames baked, self collisions checked only between "base" and its three
  /// wrist links, every expression replaced by one whose base rates a
  /// planar-tracks filter holds to the plane; written into the data folder as
  /// "/norix/ferrow/withPlanarFilterAndColAvo.oxz" under the default root
  /// element. False, with a message for a model without arm or wrist link,
  /// when the model does not load or the write fails.
  static bool buildFerrowPlanarDemo();
  /// The brisco arm ("/norix/brisco/brisco_r2.oxz") on the wendal base mesh
  /// ("/norix/wendal/wendal.ASE") as one free-base manipulator above a
  /// ground box, planar filter in its default expressions, a planar and a
  /// soft centre-of-mass end-effector added: "./selfTest/
  /// simulationWendalWithBriscoArm.xml.gz". False when a model does not load
  /// (each missing one is reported with its path) or the write fails.
  static bool buildWendalModrelPlanarDemo();
  /// The standard test simulation doubled four times and merged with three
  /// one-manipulator samples: 35 manipulators in rows of 7 bases 2.0 apart
  /// along x, the rows 2.0 apart along y, manipulator i's joint weight
  /// i mod n raised 50 times (and, from i = n on, weight
  /// (i mod n + i / n) mod n 25 times), seen from above; equal manipulators
  /// stored as references. Prints the count to standard output, writes
  /// "./selfTest/simulationWith35Manips.xml.gz" and reads it back; false
  /// when the read-back differs.
  static bool build35ManipulatorDemo();
  /// Three copies of the arm "/norix/kelsa/kelsa.s3ds" mounted 120 degrees
  /// apart on the body "/norix/satellite/dallow.s3ds", as one free-floating
  /// manipulator with frame end-effectors on the three arm tips and the
  /// body, avoiding joint limits and collisions:
  /// "./selfTest/satelliteDemo.xml.gz". False when a model does not load,
  /// lacks a shape or a first Denavit-Hartenberg link (with a message), or
  /// the write fails.
  static bool buildSatelliteDemo();
  /// A frame of 90 free capsule rods along the edges of a truncated
  /// icosahedron of radius 0.4, joined at every vertex by two springs whose
  /// frames coincide at rest, over a ground box, position control off,
  /// simulated dynamically: "./selfTest/buckyball.xml". False when the write
  /// fails.
  static bool buildBuckyballDemo();

  /// What a humanoid builder makes of the humanoid that
  /// OxHumanoidTestModel::load(scene, loaded) loaded (the scene's builder
  /// without its load), into `simulation`; `loaded` is changed on the way.
  static void fillHumanoidSimulation(OxHumanoidTestModel::Scene scene, OxVisualizableStatedSystem& loaded,
                                     OxSystemSimulation& simulation);
  /// What testSimulationWithGrasping() adds to the humanoid with fingers in
  /// `simulation`; nothing, with a message, when the robot lacks a sensor link.
  static void addGraspingScene(OxSystemSimulation& simulation);
  /// What testSimulationWithForceControl() and
  /// testSimulationWithForceControlSarvo() make of the robot's simulation
  /// once OxDemoModel::load loaded it into `loaded`: the builder past its
  /// title line and its load.
  static void fillHalvikForceControlSimulation(OxSystemSimulation& loaded);
  static void fillSarvoForceControlSimulation(OxSystemSimulation& loaded);

  static OxTestSimulationBuilder testObject() { return OxTestSimulationBuilder(); }
  static OxTestSimulationBuilder nullObject() { return OxTestSimulationBuilder(); }

private:
  /// The common steps of the sample-system builders, from a reset simulation.
  OxSystemSimulation* sampleSystemSimulation(OxStatedSystem const& stated,
                                             OxPositionControlSystem const& control);
  /// The common steps of the table scenes.
  OxSystemSimulation* tableScene(OxStatedSystem const& stated);
  /// The humanoid builder of `scene`: the load, then the fill.
  OxSystemSimulation* humanoidSimulation(OxHumanoidTestModel::Scene scene);

  OxSystemSimulation m_simulation;
};

#endif
