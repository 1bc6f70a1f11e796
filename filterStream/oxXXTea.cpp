#include "filterStream/oxXXTea.h"

#include <cstdint>
#include <new>

#include "foundCore/oxPrint.h"

namespace Ox {

namespace {

constexpr std::uint32_t Delta = 0x9E3779B9u;

inline std::uint32_t mix(std::uint32_t y, std::uint32_t z, std::uint32_t sum, std::uint32_t p,
                         std::uint32_t e, std::uint32_t const* key) {
  return (((z >> 5) ^ (y << 2)) + ((y >> 3) ^ (z << 4))) ^ ((sum ^ y) + (key[(p & 3) ^ e] ^ z));
}

void encryptBlock(std::uint32_t* v, std::size_t n, std::uint32_t const* key) {
  std::uint32_t rounds = 6 + 52 / static_cast<std::uint32_t>(n);
  std::uint32_t sum = 0;
  std::uint32_t z = v[n - 1];
  do {
    sum += Delta;
    std::uint32_t const e = (sum >> 2) & 3;
    std::size_t p = 0;
    for (; p < n - 1; ++p) {
      std::uint32_t const y = v[p + 1];
      z = v[p] += mix(y, z, sum, static_cast<std::uint32_t>(p), e, key);
    }
    std::uint32_t const y = v[0];
    z = v[n - 1] += mix(y, z, sum, static_cast<std::uint32_t>(p), e, key);
  } while (--rounds != 0);
}

void decryptBlock(std::uint32_t* v, std::size_t n, std::uint32_t const* key) {
  std::uint32_t rounds = 6 + 52 / static_cast<std::uint32_t>(n);
  std::uint32_t sum = rounds * Delta;
  std::uint32_t y = v[0];
  do {
    std::uint32_t const e = (sum >> 2) & 3;
    std::size_t p = n - 1;
    for (; p > 0; --p) {
      std::uint32_t const z = v[p - 1];
      y = v[p] -= mix(y, z, sum, static_cast<std::uint32_t>(p), e, key);
    }
    std::uint32_t const z = v[n - 1];
    y = v[0] -= mix(y, z, sum, 0, e, key);
    sum -= Delta;
  } while (--rounds != 0);
}

}  // namespace

OxXXTea::OxXXTea(unsigned char const* key, unsigned int length) : OxTeaBase(key, length) {}

OxXXTea::~OxXXTea() = default;

bool OxXXTea::encrypt(std::vector<char> const& in, std::vector<char>& out) { return cryptAll(in, out, true); }

bool OxXXTea::decrypt(std::vector<char> const& in, std::vector<char>& out) {
  return cryptAll(in, out, false);
}

OxTeaBase* OxXXTea::clone() const { return new (std::nothrow) OxXXTea(*this); }

OxTeaBase* OxXXTea::create() const { return new (std::nothrow) OxXXTea(); }

bool OxXXTea::crypt_pre() { return generateSubKey(); }

bool OxXXTea::crypt_post() { return true; }

bool OxXXTea::generateSubKey() {
  if (!hasKey()) return false;
  std::vector<unsigned char> const& material = key();
  if (material.size() < MinimumKeyLength) return false;
  m_subKey.clear();
  for (std::size_t j = 0; j < 4; ++j)
    m_subKey.push_back(unsigned(material[4 * j]) | (unsigned(material[4 * j + 1]) << 8) |
                       (unsigned(material[4 * j + 2]) << 16) | (unsigned(material[4 * j + 3]) << 24));
  return true;
}

bool OxXXTea::crypt(std::vector<char> const& in, std::vector<char>& out, bool encrypt) const {
  out.clear();
  if (in.empty()) return true;
  if (m_subKey.size() != 4) return false;
  if (!encrypt && (in.size() % 4 != 0 || in.size() < 8)) {
    // Every cipher text is a whole number of words, at least two.
    Print::instance().write(5, "decrypt: %zu bytes are not a cipher text\n", in.size());
    return false;
  }
  std::vector<unsigned int> words;
  if (!m_packer.str2Longs(in, words)) return false;
  if (encrypt && words.size() == 1) words.push_back(0);
  static_assert(sizeof(unsigned int) == sizeof(std::uint32_t), "cipher words are 32 bits");
  auto* v = reinterpret_cast<std::uint32_t*>(words.data());
  if (encrypt)
    encryptBlock(v, words.size(), m_subKey.data());
  else
    decryptBlock(v, words.size(), m_subKey.data());
  m_packer.longs2Str(words, out, !encrypt);
  return true;
}

bool OxXXTea::cryptAll(std::vector<char> const& in, std::vector<char>& out, bool encrypt) {
  if (!crypt_pre()) return false;
  if (!crypt(in, out, encrypt)) return false;
  return crypt_post();
}

}  // namespace Ox
