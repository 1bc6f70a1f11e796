#include "foundCore/oxPlugin.h"

namespace Ox {

std::string const PluginExtension = ".oxp";

bool Plugin::init() {
  if (m_initialized) {
    return true;
  }
  if (m_impl == nullptr) {
    m_impl = newImpl();
    if (m_impl == nullptr) {
      return false;
    }
  }
  if (m_impl->init()) {
    m_initialized = true;
  }
  return m_initialized;
}

bool Plugin::reset() {
  return true;
}

bool PluginImpl::reset() {
  return true;
}

} // namespace Ox

#include "foundCore/oxPluginHW.h"

namespace Ox {

// Anchors the hardware interface's type information in this library, so
// that a plug-in's instances are recognised by dynamic_cast.
PluginHW::~PluginHW() = default;

} // namespace Ox
