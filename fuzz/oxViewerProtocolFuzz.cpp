// Viewer command messages through the server's window-free checks, on the
// test simulation's shape with and without a shown system, and the same
// messages through one of the client's reply readers. Nothing may be indexed beyond
// the shape, a resolved file name must lie inside the served folder, and no
// message includes a file or loads code.

#include <cstddef>
#include <cstdint>
#include <string>

#include "control/force/oxForceControlSystem.h"
#include "fuzz/oxViewerProtocolInput.h"
#include "fuzz/support/oxFuzzSupport.h"
#include "manipulator/state/oxManipSysState.h"
#include "simulation/oxSystemSimulation.h"
#include "viewerCore/network/oxViewerCommandReader.h"
#include "viewerCore/network/oxViewerMessage.h"
#include "xml/oxXmlReader.h"

namespace {

typedef OxViewerCommandReader Commands;

// The state and the shape made from it travel together: commands are checked against the shape,
// and state commands are tried on a copy of the state.
struct Shown {
  OxManipulatorSystemState state;
  OxViewerShape shape;
};

// The function-local static is built on the first call and kept for the whole run, so each input
// compares with the same state and shape.
Shown const& shown() {
  static Shown const value = [] {
    Shown made;
    OxSystemSimulation const simulation = OxSystemSimulation::testObject();
    made.state = simulation.statedSystem().state();
    made.shape = OxViewerShape::of(&made.state, simulation.actualPlacementVector());
    return made;
  }();
  return value;
}

void checkPlacementsFit(Commands::Placements const& placements, OxViewerShape const& shape) {
  if (placements.size() != shape.endEffectors.size()) OxFuzz::fail("placements beyond the manipulators");
  for (unsigned int m = 0; m < placements.size(); ++m)
    if (placements[m].size() != shape.endEffectors[m]) OxFuzz::fail("placements beyond the end-effectors");
}

void serveWith(OxViewerMessage& read, std::string const& message, OxViewerShape const& shape) {
  read.read(message);
  OxXmlReader& reader = read.reader();
  int const event = reader.readXml();
  // A message goes on only with event 1 or 3 and the version flag set; otherwise it ends here
  // without a payload being read.
  if ((event != 1 && event != 3) || !reader.versionFlag()) return;
  switch (Commands::commandIndex(reader.element().localName())) {
    case 1:
    case 2: {
      Commands::Placements placements;
      // Refusing a payload is a valid outcome. The && chain runs checkPlacements only on a payload
      // that was read, and only placements it accepts have to fit the shape.
      if (Commands::readPayload(reader, placements) && Commands::checkPlacements(placements, shape))
        checkPlacementsFit(placements, shape);
      break;
    }
    case 5:
    case 7: {
      OxXmlBasicType<std::string> name;
      std::string path;
      std::string const folder = OxFuzz::scratchFolder() + "/served";
      // The slash belongs to the compared prefix. With the folder /tmp/served, the first 12
      // characters must be /tmp/served/, so /tmp/served2/x is reported although it begins with the
      // folder's name.
      if (Commands::readPayload(reader, name) && Commands::resolveServedName(name.value(), folder, path) &&
          path.compare(0, folder.size() + 1, folder + "/") != 0)
        OxFuzz::fail("a resolved name outside the served folder");
      break;
    }
    case 6: {
      // As the server reads it, whole, before anything shown is replaced.
      OxSystemSimulation simulation;
      Commands::readPayload(reader, simulation);
      break;
    }
    case 8: {
      Commands::EndEffectorSets sets;
      if (Commands::readPayload(reader, sets) && Commands::checkEndEffectorSets(sets, shape) &&
          sets.size() != shape.joints.size())
        OxFuzz::fail("end-effector sets taken for other than the shown manipulators");
      break;
    }
    case 9: {
      Commands::DesiredForces forces;
      // Unlike the end-effector sets above, fewer entries than manipulators are accepted here;
      // only a larger count fails.
      if (Commands::readPayload(reader, forces) && Commands::checkDesiredForces(forces, shape) &&
          forces.size() > shape.joints.size())
        OxFuzz::fail("desired forces taken beyond the shown manipulators");
      break;
    }
    case 10:
    case 11: {
      Commands::Rows rows;
      if (!Commands::readPayload(reader, rows)) break;
      // Commands work on a copy, so the shared state stays unchanged for the comparison below and
      // for later inputs.
      OxManipulatorSystemState state = shown().state;
      // Both commands carry rows of numbers, so they share the read. The name is looked up again
      // after the payload, which relies on the reader's element still being the command's.
      bool const joints = Commands::commandIndex(reader.element().localName()) == 10;
      bool const applied = joints ? Commands::setJointPositions(rows, shape, state)
                                  : Commands::setBaseFrames(rows, shape, state);
      if (applied && !shape.shown) OxFuzz::fail("a state command applied without a shown system");
      // This runs for refused commands too: a refusal must not leave the copy with another shape.
      if (!state.checkCompatibleState(shown().state))
        OxFuzz::fail("a state command changed the state's shape");
      break;
    }
    case 13: {
      Commands::GuideFrameRows rows;
      Commands::Placements placements;
      if (Commands::readPayload(reader, rows) && Commands::guideFramePlacements(rows, shape, placements))
        checkPlacementsFit(placements, shape);
      break;
    }
    // Command numbers without a case of their own come here, and their payload is read as a double
    // whose result is not checked.
    default: {
      OxXmlBasicType<double> value;
      Commands::readPayload(reader, value);
      break;
    }
  }
}

void serve(OxViewerMessage& read, std::string const& message, OxViewerShape const& shape) {
  serveWith(read, message, shape);
  // Every return path of serveWith leads here, so finish follows each message before the same
  // reader takes the next one.
  read.finish();
}

/// One reply type a message: a simulation document is the largest input by
/// far, and reading it as every type made each input several times slower.
void readAsReply(std::string const& message, OxFuzzViewerProtocol::Reply reply) {
  switch (reply) {
    case OxFuzzViewerProtocol::Acknowledgement: {
      OxXmlBasicType<bool> acknowledgement(false);
      acknowledgement.readFromBuffer(message);
      break;
    }
    case OxFuzzViewerProtocol::State: {
      OxManipulatorSystemState state;
      state.readFromBuffer(message);
      break;
    }
    case OxFuzzViewerProtocol::PropagationResults: {
      OxPositionControlSystem::PropagationResults results;
      results.readFromBuffer(message);
      break;
    }
    case OxFuzzViewerProtocol::Simulation: {
      OxSystemSimulation simulation;
      simulation.readFromBuffer(message);
      break;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  OxFuzz::quietMessages();
  shown();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  if (size == 0) return 0;
  OxViewerShape const none;
  // For a first byte of 0x05, bit 0 is set, so the system is shown, and (5 >> 1) & 3 is 2, which
  // selects PropagationResults. Bits 3 to 7 have no effect.
  OxViewerShape const& shape = OxFuzzViewerProtocol::shownFor(data[0]) ? shown().shape : none;
  OxFuzzViewerProtocol::Reply const reply = OxFuzzViewerProtocol::replyFor(data[0]);
  // The size is at least 1 here. An input of the selector alone leaves an empty rest, from which
  // messagesOf still makes one empty message.
  std::string const rest(reinterpret_cast<char const*>(data) + 1, size - 1);
  // In place and by one reader across the messages, as the server reads them.
  OxViewerMessage read;
  for (std::string const& message : OxFuzzViewerProtocol::messagesOf(rest)) {
    serve(read, message, shape);
    readAsReply(message, reply);
  }
  return 0;
}
