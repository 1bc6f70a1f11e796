/*
 * Writes either a name's code or, when a linear search finds its key already recorded, the
 * back-reference for that key's position.
 */
#include "xml/oxXmlTypeLabel.h"

namespace {
// Sequence ids of back-references: S_, then S0_ ... S9_, SA_ ... SZ_, S10_ ...
std::string backReference(std::size_t index) {
  if (index == 0) return "S_";
  std::size_t id = index - 1;
  std::string digits;
  // The body runs at least once, so index 1 (id 0) gives S0_; index 37 (id 36) gives S10_.
  do {
    const std::size_t d = id % 36;
    digits.insert(digits.begin(), static_cast<char>(d < 10 ? '0' + d : 'A' + (d - 10)));
    id /= 36;
  } while (id > 0);
  return "S" + digits + "_";
}
}  // namespace

bool OxTypeLabelBuilder::reuse(const std::string& key) {
  for (std::size_t i = 0; i < m_seen.size(); ++i) {
    if (m_seen[i] == key) {
      m_text += backReference(i);
      return true;
    }
  }
  return false;
}

void OxTypeLabelBuilder::name(const std::string& key, const std::string& code) {
  if (reuse(key)) return;
  m_text += code;
  m_seen.push_back(key);
}
