#include "transport/messenger/oxSkypeX11Impl.h"

#include <X11/Xatom.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <exception>

#include "foundCore/oxDeadline.h"
#include "foundCore/oxPrint.h"
#include "foundCore/oxSleep.h"
#include "foundCore/oxXErrorTrap.h"

namespace OxComm {
namespace Transports {

namespace {
constexpr long SelectedEventMask = 33;
constexpr int AttachPollMs = 100;

void setFlag(Ox::oxWatchedVar<bool>& flag, bool value) { flag = Ox::oxWatchedVar<bool>(value); }
}  // namespace

SkypeX11Impl::SkypeX11Impl() { std::memset(&m_event, 0, sizeof m_event); }

SkypeX11Impl::~SkypeX11Impl() { deinit(m_deinitTimeout); }

bool SkypeX11Impl::sendToSkype(std::string const& command) {
  if (command.empty() || !m_attached.get() || m_stop) return false;
  setFlag(m_sending, true);
  bool result = false;
  try {
    XEvent event;
    std::memset(&event, 0, sizeof event);
    event.xclient.type = ClientMessage;
    event.xclient.display = m_display;
    event.xclient.window = m_dummyWindow;
    event.xclient.message_type = m_messageBegin;
    event.xclient.format = 8;
    std::lock_guard<std::mutex> lock(m_xMutex);
    Ox::OxXErrorTrap trap(m_display);
    // Xlib may wait for ever in a call on a display lost on another thread.
    if (Ox::OxXErrorTrap::lost(m_display)) {
      trap.check("SkypeX11Impl::sendToSkype");
      setFlag(m_sending, false);
      return false;
    }
    bool sent = true;
    std::size_t position = 0;
    while (position <= command.size()) {
      std::size_t const copied = SkypeFragments::fill(command, position, event.xclient.data.b);
      if (XSendEvent(m_display, m_skypeWindow, False, 0, &event) == 0) {
        Ox::Print::instance().write(5, "Failed sending fragment of command\n");
        sent = false;
        break;
      }
      updateSendTime();
      position += copied;
      event.xclient.message_type = m_message;
    }
    trap.sync();
    // The sync may have read lines of the client into Xlib's queue, where
    // the event thread's wait on the connection does not see them. The wake
    // stays pending until a wait takes it, so none is lost to a race.
    if (XEventsQueued(m_display, QueuedAlready) > 0) wakeEventThread();
    for (auto const& error : trap.errors())
      Ox::Print::instance().write(5, "Caught XEvent Error: %d=%s\n", error.code,
                                  trap.errorText(error.code).c_str());
    int const lastError = trap.errors().empty() ? 0 : trap.errors().back().code;
    result = sent && lastError != BadValue && lastError != BadWindow;
    if (Ox::OxXErrorTrap::lost(m_display)) result = trap.check("SkypeX11Impl::sendToSkype");
  } catch (std::exception const&) {
    Ox::Print::instance().write(5, "Caught exception sending command\n");
    result = false;
  }
  setFlag(m_sending, false);
  return result;
}

bool SkypeX11Impl::attachStep(bool& selected) {
  std::lock_guard<std::mutex> lock(m_xMutex);
  if (m_display == nullptr) {
    m_display = XOpenDisplay(std::getenv("DISPLAY"));
    if (m_display == nullptr) return false;
    Ox::OxXErrorTrap::adopt(m_display);
    m_wakeFd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  }
  Ox::OxXErrorTrap trap(m_display);
  if (m_dummyWindow == static_cast<Window>(-1)) {
    Window const root = RootWindow(m_display, DefaultScreen(m_display));
    Window const window = XCreateSimpleWindow(m_display, root, 0, 0, 1, 1, 0, 1, 1);
    if (window == 0 || window == static_cast<Window>(-1)) return false;
    m_dummyWindow = window;
  }
  if (!selected) {
    if (XSelectInput(m_display, m_dummyWindow, SelectedEventMask) == BadWindow) return false;
    selected = true;
  }
  if (m_message == 0 && (m_message = XInternAtom(m_display, "SKYPECONTROLAPI_MESSAGE", False)) == 0)
    return false;
  if (m_messageBegin == 0 &&
      (m_messageBegin = XInternAtom(m_display, "SKYPECONTROLAPI_MESSAGE_BEGIN", False)) == 0)
    return false;
  if (m_skypeInstance == 0 && (m_skypeInstance = XInternAtom(m_display, "_SKYPE_INSTANCE", True)) == 0)
    return false;
  if (m_skypeWindow != static_cast<Window>(-1)) return false;
  Atom type = 0;
  int format = 0;
  unsigned long items = 0;
  unsigned long after = 0;
  unsigned char* property = nullptr;
  int const status =
      XGetWindowProperty(m_display, RootWindow(m_display, DefaultScreen(m_display)), m_skypeInstance, 0, 1,
                         False, XA_WINDOW, &type, &format, &items, &after, &property);
  bool const found = status == Success && format == 32 && items == 1 && property != nullptr;
  if (found) m_skypeWindow = *reinterpret_cast<Window*>(property);
  if (property != nullptr) XFree(property);
  if (!found || !trap.check("SkypeX11Impl::Attach")) return false;
  setFlag(m_attached, true);
  return true;
}

bool SkypeX11Impl::Attach() {
  if (m_attached.get()) return true;
  {
    // A line the client had begun on an earlier connection ended with it.
    std::lock_guard<std::mutex> processLock(m_processMutex);
    m_fragments.restart();
  }
  auto const deadline = Ox::deadlineAfter(m_timeout);
  bool selected = false;
  do {
    OxSLEEPMS(AttachPollMs);
    if (attachStep(selected)) return true;
    // A stop request ends the wait early, so that deinit need not wait out
    // the whole attach time-out.
  } while (Clock::now() < deadline && !m_stop);
  if (!m_attached.get()) {
    // A later attach opens the display anew.
    std::lock_guard<std::mutex> lock(m_xMutex);
    closeDisplay();
  }
  return m_attached.get();
}

bool SkypeX11Impl::Detach() {
  if (m_attached.get()) {
    std::lock_guard<std::mutex> lock(m_xMutex);
    if (m_display != nullptr) {
      closeDisplay();
      setFlag(m_attached, false);
    }
  }
  return !m_attached.get();
}

void SkypeX11Impl::closeDisplay() {
  if (m_display == nullptr) return;
  bool const lost = Ox::OxXErrorTrap::lost(m_display);
  Ox::OxXErrorTrap::forget(m_display);
  if (lost) {
    // Xlib can wait for ever in XCloseDisplay once another thread met the
    // loss; only the broken connection's socket is given back.
    close(ConnectionNumber(m_display));
  } else {
    if (m_dummyWindow != static_cast<Window>(-1)) {
      Ox::OxXErrorTrap trap(m_display);
      XDestroyWindow(m_display, m_dummyWindow);
      trap.check("SkypeX11Impl::Detach");
    }
    XCloseDisplay(m_display);
  }
  m_display = nullptr;
  if (m_wakeFd >= 0) close(m_wakeFd);
  m_wakeFd = -1;
  m_dummyWindow = static_cast<Window>(-1);
  m_skypeWindow = static_cast<Window>(-1);
  // Atoms are numbered by their server: the next display interns its own.
  m_messageBegin = 0;
  m_message = 0;
  m_skypeInstance = 0;
}

bool SkypeX11Impl::ProcessEvents() {
  timedWait();
  return ProcessEventsNoWait();
}

void SkypeX11Impl::timedWait() {
  int descriptor = -1;
  int wake = -1;
  {
    std::lock_guard<std::mutex> lock(m_xMutex);
    // A lost connection stays readable: waiting on it would spin.
    if (m_display != nullptr && !Ox::OxXErrorTrap::lost(m_display)) {
      descriptor = ConnectionNumber(m_display);
      wake = m_wakeFd;
    }
  }
  if (descriptor < 0) {
    OxSLEEPMS(1);
    return;
  }
  // poll, not select: a select set holds no descriptor past FD_SETSIZE,
  // which a process with many files open hands out. A send that read lines
  // of the client into Xlib's queue wakes the wait too.
  pollfd waited[2] = {{descriptor, POLLIN, 0}, {wake, POLLIN, 0}};
  if (::poll(waited, wake >= 0 ? 2 : 1, 1) > 0 && wake >= 0 && (waited[1].revents & POLLIN) != 0) {
    std::uint64_t count = 0;
    // Nothing to read means another pass drained it: either way it is clear.
    ssize_t const drained = ::read(wake, &count, sizeof count);
    static_cast<void>(drained);
  }
}

void SkypeX11Impl::wakeEventThread() {
  if (m_wakeFd < 0) return;
  std::uint64_t const one = 1;
  // A counter that cannot take more is readable already.
  ssize_t const written = ::write(m_wakeFd, &one, sizeof one);
  static_cast<void>(written);
}

void SkypeX11Impl::setMaxLineLength(std::size_t bytes) {
  std::lock_guard<std::mutex> processLock(m_processMutex);
  m_fragments.setMaxLineLength(bytes);
}

Bool SkypeX11Impl::isMyEvent(Display*, XEvent* event, XPointer session) {
  auto const* self = reinterpret_cast<SkypeX11Impl const*>(session);
  return event->type == ClientMessage && event->xclient.format == 8 &&
         (event->xclient.message_type == self->m_messageBegin ||
          event->xclient.message_type == self->m_message);
}

bool SkypeX11Impl::ProcessEventsNoWait() {
  std::lock_guard<std::mutex> processLock(m_processMutex);
  bool processed = false;
  for (;;) {
    setFlag(m_receiving, true);
    bool taken = false;
    {
      std::lock_guard<std::mutex> lock(m_xMutex);
      // The loss of the display has been reported once already.
      if (m_display != nullptr && !Ox::OxXErrorTrap::lost(m_display)) {
        Ox::OxXErrorTrap trap(m_display);
        std::memset(&m_event, 0, sizeof m_event);
        taken =
            XCheckIfEvent(m_display, &m_event, &SkypeX11Impl::isMyEvent, reinterpret_cast<XPointer>(this));
        if (!trap.errors().empty()) trap.check("SkypeX11Impl::ProcessEventsNoWait", false);
      }
    }
    if (taken) {
      if (m_fragments.add(m_event.xclient.data.b)) {
        emitLine(m_fragments.line());
        m_fragments.takeLine();
      }
      processed = true;
    }
    setFlag(m_receiving, false);
    if (!taken) return processed;
  }
}

bool SkypeX11Impl::findResponse(long long timeout, std::string const& expected) {
  auto const deadline = Ox::deadlineAfter(timeout);
  for (;;) {
    ProcessEventsNoWait();
    if (m_responses.timedWaitForVal(expected, 100)) return true;
    if (Clock::now() >= deadline) return false;
  }
}

}  // namespace Transports
}  // namespace OxComm
