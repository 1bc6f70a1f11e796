/*
 * Pins down how OxSensorData stores, shares and fills its two arrays: whole bytes for a value, and
 * bits packed with no gap between values. Copies share the arrays until one is written, so several
 * tests compare addresses as well as contents. A call for a writable pointer can itself end the
 * sharing, so the order and constness of calls matter here. Later tests cover fills, conversion
 * from reals, the written text, and sizes whose counts pass 32 bits.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "foundCore/oxPrint.h"
#include "sensCore/image/oxSensorData.h"
#include "sensCore/oxSensCoreTokens.h"

namespace {

// The const reference selects the read-only pointer call, so looking at the bytes does not
// un-share them. A null pointer, as an empty object gives, becomes an empty vector that can be
// compared like the others.
std::vector<unsigned char> bytesOf(OxSensorData const& data) {
  unsigned char const* const p = data.multibytePointer();
  return p ? std::vector<unsigned char>(p, p + data.multibyteArraySize()) : std::vector<unsigned char>();
}

}  // namespace

TEST(OxSensorData, ArraySizesRoundBitsUpToBytes) {
  // Bits are rounded up over the whole array, not for each value: 3 bits x 10 values is 30 bits,
  // so 4 bytes, where rounding each value would take 10. A zero count empties one array without
  // touching the other.
  struct Case {
    unsigned int bytes, bits, values, multibytes, subbytes;
  } const cases[] = {{1, 3, 10, 10, 4}, {2, 1, 8, 16, 1}, {0, 1, 9, 0, 2}, {3, 1, 0, 0, 0}, {1, 0, 9, 9, 0}};
  for (Case const& c : cases) {
    SCOPED_TRACE(testing::Message() << c.bytes << " bytes, " << c.bits << " bits, " << c.values << " values");
    OxSensorData const data(c.bytes, c.bits, c.values);
    EXPECT_EQ(data.multibyteArraySize(), c.multibytes);
    EXPECT_EQ(data.subbyteArraySize(), c.subbytes);
    EXPECT_EQ(bytesOf(data), std::vector<unsigned char>(c.multibytes, 0));
  }
}

TEST(OxSensorData, BitsArePackedMostSignificantFirst) {
  // Bit b of value v sits at v * 3 + b, counted from the top of byte 0: (2, 1) is 7, the lowest
  // bit, hence 0x01, and (0, 0) is the highest, 0x80.
  OxSensorData data(1, 3, 10);
  ASSERT_TRUE(data.setSubbyteBit(2, 1, true));  // bit 7 of the array
  EXPECT_EQ(data.subbytePointer()[0], 0x01);
  EXPECT_TRUE(data.subbyteBit(2, 1));
  EXPECT_TRUE(data.subbyteBit(1, 4));  // the same bit, reached from the value before
  EXPECT_FALSE(data.subbyteBit(2, 0));
  ASSERT_TRUE(data.setSubbyteBit(0, 0, true));
  EXPECT_EQ(data.subbytePointer()[0], 0x81);
  ASSERT_TRUE(data.setSubbyteBit(2, 1, false));
  EXPECT_EQ(data.subbytePointer()[0], 0x80);
  EXPECT_TRUE(data.setSubbyteBit(9, 2, true));    // bit 29, byte 3
  EXPECT_FALSE(data.setSubbyteBit(10, 2, true));  // bit 32, past the 4 bytes
  EXPECT_FALSE(data.subbyteBit(10, 2));
}

TEST(OxSensorData, OnlyTheEndOfTheArrayBoundsAByteIndex) {
  OxSensorData data(3, 0, 2);
  // The index is value * 3 + byte, so (0, 5) lands on byte 2 of value 1, the last of six. (0, 6)
  // and (2, 0) both come to 6, one past the end.
  EXPECT_TRUE(data.setMultibyteValue(0, 5, 9));
  EXPECT_EQ(data.multibyteValue(1, 2), 9);
  EXPECT_FALSE(data.setMultibyteValue(0, 6, 9));
  EXPECT_FALSE(data.setMultibyteValue(2, 0, 9));
  EXPECT_EQ(data.multibyteValue(2, 0), 0);
  EXPECT_FALSE(data.setMultibyteValue(0xffffffffu, 0xffffffffu, 1));  // no 32-bit wrap into the array
  EXPECT_EQ(bytesOf(data), (std::vector<unsigned char>{0, 0, 0, 0, 0, 9}));
  OxSensorData const empty;
  EXPECT_EQ(empty.multibyteValue(0, 0), 0);
  EXPECT_EQ(empty.multibytePointer(), nullptr);
}

TEST(OxSensorData, CopiesShareUntilOneChanges) {
  OxSensorData original(1, 1, 4);
  original.setMultibyteValue(0, 0, 5);
  OxSensorData const copy = original;
  // The cast is needed because original is not const: the plain call would pick the writable
  // pointer and un-share the arrays before they are compared.
  EXPECT_EQ(copy.multibytePointer(), static_cast<OxSensorData const&>(original).multibytePointer());

  OxSensorData changed = original;
  ASSERT_TRUE(changed.setMultibyteValue(1, 0, 7));
  // Both arrays are written, since un-sharing just the bytes would let this bit show through in
  // original.
  ASSERT_TRUE(changed.setSubbyteBit(0, 0, true));
  EXPECT_EQ(bytesOf(original), (std::vector<unsigned char>{5, 0, 0, 0}));
  EXPECT_FALSE(original.subbyteBit(0, 0));
  EXPECT_EQ(bytesOf(changed), (std::vector<unsigned char>{5, 7, 0, 0}));
  EXPECT_TRUE(original == copy);
  EXPECT_FALSE(original == changed);

  // The one that un-shared holds its arrays alone: no further copy.
  unsigned char const* const own = static_cast<OxSensorData const&>(changed).multibytePointer();
  EXPECT_EQ(changed.multibytePointer(), own);
}

TEST(OxSensorData, WritingThroughThePointersNeverChangesAnotherCopy) {
  OxSensorData original(1, 8, 4);
  OxSensorData bytes = original;
  // The arrays must be un-shared when the pointer is handed out, because the object cannot see the
  // write that follows.
  bytes.multibytePointer()[0] = 1;
  OxSensorData bits = original;
  bits.subbytePointer()[0] = 0xff;
  OxSensorData fromVector = original;
  ASSERT_TRUE(fromVector.copyDataFrom(std::vector<double>{3, 3, 3, 3}));
  EXPECT_EQ(bytesOf(original), (std::vector<unsigned char>(4, 0)));
  EXPECT_FALSE(original.subbyteBit(0, 0));
  EXPECT_EQ(bytes.multibyteValue(0, 0), 1);
  EXPECT_TRUE(bits.subbyteBit(0, 0));
  EXPECT_EQ(bytesOf(fromVector), (std::vector<unsigned char>(4, 3)));
}

TEST(OxSensorData, APrivateObjectHandsItsCopiesTheirOwnArrays) {
  OxSensorData original(1, 0, 4);
  // With sharing off, copy construction and assignment must both duplicate at once. Equality still
  // holds, as it compares contents, not addresses.
  original.setReferenceable(false);
  OxSensorData const copy(original);
  OxSensorData assigned;
  assigned = original;
  unsigned char const* const own = static_cast<OxSensorData const&>(original).multibytePointer();
  EXPECT_NE(copy.multibytePointer(), own);
  EXPECT_NE(assigned.multibytePointer(), own);
  EXPECT_TRUE(copy == original);
  // The copies themselves are referenceable again.
  OxSensorData const second(copy);
  EXPECT_EQ(second.multibytePointer(), copy.multibytePointer());
}

TEST(OxSensorData, FillsInPlaceOrFresh) {
  OxSensorData data(1, 8, 6);
  data.setSubbyteBit(0, 0, true);
  ASSERT_TRUE(data.init(static_cast<unsigned char>(0xaa)));
  EXPECT_EQ(bytesOf(data), std::vector<unsigned char>(6, 0xaa));
  EXPECT_FALSE(data.subbyteBit(0, 0));
  // The four-byte overload writes its number once, low byte first, at the start of the array.
  // Bytes 4 and 5 keep 0xaa because data holds its arrays alone.
  ASSERT_TRUE(data.init(0x04030201u));
  EXPECT_EQ(bytesOf(data), (std::vector<unsigned char>{1, 2, 3, 4, 0xaa, 0xaa}));

  OxSensorData const kept = data;
  // The same fill on a shared object leaves 0 in the last two bytes instead of 0xaa, so what lies
  // past the number depends on whether another copy is alive.
  OxSensorData shared = data;
  ASSERT_TRUE(shared.init(0x04030201u));  // shared: zeroed fresh arrays first
  EXPECT_EQ(bytesOf(shared), (std::vector<unsigned char>{1, 2, 3, 4, 0, 0}));
  ASSERT_TRUE(shared.zero());
  EXPECT_EQ(bytesOf(shared), std::vector<unsigned char>(6, 0));
  EXPECT_EQ(bytesOf(kept), (std::vector<unsigned char>{1, 2, 3, 4, 0xaa, 0xaa}));

  OxSensorData empty;
  EXPECT_TRUE(empty.init(static_cast<unsigned char>(1)));
  EXPECT_TRUE(empty.zero());
  EXPECT_EQ(empty.multibytePointer(), nullptr);
}

TEST(OxSensorData, SetCopiesWhatTheVectorsHold) {
  std::vector<unsigned char> bytes(80);
  for (unsigned int i = 0; i < 80; ++i) bytes[i] = static_cast<unsigned char>(i);
  OxSensorData data;
  ASSERT_TRUE(data.set(bytes, std::vector<unsigned char>(10, 255), 1, 1, 80));
  for (unsigned int i = 0; i < 80; ++i) {
    EXPECT_EQ(data.multibyteValue(i, 0), i);
    EXPECT_TRUE(data.subbyteBit(i, 0));
  }
  // The sizes decide, not the vectors: 2 bytes x 3 values makes six, so the four not supplied
  // become 0. A longer vector is cut, as the 100 nines below shrink to two.
  ASSERT_TRUE(data.set({1, 2}, {0x80}, 2, 1, 3));
  EXPECT_EQ(bytesOf(data), (std::vector<unsigned char>{1, 2, 0, 0, 0, 0}));
  EXPECT_TRUE(data.subbyteBit(0, 0));
  ASSERT_TRUE(data.set(std::vector<unsigned char>(100, 9), {}, 1, 0, 2));
  EXPECT_EQ(bytesOf(data), (std::vector<unsigned char>{9, 9}));
}

TEST(OxSensorData, RealsBecomeTheLowByteOfA16BitInteger) {
  OxSensorData data(1, 0, 5);
  // 300.7 loses its fraction, and 300 is 0x12c, whose low byte 0x2c is 44; -1 is 0xffff and gives
  // 255. 40000 does not fit a signed 16-bit integer and ends as 0, not as its own low byte, 64.
  // -32768 is 0x8000, so its low byte really is 0.
  ASSERT_TRUE(data.copyDataFrom(std::vector<double>{300.7, -1.0, 255.9, 40000.0, -32768.0}));
  EXPECT_EQ(bytesOf(data), (std::vector<unsigned char>{44, 255, 255, 0, 0}));
  std::vector<double> out{7, 7, 7, 7, 7, 7, 7};
  data.copyDataTo(out);
  EXPECT_EQ(out, (std::vector<double>{44, 255, 255, 0, 0}));
}

TEST(OxSensorData, AShortVectorCopiesOnlyWhatItHolds) {
  OxSensorData data(1, 0, 4);
  data.init(static_cast<unsigned char>(9));
  Ox::PrintCapture capture;
  // A false result does not mean that nothing changed: the two values given are written, and the
  // rest keep their 9.
  EXPECT_FALSE(data.copyDataFrom(std::vector<double>{1, 2}));
  EXPECT_EQ(bytesOf(data), (std::vector<unsigned char>{1, 2, 9, 9}));
  EXPECT_EQ(capture.text(), "OxSensorData::copyDataFrom(): expected 4 values, got 2\n");
}

TEST(OxSensorData, DeepCopyTakesSizesAndBothArrays) {
  OxSensorData const source = OxSensorData::testObject();
  OxSensorData target(4, 0, 2);
  // Shares target's arrays before the copy, to show that target lets go of them instead of
  // overwriting or resizing them.
  OxSensorData const sharer = target;
  ASSERT_TRUE(target.copyDataFrom(source));
  EXPECT_TRUE(target == source);
  EXPECT_NE(static_cast<OxSensorData const&>(target).multibytePointer(), source.multibytePointer());
  EXPECT_EQ(sharer.multibyteArraySize(), 8u);
  EXPECT_EQ(bytesOf(sharer), std::vector<unsigned char>(8, 0));
}

TEST(OxSensorData, ArraysAreWrittenTenPaddedItemsALine) {
  std::string text;
  ASSERT_TRUE(OxSensorData::testObject().writeToBuffer(text, OxSensorCore::OxSensorDataToken));
  std::size_t const start = text.find("<multibyteArray>");
  std::size_t const end = text.find("</multibyteArray>");
  ASSERT_LT(start, end);
  std::istringstream content(text.substr(start, end - start));
  std::vector<std::string> lines;
  for (std::string line; std::getline(content, line);)
    if (line.find_first_not_of(' ') != std::string::npos) lines.push_back(line);
  ASSERT_EQ(lines.size(), 11u) << text;  // the start tag, then ten lines of ten
  std::string const first = "  0   0  55 155   0   0   0   0   0   0";
  // Comparing the tail alone leaves the indentation free; the items are three wide with a space
  // between.
  EXPECT_EQ(lines[1].substr(lines[1].size() - first.size()), first);
  for (std::size_t i = 2; i < lines.size(); ++i) EXPECT_EQ(lines[i].size(), lines[2].size());
  OxSensorData back;
  ASSERT_TRUE(back.readFromBuffer(text));
  EXPECT_TRUE(back == OxSensorData::testObject());
}

// Sizes whose byte or bit count passes 2^32 - 1 wrapped in the 32-bit array
// sizes: the arrays were made far smaller than the counts, so most values
// had no bytes or bits at all.
TEST(OxSensorData, SizesWhoseCountsDoNotFitAreRefused) {
  // In 32 bits, 4 x 0x40000001 leaves 4 bytes and 2 x 0x80000000 leaves none; 16 x 0x10000001
  // leaves 16 bits, or 2 bytes, and 8 x 0x20000000 leaves none.
  struct Sizes {
    char const* name;
    unsigned int bytes, bits, values;
  } const refused[] = {
      {"bytes wrapping to a few", 4, 0, 0x40000001u},
      {"bytes wrapping to none", 2, 0, 0x80000000u},
      {"bits wrapping to a few", 0, 16, 0x10000001u},
      {"bits wrapping to none", 0, 8, 0x20000000u},
  };
  OxSensorData const original = OxSensorData::testObject();
  for (Sizes const& c : refused) {
    SCOPED_TRACE(c.name);
    {
      Ox::PrintCapture capture;
      OxSensorData const data(c.bytes, c.bits, c.values);
      EXPECT_NE(capture.text().find("OxSensorData::OxSensorData(): "), std::string::npos) << capture.text();
      EXPECT_NE(capture.text().find("exceed the 32-bit array sizes"), std::string::npos);
      EXPECT_EQ(capture.lastType(), 4);
      EXPECT_TRUE(data == OxSensorData())
          << data.numValues() << " values in " << data.multibyteArraySize() << " bytes";
    }
    // Each name is also the method expected in the message. A refused setter returns false and
    // keeps the old contents, while a refused constructor leaves an object equal to a default one.
    struct Setter {
      char const* name;
      bool (*call)(OxSensorData&, Sizes const&);
    } const setters[] = {
        {"init", [](OxSensorData& d, Sizes const& s) { return d.init(s.bytes, s.bits, s.values, 7); }},
        {"zero", [](OxSensorData& d, Sizes const& s) { return d.zero(s.bytes, s.bits, s.values); }},
        {"set",
         [](OxSensorData& d, Sizes const& s) {
           return d.set({1, 2}, {3}, s.bytes, s.bits, s.values);
         }},
    };
    for (Setter const& setter : setters) {
      SCOPED_TRACE(setter.name);
      OxSensorData data = original;
      Ox::PrintCapture capture;
      EXPECT_FALSE(setter.call(data, c));
      EXPECT_NE(capture.text().find(std::string("OxSensorData::") + setter.name + "()"), std::string::npos)
          << capture.text();
      EXPECT_TRUE(data == original);
      // The comparison with original could miss a change made inside arrays the two still share,
      // so one known value is checked as well.
      EXPECT_EQ(data.multibyteValue(3, 0), 155);
    }
  }

  // The largest counts that fit (without bytes or bits, so that nothing large
  // is allocated) and ordinary sizes are made as before.
  Ox::PrintCapture capture;
  OxSensorData const most(0, 0, 0xffffffffu);
  EXPECT_EQ(most.numValues(), 0xffffffffu);
  OxSensorData data(3, 1, 1000);
  EXPECT_TRUE(data.init(4, 8, 1u << 20, 5));
  EXPECT_EQ(data.multibyteArraySize(), 4u << 20);
  EXPECT_EQ(data.multibyteValue((1u << 20) - 1, 3), 5);
  EXPECT_EQ(capture.text(), "");
}
