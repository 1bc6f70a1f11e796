// The data path of the messenger transport: messages in chunks, their
// reassembly, datagrams, and the handlers of the stream's notifications.

#include <iostream>

#include "foundCore/oxDeadline.h"
#include "foundCore/oxPrint.h"
#include "transport/messenger/oxSkype.h"

namespace OxComm {
namespace Transports {

namespace {

template <typename T>
void assign(Ox::oxWatchedVar<T>& variable, T value) {
  variable = Ox::oxWatchedVar<T>(value);
}

void print(char const* text) { Ox::Print::instance().write(5, "%s", text); }

}  // namespace

bool Skype::write(std::string const& message, long long timeout) {
  if (!haveStream()) {
    print("No stream or instance id to write to\n");
    return false;
  }
  if (m_writeFilters.empty()) return ap2ap_Write(message, timeout);
  std::string filtered;
  filtered.reserve(message.size());
  if (!applyWriteFilters(message, filtered)) {
    print("applyWriteFilters failed\n");
    return false;
  }
  return ap2ap_Write(filtered, timeout);
}

bool Skype::datagram(std::string const& data, long long timeout) {
  if (!haveStream()) {
    print("No stream or instance id to write to\n");
    return false;
  }
  if (m_writeFilters.empty()) return ap2ap_Datagram(data, timeout);
  std::string filtered;
  filtered.reserve(data.size());
  if (!applyWriteFilters(data, filtered)) {
    print("applyWriteFilters failed\n");
    return false;
  }
  return ap2ap_Datagram(filtered, timeout);
}

bool Skype::ap2ap_Write(std::string const& message, long long timeout) {
  if (hasEmbedded0x00(message)) {
    print("ap2ap_Write: embedded NULLS not allowed\n");
    return false;
  }
  if (message.empty()) return true;
  std::lock_guard<std::mutex> lock(m_sendMutex);
  std::string& prefix = m_commandPrefix;
  prefix.assign("#write").append(getNextCommandID()).append(": ALTER APPLICATION ").append(m_appName);
  prefix.append(" WRITE ").append(streamName()).append(" ");
  std::string& command = m_command;
  std::size_t remaining = message.size();
  std::size_t offset = 0;
  for (;;) {
    assign(m_sendStatus, SendStarted);
    std::size_t const length = remaining < ChunkPayload ? remaining : ChunkPayload;
    remaining -= length;
    command.assign(prefix);
    command += '[';
    command += std::to_string(remaining);
    command += ']';
    command.append(message, offset, length);
    assign(m_writeStatus, WritePending);
    if (!sendCommand(command)) {
      print("ap2ap_Write failed: sendCommand\n");
      return false;
    }
    if (!m_writeStatus.timedWaitForVal(WriteAccepted, timeout)) {
      print("ap2ap_Write failed: timedWait on writeAccepted\n");
      return false;
    }
    if (!m_sendStatus.timedWaitForVal(SendFinished, timeout)) {
      Ox::Print::instance().write(5, "ap2ap_Write failed: timedout after %dms waiting for sendFinished\n",
                                  Ox::milliseconds32(timeout));
      return false;
    }
    if (remaining == 0) return true;
    offset += length;
  }
}

bool Skype::ap2ap_Datagram(std::string const& data, long long timeout) {
  if (hasEmbedded0x00(data)) {
    print("embedded NULLS not allowed\n");
    return false;
  }
  std::lock_guard<std::mutex> lock(m_sendMutex);
  std::string& command = m_command;
  command.assign("#").append(getNextCommandID()).append(" ALTER APPLICATION ").append(m_appName);
  command.append(" DATAGRAM ").append(streamName()).append(" ").append(data);
  if (command.size() > DatagramCommandMax) {
    Ox::Print::instance().write(5, "datagram size %u exceeds allowed max %u\n",
                                static_cast<unsigned>(command.size()),
                                static_cast<unsigned>(DatagramCommandMax));
    return false;
  }
  assign(m_sendStatus, SendStarted);
  if (!sendCommand(command)) {
    print("ap2ap_Datagram failed: sendCommand\n");
    return false;
  }
  if (!m_sendStatus.timedWaitForVal(SendFinished, timeout)) {
    print("ap2ap_Datagram failed: timedWait\n");
    return false;
  }
  return true;
}

void Skype::onWrite(std::string const& line) {
  assign(m_writeStatus, lastToken(line) == streamName() ? WriteAccepted : WritePending);
}

void Skype::onSending(std::string const& line) {
  assign(m_sendStatus, lastToken(line) == "SENDING" ? SendFinished : SendInProgress);
}

void Skype::onReceived(std::string const& line) {
  if (lastToken(line) == "RECEIVED") {
    assign(m_readStatus, ReadIdle);
    return;
  }
  if (!ap2ap_Read()) print("ap2ap_Read() failed\n");
}

bool Skype::ap2ap_Read() {
  if (!haveStream()) {
    print("Not connected... cannot read\n");
    return false;
  }
  std::string const command =
      "#read" + getNextCommandID() + " ALTER APPLICATION " + m_appName + " READ " + streamName();
  assign(m_readStatus, ReadPending);
  bool const sent = sendCommand(command);
  if (!sent) print("ap2ap_Read failed: sendCommand\n");
  return sent;
}

void Skype::dropPartial() {
  m_readBuffer = std::string();
  m_readExpected = 0;
  m_reassembling = false;
}

void Skype::onRead(std::string const& line) {
  std::lock_guard<std::mutex> lock(m_readMutex);
  // The reply reads "... READ <stream> [<count>]<payload>": a chunk of a
  // stream other than ours, or one that does not continue the message under
  // reassembly, ends that message.
  std::size_t const prefix = line.find(m_readPrefix);
  std::size_t streamStart = prefix == std::string::npos ? line.size() : prefix + m_readPrefix.size();
  if (streamStart < line.size() && line[streamStart] == ' ') ++streamStart;
  std::size_t streamEnd = line.find(' ', streamStart);
  if (streamEnd == std::string::npos) streamEnd = line.size();
  std::string const stream = line.substr(streamStart, streamEnd - streamStart);
  std::string const current = streamName();
  if (stream != current) {
    Ox::Print::instance().write(5, "Dropping a read of stream \"%s\": the current stream is \"%s\"\n",
                                stream.c_str(), current.c_str());
    dropPartial();
    return;
  }
  std::size_t const open = line.find('[', streamEnd);
  std::size_t const close = line.find(']', streamEnd);
  if (open == std::string::npos || close == std::string::npos || open > close) {
    print("Foreign read.... expected a chunk but found otherwise...dropping the data\n");
    std::cerr << "Dropping foreign read [" << line << "]" << std::endl;
    return;
  }
  std::size_t digit = line.find_first_not_of(" \t\n\v\f\r", open + 1);
  if (digit >= close || line[digit] < '0' || line[digit] > '9') {
    print("malformed chunk data\n");
    return;
  }
  std::size_t count = 0;
  for (; digit < close && line[digit] >= '0' && line[digit] <= '9'; ++digit) {
    count = count * 10 + static_cast<std::size_t>(line[digit] - '0');
    if (count > ReceiveCap) {
      Ox::Print::instance().write(5, "A chunk announces more than %u bytes: dropping the message\n",
                                  static_cast<unsigned>(ReceiveCap));
      dropPartial();
      return;
    }
  }
  std::size_t const payload = line.size() - close - 1;
  if (m_reassembling && (payload > m_readExpected || count != m_readExpected - payload)) {
    Ox::Print::instance().write(5,
                                "A chunk of %u bytes announcing %u more does not follow one announcing %u: "
                                "dropping the message\n",
                                static_cast<unsigned>(payload), static_cast<unsigned>(count),
                                static_cast<unsigned>(m_readExpected));
    dropPartial();
    return;
  }
  if (!m_reassembling) m_readBuffer.reserve(payload + count);
  m_readBuffer.append(line, close + 1, payload);
  m_readExpected = count;
  m_reassembling = true;
  if (count != 0) return;
  if (m_queuedBytes + m_readBuffer.size() > ReceiveCap) {
    Ox::Print::instance().write(5, "The receive queue is full: dropping a message of %u bytes\n",
                                static_cast<unsigned>(m_readBuffer.size()));
  } else {
    m_queuedBytes += m_readBuffer.size();
    m_readQueue.add(m_readBuffer);
  }
  dropPartial();
}

bool Skype::read(std::string& message, long long timeout) {
  if (!haveStream()) {
    print("No stream or instance id to read from\n");
    return false;
  }
  std::string taken;
  if (!m_readQueue.getRec(taken, timeout)) {
    print("getRec failed\n");
    return false;
  }
  m_queuedBytes -= taken.size();
  if (m_readFilters.empty()) {
    message.swap(taken);
    return true;
  }
  if (!applyReadFilters(taken, message)) {
    print("applyReadFilters failed\n");
    return false;
  }
  return true;
}

int Skype::in_avail() { return m_readQueue.in_avail(); }

void Skype::onDatagram(std::string const& line) {
  boost::smatch match;
  if (!boost::regex_match(line, match, m_regexMap[DatagramEvent])) return;
  // "<stream> <data>": datagrams of other streams are not ours.
  std::string const rest = match.str(1);
  std::size_t const blank = rest.find(' ');
  std::string const stream = rest.substr(0, blank);
  if (stream != streamName()) {
    Ox::Print::instance().write(5, "Ignoring a datagram of stream \"%s\"\n", stream.c_str());
    return;
  }
  std::string const data = blank == std::string::npos ? std::string() : rest.substr(blank + 1);
  if (m_readFilters.empty()) {
    m_datagramSignal(data);
    return;
  }
  std::string filtered;
  if (!applyReadFilters(data, filtered)) {
    print("applyReadFilters failed\n");
    return;
  }
  m_datagramSignal(filtered);
}

}  // namespace Transports
}  // namespace OxComm
