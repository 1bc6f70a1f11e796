// Path files of the viewer into readPathXML, plain and behind the gzip name,
// for both animation targets. What was read is written (it must write) and
// read again, and a read path is played back at a few times.

#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/oxViewerPathFileInput.h"
#include "fuzz/support/oxFuzzSupport.h"
#include "manipulator/state/oxManipSysState.h"
#include "viewerCore/model/oxSimulationInterface.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  OxFuzz::quietMessages();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  if (size == 0) return 0;
  std::string const path = OxFuzz::scratchFolder() + "/" + OxFuzzViewerPathFile::fileNameFor(data[0]);
  OxFuzz::writeFile(path, std::string(reinterpret_cast<char const*>(data) + 1, size - 1));
  OxSimulationInterface iface;
  iface.setAnimationTarget(
      static_cast<OxSimulationInterface::OxAnimationTarget>(OxFuzzViewerPathFile::targetFor(data[0])));
  if (!iface.readPathXML(path)) return 0;

  OxManipulatorSystemState state;
  OxGuideFramePath::Placements frames;
  for (double t : {-1.0, 0.0, 0.05, 1.0, 1e9}) {
    iface.statePath().getState(t, state, OxStatePath::LINEAR_INTERPOLATION);
    iface.guideFramePath().getFrameVec(t, frames, OxGuideFramePath::LINEAR_INTERPOLATION);
  }
  std::string const written = OxFuzz::scratchFolder() + "/written.xml";
  if (!iface.writePathXML(written)) OxFuzz::fail("a path that was read did not write");
  OxSimulationInterface again;
  again.setAnimationTarget(iface.getAnimationTarget());
  again.readPathXML(written);
  return 0;
}
