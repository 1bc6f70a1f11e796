#ifndef OX_TESTS_SIMULATION_OXDEMODATAFOLDER_H
#define OX_TESTS_SIMULATION_OXDEMODATAFOLDER_H

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

/// While it lives, the toolkit's data folder (OX_DATA_DIRECTORY) is a fresh,
/// empty one of its own, removed afterwards. The file search path keeps the
/// model folders that builders add under it; they no longer exist once the
/// folder is gone, so a later test never finds this test's models.
class OxDemoDataFolder {
public:
  OxDemoDataFolder() {
    char const* previous = std::getenv("OX_DATA_DIRECTORY");
    if (previous) m_previous = previous;
    m_hadPrevious = previous != nullptr;
    std::string pattern = (std::filesystem::temp_directory_path() / "oxDemoData.XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) return;
    m_folder = pattern;
    setenv("OX_DATA_DIRECTORY", m_folder.c_str(), 1);
  }
  ~OxDemoDataFolder() {
    if (m_hadPrevious) {
      setenv("OX_DATA_DIRECTORY", m_previous.c_str(), 1);
    } else {
      unsetenv("OX_DATA_DIRECTORY");
    }
    std::error_code ignored;
    if (!m_folder.empty()) std::filesystem::remove_all(m_folder, ignored);
  }
  OxDemoDataFolder(OxDemoDataFolder const&) = delete;
  OxDemoDataFolder& operator=(OxDemoDataFolder const&) = delete;

  /// Empty when no folder could be made.
  std::string const& path() const { return m_folder; }

  /// Writes `bytes` as "<folder>/norix/<model folder>/<file>"; false when it
  /// cannot.
  bool write(std::string const& modelFolder, std::string const& file, std::string const& bytes) const {
    std::filesystem::path const target =
        std::filesystem::path(m_folder + "/norix/" + modelFolder + "/" + file);
    std::error_code error;
    std::filesystem::create_directories(target.parent_path(), error);
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out.flush());
  }

private:
  std::string m_folder;
  std::string m_previous;
  bool m_hadPrevious = false;
};

#endif
