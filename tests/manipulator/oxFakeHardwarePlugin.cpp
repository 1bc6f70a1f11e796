// A hardware plug-in file for the hardware bridge tests, built once per
// plug-in name (OX_FAKE_NAME). With OX_FAKE_NOT_HARDWARE its instance is a
// plain implementation, though its handle claims the hardware flag, and its
// handle leaves deleting the implementation to the plug-in manager.
#include "oxFakeHardwarePlugin.h"

#include <limits>

#include "foundCore/oxPluginHW.h"
#include "foundCore/oxPluginManager.h"

// Two levels are needed because # and ## do not expand their operands. Used directly, the inner
// macros would yield the text OX_FAKE_NAME instead of the name it is defined as.
#define OX_FAKE_CONCAT2(a, b) a##b
#define OX_FAKE_CONCAT(a, b) OX_FAKE_CONCAT2(a, b)
#define OX_FAKE_STRING2(a) #a
#define OX_FAKE_STRING(a) OX_FAKE_STRING2(a)

namespace {

// One control block shared by every handle and implementation from this library. It lives in the
// library, so a pointer to it is good only while the library stays loaded.
FakeHardwareControl theControl;

using Buffer = Ox::PluginHW::Buffer;

void reply(Buffer& basePoses, Buffer& jointPositions, Buffer& baseVelocities) {
  if (!theControl.unloadDuringCall.empty()) {
    // The name is copied and cleared before unloading, so the request fires once and a nested call
    // does not repeat it.
    std::string const name = theControl.unloadDuringCall;
    theControl.unloadDuringCall.clear();
    Ox::PluginManager::unloadPlugin(name);
  }
  using Reply = FakeHardwareControl::Reply;
  switch (theControl.reply) {
    case Reply::Keep:
      break;
    case Reply::SetJoint:
      if (!jointPositions.empty() && !jointPositions[0].empty()) jointPositions[0][0] = theControl.value;
      if (!basePoses.empty()) basePoses[0][0] = theControl.value;
      break;
    case Reply::NonFinite:
      if (!jointPositions.empty() && !jointPositions[0].empty())
        jointPositions[0][0] = std::numeric_limits<double>::quiet_NaN();
      break;
    case Reply::ZeroQuaternion:
      // Entries 3 to 6 follow the three position numbers. A quaternion of length zero cannot be
      // normalized to a rotation.
      if (!basePoses.empty()) basePoses[0][3] = basePoses[0][4] = basePoses[0][5] = basePoses[0][6] = 0.0;
      break;
    case Reply::WrongJointCount:
      // One number too many for the first manipulator: a row of 7 becomes 8.
      if (!jointPositions.empty()) jointPositions[0].push_back(1.0);
      break;
    case Reply::DropManipulator:
      // Only the joint buffer loses a row, so its length no longer matches that of the base poses.
      if (!jointPositions.empty()) jointPositions.pop_back();
      break;
    case Reply::SpareNumber:
      // Index 6 is the seventh number, one past the six of a spatial velocity, so the row must
      // hold at least seven.
      if (!baseVelocities.empty()) baseVelocities[0][6] = theControl.value;
      break;
  }
}

#ifdef OX_FAKE_NOT_HARDWARE
class FakeImpl : public Ox::PluginImpl {
public:
  FakeImpl() { ++theControl.liveInstances; }
  ~FakeImpl() override { --theControl.liveInstances; }
  bool init() override { return true; }
};
#else
class FakeImpl : public Ox::PluginHW {
public:
  FakeImpl() { ++theControl.liveInstances; }
  ~FakeImpl() override { --theControl.liveInstances; }
  bool init() override { return true; }
  bool getJointStates(Buffer& basePoses, Buffer& jointPositions, Buffer& baseVelocities, Buffer&) override {
    ++theControl.getCalls;
    // The buffers are copied before the reply edits them, so the test sees what the caller passed
    // in. The reply is applied even when the configured result is false.
    theControl.seenJointPositions = jointPositions;
    theControl.seenBaseVelocities = baseVelocities;
    reply(basePoses, jointPositions, baseVelocities);
    return theControl.getResult;
  }
  bool setJointCommands(double time, Buffer& basePoses, Buffer& jointPositions, Buffer& baseVelocities,
                        Buffer&) override {
    ++theControl.setCalls;
    theControl.lastTime = time;
    theControl.seenJointPositions = jointPositions;
    theControl.seenBaseVelocities = baseVelocities;
    reply(basePoses, jointPositions, baseVelocities);
    return theControl.setResult;
  }
};
#endif

class FakePlugin : public Ox::Plugin {
public:
  FakePlugin() { m_flags = 0x1; }
#ifdef OX_FAKE_NOT_HARDWARE
  // Leaves its implementation to the manager, which owns it.
  ~FakePlugin() override = default;
#else
  ~FakePlugin() override { delete m_impl; }
#endif
  char const* pluginName() const override { return OX_FAKE_STRING(OX_FAKE_NAME); }
  Ox::PluginImpl* newImpl() override {
    // Each handle keeps at most one implementation: a second call destroys the first, and pointers
    // to it become invalid.
    delete m_impl;
    m_impl = new FakeImpl;
    m_impl->m_plugin = this;
    return m_impl;
  }
};

}  // namespace

extern "C" {
Ox::Plugin* loadPlugin() { return new FakePlugin; }
// The plug-in name is pasted into the symbol, so a name Foo exports FooControl and a test can
// address each built plug-in separately.
FakeHardwareControl* OX_FAKE_CONCAT(OX_FAKE_NAME, Control)() { return &theControl; }
}
