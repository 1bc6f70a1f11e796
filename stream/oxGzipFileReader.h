#ifndef OX_STREAM_OXGZIPFILEREADER_H
#define OX_STREAM_OXGZIPFILEREADER_H

#include <cstdint>
#include <memory>
#include <string>

struct z_stream_s;

/// Reads a gzip file (RFC 1952) through zlib's inflate exactly as zlib's
/// `gzread` does with a buffer of the same size: the same bytes from each
/// call, members one after another, a file without gzip header passed
/// through unchanged, bytes after a member that start no member ignored, and
/// the same error codes and texts (`gzerror`'s), except that a file ending
/// inside a member always reports it as cut off (zlib's reader ends short
/// without an error when inflate still holds output back), and that a wait
/// on a pipe cut short by a signal, or a descriptor that does not block, is
/// waited for again where zlib's reader fails with the system's error. The
/// member's CRC and length are checked here instead of inside inflate, with
/// a faster CRC; a member whose header carries a CRC of its own is left to
/// inflate's checks.
class OxGzipFileReader {
public:
  /// `bufferSize` bytes of compressed input per file read, twice as many of
  /// output per inflate into the reader's own area; reads of at least twice
  /// the size inflate straight into the caller's array. As zlib's `gzbuffer`
  /// takes sizes, one below 8 counts as 8 and one that cannot be doubled in
  /// an unsigned as zlib's default of 8192.
  explicit OxGzipFileReader(unsigned bufferSize);
  /// Closes the file.
  ~OxGzipFileReader();

  OxGzipFileReader(OxGzipFileReader const&) = delete;
  OxGzipFileReader& operator=(OxGzipFileReader const&) = delete;

  /// Opens the file `name` (`gzopen`); false when it cannot be opened.
  bool open(char const* name);
  /// Takes over the open descriptor `fd` (`gzdopen`), closed by `close`;
  /// false for -1.
  bool openDescriptor(int fd);
  bool isOpen() const { return m_fd >= 0; }

  /// Up to `length` bytes into `data`: their number, fewer only at the end
  /// of the input or of a cut-off member, 0 at the end, -1 after an error
  /// (then every later read gives -1).
  int read(char* data, unsigned length);
  /// zlib's code of the last error: Z_OK, Z_BUF_ERROR for a cut-off member,
  /// Z_DATA_ERROR, Z_ERRNO (the system's error), Z_MEM_ERROR.
  int errorCode() const { return m_error; }
  /// "name: what" for the last error, empty when there is none.
  char const* errorText() const;

  /// Closes the file: Z_OK, Z_BUF_ERROR when a member was cut off, Z_ERRNO
  /// when closing the descriptor failed. Nothing (Z_OK) when closed.
  int close();

private:
  enum class How { Look, Copy, Gzip };

  bool start(int fd, std::string path);
  unsigned readAvailable(char* data, unsigned length);
  bool load(unsigned char* data, unsigned length, unsigned& have);
  bool refill();
  bool look();
  bool inflateMember();
  bool fetch();
  bool trailerMatches();
  bool partialTrailerMatches();
  void setError(int code, char const* what);

  unsigned const m_size;
  int m_fd = -1;
  std::string m_path;
  std::string m_message;
  int m_error = 0;
  std::unique_ptr<unsigned char[]> m_input;  // history bytes, then the input
  std::unique_ptr<unsigned char[]> m_output;
  std::unique_ptr<z_stream_s> m_stream;
  bool m_inflating = false;  // inflate was set up
  How m_how = How::Look;
  bool m_direct = true;             // passing the file through: no member seen
  bool m_eof = false;               // the file is read to its end
  unsigned char* m_next = nullptr;  // output not yet handed out
  unsigned m_have = 0;
  // The member's running check, when this reader checks it.
  bool m_checking = false;
  std::uint32_t m_crc = 0;
  std::uint32_t m_length = 0;
};

#endif
