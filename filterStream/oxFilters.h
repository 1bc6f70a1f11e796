#ifndef OX_FILTERSTREAM_OXFILTERS_H
#define OX_FILTERSTREAM_OXFILTERS_H

#include <vector>

namespace Ox {

/// An ordered list of filter steps (compression, base64, cipher). The list is
/// a description only: `OxFilterStream` turns it into a chain through which
/// data passes the steps in list order, writing or reading. `invert()` gives
/// the list that undoes it.
///
/// Type codes: 0 raw, 1/2 bzip2 compress/decompress, 3/4 zlib, 5/6 gzip,
/// 7/8 base64 encode/decode, 9/10 RSA encrypt/decrypt (no chain element),
/// 11/12 XXTEA encrypt/decrypt with the step's key.
class OxFilters {
public:
  /// One step: its type code and the key bytes of a cipher step.
  class OxFilterArg {
  public:
    OxFilterArg() = default;
    explicit OxFilterArg(int type) : type(type) {}
    OxFilterArg(int type, std::vector<unsigned char> const& key, std::vector<unsigned char> const& key2 = {})
        : type(type), key(key), key2(key2) {}
    virtual ~OxFilterArg() = default;
    OxFilterArg(OxFilterArg const&) = default;
    OxFilterArg& operator=(OxFilterArg const&) = default;

    int type = 0;
    std::vector<unsigned char> key;   ///< key of a cipher step, else empty
    std::vector<unsigned char> key2;  ///< second key part, RSA steps only
  };

  enum FilterType {
    Raw = 0,
    Bzip2Compress = 1,
    Bzip2Decompress = 2,
    ZlibCompress = 3,
    ZlibDecompress = 4,
    GzipCompress = 5,
    GzipDecompress = 6,
    Base64Encode = 7,
    Base64Decode = 8,
    RsaEncrypt = 9,
    RsaDecrypt = 10,
    TeaEncrypt = 11,
    TeaDecrypt = 12
  };

  OxFilters() = default;
  /// A list holding copies of `steps`, in their order.
  explicit OxFilters(std::vector<OxFilterArg> const& steps);
  OxFilters(OxFilters const&) = default;
  OxFilters& operator=(OxFilters const&) = default;
  virtual ~OxFilters();

  void addRaw();
  void addBzip2Compress();
  void addBzip2Decompress();
  void addZlibCompress();
  void addZlibDecompress();
  void addGzipCompress();
  /// Accepted only by reading chains.
  void addGzipDecompress();
  void addBase64Encode();
  void addBase64Decode();
  /// Refused by every chain (no RSA element exists).
  void addRsaEncrypt(std::vector<unsigned char> const& key, std::vector<unsigned char> const& key2);
  void addRsaDecrypt(std::vector<unsigned char> const& key, std::vector<unsigned char> const& key2);
  /// The key length (at least 16 bytes) is checked when a chain is built.
  void addTeaEncrypt(std::vector<unsigned char> const& key);
  void addTeaDecrypt(std::vector<unsigned char> const& key);

  std::vector<OxFilterArg> const& getFilterArgs() const { return m_steps; }
  bool empty() const { return m_steps.empty(); }

  /// The list that undoes this one: the steps from last to first, each with
  /// its inverse code; cipher steps keep their key (TEA steps drop `key2`).
  /// A step with an unknown code is left out, and "Unknown filter type" is
  /// written to standard error for it.
  OxFilters invert() const;

private:
  std::vector<OxFilterArg> m_steps;
};

}  // namespace Ox

#endif
