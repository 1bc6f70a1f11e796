// The client half of the viewer command protocol: requests to a server
// viewer and the farewell that every role sends.

#include <cmath>
#include <sstream>

#include "foundCore/oxPrint.h"
#include "manipulator/model/oxFiniteValues.h"
#include "manipulator/state/oxManipSysState.h"
#include "transport/protocols/oxTcp.h"
#include "viewerCore/model/oxViewSimulation.h"
#include "viewerCore/network/oxTransportHandle.h"
#include "viewerCore/network/oxViewerCommands.h"
#include "viewerCore/widget/oxBaseViewerMainWidget.h"
#include "xml/oxXmlBasicType.h"
#include "xml/oxXmlReader.h"

namespace {

// The text passes through "%s", so a percent sign in a message is printed as it stands.
void print(char const* text) { Ox::Print::instance().write(4, "%s", text); }

/// Sends `payload` under `token` and waits for the server's yes or no.
template <class T>
bool requestWithAcknowledgement(OxTransportHandle const& handle, T const& payload, OxToken const& token,
                                char const* sendFailure, char const* refusal, char const* name = "") {
  // While a connect is still running this is false without a message of its own, so a caller that
  // asks every frame simply succeeds once the link is up.
  if (!handle.testTransport()) return false;
  if (!handle.sendXml(payload, token)) {
    print(sendFailure);
    return false;
  }
  // Starts as a refusal. A missing or unusable answer returns at the next check without the
  // `refusal` text, which is kept for a server that really said no.
  OxXmlBasicType<bool> acknowledged(false);
  if (!handle.receiveReply(acknowledged)) return false;
  if (!acknowledged.value()) {
    // `refusal` is itself the format and `name` its one argument: a text may hold at most one %s
    // and no other conversion. Texts without %s ignore the argument.
    Ox::Print::instance().write(4, refusal, name);
    return false;
  }
  return true;
}

// True when no element is NaN or infinite; an empty vector therefore passes.
template <class Vector>
bool finite(Vector const& values) {
  for (unsigned int i = 0; i < values.size(); ++i)
    if (!std::isfinite(values[i].value())) return false;
  return true;
}

/// A state fit to be shown in place of `shown`: the same shape and finite
/// time, joint values and base frames.
bool fits(OxManipulatorSystemState const& state, OxManipulatorSystemState const& shown) {
  // The loops below run over the received state alone, so agreement with `shown` rests entirely on
  // this check.
  if (!shown.checkCompatibleState(state) || !std::isfinite(state.time())) return false;
  for (unsigned int i = 0; i < state.positionStates().size(); ++i) {
    auto const& position = state.positionStates()[i];
    // One bad value refuses the whole state: with joint positions {0.1, NaN} in the second entry,
    // `finite` stops at its index 1 and nothing of the first entry is used either.
    if (!finite(position.jointPositions()) || !OxFinite::isFinite(position.coordSysXForm())) return false;
  }
  for (unsigned int i = 0; i < state.velocityStates().size(); ++i)
    if (!finite(state.velocityStates()[i].jointVelocities())) return false;
  return true;
}

}  // namespace

template <class T>
bool OxTransportHandle::receiveReply(T& reply) const {
  std::string message;
  if (!receive(message)) {
    // A late answer must not be taken for the answer to a later request.
    localDisconnect();
    return false;
  }
  std::istringstream stream(message);
  OxXmlReader reader("TRANSPORT", stream);
  // Events 1 and 3 are the pair that the server half also accepts as the start of an element.
  int const event = reader.readXml();
  if ((event == 1 || event == 3) && reader.versionFlag()) {
    // Messages are told apart by the local name of their root, as the
    // server does.
    std::string const& root = reader.element().localName();
    // Tested before the reply root because a peer may say farewell while an answer is awaited;
    // this path drops the link and skips the conversion message.
    if (root == "TERMINATE") {
      Ox::Print::instance().write(4, "%s: the server ended the link in place of a reply\n", "receiveReply");
      localDisconnect();
      return false;
    }
    if (root == OxXml::OxDefaultToken.localName()) {
      // Reading into a fresh object keeps a half-read document out of `reply`. Reader mode 0 or 5
      // afterwards counts as failure even when `read` returned true.
      T read;
      if (read.read(reader) && reader.mode() != 0 && reader.mode() != 5) {
        reply = std::move(read);
        return true;
      }
    }
  }
  // Reached by a non-start event, a refused version, a foreign root or an incomplete payload. The
  // link stays up here: the bad answer has already been received and cannot be mistaken for a
  // later one.
  Ox::Print::instance().write(5, "conversion from xml failed");
  return false;
}

bool OxTransportHandle::sendTerminate() const {
  {
    // The lock ends with this block because `sendXml` needs the same non-recursive mutex; holding
    // it across the send would deadlock.
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_pTcp || !m_pTcp->isConnected()) return true;
  }
  // No answer is awaited, and the server acts on the root name without reading the payload.
  if (!sendXml(OxXmlBasicType<bool>(true), OxViewer::commandToken("TERMINATE"))) {
    Ox::Print::instance().write(4, "%s: send TERMINATE to remote viewer failed\n", "sendTerminate");
    return false;
  }
  return true;
}

bool OxTransportHandle::sendSystemToServer() const {
  static OxToken const token = OxViewer::commandToken("LOAD_SYSTEM_FROM_CLIENT");
  // Without a viewer the result is false either way; the link is still tried first, so the message
  // appears only once it is up.
  if (!m_viewer) {
    if (!testTransport()) return false;
    print("OxTransportHandle::sendSystemToServer null pointer to viewer... cannot send system\n");
    return false;
  }
  return requestWithAcknowledgement(*this, m_viewer->systemSimulation(), token,
                                    "OxTransportHandle::sendSystemToServer client failed to send system.\n",
                                    "OxTransportHandle::sendSystemToServer server could not load system.\n");
}

// The server resolves `name` inside its own served folder, so it is not a path on the client's
// machine.
bool OxTransportHandle::loadSystemFromFile(std::string const& name) const {
  static OxToken const token = OxViewer::commandToken("LOAD_SYSTEM_FROM_FILE");
  return requestWithAcknowledgement(
      *this, OxXmlBasicType<std::string>(name), token,
      "OxTransportHandle::loadSystemFromFile client failed to send system file name.\n",
      "OxTransportHandle::loadSystemFromFile server could not open file: %s.\n", name.c_str());
}

bool OxTransportHandle::getSystemFromServerGivenFilename(std::string const& name,
                                                         OxViewSimulation& simulation) const {
  static OxToken const token = OxViewer::commandToken("LOAD_SYSTEM_FROM_SERVER");
  // Two answers follow this request: the acknowledgement, then the system. After a refusal the
  // server sends no system, so waiting for one would only time out and drop the link.
  if (!requestWithAcknowledgement(
          *this, OxXmlBasicType<std::string>(name), token,
          "OxTransportHandle::getSystemFromServerGivenFilename client failed to send system file name.\n",
          "OxTransportHandle::getSystemFromServerGivenFilename server could not open file: %s.\n",
          name.c_str()))
    return false;
  OxSystemSimulation received;
  if (!receiveReply(received)) {
    print("OxTransportHandle::getSystemFromServerGivenFilename client failed to receive system.\n");
    return false;
  }
  simulation.setSystemSimulation(received);
  return true;
}

// When a system is shown, accepted sets also mark the server's viewer ready and resize its desired
// placements to match. Placements sent while it is not ready are ignored, so the sets belong
// before them.
bool OxTransportHandle::setGuideFrameEndEffectorSetVec(EndEffectorSets const& sets) const {
  static OxToken const token = OxViewer::commandToken("LOAD_END_EFFECTOR_SET");
  return requestWithAcknowledgement(
      *this, sets, token,
      "OxTransportHandle::setGuideFrameEndEffectorSetVec client failed to send end effector set vector.\n",
      "OxTransportHandle::setGuideFrameEndEffectorSetVec server could not set the end effector set "
      "vector.\n");
}

bool OxTransportHandle::setDesiredForceVec3D(DesiredForces const& forces) const {
  static OxToken const token = OxViewer::commandToken("LOAD_DESIRED_FORCE_VECTOR");
  return requestWithAcknowledgement(
      *this, forces, token,
      "OxTransportHandle::setDesiredForceVec3D client failed to send desired force vector.\n",
      "OxTransportHandle::setDesiredForceVec3D server could not set the desired force vector.\n");
}

bool OxTransportHandle::getPropagationResultDataVector(PropagationResults& results) const {
  static OxToken const token = OxViewer::commandToken("PROP_RESULT");
  if (!testTransport()) return false;
  // The payload is a filler whose value the server ignores. It answers with the results directly,
  // with no acknowledgement first, hence no use of `requestWithAcknowledgement`.
  if (!sendXml(OxXmlBasicType<bool>(false), token)) {
    print("OxTransportHandle::getPropagationResultDataVector client failed to send request to server.\n");
    return false;
  }
  if (!receiveReply(results)) {
    print(
        "OxTransportHandle::getPropagationResultDataVector client failed to receive propagation Result Data "
        "Vector.\n");
    return false;
  }
  return true;
}

bool OxTransportHandle::getSystemStateFromServer(double const& time) const {
  if (!testTransport()) return false;
  if (!m_viewer) {
    print(
        "OxTransportHandle::getSystemStateFromServer null pointer to viewer... cannot send "
        "desiredPlacementVector\n");
    return false;
  }
  // Goes before the time so that the server has the new placements when it updates to that time.
  // It sends no answer to them, even when it ignores or refuses them.
  if (!sendXml(m_viewer->desiredPlacementVector(), OxViewer::commandToken("SEND_END_PLACEMENT"))) {
    print("OxTransportHandle::getSystemStateFromServer client failed to send desired placements.\n");
    return false;
  }
  bool const controller = m_networkMode == Controller;
  // The command chosen must agree with the early return below: waiting for a state after
  // "TIME_NO_STATE" would end in a time-out and a dropped link.
  if (!sendXml(OxXmlBasicType<double>(time),
               OxViewer::commandToken(controller ? "TIME_NO_STATE" : "TIME_RETURN_STATE"))) {
    print("OxTransportHandle::getSystemStateFromServer client failed to send time for state.\n");
    return false;
  }
  if (controller) return true;
  OxManipulatorSystemState received;
  OxManipulatorSystemState* const shown = m_viewer->OxRenderWindow::state();
  // Only a state that fits the shown one replaces it; before any system is
  // shown there is nothing it could replace.
  if (!receiveReply(received) || !shown || !fits(received, *shown)) {
    print("OxTransportHandle::getSystemStateFromServer client failed to receive state.\n");
    return false;
  }
  *shown = received;
  return true;
}

// Sends the placement and time messages, not the "SEND_GUIDE_FRAME" command that the server also
// knows.
bool OxTransportHandle::sendGuideFrameToServer(double const& time) const {
  return getSystemStateFromServer(time);
}

// The template's body is visible only in this file, so a further reply type used from another one
// needs its own line here, or the program does not link.
template bool OxTransportHandle::receiveReply(OxXmlBasicType<bool>&) const;
template bool OxTransportHandle::receiveReply(PropagationResults&) const;
template bool OxTransportHandle::receiveReply(OxSystemSimulation&) const;
template bool OxTransportHandle::receiveReply(OxManipulatorSystemState&) const;
