/*
 * Fetches a web resource whole into memory and serves it as an input stream. `open` runs the
 * libcurl transfer, checks size and status, and unpacks gzip data where the address asks for it;
 * no network access happens after that. `underflow` then copies the body piece by piece into the
 * buffer that the standard stream reads from. The stream class owns that buffer and turns a failed
 * `open` into its failbit. The limits are shared by all streams under a mutex and copied once per
 * `open`.
 */
#include "stream/oxHttpStream.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <new>

#include "foundCore/oxPrint.h"
#include "stream/oxInflate.h"

namespace {

std::mutex s_limitsMutex;
OxHttpStreamBuffer::Limits s_limits;

struct MemoryBlock {
  std::string bytes;
  std::size_t cap = 0;
  // Tells a stop made by the callback from a write error that libcurl reports for another reason.
  bool tooLarge = false;
};

/// libcurl's write callback: appends to the block; a body beyond the cap (or
/// memory running out) stops the transfer by taking fewer bytes than offered.
std::size_t OxWriteMemoryCallback(void* data, std::size_t size, std::size_t count, void* block) {
  auto* memory = static_cast<MemoryBlock*>(block);
  std::size_t const n = size * count;
  // Taking the smaller value keeps the unsigned subtraction from wrapping. With a cap of 10 and 7
  // bytes held, 3 more fit and 4 are refused.
  if (n > memory->cap - std::min(memory->cap, memory->bytes.size())) {
    memory->tooLarge = true;
    return 0;
  }
  // The exception must not travel through libcurl's C code, so it becomes a short count.
  try {
    memory->bytes.append(static_cast<char const*>(data), n);
  } catch (std::bad_alloc const&) {
    memory->tooLarge = true;
    return 0;
  }
  return n;
}

class CurlHandle {
public:
  CurlHandle() {
    // The global setup runs once per process, before the first handle; threads that arrive
    // meanwhile wait for it.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    m_handle = curl_easy_init();
  }
  ~CurlHandle() {
    if (m_handle != nullptr) curl_easy_cleanup(m_handle);
  }
  CURL* get() const { return m_handle; }

private:
  CURL* m_handle;
};

bool endsWith(std::string const& text, char const* tail) {
  std::size_t const n = std::strlen(tail);
  return text.size() >= n && text.compare(text.size() - n, n, tail) == 0;
}

}  // namespace

// The first `PutBackSize` bytes are room for characters already read, the rest for the current
// chunk. An empty get area makes the first read call `underflow`.
OxHttpStreamBuffer::OxHttpStreamBuffer() : m_buffer(new char[PutBackSize + ChunkSize]) {
  char* const start = m_buffer.get() + PutBackSize;
  setg(start, start, start);
}

OxHttpStreamBuffer::~OxHttpStreamBuffer() = default;

OxHttpStreamBuffer::Limits OxHttpStreamBuffer::limits() {
  std::lock_guard<std::mutex> lock(s_limitsMutex);
  return s_limits;
}

void OxHttpStreamBuffer::setLimits(Limits const& limits) {
  std::lock_guard<std::mutex> lock(s_limitsMutex);
  s_limits = limits;
}

bool OxHttpStreamBuffer::open(char const* url, int mode) {
  // The old body goes first, so a failed `open` leaves nothing of it to read.
  m_body.clear();
  m_position = 0;
  char* const start = m_buffer.get() + PutBackSize;
  setg(start, start, start);
  if ((mode & std::ios_base::in) == 0)
    Ox::Print::instance().write(5, "OxHttpStream Error: only input mode allowed");
  if (url == nullptr) return false;
  std::string const address(url);
  if (address.find('?') != std::string::npos)
    Ox::Print::instance().write(
        4, "OxHttpStreamBuffer Error: cache options found but not supported on non-Windows environment.");

  Limits const bounds = limits();
  CurlHandle curl;
  if (curl.get() == nullptr) {
    Ox::Print::instance().write(4, "OxHttpStreamBuffer Error: cannot start a transfer for %s\n", url);
    return false;
  }
  MemoryBlock block;
  block.cap = bounds.maxBodySize;
  char error[CURL_ERROR_SIZE] = "";
  CURL* const h = curl.get();
  curl_easy_setopt(h, CURLOPT_URL, url);
  curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, OxWriteMemoryCallback);
  curl_easy_setopt(h, CURLOPT_WRITEDATA, &block);
  curl_easy_setopt(h, CURLOPT_ERRORBUFFER, error);
  // Keeps libcurl from using signals for its timeouts, which would disturb other threads.
  curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, bounds.connectTimeoutMs);
  curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, bounds.totalTimeoutMs);
  // Stops a transfer early when the server announces its size; the callback's cap covers bodies
  // whose size is not known beforehand.
  curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(bounds.maxBodySize));
  // Document names come from documents: only web addresses, never local files.
  curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
  CURLcode const rc = curl_easy_perform(h);
  // Comes before the general check, because a refused block also makes `rc` an error, with a text
  // that would hide the cause.
  if (block.tooLarge || rc == CURLE_FILESIZE_EXCEEDED) {
    Ox::Print::instance().write(4, "OxHttpStreamBuffer Error: %s: body larger than %zu bytes\n", url,
                                bounds.maxBodySize);
    return false;
  }
  if (rc != CURLE_OK) {
    Ox::Print::instance().write(4, "OxHttpStreamBuffer Error: %s: %s\n", url,
                                error[0] != '\0' ? error : curl_easy_strerror(rc));
    return false;
  }
  long status = 0;
  curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
  // To libcurl an error page is a successful transfer; without this test a 404 page would be
  // served as the document.
  if (status >= 400) {
    Ox::Print::instance().write(4, "OxHttpStreamBuffer Error: %s: HTTP status %ld\n", url, status);
    return false;
  }

  // Like zlib's file reading, a ".gz" resource that is not gzip data is
  // served as it came.
  bool const gzip = block.bytes.size() >= 2 && static_cast<unsigned char>(block.bytes[0]) == 0x1f &&
                    static_cast<unsigned char>(block.bytes[1]) == 0x8b;
  // The test sees the whole address: "a.gz?x=1" does not end in ".gz", so its body stays
  // compressed.
  if (!endsWith(address, ".gz") || !gzip) {
    m_body.swap(block.bytes);
    return true;
  }
  int code = 0;
  OxInflateResult const result = OxInflate(block.bytes.data(), block.bytes.size(), true,
                                           4 * block.bytes.size(), bounds.maxDecompressedSize, m_body, code);
  if (result == OxInflateResult::Ok) return true;
  m_body.clear();
  if (result == OxInflateResult::TooLarge)
    Ox::Print::instance().write(4, "OxHttpStreamBuffer Error: %s: decompressed body larger than %zu bytes\n",
                                url, bounds.maxDecompressedSize);
  else
    Ox::Print::instance().write(
        4, "OxHttpStreamBuffer Error: %s: cannot decompress the body (zlib code %d)\n", url, code);
  return false;
}

// The transfer has ended within `open`, so there is nothing to release; the body stays readable
// until the next `open`.
OxHttpStreamBuffer* OxHttpStreamBuffer::close() { return this; }

OxHttpStreamBuffer::int_type OxHttpStreamBuffer::underflow() {
  if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
  char* const start = m_buffer.get() + PutBackSize;
  // Keeps the last characters read in front of the new chunk for `unget`. If `PutBackSize` were 8
  // and only 3 had been read, 3 would be kept.
  int const keep = static_cast<int>(std::min<std::ptrdiff_t>(PutBackSize, gptr() - eback()));
  std::memmove(start - keep, gptr() - keep, static_cast<std::size_t>(keep));
  if (m_position >= m_body.size()) {
    // At the end the get area is empty but the kept characters can still be put back, and a
    // further call gives the end again.
    setg(start - keep, start, start);
    return traits_type::eof();
  }
  std::size_t const n = std::min<std::size_t>(ChunkSize, m_body.size() - m_position);
  std::memcpy(start, m_body.data() + m_position, n);
  m_position += n;
  setg(start - keep, start, start + n);
  // The conversion keeps a 0xff byte from looking like the end of the input.
  return traits_type::to_int_type(*start);
}

// The base is built before `m_buffer`, so it starts without a buffer; setting one afterwards also
// clears the badbit that the null pointer left.
OxIfHttpStream::OxIfHttpStream() : std::istream(nullptr) { std::istream::rdbuf(&m_buffer); }

OxIfHttpStream::OxIfHttpStream(char const* url, int mode) : OxIfHttpStream() { open(url, mode); }

OxIfHttpStream::~OxIfHttpStream() = default;

bool OxIfHttpStream::selfTest() const { return true; }

void OxIfHttpStream::open(char const* url, int mode) {
  // Drops the end or failure state of an earlier resource, which would block reading the new one.
  clear();
  if (!m_buffer.open(url, mode)) setstate(std::ios_base::failbit);
}

void OxIfHttpStream::close() { m_buffer.close(); }

OxHttpStreamBuffer* OxIfHttpStream::rdbuf() { return &m_buffer; }
