#ifndef OX_BENCH_TRANSPORT_OXRAWMESSENGERCLIENT_H
#define OX_BENCH_TRANSPORT_OXRAWMESSENGERCLIENT_H

#include <atomic>
#include <string>

struct _XDisplay;

/// A plain Xlib program talking to the messenger client on $DISPLAY: its own
/// display connection and window, lines cut into 20-byte client messages.
/// Xlib stays out of this header, whose macros clash with the transport's
/// event names.
class OxRawMessengerClient {
public:
  OxRawMessengerClient() = default;
  ~OxRawMessengerClient();
  OxRawMessengerClient(OxRawMessengerClient const&) = delete;
  OxRawMessengerClient& operator=(OxRawMessengerClient const&) = delete;

  /// False when there is no display or no client window.
  bool open();
  void send(std::string const& line);
  /// Reads lines until one equals `wanted`.
  void waitFor(char const* wanted);
  /// Drains the queue until `stop` is set.
  void drain(std::atomic<bool> const& stop);
  /// Creates application "app" and connects it to `user`.
  void connect(std::string const& user);

private:
  _XDisplay* m_display = nullptr;
  unsigned long m_window = 0;
  unsigned long m_client = 0;
  unsigned long m_begin = 0;
  unsigned long m_message = 0;
  std::string m_line;
};

#endif
