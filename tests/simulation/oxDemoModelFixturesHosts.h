#ifndef OX_TESTS_SIMULATION_OXDEMOMODELFIXTURESHOSTS_H
#define OX_TESTS_SIMULATION_OXDEMOMODELFIXTURESHOSTS_H

#include <filesystem>
#include <string>

#include "tests/support/oxSelfTestScratch.h"

/// While it lives, the toolkit's data folder (OX_DATA_DIRECTORY) is an empty
/// folder of its own, also the working folder; the writers below put the
/// demo models of the host and humanoid scenes into it.
class OxHostModelDataFolder {
public:
  OxHostModelDataFolder();
  ~OxHostModelDataFolder();
  OxHostModelDataFolder(OxHostModelDataFolder const&) = delete;
  OxHostModelDataFolder& operator=(OxHostModelDataFolder const&) = delete;

  std::filesystem::path const& path() const { return m_scratch.path(); }

  /// What a host mesh file holds.
  struct Mesh {
    bool material = true;  ///< one material, the model's surface "0"
    bool points = true;    ///< a tetrahedron; else an object without vertices
    bool object = true;    ///< no mesh object at all when false
  };
  /// Writes "/norix/hosts/<fileName>" as a 3DS file; false when it cannot.
  bool writeHostMesh(std::string const& fileName, Mesh const& mesh) const;
  /// The mean of the tetrahedron's points as the torso line prints it.
  static std::string tetrahedronMeanLine();
  /// Writes "/norix/halvik/fullBody/kerrit_V3.2_full.cfg" with its
  /// structure and geometry files: an upper body with head joints
  /// "Head_J0" and "Head_J1" and both hands' fingers.
  bool writeHumanoid() const;

private:
  OxScratchFolder m_scratch;
  std::string m_previous;
  bool m_hadPrevious = false;
};

#endif
