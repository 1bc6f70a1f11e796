#ifndef OX_CONTROL_OXSAMEPOINTEE_H
#define OX_CONTROL_OXSAMEPOINTEE_H

namespace OxControl {

/// How the control library compares objects it points at but does not own:
/// the same pointer, or both set and pointing at equal objects.
template <class T>
bool samePointee(T const* a, T const* b) {
  if (a == b) return true;
  return a != nullptr && b != nullptr && *a == *b;
}

}  // namespace OxControl

#endif
