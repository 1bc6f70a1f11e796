#ifndef OX_FILTERSTREAM_OXSTOPONERRORFILTER_H
#define OX_FILTERSTREAM_OXSTOPONERRORFILTER_H

#include <boost/iostreams/categories.hpp>
#include <boost/iostreams/traits.hpp>
#include <exception>
#include <ios>
#include <memory>

namespace Ox {

/// Wraps one of Boost's decompressors so that the compression library is not
/// driven again once a call has failed. Boost's writing decompressors flush
/// on closing, after a data error too, and libbz2 resumed on a stream it
/// refused runs past its own stack. After the first failure every read or
/// write fails at once with the same error, and closing raises it once more
/// without touching the library: a writing chain swallows errors that arise
/// while it syncs, so closing is where its caller learns of them. The
/// library's state is released when the wrapped filter is destroyed.
template <typename Decompressor>
class OxStopOnErrorFilter {
public:
  typedef typename boost::iostreams::char_type_of<Decompressor>::type char_type;
  struct category : boost::iostreams::dual_use,
                    boost::iostreams::filter_tag,
                    boost::iostreams::multichar_tag,
                    boost::iostreams::closable_tag {};

  explicit OxStopOnErrorFilter(Decompressor const& decompressor)
      : m_decompressor(decompressor), m_failure(std::make_shared<Failure>()) {}

  template <typename Source>
  std::streamsize read(Source& source, char_type* s, std::streamsize n) {
    return guarded([&] { return m_decompressor.read(source, s, n); });
  }

  /// A decompressor whose stream has ended takes nothing more; a writing
  /// chain would offer it the rest for ever, so bytes after the end fail.
  template <typename Sink>
  std::streamsize write(Sink& sink, char_type const* s, std::streamsize n) {
    return guarded([&] {
      std::streamsize const taken = m_decompressor.write(sink, s, n);
      if (n > 0 && taken == 0) throw std::ios_base::failure("bytes after the end of the compressed stream");
      return taken;
    });
  }

  template <typename Device>
  void close(Device& device, std::ios_base::openmode which) {
    if (m_failure->stopped) {
      std::exception_ptr const error = m_failure->error;
      m_failure->error = nullptr;
      if (error) std::rethrow_exception(error);
      return;
    }
    guarded([&] {
      m_decompressor.close(device, which);
      return std::streamsize(0);
    });
  }

private:
  struct Failure {
    bool stopped = false;
    std::exception_ptr error;  ///< the first failure, until closing raised it again
  };

  template <typename Call>
  std::streamsize guarded(Call call) {
    if (m_failure->stopped) {
      if (m_failure->error) std::rethrow_exception(m_failure->error);
      throw std::ios_base::failure("the decompressor stopped after an error");
    }
    try {
      return call();
    } catch (...) {
      m_failure->stopped = true;
      m_failure->error = std::current_exception();
      throw;
    }
  }

  Decompressor m_decompressor;
  // Shared by the copies a chain makes, as the decompressor's state is.
  std::shared_ptr<Failure> m_failure;
};

}  // namespace Ox

#endif
