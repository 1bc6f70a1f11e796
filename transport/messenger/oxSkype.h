#ifndef OX_TRANSPORT_MESSENGER_OXSKYPE_H
#define OX_TRANSPORT_MESSENGER_OXSKYPE_H

#include <atomic>
#include <boost/function.hpp>
#include <boost/regex.hpp>
#include <boost/signals2/signal.hpp>
#include <cstddef>
#include <map>
#include <mutex>
#include <string>

#include "foundCore/oxDeque.h"
#include "transport/protocols/oxSkypeT.h"
#include "transport/protocols/oxWatchedVar.h"

namespace OxComm {
namespace Transports {

class SkypeImplBase;

/// Messages and datagrams over an application-to-application stream of the
/// messenger desktop client on the same display. `connect` registers the
/// application, connects it to the remote user and waits for the stream the
/// client opens; messages travel in chunks of at most 65000 bytes, each
/// carrying in "[n]" the count of bytes still to come. Application names and
/// user ids hold only letters, digits, "_", "." and "-"; a transport made with
/// another character sends nothing and never connects. Time-outs are in
/// milliseconds. The handlers run on the session's event thread; `write` and
/// `datagram` must not be called from one. Include this header before Xlib's,
/// whose `GenericEvent` macro would rename the event of that name.
class Skype : public Protocols::SkypeT {
public:
  enum EventTypes {
    CreateEvent = 0,
    DeleteEvent = 1,
    StreamsEvent = 2,
    ConnectingEvent = 3,
    DisconnectEvent = 4,
    ReceivedEvent = 5,
    DatagramEvent = 6,
    ReadEvent = 7,
    WriteEvent = 8,
    SendingEvent = 9,
    GenericEvent = 10
  };
  enum SendStatus { SendStarted = 0, SendInProgress = 1, SendFinished = 2 };
  enum WriteStatus { WriteAccepted = 0, WritePending = 1 };
  enum ReadStatus { ReadIdle = 0, ReadPending = 1 };

  /// Largest payload of one chunk, bytes.
  static constexpr std::size_t ChunkPayload = 65000;
  /// Largest DATAGRAM command, bytes.
  static constexpr std::size_t DatagramCommandMax = 1400;
  /// Largest message a chunk may announce, and the most the receive queue
  /// holds in all, bytes.
  static constexpr std::size_t ReceiveCap = 256u << 20;

  /// A transport over the session made by `SkypeFactory::create()`.
  Skype(std::string const& userId, std::string const& appName);
  /// A transport over `session` (owned from now on), for other platforms'
  /// sessions and for stand-ins.
  Skype(std::string const& userId, std::string const& appName, SkypeImplBase* session);
  ~Skype() override;
  Skype(Skype const&) = delete;
  Skype& operator=(Skype const&) = delete;

  bool connect(long long timeout) override;
  bool disconnect(long long timeout) override;
  bool isConnected() const override;
  /// Complete messages waiting in the receive queue.
  int in_avail() override;
  bool read(std::string& message, long long timeout) override;
  bool write(std::string const& message, long long timeout) override;
  bool datagram(std::string const& data, long long timeout) override;
  /// `callback` receives every datagram payload, after earlier subscribers.
  bool subscribe(boost::function<void(std::string const&)> callback) override;

  /// Builds the event table; false when a pattern could not be built.
  virtual bool init();
  virtual void onCreate(std::string const& line);
  virtual void onDelete(std::string const& line);
  virtual void onStream(std::string const& line);
  virtual void onConnected(std::string const& line);
  virtual void onDisconnected(std::string const& line);
  virtual void onReceived(std::string const& line);
  virtual void onDatagram(std::string const& line);
  virtual void onRead(std::string const& line);
  virtual void onWrite(std::string const& line);
  virtual void onSending(std::string const& line);
  virtual void onGeneric(std::string const& line);
  /// The next command id of the process (101 first), as decimal digits.
  virtual std::string getNextCommandID();
  virtual bool hasEmbedded0x00(std::string const& s) const;
  /// Hands one command line to the session; false when it is not initialised.
  virtual bool sendCommand(std::string const& line);
  virtual bool isCreated() const;
  virtual bool isAppConnected() const;
  virtual bool isSendFinished() const;
  virtual bool haveStream() const;
  virtual bool ap2ap_Create(long long timeout);
  virtual bool ap2ap_Connect(long long timeout);
  virtual bool ap2ap_Write(std::string const& message, long long timeout);
  virtual bool ap2ap_Datagram(std::string const& data, long long timeout);
  virtual bool ap2ap_Read();
  virtual bool ap2ap_Disconnect(long long timeout);
  virtual bool ap2ap_Delete(long long timeout);

  /// Dispatches one line received from the client to its handler.
  void sigHandler(std::string line);
  /// The last piece of `text` split at the matches of `pattern` (an empty
  /// piece at the very end does not count); empty when there is none.
  std::string getLastToken(std::string const& text, std::string const& pattern) const;

  /// The current stream, "None" without one.
  std::string streamName() const;

private:
  void construct();
  /// `sigHandler` without the copy of the line: what the session calls.
  void dispatch(std::string const& line);
  /// The last blank-separated word of `line`.
  std::string lastToken(std::string const& line) const;
  /// Whether `stream` is one of this transport's: the user id, ":" and a number.
  bool isOwnStream(std::string const& stream) const;
  /// Drops the message under reassembly.
  void dropPartial();

  std::atomic<bool> m_implInitialized{false};
  bool m_namesValid = false;
  Ox::oxWatchedVar<bool> m_appConnected{false};
  Ox::oxWatchedVar<bool> m_created{false};
  Ox::oxWatchedVar<bool> m_haveStream{false};
  mutable std::mutex m_streamMutex;  // guards m_streamName
  std::string m_streamName = "None";
  std::map<EventTypes, boost::regex> m_regexMap;
  std::map<EventTypes, boost::function<void(std::string const&)>> m_handlerMap;
  boost::regex m_createError;
  boost::regex m_deleteEcho;
  boost::smatch m_lineMatch;     // the dispatch's results, under its mutex
  std::string m_readPrefix;      // what a READ reply holds before its stream
  std::string m_datagramPrefix;  // what a DATAGRAM notification holds before its stream
  boost::signals2::signal<void(std::string const&)> m_datagramSignal;
  std::mutex m_sendMutex;
  // The command being sent and the prefix of a message's chunks, under
  // `m_sendMutex`; kept so that their room serves the next send.
  std::string m_command;
  std::string m_commandPrefix;
  Ox::oxWatchedVar<SendStatus> m_sendStatus{SendStarted};
  Ox::oxWatchedVar<ReadStatus> m_readStatus{ReadIdle};
  Ox::oxWatchedVar<WriteStatus> m_writeStatus{WriteAccepted};
  std::mutex m_readMutex;  // guards the reassembly state below
  std::string m_readBuffer;
  std::size_t m_readExpected = 0;  // the count of the last chunk taken
  bool m_reassembling = false;     // a chunk with a count other than 0 came
  Ox::OxDeque m_readQueue;
  std::atomic<std::size_t> m_queuedBytes{0};
  std::mutex m_implMutex;
  SkypeImplBase* m_impl = nullptr;
};

}  // namespace Transports
}  // namespace OxComm

#endif
