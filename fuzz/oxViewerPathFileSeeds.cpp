// Seeds of the viewer path file target: the state and guide-frame paths of a
// few recorded steps of the test simulation, written by writePathXML plain
// and gzip-compressed, for both targets; an empty path; and a foreign root.

#include <fstream>
#include <sstream>
#include <string>

#include "fuzz/oxViewerPathFileInput.h"
#include "fuzz/support/oxFuzzSupport.h"
#include "manipulator/state/oxManipSysState.h"
#include "simulation/oxSystemSimulation.h"
#include "viewerCore/model/oxSimulationInterface.h"

namespace {

// Opens in binary mode so that gzip bytes come back unchanged; a file that cannot be opened gives
// an empty string.
std::string readAll(std::string const& name) {
  std::ifstream in(name.c_str(), std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void makeSeeds(OxFuzz::SeedWriter& seeds) {
  OxSystemSimulation simulation = OxSystemSimulation::testObject();
  OxManipulatorSystemState state;
  OxSimulationInterface recorded;
  recorded.init(simulation);
  // Recording has to be on before the getState calls below, which are made for the steps they
  // record; the state they fill is not used afterwards.
  recorded.setAnimationMode(OxSimulationInterface::Recording);
  for (double t : {0.0, 0.2, 0.4}) recorded.getState(simulation, state, t);
  OxSimulationInterface const empty;

  std::string const scratch = OxFuzz::scratchFolder();
  for (int target : {0, 1}) {
    for (bool gzip : {false, true}) {
      // The extension alone asks writePathXML for compression. Both writes of a pass use this
      // name, so each file must be read back before the next write replaces it.
      std::string const file = scratch + "/seed" + (gzip ? ".xml.gz" : ".xml");
      // Built from a count and a character because the selector can be 0, which a C string would
      // drop. Compressed guide frames give 1 | (1 << 1) = 3.
      std::string const selector(1, static_cast<char>(OxFuzzViewerPathFile::selectorFor(gzip, target)));
      std::string const tag = std::to_string(target) + (gzip ? "gz" : "plain");
      // Works on a copy, so setting the target leaves the recording as it was for the next pass.
      OxSimulationInterface iface = recorded;
      iface.setAnimationTarget(static_cast<OxSimulationInterface::OxAnimationTarget>(target));
      if (iface.writePathXML(file)) seeds.add("recorded" + tag, selector + readAll(file));
      OxSimulationInterface none = empty;
      none.setAnimationTarget(static_cast<OxSimulationInterface::OxAnimationTarget>(target));
      if (none.writePathXML(file)) seeds.add("empty" + tag, selector + readAll(file));
    }
  }
  std::string const foreign = scratch + "/foreign.xml";
  // Writes the guide frames under another root name, so the target cannot come from the root. The
  // selector, 2 for plain and target 1, tells the reader to take them as guide frames.
  if (recorded.guideFramePath().writeToFile(foreign, OxToken("http://example.org/other#recording")))
    seeds.add("foreignRoot",
              std::string(1, char(OxFuzzViewerPathFile::selectorFor(false, 1))) + readAll(foreign));
}

}  // namespace

OX_FUZZ_SEEDS_MAIN(makeSeeds)
