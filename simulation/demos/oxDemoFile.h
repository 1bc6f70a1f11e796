#ifndef OX_SIMULATION_DEMOS_OXDEMOFILE_H
#define OX_SIMULATION_DEMOS_OXDEMOFILE_H

#include <string>

class OxSystemSimulation;

/// The file steps that the demos share. A demo file lives at
/// "./selfTest/<name>" below the working folder, which must exist (it is
/// never created); a name ending in ".xml.gz" or ".oxz" is gzip-compressed,
/// any other plain XML, always under the simulation root element. Files are
/// written and read at exactly that path, never through the search folders,
/// so a file elsewhere cannot stand in for one that was not written.
class OxDemoFile {
public:
  /// "./selfTest/" + name.
  static std::string path(std::string const& name);

  /// Writes the simulation; on failure prints "\t\tFile write failed: <path>\n"
  /// (type 4) and returns false.
  static bool write(OxSystemSimulation const& simulation, std::string const& name);

  /// Reads the file into `simulation`; on failure prints
  /// "\t\tFile read failed: <path>\n" (type 4) and returns false.
  static bool read(OxSystemSimulation& simulation, std::string const& name);

  /// The read-back check: writes `written`, prints `readLine` (when not
  /// null), reads the file into the default simulation `readBack` and
  /// compares the two; an unequal pair prints `failureLine`. Every step runs
  /// whatever an earlier one gave; true when the write, the read and the
  /// comparison all succeeded.
  static bool writeAndReadBack(OxSystemSimulation const& written, std::string const& name,
                               char const* readLine, char const* failureLine, OxSystemSimulation& readBack);
};

#endif
