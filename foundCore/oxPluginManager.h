#ifndef OX_FOUNDCORE_OXPLUGINMANAGER_H
#define OX_FOUNDCORE_OXPLUGINMANAGER_H

#include "foundCore/oxPlugin.h"

#include <string>
#include <utility>
#include <vector>

namespace Ox {

/// The process-wide list of loaded plug-ins (class operations only, safe
/// from several threads; plug-in code is never called under the lock).
class PluginManager {
public:
  /// Handle and name (the handle's pluginName()) of each loaded plug-in, in
  /// load order.
  using PluginList = std::vector<std::pair<Plugin*, std::string>>;

  /// Loads a plug-in file and returns its handle, which the manager owns
  /// until the plug-in is unloaded; null, with a type 4 message, on failure.
  /// The file: name itself when it is an existing file (a full path, say of
  /// a dropped file), else name + extension; a name without "/" is looked
  /// for with OxFileUtil::findFile and then by the dynamic loader's search.
  /// The file's exported C function `loadPlugin` makes the handle. Loading a
  /// plug-in whose file, or whose plug-in name, is already loaded returns
  /// the handle already held.
  static Plugin* loadPlugin(std::string const& name, std::string const& extension = PluginExtension);
  /// Drops the plug-in of that name (its pluginName(), or the name it was
  /// loaded under) from the list and destroys the implementation made for it
  /// (the handle's m_impl, whoever made it), then its handle; true when there
  /// was one. The library stays mapped,
  /// so code it handed out stays valid; loading it again makes a new handle.
  static bool unloadPlugin(std::string const& name);
  /// Unloads every plug-in, the last loaded first.
  static void unloadAllPlugins();
  /// A copy of the list of loaded plug-ins.
  static PluginList plugins();
  /// Whether the handle is one of the loaded plug-ins' (a handle taken from
  /// plugins() is gone once unloaded, also by plug-in code it called).
  static bool isLoaded(Plugin const* plugin);
};

} // namespace Ox

#endif
