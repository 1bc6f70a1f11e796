#ifndef OX_TRANSPORT_MESSENGER_OXSKYPEFRAGMENTS_H
#define OX_TRANSPORT_MESSENGER_OXSKYPEFRAGMENTS_H

#include <cstddef>
#include <string>

namespace OxComm {
namespace Transports {

/// The text lines of the messenger client travel in 20-byte pieces (the data
/// of X11 client messages of format 8), a zero byte ending each line. This
/// cuts outgoing commands into pieces and puts incoming lines back together;
/// it knows nothing of X, so it is checked without a display.
class SkypeFragments {
public:
  /// Data bytes of one client message.
  static constexpr std::size_t Size = 20;

  SkypeFragments();

  /// Copies the piece of `command` that starts at `position` into `data`
  /// (Size bytes): up to 20 bytes of the command and, after its last
  /// character, the terminating zero. Bytes of `data` past what is copied keep
  /// their values. Returns the count copied; the command is complete once
  /// position + count exceeds its length.
  static std::size_t fill(std::string const& command, std::size_t position, char* data);

  /// Appends the bytes of one received piece (Size bytes) up to its first
  /// zero byte. True when that zero byte ended a line: `line()` then holds it
  /// until `takeLine()`.
  bool add(char const* data);
  std::string const& line() const { return m_line; }
  /// Empties the line, keeping its room, once it has been delivered.
  void takeLine() { m_line.clear(); }

private:
  std::string m_line;
};

}  // namespace Transports
}  // namespace OxComm

#endif
