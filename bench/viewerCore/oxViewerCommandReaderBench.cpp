// The server's window-free check of a 24-value "JOINT_ANGLE_VECTOR": the
// message read in place as the server reads it (one message reader kept
// across the messages), its payload read whole and applied to a state of one
// 24-joint manipulator; against pugixml parsing the same text and converting
// its numbers.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <pugixml.hpp>
#include <string>

#include "foundCore/oxPrint.h"
#include "manipulator/state/oxManipSysState.h"
#include "viewerCore/network/oxViewerCommandReader.h"
#include "viewerCore/network/oxViewerCommands.h"
#include "viewerCore/network/oxViewerMessage.h"
#include "xml/oxXmlReader.h"

namespace {

typedef OxViewerCommandReader Commands;
unsigned int const Joints = 24;

std::string jointMessage() {
  Commands::Rows rows;
  rows.resize(1);
  rows[0].resize(Joints);
  for (unsigned int j = 0; j < Joints; ++j) rows[0][j].value() = 0.001 * (j + 1);
  std::string text;
  rows.writeToBuffer(text, OxViewer::commandToken("JOINT_ANGLE_VECTOR"));
  return text;
}

OxManipulatorSystemState jointState() {
  OxManipulatorSystemState state;
  state.positionStates().resize(1);
  state.positionStates()[0].jointPositions().resize(Joints);
  return state;
}

void BM_Viewer_jointAngleCheck(benchmark::State& state) {
  Ox::Print::instance().setSink([](int, std::string const&) {});
  std::string const text = jointMessage();
  OxManipulatorSystemState shown = jointState();
  OxViewerShape const shape = OxViewerShape::of(&shown, Commands::Placements());
  Commands::Rows rows;
  OxViewerMessage message;
  for (auto _ : state) {
    message.read(text);
    OxXmlReader& reader = message.reader();
    reader.readXml();
    bool const applied = Commands::commandIndex(reader.element().localName()) == 10 &&
                         Commands::readPayload(reader, rows) &&
                         Commands::setJointPositions(rows, shape, shown);
    if (!applied) {
      state.SkipWithError("the message was not applied");
      return;
    }
    message.finish();
  }
  state.counters["bytes"] = double(text.size());
}
BENCHMARK(BM_Viewer_jointAngleCheck)->Unit(benchmark::kMicrosecond);

void BM_Pugixml_jointAngleParse(benchmark::State& state) {
  std::string const text = jointMessage();
  double values[Joints];
  for (auto _ : state) {
    pugi::xml_document document;
    if (!document.load_buffer(text.data(), text.size())) {
      state.SkipWithError("pugixml refused the message");
      return;
    }
    // A row's values share one text: every number of it is converted, as
    // the toolkit's reader converts them.
    unsigned int n = 0;
    for (pugi::xpath_node const& node : document.select_nodes("//text()")) {
      char const* next = node.node().value();
      for (char* end = nullptr; n < Joints; next = end) {
        double const value = std::strtod(next, &end);
        if (end == next) break;
        values[n++] = value;
      }
    }
    if (n != Joints) {
      state.SkipWithError("pugixml's text did not hold every joint value");
      return;
    }
    benchmark::DoNotOptimize(values);
  }
  state.counters["bytes"] = double(text.size());
}
BENCHMARK(BM_Pugixml_jointAngleParse)->Unit(benchmark::kMicrosecond);

}  // namespace
