#ifndef OX_TESTS_SUPPORT_OXXVFBENVIRONMENT_H
#define OX_TESTS_SUPPORT_OXXVFBENVIRONMENT_H

#include <gtest/gtest.h>

#include "tests/support/oxXvfbServer.h"

/// A GoogleTest global environment that runs one private Xvfb for the test
/// process and points `DISPLAY` at it, when the run selects a test of a suite
/// whose name ends in "Gui" (the display tests); other runs, and listing the
/// tests, start nothing. A test program registers it once:
///   testing::AddGlobalTestEnvironment(new OxXvfbEnvironment);
/// A program whose every test draws passes `forEveryTest` true: it starts
/// the server for any run that selects a test.
class OxXvfbEnvironment : public ::testing::Environment {
public:
  explicit OxXvfbEnvironment(bool forEveryTest = false) : m_forEveryTest(forEveryTest) {}
  void SetUp() override;
  void TearDown() override;
  /// Whether this run selected a display test.
  static bool displayTestsSelected();

private:
  bool m_forEveryTest;
  OxXvfbServer m_server;
};

#endif
