#ifndef OX_XML_OXXMLTEXTSCAN_H
#define OX_XML_OXXMLTEXTSCAN_H

// Byte scans of the tokenizer over markup text: white space is the space,
// tab, line feed and carriage return. Sixteen bytes are compared at a time
// where the range holds them; no byte outside [p, end) is read, except
// where a scan is told how far the text beyond end may be read.

#include <cstddef>

#if defined(__x86_64__)
#include <emmintrin.h>
#endif

namespace OxXmlTextScan {

inline bool isSpace(char c) {
  // One compare rejects every byte above the space; words are mostly digits.
  return static_cast<unsigned char>(c) <= ' ' && (c == ' ' || c == '\t' || c == '\n' || c == '\r');
}

#if defined(__x86_64__)
/// Lanes of `bytes` that hold white space.
inline __m128i spaceLanes(__m128i bytes) {
  __m128i const space =
      _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(' ')), _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\n')));
  __m128i const other =
      _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\t')), _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\r')));
  return _mm_or_si128(space, other);
}
#endif

/// The first byte of [p, end) that is no white space, or end. Indentation
/// between tags runs long in deep documents.
inline char const* skipSpace(char const* p, char const* end) {
#if defined(__x86_64__)
  for (; end - p >= 16; p += 16) {
    __m128i const bytes = _mm_loadu_si128(reinterpret_cast<__m128i const*>(p));
    unsigned const other = ~static_cast<unsigned>(_mm_movemask_epi8(spaceLanes(bytes))) & 0xffffu;
    if (other != 0) return p + __builtin_ctz(other);
  }
#endif
  while (p != end && isSpace(*p)) ++p;
  return p;
}

/// skipSpace for the gaps inside a tag, which mostly hold one space or
/// none: those are passed without the step of sixteen bytes.
inline char const* skipSeparator(char const* p, char const* end) {
  if (p == end || !isSpace(*p)) return p;
  if (end - p >= 2 && *p == ' ' && !isSpace(p[1])) return p + 1;
  return skipSpace(p, end);
}

#if defined(__x86_64__)
/// The candidate stops of a name among the sixteen bytes at p, as a bit
/// mask: the bytes up to the space, which white space is among, and `a`
/// and `b`.
[[gnu::always_inline]] inline unsigned nameStopCandidates(char const* p, char a, char b) {
  __m128i const bytes = _mm_loadu_si128(reinterpret_cast<__m128i const*>(p));
  __m128i const low = _mm_cmpeq_epi8(_mm_min_epu8(bytes, _mm_set1_epi8(' ')), bytes);
  __m128i const stops = _mm_or_si128(
      low, _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(a)), _mm_cmpeq_epi8(bytes, _mm_set1_epi8(b))));
  return static_cast<unsigned>(_mm_movemask_epi8(stops));
}

/// The first of the candidates at p that truly stops a name (white space,
/// `a` or `b`; not another control byte), or null.
[[gnu::always_inline]] inline char const* firstNameStop(char const* p, unsigned candidates) {
  for (; candidates != 0; candidates &= candidates - 1) {
    char const* const stop = p + __builtin_ctz(candidates);
    if (static_cast<unsigned char>(*stop) > ' ' || isSpace(*stop)) return stop;
  }
  return nullptr;
}
#endif

/// The first byte of [p, end) that is white space, `a` or `b` (both above
/// the space), or end: the end of a name or the separator inside it.
inline char const* findNameStop(char const* p, char const* end, char a, char b) {
#if defined(__x86_64__)
  for (; end - p >= 16; p += 16)
    if (char const* const stop = firstNameStop(p, nameStopCandidates(p, a, b))) return stop;
#endif
  while (p != end && !isSpace(*p) && *p != a && *p != b) ++p;
  return p;
}

/// findNameStop for a range that the bytes up to `readable` (not before
/// end) follow, as a tag is followed by the rest of its block: a name or
/// tag shorter than sixteen bytes is then compared at once, not byte by
/// byte. Bytes from end on are loaded but never stop the scan.
[[gnu::always_inline]] inline char const* findNameStop(char const* p, char const* end, char const* readable,
                                                       char a, char b) {
#if defined(__x86_64__)
  for (; p < end && readable - p >= 16; p += 16) {
    unsigned candidates = nameStopCandidates(p, a, b);
    std::ptrdiff_t const left = end - p;
    if (left < 16) candidates &= (1u << left) - 1;
    if (char const* const stop = firstNameStop(p, candidates)) return stop;
    if (left <= 16) return end;
  }
#else
  (void)readable;
#endif
  return findNameStop(p, end, a, b);
}

/// Where an element name of a start tag ends and where it is split: a "#"
/// ends its namespace part, and the first ":" after that (or from the start)
/// ends the prefix.
struct ElementNameStops {
  char const* end;    // the first white space, or the range's end
  char const* hash;   // the first "#", or null
  char const* colon;  // the first ":" after the hash, or null
  bool colonInName;   // a further ":" follows that colon
};

/// Notes the "#" or ":" at `stop` in `name`: only the first "#" counts, and
/// it drops the colons before it.
[[gnu::always_inline]] inline void noteNameSeparator(char const* stop, ElementNameStops& name) {
  if (*stop == '#') {
    if (!name.hash) {
      name.hash = stop;
      name.colon = nullptr;
      name.colonInName = false;
    }
  } else if (!name.colon) {
    name.colon = stop;
  } else {
    name.colonInName = true;
  }
}

/// The stops of the element name at the start of [p, end), which the bytes
/// up to `readable` (not before end) follow, as findNameStop reads them. A
/// prefix and its name are mostly both within sixteen bytes: every stop of
/// one load is taken before the next load, not each from a load of its own.
[[gnu::always_inline]] inline ElementNameStops scanElementName(char const* p, char const* end,
                                                               char const* readable) {
  ElementNameStops name{end, nullptr, nullptr, false};
#if defined(__x86_64__)
  for (; p < end && readable - p >= 16; p += 16) {
    unsigned candidates = nameStopCandidates(p, '#', ':');
    std::ptrdiff_t const left = end - p;
    if (left < 16) candidates &= (1u << left) - 1;
    for (; candidates != 0; candidates &= candidates - 1) {
      char const* const stop = p + __builtin_ctz(candidates);
      // The candidates above the space are the separators.
      if (static_cast<unsigned char>(*stop) > ' ') {
        noteNameSeparator(stop, name);
      } else if (isSpace(*stop)) {
        name.end = stop;
        return name;
      }
    }
    if (left <= 16) return name;
  }
#else
  (void)readable;
#endif
  for (; p < end; ++p) {
    if (isSpace(*p)) {
      name.end = p;
      return name;
    }
    if (*p == '#' || *p == ':') noteNameSeparator(p, name);
  }
  return name;
}

/// The first byte of [p, end) that is `a` or `b`, or end: the closing quote
/// of a value, or a reference before it.
inline char const* findEither(char const* p, char const* end, char a, char b) {
#if defined(__x86_64__)
  __m128i const first = _mm_set1_epi8(a);
  __m128i const second = _mm_set1_epi8(b);
  for (; end - p >= 16; p += 16) {
    __m128i const bytes = _mm_loadu_si128(reinterpret_cast<__m128i const*>(p));
    __m128i const stops = _mm_or_si128(_mm_cmpeq_epi8(bytes, first), _mm_cmpeq_epi8(bytes, second));
    unsigned const found = static_cast<unsigned>(_mm_movemask_epi8(stops));
    if (found != 0) return p + __builtin_ctz(found);
  }
#endif
  while (p != end && *p != a && *p != b) ++p;
  return p;
}

/// findEither that also adds to `lines` the line feeds before the byte it
/// finds (`a` and `b` are no line feed): a long content is scanned once for
/// its end, the bytes it must not hold and its lines.
inline char const* findEitherCountingLines(char const* p, char const* end, char a, char b, int& lines) {
#if defined(__x86_64__)
  __m128i const first = _mm_set1_epi8(a);
  __m128i const second = _mm_set1_epi8(b);
  __m128i const lineFeed = _mm_set1_epi8('\n');
  __m128i const zero = _mm_setzero_si128();
  // A byte lane counts down by one for each line feed; the lanes are summed
  // before one can wrap.
  __m128i lanes = zero;
  int words = 0;
  auto const sum = [&] {
    __m128i const sums = _mm_sad_epu8(lanes, zero);
    lines += _mm_cvtsi128_si32(sums) + _mm_extract_epi16(sums, 4);
  };
  auto const stopsIn = [&](__m128i bytes) {
    return _mm_or_si128(_mm_cmpeq_epi8(bytes, first), _mm_cmpeq_epi8(bytes, second));
  };
  // A long text goes 64 bytes a step up to the step that holds the stop,
  // which the step of sixteen below then finds. A lane gains at most four
  // a step, so 63 steps fit a byte.
  for (; end - p >= 64; p += 64) {
    __m128i const b0 = _mm_loadu_si128(reinterpret_cast<__m128i const*>(p));
    __m128i const b1 = _mm_loadu_si128(reinterpret_cast<__m128i const*>(p + 16));
    __m128i const b2 = _mm_loadu_si128(reinterpret_cast<__m128i const*>(p + 32));
    __m128i const b3 = _mm_loadu_si128(reinterpret_cast<__m128i const*>(p + 48));
    __m128i const stops =
        _mm_or_si128(_mm_or_si128(stopsIn(b0), stopsIn(b1)), _mm_or_si128(stopsIn(b2), stopsIn(b3)));
    if (_mm_movemask_epi8(stops) != 0) break;
    lanes = _mm_sub_epi8(lanes, _mm_cmpeq_epi8(b0, lineFeed));
    lanes = _mm_sub_epi8(lanes, _mm_cmpeq_epi8(b1, lineFeed));
    lanes = _mm_sub_epi8(lanes, _mm_cmpeq_epi8(b2, lineFeed));
    lanes = _mm_sub_epi8(lanes, _mm_cmpeq_epi8(b3, lineFeed));
    if (++words == 63) {
      sum();
      lanes = zero;
      words = 0;
    }
  }
  sum();
  lanes = zero;
  words = 0;
  for (; end - p >= 16; p += 16) {
    __m128i const bytes = _mm_loadu_si128(reinterpret_cast<__m128i const*>(p));
    __m128i const feeds = _mm_cmpeq_epi8(bytes, lineFeed);
    unsigned const found = static_cast<unsigned>(_mm_movemask_epi8(stopsIn(bytes)));
    if (found != 0) {
      unsigned const at = static_cast<unsigned>(__builtin_ctz(found));
      for (unsigned f = static_cast<unsigned>(_mm_movemask_epi8(feeds)) & ((1u << at) - 1); f != 0;
           f &= f - 1)
        ++lines;
      sum();
      return p + at;
    }
    lanes = _mm_sub_epi8(lanes, feeds);
    if (++words == 255) {
      sum();
      lanes = zero;
      words = 0;
    }
  }
  sum();
#endif
  for (; p != end && *p != a && *p != b; ++p) lines += *p == '\n';
  return p;
}

}  // namespace OxXmlTextScan

#endif
