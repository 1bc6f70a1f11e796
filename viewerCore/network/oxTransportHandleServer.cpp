// The server half of the viewer command protocol: reading a command message,
// checking its payload against the shown system and acting on the widget.

#include <cmath>

#include "foundCore/oxPrint.h"
#include "manipulator/state/oxManipSysState.h"
#include "simulation/oxSystemSimulation.h"
#include "viewerCore/network/oxTransportHandle.h"
#include "viewerCore/network/oxViewerCommandReader.h"
#include "viewerCore/network/oxViewerMessage.h"
#include "viewerCore/widget/oxBaseViewerMainWidget.h"
#include "xml/oxXmlReader.h"

namespace {

typedef OxViewerCommandReader Commands;

enum Command {
  Terminate,
  SendEndPlacement,
  TimeNoState,
  TimeReturnState,
  PropResult,
  LoadSystemFromFile,
  LoadSystemFromClient,
  LoadSystemFromServer,
  LoadEndEffectorSet,
  LoadDesiredForceVector,
  JointAngleVector,
  BasePositionVector,
  GetCollisionData,
  SendGuideFrame
};

bool isStartEvent(int event) { return event == 1 || event == 3; }

void print(char const* text) { Ox::Print::instance().write(4, "%s", text); }

/// The shape of what `viewer` shows; nothing without a viewer or an
/// interface of a shown simulation.
OxViewerShape shapeOf(OxBaseViewerMainWidget const* viewer) {
  if (!viewer || !viewer->simulationInterface()) return OxViewerShape();
  return OxViewerShape::of(viewer->OxRenderWindow::state(), viewer->desiredPlacementVector());
}

/// The time of a time command: 0.0 when it cannot be read or is not finite.
double readTime(OxXmlReader& reader) {
  OxXmlBasicType<double> time(0.0);
  if (!Commands::readPayload(reader, time) || !std::isfinite(time.value())) {
    print("OxTransportHandle::handleClient(): GET_SYSTEM_STATE server failed to get time.\n");
    return 0.0;
  }
  return time.value();
}

/// The served file a peer names: the name read and resolved inside the
/// served folder, or false with the command's message.
bool readServedName(OxXmlReader& reader, char const* readFailure, std::string& name, std::string& path) {
  OxXmlBasicType<std::string> given;
  if (!Commands::readPayload(reader, given)) {
    print(readFailure);
    return false;
  }
  name = given.value();
  return Commands::resolveServedName(name, Commands::servedFolder(), path);
}

}  // namespace

bool OxTransportHandle::handleClient() const {
  // A message served while another one's command runs (inside a dialog's
  // event loop) gets a reader of its own.
  if (m_messageInUse) {
    OxViewerMessage own;
    return serveMessage(own);
  }
  m_messageInUse = true;
  bool const served = serveMessage(m_message);
  m_message.finish();
  m_messageInUse = false;
  return served;
}

bool OxTransportHandle::serveMessage(OxViewerMessage& read) const {
  char const* const name = "handleClient";
  std::string message;
  if (!receive(message) || message.empty()) return false;
  read.read(message);
  if (!read.streamReady()) {
    Ox::Print::instance().write(4, "%s: failed to create stream from client data\n", name);
    return false;
  }
  OxXmlReader& reader = read.reader();
  if (!isStartEvent(reader.readXml())) {
    Ox::Print::instance().write(4, "Client connection closed.\n");
    return false;
  }
  if (!reader.versionFlag()) {
    Ox::Print::instance().write(4, "xml reader version incompatibility\n");
    return false;
  }
  int const command = Commands::commandIndex(reader.element().localName());
  if (command < 0) {
    print("OxTransportHandle::handleClient(): Message ID is not allowed.\n");
    return true;
  }
  return serveCommand(command, reader);
}

bool OxTransportHandle::acknowledge(bool value) const {
  return sendXml(OxXmlBasicType<bool>(value), OxXml::OxDefaultToken);
}

bool OxTransportHandle::serveCommand(int command, OxXmlReader& reader) const {
  OxBaseViewerMainWidget* const viewer = m_viewer;
  OxViewerShape const shape = shapeOf(viewer);
  // Readiness counts only while a simulation is shown, which is also when
  // the commands may set it.
  bool const ready = shape.shown && viewer->systemReady();
  switch (command) {
    case Terminate:
      // Answers "TERMINATE" while the link is still up, then closes it.
      setNetworkMode(Local);
      return false;
    case SendEndPlacement:
      if (!ready) break;
      if (!Commands::readPayload(reader, m_desiredPlacementVector)) {
        Ox::Print::instance().write(4, "%s: failed reading placement vector\n", "handleClient");
      } else if (Commands::checkPlacements(m_desiredPlacementVector, shape)) {
        viewer->setDesiredPlacementVector(m_desiredPlacementVector);
        viewer->setExternalControl(true);
      }
      break;
    case TimeNoState: {
      double const time = readTime(reader);
      // A repaint request in place of a frame: serving the next message
      // from inside this one would let a stream of time messages deepen
      // the stack; the next frame's listen serves it.
      if (viewer) {
        viewer->updateState(time);
        viewer->update();
      }
      break;
    }
    case TimeReturnState: {
      double const time = readTime(reader);
      OxManipulatorSystemState const* shown = nullptr;
      if (shape.shown) {
        viewer->updateState(time);
        shown = viewer->OxRenderWindow::state();
      }
      bool const sent = shown ? sendXml(*shown, OxXml::OxDefaultToken)
                              : sendXml(OxManipulatorSystemState(), OxXml::OxDefaultToken);
      if (viewer) viewer->update();
      if (!sent) print("OxTransportHandle::handleClient(): GET_SYSTEM_STATE server failed to send state.\n");
      break;
    }
    case PropResult: {
      OxXmlBasicType<bool> dummy(false);
      if (!Commands::readPayload(reader, dummy))
        print("OxTransportHandle::handleClient(): PROP_RESULT server failed to get dummy.\n");
      bool const sent =
          viewer ? sendXml(viewer->systemSimulation().propagationResultDataVector(), OxXml::OxDefaultToken)
                 : sendXml(PropagationResults(), OxXml::OxDefaultToken);
      if (!sent) print("OxTransportHandle::handleClient(): PROP_RESULT server failed to send.\n");
      break;
    }
    case LoadSystemFromFile:
    case LoadSystemFromServer: {
      bool const back = command == LoadSystemFromServer;
      std::string name, path;
      bool opened = readServedName(reader,
                                   back ? "OxTransportHandle::handleClient(): LOAD_SYSTEM_FROM_SERVER server "
                                          "failed to get filename.\n"
                                        : "OxTransportHandle::handleClient(): LOAD_SYSTEM_FROM_FILE server "
                                          "failed to get filename.\n",
                                   name, path) &&
                    viewer && viewer->openFile(path);
      if (!opened)
        Ox::Print::instance().write(
            4,
            back ? "OxTransportHandle::handleClient LOAD_SYSTEM_FROM_SERVER server could "
                   "not open file: %s.\n"
                 : "OxTransportHandle::handleClient LOAD_SYSTEM_FILE server could not "
                   "open file: %s.\n",
            name.c_str());
      acknowledge(opened);
      if (back && opened && !sendXml(viewer->systemSimulation(), OxXml::OxDefaultToken))
        print("OxTransportHandle::handleClient LOAD_SYSTEM_FROM_SERVER server failed to send system.\n");
      break;
    }
    case LoadSystemFromClient: {
      // Read whole before anything shown is touched: a document that does
      // not read leaves the shown simulation as it was.
      OxSystemSimulation received;
      bool const loaded =
          Commands::readPayload(reader, received) && viewer && viewer->openSimulation(received);
      if (!loaded)
        print("OxTransportHandle::handleClient LOAD_SYSTEM_FROM_CLIENT server failed to receive system.\n");
      acknowledge(loaded);
      break;
    }
    case LoadEndEffectorSet: {
      bool const read = Commands::readPayload(reader, m_endEffectorSetVector);
      if (!read)
        print(
            "OxTransportHandle::handleClient LOAD_END_EFFECTOR_SET server failed to get end effector set "
            "vector.\n");
      bool const taken = read && viewer && Commands::checkEndEffectorSets(m_endEffectorSetVector, shape);
      if (taken) {
        viewer->setGuideFrameEndEffectorSetVec(m_endEffectorSetVector);
        // The desired placements follow the sets they guide, as the guide
        // dialog's do: else the client's placements for them are refused.
        for (unsigned int m = 0; m < m_endEffectorSetVector.size(); ++m)
          viewer->setDesiredPlacementSize(m, m_endEffectorSetVector[m].size());
        if (shape.shown) viewer->setSystemReady(true);
        viewer->setExternalControl(true);
      }
      acknowledge(taken);
      break;
    }
    case LoadDesiredForceVector: {
      bool const read = Commands::readPayload(reader, m_desiredForceVector);
      if (!read)
        print(
            "OxTransportHandle::handleClient LOAD_DESIRED_FORCE_VECTOR server failed to get desired force "
            "vector.\n");
      bool const taken = read && viewer && Commands::checkDesiredForces(m_desiredForceVector, shape);
      if (taken) {
        viewer->setDesiredForceVec3D(m_desiredForceVector);
        if (shape.shown) viewer->setSystemReady(true);
        viewer->setExternalControl(true);
      }
      acknowledge(taken);
      break;
    }
    case JointAngleVector:
    case BasePositionVector: {
      bool const joints = command == JointAngleVector;
      OxViewerCommandReader::Rows& rows = joints ? m_jointAngleVector : m_basePositionVector;
      bool accepted = Commands::readPayload(reader, rows);
      if (!accepted) {
        print(joints
                  ? "OxTransportHandle::handleClient JOINT_ANGLE_VECTOR server failed to get joint angle "
                    "vector.\n"
                  : "OxTransportHandle::handleClient BASE_POSITION_VECTOR server failed to get joint angle "
                    "vector.\n");
      } else if (!shape.shown) {
        print("OxTransportHandle::handleClient(): no system is shown; nothing was applied.\n");
        accepted = false;
      } else if (ready) {
        OxManipulatorSystemState state = *viewer->OxRenderWindow::state();
        accepted = joints ? Commands::setJointPositions(rows, shape, state)
                          : Commands::setBaseFrames(rows, shape, state);
        if (accepted) viewer->setState(state);
      }
      acknowledge(accepted);
      break;
    }
    case GetCollisionData: {
      OxXmlBasicType<bool> flag(false);
      if (!Commands::readPayload(reader, flag))
        print("OxSocketHandle::handleClient(): GET_COLLISION_DATA server failed to get collision flag.\n");
      if (!flag.value()) break;
      m_collisionReport.resize(0);
      if (viewer) viewer->generateCollisionReport(m_collisionReport);
      if (!sendXml(m_collisionReport, OxXml::OxDefaultToken))
        print("OxSocketHandle::handleClient(): GET_COLLISION_DATA server failed to send collision data.\n");
      break;
    }
    case SendGuideFrame:
      serveGuideFrame(reader, shape);
      break;
  }
  return true;
}

void OxTransportHandle::serveGuideFrame(OxXmlReader& reader, OxViewerShape const& shape) const {
  char const* const noPlacements =
      "OxTransportHandle::handleClient SEND_GUIDE_FRAME server failed to get placement data.\n";
  if (!Commands::readPayload(reader, m_guideFrameData)) {
    print("OxTransportHandle::handleClient SEND_GUIDE_FRAME server failed to get frame position vector.\n");
    print(noPlacements);
    return;
  }
  if (m_guideFrameData.size() == 0) {
    print(noPlacements);
    return;
  }
  // Not ready: nothing to steer, and no placements of an earlier message
  // are applied in its place.
  if (!shape.shown || !m_viewer->systemReady()) return;
  if (!Commands::guideFramePlacements(m_guideFrameData, shape, m_guideFramePlacementVector)) {
    print(noPlacements);
    return;
  }
  m_viewer->setDesiredPlacementVector(m_guideFramePlacementVector);
  m_viewer->setSystemReady(true);
  m_viewer->setExternalControl(true);
  acknowledge(true);
}
