// Text system and state tables with their geometry through the system or the
// simulation conversion tool. A conversion either fails and leaves the result
// as it was, or gives one manipulator whose state has one value per joint.

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "convertSimulation/conversion/oxSimulationConversionTool.h"
#include "convertSystem/conversion/oxConversionTool.h"
#include "fuzz/oxConversionTablesInput.h"
#include "fuzz/support/oxFuzzSupport.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxManipulatorSystem.h"
#include "manipulator/state/oxManipSysState.h"
#include "manipulator/state/oxPositionState.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "simulation/oxSystemSimulation.h"
#include "visualization/oxVisualizableStatedSystem.h"

// Turns each input into three texts, writes them to the scratch folder and reopens them as streams
// for one conversion, whose route the flag byte picks. A successful conversion on any route goes
// to checkConverted; the routes that fill an object handed to the tool also compare it with a
// default-constructed one after a failure. The file names are fixed, so an input overwrites what
// an earlier one left under the same name.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  OxFuzz::quietMessages();
  return 0;
}

namespace {

void checkConverted(OxStatedSystem const& stated) {
  if (stated.system().manipulators().size() != 1)
    OxFuzz::fail("a conversion gave other than one manipulator");
  // The count is tested first, so the short-circuit keeps [0] from being read out of an empty list
  // of position states.
  if (stated.state().positionStates().size() != 1 ||
      stated.state().positionStates()[0].jointPositions().size() !=
          stated.system().manipulators()[0].jointDof())
    OxFuzz::fail("the converted state does not fit the manipulator");
}

/// Every body names the one ASE file; the list is longer than any system.
void writeAseList(std::string const& folder) {
  std::string list;
  // Counting from 0 through 64 gives 65 entries, enough for a base and 64 links. The names are
  // relative, as the folder goes to the tool separately.
  for (int i = 0; i <= 64; ++i) list += "mesh.ase 1 1 1\n";
  OxFuzz::writeFile(folder + "robot.pase", list);
}

/// The simulation tool's result, which only the ASC path leaves in the tool.
class SimulationView : public OxSimulationConversionTool {
public:
  OxSystemSimulation const& simulation() const { return m_Simulation; }
};

/// Every body names the one ASC file, by its path.
int convertAsc(std::string const& folder) {
  std::string list;
  // loadASC is given no folder, so each entry has to carry the whole path.
  for (int i = 0; i <= 64; ++i) list += folder + "mesh.asc\n";
  OxFuzz::writeFile(folder + "robot.pasc", list);
  // textures is never opened, so every read from it fails and the tool gets no texture entries.
  std::ifstream system(folder + "robot.sys"), state(folder + "robot.state"), entries(folder + "robot.pasc"),
      textures;
  SimulationView tool;
  if (tool.loadASC(system, state, entries, textures)) checkConverted(tool.simulation().statedSystem());
  return 0;
}

int convertToSimulation(std::string const& folder, bool ase) {
  std::ifstream system(folder + "robot.sys"), state(folder + "robot.state");
  OxSimulationConversionTool tool;
  OxSystemSimulation simulation;
  bool converted = false;
  if (ase) {
    writeAseList(folder);
    // The list has to be written before this stream opens it.
    std::ifstream entries(folder + "robot.pase"), textures;
    converted = tool.loadAndConvertASE(system, state, entries, textures, folder, simulation);
  } else {
    std::ifstream geometry(folder + "robot.pp");
    converted = tool.loadAndConvertPointPolygon(system, state, geometry, simulation);
  }
  if (!converted) {
    // simulation was default-constructed above, so a fresh object is the state it must still
    // equal.
    if (!(simulation == OxSystemSimulation())) OxFuzz::fail("a failed conversion changed the simulation");
    return 0;
  }
  checkConverted(simulation.statedSystem());
  return 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  // Without a first byte there are no flags, and size - 1 below would wrap around.
  if (size == 0) return 0;
  bool const ase = (data[0] & OxFuzz::TheConversionAse) != 0;
  bool const simulation = (data[0] & OxFuzz::TheConversionSimulation) != 0;
  bool const asc = (data[0] & OxFuzz::TheConversionAsc) != 0;
  // The result always has three elements, so files[0] to files[2] exist even without separators.
  // "A\n%%\nB" gives "A\n", "B" and an empty geometry.
  std::vector<std::string> const files =
      OxFuzz::splitConversionInput(std::string(reinterpret_cast<char const*>(data) + 1, size - 1));
  std::string const folder = OxFuzz::scratchFolder() + "/";
  OxFuzz::writeFile(folder + "robot.sys", files[0]);
  OxFuzz::writeFile(folder + "robot.state", files[1]);
  // ASC wins over ASE: flags of 5 write mesh.asc, and the return below comes before the other two
  // bits matter.
  OxFuzz::writeFile(folder + (asc ? "mesh.asc" : ase ? "mesh.ase" : "robot.pp"), files[2]);
  if (asc) return convertAsc(folder);

  if (simulation) return convertToSimulation(folder, ase);

  std::ifstream system(folder + "robot.sys"), state(folder + "robot.state");
  OxConversionTool tool;
  OxVisualizableStatedSystem document;
  bool converted = false;
  if (ase) {
    writeAseList(folder);
    std::ifstream entries(folder + "robot.pase"), textures;
    converted = tool.loadAndConvertASE(system, state, entries, textures, folder, document);
  } else {
    std::ifstream geometry(folder + "robot.pp");
    converted = tool.loadAndConvertPointPolygon(system, state, geometry, document);
  }
  if (!converted) {
    if (!(document == OxVisualizableStatedSystem())) OxFuzz::fail("a failed conversion changed the document");
    return 0;
  }
  checkConverted(document.statedSystem());
  return 0;
}
