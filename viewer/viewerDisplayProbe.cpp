#include "viewer/viewerDisplayProbe.h"

#include <X11/Xlib.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "foundCore/oxPrint.h"

namespace {

/// The value after the option `name` ("-name" or "--name"), or null.
char const* optionValue(int argc, char** argv, char const* name) {
  char const* value = nullptr;
  for (int i = 1; i + 1 < argc; ++i) {
    char const* argument = argv[i];
    if (std::strncmp(argument, "--", 2) == 0) ++argument;
    if (argument[0] == '-' && std::strcmp(argument + 1, name) == 0) value = argv[i + 1];
  }
  return value;
}

}  // namespace

norix::viewerDisplayProbe::viewerDisplayProbe(int argc, char** argv) {
  char const* platform = optionValue(argc, argv, "platform");
  if (platform == nullptr) platform = std::getenv("QT_QPA_PLATFORM");
  // Only the xcb platform, Qt's default here, is known to abort; its options
  // follow a colon.
  std::string const name = platform == nullptr ? std::string() : std::string(platform);
  if (!name.empty() && name.substr(0, name.find(':')) != "xcb") return;
  char const* const display = optionValue(argc, argv, "display");
  m_display = XOpenDisplay(display);
  if (m_display != nullptr) return;
  m_usable = false;
  char const* const shown = display != nullptr ? display : std::getenv("DISPLAY");
  Ox::Print::instance().write(
      4, "norixViewer: cannot open the display \"%s\": no X server there, or it refused the connection\n",
      shown != nullptr ? shown : "");
}

norix::viewerDisplayProbe::~viewerDisplayProbe() {
  if (m_display != nullptr) XCloseDisplay(m_display);
}
