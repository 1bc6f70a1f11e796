#ifndef OX_FILTERSTREAM_OXTEAFILTER_H
#define OX_FILTERSTREAM_OXTEAFILTER_H

#include <vector>

#include "filterStream/oxWholeStreamFilter.h"

namespace Ox {

class OxTeaBase;

/// Chain element that encrypts or decrypts a whole stream with XXTEA. A
/// filter without a usable key (shorter than 16 bytes) or without a cipher
/// object, and a step whose input is no cipher text, pass nothing on and make
/// the filter stream call that runs the chain return false.
class OxTeaFilter : public OxWholeStreamFilter {
public:
  /// Encrypting, without key: passes nothing on.
  OxTeaFilter();
  /// `encrypt` true encrypts, false decrypts, with the `length` key bytes.
  OxTeaFilter(unsigned char const* key, unsigned int length, bool encrypt);
  /// The copy gets its own cipher object.
  OxTeaFilter(OxTeaFilter const& other);
  OxTeaFilter& operator=(OxTeaFilter const& other);
  virtual ~OxTeaFilter();

  /// A new cipher without key; null (with a message) when none can be made.
  virtual OxTeaBase* createHelper() const;
  /// A copy of the current cipher; null (with a message) when none can be made.
  virtual OxTeaBase* cloneHelper() const;

private:
  void do_filter(vector_type const& src, vector_type& dest) override;

  bool m_encrypt = true;
  OxTeaBase* m_cipher = nullptr;
};

}  // namespace Ox

#endif
