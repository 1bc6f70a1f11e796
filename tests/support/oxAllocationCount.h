#ifndef OX_TESTS_SUPPORT_OXALLOCATIONCOUNT_H
#define OX_TESTS_SUPPORT_OXALLOCATIONCOUNT_H

#include <cstddef>

/// Counts the calls of the global operator new (single and array) that the
/// calling thread makes while the object lives, so that a test can check
/// that a warm path allocates nothing. Needs
/// tests/support/oxAllocationCount.cpp in the test program, which replaces
/// the global operator new and delete. Allocations of C libraries (malloc)
/// are not seen. Under ThreadSanitizer, whose runtime defines every form of
/// the global operators itself, nothing is replaced and nothing is counted:
/// tests skip when counts() is false.
class OxAllocationCount {
public:
  OxAllocationCount();
  ~OxAllocationCount();
  OxAllocationCount(OxAllocationCount const&) = delete;
  OxAllocationCount& operator=(OxAllocationCount const&) = delete;

  std::size_t count() const;
  /// Whether this build counts at all.
  static bool counts();

private:
  std::size_t m_start;
};

#endif
