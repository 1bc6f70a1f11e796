// Lines of the messenger client (one a line of the input) dispatched into a
// connected messenger transport over a stand-in session, no X: chunk counts,
// foreign streams and users, malformed READ and WRITE replies. Whatever came,
// nothing queued exceeds the receive cap, and the transport still takes a
// well-formed one-chunk message on its stream afterwards.

#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/support/oxFuzzSupport.h"
#include "tests/transport/messenger/oxRecordingSession.h"
#include "transport/messenger/oxSkype.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  OxFuzz::quietMessages();
  return 0;
}

namespace {

// One transport for the whole run: tearing one down waits for the client's
// replies, which the input may have made never come.
OxComm::Transports::Skype& connectedTransport() {
  static OxComm::Transports::Skype* const connected = [] {
    auto* session = new OxRecordingSession;
    session->script = oxClientAnswers;
    auto* t = new OxComm::Transports::Skype("bob", "app", session);
    if (!t->connect(1000)) OxFuzz::fail("the stand-in does not connect");
    return t;
  }();
  return *connected;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  OxComm::Transports::Skype& transport = connectedTransport();
  std::string const input(reinterpret_cast<char const*>(data), size);
  std::size_t start = 0;
  while (start <= input.size()) {
    std::size_t end = input.find('\n', start);
    if (end == std::string::npos) end = input.size();
    transport.sigHandler(input.substr(start, end - start));
    start = end + 1;
  }
  transport.sigHandler("APPLICATION app STREAMS bob:1");
  // The first may only end a message that the input left half received.
  transport.sigHandler("#read1 ALTER APPLICATION app READ bob:1 [0]ok");
  transport.sigHandler("#read2 ALTER APPLICATION app READ bob:1 [0]ok");
  std::string message;
  std::string last;
  while (transport.in_avail() > 0 && transport.read(message, 0)) {
    if (message.size() > OxComm::Transports::Skype::ReceiveCap) OxFuzz::fail("a message exceeds the cap");
    last = message;
  }
  if (last != "ok") OxFuzz::fail("a well-formed chunk is not taken after the input");
  return 0;
}
