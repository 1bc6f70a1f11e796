// The demos that write a test simulation for the viewer; the default
// manipulators' demo also reads its file back and compares.
#include "foundCore/oxPrint.h"
#include "simulation/demos/oxDemoFile.h"
#include "simulation/oxSystemSimulation.h"
#include "simulation/testSimulations/oxTestSimulationBuilder.h"

bool OxTestSimulationBuilder::buildTAMSELGraspingDemo() {
  OxTestSimulationBuilder builder;
  OxDemoFile::write(*builder.tamselGraspingTest(), "simulationTAMSELGrasing.xml.gz");
  return true;
}

bool OxTestSimulationBuilder::buildTAMSELWithCollisionAvoidanceDemo() {
  OxTestSimulationBuilder builder;
  builder.testSimulationTAMSELWithCollisionAvoidance();
  return true;
}

bool OxTestSimulationBuilder::buildTAMSELWithPollCollisionAvoidanceDemo() {
  OxTestSimulationBuilder builder;
  builder.testSimulationTAMSELWithCollisionAvoidanceAndPoll();
  return true;
}

bool OxTestSimulationBuilder::halvikCollisionAvoidanceDemo() {
  Ox::Print& print = Ox::Print::instance();
  print.write(4, "\tCreate halvik collision avoidance demo\n");
  OxTestSimulationBuilder builder;
  OxSystemSimulation const& simulation = *builder.testSimulationHalvikWithCollisionAvoidance();
  print.write(4, "\t\tWrite halvik collision avoidance demo\n");
  OxDemoFile::write(simulation, "halvikCollisionAvoidance.xml.gz");
  return true;
}

bool OxTestSimulationBuilder::halvikForceControlDemo() {
  Ox::Print& print = Ox::Print::instance();
  print.write(4, "\tCreate halvik force control demo\n");
  OxTestSimulationBuilder builder;
  OxSystemSimulation const& simulation = *builder.testSimulationWithForceControl();
  print.write(4, "\t\tWrite halvik force control demo\n");
  OxDemoFile::write(simulation, "halvikForceControl.xml.gz");
  return true;
}

bool OxTestSimulationBuilder::buildCollisionReasoningDemo() {
  Ox::Print::instance().write(4, "\tTest Collision Reasoning\n");
  OxTestSimulationBuilder builder;
  OxSystemSimulation const reasoning = *builder.testCollisionReasoning();
  OxDemoFile::write(reasoning, "simulationCollisionReasoning.xml");
  // The same builder: the table scene keeps what the reasoning scene set.
  OxSystemSimulation const table = *builder.testSimulationWithGraspingTableOnly();
  OxDemoFile::write(table, "graspingTable.xml");
  return true;
}

bool OxTestSimulationBuilder::buildDefaultManipulatorsCollisionAvoidanceDemo() {
  Ox::Print& print = Ox::Print::instance();
  print.write(4, "\tCreate default 12-Link manipulators demo with collision avoidance region\n");
  OxTestSimulationBuilder builder;
  OxSystemSimulation const written = *builder.testCollisionAvoidanceDefaultManipulators();
  print.write(4, "\t\tWrite 12-Link Manipulator Collision Avoidance Demo\n");
  OxSystemSimulation readBack;
  return OxDemoFile::writeAndReadBack(written, "simulationDefaultManipulatorsWithCollisionAvoidance.xml.gz",
                                      "\t\tRead File\n", "\tFile comparison failed\n", readBack);
}
