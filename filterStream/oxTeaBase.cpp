#include "filterStream/oxTeaBase.h"

#include "foundCore/oxPrint.h"

namespace Ox {

OxTeaBase::OxTeaBase(unsigned char const* key, unsigned int length) { setKey(key, length); }

OxTeaBase::~OxTeaBase() = default;

bool OxTeaBase::setKey(unsigned char const* key, unsigned int length) {
  clearKey();
  if (length < MinimumKeyLength) {
    Print::instance().write(5, "key size %ul is less than required minimum %ul\n", length, MinimumKeyLength);
    return false;
  }
  m_key.assign(key, key + length);
  m_hasKey = true;
  return true;
}

void OxTeaBase::clearKey() {
  m_key.clear();
  m_hasKey = false;
}

}  // namespace Ox
