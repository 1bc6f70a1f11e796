#include "foundCore/oxPluginManager.h"

#include "foundCore/oxFileUtil.h"
#include "foundCore/oxPrint.h"

#include <dlfcn.h>

#include <filesystem>
#include <mutex>
#include <system_error>

namespace Ox {

namespace {

struct Entry {
  Plugin* plugin;
  std::string name;     // the handle's pluginName()
  std::string loadName; // the name given to loadPlugin
  std::string file;     // the file opened
};

struct ManagerState {
  std::mutex mutex;
  std::vector<Entry> entries;
  // Every file opened, with its library: nothing is ever closed, so loading
  // a file again takes its library from here rather than from dlopen, whose
  // search of every loaded object's name costs far more than the load.
  std::vector<std::pair<std::string, void*>> libraries;
};

ManagerState& state() {
  static ManagerState theState;
  return theState;
}

bool isFile(std::string const& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(path, error);
}

// The file to open: an absolute path for files found here (dlopen searches
// its own folders for a name without "/"), else the bare file name.
std::string resolve(std::string const& name, std::string const& extension) {
  std::string candidate;
  if (isFile(name)) {
    candidate = name;
  } else if (name.find('/') != std::string::npos) {
    candidate = name + extension;
  } else {
    candidate = OxFileUtil::findFile(name + extension);
    if (candidate.empty()) {
      return name + extension;
    }
  }
  std::error_code error;
  std::filesystem::path const absolute = std::filesystem::absolute(candidate, error);
  return error ? candidate : absolute.lexically_normal().string();
}

using LoadFunction = Plugin* (*)();

// The library of the file, opened once; null, with a message, when it does
// not load.
void* openLibrary(ManagerState& s, std::string const& file) {
  {
    std::lock_guard<std::mutex> lock(s.mutex);
    for (auto const& opened : s.libraries) {
      if (opened.first == file) {
        return opened.second;
      }
    }
  }
  void* library = dlopen(file.c_str(), RTLD_NOW | RTLD_GLOBAL);
  if (library == nullptr) {
    Print::instance().write(4, "PluginManager::loadPlugin(): cannot load \"%s\": %s\n", file.c_str(),
                            dlerror());
    return nullptr;
  }
  std::lock_guard<std::mutex> lock(s.mutex);
  s.libraries.emplace_back(file, library);
  return library;
}

// The manager owns each handle and the implementation made for it: the
// implementation goes first (and the handle forgets it, so a handle that
// deletes its own finds nothing left), then the handle.
void destroy(Plugin* plugin) {
  if (plugin == nullptr) {
    return;
  }
  PluginImpl* impl = plugin->m_impl;
  plugin->m_impl = nullptr;
  delete impl;
  delete plugin;
}

} // namespace

Plugin* PluginManager::loadPlugin(std::string const& name, std::string const& extension) {
  if (name.empty()) {
    Print::instance().write(4, "PluginManager::loadPlugin(): no plug-in name given\n");
    return nullptr;
  }
  std::string const file = resolve(name, extension);
  ManagerState& s = state();
  {
    std::lock_guard<std::mutex> lock(s.mutex);
    for (Entry const& e : s.entries) {
      if (e.file == file || e.loadName == name) {
        return e.plugin;
      }
    }
  }
  void* library = openLibrary(s, file);
  if (library == nullptr) {
    return nullptr;
  }
  void* symbol = dlsym(library, "loadPlugin");
  if (symbol == nullptr) {
    Print::instance().write(4, "PluginManager::loadPlugin(): \"%s\" exports no loadPlugin function\n", file.c_str());
    return nullptr;
  }
  Plugin* plugin = reinterpret_cast<LoadFunction>(symbol)();
  if (plugin == nullptr) {
    Print::instance().write(4, "PluginManager::loadPlugin(): the loadPlugin function of \"%s\" made no plug-in\n",
                            file.c_str());
    return nullptr;
  }
  char const* pluginName = plugin->pluginName();
  std::string const ownName = pluginName != nullptr ? pluginName : name;
  Plugin* existing = nullptr;
  {
    std::lock_guard<std::mutex> lock(s.mutex);
    for (Entry const& e : s.entries) {
      if (e.name == ownName) {
        existing = e.plugin;
        break;
      }
    }
    if (existing == nullptr) {
      s.entries.push_back(Entry{plugin, ownName, name, file});
    }
  }
  if (existing != nullptr) {
    // Another file under the same plug-in name: the first one stays.
    destroy(plugin);
    return existing;
  }
  return plugin;
}

bool PluginManager::unloadPlugin(std::string const& name) {
  Plugin* plugin = nullptr;
  ManagerState& s = state();
  {
    std::lock_guard<std::mutex> lock(s.mutex);
    for (auto it = s.entries.begin(); it != s.entries.end(); ++it) {
      if (it->name == name || it->loadName == name) {
        plugin = it->plugin;
        s.entries.erase(it);
        break;
      }
    }
  }
  destroy(plugin);
  return plugin != nullptr;
}

void PluginManager::unloadAllPlugins() {
  std::vector<Entry> entries;
  {
    ManagerState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    entries.swap(s.entries);
  }
  for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
    destroy(it->plugin);
  }
}

PluginManager::PluginList PluginManager::plugins() {
  PluginList list;
  ManagerState& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  for (Entry const& e : s.entries) {
    list.emplace_back(e.plugin, e.name);
  }
  return list;
}

} // namespace Ox
