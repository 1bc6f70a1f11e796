#ifndef OX_TESTS_SUPPORT_OXWINDOWIMPLTEST_H
#define OX_TESTS_SUPPORT_OXWINDOWIMPLTEST_H

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <string>

#include "render/oxWindow.h"

/// A display test run once per window implementation: the parameter is the
/// implementation type that the windows opened by the test get (1 X11, 2
/// Qt); the type in force before is put back afterwards. The Qt runs need
/// the program's OxQtApplicationEnvironment. A suite derives from it and is
/// instantiated with
///   INSTANTIATE_TEST_SUITE_P(Impl, MySuiteGui, oxWindowImpls(), oxWindowImplName);
class OxWindowImplTest : public ::testing::TestWithParam<OxWindow::ImplType> {
protected:
  void SetUp() override {
    m_savedType = OxWindow::getImplType();
    OxWindow::setImplType(GetParam());
    if (GetParam() == 2) {
      ASSERT_NE(QCoreApplication::instance(), nullptr) << "the Qt windows need a QApplication";
    }
  }
  void TearDown() override { OxWindow::setImplType(m_savedType); }

private:
  OxWindow::ImplType m_savedType = 1;
};

/// Both implementations, X11 first.
inline auto oxWindowImpls() { return ::testing::Values(OxWindow::ImplType(1), OxWindow::ImplType(2)); }

/// "X11" or "Qt", the tests' name suffix.
inline std::string oxWindowImplName(::testing::TestParamInfo<OxWindow::ImplType> const& info) {
  return info.param == 2 ? "Qt" : "X11";
}

#endif
