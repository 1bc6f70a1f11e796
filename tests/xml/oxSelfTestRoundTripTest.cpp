#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <istream>
#include <ostream>

#include "foundCore/oxFileUtil.h"
#include "tests/support/oxSelfTestScratch.h"
#include "tests/xml/oxXmlObjectTestTypes.h"
#include "xml/oxSelfTestRoundTrip.h"

namespace {

/// A sample class whose reading drops its label: the read-back differs while
/// assignment and copies keep it.
class OxTestForgetful : public OxTestSample {
public:
  void registerComponents() override {
    OxXmlCompoundType::registerComponents();
    registerComponent(OxTest::OxCountToken, &m_count);
  }
  static OxTestForgetful testObject() {
    OxTestForgetful sample;
    sample.m_count = 3u;
    sample.m_label = std::string("arm");
    return sample;
  }
};

/// A value with a binary form that can be told to lose its second half.
struct OxTestBinaryPair {
  double first = 0;
  double second = 0;
  bool dropSecond = false;
  bool writeBin(std::ostream& out) const {
    out.write(reinterpret_cast<char const*>(&first), sizeof first);
    out.write(reinterpret_cast<char const*>(&second), sizeof second);
    return static_cast<bool>(out);
  }
  bool readBin(std::istream& in) {
    in.read(reinterpret_cast<char*>(&first), sizeof first);
    if (!dropSecond) in.read(reinterpret_cast<char*>(&second), sizeof second);
    return static_cast<bool>(in);
  }
  bool operator==(OxTestBinaryPair const& other) const {
    return first == other.first && second == other.second;
  }
};

using OxSelfTestRoundTrip = OxSelfTestScratch;

TEST_F(OxSelfTestRoundTrip, BinaryRoundTripThroughTheTestFile) {
  OxTestBinaryPair const written{1.5, -2.25, false};
  OxTestBinaryPair back;
  EXPECT_TRUE(OxXml::binaryRoundTripSelfTest(written, back));
  EXPECT_TRUE(std::filesystem::is_regular_file("selfTest/test.bin"));
  EXPECT_EQ(std::filesystem::file_size("selfTest/test.bin"), 2 * sizeof(double));
  OxTestBinaryPair lossy;
  lossy.dropSecond = true;
  EXPECT_FALSE(OxXml::binaryRoundTripSelfTest(written, lossy));
  // A file that cannot be written fails the check.
  std::filesystem::create_directories("selfTest/blocked.bin");
  OxTestBinaryPair blocked;
  EXPECT_FALSE(OxXml::binaryRoundTripSelfTest(written, blocked, "blocked.bin"));
}

TEST_F(OxSelfTestRoundTrip, WritesUnderTheFolderItCreatesAndReadsBack) {
  ASSERT_FALSE(std::filesystem::exists("selfTest"));
  for (char const* name : {"OxTestSample.xml", "OxTestSample.xml.gz"}) {
    EXPECT_TRUE(OxXml::roundTripSelfTest(OxTestSample::testObject(), name, OxTest::OxSampleToken)) << name;
    EXPECT_TRUE(std::filesystem::is_regular_file(std::string("selfTest/") + name)) << name;
  }
  EXPECT_EQ(OxXml::selfTestPath("X.xml"), "./selfTest/X.xml");
}

TEST_F(OxSelfTestRoundTrip, AMemberLostInReadingFailsEveryVariant) {
  for (OxXml::OxRoundTripChecks checks :
       {OxXml::OxRoundTripChecks::Full, OxXml::OxRoundTripChecks::WithoutCopy, OxXml::OxRoundTripChecks::FileOnly}) {
    EXPECT_FALSE(OxXml::roundTripSelfTest(OxTestForgetful::testObject(), "OxTestForgetful.xml",
                                          OxTest::OxSampleToken, checks));
  }
  EXPECT_TRUE(OxXml::copySelfTest(OxTestForgetful::testObject()));
}

TEST_F(OxSelfTestRoundTrip, AStaleFileInASearchFolderCannotStandInForAFailedWrite) {
  // A good document where the file finder would look, and a folder in the way of
  // the write: the self test must fail rather than read the other document.
  std::filesystem::create_directories("elsewhere/selfTest");
  OxTestSample::testObject().writeToFilePlain("elsewhere/selfTest/OxTestSample.xml", OxTest::OxSampleToken);
  OxFileUtil::addDirectory((m_scratch / "elsewhere").string());
  std::filesystem::create_directories("selfTest/OxTestSample.xml");
  EXPECT_FALSE(OxXml::roundTripSelfTest(OxTestSample::testObject(), "OxTestSample.xml", OxTest::OxSampleToken));
}

}  // namespace
