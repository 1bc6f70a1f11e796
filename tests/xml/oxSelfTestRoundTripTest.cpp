#include "xml/oxSelfTestRoundTrip.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "foundCore/oxFileUtil.h"
#include "tests/support/oxSelfTestScratch.h"
#include "tests/xml/oxXmlObjectTestTypes.h"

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

using OxSelfTestRoundTrip = OxSelfTestScratch;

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
