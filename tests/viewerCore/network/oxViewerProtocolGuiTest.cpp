// The server viewer's command dispatch against a scripted peer on
// 127.0.0.1: every command word with its reply and its effect on the shown
// simulation, the hostile cases, and a burst of time messages.
#include <gtest/gtest.h>

#include <QApplication>
#include <QSettings>
#include <QTimer>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "control/force/oxDesiredForce.h"
#include "control/velocity/oxVelocityControlSystem.h"
#include "foundCore/oxPrint.h"
#include "manipulator/state/oxManipSysState.h"
#include "simulation/oxSystemSimulation.h"
#include "tests/viewerCore/oxViewerNetworkTestSupport.h"
#include "tests/viewerCore/widget/oxTimedMainWidget.h"
#include "viewerCore/network/oxViewerCommandReader.h"
#include "viewerCore/network/oxViewerCommands.h"
#include "xml/oxXmlBasicType.h"

namespace {

typedef OxViewerCommandReader Commands;
typedef std::vector<std::vector<double> > Numbers;

// The build supplies this path. It doubles as the folder the server may serve from and as the
// prefix that show() cuts off to get a bare file name.
std::string const theDir = OX_TEST_BINARY_DIR;

bool contains(std::string const& text, std::string const& part) {
  return text.find(part) != std::string::npos;
}

// The rows may differ in length and keep the lengths given, so a test can build a message that is
// one number short or one row too long. Each number goes in through value() because the cells are
// wrapped types, not plain doubles.
Commands::Rows rowsOf(Numbers const& numbers) {
  Commands::Rows rows;
  rows.resize(numbers.size());
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    rows[i].resize(numbers[i].size());
    for (std::size_t j = 0; j < numbers[i].size(); ++j) rows[i][j].value() = numbers[i][j];
  }
  return rows;
}

/// A shown test simulation served by the widget's own handle to a peer
/// handle that plays the outside controller; the test serves each message
/// itself (the frame timer is stopped).
class ViewerServerProtocolGui : public ::testing::Test {
protected:
  // The served folder is set before anything is connected or loaded. Both handles must be given
  // the same port, since the peer reaches the widget's handle through it, and the viewer is
  // attached before the connection so that the first message already has a widget to act on. A
  // failed connection is fatal here, and gtest then skips the test body.
  void SetUp() override {
    QSettings().setValue("network/servedFolder", QString::fromStdString(theDir));
    m_widget.showAndWait();
    waitOutRetryPause();
    unsigned short const port = freeViewerPort();
    configure(server(), OxTransportHandle::Server, port);
    configure(m_peer, OxTransportHandle::Controller, port);
    server().setViewer(&m_widget);
    ASSERT_TRUE(connectHandles(server(), m_peer));
  }
  // QSettings outlives the fixture, so the entry would otherwise carry over into whatever reads
  // the settings next.
  void TearDown() override { QSettings().remove("network/servedFolder"); }

  OxTransportHandle& server() { return *m_widget.transportHandle(); }

  /// Shows the test simulation from a file in the served folder; returns
  /// the file's name there.
  std::string show() {
    // The name is what remains after the folder and one separator: with the folder "/tmp/b" (6
    // characters), "/tmp/b/served.xml" is cut at 7 and gives "served.xml". This needs write() to
    // return a path that starts with the folder exactly as given.
    std::string const path = OxTimedMainWidget::write(theDir, "served.xml", false, 0);
    EXPECT_TRUE(m_widget.openFile(path));
    // The stop comes after the load, and the command table below repeats it after each command
    // that loads a system. A running timer could serve a message before the test's own
    // handleClient() call does.
    m_widget.timer()->stop();
    return path.substr(theDir.size() + 1);
  }

  /// Sends `payload` under the command `word` and serves it; the server's
  /// verdict.
  template <class T>
  bool serve(T const& payload, std::string const& word) {
    // Sending and serving happen one after the other on this thread, so the server's effect is
    // complete when this returns. True does not mean that the command was accepted: unknown words
    // and refused payloads give true as well, and TERMINATE is the command expected to give false.
    EXPECT_TRUE(m_peer.sendXml(payload, OxViewer::commandToken(word)));
    return server().handleClient();
  }

  /// The next reply, or false when none comes within a short wait.
  bool reply(std::string& text, long long waitMs = 2000) {
    // The timeout is set on every call, so the short wait of noReply() does not stay behind for
    // the next real reply.
    m_peer.setReadTimeout(waitMs);
    return m_peer.receive(text);
  }
  // A message that does arrive is consumed, so after a failure here the following reads start one
  // message further on. The 150 ms wait is spent in full each time the check succeeds.
  bool noReply() {
    std::string text;
    return !reply(text, 150);
  }
  /// The acknowledgement that came; -1 when none did.
  int acknowledgement() {
    // Three outcomes are kept apart: no message (-1), a message holding false (0) and one holding
    // true (1). A message that is not a bool is reported as a test failure with its text.
    std::string text;
    if (!reply(text)) return -1;
    OxXmlBasicType<bool> value(false);
    EXPECT_TRUE(value.readFromBuffer(text)) << text;
    return value.value() ? 1 : 0;
  }

  // The pointer is dereferenced unchecked, so a system has to be shown first. The result is a
  // reference into the widget, not a snapshot, and has to be asked for again after a command that
  // may replace the system.
  OxManipulatorSystemState const& shownState() { return *m_widget.OxRenderWindow::state(); }

  /// One frame row per guide end-effector of each manipulator.
  Commands::GuideFrameRows guideRows(std::vector<double> const& row) {
    Commands::GuideFrameRows rows;
    OxBaseViewerMainWidget::Placements const placements = m_widget.desiredPlacementVector();
    rows.resize(placements.size());
    for (unsigned int m = 0; m < placements.size(); ++m) rows[m] = rowsOf(Numbers(placements[m].size(), row));
    return rows;
  }

  /// The test simulation without control descriptions for its manipulators:
  /// well formed, but its reader refuses it.
  static OxSystemSimulation unreadableSimulation() {
    OxSystemSimulation simulation = OxSystemSimulation::testObject();
    simulation.setControlDescriptions(OxVelocityControlSystem());
    return simulation;
  }

  // Members are built in this order and destroyed in reverse. The capture therefore starts after
  // the widget and peer exist but before SetUp() runs, and the peer goes away before the widget
  // whose handle it talks to.
  OxTimedMainWidget m_widget;
  OxTransportHandle m_peer;
  Ox::PrintCapture m_capture;
};

}  // namespace

// No show() is called here, so each command meets a widget without a system. The commands still
// return true, and the difference shows in whether a reply comes and what it holds.
TEST_F(ViewerServerProtocolGui, UnknownWordsAndTerminate) {
  EXPECT_TRUE(serve(OxXmlBasicType<bool>(true), "NOT_A_COMMAND"));
  EXPECT_TRUE(contains(m_capture.text(), "OxTransportHandle::handleClient(): Message ID is not allowed.\n"));
  EXPECT_TRUE(noReply());
  // Before any system is shown, the commands that need one reach nothing
  // and those that always answer say no (the time command an empty state).
  EXPECT_TRUE(serve(rowsOf({{0.5}}), "JOINT_ANGLE_VECTOR"));
  EXPECT_EQ(acknowledgement(), 0);
  EXPECT_TRUE(serve(OxXmlBasicType<double>(0.5), "TIME_RETURN_STATE"));
  std::string text;
  ASSERT_TRUE(reply(text));
  OxManipulatorSystemState state;
  EXPECT_TRUE(state.readFromBuffer(text));
  // The reply must still be a readable state document, so a client can parse it in the usual way
  // and see from the zero position states that nothing is shown.
  EXPECT_EQ(state.positionStates().size(), 0u);
  EXPECT_TRUE(serve(guideRows({0, 0, 0, 1, 0, 0, 0}), "SEND_GUIDE_FRAME"));
  EXPECT_TRUE(noReply());
  EXPECT_FALSE(m_widget.systemReady());
  // Sets and forces are taken, but nothing shown is made ready.
  EXPECT_TRUE(serve(OxTransportHandle::EndEffectorSets(), "LOAD_END_EFFECTOR_SET"));
  EXPECT_EQ(acknowledgement(), 1);
  EXPECT_TRUE(serve(OxTransportHandle::DesiredForces(), "LOAD_DESIRED_FORCE_VECTOR"));
  EXPECT_EQ(acknowledgement(), 1);
  EXPECT_FALSE(m_widget.systemReady());

  // The false verdict tells the caller to stop serving. The server has already dropped to Local
  // mode when the peer reads the answer, so the reply must have been sent before the connection
  // was given up.
  EXPECT_FALSE(serve(OxXmlBasicType<bool>(true), "TERMINATE"));
  EXPECT_EQ(server().networkMode(), OxTransportHandle::Local);
  ASSERT_TRUE(reply(text));
  EXPECT_TRUE(contains(text, "TERMINATE"));
}

// One table drives the whole session, and its cases depend on their order. Later cases compare
// against values left by earlier ones, such as the joint value 0.125, the base at (1, 2, 3) and
// the guide offset of 0.5. Moving, removing or inserting a case means checking those that follow.
TEST_F(ViewerServerProtocolGui, EveryCommandWithItsReplyAndEffect) {
  std::string const served = show();
  ASSERT_TRUE(m_widget.systemReady());
  OxBaseViewerMainWidget::Placements const placements = m_widget.desiredPlacementVector();
  ASSERT_GT(placements.size(), 0u);
  std::size_t const joints = shownState().positionStates()[0].jointPositions().size();
  ASSERT_GT(joints, 0u);
  std::string text;

  // The two functions run at different times: send before the acknowledgement is read, effect
  // after it. A case marked -2 must read its own reply in effect, because the loop then insists
  // that no message is left.
  struct Case {
    char const* name;
    std::function<bool()> send;
    int acknowledgement;  // -1: no reply, -2: a reply of another type
    std::function<void()> effect;
  };
  OxBaseViewerMainWidget::Placements moved = placements;
  moved[0].setOffsetTransformationSize(moved[0].size());
  // The lambdas capture by reference and run in the loop below, so they see the locals and the
  // widget as they are at that moment, not as they were when the table was built.
  Case const cases[] = {
      {"placements", [&] { return serve(moved, "SEND_END_PLACEMENT"); }, -1,
       [&] {
         EXPECT_EQ(m_widget.desiredPlacementVector(), moved);
         EXPECT_TRUE(m_widget.simulationInterface()->externalControl());
       }},
      {"placements of another count",
       [&] {
         // Three extra placements make the count wrong. The expected result is the value taken by
         // the case before, so nothing of the longer list may have been applied.
         OxBaseViewerMainWidget::Placements more = placements;
         more.resize(more.size() + 3);
         return serve(more, "SEND_END_PLACEMENT");
       },
       -1, [&] { EXPECT_EQ(m_widget.desiredPlacementVector(), moved); }},
      {"time without state", [&] { return serve(OxXmlBasicType<double>(0.25), "TIME_NO_STATE"); }, -1, [] {}},
      {"unreadable time", [&] { return serve(rowsOf({{0.5}}), "TIME_NO_STATE"); }, -1,
       [&] {
         // The payload is a table of rows where a single number is expected. The printed text says
         // GET_SYSTEM_STATE although the word sent was TIME_NO_STATE, so searching the output for
         // the command word does not find it.
         EXPECT_TRUE(
             contains(m_capture.text(),
                      "OxTransportHandle::handleClient(): GET_SYSTEM_STATE server failed to get time.\n"));
       }},
      {"time with state", [&] { return serve(OxXmlBasicType<double>(0.5), "TIME_RETURN_STATE"); }, -2,
       [&] {
         ASSERT_TRUE(reply(text));
         OxManipulatorSystemState state;
         ASSERT_TRUE(state.readFromBuffer(text));
         EXPECT_TRUE(state.checkCompatibleState(shownState()));
       }},
      {"propagation results", [&] { return serve(OxXmlBasicType<bool>(false), "PROP_RESULT"); }, -2,
       [&] {
         // The payload is false and a report still comes back, unlike GET_COLLISION_DATA below,
         // where false means no reply.
         ASSERT_TRUE(reply(text));
         OxTransportHandle::PropagationResults results;
         EXPECT_TRUE(results.readFromBuffer(text));
       }},
      {"joint values",
       [&] { return serve(rowsOf({std::vector<double>(joints, 0.125)}), "JOINT_ANGLE_VECTOR"); }, 1,
       [&] { EXPECT_EQ(shownState().positionStates()[0].jointPositions()[joints - 1].value(), 0.125); }},
      {"joint values beyond the joints",
       [&] { return serve(rowsOf({std::vector<double>(joints + 1, 0.5)}), "JOINT_ANGLE_VECTOR"); }, 0,
       [&] { EXPECT_EQ(shownState().positionStates()[0].jointPositions()[0].value(), 0.125); }},
      {"joint rows beyond the manipulators",
       [&] { return serve(rowsOf(Numbers(placements.size() + 5, {0.5})), "JOINT_ANGLE_VECTOR"); }, 0,
       [&] { EXPECT_EQ(shownState().positionStates()[0].jointPositions()[0].value(), 0.125); }},
      {"base frame",
       [&] {
         // Seven numbers make a frame: three for the translation, then four for the quaternion,
         // which need not have unit length.
         return serve(rowsOf({{1, 2, 3, 0, 0, 0, 5}}), "BASE_POSITION_VECTOR");
       },
       1,
       [&] {
         OxCoordinateSystemTransformation const& base = shownState().positionStates()[0].coordSysXForm();
         EXPECT_EQ(base.translation(), OxVector(1, 2, 3));
         // The quaternion sent was (0, 0, 0, 5). Its length is 5, so normalising gives 5 / 5 = 1
         // in the last component.
         EXPECT_DOUBLE_EQ(base.orientation().q3(), 1.0);
       }},
      {"base frame of six numbers",
       [&] {
         // One quaternion component is missing. The translation sent differs from the current (1,
         // 2, 3), so a frame applied in part would show.
         return serve(rowsOf({{4, 5, 6, 1, 0, 0}}), "BASE_POSITION_VECTOR");
       },
       0,
       [&] { EXPECT_EQ(shownState().positionStates()[0].coordSysXForm().translation(), OxVector(1, 2, 3)); }},
      {"base frame with a zero quaternion",
       [&] {
         // The count is right, but a quaternion of length zero cannot be normalised and describes
         // no rotation, so the whole frame is refused, translation included.
         return serve(rowsOf({{4, 5, 6, 0, 0, 0, 0}}), "BASE_POSITION_VECTOR");
       },
       0,
       [&] { EXPECT_EQ(shownState().positionStates()[0].coordSysXForm().translation(), OxVector(1, 2, 3)); }},
      {"collision data not asked for",
       [&] { return serve(OxXmlBasicType<bool>(false), "GET_COLLISION_DATA"); }, -1, [] {}},
      {"collision data", [&] { return serve(OxXmlBasicType<bool>(true), "GET_COLLISION_DATA"); }, -2,
       [&] {
         ASSERT_TRUE(reply(text));
         OxTransportHandle::PropagationResults report;
         EXPECT_TRUE(report.readFromBuffer(text));
       }},
      {"guide frames of seven numbers",
       [&] {
         // The placements case has already turned external control on. It is switched off here so
         // that the check below proves that the guide frames turn it on themselves.
         m_widget.setExternalControl(false);
         return serve(guideRows({0.5, 0, 0, 1, 0, 0, 0}), "SEND_GUIDE_FRAME");
       },
       1,
       [&] {
         OxBaseViewerMainWidget::Placements const now = m_widget.desiredPlacementVector();
         EXPECT_EQ(now[0].offsetTransformations()[0].translation(), OxVector(0.5, 0, 0));
         EXPECT_TRUE(m_widget.simulationInterface()->externalControl());
       }},
      {"guide frames of six numbers",
       [&] {
         // The 0.7 differs from the 0.5 now in place, which lets the effect tell a refused row
         // from one that was applied despite its missing number.
         return serve(guideRows({0.7, 0, 0, 1, 0, 0}), "SEND_GUIDE_FRAME");
       },
       -1,
       [&] {
         EXPECT_EQ(m_widget.desiredPlacementVector()[0].offsetTransformations()[0].translation(),
                   OxVector(0.5, 0, 0));
         EXPECT_TRUE(
             contains(m_capture.text(),
                      "OxTransportHandle::handleClient SEND_GUIDE_FRAME server failed to get placement "
                      "data.\n"));
       }},
      {"no guide frames", [&] { return serve(Commands::GuideFrameRows(), "SEND_GUIDE_FRAME"); }, -1, [] {}},
      {"a missing file",
       [&] { return serve(OxXmlBasicType<std::string>("nofile.oxz"), "LOAD_SYSTEM_FROM_FILE"); }, 0,
       [&] {
         EXPECT_TRUE(contains(m_capture.text(),
                              "OxTransportHandle::handleClient LOAD_SYSTEM_FILE server could not open file: "
                              "nofile.oxz.\n"));
       }},
      {"a file above the served folder",
       [&] { return serve(OxXmlBasicType<std::string>("../" + served), "LOAD_SYSTEM_FROM_FILE"); }, 0, [] {}},
      {"an absolute name",
       [&] { return serve(OxXmlBasicType<std::string>(theDir + "/" + served), "LOAD_SYSTEM_FROM_FILE"); }, 0,
       [] {}},
      {"a URL",
       [&] {
         // Like the absolute name above, this ends in the name of a file that does exist in the
         // served folder. The 0 therefore comes from the form of the name and not from a missing
         // file.
         return serve(OxXmlBasicType<std::string>("http://127.0.0.1:1/" + served), "LOAD_SYSTEM_FROM_FILE");
       },
       0, [] {}},
      {"a served file", [&] { return serve(OxXmlBasicType<std::string>(served), "LOAD_SYSTEM_FROM_FILE"); },
       1, [&] { m_widget.timer()->stop(); }},
      {"a served file sent back",
       [&] { return serve(OxXmlBasicType<std::string>(served), "LOAD_SYSTEM_FROM_SERVER"); }, 1,
       [&] {
         // This command answers with two messages. The loop has read the acknowledgement, and the
         // simulation document follows it. For a missing file, the next case expects the 0 alone
         // with no document behind it.
         m_widget.timer()->stop();
         ASSERT_TRUE(reply(text));
         OxSystemSimulation back;
         EXPECT_TRUE(back.readFromBuffer(text));
         EXPECT_EQ(back.statedSystem().system().manipulators().size(), placements.size());
       }},
      {"a missing file not sent back",
       [&] { return serve(OxXmlBasicType<std::string>("nofile.oxz"), "LOAD_SYSTEM_FROM_SERVER"); }, 0,
       [&] { EXPECT_TRUE(noReply()); }},
      {"the client's simulation",
       [&] { return serve(OxSystemSimulation::testObject(), "LOAD_SYSTEM_FROM_CLIENT"); }, 1,
       [&] { m_widget.timer()->stop(); }},
      {"placements before ready",
       [&] {
         // Readiness is switched off inside send, so it happens just before this message and not
         // when the table is built. It stays off through the next case, until the end-effector
         // sets turn it on again.
         m_widget.setSystemReady(false);
         return serve(moved, "SEND_END_PLACEMENT");
       },
       -1, [&] { EXPECT_FALSE(m_widget.simulationInterface()->externalControl()); }},
      {"guide frames before ready",
       [&] {
         return serve(guideRows({0, 0, 0, 1, 0, 0, 0}), "SEND_GUIDE_FRAME");
       },
       -1, [&] { EXPECT_FALSE(m_widget.systemReady()); }},
      {"end-effector sets",
       [&] {
         return serve(m_widget.systemSimulation().guideFrameEndEffectorSetVec(), "LOAD_END_EFFECTOR_SET");
       },
       1,
       [&] {
         // With a system loaded, accepted sets make the viewer ready and put it under external
         // control. In the first test the same command was acknowledged too, but readiness stayed
         // off because nothing was shown.
         EXPECT_TRUE(m_widget.systemReady());
         EXPECT_TRUE(m_widget.simulationInterface()->externalControl());
       }},
      {"desired forces",
       [&] { return serve(OxTransportHandle::DesiredForces(), "LOAD_DESIRED_FORCE_VECTOR"); }, 1,
       [&] { EXPECT_TRUE(m_widget.systemReady()); }},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    // Clearing the capture ties each message check to its own case, so text printed by an earlier
    // case cannot satisfy it.
    m_capture.clear();
    EXPECT_TRUE(c.send());
    if (c.acknowledgement == -1) {
      EXPECT_TRUE(noReply());
    } else if (c.acknowledgement >= 0) {
      EXPECT_EQ(acknowledgement(), c.acknowledgement);
    }
    c.effect();
    // This second look comes after effect has read any document reply. A stray message left in the
    // connection would otherwise be taken as the answer to the next case and shift all later ones.
    EXPECT_TRUE(noReply());
  }
}

TEST_F(ViewerServerProtocolGui, AClientPayloadThatHoldsNoSimulationIsRefused) {
  show();
  ASSERT_TRUE(m_widget.systemReady());
  // A copy is needed, since the comparison after each case must be with the simulation from before
  // the commands.
  OxSystemSimulation const before = m_widget.systemSimulation();
  struct Case {
    char const* name;
    std::function<bool()> send;
  };
  // The two payloads fail in different ways: a bare string, and a well-formed state document that
  // is taken from the shown simulation itself but has the wrong type.
  Case const cases[] = {
      {"plain text",
       [&] { return serve(OxXmlBasicType<std::string>("not a simulation"), "LOAD_SYSTEM_FROM_CLIENT"); }},
      {"an unrelated document",
       [&] { return serve(m_widget.systemSimulation().statedSystem().state(), "LOAD_SYSTEM_FROM_CLIENT"); }},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(c.send());
    EXPECT_EQ(acknowledgement(), 0);
    EXPECT_TRUE(m_widget.systemSimulation() == before);
  }
}

// Here the payload has the right type and fails while being read, later than the payloads of the
// test above. Readiness, the simulation interface and the placements are therefore checked as
// well, to show that the refused load did not tear down the old system.
TEST_F(ViewerServerProtocolGui, AClientSimulationThatDoesNotReadKeepsTheShownOne) {
  show();
  ASSERT_TRUE(m_widget.systemReady());
  OxSystemSimulation const before = m_widget.systemSimulation();
  OxBaseViewerMainWidget::Placements const placements = m_widget.desiredPlacementVector();
  EXPECT_TRUE(serve(unreadableSimulation(), "LOAD_SYSTEM_FROM_CLIENT"));
  EXPECT_EQ(acknowledgement(), 0);
  EXPECT_TRUE(
      contains(m_capture.text(),
               "OxTransportHandle::handleClient LOAD_SYSTEM_FROM_CLIENT server failed to receive system.\n"));
  EXPECT_TRUE(m_widget.systemSimulation() == before);
  EXPECT_TRUE(m_widget.systemReady());
  ASSERT_NE(m_widget.simulationInterface(), nullptr);
  EXPECT_EQ(m_widget.desiredPlacementVector(), placements);
}

TEST_F(ViewerServerProtocolGui, SetsForcesAndPlacementsThatDoNotFitChangeNothing) {
  show();
  // This is a reference on purpose: the checks below read the simulation as it is after each
  // command. The sets, forces and placements to compare with are copies.
  OxSystemSimulation const& shown = m_widget.systemSimulation();
  OxTransportHandle::EndEffectorSets const sets = shown.guideFrameEndEffectorSetVec();
  std::size_t const manipulators = shownState().positionStates().size();
  ASSERT_EQ(sets.size(), manipulators);
  OxTransportHandle::EndEffectorSets fewerSets = sets, moreSets = sets;
  // The sizes lie one to either side of the right one. With two manipulators the messages hold one
  // and three sets.
  fewerSets.resize(manipulators - 1);
  moreSets.resize(manipulators + 1);
  OxTransportHandle::DesiredForces forces, moreForces;
  forces.resize(manipulators);
  // Just the last manipulator gets a force and the entries before it stay empty, so the accepted
  // case also shows that a force reaches the right index past empty ones.
  forces[manipulators - 1].resize(1);
  forces[manipulators - 1][0].pushBack(OxDesiredForce::testObject());
  moreForces = forces;
  moreForces.resize(manipulators + 1);
  // The surplus entry holds a real force, so the message does name a manipulator that is not shown
  // instead of merely having an empty tail.
  moreForces[manipulators] = forces[manipulators - 1];
  OxTransportHandle::DesiredForces notFiniteForces = forces;
  OxDesiredForce nanForce = OxDesiredForce::testObject();
  // The bad value is the middle coordinate of the second force in the list, behind a valid one.
  // Checking just the first force or the first coordinate would let it through.
  nanForce.setPointOfApplication(OxVector(0, std::nan(""), 0));
  notFiniteForces[manipulators - 1][0].pushBack(nanForce);
  OxBaseViewerMainWidget::Placements const placements = m_widget.desiredPlacementVector();
  OxBaseViewerMainWidget::Placements notFinite = placements;
  ASSERT_GT(notFinite[0].size(), 0u);
  // The frames are copied out, one is replaced and the whole vector is set back. The counts stay
  // right, so the NaN is the one reason left for refusing the message.
  OxManipulatorEndEffectorPlacement::FrameVector frames = notFinite[0].offsetTransformations();
  frames[0] = OxCoordinateSystemTransformation(OxVector(std::nan(""), 0, 0), OxOrientation::identity());
  notFinite[0].setOffsetTransformations(frames);

  struct Case {
    char const* name;
    std::function<bool()> send;
    int acknowledgement;  // -1: no reply
    char const* refusal;  // null: taken
  };
  // The refused cases come first because each is compared with the values from before the loop.
  // The accepted forces change the simulation, so a refused case placed after them would fail
  // against forcesBefore.
  Case const cases[] = {
      {"a set short", [&] { return serve(fewerSets, "LOAD_END_EFFECTOR_SET"); }, 0,
       "end-effector sets refused: their number differs from the shown manipulators."},
      {"a set beyond the manipulators", [&] { return serve(moreSets, "LOAD_END_EFFECTOR_SET"); }, 0,
       "end-effector sets refused: their number differs from the shown manipulators."},
      {"forces beyond the manipulators", [&] { return serve(moreForces, "LOAD_DESIRED_FORCE_VECTOR"); }, 0,
       "desired forces refused: they name more manipulators than are shown."},
      {"a force not finite", [&] { return serve(notFiniteForces, "LOAD_DESIRED_FORCE_VECTOR"); }, 0,
       "desired forces refused: a value is not finite."},
      {"a frame not finite", [&] { return serve(notFinite, "SEND_END_PLACEMENT"); }, -1,
       "placements refused: a frame is not finite."},
      {"a set per manipulator", [&] { return serve(sets, "LOAD_END_EFFECTOR_SET"); }, 1, nullptr},
      {"forces of the last manipulator", [&] { return serve(forces, "LOAD_DESIRED_FORCE_VECTOR"); }, 1,
       nullptr},
  };
  OxTransportHandle::DesiredForces const forcesBefore = shown.forceControlSystem().desiredForceVec3D();
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    m_capture.clear();
    EXPECT_TRUE(c.send());
    if (c.acknowledgement >= 0) {
      EXPECT_EQ(acknowledgement(), c.acknowledgement);
    }
    EXPECT_TRUE(noReply());
    // A refusal must print its reason and leave sets, forces and placements all untouched, not
    // just the one that the command was about.
    if (c.refusal) {
      EXPECT_TRUE(contains(m_capture.text(), c.refusal)) << m_capture.text();
      EXPECT_EQ(shown.guideFrameEndEffectorSetVec(), sets);
      EXPECT_EQ(shown.forceControlSystem().desiredForceVec3D(), forcesBefore);
      EXPECT_EQ(m_widget.desiredPlacementVector(), placements);
    }
  }
  EXPECT_EQ(shown.guideFrameEndEffectorSetVec(), sets);
  EXPECT_EQ(shown.forceControlSystem().desiredForceVec3D(), forces);
}

TEST_F(ViewerServerProtocolGui, SetsOfAnotherSizeResizeTheDesiredPlacementsTheyGuide) {
  show();
  OxTransportHandle::EndEffectorSets sets = m_widget.systemSimulation().guideFrameEndEffectorSetVec();
  ASSERT_GT(sets.size(), 0u);
  ASSERT_GT(sets[0].size(), 0u);
  // Repeating the first end-effector makes the first set one longer while the number of sets still
  // matches the manipulators, so the message passes the count check and changes a size.
  sets[0].addEndEffector(sets[0].endEffectors()[0]);
  EXPECT_TRUE(serve(sets, "LOAD_END_EFFECTOR_SET"));
  EXPECT_EQ(acknowledgement(), 1);
  OxBaseViewerMainWidget::Placements const placements = m_widget.desiredPlacementVector();
  ASSERT_EQ(placements.size(), sets.size());
  for (unsigned int m = 0; m < sets.size(); ++m) EXPECT_EQ(placements[m].size(), sets[m].size()) << m;
  // Placements for the new sets are taken.
  m_capture.clear();
  // The widget's own resized placements are sent back, which shows that the server now measures
  // incoming placements by the new sizes and not by the old ones.
  EXPECT_TRUE(serve(placements, "SEND_END_PLACEMENT"));
  EXPECT_TRUE(noReply());
  EXPECT_FALSE(contains(m_capture.text(), "placements refused")) << m_capture.text();
}

TEST_F(ViewerServerProtocolGui, ABurstOfTimeMessagesIsServedFrameByFrame) {
  show();
  int const burst = 3000;
  // Message i carries the time i / 1000, so the shown time tells how many messages have been
  // served: after 250 of them it is 0.25. The whole burst is sent before the first listen, so the
  // messages are waiting when serving starts.
  for (int i = 1; i <= burst; ++i)
    ASSERT_TRUE(m_peer.sendXml(OxXmlBasicType<double>(i * 1e-3), OxViewer::commandToken("TIME_NO_STATE")));
  // One listen serves its share and no more: the time messages do not run
  // the frame (which would serve the next ones from inside them).
  ASSERT_TRUE(server().listen(&m_widget));
  EXPECT_DOUBLE_EQ(shownState().time(), OxTransportHandle::MaxMessagesPerListen * 1e-3);
  int listens = 1;
  // The bound on listens ends the loop if the time stops advancing. Serving even one message per
  // call would be enough to finish within it.
  while (shownState().time() < burst * 1e-3 && listens < burst) {
    ASSERT_TRUE(server().listen(&m_widget));
    ++listens;
  }
  EXPECT_DOUBLE_EQ(shownState().time(), burst * 1e-3);
  // The integer division rounds down, so this is a lower bound. A share of 700, for example, would
  // give 3000 / 700 = 4, while five calls would be needed.
  EXPECT_GE(listens, burst / OxTransportHandle::MaxMessagesPerListen);
}
