#ifndef OX_FUZZ_OXSCENEDESCRIPTORINPUT_H
#define OX_FUZZ_OXSCENEDESCRIPTORINPUT_H

// The input of the scene descriptor target, shared with its seeds: the
// ".s3ds" descriptor, then the files it may name, separated by lines of
// "%%". The target writes them into the scratch folder under the names
// below, beside the geometry files it writes itself at start.

#include <string>
#include <vector>

namespace OxFuzz {

inline std::string const TheSceneDescriptorSeparator = "\n%%\n";
inline std::string const TheSceneDescriptorName = "in.s3ds";
inline std::vector<std::string> const TheSceneDescriptorFileNames = {"robot.sys", "robot.state",
                                                                     "robot.list"};
/// Geometry files the lists may name: one square, and two squares under a
/// transform.
inline std::vector<std::string> const TheSceneGeometryNames = {"square.osgt", "pair.osgt"};

/// The descriptor, then one text per name of TheSceneDescriptorFileNames
/// (missing ones empty).
inline std::vector<std::string> splitSceneDescriptorInput(std::string const& input) {
  std::vector<std::string> parts;
  std::size_t from = 0;
  while (parts.size() < TheSceneDescriptorFileNames.size()) {
    std::size_t const at = input.find(TheSceneDescriptorSeparator, from);
    if (at == std::string::npos) break;
    parts.push_back(input.substr(from, at - from + 1));
    from = at + TheSceneDescriptorSeparator.size();
  }
  parts.push_back(input.substr(from));
  parts.resize(TheSceneDescriptorFileNames.size() + 1);
  return parts;
}

inline std::string joinSceneDescriptorInput(std::vector<std::string> const& texts) {
  std::string input;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (i > 0) input += TheSceneDescriptorSeparator.substr(1);
    input += texts[i];
  }
  return input;
}

}  // namespace OxFuzz

#endif
