#ifndef OX_FOUNDCORE_OXPLUGIN_H
#define OX_FOUNDCORE_OXPLUGIN_H

#include <cstdint>
#include <string>

namespace Ox {

/// The file extension of plug-in files, ".oxp".
extern std::string const PluginExtension;

class PluginImpl;

/// The handle of a plug-in. A plug-in file exports
///   extern "C" Ox::Plugin* loadPlugin();
/// which returns a new handle that Ox::PluginManager then owns. The handle
/// makes the plug-in's working object (its implementation) on demand with
/// newImpl().
class Plugin {
public:
  /// The plug-in's name, also the name the manager lists and unloads it by.
  virtual char const* pluginName() const = 0;
  /// Once initialised, true at once. Otherwise makes the implementation when
  /// there is none (false when newImpl gives null), calls its init() and marks
  /// the handle initialised when that succeeds. A failed init can be retried
  /// and reuses the implementation already made.
  virtual bool init();
  /// True; changes nothing.
  virtual bool reset();
  /// Frees nothing. The manager deletes the implementation before the handle
  /// on unload; a concrete handle that deletes m_impl itself finds it null.
  virtual ~Plugin() = default;
  /// Makes the implementation: a concrete handle deletes the one it holds,
  /// stores the new one in m_impl, sets its m_plugin to this handle and
  /// returns it (null on failure).
  virtual PluginImpl* newImpl() = 0;

  bool m_initialized = false;
  /// Kind bits: 0x1 hardware plug-in, 0x2 GUI plug-in, 0x10 unload after a
  /// failed joint command. Set by the concrete handle's constructor.
  std::int32_t m_flags = 0;
  /// Further plug-in word, set by the concrete handle's constructor.
  std::uint32_t m_word = 0;
  /// The implementation, owned with the handle (the manager deletes it on
  /// unload); null until made.
  PluginImpl* m_impl = nullptr;
};

/// The working object of a plug-in.
class PluginImpl {
public:
  /// Frees nothing.
  virtual ~PluginImpl() = default;
  virtual bool init() = 0;
  /// True; changes nothing.
  virtual bool reset();

  /// The owning handle (not owned), set by the handle's newImpl.
  Plugin* m_plugin = nullptr;
};

} // namespace Ox

#endif
