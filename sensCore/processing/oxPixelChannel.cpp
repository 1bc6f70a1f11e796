/*
 * Moves single channels of 3-byte pixels into contiguous runs and back, copies one run to all
 * three channels, and exchanges the first and third bytes of 3- or 4-byte pixels. On x86-64 the
 * entry points at the end pick a routine by processor; elsewhere they use the byte loops. Each
 * vector routine handles whole blocks and hands its rest to the next narrower one, so scattering
 * 50 pixels takes 32 in a 256-bit step, 16 in a 128-bit step and 2 in the byte loop.
 */
#include "sensCore/processing/oxPixelChannel.h"

#include "sensCore/image/oxWideVectors.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace {

// `pixels` already points at the wanted channel of the first pixel, so the last byte read lies
// within the 3 n bytes even for channel 2.
void gatherBytes(unsigned char const* pixels, std::size_t n, unsigned char* plane) {
  for (std::size_t k = 0; k < n; ++k) plane[k] = pixels[3 * k];
}

void scatterBytes(unsigned char const* plane, std::size_t n, unsigned char* pixels) {
  for (std::size_t k = 0; k < n; ++k) pixels[3 * k] = plane[k];
}

void spreadBytes(unsigned char const* plane, std::size_t n, unsigned char* pixels) {
  for (std::size_t k = 0; k < n; ++k) pixels[3 * k] = pixels[3 * k + 1] = pixels[3 * k + 2] = plane[k];
}

void swapBytes(unsigned char const* from, std::size_t n, unsigned int bytesPerPixel, unsigned char* to) {
  for (std::size_t k = 0; k < n; ++k, from += bytesPerPixel, to += bytesPerPixel) {
    // Held back before to[0] is written, because `from` and `to` may be the same run.
    unsigned char const first = from[0];
    to[0] = from[2];
    to[1] = from[1];
    to[2] = first;
    if (bytesPerPixel == 4) to[3] = from[3];
  }
}

#if defined(__x86_64__)
/// Byte shuffles between sixteen pixels' 48 bytes, three vectors of them, and
/// the sixteen bytes of one channel. The compiler vectorises the strided
/// loops above only with costly per-lane inserts.
struct ChannelShuffles {
  explicit ChannelShuffles(unsigned int channel) {
    // An index of -1 has its high bit set, for which the byte shuffle yields zero. The aligned
    // loads below need the 16-byte alignment.
    alignas(16) signed char in[3][16], out[3][16], kept[3][16];
    for (int v = 0; v < 3; ++v)
      for (int lane = 0; lane < 16; ++lane) {
        // Channel byte `lane` of the run comes from pixel byte 3 lane + channel.
        int const at = 3 * lane + static_cast<int>(channel);
        // For channel 1, lane 5, `at` is 16: vector 1 supplies its byte 0 and the other two give
        // zero. Each lane has exactly one source vector, which is why gatherShuffled can merge the
        // three with OR.
        in[v][lane] = static_cast<signed char>(at / 16 == v ? at % 16 : -1);
        // Pixel byte 16 v + lane holds run byte (16 v + lane - channel) / 3.
        int const from = 16 * v + lane - static_cast<int>(channel);
        bool const ours = from >= 0 && from % 3 == 0;
        // The inverse of that case: vector 1, lane 0, channel 1 has `from` 15 and takes run byte
        // 5.
        out[v][lane] = static_cast<signed char>(ours ? from / 3 : -1);
        // ANDed with the old pixels, 0 clears the channel's own byte and -1 keeps the other two
        // channels.
        kept[v][lane] = static_cast<signed char>(ours ? 0 : -1);
      }
    for (int v = 0; v < 3; ++v) {
      toRun[v] = _mm_load_si128(reinterpret_cast<__m128i const*>(in[v]));
      toPixels[v] = _mm_load_si128(reinterpret_cast<__m128i const*>(out[v]));
      others[v] = _mm_load_si128(reinterpret_cast<__m128i const*>(kept[v]));
    }
  }

  __m128i toRun[3], toPixels[3], others[3];
};

/// Made once, on first use.
ChannelShuffles const& shufflesOf(unsigned int channel) {
  static ChannelShuffles const shuffles[3] = {ChannelShuffles(0), ChannelShuffles(1), ChannelShuffles(2)};
  // `channel` indexes the table directly and must be 0, 1 or 2.
  return shuffles[channel];
}

// Call only after a processor check: the target attribute lets the compiler emit SSSE3
// instructions here but tests nothing.
__attribute__((target("ssse3"))) void gatherShuffled(unsigned char const* pixels, std::size_t n,
                                                     unsigned int channel, unsigned char* plane) {
  ChannelShuffles const& s = shufflesOf(channel);
  std::size_t k = 0;
  for (; k + 16 <= n; k += 16, pixels += 48) {
    __m128i run = _mm_setzero_si128();
    for (int v = 0; v < 3; ++v)
      run = _mm_or_si128(
          run,
          _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<__m128i const*>(pixels + 16 * v)), s.toRun[v]));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(plane + k), run);
  }
  // The channel is added only for the tail; in the loop above the shuffle tables already contain
  // it.
  gatherBytes(pixels + channel, n - k, plane + k);
}

__attribute__((target("ssse3"))) void scatterShuffled(unsigned char const* plane, std::size_t n,
                                                      unsigned int channel, unsigned char* pixels) {
  ChannelShuffles const& s = shufflesOf(channel);
  std::size_t k = 0;
  for (; k + 16 <= n; k += 16, pixels += 48) {
    __m128i const run = _mm_loadu_si128(reinterpret_cast<__m128i const*>(plane + k));
    for (int v = 0; v < 3; ++v) {
      __m128i* const at = reinterpret_cast<__m128i*>(pixels + 16 * v);
      // Whole vectors are read and stored back, so the other two channels are rewritten with their
      // old values. No other thread may change them meanwhile.
      __m128i const kept = _mm_and_si128(_mm_loadu_si128(at), s.others[v]);
      _mm_storeu_si128(at, _mm_or_si128(kept, _mm_shuffle_epi8(run, s.toPixels[v])));
    }
  }
  scatterBytes(plane + k, n - k, pixels + channel);
}

/// Sixteen bytes into the 48 of their pixels, byte 16 v + lane of vector v
/// from run byte (16 v + lane) / 3.
__attribute__((target("ssse3"))) void spreadShuffled(unsigned char const* plane, std::size_t n,
                                                     unsigned char* pixels) {
  // The indices run on across the three masks: pixel 5 has its first byte at the end of toFirst
  // and its other two at the start of toSecond.
  __m128i const toFirst = _mm_setr_epi8(0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5);
  __m128i const toSecond = _mm_setr_epi8(5, 5, 6, 6, 6, 7, 7, 7, 8, 8, 8, 9, 9, 9, 10, 10);
  __m128i const toThird = _mm_setr_epi8(10, 11, 11, 11, 12, 12, 12, 13, 13, 13, 14, 14, 14, 15, 15, 15);
  std::size_t k = 0;
  for (; k + 16 <= n; k += 16, pixels += 48) {
    __m128i const run = _mm_loadu_si128(reinterpret_cast<__m128i const*>(plane + k));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(pixels), _mm_shuffle_epi8(run, toFirst));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(pixels + 16), _mm_shuffle_epi8(run, toSecond));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(pixels + 32), _mm_shuffle_epi8(run, toThird));
  }
  spreadBytes(plane + k, n - k, pixels);
}

/// Thirty-two bytes into the 96 of their pixels with 256-bit shuffles, which
/// work within 128-bit halves: stored vector v takes its bytes from the
/// sixteen run bytes from pixel 8 v on, repeated in both halves, byte j
/// from run byte (32 v + j) / 3 - 8 v.
struct WideSpread {
  WideSpread() {
    // Subtracting 8 v keeps the indices within the 0 to 15 that a 128-bit half can address: vector
    // 1 runs from 32 / 3 - 8 = 2 to 63 / 3 - 8 = 13, and vector 2 ends at 95 / 3 - 16 = 15.
    for (int v = 0; v < 3; ++v)
      for (int j = 0; j < 32; ++j) masks[v][j] = static_cast<signed char>((32 * v + j) / 3 - 8 * v);
  }
  // Plain bytes, so the constructor needs no AVX2; the aligned load in spreadWide demands the
  // 32-byte alignment.
  alignas(32) signed char masks[3][32];
};

__attribute__((target("avx2"))) void spreadWide(unsigned char const* plane, std::size_t n,
                                                unsigned char* pixels) {
  static WideSpread const spread;
  __m256i masks[3];
  for (int v = 0; v < 3; ++v) masks[v] = _mm256_load_si256(reinterpret_cast<__m256i const*>(spread.masks[v]));
  std::size_t k = 0;
  for (; k + 32 <= n; k += 32, pixels += 96)
    for (int v = 0; v < 3; ++v) {
      // The last window starts at k + 16 and ends with byte k + 31, so no load leaves the 32 bytes
      // of this step.
      __m256i const run =
          _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<__m128i const*>(plane + k + 8 * v)));
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(pixels + 32 * v), _mm256_shuffle_epi8(run, masks[v]));
    }
  // Processors with AVX2 also have SSSE3, so the narrower routine needs no check of its own.
  spreadShuffled(plane + k, n - k, pixels);
}

/// The same windows for one channel: stored vector v takes byte j from run
/// byte (32 v + j - channel) / 3 - 8 v where that byte is the channel's,
/// and keeps its own byte elsewhere.
struct WideScatter {
  explicit WideScatter(int channel) {
    for (int v = 0; v < 3; ++v)
      for (int j = 0; j < 32; ++j) {
        // For channel 2, vector 1, j 0, `at` is 30: run byte 10, which is byte 2 of the window
        // starting at 8.
        int const at = 32 * v + j - channel;
        bool const ours = at >= 0 && at % 3 == 0;
        masks[v][j] = static_cast<signed char>(ours ? at / 3 - 8 * v : -1);
        // The blend looks only at the high bit: -1 takes the shuffled byte, 0 the old one.
        taken[v][j] = static_cast<signed char>(ours ? -1 : 0);
      }
  }
  alignas(32) signed char masks[3][32];
  alignas(32) signed char taken[3][32];
};

__attribute__((target("avx2"))) void scatterWide(unsigned char const* plane, std::size_t n,
                                                 unsigned int channel, unsigned char* pixels) {
  static WideScatter const scatters[3] = {WideScatter(0), WideScatter(1), WideScatter(2)};
  WideScatter const& scatter = scatters[channel];
  __m256i masks[3], taken[3];
  for (int v = 0; v < 3; ++v) {
    masks[v] = _mm256_load_si256(reinterpret_cast<__m256i const*>(scatter.masks[v]));
    taken[v] = _mm256_load_si256(reinterpret_cast<__m256i const*>(scatter.taken[v]));
  }
  std::size_t k = 0;
  for (; k + 32 <= n; k += 32, pixels += 96)
    for (int v = 0; v < 3; ++v) {
      __m256i const run =
          _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<__m128i const*>(plane + k + 8 * v)));
      __m256i* const at = reinterpret_cast<__m256i*>(pixels + 32 * v);
      _mm256_storeu_si256(
          at, _mm256_blendv_epi8(_mm256_loadu_si256(at), _mm256_shuffle_epi8(run, masks[v]), taken[v]));
    }
  scatterShuffled(plane + k, n - k, channel, pixels);
}

/// Five 3-byte or four 4-byte pixels a shuffle; with 3-byte pixels the
/// sixteenth byte stored is the next pixel's own first byte, which the next
/// step or the tail then writes swapped.
__attribute__((target("ssse3"))) void swapShuffled(unsigned char const* from, std::size_t n,
                                                   unsigned int bytesPerPixel, unsigned char* to) {
  __m128i const swap3 = _mm_setr_epi8(2, 1, 0, 5, 4, 3, 8, 7, 6, 11, 10, 9, 14, 13, 12, 15);
  __m128i const swap4 = _mm_setr_epi8(2, 1, 0, 3, 6, 5, 4, 7, 10, 9, 8, 11, 14, 13, 12, 15);
  __m128i const swap = bytesPerPixel == 3 ? swap3 : swap4;
  // A step over 3-byte pixels advances 15 bytes but loads and stores 16, hence the loop's test for
  // 16 remaining bytes.
  std::size_t const step = bytesPerPixel == 3 ? 15 : 16, bytes = n * bytesPerPixel;
  std::size_t k = 0;
  for (; k + 16 <= bytes; k += step)
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to + k),
                     _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<__m128i const*>(from + k)), swap));
  // For 7 pixels of 3 bytes the loop makes one step and leaves k at 15, so 7 - 15 / 3 = 2 pixels
  // remain.
  swapBytes(from + k, n - k / bytesPerPixel, bytesPerPixel, to + k);
}

bool hasShuffles() {
  static bool const shuffles = __builtin_cpu_supports("ssse3");
  return shuffles;
}
#endif

}  // namespace

void OxPixelChannel::gather(unsigned char const* pixels, std::size_t n, unsigned int channel,
                            unsigned char* plane) {
#if defined(__x86_64__)
  if (hasShuffles()) return gatherShuffled(pixels, n, channel, plane);
#endif
  gatherBytes(pixels + channel, n, plane);
}

void OxPixelChannel::scatter(unsigned char const* plane, std::size_t n, unsigned int channel,
                             unsigned char* pixels) {
#if defined(__x86_64__)
  // Widest first. scatterWide does not test the processor itself, so this check has to come before
  // it.
  if (OxWideVectors::available()) return scatterWide(plane, n, channel, pixels);
  if (hasShuffles()) return scatterShuffled(plane, n, channel, pixels);
#endif
  scatterBytes(plane, n, pixels + channel);
}

void OxPixelChannel::spread(unsigned char const* plane, std::size_t n, unsigned char* pixels) {
#if defined(__x86_64__)
  if (OxWideVectors::available()) return spreadWide(plane, n, pixels);
  if (hasShuffles()) return spreadShuffled(plane, n, pixels);
#endif
  spreadBytes(plane, n, pixels);
}

void OxPixelChannel::swapFirstAndThird(unsigned char const* from, std::size_t n, unsigned int bytesPerPixel,
                                       unsigned char* to) {
#if defined(__x86_64__)
  if (hasShuffles()) return swapShuffled(from, n, bytesPerPixel, to);
#endif
  swapBytes(from, n, bytesPerPixel, to);
}
