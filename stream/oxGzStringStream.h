#ifndef OX_STREAM_OXGZSTRINGSTREAM_H
#define OX_STREAM_OXGZSTRINGSTREAM_H

#include <cstddef>
#include <sstream>
#include <string>

/// An in-memory text stream (readable and writable) that hands out its
/// contents compressed in the zlib format (RFC 1950) and takes zlib data as
/// its new contents.
///
/// Decompression streams into a growing buffer bounded by an output cap
/// (`setMaxDecompressedSize`); data that would exceed the cap, corrupt or
/// truncated data, and decompressed text holding a zero byte are reported
/// through `Ox::Print` (type 4) and leave the contents unchanged.
class OxGzStringStream : public std::stringstream {
public:
  /// The cap that new streams start with (256 MiB) until
  /// `setDefaultMaxDecompressedSize` changes it.
  static constexpr std::size_t DefaultMaxDecompressedSize = std::size_t(256) * 1024 * 1024;

  /// Empty contents, empty compressed copy.
  OxGzStringStream();
  /// `ratio` 0: `text` becomes the contents. Otherwise `text` is zlib data,
  /// decompressed into the contents with `ratio` as the first guess of the
  /// size ratio (see `strCompressed(data, length, ratio)`).
  OxGzStringStream(std::string const& text, unsigned short ratio);
  virtual ~OxGzStringStream();

  /// Compresses the current contents into the compressed copy and returns the
  /// copy. On a zlib error the copy is empty ("OxGzStringStream Error:
  /// compress %d\n").
  virtual std::string const& strCompressed() const;
  /// Decompresses `compressed` (see the three-argument form).
  virtual bool strCompressed(std::string const& compressed, unsigned short ratio);
  /// Decompresses `length` bytes of zlib data at `data` and makes the result
  /// the whole contents (reading starts at the beginning). `ratio` is the
  /// first guess of decompressed size over compressed size (0 counts as 1).
  /// False, with a message and the contents unchanged, when the data is
  /// corrupt or truncated, exceeds the cap, or decompresses to text holding a
  /// zero byte.
  virtual bool strCompressed(char const* data, unsigned int length, unsigned short ratio);
  /// Empties the compressed copy.
  virtual void eraseCompressed();

  /// Largest decompressed size this stream accepts, in bytes.
  std::size_t maxDecompressedSize() const { return m_maxDecompressedSize; }
  void setMaxDecompressedSize(std::size_t bytes) { m_maxDecompressedSize = bytes; }

  /// The cap that streams made from now on start with (all threads).
  static std::size_t defaultMaxDecompressedSize();
  static void setDefaultMaxDecompressedSize(std::size_t bytes);

private:
  mutable std::string m_compressed;
  std::size_t m_maxDecompressedSize;
};

#endif
