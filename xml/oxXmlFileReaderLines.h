#ifndef OX_XML_OXXMLFILEREADERLINES_H
#define OX_XML_OXXMLFILEREADERLINES_H

// The tokenizer's count of the line feeds it passed.

#include <algorithm>
#include <cstddef>

#if defined(__x86_64__)
#include <emmintrin.h>
#endif

namespace OxXmlFileReaderLines {

/// The line feeds in [begin, end). The bytes from `readable` (not after
/// begin) on may be read: a short range, or the end of a long one, is then
/// compared sixteen bytes at once, those before begin masked out.
inline int countLines(char const* begin, char const* end, char const* readable) {
#if defined(__x86_64__)
  // Sixteen bytes a compare: a byte lane adds minus one for each line feed,
  // and is summed before it can wrap. A whole block is counted at once: four
  // words a step into four sets of lanes, which together count no more than
  // the 255 words of a round.
  int lines = 0;
  // Byte vectors of the compiler's own: on the library's type, whose lanes
  // are two words, it copies the sums from register to register each step.
  typedef char Lanes __attribute__((vector_size(16)));
  __m128i const lineFeed = _mm_set1_epi8('\n');
  auto const feeds = [lineFeed](char const* p) {
    return reinterpret_cast<Lanes>(
        _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<__m128i const*>(p)), lineFeed));
  };
  while (end - begin >= 16) {
    std::ptrdiff_t const words = std::min<std::ptrdiff_t>((end - begin) / 16, 255);
    char const* const stop = begin + words * 16;
    Lanes lanes0 = {};
    Lanes lanes1 = {};
    Lanes lanes2 = {};
    Lanes lanes3 = {};
    for (; stop - begin >= 64; begin += 64) {
      lanes0 += feeds(begin);
      lanes1 += feeds(begin + 16);
      lanes2 += feeds(begin + 32);
      lanes3 += feeds(begin + 48);
    }
    for (; begin != stop; begin += 16) lanes0 += feeds(begin);
    __m128i const lanes = reinterpret_cast<__m128i>(-(lanes0 + lanes1 + lanes2 + lanes3));
    __m128i const sums = _mm_sad_epu8(lanes, _mm_setzero_si128());
    lines += _mm_cvtsi128_si32(sums) + _mm_cvtsi128_si32(_mm_unpackhi_epi64(sums, sums));
  }
  std::ptrdiff_t const left = end - begin;
  if (left > 0 && end - readable >= 16) {
    // The sixteen bytes that end at end, of which the last `left` count:
    // lanes from 16 - left on take a one from the mask table.
    static unsigned char const counted[32] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                              1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    __m128i const bytes = _mm_loadu_si128(reinterpret_cast<__m128i const*>(end - 16));
    __m128i const mask = _mm_loadu_si128(reinterpret_cast<__m128i const*>(counted + left));
    __m128i const sums = _mm_sad_epu8(_mm_and_si128(_mm_cmpeq_epi8(bytes, lineFeed), mask), _mm_setzero_si128());
    return lines + _mm_cvtsi128_si32(sums) + _mm_cvtsi128_si32(_mm_unpackhi_epi64(sums, sums));
  }
  for (; begin < end; ++begin) lines += *begin == '\n';
  return lines;
#else
  (void)readable;
  int lines = 0;
  for (; begin < end; ++begin) lines += *begin == '\n';
  return lines;
#endif
}

}  // namespace OxXmlFileReaderLines

#endif
