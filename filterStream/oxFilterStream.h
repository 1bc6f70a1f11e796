#ifndef OX_FILTERSTREAM_OXFILTERSTREAM_H
#define OX_FILTERSTREAM_OXFILTERSTREAM_H

#include <boost/iostreams/filtering_stream.hpp>
#include <cstddef>
#include <istream>
#include <ostream>
#include <string>

#include "filterStream/oxFilters.h"

namespace Ox {

/// Applies filter lists to data through Boost.Iostreams chains. Holds only
/// its output cap: every call builds, uses and destroys its own chain. The
/// forms that combine others call them through the virtual table, so an
/// override of one form changes every form built on it.
///
/// `filterInput` writes its input through a writing chain into its output;
/// `filterOutput` reads its input through a reading chain. Both return false,
/// with a message through `Ox::Print`, when a step is refused, compressed
/// input is corrupt, a base64 or cipher step fails, or the chain gives more
/// than `maxOutputSize()` bytes (the chain is stopped there, so a few bytes
/// of compressed input cannot inflate without bound). The output, string or
/// stream, is changed only when the call succeeds.
class OxFilterStream {
public:
  /// The cap that new filter streams start with (256 MiB) until
  /// `setDefaultMaxOutputSize` changes it.
  static constexpr std::size_t DefaultMaxOutputSize = std::size_t(256) * 1024 * 1024;

  /// Takes `defaultMaxOutputSize()` as its cap.
  OxFilterStream();
  OxFilterStream(OxFilterStream const&) = default;
  OxFilterStream& operator=(OxFilterStream const&) = default;
  virtual ~OxFilterStream();

  virtual bool filterInput(OxFilters const& filters, std::istream& in, std::ostream& out) const;
  virtual bool filterInput(OxFilters const& filters, std::string const& in, std::string& out) const;
  virtual bool filterInput(OxFilters const& filters, std::istream& in, std::string& out) const;
  virtual bool filterInput(OxFilters const& filters, std::string const& in, std::ostream& out) const;

  virtual bool filterOutput(OxFilters const& filters, std::istream& in, std::ostream& out) const;
  virtual bool filterOutput(OxFilters const& filters, std::string const& in, std::string& out) const;
  virtual bool filterOutput(OxFilters const& filters, std::istream& in, std::string& out) const;
  virtual bool filterOutput(OxFilters const& filters, std::string const& in, std::ostream& out) const;

  /// `filterInput` with `first`, then `filterOutput` with `second` on the
  /// intermediate result; false when either fails.
  virtual bool stream2Stream(OxFilters const& first, OxFilters const& second, std::istream& in,
                             std::ostream& out) const;
  virtual bool buffer2Buffer(OxFilters const& first, OxFilters const& second, std::string const& in,
                             std::string& out) const;
  virtual bool stream2Buffer(OxFilters const& first, OxFilters const& second, std::istream& in,
                             std::string& out) const;
  virtual bool buffer2Stream(OxFilters const& first, OxFilters const& second, std::string const& in,
                             std::ostream& out) const;

  /// The chain builders hand their chain to the caller, capped at
  /// `maxOutputSize()` bytes too: past the cap the chain stops with the
  /// message "<builder>: the output exceeds the limit of N bytes" (a reading
  /// chain then fails its read, a writing chain its write, and `sink` has no
  /// more than the cap).
  ///
  /// Fills the empty `chain` so that whatever is written to it passes the
  /// steps in list order and goes to `sink`. The chain is completed with the
  /// sink even when a step is refused; the result is then false. Exceptions
  /// (a chain already complete) are caught, printed and give false.
  virtual bool getWriterStream(OxFilters const& filters, std::ostream& sink,
                               boost::iostreams::filtering_ostream& chain) const;
  /// Fills the empty `chain` so that whatever is read from it was read from
  /// `source` and passed the steps in list order. False when a step is
  /// refused. A chain already complete raises Boost's exception to the caller.
  virtual bool getReaderStream(OxFilters const& filters, std::istream& source,
                               boost::iostreams::filtering_istream& chain) const;

  /// Largest output, in bytes, of one `filterInput` or `filterOutput` call.
  std::size_t maxOutputSize() const { return m_maxOutputSize; }
  void setMaxOutputSize(std::size_t bytes) { m_maxOutputSize = bytes; }

  /// The cap that filter streams made from now on start with (all threads).
  static std::size_t defaultMaxOutputSize();
  static void setDefaultMaxOutputSize(std::size_t bytes);

private:
  std::size_t m_maxOutputSize;
};

}  // namespace Ox

#endif
