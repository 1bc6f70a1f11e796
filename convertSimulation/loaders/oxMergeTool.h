#ifndef OX_CONVERTSIMULATION_LOADERS_OXMERGETOOL_H
#define OX_CONVERTSIMULATION_LOADERS_OXMERGETOOL_H

#include <string>
#include <vector>

/// Joins simulation documents into one: the first file that reads becomes
/// the base, every later one is merged into it, and the result is written to
/// "out.xml" in the working folder under the root element "default".
class OxMergeTool {
public:
  OxMergeTool() = default;
  OxMergeTool(OxMergeTool const&) = default;
  OxMergeTool& operator=(OxMergeTool const&) = default;
  virtual ~OxMergeTool() = default;

  /// Creates and destroys two tools; always true.
  virtual bool selfTest() const;

  /// The files are opened under exactly their names (no search path, no
  /// gzip, no URL). A file that cannot be opened, read or merged gives
  /// "Could not load %s\n" (type 4), is left out, and makes the result false;
  /// the others are still merged and written. False also for an empty list
  /// (nothing written) and when "out.xml" cannot be written.
  bool merge(std::vector<std::string> const& fileNames) const;

  static OxMergeTool nullObject() { return OxMergeTool(); }
  static OxMergeTool testObject() { return OxMergeTool(); }
};

#endif
