// The simulation's captures: filled only when a caller asks.
#include "simulation/oxSystemSimulation.h"

// Each capture is handed this simulation to read from; the storage one reports success, while the
// display one fills the left, then the right side of every plot.
bool OxSystemSimulation::captureStorageData() { return m_storageSystemDataCapture.captureData(*this); }

void OxSystemSimulation::captureDisplayData() {
  for (unsigned int i = 0; i < m_displaySystemDataCapture.size(); ++i) {
    OxDisplaySystemDataCapture& plot = m_displaySystemDataCapture[i];
    plot.leftSystemDataCapture().captureData(*this);
    plot.rightSystemDataCapture().captureData(*this);
  }
}
