// A stand-in for the messenger desktop client, for the tests: it publishes
// its window in the "_SKYPE_INSTANCE" property of the root window of
// $DISPLAY, takes command lines from client messages (20-byte fragments, a
// zero byte ending a line), answers them with the client's lines and moves
// written chunks and datagrams to the peer: the other connected program when
// two are connected, else the writer itself. It prints "ready" once the
// window is published and runs until SIGTERM, when it withdraws the window.
//
// Faults on request:
//   --drop-write-replies N  the first N WRITE commands get no answer
//   --foreign               another user's connection, stream, read reply and
//                           datagram come along with the real ones
//   --lie                   the count of the first chunk delivered is one too high
//   --late-pongs MS         each PING is answered MS milliseconds late
//   --cut-after-pong        each PONG is followed by the first piece of a line
//                           that never ends

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <sys/select.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <string>
#include <thread>

namespace {

volatile std::sig_atomic_t g_stop = 0;

struct Program {
  std::string app;
  std::string user;    // the user it connected to
  std::string stream;  // its stream, named by that user
  std::string partial;
  std::deque<std::string> pending;  // chunks waiting for a READ
};

struct Fake {
  Display* display = nullptr;
  Window window = 0;
  Atom begin = 0, message = 0;
  std::map<Window, Program> programs;
  int dropWrites = 0;
  bool foreign = false;
  bool lie = false;
  int pongDelayMs = 0;
  bool cutAfterPong = false;

  /// The first client message of a line, before its bytes.
  XEvent beginEvent() const {
    XEvent event;
    std::memset(&event, 0, sizeof event);
    event.xclient.type = ClientMessage;
    event.xclient.display = display;
    event.xclient.window = window;
    event.xclient.message_type = begin;
    event.xclient.format = 8;
    return event;
  }

  void send(Window to, std::string const& line) {
    XEvent event = beginEvent();
    std::size_t position = 0;
    while (position <= line.size()) {
      std::size_t const left = line.size() - position;
      std::size_t const n = left < 20 ? left : 20;
      std::memcpy(event.xclient.data.b, line.data() + position, n);
      if (n < 20) event.xclient.data.b[n] = '\0';
      XSendEvent(display, to, False, 0, &event);
      position += n < 20 ? n + 1 : 20;
      event.xclient.message_type = message;
    }
  }

  /// One piece of a line, without the zero byte that would end it.
  void sendPiece(Window to, std::string const& text) {
    XEvent event = beginEvent();
    std::memcpy(event.xclient.data.b, text.data(), text.size() < 20 ? text.size() : 20);
    XSendEvent(display, to, False, 0, &event);
  }

  Window peerOf(Window from) {
    for (auto const& p : programs)
      if (p.first != from && !p.second.stream.empty()) return p.first;
    return from;
  }

  static bool starts(std::string const& text, std::string const& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
  }

  void handle(Window from, std::string const& line) {
    Program& p = programs[from];
    std::string const id = line.substr(0, line.find(' '));
    std::string const rest = line.find(' ') == std::string::npos ? "" : line.substr(line.find(' ') + 1);
    if (starts(rest, "NAME ")) return send(from, id + " OK");
    if (rest == "PROTOCOL 5") return send(from, line);
    if (rest == "PING") {
      std::this_thread::sleep_for(std::chrono::milliseconds(pongDelayMs));
      send(from, id + " PONG");
      if (cutAfterPong) sendPiece(from, "a line never finished");
      return;
    }
    if (starts(rest, "CREATE APPLICATION ")) {
      p.app = rest.substr(19);
      return send(from, line);
    }
    if (starts(rest, "DELETE APPLICATION ")) return send(from, line);
    std::string const alter = "ALTER APPLICATION " + p.app + " ";
    if (!starts(rest, alter)) return send(from, id + " ERROR 2 Unknown command");
    std::string const verb = rest.substr(alter.size());
    std::string const head = "APPLICATION " + p.app + " ";
    if (starts(verb, "CONNECT ")) {
      p.user = verb.substr(8);
      p.stream = p.user + ":1";
      send(from, line);
      if (foreign) send(from, head + "CONNECTING mallory");
      send(from, head + "CONNECTING " + p.user);
      send(from, head + "STREAMS " + (foreign ? p.stream + " mallory:9" : p.stream));
      return;
    }
    if (starts(verb, "DISCONNECT ")) {
      p.stream.clear();
      send(from, line);
      return send(from, head + "STREAMS ");
    }
    if (starts(verb, "WRITE ")) {
      if (dropWrites > 0) {
        --dropWrites;
        return;
      }
      std::string const afterStream = verb.substr(6 + p.stream.size());
      std::string chunk = afterStream.empty() ? "" : afterStream.substr(1);
      send(from, id + " " + alter + "WRITE " + p.stream);
      send(from, head + "SENDING " + p.stream + "=" + std::to_string(chunk.size()));
      send(from, head + "SENDING ");
      if (lie) {
        lie = false;
        std::size_t const close = chunk.find(']');
        chunk = "[" + std::to_string(std::strtoull(chunk.c_str() + 1, nullptr, 10) + 1) + chunk.substr(close);
      }
      Window const to = peerOf(from);
      Program& peer = programs[to];
      peer.pending.push_back(chunk);
      send(to, "APPLICATION " + peer.app + " RECEIVED " + peer.stream + "=" + std::to_string(chunk.size()));
      return;
    }
    if (starts(verb, "READ ")) {
      if (foreign) send(from, id + " " + alter + "READ mallory:9 [0]evil");
      if (p.pending.empty()) return send(from, head + "RECEIVED ");
      std::string const chunk = p.pending.front();
      p.pending.pop_front();
      send(from, id + " " + alter + "READ " + p.stream + " " + chunk);
      send(from, head + "RECEIVED " +
                     (p.pending.empty() ? "" : p.stream + "=" + std::to_string(p.pending.front().size())));
      return;
    }
    if (starts(verb, "DATAGRAM ")) {
      std::string const afterStream = verb.substr(9 + p.stream.size());
      std::string const data = afterStream.empty() ? "" : afterStream.substr(1);
      send(from, id + " " + alter + "DATAGRAM " + p.stream);
      send(from, head + "SENDING ");
      Window const to = peerOf(from);
      if (foreign) send(to, "APPLICATION " + programs[to].app + " DATAGRAM mallory:9 evil");
      send(to, "APPLICATION " + programs[to].app + " DATAGRAM " + programs[to].stream + " " + data);
      return;
    }
    send(from, id + " ERROR 2 Unknown command");
  }
};

void stop(int) { g_stop = 1; }

}  // namespace

int main(int argc, char** argv) {
  Fake fake;
  for (int i = 1; i < argc; ++i) {
    std::string const option = argv[i];
    if (option == "--drop-write-replies" && i + 1 < argc) fake.dropWrites = std::atoi(argv[++i]);
    if (option == "--foreign") fake.foreign = true;
    if (option == "--lie") fake.lie = true;
    if (option == "--cut-after-pong") fake.cutAfterPong = true;
    if (option == "--late-pongs" && i + 1 < argc) fake.pongDelayMs = std::atoi(argv[++i]);
  }
  std::signal(SIGTERM, stop);
  fake.display = XOpenDisplay(nullptr);
  if (fake.display == nullptr) return 1;
  Window const root = DefaultRootWindow(fake.display);
  fake.window = XCreateSimpleWindow(fake.display, root, 0, 0, 1, 1, 0, 0, 0);
  fake.begin = XInternAtom(fake.display, "SKYPECONTROLAPI_MESSAGE_BEGIN", False);
  fake.message = XInternAtom(fake.display, "SKYPECONTROLAPI_MESSAGE", False);
  Atom const instance = XInternAtom(fake.display, "_SKYPE_INSTANCE", False);
  XChangeProperty(fake.display, root, instance, XA_WINDOW, 32, PropModeReplace,
                  reinterpret_cast<unsigned char const*>(&fake.window), 1);
  XSync(fake.display, False);
  std::printf("ready\n");
  std::fflush(stdout);
  int const fd = ConnectionNumber(fake.display);
  while (!g_stop) {
    if (XPending(fake.display) == 0) {
      fd_set readable;
      FD_ZERO(&readable);
      FD_SET(fd, &readable);
      timeval wait{0, 20000};
      select(fd + 1, &readable, nullptr, nullptr, &wait);
      continue;
    }
    XEvent event;
    XNextEvent(fake.display, &event);
    if (event.type != ClientMessage || event.xclient.format != 8 ||
        (event.xclient.message_type != fake.begin && event.xclient.message_type != fake.message))
      continue;
    Program& program = fake.programs[event.xclient.window];
    std::size_t const n = strnlen(event.xclient.data.b, 20);
    program.partial.append(event.xclient.data.b, n);
    if (n == 20) continue;
    std::string const line = program.partial;
    program.partial.clear();
    fake.handle(event.xclient.window, line);
    XFlush(fake.display);
  }
  XDeleteProperty(fake.display, root, instance);
  XDestroyWindow(fake.display, fake.window);
  XCloseDisplay(fake.display);
  return 0;
}
