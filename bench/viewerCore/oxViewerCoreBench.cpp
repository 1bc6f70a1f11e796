// The state exchange of a "TIME_RETURN_STATE" reply on loopback: the test
// simulation's state written, framed, sent by one transport handle, received
// by another and read into a state; against a QTcpSocket pair carrying the
// same bytes, read by QXmlStreamReader into doubles. And `listen` of a
// connected server with nothing pending. "allocs" counts heap allocations
// per iteration.

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QXmlStreamReader>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench/oxAllocationCounter.h"
#include "foundCore/oxPrint.h"
#include "manipulator/state/oxManipSysState.h"
#include "simulation/oxSystemSimulation.h"
#include "socket/oxTcpSocket.h"
#include "viewerCore/network/oxTransportHandle.h"
#include "xml/oxToken.h"

namespace {

// Listening on port 0 lets the system choose an unused port, which is read back from the probe.
// The probe goes out of scope on return, before the caller's server takes the number.
unsigned short freePort() {
  OxTcpSocket probe;
  probe.listen(0, 1, "127.0.0.1");
  return probe.localPort();
}

OxManipulatorSystemState testState() {
  OxSystemSimulation simulation = OxSystemSimulation::testObject();
  OxManipulatorSystemState state;
  simulation.calculateState(0.1, state);
  return state;
}

/// A server and a client handle connected on loopback.
struct HandlePair {
  OxTransportHandle server, client;
  HandlePair() {
    // Print is one instance for the whole process, so this empty sink stays in place after the
    // pair is gone.
    Ox::Print::instance().setSink([](int, std::string const&) {});
    unsigned short const port = freePort();
    server.setServerPort(port);
    server.setNetworkMode(OxTransportHandle::Server);
    client.setServerPort(port);
    client.setNetworkMode(OxTransportHandle::Client);
    auto const end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    bool up = false;
    while (!up && std::chrono::steady_clock::now() < end) {
      // One thread drives both ends. The two results are stored before they are combined, because
      // `server.testTransport() && client.testTransport()` would leave the client unpolled for as
      // long as the server is not up.
      bool const s = server.testTransport(), c = client.testTransport();
      up = s && c;
      if (!up) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The benchmarks use the pair without asking whether it connected, so a pair that is not up
    // within 5 seconds ends the program here.
    if (!up) std::abort();
  }
};

/// Every number of the document: element texts and attribute values.
void readDoubles(QXmlStreamReader& reader, std::vector<double>& out) {
  // Clearing keeps the vector's capacity, so a vector reused across exchanges does not allocate
  // again for the same amount of numbers.
  out.clear();
  while (!reader.atEnd()) {
    QXmlStreamReader::TokenType const token = reader.readNext();
    if (token == QXmlStreamReader::StartElement) {
      for (QXmlStreamAttribute const& a : reader.attributes()) {
        bool ok = false;
        double const v = a.value().toDouble(&ok);
        // Text that is not a number is dropped without an error: "0.5" is stored, "abc" is not.
        if (ok) out.push_back(v);
      }
    } else if (token == QXmlStreamReader::Characters && !reader.isWhitespace()) {
      for (QStringRef const& word : reader.text().split(' ', Qt::SkipEmptyParts)) {
        bool ok = false;
        double const v = word.toDouble(&ok);
        if (ok) out.push_back(v);
      }
    }
  }
}

// Gives the reference numbers by running the same reader on the text directly, so a difference
// from an exchange points to the transfer and not to the parsing.
std::vector<double> doublesOf(std::string const& text) {
  QXmlStreamReader reader(QByteArray(text.data(), int(text.size())));
  std::vector<double> values;
  readDoubles(reader, values);
  return values;
}

void BM_Viewer_stateExchange(benchmark::State& state) {
  HandlePair pair;
  OxManipulatorSystemState const sent = testState();
  OxManipulatorSystemState received;
  std::string message;
  // The results agree before timing: what arrives reads back to the state.
  if (!pair.server.sendXml(sent, OxXml::OxDefaultToken) || !pair.client.receive(message) ||
      !received.readFromBuffer(message) || !(received == sent)) {
    state.SkipWithError("the state did not cross intact");
    return;
  }
  state.counters["bytes"] = double(message.size());
  // Reset after the checked exchange, so allocations made by that first pass are not counted. The
  // flag limits counting to the three calls in the loop.
  OxBench::allocationCount = 0;
  for (auto _ : state) {
    OxBench::countAllocations = true;
    pair.server.sendXml(sent, OxXml::OxDefaultToken);
    pair.client.receive(message);
    received.readFromBuffer(message);
    OxBench::countAllocations = false;
  }
  state.counters["allocs"] = double(OxBench::allocationCount) / double(state.iterations());
}
BENCHMARK(BM_Viewer_stateExchange)->Unit(benchmark::kMicrosecond);

/// The same bytes between two QTcpSockets, framed by a 4-byte length.
void BM_Qt_stateExchange(benchmark::State& state) {
  Ox::Print::instance().setSink([](int, std::string const&) {});
  std::string text;
  // The text is written once here, so the loop times sending, receiving and parsing;
  // BM_Viewer_stateExchange hands the state itself to sendXml in each iteration.
  testState().writeToBuffer(text, OxXml::OxDefaultToken);
  QTcpServer listener;
  if (!listener.listen(QHostAddress::LocalHost, 0)) {
    state.SkipWithError("no listener");
    return;
  }
  QTcpSocket sender;
  sender.connectToHost(QHostAddress::LocalHost, listener.serverPort());
  // The waitFor calls drive the sockets themselves, since no Qt event loop runs here.
  if (!sender.waitForConnected(5000) || !listener.waitForNewConnection(5000)) {
    state.SkipWithError("no connection");
    return;
  }
  // The server is the parent of the sockets it hands out. The receiver is declared after the
  // listener and so is deleted first, which removes it from its parent and avoids a second delete.
  std::unique_ptr<QTcpSocket> receiver(listener.nextPendingConnection());
  // Turns off Nagle's algorithm, which could otherwise hold back small writes and add waiting to
  // the measured time.
  sender.setSocketOption(QAbstractSocket::LowDelayOption, 1);
  receiver->setSocketOption(QAbstractSocket::LowDelayOption, 1);
  QByteArray frame(4, '\0');
  quint32 const length = quint32(text.size());
  // The length is copied in the machine's own byte order, which is enough because both ends are in
  // this process. A text of 1000 bytes makes a frame of 1004.
  std::memcpy(frame.data(), &length, 4);
  frame.append(text.data(), int(text.size()));
  std::vector<double> values;
  auto exchange = [&] {
    sender.write(frame);
    sender.flush();
    QByteArray got;
    // TCP may deliver the frame in pieces, so reading goes on until the known frame size has
    // arrived; the length prefix itself is not evaluated, only cut off by mid(4).
    while (got.size() < frame.size()) {
      if (receiver->bytesAvailable() == 0) receiver->waitForReadyRead(1000);
      got.append(receiver->readAll());
    }
    QXmlStreamReader reader(got.mid(4));
    readDoubles(reader, values);
  };
  exchange();
  // The emptiness test is needed because two empty lists would compare equal and pass as a correct
  // exchange.
  if (values != doublesOf(text) || values.empty()) {
    state.SkipWithError("Qt read other numbers");
    return;
  }
  state.counters["bytes"] = double(text.size());
  OxBench::allocationCount = 0;
  for (auto _ : state) {
    OxBench::countAllocations = true;
    exchange();
    OxBench::countAllocations = false;
  }
  state.counters["allocs"] = double(OxBench::allocationCount) / double(state.iterations());
}
BENCHMARK(BM_Qt_stateExchange)->Unit(benchmark::kMicrosecond);

void BM_Viewer_listenNothingPending(benchmark::State& state) {
  HandlePair pair;
  // This first call checks that listening works before anything is counted. The client never
  // sends, so the calls in the loop find no message.
  if (!pair.server.listen(nullptr)) {
    state.SkipWithError("listen failed");
    return;
  }
  OxBench::allocationCount = 0;
  for (auto _ : state) {
    OxBench::countAllocations = true;
    benchmark::DoNotOptimize(pair.server.listen(nullptr));
    OxBench::countAllocations = false;
  }
  state.counters["allocs"] = double(OxBench::allocationCount) / double(state.iterations());
}
// Without a Unit call the time is reported in nanoseconds, unlike the two exchanges above.
BENCHMARK(BM_Viewer_listenNothingPending);

}  // namespace
