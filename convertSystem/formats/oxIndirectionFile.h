#ifndef OX_CONVERTSYSTEM_FORMATS_OXINDIRECTIONFILE_H
#define OX_CONVERTSYSTEM_FORMATS_OXINDIRECTIONFILE_H

#include <fstream>
#include <istream>
#include <string>
#include <vector>

/// The text of an indirection file: lines that name the files of a system
/// by key ("sys:", "state:", a geometry key, "txtr:"). Empty lines and lines
/// beginning with "#" are skipped; a line containing a key gives that key the
/// text after the line's last separator (tab, ":" or blank), carriage return
/// included. A later line replaces an earlier name; a line can set several
/// keys. A key that never comes keeps an empty name.
class OxIndirectionFile {
public:
  /// `keys` in the order each line is tested.
  explicit OxIndirectionFile(std::vector<std::string> keys);

  /// Reads lines until the end of `stream`.
  void read(std::istream& stream);
  /// The name of `key`; empty when the key never came or is not one of
  /// the keys.
  std::string const& name(std::string const& key) const;

  /// folder + the name of `key`: the path that openNamedFiles opens, for
  /// messages about the file's content.
  std::string path(std::string const& folder, std::string const& key) const;

  /// `fileName` up to and including its last "/"; empty without one.
  static std::string folderOf(std::string const& fileName);

  /// Opens the indirection file itself into `file`; one that cannot be opened
  /// is reported with "<className>::loadVisualizableStatedSystemFromFile():
  /// could not open file <fileName>." (type 4) and gives false.
  static bool openIndirection(std::string const& className, std::string const& fileName,
                              std::ifstream& file);

  /// Opens folder + name of each of `keys`, in that order, into `files`
  /// (same order). Each of the first `reported` files that cannot be opened
  /// is reported with "<className>::loadVisualizableStatedSystemFromStream():
  /// Could not load <path>" (type 4); all files are still tried. True when
  /// none of the reported ones failed.
  bool openNamedFiles(std::string const& className, std::string const& folder,
                      std::vector<std::string> const& keys, std::size_t reported,
                      std::vector<std::ifstream>& files) const;

private:
  std::vector<std::string> m_keys;
  std::vector<std::string> m_names;
};

#endif
