#ifndef OX_FILTERSTREAM_OXWHOLESTREAMFILTER_H
#define OX_FILTERSTREAM_OXWHOLESTREAMFILTER_H

#include <algorithm>
#include <boost/iostreams/categories.hpp>
#include <boost/iostreams/operations.hpp>
#include <cstddef>
#include <ios>
#include <type_traits>
#include <vector>

namespace Ox {

/// Base of the chain elements that transform a whole stream at once (base64,
/// cipher steps): it gathers everything written, or everything the source
/// holds, and hands it to `do_filter` in one piece.
///
/// It behaves as Boost's aggregate filter, except that an empty result (a
/// failed step passes nothing on, or there was nothing to pass) goes nowhere
/// instead of through the address of the first element of an empty buffer.
class OxWholeStreamFilter {
public:
  typedef char char_type;
  struct category : boost::iostreams::dual_use,
                    boost::iostreams::filter_tag,
                    boost::iostreams::multichar_tag,
                    boost::iostreams::closable_tag {};

  OxWholeStreamFilter() = default;
  OxWholeStreamFilter(OxWholeStreamFilter const&) = default;
  OxWholeStreamFilter& operator=(OxWholeStreamFilter const&) = default;
  virtual ~OxWholeStreamFilter() = default;

  template <typename Source>
  std::streamsize read(Source& source, char_type* s, std::streamsize n) {
    m_state |= Reading;
    if ((m_state & Filtered) == 0) {
      std::vector<char_type> all;
      char_type buffer[4096];
      std::streamsize amount;
      while ((amount = boost::iostreams::read(source, buffer, sizeof buffer)) != -1)
        all.insert(all.end(), buffer, buffer + amount);
      do_filter(all, m_data);
      m_state |= Filtered;
    }
    std::streamsize const amount = std::min(n, static_cast<std::streamsize>(m_data.size() - m_position));
    if (amount <= 0) return -1;
    std::copy(m_data.data() + m_position, m_data.data() + m_position + amount, s);
    m_position += static_cast<std::size_t>(amount);
    return amount;
  }

  template <typename Sink>
  std::streamsize write(Sink&, char_type const* s, std::streamsize n) {
    m_state |= Writing;
    m_data.insert(m_data.end(), s, s + n);
    return n;
  }

  template <typename Sink>
  void close(Sink& sink, std::ios_base::openmode which) {
    if ((m_state & Reading) != 0 && which == std::ios_base::in) reset();
    if ((m_state & Writing) != 0 && which == std::ios_base::out) {
      std::vector<char_type> filtered;
      try {
        do_filter(m_data, filtered);
      } catch (...) {
        reset();
        throw;
      }
      reset();
      if (!filtered.empty())
        writeOut(sink, filtered,
                 std::is_convertible<typename boost::iostreams::category_of<Sink>::type,
                                     boost::iostreams::output>());
    }
  }

protected:
  typedef std::vector<char_type> vector_type;

private:
  /// Replaces `dest` by the transformed `src`; an empty `dest` passes nothing on.
  virtual void do_filter(vector_type const& src, vector_type& dest) = 0;

  template <typename Sink>
  static void writeOut(Sink& sink, vector_type const& data, std::true_type) {
    boost::iostreams::write(sink, data.data(), static_cast<std::streamsize>(data.size()));
  }
  template <typename Sink>
  static void writeOut(Sink&, vector_type const&, std::false_type) {}

  void reset() {
    m_data.clear();
    m_position = 0;
    m_state = 0;
  }

  enum { Reading = 1, Writing = 2, Filtered = 4 };

  vector_type m_data;
  std::size_t m_position = 0;
  int m_state = 0;
};

}  // namespace Ox

#endif
