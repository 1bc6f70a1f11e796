/*
 * Implements a fake GL driver whose callbacks answer from the strings, errors and name sets of the
 * fake installed last. The callbacks find that object through a file-wide pointer, so it must stay
 * alive while OxGL uses them; its destructor hands OxGL back to the default driver. A separate
 * helper filters the extension string of the real current context, for describing that context
 * with fewer extensions.
 */
#include "tests/render/oxRenderTestDoubles.h"

#include <cstdint>
#include <sstream>

namespace {

OxFakeGLDriver* s_installed = nullptr;

}  // namespace

OxFakeGLDriver::OxFakeGLDriver() = default;

OxFakeGLDriver::~OxFakeGLDriver() {
  // A fake that has been replaced by a later one must not uninstall its successor. The
  // capabilities are forgotten in either case.
  if (s_installed == this) {
    OxGL::setDriver(OxGL::defaultDriver());
    s_installed = nullptr;
  }
  OxGL::supportStatus = 0;
}

OxGL::Proc OxFakeGLDriver::addressOf(std::string const& name) {
  // Distinct per name and never called: the tests only compare them.
  static std::map<std::string, std::uintptr_t> addresses;
  // A known name keeps its first address, because emplace does not overwrite. New names get
  // 0x10000, 0x10010, 0x10020 and so on.
  auto const inserted = addresses.emplace(name, 0x10000 + 16 * addresses.size());
  return reinterpret_cast<OxGL::Proc>(inserted.first->second);
}

void OxFakeGLDriver::install(char const* version, char const* extensions, char const* glxExtensions) {
  // Kept apart from the text because a std::string cannot tell a null string from an empty one.
  m_hasVersion = version != nullptr;
  m_version = version ? version : "";
  m_hasExtensions = extensions != nullptr;
  m_extensions = extensions ? extensions : "";
  m_glx = glxExtensions ? glxExtensions : "";
  // Set before the driver is handed over, since the callbacks dereference this pointer without a
  // check.
  s_installed = this;
  OxGL::Driver driver;
  driver.glString = [](GLenum name) -> char const* {
    if (name == GL_VERSION) {
      return s_installed->m_hasVersion ? s_installed->m_version.c_str() : nullptr;
    }
    if (name == GL_EXTENSIONS) {
      return s_installed->m_hasExtensions ? s_installed->m_extensions.c_str() : nullptr;
    }
    return nullptr;
  };
  driver.glError = []() -> GLenum {
    std::vector<GLenum>& errors = s_installed->errors;
    if (errors.empty()) {
      return GL_NO_ERROR;
    }
    GLenum const error = errors.front();
    errors.erase(errors.begin());
    return error;
  };
  driver.glxExtensions = []() -> char const* { return s_installed->m_glx.c_str(); };
  driver.procAddress = [](char const* name) -> OxGL::Proc {
    // Looked up first, so a name listed here fails even if `functions` has an entry for it.
    if (s_installed->unresolvable.count(name)) {
      return nullptr;
    }
    auto const function = s_installed->functions.find(name);
    if (function != s_installed->functions.end()) {
      return function->second;
    }
    return s_installed->realEntryPoints ? OxGL::defaultDriver().procAddress(name) : addressOf(name);
  };
  OxGL::setDriver(driver);
}

std::string oxExtensionsWithout(std::vector<std::string> const& removed) {
  // glGetString gives null when no context is current, and the result is then an empty string.
  char const* all = reinterpret_cast<char const*>(glGetString(GL_EXTENSIONS));
  std::istringstream words(all ? all : "");
  std::string kept;
  for (std::string word; words >> word;) {
    bool drop = false;
    for (std::string const& name : removed) {
      // Whole words are compared, so removing one extension keeps others whose names merely begin
      // with it.
      drop = drop || word == name;
    }
    if (!drop) {
      kept += word + " ";
    }
  }
  return kept;
}
