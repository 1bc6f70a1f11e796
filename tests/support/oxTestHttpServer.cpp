/*
 * Answers HTTP requests with canned responses over plain sockets. The constructor binds and
 * listens, then one thread accepts connections and answers them in turn, so a slow client holds up
 * the next. Routes and the request log are shared with the test under m_mutex, which lets a route
 * be added or replaced while the server runs. The destructor sets m_stop and joins the thread
 * before closing the descriptors that thread uses.
 */
#include "tests/support/oxTestHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>

#include "tests/support/oxReservedPort.h"

namespace {

/// A socket bound to a free loopback port, and that port.
int bindLoopback(unsigned short& port) {
  int const fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the kernel choose; getsockname then tells which port it was.
  address.sin_port = 0;
  ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t length = sizeof address;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  port = ntohs(address.sin_port);
  return fd;
}

}  // namespace

OxTestHttpServer::OxTestHttpServer() {
  keepToLoopback();
  m_listener = bindLoopback(m_port);
  ::listen(m_listener, 8);
  m_thread = std::thread([this] { serve(); });
}

OxTestHttpServer::OxTestHttpServer(std::map<std::string, std::string> const& documents) : OxTestHttpServer() {
  for (auto const& document : documents) route(document.first, Route{200, document.second, false, true});
}

OxTestHttpServer::~OxTestHttpServer() {
  m_stop = true;
  m_thread.join();
  // Needs no lock: only the serving thread adds to m_held, and it has been joined.
  for (int fd : m_held) ::close(fd);
  ::close(m_listener);
}

void OxTestHttpServer::route(std::string const& path, Route const& route) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_routes[path] = route;
}

std::string OxTestHttpServer::url(std::string const& path) const {
  return "http://127.0.0.1:" + std::to_string(m_port) + path;
}

std::string OxTestHttpServer::lastTarget() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_lastTarget;
}

std::vector<std::string> OxTestHttpServer::requests() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_requests;
}

unsigned short OxTestHttpServer::unusedPort() { return oxReservedLoopbackPort(); }

void OxTestHttpServer::keepToLoopback() {
  for (char const* name : {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
    ::unsetenv(name);
  ::setenv("no_proxy", "*", 1);
}

void OxTestHttpServer::serve() {
  while (!m_stop) {
    pollfd p{m_listener, POLLIN, 0};
    // The 20 ms timeout bounds how long an idle server takes to notice m_stop.
    if (::poll(&p, 1, 20) != 1) continue;
    int const fd = ::accept(m_listener, nullptr, nullptr);
    if (fd >= 0) answer(fd);
  }
}

void OxTestHttpServer::answer(int fd) {
  std::string request;
  char buffer[4096];
  while (request.find("\r\n\r\n") == std::string::npos) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 2000) != 1) break;
    ssize_t const n = ::recv(fd, buffer, sizeof buffer, 0);
    if (n <= 0) break;
    request.append(buffer, std::size_t(n));
  }
  std::istringstream line(request);
  std::string method, target;
  line >> method >> target;
  // "/a?x=1" is looked up as "/a"; without a "?", find gives npos and the whole target is kept.
  std::string const path = target.substr(0, target.find('?'));
  Route r;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_lastTarget = target;
    m_requests.push_back(path);
    auto const found = m_routes.find(path);
    // Copied under the lock, so that the slow sending below runs without it.
    r = found != m_routes.end() ? found->second : Route{404, "no such route", false, true};
  }
  if (r.silent) {
    // The connection stays open and unanswered until the destructor closes it, so the client sees
    // a server that hangs, not one that hangs up.
    m_held.push_back(fd);
    return;
  }
  std::string response = "HTTP/1.1 " + std::to_string(r.status) + (r.status < 400 ? " OK" : " Not Found") +
                         "\r\nConnection: close\r\n";
  // Without this header the client can tell the end of the body only by the close.
  if (r.withLength) response += "Content-Length: " + std::to_string(r.body.size()) + "\r\n";
  response += "\r\n" + r.body;
  for (std::size_t done = 0; done < response.size();) {
    // One send may take just part of the response; MSG_NOSIGNAL turns a vanished client into an
    // error instead of a SIGPIPE that would end the test program.
    ssize_t const n = ::send(fd, response.data() + done, response.size() - done, MSG_NOSIGNAL);
    if (n <= 0) break;
    done += std::size_t(n);
  }
  ::close(fd);
}
