#ifndef OX_FOUNDCORE_OXPRINT_H
#define OX_FOUNDCORE_OXPRINT_H

#include <atomic>
#include <cstdio>
#include <functional>
#include <mutex>
#include <string>

namespace Ox {

/// The process-wide message sink. Every library reports through it with a
/// printf-style text and a type. By default messages go to standard error;
/// `init` sends them to a file, and `setSink` hands them to a function (tests
/// capture the exact texts this way). `write` is safe from several threads.
class Print {
public:
  enum PrintType { Information = 0, Warning = 4, Severe = 5 };

  /// Receives each formatted message with its type.
  using Sink = std::function<void(int type, std::string const& text)>;

  static Print& instance();
  /// So that `Print::instance()->write(...)` reads as well as
  /// `Print::instance().write(...)`; both forms are in use.
  Print* operator->() { return this; }

  /// Restarts the sink with an output file (created or truncated). False, and
  /// messages stay on standard error, when the file cannot be opened.
  static bool init(std::string const& fileName);

  /// Formats and delivers one message. Returns the number of characters, 0
  /// for a message that the `discarding` sink drops.
  int write(int type, char const* format, ...) __attribute__((format(printf, 3, 4)));

  /// Replaces the destination by a function; an empty function restores the
  /// file or standard error. Returns the previous function.
  Sink setSink(Sink sink);

  /// A sink that drops every message before it is formatted, so that a
  /// process that wants silence (a fuzzer, a benchmark) pays nothing for the
  /// messages it would throw away. It can be restored like any other.
  static Sink discarding();

private:
  Print() = default;
  ~Print();
  Print(Print const&) = delete;
  Print& operator=(Print const&) = delete;

  std::mutex m_mutex;
  Sink m_sink;
  std::atomic<bool> m_discarding{false};
  std::FILE* m_file = nullptr;
};

/// Captures every message while it lives (a test helper that is also handy for
/// tools that want to show messages themselves); restores the previous sink.
class PrintCapture {
public:
  PrintCapture();
  ~PrintCapture();
  PrintCapture(PrintCapture const&) = delete;
  PrintCapture& operator=(PrintCapture const&) = delete;

  /// All captured texts, concatenated in order.
  std::string text() const;
  /// Type of the last message, -1 when none came.
  int lastType() const;
  /// Number of messages captured.
  int count() const;
  void clear();

private:
  mutable std::mutex m_mutex;
  std::string m_text;
  int m_lastType = -1;
  int m_count = 0;
  Print::Sink m_previous;
};

} // namespace Ox

#endif
