#ifndef OX_ROVELVIEWERPLUGIN_ROVELPLUGIN_H
#define OX_ROVELVIEWERPLUGIN_ROVELPLUGIN_H

#include <string>
#include <vector>

#include "foundCore/oxPluginHW.h"

/// The working object of the arm's own hardware plug-in "rovelPlugin",
/// which lies outside the toolkit: the viewer plug-in reaches it through the
/// plug-in manager and a checked dynamic_cast, so it needs no link to it.
/// Besides the joint-state exchange of every hardware plug-in it keeps the
/// serial port the arm is reached on and whether the arm is reset on
/// shutdown, and writes them to its configuration file.
class rovelPlugin : public Ox::PluginHW {
public:
  ~rovelPlugin() override = default;

  /// The device names to offer, in the order to show them.
  virtual std::vector<std::string> const& deviceList() const = 0;
  virtual std::string serialPort() const = 0;
  virtual void setSerialPort(std::string const& port) = 0;
  virtual bool resetOnShutdown() const = 0;
  virtual void setResetOnShutdown(bool reset) = 0;
  virtual std::string const& configFilename() const = 0;
  /// Writes the whole configuration to `fileName`; false when it could not.
  virtual bool saveConfigurationToFile(std::string const& fileName) const = 0;
};

#endif
