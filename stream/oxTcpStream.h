#ifndef OX_STREAM_OXTCPSTREAM_H
#define OX_STREAM_OXTCPSTREAM_H

#include <string>

#include "stream/oxGzStringStream.h"

class OxTcpSocket;

/// A compressed string stream bound to a TCP connection: the contents are
/// sent as one message (header {length, flag} and payload; flag -1 means the
/// payload is the zlib form of the contents), and a received message becomes
/// the contents. The stream holds no lock; one thread at a time.
class OxTcpStream : public OxGzStringStream {
public:
  /// No socket; header 0 and 0. Sends and receives fail until `open`.
  OxTcpStream();
  /// Uses `socket`, which the caller owns and keeps open; not deleted here.
  explicit OxTcpStream(OxTcpSocket const* socket);
  /// Connects a socket of its own, see `open`.
  OxTcpStream(char const* host, unsigned short port);
  /// Deletes the socket when the stream made it.
  virtual ~OxTcpStream();

  OxTcpStream(OxTcpStream const&) = delete;
  OxTcpStream& operator=(OxTcpStream const&) = delete;

  /// Makes and owns a client socket to `host` and `port` (replacing a socket
  /// the stream owned). Prints "OxTcpStream open(): connection failed.\n"
  /// (type 4) and returns false when it could not connect; the unconnected
  /// socket is kept and later sends and receives fail.
  virtual bool open(char const* host, unsigned short port);
  /// Makes `text` the whole contents, then sends as `strTcpSend(flag)`.
  virtual bool strTcpSend(std::string const& text, int flag);
  /// Sends the contents as one message, zlib-compressed when `flag` is -1.
  /// True when the socket reports the whole payload as sent; false, with
  /// nothing sent, when there is no socket, compression failed or the
  /// payload exceeds 2^31 - 1 bytes.
  virtual bool strTcpSend(int flag);
  /// Receives one message into the contents. False, with empty contents and
  /// the error flag set, when no whole message arrived or a compressed
  /// payload does not decompress.
  virtual bool strTcpReceive();
  /// `strTcpReceive()`, then the contents (empty after a failure).
  virtual std::string strTcpReceiveReturnString();
  /// The two words {length, flag} of the last message sent or received.
  virtual int const* socketHeader() const;
  /// True after a failed receive, false after a successful one.
  virtual bool emptyBufferFlag() const;

private:
  OxTcpSocket const* m_socket = nullptr;
  bool m_owned = false;
  int m_header[2] = {0, 0};
  bool m_error = false;
};

#endif
