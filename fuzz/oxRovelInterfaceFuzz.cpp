// The arm's control interface on documents written into the scratch folder:
// a system and a controller document, or one simulation document read as
// the configuration file (oxRovelInterfaceInput.h). The interface indexes
// what the documents say (manipulator 0, its position and velocity state 0,
// end-effector 0, seven joints): an initialisation with seven joint values
// either fails, leaving an interface that refuses to step, or succeeds, and
// a step then gives exactly seven joint values and rates. Inputs that hold
// include elements or class libraries are skipped, so that nothing outside
// the scratch folder is read and no code is loaded. A controller that allows
// more than a few control steps per call (the count is the document's own,
// and the interface offers no cap) is initialised but not stepped, so that
// each input stays fast.
//
// Each input gets an interface of its own, dropped before the input
// returns: an interface costs little beside reading its documents, and one
// kept across inputs would hold an input's model, document and states until
// the next, so that libFuzzer, seeing more allocated than freed, would run
// the input again to look for a leak.

#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "control/position/oxPosContContainer.h"
#include "fuzz/oxRovelInterfaceInput.h"
#include "fuzz/support/oxFuzzSupport.h"
#include "rovelControlInterface/rovelControlInterface.h"

namespace {

unsigned int const theMaxSteps = 64;
double const theStepTime = 0.05;

/// The interface with the controller it read in view, so that the step
/// count is checked on what the initialisation read rather than on a
/// second reading of the document.
class Arm : public rovel::controlInterface {
public:
  using rovel::controlInterface::controller;
};

/// Writes `text` over the file at `path`, cutting the file only when the
/// text is shorter than what it held. A file truncated to nothing is
/// flushed to disk when it is closed (the file system's guard for programs
/// that rewrite a file in place), and removing it to write a new one costs
/// the release of its blocks: either would cost an input more than its
/// reading. Each file stays open for the whole run, and one that holds the
/// text already is not written: a mutation mostly changes one of the two
/// documents.
void writeOver(std::string const& path, std::string const& text) {
  struct Written {
    int file = -1;
    std::string text;
  };
  static std::map<std::string, Written> written;
  Written& held = written[path];
  if (held.file >= 0 && held.text == text) return;
  if (held.file < 0) held.file = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  bool const done = held.file >= 0 &&
                    pwrite(held.file, text.data(), text.size(), 0) == static_cast<ssize_t>(text.size()) &&
                    (text.size() >= held.text.size() || ftruncate(held.file, static_cast<off_t>(text.size())) == 0);
  if (!done) {
    std::perror(("oxFuzz: cannot write " + path).c_str());
    std::abort();
  }
  held.text = text;
}

/// The time of the input's step: 50 ms, or three of the controller's time
/// steps when they end sooner. A call takes whole control steps up to the
/// last grid time before it, and two of them (one before the last, then the
/// last) are every kind of step a call takes: the seeds' controllers took
/// five to nine steps to 50 ms, a quarter of each input's time, only to
/// repeat them.
double stepTime(OxPositionControlContainer const* controller) {
  double const dt = controller ? controller->controlSystem().timeStep() : 0.0;
  return dt > 0.0 && 3.0 * dt < theStepTime ? 3.0 * dt : theStepTime;
}

bool fewSteps(OxPositionControlContainer const& controller) {
  OxPositionControlSystem const& system = controller.controlSystem();
  return system.maxIterations() <= theMaxSteps && system.maxFinalPropagationSize() <= theMaxSteps;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  OxFuzz::quietMessages();
  OxFuzz::keepFetchesLocal();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  if (size == 0) return 0;
  std::string const text(reinterpret_cast<char const*>(data) + 1, size - 1);
  if (text.find("OxInclude") != std::string::npos || text.find("addLibraries") != std::string::npos) return 0;
  Arm arm;
  std::string const folder = OxFuzz::scratchFolder() + "/";
  if (data[0] & OxFuzzRovelInterface::TheSimulation) {
    writeOver(folder + "simulation.xml", text);
    arm.setConfigurationFilename(folder + "simulation.xml");
  } else {
    std::pair<std::string, std::string> const documents = OxFuzzRovelInterface::splitDocuments(text);
    writeOver(folder + "system.xml", documents.first);
    writeOver(folder + "control.xml", documents.second);
    arm.setManipulatorSystemFilename(folder + "system.xml");
    arm.setControlSystemFilename(folder + "control.xml");
  }
  std::vector<double> const given = {0.3, -0.4, 0.5, -0.2, 0.6, -0.3, 0.2};
  std::vector<double> joints = given;
  std::vector<double> rates;
  bool const initialised = arm.initializeAll(joints, Ox::coordinateSystemTransformation());
  if (initialised != (arm.controller() != nullptr))
    OxFuzz::fail("the initialisation disagrees with its controller");
  if (initialised && !fewSteps(*arm.controller())) return 0;
  bool const stepped = arm.calculateNewJointValuesAndRates(stepTime(arm.controller()), joints, rates);
  if (stepped != initialised) OxFuzz::fail("stepping disagrees with the initialisation");
  if (stepped && (joints.size() != 7 || rates.size() != 7))
    OxFuzz::fail("a step gave other than seven entries");
  if (!stepped && joints != given) OxFuzz::fail("a refused step changed the joint values");
  Ox::coordinateSystemTransformation pose;
  arm.computeEndEffectorPose(joints, pose);
  std::vector<std::vector<double> > table;
  arm.getCraigDhParameters(table);
  return 0;
}
