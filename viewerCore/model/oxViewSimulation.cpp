/*
 * Ties the shown simulation to its clock and to the network link. A frame calls update, which
 * drives the transport handle in the server roles and counts failed frames in g_listenCounter, a
 * count that all instances share. The setters for end-effector sets and desired forces change the
 * local simulation first, then pass the same data to the handle in the client roles.
 */
#include "viewerCore/model/oxViewSimulation.h"

#include <atomic>
#include <cstdint>

#include "foundCore/oxPrint.h"
#include "foundCore/oxTimer.h"
#include "loader/oxAllLoader.h"

namespace {

/// Failed `listen` calls still tolerated, shared by every view simulation.
std::atomic<unsigned int> g_listenCounter{OxViewSimulation::ListenAllowance};

}  // namespace

OxViewSimulation::OxViewSimulation() : m_systemSimulation(OxSystemSimulation::nullObject()) {}

// QObject cannot be copied, so the base is built anew, without a parent and without the other
// object's signal connections.
OxViewSimulation::OxViewSimulation(OxViewSimulation const& other) : QObject() { *this = other; }

OxViewSimulation& OxViewSimulation::operator=(OxViewSimulation const& other) {
  if (this == &other) return *this;
  m_systemSimulation = other.m_systemSimulation;
  m_fileName = other.m_fileName;
  m_clock = other.m_clock;
  m_frameRate = other.m_frameRate;
  return *this;
}

OxViewSimulation::~OxViewSimulation() = default;

bool OxViewSimulation::operator==(OxViewSimulation const& other) const {
  return m_systemSimulation == other.m_systemSimulation && m_fileName == other.m_fileName &&
         m_clock == other.m_clock && m_frameRate == other.m_frameRate;
}

bool OxViewSimulation::loadFile(std::string const& name) {
  m_fileName = name;
  OxAllLoader const loader;
  OxTimer stopwatch;
  OxSystemSimulation loaded;
  bool const result = loader.loadSimulationFromFile(loaded, name);
  // Integer division drops what is below a millisecond: 1234567 microseconds become 1234 and print
  // as 1.234000 seconds.
  std::int64_t const milliseconds = stopwatch.elapsedMicroseconds() / 1000;
  Ox::Print::instance().write(0, "File loaded in %f seconds\n", static_cast<double>(milliseconds) / 1000.0);
  if (result) m_systemSimulation = loaded;
  return result;
}

bool OxViewSimulation::updateState(OxManipulatorSystemState const& state) {
  m_systemSimulation.setCurrentState(state);
  return false;
}

void OxViewSimulation::update(OxBaseViewerMainWidget* viewer) {
  m_transportHandle.setViewer(viewer);
  OxTransportHandle::NetworkMode const mode = m_transportHandle.networkMode();
  if (mode != OxTransportHandle::Server && mode != OxTransportHandle::Responder) return;
  bool const served = m_transportHandle.listen(viewer);
  // While the link is still being made there is neither success nor failure.
  if (served && m_transportHandle.linkPending()) return;
  // With ListenAllowance at 5, failed frames take the counter through 4, 3, 2 and 1; the next one
  // reaches 0 and falls through to Local. A served frame with a settled link puts it back to 5.
  // The test for 0 keeps the unsigned counter from wrapping in the decrement below.
  if (served || g_listenCounter == 0) {
    g_listenCounter = ListenAllowance;
    return;
  }
  if (--g_listenCounter > 0) return;
  m_transportHandle.setNetworkMode(OxTransportHandle::Local);
  // Refilled so that a later return to a server role starts with the full allowance.
  g_listenCounter = ListenAllowance;
}

double OxViewSimulation::elapsedTime() const {
  // A factor of 0.5 with 10 s on the clock gives 5 s; a negative product becomes 0.
  double const t = m_systemSimulation.viewerParameters().timeScaleFactor() * m_clock.elapsedTime();
  return t < 0.0 ? 0.0 : t;
}

void OxViewSimulation::setSystemReady(bool ready) {
  std::lock_guard<std::mutex> lock(m_readyMutex);
  m_ready = ready;
}

bool OxViewSimulation::systemReady() const {
  std::lock_guard<std::mutex> lock(m_readyMutex);
  return m_ready;
}

namespace {

bool isClientRole(OxTransportHandle::NetworkMode mode) {
  return mode == OxTransportHandle::Client || mode == OxTransportHandle::Controller;
}

}  // namespace

void OxViewSimulation::setGuideFrameEndEffectorSetVec(EndEffectorSets const& sets) {
  m_systemSimulation.setGuideFrameEndEffectorSetVec(sets);
  if (isClientRole(m_transportHandle.networkMode())) m_transportHandle.setGuideFrameEndEffectorSetVec(sets);
}

void OxViewSimulation::setDesiredForceVec3D(DesiredForces const& forces) {
  m_systemSimulation.setDesiredForceVec3D(forces);
  if (isClientRole(m_transportHandle.networkMode())) m_transportHandle.setDesiredForceVec3D(forces);
}

OxViewSimulation::PropagationResults const& OxViewSimulation::propagationResultDataVector(
    PropagationResults& results) {
  // Only Client fetches here; a Controller, which isClientRole also accepts, reads the local
  // results. The reference returned to a Client is the caller's own argument and lasts no longer
  // than that.
  if (m_transportHandle.networkMode() == OxTransportHandle::Client) {
    m_transportHandle.getPropagationResultDataVector(results);
    return results;
  }
  return m_systemSimulation.positionControlSystem().propagationResultDataVector();
}

bool OxViewSimulation::generateCollisionReport(PropagationResults& report) const {
  return m_systemSimulation.generateCollisionReport(report);
}
