// The arm's hardware plug-in file "rovelPlugin.oxp" as the viewer plug-in's
// tests need it: a scripted device list, serial port and reset flag, a
// configuration file the test names, forced failures of loading, making the
// instance, init and save, and joint states echoed from the commands.
#include "tests/rovelViewerPlugin/rovelFakeHardware.h"

#include <fstream>

#include "rovelViewerPlugin/rovelPlugin.h"

namespace {

// Acts as the arm's hardware without any device: one control block in this library is both the
// script and the record. The exported loadPlugin makes a handle, the handle makes a FakeRovel or a
// plain hardware instance, and FakeRovel answers from the block and counts its calls there. The
// block belongs to the library and not to a handle, so the counts outlast the instances. A test
// must set the failure flags before the call they steer.
RovelFakeControl theControl;

using Buffer = Ox::PluginHW::Buffer;

// Until something has been commanded, the caller's buffer stays as it was and the read still
// succeeds.
bool echo(Buffer& jointPositions) {
  if (!theControl.commanded.empty()) jointPositions = theControl.commanded;
  return true;
}

class FakeRovel : public rovelPlugin {
public:
  FakeRovel() { ++theControl.liveInstances; }
  ~FakeRovel() override { --theControl.liveInstances; }
  bool init() override {
    ++theControl.initCalls;
    return theControl.initResult;
  }
  bool getJointStates(Buffer&, Buffer& jointPositions, Buffer&, Buffer&) override {
    return echo(jointPositions);
  }
  bool setJointCommands(double, Buffer&, Buffer& jointPositions, Buffer&, Buffer&) override {
    ++theControl.setCalls;
    theControl.commanded = jointPositions;
    return true;
  }
  std::vector<std::string> const& deviceList() const override { return theControl.devices; }
  std::string serialPort() const override { return theControl.serialPort; }
  void setSerialPort(std::string const& port) override { theControl.serialPort = port; }
  bool resetOnShutdown() const override { return theControl.resetOnShutdown; }
  void setResetOnShutdown(bool reset) override { theControl.resetOnShutdown = reset; }
  std::string const& configFilename() const override { return theControl.configFile; }
  bool saveConfigurationToFile(std::string const& fileName) const override {
    ++theControl.saveCalls;
    // Returning before the stream is opened leaves an existing file untouched, since opening it
    // would truncate it.
    if (!theControl.saveResult) return false;
    std::ofstream out(fileName);
    out << "port " << theControl.serialPort << "\nreset " << theControl.resetOnShutdown << "\n";
    return bool(out);
  }
};

class OtherHardware : public Ox::PluginHW {
public:
  OtherHardware() { ++theControl.liveInstances; }
  ~OtherHardware() override { --theControl.liveInstances; }
  bool init() override { return true; }
  bool getJointStates(Buffer&, Buffer&, Buffer&, Buffer&) override { return true; }
  bool setJointCommands(double, Buffer&, Buffer&, Buffer&, Buffer&) override { return true; }
};

class Handle : public Ox::Plugin {
public:
  Handle() { m_flags = 0x1; }
  ~Handle() override { delete m_impl; }
  char const* pluginName() const override { return "rovelPlugin"; }
  // A handle owns one instance at most: a second call deletes the first, and pointers to that one
  // become invalid.
  Ox::PluginImpl* newImpl() override {
    delete m_impl;
    // Without this, the early return below would leave a deleted pointer for the destructor to
    // delete again.
    m_impl = nullptr;
    if (theControl.noInstance) return nullptr;
    if (theControl.notRovel)
      m_impl = new OtherHardware;
    else
      m_impl = new FakeRovel;
    m_impl->m_plugin = this;
    return m_impl;
  }
};

}  // namespace

extern "C" {
// C linkage and default visibility keep the plain name exported, so that it can be looked up with
// dlsym.
__attribute__((visibility("default"))) Ox::Plugin* loadPlugin() {
  return theControl.loadFails ? nullptr : new Handle;
}
__attribute__((visibility("default"))) RovelFakeControl* rovelPluginControl() { return &theControl; }
}
