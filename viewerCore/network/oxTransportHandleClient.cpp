// The client half of the viewer command protocol: requests to a server
// viewer and the farewell that every role sends.

#include "foundCore/oxPrint.h"
#include "transport/protocols/oxTcp.h"
#include "viewerCore/network/oxTransportHandle.h"
#include "viewerCore/network/oxViewerCommands.h"
#include "xml/oxXmlBasicType.h"

namespace {

/// Sends `payload` under `token` and waits for the server's yes or no.
template <class T>
bool requestWithAcknowledgement(OxTransportHandle const& handle, T const& payload, OxToken const& token,
                                char const* sendFailure, char const* refusal) {
  if (!handle.testTransport()) return false;
  if (!handle.sendXml(payload, token)) {
    Ox::Print::instance().write(4, "%s", sendFailure);
    return false;
  }
  std::string reply;
  if (!handle.receive(reply)) return false;
  OxXmlBasicType<bool> acknowledged(false);
  if (!acknowledged.readFromBuffer(reply)) {
    Ox::Print::instance().write(5, "conversion from xml failed");
    return false;
  }
  if (!acknowledged.value()) {
    Ox::Print::instance().write(4, "%s", refusal);
    return false;
  }
  return true;
}

}  // namespace

bool OxTransportHandle::sendTerminate() const {
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_pTcp || !m_pTcp->isConnected()) return true;
  }
  if (!sendXml(OxXmlBasicType<bool>(true), OxViewer::commandToken("TERMINATE"))) {
    Ox::Print::instance().write(4, "%s: send TERMINATE to remote viewer failed\n", "sendTerminate");
    return false;
  }
  return true;
}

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
  if (!sendXml(OxXmlBasicType<bool>(false), token)) {
    Ox::Print::instance().write(
        4, "OxTransportHandle::getPropagationResultDataVector client failed to send request to server.\n");
    return false;
  }
  std::string reply;
  bool received = receive(reply);
  if (received && !results.readFromBuffer(reply)) {
    Ox::Print::instance().write(5, "conversion from xml failed");
    received = false;
  }
  if (!received) {
    Ox::Print::instance().write(4,
                                "OxTransportHandle::getPropagationResultDataVector client failed to receive "
                                "propagation Result Data Vector.\n");
    return false;
  }
  return true;
}
