#ifndef OX_FOUNDCORE_OXPLUGINHW_H
#define OX_FOUNDCORE_OXPLUGINHW_H

#include <vector>

#include "foundCore/oxPlugin.h"

namespace Ox {

/// The working object of a hardware plug-in: it exchanges joint states with
/// a device through plain buffers, one inner vector per manipulator index.
/// basePoses: x, y, z, q0, q1, q2, q3 (q0 the scalar); baseVelocities:
/// linear x, y, z, angular x, y, z and one spare number; jointPositions and
/// jointVelocities: one number per joint in link-index order. The plug-in
/// reads the buffers and may overwrite them.
class PluginHW : public PluginImpl {
public:
  using Buffer = std::vector<std::vector<double>>;

  ~PluginHW() override;
  /// Reads the hardware state into the buffers; true on success.
  virtual bool getJointStates(Buffer& basePoses, Buffer& jointPositions, Buffer& baseVelocities,
                              Buffer& jointVelocities) = 0;
  /// Sends the buffers as the commands for time (seconds); true when accepted.
  virtual bool setJointCommands(double time, Buffer& basePoses, Buffer& jointPositions,
                                Buffer& baseVelocities, Buffer& jointVelocities) = 0;
};

}  // namespace Ox

#endif
