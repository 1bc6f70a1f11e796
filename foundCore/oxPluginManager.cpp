#include "foundCore/oxPluginManager.h"

#include "foundCore/oxFileUtil.h"
#include "foundCore/oxPrint.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include <filesystem>
#include <mutex>
#include <system_error>
#include <unordered_map>

namespace Ox {

namespace {

struct Entry {
  Plugin* plugin;
  std::string name;     // the handle's pluginName()
  std::string loadName; // the name given to loadPlugin
  std::string file;     // the file opened
};

using LoadFunction = Plugin* (*)();

struct Library {
  std::string file;
  void* handle;
  LoadFunction load; // null when the file exports no loadPlugin
};

struct ManagerState {
  std::mutex mutex;
  std::vector<Entry> entries;
  // Every file opened, with its library and entry point: nothing is ever
  // closed, so loading a file again takes both from here rather than from
  // dlopen, whose search of every loaded object's name costs far more than
  // the load, and dlsym.
  std::vector<Library> libraries;
  // The normal form of each absolute path resolved so far: it depends on the
  // text alone, and a plug-in is loaded again on every new main window.
  std::unordered_map<std::string, std::string> normalPaths;
};

ManagerState& state() {
  static ManagerState theState;
  return theState;
}

// As std::filesystem::is_regular_file, without parsing the path first.
bool isFile(std::string const& path) {
  struct stat status;
  return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

std::string absoluteNormal(std::string const& candidate) {
  std::error_code error;
  std::filesystem::path const absolute = std::filesystem::absolute(candidate, error);
  return error ? candidate : absolute.lexically_normal().string();
}

// absoluteNormal, remembered for absolute paths (a relative one depends on
// the working folder).
std::string normalFile(std::string const& candidate) {
  if (candidate.empty() || candidate[0] != '/') {
    return absoluteNormal(candidate);
  }
  ManagerState& s = state();
  {
    std::lock_guard<std::mutex> lock(s.mutex);
    auto const known = s.normalPaths.find(candidate);
    if (known != s.normalPaths.end()) {
      return known->second;
    }
  }
  std::string normal = absoluteNormal(candidate);
  std::lock_guard<std::mutex> lock(s.mutex);
  s.normalPaths.emplace(candidate, normal);
  return normal;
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
  return normalFile(candidate);
}

// The file's library, opened once, and its loadPlugin function (null when
// it exports none); false, with a message, when it does not load.
bool openLibrary(ManagerState& s, std::string const& file, LoadFunction& load) {
  {
    std::lock_guard<std::mutex> lock(s.mutex);
    for (Library const& opened : s.libraries) {
      if (opened.file == file) {
        load = opened.load;
        return true;
      }
    }
  }
  void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_GLOBAL);
  if (handle == nullptr) {
    Print::instance().write(4, "PluginManager::loadPlugin(): cannot load \"%s\": %s\n", file.c_str(),
                            dlerror());
    return false;
  }
  load = reinterpret_cast<LoadFunction>(dlsym(handle, "loadPlugin"));
  std::lock_guard<std::mutex> lock(s.mutex);
  s.libraries.push_back(Library{file, handle, load});
  return true;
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
  LoadFunction load = nullptr;
  if (!openLibrary(s, file, load)) {
    return nullptr;
  }
  if (load == nullptr) {
    Print::instance().write(4, "PluginManager::loadPlugin(): \"%s\" exports no loadPlugin function\n", file.c_str());
    return nullptr;
  }
  Plugin* plugin = load();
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

bool PluginManager::isLoaded(Plugin const* plugin) {
  ManagerState& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  for (Entry const& e : s.entries) {
    if (e.plugin == plugin) {
      return true;
    }
  }
  return false;
}

} // namespace Ox
