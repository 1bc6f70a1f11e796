/*
 * Keeps one shared function pointer through which plants are made: setMaker() must install it
 * before make(), which otherwise returns null.
 */
#include "control/expressions/oxSimulationFilterPlant.h"

namespace {
// A function-local static is initialised at first use, so a maker may be installed even from
// another file's static initialiser.
OxSimulationFilterPlant::Maker& installedMaker() {
  static OxSimulationFilterPlant::Maker maker = nullptr;
  return maker;
}
}  // namespace

OxSimulationFilterPlant::~OxSimulationFilterPlant() = default;

void OxSimulationFilterPlant::setMaker(Maker maker) { installedMaker() = maker; }

OxSimulationFilterPlant::Maker OxSimulationFilterPlant::maker() { return installedMaker(); }

std::unique_ptr<OxSimulationFilterPlant> OxSimulationFilterPlant::make() {
  Maker const maker = installedMaker();
  return maker != nullptr ? maker() : nullptr;
}
