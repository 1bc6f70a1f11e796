#ifndef OX_FUZZ_OXTCPTRANSPORTINPUT_H
#define OX_FUZZ_OXTCPTRANSPORTINPUT_H

// Input of the TCP transport target: byte 0 picks the write list whose
// inverse the transport reads with (mod 3), the rest is what the peer sends.

#include <cstddef>

#include "filterStream/oxFilters.h"

namespace OxFuzzTcpTransport {

constexpr int ListCount = 3;
/// The message and output caps of the target (16 MiB).
constexpr std::size_t Cap = std::size_t(16) << 20;

/// 0: no filters; 1: bzip2 then base64; 2: zlib.
inline Ox::OxFilters writeList(int selector) {
  Ox::OxFilters list;
  if (selector == 1) {
    list.addBzip2Compress();
    list.addBase64Encode();
  } else if (selector == 2) {
    list.addZlibCompress();
  }
  return list;
}

}  // namespace OxFuzzTcpTransport

#endif
