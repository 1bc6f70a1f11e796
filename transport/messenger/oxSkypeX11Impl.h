#ifndef OX_TRANSPORT_MESSENGER_OXSKYPEX11IMPL_H
#define OX_TRANSPORT_MESSENGER_OXSKYPEX11IMPL_H

#include <X11/Xlib.h>

#include <cstddef>
#include <mutex>
#include <string>

#include "transport/messenger/oxSkypeFragments.h"
#include "transport/messenger/oxSkypeImplBase.h"

namespace OxComm {
namespace Transports {

/// The messenger session over X11: commands and lines travel as client
/// messages between a 1x1 window of this session and the window the client
/// publishes in the "_SKYPE_INSTANCE" property of the root window, on the
/// display `DISPLAY` names. Each session has its own display connection,
/// windows and atoms, so several sessions live side by side. X errors of its
/// calls are trapped and reported through `Ox::Print`; once the display is
/// lost, sends fail with a message and the process goes on.
class SkypeX11Impl : public SkypeImplBase {
public:
  SkypeX11Impl();
  ~SkypeX11Impl() override;
  SkypeX11Impl(SkypeX11Impl const&) = delete;
  SkypeX11Impl& operator=(SkypeX11Impl const&) = delete;

  bool sendToSkype(std::string const& command) override;
  bool Attach() override;
  bool Detach() override;
  bool ProcessEvents() override;
  bool findResponse(long long timeout, std::string const& expected) override;
  /// Takes apart every queued client message, without waiting.
  virtual bool ProcessEventsNoWait();
  /// Waits about a millisecond for the display connection to become
  /// readable, or for a send that has read lines of the client into Xlib's
  /// queue.
  virtual void timedWait();
  /// Longest line taken from the client (`SkypeFragments::DefaultMaxLineLength`
  /// unless set); a longer one is dropped with a message.
  void setMaxLineLength(std::size_t bytes);

private:
  static Bool isMyEvent(Display* display, XEvent* event, XPointer session);

  /// One attach step under `m_xMutex`; true when attached.
  bool attachStep(bool& selected);
  /// Destroys the helper window and closes the display, under `m_xMutex`.
  void closeDisplay();
  /// Ends the event thread's current wait.
  void wakeEventThread();

  Display* m_display = nullptr;
  Window m_dummyWindow = static_cast<Window>(-1);
  Window m_skypeWindow = static_cast<Window>(-1);
  Atom m_messageBegin = 0;
  Atom m_message = 0;
  Atom m_skypeInstance = 0;
  std::mutex m_xMutex;
  std::mutex m_processMutex;
  SkypeFragments m_fragments;
  XEvent m_event;
  /// Wakes the event thread's wait when a send has read lines of the client
  /// into Xlib's queue; open while the display is, -1 otherwise or when it
  /// could not be made (the wait then ends within its millisecond).
  int m_wakeFd = -1;
};

}  // namespace Transports
}  // namespace OxComm

#endif
