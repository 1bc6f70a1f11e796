#ifndef OX_FILTERSTREAM_OXBASE64FILTER_H
#define OX_FILTERSTREAM_OXBASE64FILTER_H

#include <cstddef>
#include <string>
#include <vector>

#include "filterStream/oxWholeStreamFilter.h"

namespace Ox {

/// Chain element that base64-encodes or decodes a whole stream (RFC 4648
/// alphabet with "+" and "/", pad "="; one line, no line ends added).
///
/// Decoding skips white space, stops at a "=" in the third or fourth place
/// of a group, accepts an unpadded tail of two or three characters, and fails
/// on any other byte outside the alphabet and on a single trailing character.
/// A failure prints "base 64 filter failed\n" (type 5), passes nothing
/// on and makes the filter stream call that runs the chain return false.
class OxBase64Filter : public OxWholeStreamFilter {
public:
  /// `encode` true encodes, false decodes.
  explicit OxBase64Filter(bool encode);
  OxBase64Filter(OxBase64Filter const&) = default;
  OxBase64Filter& operator=(OxBase64Filter const&) = default;
  virtual ~OxBase64Filter();

  /// Empties `out`, then fills it with the base64 text of `in`. False only
  /// when an exception (a failed allocation) was caught.
  virtual bool encode(std::vector<char> const& in, std::vector<char>& out) const;
  /// Empties `out`, then fills it with the bytes that the base64 text `in`
  /// stands for. False, with `out` empty and a message, on malformed text.
  virtual bool decode(std::vector<char> const& in, std::vector<char>& out) const;

  /// `encode` of the `n` bytes at `in`, into a string (replaced).
  static void encodeText(char const* in, std::size_t n, std::string& out);
  /// `decode` of the `n` characters at `in`, into a string; false, with
  /// `out` empty and nothing printed, on malformed text.
  static bool decodeText(char const* in, std::size_t n, std::string& out);

private:
  void do_filter(vector_type const& src, vector_type& dest) override;

  bool m_encode;
};

}  // namespace Ox

#endif
