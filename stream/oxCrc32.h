#ifndef OX_STREAM_OXCRC32_H
#define OX_STREAM_OXCRC32_H

#include <cstddef>
#include <cstdint>

/// The CRC-32 of gzip members (RFC 1952), continued from `crc` (0 for a new
/// one) over `length` bytes at `data`: the same value as zlib's `crc32`.
/// Folds with carry-less multiplication where the processor offers it.
std::uint32_t OxCrc32(std::uint32_t crc, unsigned char const* data, std::size_t length);

/// The same CRC byte by byte through a table: what `OxCrc32` does on
/// processors without carry-less multiplication.
std::uint32_t OxCrc32ByTable(std::uint32_t crc, unsigned char const* data, std::size_t length);

#endif
