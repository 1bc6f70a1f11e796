#ifndef OX_TESTS_TRANSPORT_MESSENGER_OXRECORDINGSESSION_H
#define OX_TESTS_TRANSPORT_MESSENGER_OXRECORDINGSESSION_H

#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "transport/messenger/oxSkypeImplBase.h"

/// A messenger session without X: it records the commands it is given and
/// answers each with the lines `script` returns, delivered at once to the
/// transport's line callback. `log` (when set) receives "init", "deinit <ms>"
/// and "deleted", so that tests see the order of the teardown.
class OxRecordingSession : public OxComm::Transports::SkypeImplBase {
public:
  using Script = std::function<std::vector<std::string>(std::string const& command)>;

  explicit OxRecordingSession(std::vector<std::string>* log = nullptr) : m_log(log) {}
  ~OxRecordingSession() override { note("deleted"); }

  bool init(std::string const& name, long long, boost::function<void(std::string const&)> callback) override {
    note("init");
    m_initName = name;
    if (!initResult) return false;
    m_callback = callback;
    return true;
  }
  bool deinit(long long timeout) override {
    note("deinit " + std::to_string(timeout));
    m_callback.clear();
    return true;
  }
  bool sendToSkype(std::string const& command) override {
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      m_commands.push_back(command);
    }
    if (script)
      for (auto const& line : script(command)) deliver(line);
    return sendResult;
  }
  /// A line from the client, as the event thread would hand it over.
  void deliver(std::string const& line) {
    if (m_callback) m_callback(line);
  }
  std::vector<std::string> commands() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_commands;
  }
  void clearCommands() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_commands.clear();
  }
  std::string const& initName() const { return m_initName; }

  bool Attach() override { return true; }
  bool Detach() override { return true; }
  bool ProcessEvents() override { return false; }
  bool findResponse(long long, std::string const&) override { return true; }

  bool initResult = true;
  bool sendResult = true;
  Script script;

private:
  void note(std::string const& what) {
    if (m_log != nullptr) m_log->push_back(what);
  }

  std::vector<std::string>* m_log;
  mutable std::mutex m_mutex;
  std::vector<std::string> m_commands;
  std::string m_initName;
  boost::function<void(std::string const&)> m_callback;
};

/// Answers as the messenger client does for application `app` and user `bob`
/// with stream "bob:1": creates, connects, accepts every chunk and finishes
/// sending at once.
inline std::vector<std::string> oxClientAnswers(std::string const& command) {
  auto const id = command.substr(0, command.find(' '));
  if (command == "#createapp CREATE APPLICATION app") return {command};
  if (command == "#connectapp ALTER APPLICATION app CONNECT bob")
    return {command, "APPLICATION app CONNECTING bob", "APPLICATION app STREAMS bob:1"};
  if (command.rfind("#write", 0) == 0)
    return {id + " ALTER APPLICATION app WRITE bob:1", "APPLICATION app SENDING bob:1=10",
            "APPLICATION app SENDING "};
  if (command.find(" DATAGRAM ") != std::string::npos) return {"APPLICATION app SENDING "};
  if (command.rfind("#disconnect", 0) == 0) return {command, "APPLICATION app STREAMS "};
  if (command.rfind("#deleteapp", 0) == 0) return {command};
  return {};
}

#endif
