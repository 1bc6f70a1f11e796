/*
 * Creates the application only when display tests are selected, and destroys it in TearDown.
 */
#include "tests/support/oxQtApplicationEnvironment.h"

#include <QApplication>

#include "tests/support/oxXvfbEnvironment.h"

OxQtApplicationEnvironment::OxQtApplicationEnvironment(std::string programName)
    : m_programName(std::move(programName)) {
  // QApplication keeps using argc and argv, so both live in members that outlast it.
  m_argv[0] = m_programName.data();
}

OxQtApplicationEnvironment::~OxQtApplicationEnvironment() = default;

void OxQtApplicationEnvironment::SetUp() {
  if (OxXvfbEnvironment::displayTestsSelected()) {
    qputenv("QT_QPA_PLATFORM", "xcb");
    m_application = std::make_unique<QApplication>(m_argc, m_argv);
  }
}

void OxQtApplicationEnvironment::TearDown() { m_application.reset(); }
