#ifndef OX_TESTS_SUPPORT_OXQTAPPLICATIONENVIRONMENT_H
#define OX_TESTS_SUPPORT_OXQTAPPLICATIONENVIRONMENT_H

#include <gtest/gtest.h>

#include <memory>
#include <string>

class QApplication;

/// The QApplication that the Qt windows need, on the private display, made
/// when the run selects a display test. Register it after the Xvfb
/// environment, so that it is made after the server starts and destroyed
/// before it stops:
///   testing::AddGlobalTestEnvironment(new OxXvfbEnvironment);
///   testing::AddGlobalTestEnvironment(new OxQtApplicationEnvironment("oxRenderTests"));
class OxQtApplicationEnvironment : public ::testing::Environment {
public:
  /// `programName` becomes the application's argv[0].
  explicit OxQtApplicationEnvironment(std::string programName);
  ~OxQtApplicationEnvironment() override;
  void SetUp() override;
  void TearDown() override;

private:
  std::string m_programName;
  int m_argc = 1;
  char* m_argv[2] = {nullptr, nullptr};
  std::unique_ptr<QApplication> m_application;
};

#endif
