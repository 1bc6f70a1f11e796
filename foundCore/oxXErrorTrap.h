#ifndef OX_FOUNDCORE_OXXERRORTRAP_H
#define OX_FOUNDCORE_OXXERRORTRAP_H

#include <X11/Xlib.h>

#include <cstddef>
#include <string>
#include <vector>

namespace Ox {

/// Catches the X protocol errors (a bad window, a bad value ...) of the Xlib
/// calls that this thread makes on one display while the trap lives, so that
/// the failing call can report them instead of Xlib's default handler ending
/// the process.
///
/// Xlib's error handler is one for the process: the first live trap installs
/// the trap's handler and the last one puts the previous handler back (unless
/// someone installed another meanwhile, which is then left in place). Errors
/// of other displays or of threads without a trap go on to the previous
/// handler (Qt's, or Xlib's default). Traps nest; each belongs to the thread
/// that made it.
///
/// A display the toolkit opens is also `adopt`ed, so that losing its server
/// does not end the process either: Xlib's fatal I/O path then returns, the
/// display counts as `lost`, and every later Xlib call on it returns at once
/// with nothing. The owner must then not wait for events on it (XIfEvent
/// never returns on a lost display) and should only close it.
class OxXErrorTrap {
public:
  struct Error {
    int code = 0;     ///< error code (BadWindow ...)
    int request = 0;  ///< major opcode of the failed request
    int minor = 0;    ///< minor opcode, for extension requests
  };
  /// Errors kept per trap; later ones are counted in `errorCount` only.
  static constexpr std::size_t MaxErrors = 16;

  explicit OxXErrorTrap(Display* display);
  ~OxXErrorTrap();
  OxXErrorTrap(OxXErrorTrap const&) = delete;
  OxXErrorTrap& operator=(OxXErrorTrap const&) = delete;

  /// Waits until the server has handled every request sent so far (XSync),
  /// so that their errors have arrived.
  void sync();
  /// Syncs (unless `syncFirst` is false: a call made every frame then leaves
  /// the errors of its requests to the next trap); false, printing
  /// "<operation>: <description of the first error>\n" (type 4), when an
  /// error arrived since the trap was made or the display is lost
  /// ("<operation>: the connection to the X display is lost\n").
  bool check(char const* operation, bool syncFirst = true);

  std::vector<Error> const& errors() const { return m_errors; }
  std::size_t errorCount() const { return m_count; }
  /// "X error 3 (BadWindow (invalid Window parameter)) in request X_MapWindow".
  std::string describe(Error const& error) const;
  /// The error code's text from Xlib's database.
  std::string errorText(int code) const;
  /// "X_MapWindow" for a core request, "MIT-SHM, minor 3" for an extension's.
  std::string requestName(Error const& error) const;

  /// Makes a lost connection of `display` a recorded loss instead of the end
  /// of the process (through the process-wide I/O error handler, installed
  /// while a display is adopted, and the display's own exit handler). Call
  /// after opening, and `forget` before closing it.
  static void adopt(Display* display);
  static void forget(Display* display);
  /// True once the adopted `display`'s connection has broken.
  static bool lost(Display* display);

private:
  static int onError(Display* display, XErrorEvent* event);
  static int onIoError(Display* display);
  static void onIoErrorExit(Display* display, void* data);

  Display* m_display;
  OxXErrorTrap* m_outer;  ///< the trap this one nests in, on this thread
  std::vector<Error> m_errors;
  std::size_t m_count = 0;
};

}  // namespace Ox

#endif
