#ifndef OX_ROVELCONTROLINTERFACE_ROVELCONTROLINTERFACE_H
#define OX_ROVELCONTROLINTERFACE_ROVELCONTROLINTERFACE_H

// Public header of the arm's control interface: it includes no toolkit
// header, so that applications build against the installed public headers
// alone.

#include <memory>
#include <string>
#include <vector>

#include "rovelControlInterface/oxBaseControlInterface.h"
#include "rovelControlInterface/oxCoordSysXForm.h"

class OxSystemSimulation;

namespace rovel {

/// The control interface of the Rovel arm: the base interface, a simulation
/// document (system and controller in one file) as a second way of loading,
/// and the desired end-effector poses.
///
/// A control loop: set the configuration name, or the system and control
/// names; initialise with the arm's joint values and base pose; optionally
/// set the start time of the control clock; then each cycle set the desired
/// pose of each end-effector to move, step to the current time and send the
/// joint values to the arm.
class controlInterface : public Ox::baseControlInterface {
public:
  controlInterface();
  /// The base copy and the configuration name; a simulation of its own.
  controlInterface(controlInterface const& other);
  /// The configuration name and the base assignment; the object keeps its
  /// own simulation.
  controlInterface& operator=(controlInterface const& other);
  ~controlInterface() override;

  /// When a configuration name is set, the system and the controller come
  /// from that simulation document alone (read under the name unchanged)
  /// and the system and control names are not used; otherwise as the base.
  bool initializeAll(std::vector<double> const& jointValues,
                     Ox::coordinateSystemTransformation const& basePose) override;
  std::string const& configurationFilename() const { return m_configurationFilename; }
  virtual void setConfigurationFilename(std::string const& name) { m_configurationFilename = name; }
  /// The desired placement of end-effector i of the arm for the following
  /// steps; false (with the controller's message) for an index beyond the
  /// arm's end-effectors, or before initialisation.
  virtual bool setDesiredEndEffectorPose(Ox::coordinateSystemTransformation const& pose, unsigned int i);

private:
  /// The simulation the configuration file was last read into; made for
  /// each reading, so that an interface that reads none (the system and
  /// control documents, or no initialisation at all) never builds one.
  std::unique_ptr<OxSystemSimulation> m_systemSimulation;
  std::string m_configurationFilename;
};

}  // namespace rovel

#endif
