// One client frame of mode 1 on loopback, with a server viewer showing the
// test simulation on a private Xvfb: the client's desired placements
// ("SEND_END_PLACEMENT") and time ("TIME_RETURN_STATE") served by the
// viewer's handle, and its state reply read by the client. Against plain Qt
// carrying the same texts between two QTcpSockets, read by QXmlStreamReader,
// the reply (the state's numbers) written by QXmlStreamWriter, with the same
// simulation step. The
// step alone is timed too: the protocol's cost is the rest.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "foundCore/oxPrint.h"
#include "manipulator/state/oxManipSysState.h"
#include "simulation/oxSimTokens.h"
#include "simulation/oxSystemSimulation.h"
#include "socket/oxTcpSocket.h"
#include "tests/support/oxXvfbServer.h"
#include "viewerCore/network/oxTransportHandle.h"
#include "viewerCore/network/oxViewerCommands.h"
#include "viewerCore/widget/oxBaseViewerMainWidget.h"
#include "xml/oxXmlBasicType.h"

namespace {

/// The private display, its application and the server widget with the
/// test simulation shown; torn down in the reverse order at exit.
struct Shown {
  // Declared first so that the display is destroyed last; the application and the widget are still
  // connected to it while they are torn down.
  OxXvfbServer server;
  int argc = 1;
  char name[28] = "oxViewerFrameExchangeBench";
  char* argv[2] = {name, nullptr};
  std::unique_ptr<QApplication> application;
  std::unique_ptr<OxBaseViewerMainWidget> widget;

  Shown() {
    Ox::Print::instance().setSink([](int, std::string const&) {});
    if (!server.start()) return;
    qputenv("QT_QPA_PLATFORM", "xcb");
    application = std::make_unique<QApplication>(argc, argv);
    auto w = std::make_unique<OxBaseViewerMainWidget>();
    w->OxRenderWindow::setWindowSize(160, 120);
    w->show();
    // Runs the event loop for at most 50 passes until the shown window has its viewer. Running out
    // of passes is not an error here; systemReady() below decides whether the widget is kept.
    for (int i = 0; i < 50 && !w->getViewer(); ++i) QApplication::processEvents();
    std::string const path = QDir::tempPath().toStdString() + "/oxViewerFrameExchangeBench.xml";
    if (!OxSystemSimulation::testObject().writeToFile(path, OxSim::OxSimulationToken) || !w->openFile(path))
      return;
    if (w->systemReady()) widget = std::move(w);
  }
};

// Constructed on the first call and shared by the three benchmarks, so the simulation state and
// the handle's settings carry over from one to the next.
OxBaseViewerMainWidget* widget() {
  static Shown shown;
  return shown.widget.get();
}

unsigned short freePort() {
  OxTcpSocket probe;
  probe.listen(0, 1, "127.0.0.1");
  return probe.localPort();
}

void BM_Viewer_frameExchange(benchmark::State& state) {
  OxBaseViewerMainWidget* const w = widget();
  if (!w) {
    state.SkipWithError("no display or no simulation");
    return;
  }
  // This is the widget's own handle, not a local one, so the port, mode and viewer set here
  // outlast this function.
  OxTransportHandle& server = *w->transportHandle();
  OxTransportHandle client;
  unsigned short const port = freePort();
  server.setServerPort(port);
  server.setNetworkMode(OxTransportHandle::Server);
  server.setViewer(w);
  client.setServerPort(port);
  client.setNetworkMode(OxTransportHandle::Client);
  auto const end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  bool up = false;
  while (!up && std::chrono::steady_clock::now() < end) {
    // Both ends are polled in each pass, since this one thread has to advance the server and the
    // client in turn.
    bool const s = server.testTransport(), c = client.testTransport();
    up = s && c;
    if (!up) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  if (!up) {
    state.SkipWithError("no connection");
    return;
  }
  // Read once, so each frame sends the same placements and only the time changes.
  OxBaseViewerMainWidget::Placements const placements = w->desiredPlacementVector();
  OxToken const placementToken = OxViewer::commandToken("SEND_END_PLACEMENT");
  OxToken const timeToken = OxViewer::commandToken("TIME_RETURN_STATE");
  OxManipulatorSystemState received;
  std::string reply;
  double t = 0.0;
  // One frame in the order the single thread needs: both messages are sent first, then each
  // handleClient() call serves one of them, placements before time. Only after the second call is
  // the state reply there for the client to receive.
  auto exchange = [&] {
    // Advances by 1 ms a frame, 0.001 then 0.002, so each request asks for a new time.
    t += 1e-3;
    client.sendXml(placements, placementToken);
    client.sendXml(OxXmlBasicType<double>(t), timeToken);
    server.handleClient();
    server.handleClient();
    return client.receive(reply) && received.readFromBuffer(reply);
  };
  // An untimed first frame proves the round trip: the reply has to parse and fit the state the
  // widget shows. It also fills `reply`, whose size is reported below.
  if (!exchange() || !received.checkCompatibleState(*w->OxRenderWindow::state())) {
    state.SkipWithError("the state did not come back");
    return;
  }
  for (auto _ : state) exchange();
  state.counters["bytes"] = double(reply.size());
  // The widget is shared and the client ends with this function, so the handle is put back to
  // Local for the benchmarks that follow.
  server.setNetworkMode(OxTransportHandle::Local);
}
BENCHMARK(BM_Viewer_frameExchange)->Unit(benchmark::kMicrosecond);

/// Every number of a document.
void readDoubles(QByteArray const& text, std::vector<double>& out) {
  out.clear();
  QXmlStreamReader reader(text);
  while (!reader.atEnd()) {
    // Only element text counts. The version="1.0" of the XML declaration is not a Characters
    // token, so it does not disturb the comparison of counts in BM_Qt_frameExchange.
    if (reader.readNext() == QXmlStreamReader::Characters && !reader.isWhitespace()) {
      for (QStringRef const& word : reader.text().split(' ', Qt::SkipEmptyParts)) {
        bool ok = false;
        double const v = word.toDouble(&ok);
        if (ok) out.push_back(v);
      }
    }
  }
}

void sendFramed(QTcpSocket& socket, QByteArray const& text) {
  quint32 const length = quint32(text.size());
  QByteArray frame(4, '\0');
  std::memcpy(frame.data(), &length, 4);
  // Header and text are joined into one write, and flush() passes it to the socket without waiting
  // for an event loop.
  socket.write(frame + text);
  socket.flush();
}

// Returns one message and leaves bytes beyond it in `pending`, which the caller must keep for the
// same socket. If texts of 300 and 60 bytes arrive together, pending holds 368 bytes; the first
// call removes 304, and the second finds its 64 bytes without touching the socket.
QByteArray readFramed(QTcpSocket& socket, QByteArray& pending) {
  for (;;) {
    if (pending.size() >= 4) {
      quint32 length = 0;
      std::memcpy(&length, pending.constData(), 4);
      // The prefix only tells how much to expect; until the whole text is there, nothing is
      // removed and the loop reads more.
      if (pending.size() >= int(4 + length)) {
        QByteArray const text = pending.mid(4, int(length));
        pending.remove(0, int(4 + length));
        return text;
      }
    }
    if (socket.bytesAvailable() == 0) socket.waitForReadyRead(1000);
    pending.append(socket.readAll());
  }
}

void BM_Qt_frameExchange(benchmark::State& state) {
  OxBaseViewerMainWidget* const w = widget();
  if (!w) {
    state.SkipWithError("no display or no simulation");
    return;
  }
  QTcpServer listener;
  if (!listener.listen(QHostAddress::LocalHost, 0)) {
    state.SkipWithError("no listener");
    return;
  }
  QTcpSocket client;
  client.connectToHost(QHostAddress::LocalHost, listener.serverPort());
  if (!client.waitForConnected(5000) || !listener.waitForNewConnection(5000)) {
    state.SkipWithError("no connection");
    return;
  }
  // Declared after the listener, its parent, so that it is deleted first and not a second time by
  // the listener.
  std::unique_ptr<QTcpSocket> server(listener.nextPendingConnection());
  client.setSocketOption(QAbstractSocket::LowDelayOption, 1);
  server->setSocketOption(QAbstractSocket::LowDelayOption, 1);
  std::string placementText, timeText;
  w->desiredPlacementVector().writeToBuffer(placementText, OxViewer::commandToken("SEND_END_PLACEMENT"));
  // The time text is written once with 0.0 and sent unchanged in each frame; the step below takes
  // its time from the local `t`, not from the message.
  OxXmlBasicType<double>(0.0).writeToBuffer(timeText, OxViewer::commandToken("TIME_RETURN_STATE"));
  QByteArray const placements(placementText.data(), int(placementText.size()));
  QByteArray const time(timeText.data(), int(timeText.size()));
  // One buffer for each direction, because each holds the unread rest of its own socket's stream.
  QByteArray serverPending, clientPending, replyText;
  std::vector<double> values, stateValues;
  double t = 0.0;
  auto exchange = [&] {
    t += 1e-3;
    sendFramed(client, placements);
    sendFramed(client, time);
    // The numbers read on the server side are overwritten by the next read and not applied; these
    // calls stand for the cost of receiving and parsing.
    readDoubles(readFramed(*server, serverPending), values);
    readDoubles(readFramed(*server, serverPending), values);
    // The same step as in BM_Viewer_simulationStep, called directly on the widget. It has to come
    // before the state is collected, so that the reply holds the new values.
    w->updateState(t);
    stateValues.clear();
    OxManipulatorSystemState const& shown = *w->OxRenderWindow::state();
    stateValues.push_back(shown.time());
    for (unsigned int i = 0; i < shown.positionStates().size(); ++i) {
      auto const& position = shown.positionStates()[i];
      for (unsigned int j = 0; j < position.jointPositions().size(); ++j)
        stateValues.push_back(position.jointPositions()[j].value());
      // Each manipulator adds seven numbers for its base, three of translation and four of
      // orientation. One arm with 12 joint positions and 12 joint velocities gives 1 + 12 + 7 + 12
      // = 32 numbers, the first being the time.
      OxCoordinateSystemTransformation const& base = position.coordSysXForm();
      for (double v :
           {base.translation().x, base.translation().y, base.translation().z, base.orientation().q0(),
            base.orientation().q1(), base.orientation().q2(), base.orientation().q3()})
        stateValues.push_back(v);
    }
    for (unsigned int i = 0; i < shown.velocityStates().size(); ++i) {
      auto const& velocities = shown.velocityStates()[i].jointVelocities();
      for (unsigned int j = 0; j < velocities.size(); ++j) stateValues.push_back(velocities[j].value());
    }
    replyText.clear();
    QXmlStreamWriter writer(&replyText);
    writer.writeStartDocument();
    writer.writeStartElement("default");
    // Seventeen significant digits are enough for a double to read back to exactly the same value.
    for (double v : stateValues) writer.writeTextElement("v", QString::number(v, 'g', 17));
    writer.writeEndElement();
    writer.writeEndDocument();
    sendFramed(*server, replyText);
    readDoubles(readFramed(client, clientPending), values);
    // Compares how many numbers came back, not their values: 32 written must give 32 read.
    return values.size() == stateValues.size();
  };
  if (!exchange()) {
    state.SkipWithError("Qt read other numbers");
    return;
  }
  for (auto _ : state) exchange();
  state.counters["bytes"] = double(replyText.size());
}
BENCHMARK(BM_Qt_frameExchange)->Unit(benchmark::kMicrosecond);

void BM_Viewer_simulationStep(benchmark::State& state) {
  OxBaseViewerMainWidget* const w = widget();
  if (!w) {
    state.SkipWithError("no display or no simulation");
    return;
  }
  // Starts again at 0 whenever the library calls this function, and uses the same 1 ms step as
  // both exchanges so that the times can be compared.
  double t = 0.0;
  for (auto _ : state) {
    t += 1e-3;
    w->updateState(t);
  }
}
BENCHMARK(BM_Viewer_simulationStep)->Unit(benchmark::kMicrosecond);

}  // namespace
