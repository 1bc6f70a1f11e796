/*
 * Moves an index list between the record's own slots and the heap when it grows or is overwritten,
 * keeping entries, capacity and count in step.
 */
#include "geometry/meshes/oxPolygonIndexList.h"

#include <cstring>

void OxPolygonIndexList::reserve(unsigned int n) {
  if (capacity >= n) return;
  unsigned int* storage = new unsigned int[n];
  if (count > 0) std::memcpy(storage, entries, count * sizeof(unsigned int));
  if (onHeap()) delete[] entries;
  entries = storage;
  capacity = static_cast<unsigned short>(n);
}

void OxPolygonIndexList::assign(unsigned int const* source, unsigned int n) {
  if (n <= InlineSlots) {
    // Three entries written over a list of ten free the heap block and go into the record's slots.
    release();
  } else if (capacity != n) {
    // Exactly the slots needed, as a copy of a long list has always had.
    release();
    entries = new unsigned int[n];
    capacity = static_cast<unsigned short>(n);
  }
  if (n > 0) std::memmove(entries, source, n * sizeof(unsigned int));
  count = static_cast<unsigned short>(n);
}
