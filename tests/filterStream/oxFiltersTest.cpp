/*
 * Checks the list of filter steps by itself, without running any data through it: the codes the
 * adders append, how a list is inverted, and how copies behave. Most checks reduce a list to its
 * codes with the helper codes and compare those; the keys are looked at separately.
 */
#include <gtest/gtest.h>

#include <vector>

#include "filterStream/oxFilters.h"

using Ox::OxFilters;

namespace {

std::vector<int> codes(OxFilters const& filters) {
  std::vector<int> result;
  for (auto const& step : filters.getFilterArgs()) result.push_back(step.type);
  return result;
}

std::vector<unsigned char> const Key{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
// Differs from Key in length and content, so mixed up keys would be noticed.
std::vector<unsigned char> const Key2{42, 43};

}  // namespace

TEST(OxFilters, AddersAppendTheirCodesInOrder) {
  OxFilters f;
  EXPECT_TRUE(f.empty());
  f.addRaw();
  f.addBzip2Compress();
  f.addBzip2Decompress();
  f.addZlibCompress();
  f.addZlibDecompress();
  f.addGzipCompress();
  f.addGzipDecompress();
  f.addBase64Encode();
  f.addBase64Decode();
  f.addRsaEncrypt(Key, Key2);
  f.addRsaDecrypt(Key, Key2);
  f.addTeaEncrypt(Key);
  f.addTeaDecrypt(Key);
  EXPECT_FALSE(f.empty());
  EXPECT_EQ(codes(f), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
  EXPECT_EQ(f.getFilterArgs()[9].key2, Key2);
  EXPECT_EQ(f.getFilterArgs()[11].key, Key);
  EXPECT_TRUE(f.getFilterArgs()[11].key2.empty());
}

// Code 0 is its own inverse and the others pair up as 1 and 2, 3 and 4, up to 11 and 12.
TEST(OxFilters, InvertReversesAndSwapsEveryCode) {
  OxFilters f;
  f.addGzipCompress();
  f.addBase64Encode();
  EXPECT_EQ(codes(f.invert()), (std::vector<int>{8, 6}));

  std::vector<OxFilters::OxFilterArg> all;
  // Every step gets both keys, even those that use none, to show that inverting keeps only the
  // ones a step needs.
  for (int code = 0; code <= 12; ++code) all.emplace_back(code, Key, Key2);
  OxFilters const inverse = OxFilters(all).invert();
  EXPECT_EQ(codes(inverse), (std::vector<int>{11, 12, 9, 10, 7, 8, 5, 6, 3, 4, 1, 2, 0}));
  for (auto const& step : inverse.getFilterArgs()) {
    SCOPED_TRACE(step.type);
    bool const rsa = step.type == 9 || step.type == 10;
    bool const tea = step.type == 11 || step.type == 12;
    EXPECT_EQ(step.key, rsa || tea ? Key : std::vector<unsigned char>{});
    EXPECT_EQ(step.key2, rsa ? Key2 : std::vector<unsigned char>{});
  }
  // Only the codes are compared, since keys dropped by the first inversion cannot come back.
  EXPECT_EQ(codes(inverse.invert()), codes(OxFilters(all)));
  EXPECT_EQ(codes(OxFilters(all)), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
}

TEST(OxFilters, RawStepKeepsItsPlaceInTheReversedOrder) {
  OxFilters f;
  f.addZlibCompress();
  f.addRaw();
  f.addBzip2Compress();
  // The list 3, 0, 1 is reversed to 1, 0, 3 and swapped to 2, 0, 4.
  EXPECT_EQ(codes(f.invert()), (std::vector<int>{2, 0, 4}));
  EXPECT_TRUE(OxFilters().invert().empty());
}

TEST(OxFilters, UnknownCodesAreDroppedWithALineEach) {
  // 13 and -1 lie just outside the known range of 0 to 12.
  OxFilters const f({OxFilters::OxFilterArg(13), OxFilters::OxFilterArg(3), OxFilters::OxFilterArg(-1)});
  testing::internal::CaptureStderr();
  OxFilters const inverse = f.invert();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Unknown filter type\nUnknown filter type\n");
  EXPECT_EQ(codes(inverse), (std::vector<int>{4}));
}

TEST(OxFilters, CopiesAreIndependent) {
  OxFilters first;
  first.addTeaEncrypt(Key);
  OxFilters second(first);
  // Changes to the copies must not reach the list they came from, which is checked last.
  second.addBase64Encode();
  OxFilters third;
  third = first;
  third.addRaw();
  auto const& sameThird = third;
  third = sameThird;  // self-assignment keeps the list
  EXPECT_EQ(codes(first), (std::vector<int>{11}));
  EXPECT_EQ(codes(second), (std::vector<int>{11, 7}));
  EXPECT_EQ(codes(third), (std::vector<int>{11, 0}));
  EXPECT_EQ(second.getFilterArgs()[0].key, Key);
}
