#include "foundCore/oxPrint.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <vector>

#include "foundCore/oxDescriptor.h"

namespace Ox {

namespace {

void dropMessage(int, std::string const&) {}

bool dropsMessages(Print::Sink const& sink) {
  using Function = void (*)(int, std::string const&);
  Function const* function = sink.target<Function>();
  return function != nullptr && *function == &dropMessage;
}

// The live captures, oldest first, guarded by captureMutex(): a capture that
// ends before a later one must hand the sink it replaced to that one, not put
// it back over the later one's (which would then restore a sink that calls
// into the ended capture).
std::mutex& captureMutex() {
  static std::mutex theMutex;
  return theMutex;
}

std::vector<PrintCapture*>& liveCaptures() {
  static std::vector<PrintCapture*> theCaptures;
  return theCaptures;
}

// Set while this thread runs the sink. A message that the sink writes
// itself goes to the file or standard error: its thread holds the lock
// already, and the sink is not entered again from inside itself. (Changing
// the sink from inside it, by setSink, init or a PrintCapture, still waits
// for that lock.)
thread_local bool t_inSink = false;

class InSink {
public:
  InSink() { t_inSink = true; }
  ~InSink() { t_inSink = false; }
  InSink(InSink const&) = delete;
  InSink& operator=(InSink const&) = delete;
};

/// Writes `text` whole to `out`. stdio gives up on a write that a signal
/// cuts short (a full pipe or terminal) or that a full descriptor that does
/// not block refuses, and drops what it had buffered, so the bytes go to the
/// descriptor here, after what stdio holds already.
void writeWhole(std::FILE* out, std::string const& text) {
  std::fflush(out);
  int const fd = fileno(out);
  if (fd < 0) {
    std::fwrite(text.data(), 1, text.size(), out);
    std::fflush(out);
    return;
  }
  writeAll(fd, text.data(), text.size());
}

}  // namespace

Print& Print::instance() {
  static Print thePrint;
  return thePrint;
}

Print::~Print() {
  if (m_file) std::fclose(m_file);
}

bool Print::init(std::string const& fileName) {
  Print& print = instance();
  // As fopen's "w", but a named pipe that waits for its reader through a
  // signal still opens.
  int const fd = openFile(fileName.c_str(), O_WRONLY | O_CREAT | O_TRUNC);
  std::FILE* file = fd >= 0 ? fdopen(fd, "w") : nullptr;
  if (fd >= 0 && file == nullptr) ::close(fd);
  std::lock_guard<std::mutex> lock(print.m_mutex);
  if (print.m_file) std::fclose(print.m_file);
  print.m_file = file;
  return file != nullptr;
}

int Print::write(int type, char const* format, ...) {
  // Read without the lock: a message that races a change of sink may go
  // either way, as it would if it came a moment earlier or later.
  if (m_discarding.load(std::memory_order_relaxed)) return 0;
  va_list args;
  va_start(args, format);
  va_list copy;
  va_copy(copy, args);
  int length = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  if (length < 0) {
    va_end(args);
    return length;
  }
  std::vector<char> buffer(static_cast<size_t>(length) + 1);
  std::vsnprintf(buffer.data(), buffer.size(), format, args);
  va_end(args);
  std::string text(buffer.data(), static_cast<size_t>(length));

  if (t_inSink) {
    writeWhole(m_file ? m_file : stderr, text);
    return length;
  }
  std::lock_guard<std::mutex> lock(m_mutex);
  if (m_sink) {
    InSink const inSink;
    m_sink(type, text);
  } else {
    writeWhole(m_file ? m_file : stderr, text);
  }
  return length;
}

Print::Sink Print::setSink(Sink sink) {
  std::lock_guard<std::mutex> lock(m_mutex);
  Sink previous = std::move(m_sink);
  m_discarding.store(dropsMessages(sink), std::memory_order_relaxed);
  m_sink = std::move(sink);
  return previous;
}

Print::Sink Print::discarding() { return Sink(&dropMessage); }

PrintCapture::PrintCapture() {
  std::lock_guard<std::mutex> lock(captureMutex());
  m_previous = Print::instance().setSink([this](int type, std::string const& text) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_text += text;
    m_lastType = type;
    ++m_count;
  });
  liveCaptures().push_back(this);
}

PrintCapture::~PrintCapture() {
  std::lock_guard<std::mutex> lock(captureMutex());
  std::vector<PrintCapture*>& captures = liveCaptures();
  auto const self = std::find(captures.begin(), captures.end(), this);
  if (self + 1 < captures.end())
    (*(self + 1))->m_previous = std::move(m_previous);
  else
    Print::instance().setSink(std::move(m_previous));
  captures.erase(self);
}

std::string PrintCapture::text() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_text;
}

int PrintCapture::lastType() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_lastType;
}

int PrintCapture::count() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_count;
}

void PrintCapture::clear() {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_text.clear();
  m_lastType = -1;
  m_count = 0;
}

} // namespace Ox
