#ifndef OX_VIEWERCORE_MODEL_OXVIEWSIMULATION_H
#define OX_VIEWERCORE_MODEL_OXVIEWSIMULATION_H

#include <QObject>
#include <cstdint>
#include <mutex>
#include <string>

#include "foundCore/oxElapsedTime.h"
#include "simulation/oxSystemSimulation.h"
#include "viewerCore/network/oxTransportHandle.h"

class OxBaseViewerMainWidget;

/// The viewer's model holder: the shown system simulation, the clock of
/// simulated time and the network endpoint. It loads files of every format
/// the outside loader knows, turns the clock into simulated time with the
/// file's time-scale factor, runs the network service of every frame in the
/// server roles and forwards end-effector sets and desired forces to the
/// server in the client roles. Used on the GUI thread; only the ready flag
/// is locked.
class OxViewSimulation : public QObject {
  Q_OBJECT

public:
  typedef OxSystemSimulation::EndEffectorSets EndEffectorSets;
  typedef OxSystemSimulation::DesiredForces DesiredForces;
  typedef OxSystemSimulation::PropagationResults PropagationResults;

  /// Failed `listen` calls tolerated in a row before the viewer leaves the
  /// server roles.
  static constexpr unsigned int ListenAllowance = 5;

  OxViewSimulation();
  /// A fresh clock, transport handle and ready flag, then the assignment.
  OxViewSimulation(OxViewSimulation const& other);
  /// Copies the simulation, file name, clock and frame rate; the transport
  /// handle and the ready flag stay.
  OxViewSimulation& operator=(OxViewSimulation const& other);
  ~OxViewSimulation() override;

  bool operator==(OxViewSimulation const& other) const;
  bool operator!=(OxViewSimulation const& other) const { return !(*this == other); }

  /// Loads the file into a new simulation and installs it only when the
  /// load succeeded, so a failed load leaves the shown simulation as it was.
  /// Prints the load time ("File loaded in %f seconds\n", whole
  /// milliseconds) either way; returns the loader's result.
  virtual bool loadFile(std::string const& name);
  virtual OxElapsedTime& systemTime() { return m_clock; }
  virtual OxSystemSimulation const& systemSimulation() const { return m_systemSimulation; }
  virtual OxSystemSimulation& systemSimulation() { return m_systemSimulation; }
  virtual void setSystemSimulation(OxSystemSimulation const& simulation) { m_systemSimulation = simulation; }
  /// Sets the simulation's current state; always false.
  virtual bool updateState(OxManipulatorSystemState const& state);
  /// The network service of one frame: hands `viewer` to the handle and, in
  /// the server roles, serves the waiting messages; the fifth failed
  /// `listen` in a row sets mode 0.
  virtual void update(OxBaseViewerMainWidget* viewer);
  virtual OxTransportHandle& transportHandle() { return m_transportHandle; }
  virtual std::uint32_t frameRate() const { return m_frameRate; }
  virtual void setFrameRate(std::uint32_t rate) { m_frameRate = rate; }
  /// Simulated seconds: the clock times the file's time-scale factor, never
  /// below 0.
  virtual double elapsedTime() const;
  virtual bool isSimulationRunning() const { return m_clock.isRunning(); }
  virtual void setSystemReady(bool ready);
  virtual bool systemReady() const;
  /// Sets the sets on the simulation and, as client or controller, sends
  /// them to the server (whose answer is not looked at).
  virtual void setGuideFrameEndEffectorSetVec(EndEffectorSets const& sets);
  virtual void setDesiredForceVec3D(DesiredForces const& forces);
  /// As client: the server's results, fetched into `results`, which is
  /// returned; otherwise the local position control system's results
  /// (`results` untouched).
  virtual PropagationResults const& propagationResultDataVector(PropagationResults& results);
  virtual bool generateCollisionReport(PropagationResults& report) const;

public Q_SLOTS:
  /// Runs the clock.
  virtual void go() { m_clock.restart(); }
  virtual void pause() { m_clock.pause(); }
  /// Stops the clock at zero: simulated time starts again from 0.
  virtual void stop() { m_clock.reset(); }

private:
  std::string m_fileName;
  OxElapsedTime m_clock;
  OxSystemSimulation m_systemSimulation;
  std::uint32_t m_frameRate = 0;
  OxTransportHandle m_transportHandle;
  mutable std::mutex m_readyMutex;
  bool m_ready = false;
};

#endif
