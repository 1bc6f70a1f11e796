/*
 * Records filter steps without running or checking them: each add call appends a type code, with
 * copies of any key bytes, and a chain builder judges the list later. Inversion derives a new list
 * from the recorded codes and leaves this one as it is.
 */
#include "filterStream/oxFilters.h"

#include <iostream>

namespace Ox {

OxFilters::OxFilters(std::vector<OxFilterArg> const& steps) : m_steps(steps) {}

OxFilters::~OxFilters() = default;

void OxFilters::addRaw() { m_steps.emplace_back(Raw); }
void OxFilters::addBzip2Compress() { m_steps.emplace_back(Bzip2Compress); }
void OxFilters::addBzip2Decompress() { m_steps.emplace_back(Bzip2Decompress); }
void OxFilters::addZlibCompress() { m_steps.emplace_back(ZlibCompress); }
void OxFilters::addZlibDecompress() { m_steps.emplace_back(ZlibDecompress); }
void OxFilters::addGzipCompress() { m_steps.emplace_back(GzipCompress); }
void OxFilters::addGzipDecompress() { m_steps.emplace_back(GzipDecompress); }
void OxFilters::addBase64Encode() { m_steps.emplace_back(Base64Encode); }
void OxFilters::addBase64Decode() { m_steps.emplace_back(Base64Decode); }

void OxFilters::addRsaEncrypt(std::vector<unsigned char> const& key, std::vector<unsigned char> const& key2) {
  m_steps.emplace_back(RsaEncrypt, key, key2);
}

void OxFilters::addRsaDecrypt(std::vector<unsigned char> const& key, std::vector<unsigned char> const& key2) {
  m_steps.emplace_back(RsaDecrypt, key, key2);
}

void OxFilters::addTeaEncrypt(std::vector<unsigned char> const& key) {
  m_steps.emplace_back(TeaEncrypt, key);
}

void OxFilters::addTeaDecrypt(std::vector<unsigned char> const& key) {
  m_steps.emplace_back(TeaDecrypt, key);
}

OxFilters OxFilters::invert() const {
  OxFilters inverse;
  // What was applied last must be undone first: zlib compress then base64 encode (3, 7) becomes
  // base64 decode then zlib decompress (8, 4).
  for (auto step = m_steps.rbegin(); step != m_steps.rend(); ++step) {
    int const type = step->type;
    // Raw has no partner code; without this branch it would reach the unknown case and be dropped.
    if (type == Raw)
      inverse.m_steps.emplace_back(Raw);
    else if (type >= Bzip2Compress && type <= Base64Decode)
      // Codes pair up: odd compresses or encodes, the next even one undoes it.
      inverse.m_steps.emplace_back(type % 2 == 1 ? type + 1 : type - 1);
    else if (type == RsaEncrypt || type == RsaDecrypt)
      inverse.m_steps.emplace_back(type == RsaEncrypt ? RsaDecrypt : RsaEncrypt, step->key, step->key2);
    else if (type == TeaEncrypt || type == TeaDecrypt)
      inverse.m_steps.emplace_back(type == TeaEncrypt ? TeaDecrypt : TeaEncrypt, step->key);
    else
      std::cerr << "Unknown filter type" << std::endl;
  }
  // A gzip compress step has become a decompress step here, which writing chains refuse, so such a
  // list needs a reading chain.
  return inverse;
}

}  // namespace Ox
