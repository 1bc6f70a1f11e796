#ifndef OX_GEOMETRY_OXPOLYGONINDEXLIST_H
#define OX_GEOMETRY_OXPOLYGONINDEXLIST_H

#include <cassert>
#include <cstring>

/// One index list of a polygon (vertex, normal or raster-map indices). Lists
/// of up to InlineSlots entries (triangles and quadrilaterals, nearly every
/// facet) live in the record itself, so that a mesh of many small facets
/// makes no allocation per facet; longer lists live on the heap in exactly
/// the slots asked for. Counts are 16 bits wide: the caller keeps them at or
/// below 65535.
///
/// The fields stay open for OxPolygon::readIndexArray, which hands them out
/// by reference; `entries` points at `slots` exactly while `capacity` is
/// InlineSlots.
struct OxPolygonIndexList {
  static unsigned short const InlineSlots = 4;

  OxPolygonIndexList() = default;
  /// The lists point into themselves: a record copies and moves through the
  /// operations below, never member by member.
  OxPolygonIndexList(OxPolygonIndexList const&) = delete;
  OxPolygonIndexList& operator=(OxPolygonIndexList const&) = delete;
  /// take() into a list being made: nothing of its own to release first.
  OxPolygonIndexList(OxPolygonIndexList&& other) noexcept { takeIntoEmpty(other); }
  ~OxPolygonIndexList() { release(); }

  bool onHeap() const { return entries != slots; }
  /// Room for n entries, the entries kept; heap storage grows to exactly n.
  void reserve(unsigned int n);
  /// The entries of `source`, `count` of them.
  void assign(unsigned int const* source, unsigned int count);
  /// Takes the other's entries (its heap storage when it has some); the
  /// other is left empty in its own slots.
  void take(OxPolygonIndexList& other) noexcept {
    if (&other == this) return;
    release();
    takeIntoEmpty(other);
  }
  /// Exactly the entries a, b, c. A list never has fewer slots than its own
  /// (heap storage only grows beyond them), so three always fit.
  void setThree(unsigned int a, unsigned int b, unsigned int c) {
    static_assert(InlineSlots >= 3, "a list's own slots hold three entries");
    assert(capacity >= 3);
    entries[0] = a;
    entries[1] = b;
    entries[2] = c;
    count = 3;
  }
  /// Back to the empty list in its own slots. Inline, as take(): every move
  /// and destruction of a polygon passes here once per list.
  void release() noexcept {
    if (onHeap()) delete[] entries;
    entries = slots;
    capacity = InlineSlots;
    count = 0;
  }

  /// take() into this empty list in its own slots.
  void takeIntoEmpty(OxPolygonIndexList& other) noexcept {
    if (other.onHeap()) {
      entries = other.entries;
      capacity = other.capacity;
      other.entries = other.slots;
      other.capacity = InlineSlots;
    } else {
      std::memcpy(slots, other.slots, sizeof slots);
    }
    count = other.count;
    other.count = 0;
  }

  unsigned int* entries = slots;
  unsigned short count = 0;
  unsigned short capacity = InlineSlots;
  unsigned int slots[InlineSlots] = {};
};

#endif
