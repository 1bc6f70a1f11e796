#include "foundCore/oxFileUtil.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <system_error>

#ifndef OX_DEFAULT_DATA_DIRECTORY
#define OX_DEFAULT_DATA_DIRECTORY "/usr/local/share/ox"
#endif

namespace {

struct FileState {
  std::mutex mutex;
  std::vector<std::string> directories;
  std::string mru;
  std::string pluginMru;
};

FileState& state() {
  static FileState theState;
  return theState;
}

std::string withoutTrailingSlash(std::string path) {
  while (path.size() > 1 && path.back() == '/') {
    path.pop_back();
  }
  return path;
}

bool isRegularFile(std::string const& path) {
  std::error_code error;
  return !path.empty() && std::filesystem::is_regular_file(path, error);
}

} // namespace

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
  relative.erase(0, relative.find_first_not_of('/'));
  if (relative.empty()) {
    return std::string();
  }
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
