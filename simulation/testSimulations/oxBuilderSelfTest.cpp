// The builder's own self test: five test simulations written into the
// self-test folder and read back, then the mobile-base demo.
#include <memory>
#include <string>

#include "simulation/demos/oxDemoFile.h"
#include "simulation/testSimulations/oxTestSimulationBuilder.h"

namespace {

struct SelfTestFile {
  OxSystemSimulation* (OxTestSimulationBuilder::*build)();
  char const* name;
};

SelfTestFile const theSelfTestFiles[] = {
    {&OxTestSimulationBuilder::testABVersusNonABSimulation, "simulationABVersusNonAB.xml.gz"},
    {&OxTestSimulationBuilder::testSimulationDeformation, "simulationDeformation.xml.gz"},
    {&OxTestSimulationBuilder::testFloatingBaseSimulationMinPot, "simulationFloatingBaseMinPot.xml.gz"},
    {&OxTestSimulationBuilder::testFloatingBaseSimulationMinKin, "simulationFloatingBaseMinKin.xml.gz"},
    {&OxTestSimulationBuilder::planar5Link, "simulationPlanar5Link.xml"},
};

}  // namespace

bool OxTestSimulationBuilder::selfTest() const {
  auto builder = std::make_unique<OxTestSimulationBuilder>(testObject());
  bool result = true;
  for (SelfTestFile const& file : theSelfTestFiles) {
    OxSystemSimulation const written = *((*builder).*file.build)();
    std::string const failure = std::string("\t\tFile comparison failed: ") + file.name + "\n";
    OxSystemSimulation readBack;
    result = OxDemoFile::writeAndReadBack(written, file.name, nullptr, failure.c_str(), readBack) && result;
  }
  // The mobile-base demo writes into the data folder; its result is its own.
  buildFerrowPlanarDemo();
  return result;
}
