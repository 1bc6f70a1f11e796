#ifndef OX_CONVERTSYSTEM_LOADERS_OXCONVERTAPILIBRARY_H
#define OX_CONVERTSYSTEM_LOADERS_OXCONVERTAPILIBRARY_H

#include <string>

class OxVisualizableStatedSystem;

/// The outside converter library "oxConvertApi.so", the all-format loader's
/// last resort. It is opened only by absolute path, never through the
/// dynamic loader's search path (where a planted library would run): from the
/// folder that holds the oxConvertSystem library itself, or from an absolute
/// folder the application sets. An empty setting turns the fallback off.
/// The setting is process-wide and safe from several threads.
///
/// The library exports, unmangled,
///   bool getVisualizableStatedSystem(OxVisualizableStatedSystem& document,
///                                    std::string const& locatedPath);
/// true when it has filled the document.
class OxConvertApiLibrary {
public:
  /// The library's base name; the platform suffix is appended.
  static char const* const theBaseName;
  static char const* const theFunctionName;
  typedef bool (*ConvertFunction)(OxVisualizableStatedSystem&, std::string const&);

  /// An absolute folder (taken from then on) or "" (fallback off). A relative
  /// folder is refused with a type 4 message and the setting is unchanged.
  static bool setFolder(std::string const& folder);
  /// Back to the folder of the oxConvertSystem library.
  static void useDefaultFolder();
  /// The folder searched now, without a trailing "/"; "" when the fallback
  /// is off or the default folder cannot be told.
  static std::string folder();
  /// The absolute folder of the loaded oxConvertSystem library, or "".
  static std::string defaultFolder();

  /// Loads the library afresh (nothing is cached between calls) and runs its
  /// function on `document` and `locatedPath`. No library in the folder (or
  /// the fallback off): false without a message. The library without the
  /// function: type 5 "OxSystemAllLoader Error -- getVisualizableStatedSystem
  /// not found in DLL" and false. Otherwise the function's result.
  static bool convert(OxVisualizableStatedSystem& document, std::string const& locatedPath);
};

#endif
