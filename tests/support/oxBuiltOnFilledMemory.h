#ifndef OX_TESTS_SUPPORT_OXBUILTONFILLEDMEMORY_H
#define OX_TESTS_SUPPORT_OXBUILTONFILLEDMEMORY_H

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "matrixUtilities/oxReArray.h"
#include "xml/oxToken.h"

/// An object built by its default constructor on memory holding `fill` in
/// every byte. Value-initialisation (new T(), a resized vector) zeroes an
/// object with a defaulted constructor first: a member left to that zeroing
/// shows as a difference between one built on 0x00 and one on garbage.
template <class T>
std::unique_ptr<T> builtOnMemoryFilledWith(unsigned char fill) {
  void* const memory = ::operator new(sizeof(T));
  std::memset(memory, fill, sizeof(T));
  return std::unique_ptr<T>(new (memory) T);
}

/// Whether two arrays hold rows of the same lengths and the same bits.
inline bool sameArrayBits(OxReArray const& a, OxReArray const& b) {
  if (a.rows() != b.rows()) return false;
  for (unsigned int i = 0; i < a.rows(); ++i)
    if (a[i].size() != b[i].size() || std::memcmp(a[i].data(), b[i].data(), a[i].size() * sizeof(double)))
      return false;
  return true;
}

/// One T built on zeroed memory and one on garbage, as built and again after
/// both read T::testObject()'s text under `root`: each time they must be
/// equal and write the same text, then `check(zeroed, dirty)` runs on them.
template <class T, class Check>
void expectBuiltOnZeroedAndFilledMemoryAlike(OxToken const& root, Check check) {
  std::string document;
  ASSERT_TRUE(T::testObject().writeToBuffer(document, root));
  for (bool const read : {false, true}) {
    SCOPED_TRACE(read ? "read" : "as built");
    std::unique_ptr<T> const zeroed = builtOnMemoryFilledWith<T>(0x00);
    std::unique_ptr<T> const dirty = builtOnMemoryFilledWith<T>(0xA5);
    if (read) {
      ASSERT_TRUE(zeroed->readFromBuffer(document));
      ASSERT_TRUE(dirty->readFromBuffer(document));
    }
    EXPECT_EQ(*zeroed, *dirty);
    std::string zeroedText, dirtyText;
    ASSERT_TRUE(zeroed->writeToBuffer(zeroedText, root));
    ASSERT_TRUE(dirty->writeToBuffer(dirtyText, root));
    EXPECT_EQ(zeroedText, dirtyText);
    check(*zeroed, *dirty);
  }
}

#endif
