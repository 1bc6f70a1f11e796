#ifndef OX_FILTERSTREAM_OXFILTERSTREAM_H
#define OX_FILTERSTREAM_OXFILTERSTREAM_H

#include <boost/iostreams/filtering_stream.hpp>
#include <istream>
#include <ostream>
#include <string>

#include "filterStream/oxFilters.h"

namespace Ox {

/// Applies filter lists to data through Boost.Iostreams chains. Holds no
/// state: every call builds, uses and destroys its own chain. The forms that
/// combine others call them through the virtual table, so an override of one
/// form changes every form built on it.
///
/// `filterInput` writes its input through a writing chain into its output;
/// `filterOutput` reads its input through a reading chain. Both return false,
/// with a message through `Ox::Print`, when a step is refused, compressed
/// input is corrupt, or a base64 or cipher step fails. A string output is
/// replaced only when the call succeeds.
class OxFilterStream {
public:
  OxFilterStream() = default;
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
};

}  // namespace Ox

#endif
