#include "bench/transport/oxRawMessengerClient.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <sys/select.h>

#include <cstring>

OxRawMessengerClient::~OxRawMessengerClient() {
  if (m_display != nullptr) XCloseDisplay(m_display);
}

bool OxRawMessengerClient::open() {
  m_display = XOpenDisplay(nullptr);
  if (m_display == nullptr) return false;
  Window const root = DefaultRootWindow(m_display);
  m_window = XCreateSimpleWindow(m_display, root, 0, 0, 1, 1, 0, 0, 0);
  m_begin = XInternAtom(m_display, "SKYPECONTROLAPI_MESSAGE_BEGIN", False);
  m_message = XInternAtom(m_display, "SKYPECONTROLAPI_MESSAGE", False);
  Atom const instance = XInternAtom(m_display, "_SKYPE_INSTANCE", True);
  Atom type;
  int format;
  unsigned long items, after;
  unsigned char* property = nullptr;
  if (instance == 0 ||
      XGetWindowProperty(m_display, root, instance, 0, 1, False, XA_WINDOW, &type, &format, &items, &after,
                         &property) != Success ||
      items != 1)
    return false;
  m_client = *reinterpret_cast<Window*>(property);
  XFree(property);
  m_line.reserve(70000);
  return true;
}

void OxRawMessengerClient::send(std::string const& line) {
  XEvent event;
  std::memset(&event, 0, sizeof event);
  event.xclient.type = ClientMessage;
  event.xclient.display = m_display;
  event.xclient.window = m_window;
  event.xclient.message_type = m_begin;
  event.xclient.format = 8;
  std::size_t position = 0;
  while (position <= line.size()) {
    std::size_t const left = line.size() - position;
    std::size_t const n = left < 20 ? left : 20;
    std::memcpy(event.xclient.data.b, line.data() + position, n);
    if (n < 20) event.xclient.data.b[n] = '\0';
    XSendEvent(m_display, m_client, False, 0, &event);
    position += n < 20 ? n + 1 : 20;
    event.xclient.message_type = m_message;
  }
  XFlush(m_display);
}

void OxRawMessengerClient::waitFor(char const* wanted) {
  for (;;) {
    XEvent event;
    XNextEvent(m_display, &event);
    if (event.type != ClientMessage || event.xclient.format != 8) continue;
    std::size_t const n = strnlen(event.xclient.data.b, 20);
    m_line.append(event.xclient.data.b, n);
    if (n == 20) continue;
    bool const found = m_line == wanted;
    m_line.clear();
    if (found) return;
  }
}

void OxRawMessengerClient::drain(std::atomic<bool> const& stop) {
  int const fd = ConnectionNumber(m_display);
  while (!stop) {
    while (XPending(m_display) > 0) {
      XEvent event;
      XNextEvent(m_display, &event);
    }
    fd_set readable;
    FD_ZERO(&readable);
    FD_SET(fd, &readable);
    timeval wait{0, 2000};
    select(fd + 1, &readable, nullptr, nullptr, &wait);
  }
}

void OxRawMessengerClient::connect(std::string const& user) {
  send("#createapp CREATE APPLICATION app");
  waitFor("#createapp CREATE APPLICATION app");
  send("#connectapp ALTER APPLICATION app CONNECT " + user);
  std::string const streams = "APPLICATION app STREAMS " + user + ":1";
  waitFor(streams.c_str());
}
