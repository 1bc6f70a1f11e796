/*
 * Finds files by trying a name as given and then below each registered folder, and works out where
 * the installed data lies. The folder list and the two remembered locations sit in one shared
 * state, and each access to it takes the same mutex. Results are returned as copies, so callers
 * hold no reference into that state.
 */
#include "foundCore/oxFileUtil.h"

#include <dlfcn.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <system_error>

#ifndef OX_DEFAULT_DATA_DIRECTORY
#define OX_DEFAULT_DATA_DIRECTORY "/usr/local/share/ox"
#endif
#ifndef OX_DATA_DIRECTORY_FROM_LIBRARY
#define OX_DATA_DIRECTORY_FROM_LIBRARY "../share/ox"
#endif

namespace {

struct FileState {
  std::mutex mutex;
  std::vector<std::string> directories;
  std::string mru;
  std::string pluginMru;
};

// Built on first use, so calls made while other static objects are being initialised already find
// it ready.
FileState& state() {
  static FileState theState;
  return theState;
}

// Stops at one character so the root folder stays "/"; "/a//" becomes "/a".
std::string withoutTrailingSlash(std::string path) {
  while (path.size() > 1 && path.back() == '/') {
    path.pop_back();
  }
  return path;
}

bool isRegularFile(std::string const& path) {
  std::error_code error;
  // The error_code form turns an unreadable or missing path into false instead of an exception.
  return !path.empty() && std::filesystem::is_regular_file(path, error);
}

/// The data folder installed beside the folder of this library, or "" when
/// there is none (as in the build tree).
std::string dataDirectoryBesideLibrary() {
  Dl_info info;
  // Asks the dynamic loader which file holds this class's own code.
  if (dladdr(reinterpret_cast<void*>(&OxFileUtil::getDataDirectory), &info) == 0 ||
      info.dli_fname == nullptr) {
    return std::string();
  }
  std::error_code error;
  std::filesystem::path const library = std::filesystem::canonical(info.dli_fname, error);
  if (error) {
    return std::string();
  }
  // The library path is already free of links, so ".." can be resolved on the text alone: with the
  // default setting, /opt/lib/libx.so gives /opt/share/ox.
  std::filesystem::path const folder =
      (library.parent_path() / OX_DATA_DIRECTORY_FROM_LIBRARY).lexically_normal();
  if (!std::filesystem::is_directory(folder, error)) {
    return std::string();
  }
  return folder.string();
}

}  // namespace

void OxFileUtil::addDirectory(std::string const& directory) {
  std::string const folder = withoutTrailingSlash(directory);
  if (folder.empty()) {
    return;
  }
  FileState& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  if (std::find(s.directories.begin(), s.directories.end(), folder) == s.directories.end()) {
    s.directories.push_back(folder);
  }
}

std::vector<std::string> OxFileUtil::directories() {
  FileState& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  return s.directories;
}

std::string OxFileUtil::findFile(std::string const& name) {
  if (name.empty()) {
    return std::string();
  }
  if (isRegularFile(name)) {
    return name;
  }
  std::string relative = name;
  // For a name made only of slashes the search gives npos, which erases everything and ends in the
  // empty result below.
  relative.erase(0, relative.find_first_not_of('/'));
  if (relative.empty()) {
    return std::string();
  }
  // Loops over a copy of the list, so the mutex is not held during the file system checks.
  for (std::string const& folder : directories()) {
    std::string const candidate = folder == "/" ? folder + relative : folder + "/" + relative;
    if (isRegularFile(candidate)) {
      return candidate;
    }
  }
  return std::string();
}

std::string OxFileUtil::getDataDirectory() {
  char const* fromEnvironment = std::getenv("OX_DATA_DIRECTORY");
  if (fromEnvironment != nullptr && *fromEnvironment != '\0') {
    return withoutTrailingSlash(fromEnvironment);
  }
  std::string const installed = dataDirectoryBesideLibrary();
  if (!installed.empty()) {
    return withoutTrailingSlash(installed);
  }
  return withoutTrailingSlash(OX_DEFAULT_DATA_DIRECTORY);
}

std::string OxFileUtil::getMRU() {
  FileState& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  return s.mru;
}

void OxFileUtil::setMRU(std::string const& path) {
  FileState& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.mru = path;
}

std::string OxFileUtil::getPluginMRU() {
  FileState& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  return s.pluginMru;
}

void OxFileUtil::setPluginMRU(std::string const& path) {
  FileState& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.pluginMru = path;
}
