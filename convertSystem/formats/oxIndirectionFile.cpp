/*
 * Reads a small text file that names the files of a system by key, then opens those files. read()
 * fills the names in m_names, parallel to m_keys, and path() and openNamedFiles() look them up, so
 * read() has to come first. folderOf() supplies the folder that the names are relative to.
 */
#include "convertSystem/formats/oxIndirectionFile.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "foundCore/oxPrint.h"

OxIndirectionFile::OxIndirectionFile(std::vector<std::string> keys)
    : m_keys(std::move(keys)), m_names(m_keys.size()) {}

void OxIndirectionFile::read(std::istream& stream) {
  std::string line;
  while (std::getline(stream, line)) {
    if (line.empty() || line[0] == '#') continue;
    for (std::size_t k = 0; k < m_keys.size(); ++k) {
      if (line.find(m_keys[k]) == std::string::npos) continue;
      // Every key ends in ":", so a separator is always found.
      std::size_t const separator = line.find_last_of("\t: ");
      // The last separator counts: "sys:\tarm.xml" gives "arm.xml", but "sys: my arm.xml" also
      // gives "arm.xml", and a trailing blank gives an empty name.
      m_names[k] = line.substr(separator + 1);
    }
  }
}

std::string const& OxIndirectionFile::name(std::string const& key) const {
  static std::string const none;
  for (std::size_t k = 0; k < m_keys.size(); ++k) {
    if (m_keys[k] == key) return m_names[k];
  }
  return none;
}

std::string OxIndirectionFile::folderOf(std::string const& fileName) {
  std::size_t const slash = fileName.rfind('/');
  // The slash is kept because path() joins without adding one: "a/b/sys.txt" gives "a/b/".
  return slash == std::string::npos ? std::string() : fileName.substr(0, slash + 1);
}

bool OxIndirectionFile::openIndirection(std::string const& className, std::string const& fileName,
                                        std::ifstream& file) {
  file.open(fileName);
  if (file.is_open()) return true;
  Ox::Print::instance().write(4, "%s::loadVisualizableStatedSystemFromFile(): could not open file %s.\n",
                              className.c_str(), fileName.c_str());
  return false;
}

std::string OxIndirectionFile::path(std::string const& folder, std::string const& key) const {
  return folder + name(key);
}

bool OxIndirectionFile::openNamedFiles(std::string const& className, std::string const& folder,
                                       std::vector<std::string> const& keys, std::size_t reported,
                                       std::vector<std::ifstream>& files) const {
  // Clearing first drops streams left from an earlier call, so files[k] belongs to keys[k].
  files.clear();
  files.resize(keys.size());
  bool opened = true;
  for (std::size_t k = 0; k < keys.size(); ++k) {
    std::string const located = path(folder, keys[k]);
    // A folder opens as a stream on this platform but reads nothing: a key
    // that never came names the folder alone.
    std::error_code error;
    if (!std::filesystem::is_directory(located, error)) files[k].open(located);
    // Keys from `reported` on may fail silently; the caller sees that only from is_open() on their
    // stream.
    if (k < reported && !files[k].is_open()) {
      Ox::Print::instance().write(4, "%s::loadVisualizableStatedSystemFromStream(): Could not load %s\n",
                                  className.c_str(), located.c_str());
      opened = false;
    }
  }
  return opened;
}
