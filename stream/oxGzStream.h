#ifndef OX_STREAM_OXGZSTREAM_H
#define OX_STREAM_OXGZSTREAM_H

#include <ios>
#include <istream>
#include <memory>
#include <ostream>
#include <streambuf>

#include "stream/oxGzipFileReader.h"
#include "stream/oxGzipFileWriter.h"

/// Stream buffer over a gzip file (RFC 1952), written as zlib's file
/// functions write it and read as zlib's file reader reads it. Reading also takes an
/// uncompressed file and returns its bytes unchanged. Seeking is not offered.
class OxGzStreamBuffer : public std::streambuf {
public:
  /// Bytes kept before the get area so that up to this many can be put back.
  static constexpr int PutBackSize = 5;
  /// Bytes read or written per zlib call.
  static constexpr int ChunkSize = 128 * 1024;
  /// Compressed bytes read from the file at a time (see `OxGzipFileReader`):
  /// enough for a scene document in one inflate call (a call copies its
  /// output into zlib's window, up to 32 KB), and small enough that the
  /// reader's areas stay below the allocator's mapped sizes.
  static constexpr unsigned ReadBufferSize = 16384;

  OxGzStreamBuffer();
  /// Closes the file (flushing pending output).
  virtual ~OxGzStreamBuffer();

  OxGzStreamBuffer(OxGzStreamBuffer const&) = delete;
  OxGzStreamBuffer& operator=(OxGzStreamBuffer const&) = delete;

  /// Opens `name` (or, when `fd` is not negative, takes over the open
  /// descriptor `fd`) for reading when `mode` holds `std::ios_base::in`, else
  /// for writing (created or truncated) when it holds `std::ios_base::out`.
  /// Does nothing and returns true when already open. Returns false after
  /// printing (type 5) "OxGzStream Error: append and read/write mode not
  /// allowed" for a mode with app, ate or both directions, or "OxGzStream
  /// Error: zlib file did not open\n" when zlib could not open the file.
  virtual bool open(char const* name, int mode, int fd);
  /// Flushes pending output and closes the file; nothing when closed. False
  /// when flushing or zlib's close failed (printed as "OxGzStreamBuffer Error
  /// in close(): ...").
  virtual bool close();
  /// Hands pending output to zlib. Returns the number of bytes written, -1
  /// on failure (the pending bytes stay).
  virtual int flushBuffer();

  bool isOpen() const { return m_writer.isOpen() || m_reader.isOpen(); }

protected:
  int sync() override;
  int_type underflow() override;
  /// Large reads bypass the get area: zlib decompresses them straight into
  /// `data`.
  std::streamsize xsgetn(char* data, std::streamsize count) override;
  int_type overflow(int_type ch) override;
  std::streamsize xsputn(char const* data, std::streamsize count) override;

private:
  /// Prints zlib's error after a read that delivered nothing, unless the
  /// file merely ended; then every later read ends at once.
  void checkReadError();

  OxGzipFileReader m_reader;
  OxGzipFileWriter m_writer;
  int m_mode = 0;
  bool m_failed = false;  // a read error was reported; reads end
  std::unique_ptr<char[]> m_buffer;
};

/// Input stream over a gzip file. A failed open sets failbit; an open that
/// succeeds clears the state.
class OxIfGzStream : public std::istream {
public:
  OxIfGzStream();
  /// Opens as `open` does; callers pass the input mode and -1 as descriptor
  /// to open by name.
  OxIfGzStream(char const* name, int mode = std::ios_base::in, int fd = -1);
  virtual ~OxIfGzStream();

  virtual bool selfTest() const;
  /// Opens the buffer (see `OxGzStreamBuffer::open`); sets failbit when that
  /// fails, clears the state when it succeeds. Nothing happens when already
  /// open.
  virtual void open(char const* name, int mode = std::ios_base::in, int fd = -1);
  /// Closes the file; sets failbit when zlib reports an error.
  virtual void close();
  virtual OxGzStreamBuffer* rdbuf();

private:
  OxGzStreamBuffer m_buffer;
};

/// Output stream into a gzip file (default compression level). A failed open
/// sets failbit, so later writes fail, until an open succeeds and clears the
/// state; a failed write or close sets badbit or failbit.
class OxOfGzStream : public std::ostream {
public:
  OxOfGzStream();
  OxOfGzStream(char const* name, int mode = std::ios_base::out, int fd = -1);
  /// Writes out the pending bytes and the gzip trailer.
  virtual ~OxOfGzStream();

  virtual bool selfTest() const;
  virtual void open(char const* name, int mode = std::ios_base::out, int fd = -1);
  /// Flushes and closes the file; sets failbit when that fails, so a caller
  /// can check the stream after closing.
  virtual void close();
  virtual OxGzStreamBuffer* rdbuf();

private:
  OxGzStreamBuffer m_buffer;
};

#endif
