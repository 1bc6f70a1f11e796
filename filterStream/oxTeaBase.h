#ifndef OX_FILTERSTREAM_OXTEABASE_H
#define OX_FILTERSTREAM_OXTEABASE_H

#include <vector>

namespace Ox {

/// Interface of a block cipher of the TEA family keyed with at least 16 key
/// bytes (the cipher uses the first 16).
class OxTeaBase {
public:
  /// The shortest key `setKey` accepts, in bytes.
  static constexpr unsigned int MinimumKeyLength = 16;

  OxTeaBase() = default;
  /// Calls `setKey(key, length)`.
  OxTeaBase(unsigned char const* key, unsigned int length);
  OxTeaBase(OxTeaBase const&) = default;
  OxTeaBase& operator=(OxTeaBase const&) = default;
  virtual ~OxTeaBase();

  /// Encrypts the whole of `in` into `out`. False without a key.
  virtual bool encrypt(std::vector<char> const& in, std::vector<char>& out) = 0;
  /// Decrypts the whole of `in` into `out`. False without a key.
  virtual bool decrypt(std::vector<char> const& in, std::vector<char>& out) = 0;
  /// Replaces the key by `length` bytes at `key`. A key shorter than 16
  /// bytes prints (type 5) "key size %ul is less than required minimum
  /// %ul\n", clears the key and returns false.
  virtual bool setKey(unsigned char const* key, unsigned int length);
  /// Forgets the key.
  virtual void clearKey();
  virtual OxTeaBase* clone() const = 0;
  /// A new cipher of the same kind without key.
  virtual OxTeaBase* create() const = 0;
  virtual bool crypt_pre() = 0;
  virtual bool crypt_post() = 0;

  bool hasKey() const { return m_hasKey; }
  std::vector<unsigned char> const& key() const { return m_key; }

private:
  std::vector<unsigned char> m_key;
  bool m_hasKey = false;
};

}  // namespace Ox

#endif
