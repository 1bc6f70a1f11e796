#include "transport/messenger/oxSkype.h"

#include <cstdint>
#include <iostream>

#include "foundCore/oxDeadline.h"
#include "foundCore/oxPrint.h"
#include "transport/messenger/oxSkypeFactory.h"
#include "transport/messenger/oxSkypeImplBase.h"

namespace OxComm {
namespace Transports {

namespace {

constexpr std::size_t NameWarningLength = 32;
constexpr long long TeardownTimeoutMs = 1000;
constexpr int SubscriberGroup = 2;

template <typename T>
void assign(Ox::oxWatchedVar<T>& variable, T value) {
  variable = Ox::oxWatchedVar<T>(value);
}

bool isSafeName(std::string const& name) {
  if (name.empty()) return false;
  for (char const c : name) {
    bool const letterOrDigit = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (!letterOrDigit && c != '_' && c != '.' && c != '-') return false;
  }
  return true;
}

/// `text` as a pattern that matches exactly it.
std::string escaped(std::string const& text) {
  std::string out;
  for (char const c : text) {
    if (std::string(".[]{}()\\*+?|^$").find(c) != std::string::npos) out += '\\';
    out += c;
  }
  return out;
}

/// The words of `text` split at single blanks, empty ones left out.
template <typename F>
void forEachWord(std::string const& text, F f) {
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find(' ', start);
    if (end == std::string::npos) end = text.size();
    if (end > start) f(text.substr(start, end - start));
    start = end + 1;
  }
}

}  // namespace

Skype::Skype(std::string const& userId, std::string const& appName)
    : Protocol(), Tcp("127.0.0.1", 9999), Udp(8888), SkypeT(userId, appName) {
  construct();
  if (!m_namesValid) return;
  std::lock_guard<std::mutex> lock(m_implMutex);
  m_impl = SkypeFactory::create();
}

Skype::Skype(std::string const& userId, std::string const& appName, SkypeImplBase* session)
    : Protocol(), Tcp("127.0.0.1", 9999), Udp(8888), SkypeT(userId, appName) {
  construct();
  std::lock_guard<std::mutex> lock(m_implMutex);
  m_impl = session;
}

void Skype::construct() {
  m_namesValid = isSafeName(m_appName) && isSafeName(m_userId);
  if (!m_namesValid)
    Ox::Print::instance().write(5,
                                "Refusing application name \"%s\" or user id \"%s\": only letters, digits, "
                                "\"_\", \".\" and \"-\" are allowed\n",
                                m_appName.c_str(), m_userId.c_str());
  if (m_appName.size() > NameWarningLength)
    Ox::Print::instance().write(4, "Length %u for application name %s exceeds allowd max %u\n",
                                static_cast<unsigned>(m_appName.size()), m_appName.c_str(),
                                static_cast<unsigned>(NameWarningLength));
  assign(m_readStatus, ReadIdle);
  assign(m_sendStatus, SendFinished);
  assign(m_writeStatus, WritePending);
  m_readPrefix = "ALTER APPLICATION " + m_appName + " READ";
  init();
}

Skype::~Skype() {
  m_datagramSignal.disconnect(SubscriberGroup);
  disconnect(TeardownTimeoutMs);
  SkypeImplBase* session = nullptr;
  {
    std::lock_guard<std::mutex> lock(m_implMutex);
    session = m_impl;
    m_impl = nullptr;
  }
  // Deleted outside the lock: a session whose start failed still runs its
  // event thread, whose handlers may be waiting for that lock.
  delete session;
  std::lock_guard<std::mutex> lock(m_implMutex);
  m_regexMap.clear();
  m_handlerMap.clear();
}

bool Skype::init() {
  std::string const n = escaped(m_appName);
  std::string const application = "^APPLICATION\\s*" + n + "\\s*";
  // "#read(.*)\s*(.*)ALTER..." would match the same lines, but backtracks
  // quadratically: a long line without the words throws out of the matcher.
  struct Entry {
    EventTypes event;
    std::string pattern;
    void (Skype::*handler)(std::string const&);
  };
  try {
    Entry const entries[] = {
        {ReadEvent, "^#read.*ALTER APPLICATION " + n + " READ.*", &Skype::onRead},
        {WriteEvent, "^#write.*ALTER APPLICATION " + n + " WRITE.*", &Skype::onWrite},
        {DatagramEvent, application + "DATAGRAM\\s*(.*)$", &Skype::onDatagram},
        {ReceivedEvent, application + "RECEIVED\\s*(.*)$", &Skype::onReceived},
        {StreamsEvent, application + "STREAMS\\s*(.*)$", &Skype::onStream},
        {ConnectingEvent, application + "CONNECTING(.*)$", &Skype::onConnected},
        {DisconnectEvent, "^#disconnect\\s*ALTER APPLICATION " + n + "\\s*DISCONNECT(.*)$",
         &Skype::onDisconnected},
        {CreateEvent, "^#createapp\\s*(.*)$", &Skype::onCreate},
        {DeleteEvent, "^#deleteapp\\s*(.*)$", &Skype::onDelete},
        {SendingEvent, "APPLICATION " + n + " SENDING\\s(.*)", &Skype::onSending},
        {GenericEvent, "", &Skype::onGeneric},
    };
    for (Entry const& entry : entries) {
      m_regexMap[entry.event] = boost::regex(entry.pattern);
      auto const handler = entry.handler;
      m_handlerMap[entry.event] = [this, handler](std::string const& line) { (this->*handler)(line); };
    }
    m_createError = boost::regex("^#createapp ERROR(.*)$");
    m_deleteEcho = boost::regex("^#deleteapp DELETE APPLICATION " + n);
  } catch (std::exception const&) {
    Ox::Print::instance().write(5, "Caught exception building regular expression maps\n");
    return false;
  }
  return true;
}

std::string Skype::getNextCommandID() {
  static std::mutex cmdCounter_mutex;
  static std::uint32_t cmdCounter = 100;
  std::lock_guard<std::mutex> lock(cmdCounter_mutex);
  return std::to_string(++cmdCounter);
}

bool Skype::sendCommand(std::string const& line) {
  if (!m_implInitialized) return false;
  std::lock_guard<std::mutex> lock(m_implMutex);
  return m_impl != nullptr && m_impl->sendToSkype(line);
}

void Skype::sigHandler(std::string line) { dispatch(line); }

void Skype::dispatch(std::string const& line) {
  static std::mutex handler_mutex;
  std::lock_guard<std::mutex> lock(handler_mutex);
  for (auto const& entry : m_regexMap) {
    bool matched = false;
    try {
      // Into results kept between lines, so that a line costs no allocation.
      matched = boost::regex_match(line, m_lineMatch, entry.second);
    } catch (std::exception const&) {
      // The matcher gives up on lines too costly to match; they are not ours.
      Ox::Print::instance().write(5, "Dropping a line of %u bytes too costly to match\n",
                                  static_cast<unsigned>(line.size()));
      return;
    }
    if (!matched) continue;
    auto const handler = m_handlerMap.find(entry.first);
    if (handler == m_handlerMap.end())
      Ox::Print::instance().write(5, "No function registered to handle event %d\n", entry.first);
    else
      handler->second(line);
    return;
  }
}

namespace {

/// What the token iterator gives for a single blank: the piece after the
/// last blank, or, when the text ends with a blank, the piece before it.
std::string lastTokenAtBlanks(std::string const& text) {
  std::size_t const last = text.rfind(' ');
  if (last == std::string::npos) return text;
  if (last + 1 < text.size()) return text.substr(last + 1);
  if (last == 0) return std::string();
  std::size_t const previous = text.rfind(' ', last - 1);
  std::size_t const start = previous == std::string::npos ? 0 : previous + 1;
  return text.substr(start, last - start);
}

}  // namespace

std::string Skype::getLastToken(std::string const& text, std::string const& pattern) const {
  if (pattern == " ") return lastTokenAtBlanks(text);
  std::string result;
  try {
    boost::regex const separator(pattern);
    boost::sregex_token_iterator piece(text.begin(), text.end(), separator, -1);
    for (boost::sregex_token_iterator const end; piece != end; ++piece) result = piece->str();
  } catch (std::exception const&) {
    Ox::Print::instance().write(5, "getLastToken Caught exception\n");
  }
  return result;
}

std::string Skype::lastToken(std::string const& line) const { return getLastToken(line, " "); }

bool Skype::isOwnStream(std::string const& stream) const {
  if (stream.size() <= m_userId.size() + 1 || stream.compare(0, m_userId.size(), m_userId) != 0 ||
      stream[m_userId.size()] != ':')
    return false;
  return stream.find_first_not_of("0123456789", m_userId.size() + 1) == std::string::npos;
}

std::string Skype::streamName() const {
  std::lock_guard<std::mutex> lock(m_streamMutex);
  return m_streamName;
}

bool Skype::connect(long long timeout) {
  if (!m_namesValid) {
    Ox::Print::instance().write(5, "Cannot connect: the application name or the user id was refused\n");
    return false;
  }
  if (m_impl == nullptr) {
    Ox::Print::instance().write(5, "pointer to skype impl is NULL!\n");
    return false;
  }
  if (m_haveStream.get()) return true;
  if (!m_implInitialized) {
    m_implInitialized = m_impl->init(m_appName, timeout, [this](std::string const& line) { dispatch(line); });
    if (!m_implInitialized) return false;
  }
  if (!isCreated()) ap2ap_Create(timeout);
  if (!isAppConnected()) ap2ap_Connect(timeout);
  if (!m_haveStream.timedWaitForVal(true, timeout))
    Ox::Print::instance().write(5, "Failed to connect stream before timeout of %d ms\n",
                                Ox::milliseconds32(timeout));
  return m_haveStream.get();
}

bool Skype::disconnect(long long timeout) {
  Ox::Print::instance().write(4, "Disconnecting with timeout %dms\n", Ox::milliseconds32(timeout));
  if (isAppConnected()) ap2ap_Disconnect(timeout);
  // A deleted application is connected to nobody. Without a stream no
  // disconnect was sent, so no reply lowers the flag; left raised, it would
  // keep every later connect from connecting the application again.
  if (isCreated() && ap2ap_Delete(timeout)) assign(m_appConnected, false);
  if (m_implInitialized && m_impl != nullptr && m_impl->deinit(timeout)) m_implInitialized = false;
  m_haveStream.timedWaitForVal(false, timeout);
  return !haveStream();
}

bool Skype::isConnected() const { return haveStream(); }
bool Skype::isCreated() const { return m_created.get(); }
bool Skype::isAppConnected() const { return m_appConnected.get(); }
bool Skype::haveStream() const { return m_haveStream.get(); }
bool Skype::isSendFinished() const { return m_sendStatus.get() == SendFinished; }

bool Skype::subscribe(boost::function<void(std::string const&)> callback) {
  try {
    m_datagramSignal.connect(SubscriberGroup, callback, boost::signals2::at_back);
  } catch (std::exception const&) {
    Ox::Print::instance().write(5, "Caught exception calling connect() for subscriiber callback function\n");
    return false;
  }
  return true;
}

bool Skype::ap2ap_Create(long long timeout) {
  if (!sendCommand("#createapp CREATE APPLICATION " + m_appName)) return false;
  if (!m_created.timedWaitForVal(true, timeout)) {
    Ox::Print::instance().write(4, "ap2ap_Create failed: timedWait\n");
    return false;
  }
  return true;
}

bool Skype::ap2ap_Connect(long long timeout) {
  if (!sendCommand("#connectapp ALTER APPLICATION " + m_appName + " CONNECT " + m_userId)) return false;
  if (!m_appConnected.timedWaitForVal(true, timeout)) {
    Ox::Print::instance().write(5, "ap2ap_Connect failed: timedWait\n");
    return false;
  }
  return true;
}

bool Skype::ap2ap_Disconnect(long long timeout) {
  if (!haveStream()) return true;
  if (!sendCommand("#disconnect ALTER APPLICATION " + m_appName + " DISCONNECT " + streamName()))
    return false;
  return m_appConnected.timedWaitForVal(false, timeout);
}

bool Skype::ap2ap_Delete(long long timeout) {
  if (!sendCommand("#deleteapp DELETE APPLICATION " + m_appName)) return false;
  return m_created.timedWaitForVal(false, timeout);
}

void Skype::onCreate(std::string const& line) { assign(m_created, !boost::regex_match(line, m_createError)); }

void Skype::onDelete(std::string const& line) { assign(m_created, !boost::regex_match(line, m_deleteEcho)); }

void Skype::onConnected(std::string const& line) {
  // Only a connection to our own user counts; the client reports those of
  // every application of the same name.
  boost::smatch match;
  std::string user;
  if (boost::regex_match(line, match, m_regexMap[ConnectingEvent]))
    forEachWord(match.str(1), [&](std::string const& w) { user = w; });
  if (user != m_userId) {
    Ox::Print::instance().write(5, "Ignoring a connection of user \"%s\"\n", user.c_str());
    return;
  }
  assign(m_appConnected, true);
}

void Skype::onDisconnected(std::string const&) { assign(m_appConnected, false); }

void Skype::onStream(std::string const& line) {
  boost::smatch match;
  if (!boost::regex_match(line, match, m_regexMap[StreamsEvent])) return;
  std::string current;
  forEachWord(match.str(1), [&](std::string const& stream) {
    if (isOwnStream(stream))
      current = stream;
    else
      Ox::Print::instance().write(5, "Ignoring stream \"%s\" of another user\n", stream.c_str());
  });
  {
    std::lock_guard<std::mutex> lock(m_streamMutex);
    m_streamName = current.empty() ? "None" : current;
  }
  assign(m_haveStream, !current.empty());
}

void Skype::onGeneric(std::string const&) {}

bool Skype::hasEmbedded0x00(std::string const& s) const { return s.find('\0') != std::string::npos; }

}  // namespace Transports
}  // namespace OxComm
