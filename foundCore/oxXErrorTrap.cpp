/*
 * Routes each X protocol error to the innermost trap of the current thread that watches the same
 * display, and turns a broken connection of an adopted display into a flag. The live trap count
 * decides when the error handler is swapped in and out, and the list of adopted displays does the
 * same for the I/O handler; one mutex guards both. Traps form a thread-local stack linked through
 * m_outer, so they must die in reverse order of their making, on the thread that made them. A
 * caller makes a trap, issues its Xlib calls and then asks check.
 */
#include "foundCore/oxXErrorTrap.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <utility>

#include "foundCore/oxPrint.h"

namespace Ox {

namespace {

// The handlers are process-wide; these say what they replaced and whom they
// serve. The handlers read them under the mutex and call out without it.
std::mutex g_mutex;
std::size_t g_traps = 0;
XErrorHandler g_previousError = nullptr;
// A display adopted twice has two entries and needs two calls of forget.
std::vector<std::pair<Display*, bool>> g_adopted;  // display, lost
XIOErrorHandler g_previousIoError = nullptr;

thread_local OxXErrorTrap* t_innermost = nullptr;

// Puts `previous` back unless someone replaced `ours` meanwhile.
template <typename Handler, typename Setter>
void restore(Handler ours, Handler previous, Setter set) {
  // Xlib's setters return the handler they replace, so the swap itself reveals whether a foreign
  // handler was installed.
  Handler const current = set(previous);
  if (current != ours) set(current);
}

}  // namespace

OxXErrorTrap::OxXErrorTrap(Display* display) : m_display(display), m_outer(t_innermost) {
  {
    std::lock_guard<std::mutex> lock(g_mutex);
    // Only the step from 0 to 1 saves the old handler; a nested trap doing so would save onError
    // as its own predecessor.
    if (g_traps++ == 0) g_previousError = XSetErrorHandler(&OxXErrorTrap::onError);
  }
  t_innermost = this;
}

OxXErrorTrap::~OxXErrorTrap() {
  // Nothing is synced here, so an error that arrives later goes to an outer trap on this display
  // or to the previous handler.
  t_innermost = m_outer;
  std::lock_guard<std::mutex> lock(g_mutex);
  if (--g_traps == 0) restore(&OxXErrorTrap::onError, g_previousError, &XSetErrorHandler);
}

void OxXErrorTrap::sync() {
  if (m_display != nullptr && !lost(m_display)) XSync(m_display, False);
}

bool OxXErrorTrap::check(char const* operation, bool syncFirst) {
  if (syncFirst) sync();
  // Asked after the sync, since the sync may be what discovers the broken connection.
  if (m_display != nullptr && lost(m_display)) {
    Print::instance().write(4, "%s: the connection to the X display is lost\n", operation);
    return false;
  }
  if (m_errors.empty()) return true;
  // The errors are not cleared, so a second check on the same trap fails again with the same first
  // error.
  Print::instance().write(4, "%s: %s\n", operation, describe(m_errors.front()).c_str());
  return false;
}

std::string OxXErrorTrap::errorText(int code) const {
  char text[256] = {0};
  // The zeroed buffer and the size less one keep a terminating zero in place.
  if (m_display != nullptr) XGetErrorText(m_display, code, text, sizeof text - 1);
  return text;
}

std::string OxXErrorTrap::requestName(Error const& error) const {
  if (m_display == nullptr) return "major " + std::to_string(error.request);
  char number[32];
  std::snprintf(number, sizeof number, "%d", error.request);
  char request[256] = {0};
  // Core requests are filed under their decimal major opcode: 8 finds X_MapWindow.
  XGetErrorDatabaseText(m_display, "XRequest", number, "", request, sizeof request - 1);
  if (request[0] != '\0') return request;
  // An extension's request: name the extension that owns the major opcode.
  std::string name = "major " + std::to_string(error.request);
  // The queries below need a server that answers, so a lost display gets the bare numbers.
  if (lost(m_display)) return name + ", minor " + std::to_string(error.minor);
  int count = 0;
  char** const extensions = XListExtensions(m_display, &count);
  for (int i = 0; i < count; ++i) {
    int major = 0;
    int event = 0;
    int failure = 0;
    // The server assigns extension opcodes at run time, so the owner is found by asking about one
    // extension after another.
    if (XQueryExtension(m_display, extensions[i], &major, &event, &failure) && major == error.request) {
      name = extensions[i];
      break;
    }
  }
  if (extensions != nullptr) XFreeExtensionList(extensions);
  return name + ", minor " + std::to_string(error.minor);
}

std::string OxXErrorTrap::describe(Error const& error) const {
  return "X error " + std::to_string(error.code) + " (" + errorText(error.code) + ") in request " +
         requestName(error);
}

// Xlib forbids a handler to make calls that send requests on the display, so this stores bare
// numbers and leaves the texts to describe.
int OxXErrorTrap::onError(Display* display, XErrorEvent* event) {
  for (OxXErrorTrap* trap = t_innermost; trap != nullptr; trap = trap->m_outer) {
    if (trap->m_display != display) continue;
    if (trap->m_errors.size() < MaxErrors)
      trap->m_errors.push_back({event->error_code, event->request_code, event->minor_code});
    // Counts beyond the storage limit: after 20 errors, 16 are kept and the count is 20.
    ++trap->m_count;
    return 0;
  }
  XErrorHandler previous = nullptr;
  {
    std::lock_guard<std::mutex> lock(g_mutex);
    previous = g_previousError;
  }
  // The comparison with onError keeps the handler from calling itself without end.
  if (previous != nullptr && previous != &OxXErrorTrap::onError) return previous(display, event);
  return 0;
}

void OxXErrorTrap::adopt(Display* display) {
  if (display == nullptr) return;
  std::lock_guard<std::mutex> lock(g_mutex);
  if (g_adopted.empty()) g_previousIoError = XSetIOErrorHandler(&OxXErrorTrap::onIoError);
  g_adopted.emplace_back(display, false);
  // Xlib calls this handler once the I/O error handler has returned; its default would end the
  // process.
  XSetIOErrorExitHandler(display, &OxXErrorTrap::onIoErrorExit, nullptr);
}

void OxXErrorTrap::forget(Display* display) {
  std::lock_guard<std::mutex> lock(g_mutex);
  auto const found = std::find_if(g_adopted.begin(), g_adopted.end(),
                                  [display](auto const& entry) { return entry.first == display; });
  if (found == g_adopted.end()) return;
  // The loss flag goes with the entry, so lost then answers false unless another entry remains.
  g_adopted.erase(found);
  if (g_adopted.empty()) restore(&OxXErrorTrap::onIoError, g_previousIoError, &XSetIOErrorHandler);
}

bool OxXErrorTrap::lost(Display* display) {
  std::lock_guard<std::mutex> lock(g_mutex);
  for (auto const& entry : g_adopted)
    if (entry.first == display) return entry.second;
  return false;
}

int OxXErrorTrap::onIoError(Display* display) {
  XIOErrorHandler previous = nullptr;
  bool adopted = false;
  bool first = false;
  {
    std::lock_guard<std::mutex> lock(g_mutex);
    for (auto& entry : g_adopted)
      if (entry.first == display) {
        adopted = true;
        // Remembers whether the loss is new, so that repeated calls print one message.
        first = !entry.second;
        entry.second = true;
      }
    previous = g_previousIoError;
  }
  if (adopted) {
    if (first)
      Print::instance().write(4, "X display \"%s\": the connection is lost\n", DisplayString(display));
    // Returning lets the display's exit handler, which returns too, keep the
    // process alive.
    return 0;
  }
  if (previous != nullptr && previous != &OxXErrorTrap::onIoError) return previous(display);
  // Xlib's own default ends the process; so does the fallback.
  std::fprintf(stderr, "X connection to %s broken\n", DisplayString(display));
  std::exit(1);
}

void OxXErrorTrap::onIoErrorExit(Display*, void*) {}

}  // namespace Ox
