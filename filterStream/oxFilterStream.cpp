#include "filterStream/oxFilterStream.h"

#include <atomic>
#include <boost/iostreams/copy.hpp>
#include <boost/iostreams/filter/bzip2.hpp>
#include <boost/iostreams/filter/gzip.hpp>
#include <boost/iostreams/filter/zlib.hpp>
#include <exception>
#include <memory>
#include <sstream>
#include <streambuf>
#include <typeinfo>

#include "filterStream/oxBase64Filter.h"
#include "filterStream/oxFilterFailures.h"
#include "filterStream/oxMemoryChain.h"
#include "filterStream/oxStopOnErrorFilter.h"
#include "filterStream/oxTeaFilter.h"
#include "foundCore/oxPrint.h"

namespace io = boost::iostreams;

namespace Ox {

namespace {

constexpr int BufferSize = 4096;

std::atomic<std::size_t> s_defaultMaxOutputSize{OxFilterStream::DefaultMaxOutputSize};

struct OutputCapExceeded : std::exception {
  char const* what() const noexcept override { return "filter output cap exceeded"; }
};

/// Collects a chain's output in memory up to the cap. A write beyond it
/// throws, which stops the chain wherever it is; so does every later write.
class CappedOutput : public std::streambuf {
public:
  explicit CappedOutput(std::size_t cap) : m_cap(cap) {}

  std::string const& text() const { return m_text; }
  std::size_t cap() const { return m_cap; }
  bool exceeded() const { return m_exceeded; }

protected:
  std::streamsize xsputn(char const* s, std::streamsize n) override {
    std::size_t const size = static_cast<std::size_t>(n);
    if (m_exceeded || size > m_cap - m_text.size()) {
      m_exceeded = true;
      throw OutputCapExceeded();
    }
    m_text.append(s, size);
    return n;
  }
  int_type overflow(int_type c) override {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    char const ch = traits_type::to_char_type(c);
    xsputn(&ch, 1);
    return c;
  }

private:
  std::size_t m_cap;
  std::string m_text;
  bool m_exceeded = false;
};

/// The bytes one chain has given against its cap. Shared by the chain's cap
/// step (a copy of which the chain holds) and the filter form running the
/// chain, which learns so that the cap stopped it even where Boost swallows
/// the exception (on closing).
struct CapCount {
  CapCount(std::size_t limit, char const* name) : cap(limit), operation(name) {}
  /// Counts `n` more bytes; past the cap reports once and throws, which
  /// stops the chain, and so does every later call.
  void pass(std::streamsize n) {
    std::size_t const size = static_cast<std::size_t>(n);
    if (exceeded || size > cap - passed) {
      if (!exceeded)
        Print::instance().write(4, "%s: the output exceeds the limit of %zu bytes\n", operation, cap);
      exceeded = true;
      throw OutputCapExceeded();
    }
    passed += size;
  }
  std::size_t cap;
  char const* operation;
  std::size_t passed = 0;
  bool exceeded = false;
};

// The count of the filter form whose chain is being built on this thread;
// null when a caller builds a chain for itself.
thread_local std::shared_ptr<CapCount> t_formCount;

/// Lets the chain that a filter form builds count into the form's count.
class FormCount {
public:
  explicit FormCount(std::shared_ptr<CapCount> count) : m_outer(std::move(t_formCount)) {
    t_formCount = std::move(count);
  }
  ~FormCount() { t_formCount = std::move(m_outer); }
  FormCount(FormCount const&) = delete;
  FormCount& operator=(FormCount const&) = delete;

private:
  std::shared_ptr<CapCount> m_outer;
};

std::shared_ptr<CapCount> chainCount(std::size_t cap, char const* operation) {
  return t_formCount ? t_formCount : std::make_shared<CapCount>(cap, operation);
}

/// The reading chain's first step: what the caller reads passes the cap.
class CapReading : public io::multichar_input_filter {
public:
  explicit CapReading(std::shared_ptr<CapCount> count) : m_count(std::move(count)) {}
  template <typename Source>
  std::streamsize read(Source& source, char* s, std::streamsize n) {
    std::streamsize const got = io::read(source, s, n);
    if (got > 0) m_count->pass(got);
    return got;
  }

private:
  std::shared_ptr<CapCount> m_count;
};

struct SinkRefused : std::exception {
  char const* what() const noexcept override { return "the sink refused the output"; }
};

/// The writing chain's last step: what reaches the sink passes the cap.
class CapWriting : public io::multichar_output_filter {
public:
  explicit CapWriting(std::shared_ptr<CapCount> count) : m_count(std::move(count)) {}
  template <typename Sink>
  std::streamsize write(Sink& sink, char const* s, std::streamsize n) {
    m_count->pass(n);
    std::streamsize const written = io::write(sink, s, n);
    // A stream sink that takes less has failed (a full disk); the steps
    // before would offer the rest again and again, each time counted.
    if (written < n) throw SinkRefused();
    return written;
  }

private:
  std::shared_ptr<CapCount> m_count;
};

/// Hands the collected output to `out` when the chain ran through; else
/// false, `out` untouched, with the cap's message when the cap stopped it
/// (the chain's cap step has given it already). False with a message too
/// when `out` refuses the bytes (a full disk, a stream failed before).
bool finish(char const* operation, CappedOutput const& output, CapCount const& count, bool succeeded,
            std::ostream& out) {
  if (count.exceeded) return false;
  if (output.exceeded()) {
    Print::instance().write(4, "%s: the output exceeds the limit of %zu bytes\n", operation, output.cap());
    return false;
  }
  if (!succeeded) return false;
  out.write(output.text().data(), static_cast<std::streamsize>(output.text().size()));
  if (out.fail()) {
    Print::instance().write(4, "%s: writing the output failed\n", operation);
    return false;
  }
  return true;
}

io::gzip_params gzipParams() {
  io::gzip_params params;  // the zlib defaults: level, deflate, window 15, memory 8
  params.file_name.clear();
  params.comment.clear();
  params.mtime = 0;
  return params;
}

/// Pushes the chain element of `step` onto `chain`; false (with the message)
/// when the step has none in this direction.
template <typename Chain>
bool pushStep(OxFilters::OxFilterArg const& step, Chain& chain, bool writing) {
  switch (step.type) {
    case OxFilters::Raw:
      return true;
    case OxFilters::Bzip2Compress:
      chain.push(io::bzip2_compressor(io::bzip2_params(9, 30), BufferSize));
      return true;
    case OxFilters::Bzip2Decompress:
      chain.push(OxStopOnErrorFilter<io::bzip2_decompressor>(io::bzip2_decompressor(false, BufferSize)));
      return true;
    case OxFilters::ZlibCompress:
      chain.push(io::zlib_compressor(io::zlib_params(), BufferSize));
      return true;
    case OxFilters::ZlibDecompress:
      chain.push(
          OxStopOnErrorFilter<io::zlib_decompressor>(io::zlib_decompressor(io::zlib_params(), BufferSize)));
      return true;
    case OxFilters::GzipCompress:
      chain.push(io::gzip_compressor(gzipParams(), BufferSize));
      return true;
    case OxFilters::GzipDecompress:
      if (writing) {
        Print::instance().write(4, "cannot use gzip decompressor in writer stream\n");
        return false;
      }
      chain.push(OxStopOnErrorFilter<io::gzip_decompressor>(
          io::gzip_decompressor(io::zlib::default_window_bits, BufferSize)));
      return true;
    case OxFilters::Base64Encode:
    case OxFilters::Base64Decode:
      chain.push(OxBase64Filter(step.type == OxFilters::Base64Encode));
      return true;
    case OxFilters::RsaEncrypt:
    case OxFilters::RsaDecrypt:
      Print::instance().write(5, "RSA filters not implemented\n");
      return false;
    case OxFilters::TeaEncrypt:
    case OxFilters::TeaDecrypt:
      chain.push(OxTeaFilter(step.key.data(), static_cast<unsigned int>(step.key.size()),
                             step.type == OxFilters::TeaEncrypt));
      return true;
    default:
      Print::instance().write(5, "filter unknown or unavailable\n");
      return false;
  }
}

void reportException(char const* operation, std::exception const& e) {
  Print::instance().write(5, "%s: caught std::exception: %s\n", operation, e.what());
}

void reportException(char const* operation) {
  Print::instance().write(5, "%s: caught exception\n", operation);
}

}  // namespace

OxFilterStream::OxFilterStream() : m_maxOutputSize(s_defaultMaxOutputSize.load()) {}

OxFilterStream::~OxFilterStream() = default;

std::size_t OxFilterStream::defaultMaxOutputSize() { return s_defaultMaxOutputSize.load(); }

void OxFilterStream::setDefaultMaxOutputSize(std::size_t bytes) { s_defaultMaxOutputSize.store(bytes); }

bool OxFilterStream::getWriterStream(OxFilters const& filters, std::ostream& sink,
                                     io::filtering_ostream& chain) const {
  try {
    bool result = true;
    for (auto const& step : filters.getFilterArgs()) result = pushStep(step, chain, true) && result;
    chain.push(CapWriting(chainCount(m_maxOutputSize, "getWriterStream")));
    // Completed even after a refused step, so that the chain is usable as a
    // plain stream by a caller that ignores the result.
    chain.push(sink, BufferSize);
    return result;
  } catch (std::exception const& e) {
    reportException("getWriterStream", e);
  } catch (...) {
    reportException("getWriterStream");
  }
  return false;
}

bool OxFilterStream::getReaderStream(OxFilters const& filters, std::istream& source,
                                     io::filtering_istream& chain) const {
  bool result = true;
  chain.push(CapReading(chainCount(m_maxOutputSize, "getReaderStream")));
  auto const& steps = filters.getFilterArgs();
  // Data read from the source meets the first step first: it is pushed last.
  for (auto step = steps.rbegin(); step != steps.rend(); ++step)
    result = pushStep(*step, chain, false) && result;
  chain.push(source, BufferSize);
  return result;
}

bool OxFilterStream::filterInput(OxFilters const& filters, std::istream& in, std::ostream& out) const {
  CappedOutput output(m_maxOutputSize);
  std::ostream sink(&output);
  auto const count = std::make_shared<CapCount>(m_maxOutputSize, "filterInput");
  unsigned long const failures = OxFilterFailures::count();
  bool completed = false;
  try {
    io::filtering_ostream chain;
    bool built = false;
    {
      FormCount const form(count);
      built = getWriterStream(filters, sink, chain);
    }
    if (!built) {
      Print::instance().write(5, "getWriterStream() failed\n");
      return false;
    }
    io::copy(in, chain, BufferSize);
    // Closing flushes the last blocks of the compressors and ciphers, which
    // count against the cap too.
    chain.reset();
    completed = true;
  } catch (std::exception const& e) {
    if (!output.exceeded() && !count->exceeded) reportException("filterInput", e);
  } catch (...) {
    if (!output.exceeded() && !count->exceeded) reportException("filterInput");
  }
  return finish("filterInput", output, *count, completed && OxFilterFailures::count() == failures, out);
}

bool OxFilterStream::filterInput(OxFilters const& filters, std::string const& in, std::string& out) const {
  // Straight through memory when the stream form is this class's own, which
  // gives the same bytes; a subclass that overrides it still sees every call.
  if (typeid(*this) == typeid(OxFilterStream) && OxMemoryChain::run(filters, in, m_maxOutputSize, out))
    return true;
  std::istringstream input(in);
  std::ostringstream output;
  if (!filterInput(filters, static_cast<std::istream&>(input), static_cast<std::ostream&>(output)))
    return false;
  out = output.str();
  return true;
}

bool OxFilterStream::filterInput(OxFilters const& filters, std::istream& in, std::string& out) const {
  std::ostringstream output;
  if (!filterInput(filters, in, static_cast<std::ostream&>(output))) return false;
  out = output.str();
  return true;
}

bool OxFilterStream::filterInput(OxFilters const& filters, std::string const& in, std::ostream& out) const {
  std::istringstream input(in);
  return filterInput(filters, static_cast<std::istream&>(input), out);
}

bool OxFilterStream::filterOutput(OxFilters const& filters, std::istream& in, std::ostream& out) const {
  CappedOutput output(m_maxOutputSize);
  std::ostream sink(&output);
  auto const count = std::make_shared<CapCount>(m_maxOutputSize, "filterOutput");
  unsigned long const failures = OxFilterFailures::count();
  bool completed = false;
  try {
    io::filtering_istream chain;
    bool built = false;
    {
      FormCount const form(count);
      built = getReaderStream(filters, in, chain);
    }
    if (!built) {
      Print::instance().write(5, "getReaderStream() failed\n");
      return false;
    }
    io::copy(chain, sink, BufferSize);
    completed = true;
  } catch (std::exception const& e) {
    if (!output.exceeded() && !count->exceeded) reportException("filterOutput", e);
  } catch (...) {
    if (!output.exceeded() && !count->exceeded) reportException("filterOutput");
  }
  return finish("filterOutput", output, *count, completed && OxFilterFailures::count() == failures, out);
}

bool OxFilterStream::filterOutput(OxFilters const& filters, std::string const& in, std::string& out) const {
  std::istringstream input(in);
  std::ostringstream output;
  if (!filterOutput(filters, static_cast<std::istream&>(input), static_cast<std::ostream&>(output)))
    return false;
  out = output.str();
  return true;
}

bool OxFilterStream::filterOutput(OxFilters const& filters, std::istream& in, std::string& out) const {
  std::ostringstream output;
  if (!filterOutput(filters, in, static_cast<std::ostream&>(output))) return false;
  out = output.str();
  return true;
}

bool OxFilterStream::filterOutput(OxFilters const& filters, std::string const& in, std::ostream& out) const {
  std::istringstream input(in);
  return filterOutput(filters, static_cast<std::istream&>(input), out);
}

bool OxFilterStream::stream2Stream(OxFilters const& first, OxFilters const& second, std::istream& in,
                                   std::ostream& out) const {
  std::stringstream middle(std::ios_base::in | std::ios_base::out);
  if (!filterInput(first, in, static_cast<std::ostream&>(middle))) return false;
  return filterOutput(second, static_cast<std::istream&>(middle), out);
}

bool OxFilterStream::buffer2Buffer(OxFilters const& first, OxFilters const& second, std::string const& in,
                                   std::string& out) const {
  std::string middle;
  if (!filterInput(first, in, middle)) return false;
  return filterOutput(second, middle, out);
}

bool OxFilterStream::stream2Buffer(OxFilters const& first, OxFilters const& second, std::istream& in,
                                   std::string& out) const {
  std::stringstream middle(std::ios_base::in | std::ios_base::out);
  if (!filterInput(first, in, static_cast<std::ostream&>(middle))) return false;
  return filterOutput(second, static_cast<std::istream&>(middle), out);
}

bool OxFilterStream::buffer2Stream(OxFilters const& first, OxFilters const& second, std::string const& in,
                                   std::ostream& out) const {
  std::string middle;
  if (!filterInput(first, in, middle)) return false;
  return filterOutput(second, middle, out);
}

}  // namespace Ox
