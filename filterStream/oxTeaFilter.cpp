#include "filterStream/oxTeaFilter.h"

#include <new>

#include "filterStream/oxFilterFailures.h"
#include "filterStream/oxXXTea.h"
#include "foundCore/oxPrint.h"

namespace Ox {

OxTeaFilter::OxTeaFilter() : m_cipher(createHelper()) {}

OxTeaFilter::OxTeaFilter(unsigned char const* key, unsigned int length, bool encrypt)
    : m_encrypt(encrypt), m_cipher(createHelper()) {
  if (m_cipher != nullptr) m_cipher->setKey(key, length);
}

OxTeaFilter::OxTeaFilter(OxTeaFilter const& other)
    : OxWholeStreamFilter(other), m_encrypt(other.m_encrypt), m_cipher(other.cloneHelper()) {}

OxTeaFilter& OxTeaFilter::operator=(OxTeaFilter const& other) {
  if (this != &other) {
    OxWholeStreamFilter::operator=(other);
    OxTeaBase* const cipher = other.cloneHelper();
    delete m_cipher;
    m_cipher = cipher;
    m_encrypt = other.m_encrypt;
  }
  return *this;
}

OxTeaFilter::~OxTeaFilter() { delete m_cipher; }

OxTeaBase* OxTeaFilter::createHelper() const {
  OxTeaBase* const cipher = new (std::nothrow) OxXXTea();
  if (cipher == nullptr)
    Print::instance().write(4, "%s: failed creating default tea implementation", __PRETTY_FUNCTION__);
  return cipher;
}

OxTeaBase* OxTeaFilter::cloneHelper() const {
  OxTeaBase* const cipher = m_cipher != nullptr ? m_cipher->clone() : nullptr;
  if (cipher == nullptr)
    Print::instance().write(4, "%s : failed cloning tea implementation", __PRETTY_FUNCTION__);
  return cipher;
}

void OxTeaFilter::do_filter(vector_type const& src, vector_type& dest) {
  dest.clear();
  bool const ok =
      m_cipher != nullptr && (m_encrypt ? m_cipher->encrypt(src, dest) : m_cipher->decrypt(src, dest));
  if (!ok) {
    dest.clear();
    Print::instance().write(5, "tea filter failed\n");
    OxFilterFailures::note();
  }
}

}  // namespace Ox
