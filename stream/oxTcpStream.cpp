/*
 * Moves the contents of a string stream over a TCP socket as one message of two header words and a
 * payload. Sending fills the header from the payload; receiving lets the socket fill it, then
 * replaces the contents, inflating them when the second word is -1. The socket is borrowed or
 * owned, and m_owned decides whether it is deleted here.
 */
#include "stream/oxTcpStream.h"

#include <climits>

#include "foundCore/oxPrint.h"
#include "socket/oxTcpSocket.h"

namespace {

/// First guess of the decompressed size of a received payload.
constexpr unsigned short ReceiveRatio = 30;

}  // namespace

OxTcpStream::OxTcpStream() = default;

OxTcpStream::OxTcpStream(OxTcpSocket const* socket) : m_socket(socket) {}

OxTcpStream::OxTcpStream(char const* host, unsigned short port) { open(host, port); }

OxTcpStream::~OxTcpStream() {
  if (m_owned) delete m_socket;
}

bool OxTcpStream::open(char const* host, unsigned short port) {
  if (m_owned) delete m_socket;
  bool ok = false;
  m_socket = new OxTcpSocket(std::string(host != nullptr ? host : ""), port, ok);
  m_owned = true;
  if (!ok) Ox::Print::instance().write(4, "OxTcpStream open(): connection failed.\n");
  return ok;
}

bool OxTcpStream::strTcpSend(std::string const& text, int flag) {
  str(text);
  clear();
  return strTcpSend(flag);
}

bool OxTcpStream::strTcpSend(int flag) {
  if (m_socket == nullptr) {
    Ox::Print::instance().write(4, "OxTcpStream strTcpSend(): no socket.\n");
    return false;
  }
  std::string const payload = flag == -1 ? strCompressed() : str();
  if (flag == -1 && payload.empty())
    return false;  // compression failed and said so; a zlib stream is never empty
  // The length travels in an int header word, so a larger payload could not be described.
  if (payload.size() > std::size_t(INT_MAX)) {
    Ox::Print::instance().write(4, "OxTcpStream strTcpSend(): %zu bytes do not fit in one message.\n",
                                payload.size());
    return false;
  }
  m_header[0] = static_cast<int>(payload.size());
  m_header[1] = flag;
  // Anything but the full payload length counts as failure, a partial send included.
  return m_socket->sendMessage(m_header, payload.data()) == m_header[0];
}

bool OxTcpStream::strTcpReceive() {
  char* payload = nullptr;
  int const count = m_socket != nullptr ? m_socket->receiveMessage(m_header, payload) : -1;
  if (m_socket == nullptr) {
    Ox::Print::instance().write(4, "OxTcpStream strTcpReceive(): no socket.\n");
    m_header[0] = m_header[1] = 0;
  }
  // The count must match the announced length, which also rules out a negative result.
  bool ok = count >= 0 && count == m_header[0];
  if (ok) {
    if (m_header[1] == -1) {
      ok = strCompressed(payload, static_cast<unsigned int>(count), ReceiveRatio);
    } else {
      // An empty message may come without a buffer, and a string must not be built from a null
      // pointer.
      str(std::string(payload != nullptr ? payload : "", std::size_t(count)));
      clear();
    }
  }
  // The receive call hands over the array, so it is released here on success and failure alike.
  delete[] payload;
  if (!ok) {
    // Drops whatever a failed receive or decompression left, so that old contents cannot pass for
    // a new message.
    str(std::string());
    clear();
  }
  m_error = !ok;
  return ok;
}

std::string OxTcpStream::strTcpReceiveReturnString() {
  strTcpReceive();
  return str();
}

int const* OxTcpStream::socketHeader() const { return m_header; }

bool OxTcpStream::emptyBufferFlag() const { return m_error; }
