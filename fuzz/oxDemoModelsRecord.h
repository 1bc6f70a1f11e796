#ifndef OX_FUZZ_OXDEMOMODELSRECORD_H
#define OX_FUZZ_OXDEMOMODELSRECORD_H

// The demo-model target's records of the inputs it ran and of the models it
// met: sets of fixed-size keys that every input looks up and most inputs add
// to, for as long as a campaign lasts.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace OxFuzzDemoModels {

/// A set of keys of N words in an open-addressing table (linear probing).
/// An insertion costs the same however many keys the record holds, where a
/// sorted vector moved half of itself. The slots are made up front and the
/// table doubles only once it is three quarters full: an input that left the
/// record holding more memory than it freed would look to libFuzzer like a
/// leak, and libFuzzer runs such an input again to look for one.
template <std::size_t N>
class KeyRecord {
public:
  using Key = std::array<std::uint64_t, N>;

  /// Room for `keys` keys before the table first grows.
  explicit KeyRecord(std::size_t keys) : m_slots(slotsFor(keys)) {}

  /// Whether the record held `key` already; afterwards it holds it.
  bool insert(Key const& key) {
    if (4 * (m_size + 1) > 3 * m_slots.size()) grow();
    Slot& slot = probe(m_slots, key);
    if (slot.used) return true;
    slot.key = key;
    slot.used = true;
    ++m_size;
    return false;
  }

  std::size_t size() const { return m_size; }

private:
  struct Slot {
    Key key{};
    bool used = false;
  };

  /// A power of two holding `keys` at three quarters full, at least 8.
  static std::size_t slotsFor(std::size_t keys) {
    std::size_t slots = 8;
    while (3 * slots < 4 * keys) slots *= 2;
    return slots;
  }

  /// The words' hashes are often sizes or small indices: mixed, they spread
  /// over the whole table.
  static std::uint64_t hashOf(Key const& key) {
    std::uint64_t h = 0x9E3779B97F4A7C15u;
    for (std::uint64_t word : key) {
      h ^= word + 0x9E3779B97F4A7C15u + (h << 6) + (h >> 2);
      h ^= h >> 30;
      h *= 0xBF58476D1CE4E5B9u;
      h ^= h >> 27;
      h *= 0x94D049BB133111EBu;
      h ^= h >> 31;
    }
    return h;
  }

  /// The slot holding `key`, or the free one where it would go.
  static Slot& probe(std::vector<Slot>& slots, Key const& key) {
    std::size_t const mask = slots.size() - 1;
    std::size_t i = static_cast<std::size_t>(hashOf(key)) & mask;
    while (slots[i].used && slots[i].key != key) i = (i + 1) & mask;
    return slots[i];
  }

  void grow() {
    std::vector<Slot> larger(2 * m_slots.size());
    for (Slot const& slot : m_slots)
      if (slot.used) probe(larger, slot.key) = slot;
    m_slots.swap(larger);
  }

  std::vector<Slot> m_slots;
  std::size_t m_size = 0;
};

}  // namespace OxFuzzDemoModels

#endif
