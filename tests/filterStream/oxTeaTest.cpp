/*
 * Checks the XXTEA support from the inside out: the packing of bytes into words, the cipher
 * object, then the filter that carries the cipher through Boost and OxFilterStream chains.
 * Encryption packs the text into 32-bit words, padding it where needed, and decryption strips the
 * pad again, so the packing rules decide which texts come back unchanged. The filter works on the
 * whole stream and delivers its result when the chain closes, so tests that build a chain by hand
 * end its scope before they look at the output. Messages are read from a PrintCapture, which has
 * to exist before the call that prints.
 */
#include <gtest/gtest.h>

#include <boost/iostreams/filtering_stream.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "filterStream/oxFilterFailures.h"
#include "filterStream/oxFilterStream.h"
#include "filterStream/oxTeaFilter.h"
#include "filterStream/oxTeaManipulators.h"
#include "filterStream/oxXXTea.h"
#include "foundCore/oxPrint.h"

using Ox::OxXXTea;

namespace {

std::vector<unsigned char> const Key{0x10, 0x32, 0x54, 0x76, 0x98, 0xba, 0xdc, 0xfe,
                                     0x01, 0x23, 0x45, 0x67, 0x89, 0xab, 0xcd, 0xef};
// Differs from Key in a single bit of the first byte, so the tests using both show that even the
// smallest change of key matters.
std::vector<unsigned char> const OtherKey{0x11, 0x32, 0x54, 0x76, 0x98, 0xba, 0xdc, 0xfe,
                                          0x01, 0x23, 0x45, 0x67, 0x89, 0xab, 0xcd, 0xef};

std::vector<char> bytes(std::string const& s) { return std::vector<char>(s.begin(), s.end()); }

// Builds a new cipher object for each call, so no state passes from one call to the next. A
// refused call is recorded as a test failure, which means every use also asserts success.
std::vector<char> crypt(std::vector<unsigned char> const& key, std::vector<char> const& in, bool encrypt) {
  OxXXTea tea(key.data(), static_cast<unsigned int>(key.size()));
  std::vector<char> out;
  EXPECT_TRUE(encrypt ? tea.encrypt(in, out) : tea.decrypt(in, out));
  return out;
}

}  // namespace

TEST(OxTeaManipulators, PacksWholeGroupsAndPadsTheTail) {
  Ox::OxTeaManipulators const packer;
  std::vector<unsigned int> words;
  ASSERT_TRUE(packer.str2Longs(bytes("ABCDE"), words));
  // Words are little-endian: 'A' (0x41) is the lowest byte of the first one. Five bytes get seven
  // pad bytes of value 7 and fill three words; the pad value is the number of bytes added.
  EXPECT_EQ(words, (std::vector<unsigned int>{0x44434241u, 0x07070745u, 0x07070707u}));
  ASSERT_TRUE(packer.str2Longs(bytes("ABCDEFGH"), words));
  // Eight bytes are already two whole words, so nothing is added and nothing marks the absence of
  // a pad.
  EXPECT_EQ(words, (std::vector<unsigned int>{0x44434241u, 0x48474645u}));
  ASSERT_TRUE(packer.str2Longs(bytes("AB"), words));
  // Two bytes get six bytes of value 6, since the result has at least two words.
  EXPECT_EQ(words, (std::vector<unsigned int>{0x06064241u, 0x06060606u}));

  std::vector<char> back;
  packer.longs2Str({0x44434241u, 0x07070745u, 0x07070707u}, back, true);
  EXPECT_EQ(std::string(back.begin(), back.end()), "ABCDE");
  // With false the pad stays in the result: three words of four bytes are 12.
  packer.longs2Str({0x44434241u, 0x07070745u, 0x07070707u}, back, false);
  EXPECT_EQ(back.size(), 12u);
}

TEST(OxTeaManipulators, SelfTestPasses) {
  // The self test writes its trace to stderr, apart from the messages PrintCapture collects, so
  // both are captured and only the second must stay empty.
  testing::internal::CaptureStderr();
  Ox::PrintCapture capture;
  EXPECT_TRUE(Ox::OxTeaManipulators().selfTest());
  EXPECT_EQ(capture.text(), "");
  EXPECT_NE(testing::internal::GetCapturedStderr().find("0: H (72)"), std::string::npos);
}

TEST(OxXXTea, MatchesThePublishedZeroKeyVector) {
  std::vector<unsigned char> const zeroKey(16, 0);
  std::vector<char> const out = crypt(zeroKey, std::vector<char>(8, 0), true);
  ASSERT_EQ(out.size(), 8u);
  unsigned char const expected[8] = {0xab, 0x04, 0x37, 0x05, 0x80, 0x8c, 0x5d, 0x57};
  // The cast is needed where char is signed: 0xab would otherwise compare as a negative number.
  // The size assertion above keeps the index in range.
  for (int i = 0; i < 8; ++i) EXPECT_EQ(static_cast<unsigned char>(out[i]), expected[i]) << i;
}

TEST(OxXXTea, CipherTextIsAWholeNumberOfWordsOfAtLeastTwo) {
  struct Case {
    std::size_t plain;
    std::size_t cipher;
  } const cases[] = {{1, 8}, {2, 8}, {3, 8}, {4, 8}, {5, 12}, {8, 8}, {12, 12}, {13, 20}};
  for (auto const& c : cases) {
    SCOPED_TRACE(c.plain);
    EXPECT_EQ(crypt(Key, std::vector<char>(c.plain, 'x'), true).size(), c.cipher);
  }
  // Empty input is no error: encryption succeeds and gives an empty result.
  EXPECT_TRUE(crypt(Key, {}, true).empty());
}

TEST(OxXXTea, DecryptsWithTheSameKeyOnly) {
  std::string const texts[] = {"a",
                               "ab",
                               "abc",
                               "abcde",
                               "<doc>seventeen</doc>",
                               "<a>1234</a>\0",
                               std::string("\x00\x09\xff\x80 12 bytes!", 12)};
  // None of the texts is exactly four bytes long, since such a text does not come back unchanged,
  // as the next test shows.
  for (std::string const& t : texts) {
    SCOPED_TRACE(t);
    std::vector<char> const cipher = crypt(Key, bytes(t), true);
    EXPECT_NE(cipher, bytes(t));
    EXPECT_EQ(crypt(Key, cipher, false), bytes(t));
    // crypt expects success here too, so a different key shows in the bytes and not in the return
    // value.
    EXPECT_NE(crypt(OtherKey, cipher, false), bytes(t));
  }
}

TEST(OxXXTea, KeepsTheFramingPeersRelyOn) {
  // The framing records no padding: a 4-byte text comes back with its zero
  // word, and a whole-word text ending in a pad-like run is shortened.
  EXPECT_EQ(crypt(Key, crypt(Key, bytes("abcd"), true), false), bytes(std::string("abcd\0\0\0\0", 8)));
  // The eight bytes go in without a pad, but decryption takes the final two bytes of value 2 for
  // one and returns six.
  EXPECT_EQ(crypt(Key, crypt(Key, bytes("abcdef\x02\x02"), true), false), bytes("abcdef"));
}

TEST(OxXXTea, RefusesToWorkWithoutAUsableKey) {
  // Has to come before the cipher object, whose constructor already prints the message.
  Ox::PrintCapture capture;
  OxXXTea tea(Key.data(), 15);
  EXPECT_EQ(capture.text(), "key size 15l is less than required minimum 16l\n");
  EXPECT_EQ(capture.lastType(), 5);
  std::vector<char> out{'x'};
  EXPECT_FALSE(tea.encrypt(bytes("abc"), out));
  EXPECT_FALSE(tea.decrypt(std::vector<char>(8, 'a'), out));
  EXPECT_FALSE(tea.hasKey());

  // A refused key does not spoil the object: a later setKey with 16 bytes makes it usable, and
  // clearKey returns it to refusing.
  ASSERT_TRUE(tea.setKey(Key.data(), 16));
  EXPECT_TRUE(tea.encrypt(bytes("abc"), out));
  tea.clearKey();
  EXPECT_FALSE(tea.encrypt(bytes("abc"), out));
}

TEST(OxXXTea, SecondSetKeyReplacesTheKey) {
  OxXXTea tea(Key.data(), 16);
  ASSERT_TRUE(tea.setKey(OtherKey.data(), 16));
  std::vector<char> out;
  ASSERT_TRUE(tea.encrypt(bytes("payload"), out));
  // Comparing with a cipher object that only ever had OtherKey shows that nothing of the first key
  // remains in effect.
  EXPECT_EQ(out, crypt(OtherKey, bytes("payload"), true));
  EXPECT_EQ(tea.key(), OtherKey);
}

TEST(OxXXTea, RefusesCipherTextsItCannotHaveMade) {
  OxXXTea tea(Key.data(), 16);
  // Four bytes are a single word, below the minimum of two; 7 and 9 are not multiples of four.
  for (std::size_t length : {4u, 7u, 9u}) {
    SCOPED_TRACE(length);
    // A new capture for each length lets the text be compared as exactly one message.
    Ox::PrintCapture capture;
    std::vector<char> out{'x'};
    EXPECT_FALSE(tea.decrypt(std::vector<char>(length, 'a'), out));
    EXPECT_EQ(capture.text(), "decrypt: " + std::to_string(length) + " bytes are not a cipher text\n");
  }
}

TEST(OxTeaFilter, RoundTripsThroughAChainWithBase64) {
  Ox::OxFilters list;
  list.addTeaEncrypt(Key);
  list.addBase64Encode();
  Ox::OxFilterStream const fs;
  std::string const doc = "<?xml version=\"1.0\"?>\n<doc a=\"1\">text</doc>\n";
  std::string packed, unpacked, again;
  ASSERT_TRUE(fs.filterInput(list, doc, packed));
  // The inverted list has to undo the steps in reverse order, base64 decoding first and then
  // decryption, because the cipher accepts only the raw bytes.
  ASSERT_TRUE(fs.filterInput(list.invert(), packed, unpacked));
  EXPECT_EQ(unpacked, doc);
  ASSERT_TRUE(fs.filterOutput(list.invert(), packed, again));
  EXPECT_EQ(again, doc);
}

TEST(OxTeaFilter, AnAssignedFilterCarriesTheKeyAndDirection) {
  Ox::OxTeaFilter assigned;
  {
    Ox::OxTeaFilter const decrypting(Key.data(), 16, false);
    assigned = decrypting;
  }
  std::vector<char> const cipher = crypt(Key, bytes("assigned"), true);
  std::ostringstream out;
  {
    // The chain's destructor closes it, and only then does the decrypted text reach out, which is
    // declared outside the scope so that it outlives the chain.
    boost::iostreams::filtering_ostream chain;
    chain.push(assigned);
    chain.push(out);
    chain.write(cipher.data(), static_cast<std::streamsize>(cipher.size()));
  }
  EXPECT_EQ(out.str(), "assigned");
}

TEST(OxTeaFilter, AShortKeyFailsBothDirectionsWithOneMessage) {
  std::vector<unsigned char> const shortKey(Key.begin(), Key.begin() + 15);
  Ox::OxFilterStream const fs;
  for (bool encrypt : {true, false}) {
    SCOPED_TRACE(encrypt);
    Ox::OxFilters list;
    if (encrypt)
      list.addTeaEncrypt(shortKey);
    else
      list.addTeaDecrypt(shortKey);
    Ox::PrintCapture capture;
    std::string out = "kept";
    // Sixteen bytes are four whole words and so an acceptable length for decryption; the key is
    // the only reason to fail.
    EXPECT_FALSE(fs.filterInput(list, std::string(16, 'a'), out));
    EXPECT_EQ(out, "kept");
    EXPECT_EQ(capture.text(), "key size 15l is less than required minimum 16l\ntea filter failed\n");
    capture.clear();
    EXPECT_FALSE(fs.filterOutput(list, std::string(16, 'a'), out));
    EXPECT_EQ(out, "kept");
  }
}

TEST(OxTeaFilter, WithoutACipherObjectNothingPassesAndTheFailureIsCounted) {
  struct NoCipher : Ox::OxTeaFilter {
    NoCipher() : Ox::OxTeaFilter(Key.data(), 16, true) {}
    NoCipher(NoCipher const& other) = default;
    // The chain's copy of the filter obtains its cipher through this override, so null leaves the
    // copy without one although the original was built with a full key.
    Ox::OxTeaBase* cloneHelper() const override { return nullptr; }
  };
  // The counter is shared by the whole process and other failing tests raise it too, so only the
  // difference is checked.
  unsigned long const failures = Ox::OxFilterFailures::count();
  Ox::PrintCapture capture;
  std::ostringstream out;
  {
    boost::iostreams::filtering_ostream chain;
    chain.push(NoCipher());  // the chain keeps a copy, which gets no cipher
    chain.push(out);
    chain << "plain text";
  }
  EXPECT_EQ(out.str(), "");
  EXPECT_EQ(Ox::OxFilterFailures::count(), failures + 1);
  EXPECT_EQ(capture.text(), "tea filter failed\n");
}

// A failed whole-stream step passes nothing on, in a writing and a reading
// chain alike, without touching the empty result (the sanitizer build checks
// that), and the call fails with the output untouched.
TEST(OxTeaFilter, AStepOnInputThatIsNoCipherTextFailsAndPassesNothing) {
  struct Case {
    char const* name;
    std::string data;
    bool tea;  // else a base64 decoding step
  };
  // One word is below the cipher's minimum of two, and one base64 character carries 6 bits, less
  // than a byte. In the last case a valid group precedes the bad byte, and even that part must not
  // be passed on.
  std::vector<Case> const cases = {{"not whole words", "abc", true},
                                   {"one word", "abcd", true},
                                   {"a single base64 character", "Q", false},
                                   {"a byte outside the alphabet", "QUJD*", false}};
  Ox::OxFilterStream const fs;
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    Ox::OxFilters list;
    if (c.tea)
      list.addTeaDecrypt(Key);
    else
      list.addBase64Decode();
    list.addBase64Encode();  // the step after the failed one gets nothing
    Ox::PrintCapture capture;
    std::string out = "kept";
    EXPECT_FALSE(fs.filterInput(list, c.data, out));
    EXPECT_EQ(out, "kept");
    EXPECT_FALSE(fs.filterOutput(list, c.data, out));
    EXPECT_EQ(out, "kept");
    // Searches instead of comparing the whole text, because the capture spans both calls and may
    // hold the cipher's own message about the length as well.
    EXPECT_NE(capture.text().find(c.tea ? "tea filter failed\n" : "base 64 filter failed\n"),
              std::string::npos);
  }
}
