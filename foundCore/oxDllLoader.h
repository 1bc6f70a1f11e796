#ifndef OX_FOUNDCORE_OXDLLLOADER_H
#define OX_FOUNDCORE_OXDLLLOADER_H

#include <string>

/// Loads a shared library (dlopen) and looks up its exported functions
/// (dlsym). A library stays loaded after its loader is destroyed: code
/// taken from it (creators, callbacks) stays valid for the whole run.
///
/// Two ways in:
/// - `loadDll` for names the application itself chooses: a bare name or a
///   path.
/// - `loadDllByBareName` for names that come from outside input (a document,
///   a message): only a bare name is accepted, found by the dynamic loader's
///   own search (LD_LIBRARY_PATH, the run path, the system folders). A name
///   with a path separator ("/" or "\"), or "." / "..", is refused with a
///   message and nothing is loaded. Use it for the run-time class libraries
///   of `addLibraries` and every library name a document carries.
class OxDllLoader {
public:
  OxDllLoader() = default;
  /// Does not unload the library.
  ~OxDllLoader() = default;

  /// Loads name + suffix (suffix usually librarySuffix()). A bare name is
  /// also tried with a "lib" prefix ("oxConvertApi" finds
  /// "liboxConvertApi.so"). True when the library is loaded; false, with a
  /// type 4 message giving the loader's reason, otherwise.
  bool loadDll(std::string const& name, std::string const& suffix);
  /// As loadDll, but refuses (false, type 4 message) every name that is not
  /// a bare library name.
  bool loadDllByBareName(std::string const& name, std::string const& suffix);
  /// True when a name is a bare library name: not empty, no "/", "\" or NUL,
  /// and not "." or "..".
  static bool isBareName(std::string const& name);

  bool isLoaded() const { return m_handle != nullptr; }
  /// The exported symbol of that name in the loaded library, or null (also
  /// when nothing is loaded).
  void* getFunction(std::string const& name) const;

  /// The platform's shared-library file suffix, ".so".
  static std::string librarySuffix();

private:
  void* m_handle = nullptr;
};

#endif
