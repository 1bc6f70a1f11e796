/*
 * Opens a shared library with dlopen and looks up symbols in it with dlsym, both working on one
 * stored handle. A load that fails writes a type 4 message and leaves the handle from an earlier
 * load in place.
 */
#include "foundCore/oxDllLoader.h"

#include "foundCore/oxPrint.h"

#include <dlfcn.h>

bool OxDllLoader::isBareName(std::string const& name) {
  // The explicit length 3 keeps the NUL in the search set; a name holding one would otherwise pass
  // here and be cut short at c_str().
  return !name.empty() && name != "." && name != ".." && name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

bool OxDllLoader::loadDll(std::string const& name, std::string const& suffix) {
  if (name.empty()) {
    Ox::Print::instance().write(4, "OxDllLoader::loadDll(): no library name given\n");
    return false;
  }
  std::string const fileName = name + suffix;
  void* handle = dlopen(fileName.c_str(), RTLD_NOW | RTLD_GLOBAL);
  // Fetched before the second attempt, whose own error would replace it, so the message gives the
  // reason for the name as requested.
  std::string reason = handle == nullptr ? std::string(dlerror()) : std::string();
  if (handle == nullptr && name.find('/') == std::string::npos && name.compare(0, 3, "lib") != 0) {
    handle = dlopen(("lib" + fileName).c_str(), RTLD_NOW | RTLD_GLOBAL);
    if (handle == nullptr) {
      // Clears the retry's error so that a later dlerror() does not report it.
      dlerror();
    }
  }
  if (handle == nullptr) {
    Ox::Print::instance().write(4, "OxDllLoader::loadDll(): cannot load \"%s\": %s\n", fileName.c_str(),
                                reason.c_str());
    return false;
  }
  m_handle = handle;
  return true;
}

bool OxDllLoader::loadDllByBareName(std::string const& name, std::string const& suffix) {
  if (!isBareName(name)) {
    Ox::Print::instance().write(4,
                                "OxDllLoader::loadDllByBareName(): refused library name \"%s\": only a bare "
                                "name without a path is allowed\n",
                                name.c_str());
    return false;
  }
  return loadDll(name, suffix);
}

void* OxDllLoader::getFunction(std::string const& name) const {
  if (m_handle == nullptr) {
    return nullptr;
  }
  void* symbol = dlsym(m_handle, name.c_str());
  if (symbol == nullptr) {
    dlerror();
  }
  return symbol;
}

std::string OxDllLoader::librarySuffix() {
  return ".so";
}
