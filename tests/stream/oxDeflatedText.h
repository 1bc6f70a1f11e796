#ifndef OX_TESTS_STREAM_OXDEFLATEDTEXT_H
#define OX_TESTS_STREAM_OXDEFLATEDTEXT_H

#include <zlib.h>

#include <string>

/// `text` deflated, raw (`windowBits` -15) or as a gzip member (31), for the
/// stream tests' compressed inputs.
inline std::string oxDeflatedText(std::string const& text, int windowBits = 15 + 16,
                                  int level = Z_DEFAULT_COMPRESSION) {
  z_stream s{};
  deflateInit2(&s, level, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY);
  std::string out(deflateBound(&s, uLong(text.size())) + 32, '\0');
  s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
  s.avail_in = uInt(text.size());
  s.next_out = reinterpret_cast<Bytef*>(&out[0]);
  s.avail_out = uInt(out.size());
  deflate(&s, Z_FINISH);
  out.resize(s.total_out);
  deflateEnd(&s);
  return out;
}

#endif
