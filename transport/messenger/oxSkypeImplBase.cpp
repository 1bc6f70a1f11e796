#include "transport/messenger/oxSkypeImplBase.h"

#include <system_error>

#include "foundCore/oxPrint.h"

namespace OxComm {
namespace Transports {

namespace {
// Slot groups of the line signal: the handshake's store first, then the owner.
constexpr int HandshakeGroup = 0;
constexpr int OwnerGroup = 1;
}  // namespace

SkypeImplBase::SkypeImplBase() : m_lastSendTime(Clock::now().time_since_epoch().count()) {}

// The derived session stops the thread; the base alone only releases it.
SkypeImplBase::~SkypeImplBase() {
  if (m_thread != nullptr && m_thread->joinable()) m_thread->detach();
  delete m_thread;
}

bool SkypeImplBase::init(std::string const& name, long long timeout,
                         boost::function<void(std::string const&)> callback) {
  m_name = name;
  m_timeout = timeout;
  // An earlier init left its event thread and callback (a start that
  // failed, or a session that runs): they end as deinit ends them, so that
  // one thread and one callback serve the new session.
  if (m_thread != nullptr) deinit(m_deinitTimeout);
  if (m_stop && m_thread == nullptr) {
    // Stopped by deinit: the session starts afresh, as at its first init,
    // without the replies of the earlier handshake.
    m_stop = false;
    std::string stale;
    while (m_responses.getRec(stale, 0)) {
    }
  }
  {
    // A failed start leaves its reply store connected; the new handshake
    // connects its own, so that store goes, or every failed start would add
    // one more copy of each line.
    std::lock_guard<std::mutex> lock(m_callbackMutex);
    m_signal.disconnect(HandshakeGroup);
  }
  if (!initializeSkype()) return false;
  std::lock_guard<std::mutex> lock(m_callbackMutex);
  return m_signal.connect(OwnerGroup, callback, boost::signals2::at_back).connected();
}

bool SkypeImplBase::initializeSkype() {
  {
    std::lock_guard<std::mutex> lock(m_callbackMutex);
    auto const store = [this](std::string const& line) { storeResponse(line); };
    if (!m_signal.connect(HandshakeGroup, store).connected()) return false;
  }
  if (!startEventLoop()) return false;
  if (!m_attached.timedWaitForVal(true, m_timeout)) return false;
  struct Step {
    char const* command;
    char const* reply;
  };
  Step const steps[] = {{"#1 NAME ", "#1 OK"}, {"#2 PROTOCOL 5", "#2 PROTOCOL 5"}, {"#3 PING", "#3 PONG"}};
  for (Step const& step : steps) {
    std::string command = step.command;
    if (&step == &steps[0]) command += m_name;
    if (!sendToSkype(command) || !findResponse(m_timeout, step.reply)) return false;
  }
  std::lock_guard<std::mutex> lock(m_callbackMutex);
  m_signal.disconnect(HandshakeGroup);
  return true;
}

bool SkypeImplBase::startEventLoop() {
  try {
    m_thread = new std::thread([this] { eventLoop(); });
  } catch (std::system_error const&) {
    m_thread = nullptr;
  }
  if (m_thread == nullptr) {
    Ox::Print::instance().write(5, "new failed for boost thread\n");
    return false;
  }
  return true;
}

void SkypeImplBase::eventLoop() {
  if (!Attach()) {
    Ox::Print::instance().write(5, "Failed to attach to local skype client\n");
    m_stop = true;
  }
  while (!m_stop) {
    if (!ProcessEvents()) keepAlive();
  }
}

bool SkypeImplBase::deinit(long long timeout) {
  m_stop = true;
  m_sending.timedWaitForVal(false, timeout);
  m_receiving.timedWaitForVal(false, timeout);
  bool result = true;
  if (m_thread != nullptr) {
    if (m_thread->joinable()) m_thread->join();
    delete m_thread;
    m_thread = nullptr;
  }
  if (m_attached.get()) result = Detach();
  std::lock_guard<std::mutex> lock(m_callbackMutex);
  m_signal.disconnect(OwnerGroup);
  return result;
}

void SkypeImplBase::keepAlive() {
  if (m_sending.get() || m_receiving.get()) return;
  auto const silence = Clock::now() - Clock::time_point(Clock::duration(m_lastSendTime.load()));
  if (std::chrono::duration_cast<std::chrono::microseconds>(silence).count() <= m_keepAliveInterval) return;
  // The answer is not awaited: waiting here would hold back every line that
  // arrives meanwhile, and the ping only keeps the channel busy.
  sendToSkype("#5 PING");
}

void SkypeImplBase::storeResponse(std::string const& line) {
  if (!line.empty()) m_responses.add(line);
}

void SkypeImplBase::updateSendTime() { m_lastSendTime = Clock::now().time_since_epoch().count(); }

void SkypeImplBase::emitLine(std::string const& line) {
  std::lock_guard<std::mutex> lock(m_callbackMutex);
  m_signal(line);
}

}  // namespace Transports
}  // namespace OxComm
