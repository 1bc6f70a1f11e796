#ifndef OX_VIEWERCORE_NETWORK_OXTRANSPORTHANDLE_H
#define OX_VIEWERCORE_NETWORK_OXTRANSPORTHANDLE_H

#include <memory>
#include <mutex>
#include <string>

#include "control/force/oxForceControlSystem.h"
#include "control/position/oxPosContSystem.h"
#include "viewerCore/network/oxCommProtocol.h"
#include "viewerCore/network/oxTransportConnector.h"
#include "viewerCore/network/oxViewerCommandReader.h"
#include "viewerCore/network/oxViewerMessage.h"
#include "xml/oxToken.h"

class OxBaseViewerMainWidget;
class OxViewSimulation;
class OxXmlReader;

namespace OxComm {
namespace Protocols {
class Tcp;
}
}  // namespace OxComm

/// The address a server listens on and a client connects to unless set.
inline std::string const OxTestIp = "127.0.0.1";

/// The viewer's network endpoint: its role (the network mode), the transport
/// protocol and connection settings, the one transport it owns, and the
/// viewer command protocol on top (one XML document per message, the root
/// element named by the simulation namespace and the command word).
///
/// Every call comes from one thread (the viewer's GUI thread), and none of
/// them waits long: connects and accepts run on a connector thread, which
/// hands a connected transport over at a later `testTransport`; a server
/// serves only messages that have begun to arrive, and a begun message must
/// arrive within the read time-out or the link drops. `m_mutex` guards the
/// transport for every send, receive, hand-over and disconnect.
///
/// A server listens only on the server address (127.0.0.1 unless set) and
/// keeps a peer only when the peer's address is the server address or the
/// setting "network/allowedPeers" (a list of numeric addresses, QSettings of
/// the application) names it.
class OxTransportHandle {
public:
  enum NetworkMode : int { Local = 0, Client = 1, Controller = 2, Server = 3, Responder = 4 };
  typedef OxForceControlSystem::EndEffectorSets EndEffectorSets;
  typedef OxForceControlSystem::DesiredForces DesiredForces;
  typedef OxPositionControlSystem::PropagationResults PropagationResults;
  typedef OxPositionControlSystem::Placements Placements;

  OxTransportHandle();
  /// Tells a connected peer "TERMINATE" and closes the link.
  virtual ~OxTransportHandle();
  OxTransportHandle(OxTransportHandle const&) = delete;
  OxTransportHandle& operator=(OxTransportHandle const&) = delete;

  /// The widget that the protocol drives; not owned, only stored.
  virtual void setViewer(OxBaseViewerMainWidget* viewer) { m_viewer = viewer; }
  virtual NetworkMode const& networkMode() const { return m_networkMode; }
  /// Mode 0 tears the link down and forbids new ones until another mode is
  /// set; a change of mode tears the link down for the next `testTransport`.
  virtual void setNetworkMode(NetworkMode mode) const;
  virtual std::string const& serverAddress() const { return m_serverAddress; }
  virtual void setServerAddress(std::string address);
  virtual unsigned short const& serverPort() const { return m_serverPort; }
  virtual void setServerPort(unsigned short port);
  /// The protocol of the connection in force (TCP before the first one).
  virtual OxComm::PROTOCOL transportProtocol() const { return m_protocol; }
  virtual void setTransportProtocol(OxComm::PROTOCOL protocol);
  /// `sendTerminate`, then `localDisconnect`.
  virtual void terminateConnection() const;
  /// The messenger peer; empty (the default) refuses messenger connections.
  virtual void setSkypeUser(std::string const& user) { m_skypeUser = user; }
  virtual std::string skypeUser() const { return m_skypeUser; }
  virtual void setSkypeApp(std::string const& application) { m_skypeApp = application; }
  virtual std::string skypeApp() const { return m_skypeApp; }

  /// In modes 3 and 4: makes sure of the link and serves the messages that
  /// have begun to arrive, at most 32. True when they were served, when none
  /// waits, and while the link is being made (see `linkPending`); false when
  /// an attempt ended without a link or a message could not be served (the
  /// link is then dropped). True at once in the other modes. The widget
  /// argument is not used: the handle works on the one `setViewer` gave.
  virtual bool listen(OxBaseViewerMainWidget* viewer);
  /// Reads and serves one message; false when none could be read, it was no
  /// usable XML, its version was refused, or it said "TERMINATE".
  virtual bool handleClient() const;
  /// Tells a connected peer "TERMINATE"; true when not connected.
  virtual bool sendTerminate() const;
  /// Hands the server the widget's desired placements and the view time;
  /// in mode 2 that is all, otherwise the server's state at that time
  /// becomes the shown state when it fits it (same shape, finite).
  virtual bool getSystemStateFromServer(double const& time) const;
  /// The same exchange, sent while a controller's simulation runs.
  virtual bool sendGuideFrameToServer(double const& time) const;
  /// Asks the server for the propagation results of its position control
  /// system into `results`.
  virtual bool getPropagationResultDataVector(PropagationResults& results) const;
  /// Makes the server open `name` in its served folder.
  virtual bool loadSystemFromFile(std::string const& name) const;
  /// Makes the server show the widget's simulation.
  virtual bool sendSystemToServer() const;
  /// Makes the server open `name` and send it back into `simulation`,
  /// which takes it only when it arrived whole.
  virtual bool getSystemFromServerGivenFilename(std::string const& name, OxViewSimulation& simulation) const;
  /// Hands the end-effector sets to the server; true when it took them.
  virtual bool setGuideFrameEndEffectorSetVec(EndEffectorSets const& sets) const;
  /// Hands the desired forces to the server; true when it took them.
  virtual bool setDesiredForceVec3D(DesiredForces const& forces) const;
  /// Makes sure that a connected transport with the current settings exists;
  /// true when it does (or, in mode 0, when none is needed). False while the
  /// connector works, within 250 ms of a failed connect, and on refusals.
  virtual bool testTransport() const;
  /// Parses a filter list ("bzip2", "zlib", "base64", "raw", separated by
  /// blanks or punctuation) and sets it on the transport, its inverse as
  /// read filters. An empty list is true and changes nothing.
  virtual bool setFilters(std::string const& spec) const;
  /// Disconnects and deletes the transport, and ends a connect in progress.
  virtual void localDisconnect() const;

  /// Sends `object` as one message whose root element is `token`; false,
  /// with a message, when it could not be written or sent.
  template <class T>
  bool sendXml(T const& object, OxToken const& token) const;
  /// Receives the next message into `message`; false, without a message of
  /// its own, when there is no link or nothing came within the read time-out.
  bool receive(std::string& message) const;
  /// Receives the server's answer to a request into `reply`. A missing or
  /// late answer drops the link (so that it cannot answer a later request),
  /// and so does a "TERMINATE" in its place; an answer under another root
  /// than `OxXml::OxDefaultToken` fails. `reply` is only changed by an
  /// answer read whole. Made for the reply types: acknowledgements,
  /// propagation results, simulations and states.
  template <class T>
  bool receiveReply(T& reply) const;

  /// True while a connect runs on the connector thread or the pause after a
  /// failed connect holds: `testTransport` and `listen` then give no verdict
  /// on the link yet.
  bool linkPending() const;

  /// Milliseconds that a begun message may take to arrive (2000; negative:
  /// without limit), and that a connect may wait (5000).
  long long readTimeout() const { return m_readTimeout; }
  void setReadTimeout(long long milliseconds) { m_readTimeout = milliseconds; }
  long long connectTimeout() const { return m_connectTimeout; }
  void setConnectTimeout(long long milliseconds) { m_connectTimeout = milliseconds; }

  /// Most messages that one `listen` serves.
  static constexpr int MaxMessagesPerListen = 32;

private:
  /// Takes over an attempt of the connector that has ended; false when none
  /// has (`connected` then unchanged).
  bool collectAttempt(bool& connected) const;
  /// Reports an attempt that ended without a link, for `listen` to see;
  /// `pause` holds off the next connect for the pause after a failure.
  void failAttempt(bool pause) const;
  void markSettingsChanged() const;
  /// Serves command `command` (an index of the command words) read at the
  /// root of `reader`; false only for "TERMINATE".
  bool serveCommand(int command, OxXmlReader& reader) const;
  /// Receives one message and serves it, read with `read`; as `handleClient`.
  bool serveMessage(OxViewerMessage& read) const;
  void serveGuideFrame(OxXmlReader& reader, OxViewerShape const& shape) const;
  /// The time-out of a write on `transport`: the write time-out, where
  /// "negative: no limit" is the longest wait for a messenger transport.
  long long writeTimeoutFor(OxComm::Protocols::Tcp& transport) const;
  /// Sends an acknowledgement; false, with a message, when it failed.
  bool acknowledge(bool value) const;

  mutable bool m_isLocal = false;
  mutable NetworkMode m_networkMode = Local;
  unsigned short m_serverPort = 7654;
  std::string m_serverAddress = OxTestIp;
  std::string m_skypeUser;
  std::string m_skypeApp;
  mutable bool m_settingsChanged = true;
  mutable std::mutex m_mutex;
  mutable std::unique_ptr<OxComm::Protocols::Tcp> m_pTcp;
  mutable OxComm::PROTOCOL m_protocol = OxComm::TCP;
  OxComm::PROTOCOL m_requestedProtocol = OxComm::TCP;
  long long m_connectTimeout = 5000;
  long long m_disconnectTimeout = 5000;
  long long m_readTimeout = 2000;
  long long m_writeTimeout = -1;
  OxBaseViewerMainWidget* m_viewer = nullptr;

  /// Receive buffers of the served commands: each holds the last payload
  /// of its kind that was read whole.
  mutable Placements m_desiredPlacementVector;
  mutable EndEffectorSets m_endEffectorSetVector;
  mutable DesiredForces m_desiredForceVector;
  mutable OxViewerCommandReader::Rows m_jointAngleVector;
  mutable OxViewerCommandReader::Rows m_basePositionVector;
  mutable OxViewerCommandReader::GuideFrameRows m_guideFrameData;
  mutable Placements m_guideFramePlacementVector;
  mutable PropagationResults m_collisionReport;
  /// The reader of the messages served, kept across them; in use while one
  /// is served.
  mutable OxViewerMessage m_message;
  mutable bool m_messageInUse = false;

  /// Bumped with every change mark, so that a connect begun under older
  /// settings is not handed over.
  mutable unsigned long m_settingsGeneration = 0;
  mutable unsigned long m_attemptGeneration = 0;
  /// Set by a `testTransport` that collected an attempt ending without a
  /// link, which `listen` reports as a failure although the pause holds.
  mutable bool m_attemptFailed = false;
  mutable OxTransportConnector m_connector;
};

#endif
