#include "viewerCore/model/oxSimulationInterface.h"

// The interface of the test simulation, copied.
int main() {
  OxSimulationInterface const original = OxSimulationInterface::testObject();
  OxSimulationInterface const copy(original);
  return copy.getAnimationMode() == original.getAnimationMode() ? 0 : 1;
}
