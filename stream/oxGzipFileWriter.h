#ifndef OX_STREAM_OXGZIPFILEWRITER_H
#define OX_STREAM_OXGZIPFILEWRITER_H

#include <memory>

struct z_stream_s;

/// Writes a gzip file (RFC 1952) through zlib's deflate exactly as zlib's
/// `gzwrite` and `gzclose` do after `gzopen` (or `gzdopen`) with mode "wb"
/// and `gzbuffer` of the same size: the same bytes, fed to deflate in the
/// same pieces, and a file that is closed without data holding one empty
/// member. Unlike zlib's writer, a write that a signal cuts short (a full
/// pipe or terminal), or one to a full descriptor that does not block, waits
/// for room again rather than failing.
class OxGzipFileWriter {
public:
  /// `bufferSize` bytes of input collected before they are compressed, and
  /// as many of compressed output per file write.
  explicit OxGzipFileWriter(unsigned bufferSize);
  /// Closes the file.
  ~OxGzipFileWriter();

  OxGzipFileWriter(OxGzipFileWriter const&) = delete;
  OxGzipFileWriter& operator=(OxGzipFileWriter const&) = delete;

  /// Creates or truncates the file `name`; false when it cannot be opened.
  bool open(char const* name);
  /// Takes over the open descriptor `fd`, closed by `close`; false for -1.
  bool openDescriptor(int fd);
  bool isOpen() const { return m_fd >= 0; }

  /// Compresses `length` bytes of `data`: their number, or 0 after an error
  /// (then every later write gives 0).
  int write(char const* data, unsigned length);

  /// Ends the member, writes what is pending and closes the file: Z_OK, or
  /// zlib's code of the first error (Z_ERRNO with `errno` set to the
  /// system's error). Nothing (Z_OK) when closed.
  int close();

private:
  bool start();
  /// Runs deflate over the pending input with `flush`, writing full output
  /// areas (and, when finishing, the rest); false after an error.
  bool compress(int flush);
  /// Writes all of the output not yet written.
  bool writeOut();
  void fail(int code, int error);

  unsigned const m_size;
  int m_fd = -1;
  int m_error = 0;
  int m_errno = 0;
  bool m_started = false;  // deflate is set up
  bool m_reset = false;    // a member ended: the next data starts one
  std::unique_ptr<unsigned char[]> m_input;
  std::unique_ptr<unsigned char[]> m_output;
  unsigned char* m_written = nullptr;  // output up to here is in the file
  std::unique_ptr<z_stream_s> m_stream;
};

#endif
