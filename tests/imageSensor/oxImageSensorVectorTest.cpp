#include <gtest/gtest.h>

#include <string>

#include "foundCore/oxPrint.h"
#include "imageSensor/oxImageSensorVector.h"
#include "imageSensor/oxImgSensorTokens.h"
#include "tests/support/oxSelfTestScratch.h"
#include "xml/oxXmlBasicType.h"

namespace {

/// A sensor kind with one value, standing in for the camera kinds.
class TestSensor : public OxImageSensor {
public:
  explicit TestSensor(double range = 0.0) : m_range(range) {}
  OxToken token() const override { return OxToken(OxManip::OxManipNamespace + "testSensor"); }
  void registerComponents() override { registerComponent(token(), &m_range); }
  OxXmlObject* clone() const override { return new TestSensor(*this); }
  OxXmlObject* newObject() const override { return new TestSensor(); }
  bool selfTest() const override { return true; }
  bool equality(OxXmlObject const* other) const override {
    auto const* sensor = dynamic_cast<TestSensor const*>(other);
    return sensor != nullptr && sensor->m_range == m_range;
  }

private:
  OxXmlBasicType<double> m_range;
};

TEST(OxImageSensorVector, OwnsAndComparesItsSensors) {
  OxImageSensorVector sensors;
  sensors.pushBack(TestSensor(0.1));
  sensors.pushBack(TestSensor(0.2));
  OxImageSensorVector copy(sensors);
  EXPECT_EQ(copy, sensors);
  EXPECT_NE(&copy[0], &sensors[0]);
  copy.exchange(1, TestSensor(0.3));
  EXPECT_NE(copy, sensors);
  OxImageSensorVector assigned;
  assigned = copy;
  EXPECT_EQ(assigned, copy);
  EXPECT_TRUE(assigned.equality(&copy));
  EXPECT_NE(OxImageSensorVector(), sensors);
}

TEST(OxImageSensorVector, EmptyRoundTripsAndAnUnknownSensorIsDropped) {
  OxImageSensorVector const empty;
  std::string text;
  ASSERT_TRUE(empty.writeToBuffer(text, OxImageSensorVector::classToken()));
  EXPECT_NE(text.find("imageSensorVector"), std::string::npos) << text;
  OxImageSensorVector back;
  ASSERT_TRUE(back.readFromBuffer(text));
  EXPECT_EQ(back, empty);

  OxImageSensorVector one;
  one.pushBack(TestSensor(0.5));
  ASSERT_TRUE(one.writeToBuffer(text, OxImageSensorVector::classToken()));
  Ox::PrintCapture messages;
  OxImageSensorVector unknown;
  // A kind nobody registered is reported and not kept.
  unknown.readFromBuffer(text);
  EXPECT_GT(messages.count(), 0);
  EXPECT_EQ(unknown.size(), 0u);
  EXPECT_FALSE(unknown.readFromBuffer(""));
  EXPECT_FALSE(unknown.readFromBuffer(text.substr(0, text.size() / 2)));
}

using OxImageSensorSelfTest = OxSelfTestScratch;

TEST_F(OxImageSensorSelfTest, ImageSensorVector) { EXPECT_TRUE(OxImageSensorVector().selfTest()); }

}  // namespace
