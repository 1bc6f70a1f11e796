#ifndef OX_FOUNDCORE_OXFILEUTIL_H
#define OX_FOUNDCORE_OXFILEUTIL_H

#include <string>
#include <vector>

/// Process-wide file search path, data folder and most-recently-used
/// locations. Every operation is safe from several threads.
class OxFileUtil {
public:
  /// Appends a folder to the search path (trailing "/" removed; empty
  /// names and folders already listed are ignored). Holds for all later
  /// searches.
  static void addDirectory(std::string const& directory);
  /// The folders of the search path, in search order.
  static std::vector<std::string> directories();

  /// The path of an existing regular file for name, or "" when there is none:
  /// first name itself (absolute, or relative to the working folder), then
  /// each search folder in the order added, joined as folder + "/" + name
  /// (a leading "/" of name is dropped for the join, so "/sub/file.xml" is
  /// also looked for below every folder). Never returns a path that does
  /// not exist.
  static std::string findFile(std::string const& name);

  /// The installation's data folder, without a trailing "/": the environment
  /// variable OX_DATA_DIRECTORY when it is set and not empty; else the data
  /// folder installed with this library (share/ox beside the library folder,
  /// under whatever prefix the toolkit was installed), when it exists; else
  /// the data folder chosen when the toolkit was built (<prefix>/share/ox).
  static std::string getDataDirectory();

  /// The most recently used file location (where file dialogs start); ""
  /// until set.
  static std::string getMRU();
  static void setMRU(std::string const& path);
  /// The same for plug-in files.
  static std::string getPluginMRU();
  static void setPluginMRU(std::string const& path);
};

#endif
