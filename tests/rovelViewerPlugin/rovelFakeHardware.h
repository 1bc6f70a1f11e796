#ifndef OX_TESTS_ROVELVIEWERPLUGIN_ROVELFAKEHARDWARE_H
#define OX_TESTS_ROVELVIEWERPLUGIN_ROVELFAKEHARDWARE_H

#include <string>
#include <vector>

/// What a test scripts and reads of the fake "rovelPlugin.oxp", which
/// exports `rovelPluginControl()` returning this one block.
struct RovelFakeControl {
  /// `loadPlugin` returns no handle.
  bool loadFails = false;
  /// The handle's `newImpl` makes no instance.
  bool noInstance = false;
  /// The instance is a hardware plug-in but no rovelPlugin.
  bool notRovel = false;
  bool initResult = true;
  bool saveResult = true;

  std::vector<std::string> devices;
  std::string serialPort;
  bool resetOnShutdown = false;
  /// Where `saveConfigurationToFile` is asked to write.
  std::string configFile;

  int initCalls = 0;
  int saveCalls = 0;
  int setCalls = 0;
  int liveInstances = 0;
  /// The last joint positions commanded, returned by the next state read.
  std::vector<std::vector<double>> commanded;
};

using RovelFakeControlFunction = RovelFakeControl* (*)();

#endif
