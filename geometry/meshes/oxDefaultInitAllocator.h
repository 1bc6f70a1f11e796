#ifndef OX_GEOMETRY_OXDEFAULTINITALLOCATOR_H
#define OX_GEOMETRY_OXDEFAULTINITALLOCATOR_H

#include <memory>
#include <new>
#include <type_traits>
#include <utility>

/// std::allocator, but the elements that resize() adds are default-
/// initialised: a list of plain numbers that is sized and then written
/// through is not zeroed first.
template <class T>
class OxDefaultInitAllocator : public std::allocator<T> {
public:
  template <class U>
  struct rebind {
    using other = OxDefaultInitAllocator<U>;
  };

  OxDefaultInitAllocator() noexcept = default;
  template <class U>
  OxDefaultInitAllocator(OxDefaultInitAllocator<U> const&) noexcept {}

  template <class U>
  void construct(U* p) noexcept(std::is_nothrow_default_constructible<U>::value) {
    ::new (static_cast<void*>(p)) U;
  }
  template <class U, class... Args>
  void construct(U* p, Args&&... args) {
    ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
  }
};

#endif
