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
///
/// A line that grows past `maxLineLength()` bytes without its zero byte is
/// dropped with a message: the partial line is released, and what follows up
/// to that line's zero byte is skipped, so that no cut line is delivered.
class SkypeFragments {
public:
  /// Data bytes of one client message.
  static constexpr std::size_t Size = 20;
  /// The longest line taken until `setMaxLineLength` says otherwise (16 MiB).
  static constexpr std::size_t DefaultMaxLineLength = std::size_t(16) * 1024 * 1024;

  SkypeFragments();

  /// Copies the piece of `command` that starts at `position` into `data`
  /// (Size bytes): up to 20 bytes of the command and, after its last
  /// character, the terminating zero. Bytes of `data` past what is copied keep
  /// their values. Returns the count copied; the command is complete once
  /// position + count exceeds its length.
  static std::size_t fill(std::string const& command, std::size_t position, char* data);

  /// Appends the bytes of one received piece (Size bytes) up to its first
  /// zero byte. True when that zero byte ended a line: `line()` then holds it
  /// until `takeLine()`. False too for the piece that ends a dropped line.
  bool add(char const* data);
  std::string const& line() const { return m_line; }
  /// Empties the line, keeping its room, once it has been delivered.
  void takeLine() { m_line.clear(); }

  /// Forgets a line not yet ended (and a dropped line being skipped), as
  /// when a new connection begins; the limit stays.
  void restart();

  std::size_t maxLineLength() const { return m_maxLineLength; }
  /// Takes effect from the next piece on.
  void setMaxLineLength(std::size_t bytes) { m_maxLineLength = bytes; }

private:
  void dropLine();

  std::string m_line;
  std::size_t m_maxLineLength = DefaultMaxLineLength;
  bool m_skipping = false;  ///< inside a dropped line, up to its zero byte
};

}  // namespace Transports
}  // namespace OxComm

#endif
