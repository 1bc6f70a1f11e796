// Seeds of the viewer protocol target: every command and reply as a viewer
// writes it (the test simulation's placements, sets, state and simulation,
// frame rows of six and seven numbers, file names inside and outside the
// served folder), one message each and all in one sequence. The simulation
// messages carry a simulation without manipulators: the simulation
// document's reader has targets of its own, and the test simulation's whole
// system (150 KB even with spheres for link meshes) made every input built on
// it some thirty times slower than the rest.

#include <string>
#include <vector>

#include "control/force/oxForceControlSystem.h"
#include "fuzz/oxViewerProtocolInput.h"
#include "fuzz/support/oxFuzzSupport.h"
#include "manipulator/state/oxManipSysState.h"
#include "simulation/oxSimTokens.h"
#include "simulation/oxSystemSimulation.h"
#include "viewerCore/network/oxViewerCommandReader.h"

namespace {

typedef OxViewerCommandReader Commands;

std::size_t const theLargestInSequence = 8 * 1024;

Commands::Rows rowsOf(std::vector<std::vector<double> > const& numbers) {
  Commands::Rows rows;
  rows.resize(numbers.size());
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    rows[i].resize(numbers[i].size());
    for (std::size_t j = 0; j < numbers[i].size(); ++j) rows[i][j].value() = numbers[i][j];
  }
  return rows;
}

void makeSeeds(OxFuzz::SeedWriter& seeds) {
  OxSystemSimulation const simulation = OxSystemSimulation::testObject();
  OxSystemSimulation light;
  light.setVisualizationParameters(simulation.visualizationParameters());
  OxManipulatorSystemState const state = simulation.statedSystem().state();
  Commands::Placements const placements = simulation.actualPlacementVector();
  Commands::GuideFrameRows frames6, frames7;
  frames6.resize(placements.size());
  frames7.resize(placements.size());
  for (unsigned int m = 0; m < placements.size(); ++m) {
    frames6[m] = rowsOf(std::vector<std::vector<double> >(placements[m].size(), {0.1, 0.2, 0.3, 1, 0, 0}));
    frames7[m] = rowsOf(std::vector<std::vector<double> >(placements[m].size(), {0.1, 0.2, 0.3, 1, 0, 0, 0}));
  }
  std::vector<double> joints;
  if (state.positionStates().size() > 0)
    joints.assign(state.positionStates()[0].jointPositions().size(), 0.25);

  typedef OxFuzzViewerProtocol::Reply Reply;
  struct Message {
    std::string name;
    std::string text;
    Reply reply;
  };
  std::vector<Message> messages;
  auto command = [&](std::string const& word, OxXmlObject const& payload, std::string const& tag = "") {
    std::string text;
    if (payload.writeToBuffer(text, OxToken(OxSim::OxSimNamespace + word)))
      messages.push_back({word + tag, text, OxFuzzViewerProtocol::Acknowledgement});
  };
  auto reply = [&](std::string const& name, OxXmlObject const& payload, Reply type) {
    std::string text;
    if (payload.writeToBuffer(text, OxXml::OxDefaultToken)) messages.push_back({"reply-" + name, text, type});
  };
  command("TERMINATE", OxXmlBasicType<bool>(true));
  command("SEND_END_PLACEMENT", placements);
  command("TIME_NO_STATE", OxXmlBasicType<double>(0.5));
  command("TIME_RETURN_STATE", OxXmlBasicType<double>(0.5));
  command("PROP_RESULT", OxXmlBasicType<bool>(false));
  command("LOAD_SYSTEM_FROM_FILE", OxXmlBasicType<std::string>("nofile.oxz"));
  command("LOAD_SYSTEM_FROM_FILE", OxXmlBasicType<std::string>("../outside.xml"), "-outside");
  command("LOAD_SYSTEM_FROM_CLIENT", light);
  command("LOAD_SYSTEM_FROM_SERVER", OxXmlBasicType<std::string>("sub/robot.xml"));
  command("LOAD_END_EFFECTOR_SET", simulation.guideFrameEndEffectorSetVec());
  command("LOAD_DESIRED_FORCE_VECTOR", OxForceControlSystem::DesiredForces());
  command("JOINT_ANGLE_VECTOR", rowsOf({joints}));
  command("BASE_POSITION_VECTOR", rowsOf({{1, 2, 3, 1, 0, 0, 0}}));
  command("GET_COLLISION_DATA", OxXmlBasicType<bool>(true));
  command("SEND_GUIDE_FRAME", frames7);
  command("SEND_GUIDE_FRAME", frames6, "-six");
  reply("acknowledgement", OxXmlBasicType<bool>(true), OxFuzzViewerProtocol::Acknowledgement);
  reply("state", state, OxFuzzViewerProtocol::State);
  reply("results", simulation.propagationResultDataVector(), OxFuzzViewerProtocol::PropagationResults);
  reply("simulation", light, OxFuzzViewerProtocol::Simulation);

  // Anything large stays out of the sequence, so that it remains a small
  // input.
  std::string all;
  for (Message const& message : messages) {
    for (bool shown : {false, true})
      seeds.add(message.name + "-" + std::to_string(int(shown)),
                std::string(1, char(OxFuzzViewerProtocol::selectorOf(shown, message.reply))) + message.text);
    if (message.text.size() < theLargestInSequence)
      all += (all.empty() ? "" : OxFuzzViewerProtocol::Separator) + message.text;
  }
  seeds.add("sequence",
            std::string(1, char(OxFuzzViewerProtocol::selectorOf(true, OxFuzzViewerProtocol::State))) + all);
}

}  // namespace

OX_FUZZ_SEEDS_MAIN(makeSeeds)
