#ifndef OX_FILTERSTREAM_OXTEAMANIPULATORS_H
#define OX_FILTERSTREAM_OXTEAMANIPULATORS_H

#include <vector>

namespace Ox {

/// Packs bytes into the cipher's 32-bit words and back, with the framing that
/// peers rely on: whole 4-byte groups become little-endian words; a tail of
/// R = 1, 2 or 3 bytes is padded with 8 - R bytes of value 8 - R into two
/// more words. Unpacking with `strip` removes a trailing run of V bytes of
/// value V (1 to 8) from a result of at least 8 bytes.
class OxTeaManipulators {
public:
  virtual ~OxTeaManipulators();

  virtual bool test_2(char const* text, unsigned int length) const;
  virtual bool test_1(char const* text, unsigned int length) const;
  virtual bool test_2_driver() const;
  virtual bool test_1_driver() const;
  /// Packs and unpacks fixed texts; true when every one comes back.
  virtual bool selfTest() const;

  bool str2Longs(std::vector<char> const& bytes, std::vector<unsigned int>& words) const;
  void longs2Str(std::vector<unsigned int> const& words, std::vector<char>& bytes, bool strip) const;
};

}  // namespace Ox

#endif
