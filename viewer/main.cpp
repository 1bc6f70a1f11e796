// The viewer program: the application object, named so that the viewer's
// settings are found again, and the main window.
#include <QApplication>

#include "viewer/viewerDisplayProbe.h"
#include "viewer/viewerMainWindow.h"

int main(int argc, char** argv) {
  norix::viewerDisplayProbe const display(argc, argv);
  if (!display.usable()) {
    return 1;
  }
  QApplication application(argc, argv);
  QCoreApplication::setOrganizationName(QString::fromLatin1("Tolvane"));
  QCoreApplication::setOrganizationDomain(QString::fromLatin1("tolvane.org"));
  QCoreApplication::setApplicationName(QString::fromLatin1("NorixViewer"));
  int exitCode = 0;
  {
    norix::viewerMainWindow window;
    window.init();
    window.show();
    exitCode = application.exec();
  }
  return exitCode;
}
