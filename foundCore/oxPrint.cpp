#include "foundCore/oxPrint.h"

#include <cstdarg>
#include <vector>

namespace Ox {

namespace {

void dropMessage(int, std::string const&) {}

bool dropsMessages(Print::Sink const& sink) {
  using Function = void (*)(int, std::string const&);
  Function const* function = sink.target<Function>();
  return function != nullptr && *function == &dropMessage;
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
  std::FILE* file = std::fopen(fileName.c_str(), "w");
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

  std::lock_guard<std::mutex> lock(m_mutex);
  if (m_sink) {
    m_sink(type, text);
  } else {
    std::FILE* out = m_file ? m_file : stderr;
    std::fwrite(text.data(), 1, text.size(), out);
    std::fflush(out);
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
  m_previous = Print::instance().setSink([this](int type, std::string const& text) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_text += text;
    m_lastType = type;
    ++m_count;
  });
}

PrintCapture::~PrintCapture() { Print::instance().setSink(std::move(m_previous)); }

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
