#ifndef OX_TESTS_ROVELCONTROLINTERFACE_OXROVELTESTFIXTURE_H
#define OX_TESTS_ROVELCONTROLINTERFACE_OXROVELTESTFIXTURE_H

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "rovelControlInterface/rovelControlInterface.h"
#include "tests/rovelControlInterface/oxRovelTestDocuments.h"

// The documents of the control interface tests, written by each test
// process into a folder of its own (CTest runs the tests of one program in
// parallel processes).
class RovelDocumentsEnvironment : public ::testing::Environment {
public:
  void SetUp() override { ASSERT_TRUE(OxRovelTestDocuments::writeAll(folder())); }
  void TearDown() override { std::filesystem::remove_all(folder()); }
  static std::string folder() {
    return std::string(OX_TEST_BINARY_DIR) + "/rovelDocuments" + std::to_string(::getpid());
  }
  static OxRovelTestDocuments::Files files() { return OxRovelTestDocuments::Files(folder()); }
};

namespace OxRovelTest {

/// Joint values inside the limits of the sample arm, away from its
/// midpoint.
inline std::vector<double> armJoints() { return {0.3, -0.4, 0.5, -0.2, 0.6, -0.3, 0.2}; }

inline Ox::coordinateSystemTransformation basePose() {
  return Ox::coordinateSystemTransformation(Ox::Vector(0.1, -0.2, 0.3), Ox::Orientation::zRotation(0.4));
}

/// An interface on the 7-joint arm (or the 4-joint one), not initialised.
inline rovel::controlInterface interfaceOn(bool sevenJoints = true) {
  OxRovelTestDocuments::Files const files = RovelDocumentsEnvironment::files();
  rovel::controlInterface arm;
  arm.setManipulatorSystemFilename(sevenJoints ? files.arm7 : files.arm4);
  arm.setControlSystemFilename(sevenJoints ? files.arm7Control : files.arm4Control);
  return arm;
}

}  // namespace OxRovelTest

#endif
