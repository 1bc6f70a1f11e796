#include "tests/support/oxAllocationCount.h"

#include <cstdlib>
#include <new>

// ThreadSanitizer's runtime defines every form of the global operator new
// and delete itself: a second definition does not link.
#if defined(__SANITIZE_THREAD__)
#define OX_RUNTIME_OWNS_OPERATOR_NEW 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define OX_RUNTIME_OWNS_OPERATOR_NEW 1
#endif
#endif

namespace {

// Plain thread-local integers: constant-initialised, so operator new can
// touch them before anything else of the thread has run.
thread_local int t_counting = 0;
thread_local std::size_t t_count = 0;

}  // namespace

OxAllocationCount::OxAllocationCount() : m_start(t_count) { ++t_counting; }

OxAllocationCount::~OxAllocationCount() { --t_counting; }

std::size_t OxAllocationCount::count() const { return t_count - m_start; }

#ifdef OX_RUNTIME_OWNS_OPERATOR_NEW

bool OxAllocationCount::counts() { return false; }

#else

bool OxAllocationCount::counts() { return true; }

namespace {

void* allocateOrNull(std::size_t size) noexcept {
  if (t_counting > 0) ++t_count;
  return std::malloc(size == 0 ? 1 : size);
}

void* allocate(std::size_t size) {
  if (void* p = allocateOrNull(size)) return p;
  throw std::bad_alloc();
}

}  // namespace

// These replace the global forms, the non-throwing ones too, so that
// malloc and free pair up under AddressSanitizer as well; GCC cannot see
// that.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void* operator new(std::size_t size, std::nothrow_t const&) noexcept { return allocateOrNull(size); }
void* operator new[](std::size_t size, std::nothrow_t const&) noexcept { return allocateOrNull(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::nothrow_t const&) noexcept { std::free(p); }
void operator delete[](void* p, std::nothrow_t const&) noexcept { std::free(p); }
#pragma GCC diagnostic pop

#endif
