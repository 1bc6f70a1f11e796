#ifndef OX_FILTERSTREAM_OXXXTEA_H
#define OX_FILTERSTREAM_OXXXTEA_H

#include <vector>

#include "filterStream/oxTeaBase.h"
#include "filterStream/oxTeaManipulators.h"

namespace Ox {

/// The XXTEA block cipher (corrected Block TEA) over a whole message packed
/// into 32-bit words by `OxTeaManipulators`. A ciphertext is a whole number
/// of words, at least two.
class OxXXTea : public OxTeaBase {
public:
  OxXXTea() = default;
  OxXXTea(unsigned char const* key, unsigned int length);
  OxXXTea(OxXXTea const&) = default;
  OxXXTea& operator=(OxXXTea const&) = default;
  virtual ~OxXXTea();

  bool encrypt(std::vector<char> const& in, std::vector<char>& out) override;
  bool decrypt(std::vector<char> const& in, std::vector<char>& out) override;
  OxTeaBase* clone() const override;
  OxTeaBase* create() const override;
  /// Builds the sub-key; false without key.
  bool crypt_pre() override;
  bool crypt_post() override;

  /// The four key words from the first 16 key bytes, little-endian. False
  /// without key.
  virtual bool generateSubKey();
  /// Packs `in`, runs the cipher over all words as one block and unpacks
  /// into `out` (stripping the padding when decrypting).
  virtual bool crypt(std::vector<char> const& in, std::vector<char>& out, bool encrypt) const;
  /// `crypt_pre`, `crypt`, `crypt_post`.
  virtual bool cryptAll(std::vector<char> const& in, std::vector<char>& out, bool encrypt);

private:
  std::vector<unsigned int> m_subKey;
  OxTeaManipulators m_packer;
};

}  // namespace Ox

#endif
