#ifndef OX_STREAM_OXHTTPSTREAM_H
#define OX_STREAM_OXHTTPSTREAM_H

#include <cstddef>
#include <ios>
#include <istream>
#include <memory>
#include <streambuf>
#include <string>

/// Stream buffer that downloads a whole HTTP resource with libcurl when it is
/// opened, gunzips it when the URL ends in ".gz", and serves it from memory.
class OxHttpStreamBuffer : public std::streambuf {
public:
  /// Bounds of every download (process-wide; see `setLimits`).
  struct Limits {
    long connectTimeoutMs = 10000;                                     ///< connection set-up
    long totalTimeoutMs = 60000;                                       ///< whole transfer
    std::size_t maxBodySize = std::size_t(256) * 1024 * 1024;          ///< bytes received
    std::size_t maxDecompressedSize = std::size_t(256) * 1024 * 1024;  ///< bytes after gunzip
  };

  static constexpr int PutBackSize = 5;
  static constexpr int ChunkSize = 64 * 1024;

  OxHttpStreamBuffer();
  virtual ~OxHttpStreamBuffer();

  OxHttpStreamBuffer(OxHttpStreamBuffer const&) = delete;
  OxHttpStreamBuffer& operator=(OxHttpStreamBuffer const&) = delete;

  /// Downloads `url` (http or https only) and prepares the body. Prints and
  /// returns false, with an empty body, when the transfer fails, times out,
  /// exceeds the body cap, the server answers with a status of 400 or more,
  /// or a ".gz" body does not decompress. A mode without the input bit
  /// ("OxHttpStream Error: only input mode allowed") and a URL with "?"
  /// ("OxHttpStreamBuffer Error: cache options found but not supported on
  /// non-Windows environment.") are only reported.
  virtual bool open(char const* url, int mode);
  /// Does nothing: the body stays readable.
  virtual OxHttpStreamBuffer* close();

  /// The downloaded (and decompressed) body.
  std::string const& body() const { return m_body; }

  static Limits limits();
  static void setLimits(Limits const& limits);

protected:
  int_type underflow() override;

private:
  std::string m_body;
  std::size_t m_position = 0;
  std::unique_ptr<char[]> m_buffer;
};

/// Input stream on the resource at an HTTP URL, fetched whole when opened. A
/// failed download sets failbit.
class OxIfHttpStream : public std::istream {
public:
  OxIfHttpStream();
  OxIfHttpStream(char const* url, int mode = std::ios_base::in);
  virtual ~OxIfHttpStream();

  virtual bool selfTest() const;
  /// Downloads `url` (see `OxHttpStreamBuffer::open`); sets failbit when the
  /// download fails.
  virtual void open(char const* url, int mode = std::ios_base::in);
  /// Does nothing; the rest of the body can still be read.
  virtual void close();
  virtual OxHttpStreamBuffer* rdbuf();

private:
  OxHttpStreamBuffer m_buffer;
};

#endif
