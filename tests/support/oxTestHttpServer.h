#ifndef OX_TESTS_SUPPORT_OXTESTHTTPSERVER_H
#define OX_TESTS_SUPPORT_OXTESTHTTPSERVER_H

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

/// A small HTTP server on a free port of 127.0.0.1, serving fixed routes from
/// its own thread, one request per connection, until destroyed. Paths without
/// a route get a 404. A route may never answer, or leave out the length header.
class OxTestHttpServer {
public:
  struct Route {
    int status = 200;
    std::string body;
    bool silent = false;
    bool withLength = true;
  };

  OxTestHttpServer();
  /// Serves each document under its path ("/a/b.xml") with status 200.
  explicit OxTestHttpServer(std::map<std::string, std::string> const& documents);
  ~OxTestHttpServer();
  OxTestHttpServer(OxTestHttpServer const&) = delete;
  OxTestHttpServer& operator=(OxTestHttpServer const&) = delete;

  void route(std::string const& path, Route const& route);

  /// "http://127.0.0.1:<port>" followed by the path (which starts with "/").
  std::string url(std::string const& path = std::string()) const;
  unsigned short port() const { return m_port; }

  /// The target of the last request, query included.
  std::string lastTarget() const;
  /// The paths of all requests so far, in order.
  std::vector<std::string> requests() const;

  /// A loopback port that nothing listens on, kept from other sockets while
  /// this program runs.
  static unsigned short unusedPort();
  /// Clears the proxy settings of this process, so that HTTP clients ask the
  /// loopback server itself whatever the host has set.
  static void keepToLoopback();

private:
  void serve();
  void answer(int fd);

  int m_listener = -1;
  unsigned short m_port = 0;
  std::atomic<bool> m_stop{false};
  mutable std::mutex m_mutex;
  std::map<std::string, Route> m_routes;
  std::string m_lastTarget;
  std::vector<std::string> m_requests;
  std::vector<int> m_held;
  std::thread m_thread;
};

#endif
