#ifndef OX_STREAM_OXINFLATE_H
#define OX_STREAM_OXINFLATE_H

#include <cstddef>
#include <string>

/// Outcome of `OxInflate`.
enum class OxInflateResult { Ok, Corrupt, Truncated, TooLarge, NoMemory, ZlibError };

/// Decompresses `length` bytes at `data` into `out` with a streaming inflate.
/// `gzip` false reads the zlib format (RFC 1950), true the gzip format (RFC
/// 1952, concatenated members included). `firstGuess` sizes the first output
/// area (bounded to 8 times the input); the area doubles as needed but never
/// beyond `cap` bytes: more output gives TooLarge. Bytes after the end of the (last) stream are ignored. On
/// any result but Ok, `out` is unspecified and `zlibCode` holds zlib's code.
OxInflateResult OxInflate(char const* data, std::size_t length, bool gzip, std::size_t firstGuess,
                          std::size_t cap, std::string& out, int& zlibCode);

#endif
