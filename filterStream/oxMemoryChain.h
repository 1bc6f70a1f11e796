#ifndef OX_FILTERSTREAM_OXMEMORYCHAIN_H
#define OX_FILTERSTREAM_OXMEMORYCHAIN_H

#include <cstddef>
#include <string>

#include "filterStream/oxFilters.h"

namespace Ox {

/// Runs a filter list over a string in memory, without streams, for the
/// steps the transports use: pass-through, bzip2 and zlib compression and
/// decompression, base64; and gzip compression. Its output is byte for byte what the writing
/// chain of `OxFilterStream` gives. The compression states and the buffers
/// between steps are kept per thread, so that a warm call allocates nothing
/// beyond room that its output string does not have yet.
///
/// It takes only the plain case and gives up (false, nothing printed, `out`
/// untouched) on anything the stream chain may treat otherwise: a step of
/// another kind, a compression step with empty input, compressed input that
/// is corrupt, cut short or goes on past the end of its stream, malformed
/// base64, or an output (final or between steps) beyond `cap` bytes. The
/// caller then runs the stream chain, which gives the result and reports.
class OxMemoryChain {
public:
  static bool run(OxFilters const& filters, std::string const& in, std::size_t cap, std::string& out);
};

}  // namespace Ox

#endif
