#ifndef OX_TESTS_OXFAKEHARDWAREPLUGIN_H
#define OX_TESTS_OXFAKEHARDWAREPLUGIN_H

#include <string>
#include <vector>

/// What a test steers and reads of one fake hardware plug-in file. Each file
/// exports `<plug-in name>Control()` returning its one control block.
struct FakeHardwareControl {
  enum class Reply {
    Keep,
    SetJoint,
    NonFinite,
    ZeroQuaternion,
    WrongJointCount,
    DropManipulator,
    SpareNumber
  };

  bool getResult = true;
  bool setResult = true;
  Reply reply = Reply::Keep;
  /// The joint 0 value (SetJoint), and the base x it writes with it.
  double value = 0.0;
  /// A plug-in that the next call unloads from inside the call, as a
  /// plug-in that gives up on a device would (cleared once done).
  std::string unloadDuringCall;
  int getCalls = 0;
  int setCalls = 0;
  int liveInstances = 0;
  double lastTime = -1.0;
  /// The joint positions and the base velocities the plug-in was given.
  std::vector<std::vector<double>> seenJointPositions;
  std::vector<std::vector<double>> seenBaseVelocities;
};

using FakeHardwareControlFunction = FakeHardwareControl* (*)();

#endif
