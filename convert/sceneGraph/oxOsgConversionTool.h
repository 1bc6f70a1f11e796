#ifndef OX_CONVERT_SCENEGRAPH_OXOSGCONVERSIONTOOL_H
#define OX_CONVERT_SCENEGRAPH_OXOSGCONVERSIONTOOL_H

#include <string>
#include <vector>

#include "convertSystem/conversion/oxConversionTool.h"

/// The conversion tool whose 3DS path reads each link's geometry file
/// through the scene graph's reader plug-ins (any format they know) and
/// converts it with OxOsgConversionVisitor, at the entry's scale factor.
class OxOsgConversionTool : public OxConversionTool {
public:
  OxOsgConversionTool();
  OxOsgConversionTool(OxOsgConversionTool const& other);
  ~OxOsgConversionTool() override;
  OxOsgConversionTool& operator=(OxOsgConversionTool const& other);

  /// Makes and drops two tools: true.
  bool selfTest() const override;
  /// Entry i is read from folder + names[i] (names[i] alone for an empty
  /// folder); its link is labelled names[i] + "base" and placed at the
  /// identity. A file that cannot be read or converted is named in a
  /// message; its link stays in the tree without shape and the conversion
  /// fails.
  bool recursiveManipulatorLoader(unsigned int& index, std::vector<std::string> const& names,
                                  std::vector<std::string> const& parents, std::string const& folder,
                                  std::vector<double> const& scales,
                                  MassPropertiesVector const& massProperties,
                                  KinematicsVector const& kinematics, FrameVector const& primaryFrames,
                                  ActuatorVector const& actuators, OxIndividualManipulator& link) override;

  static OxOsgConversionTool nullObject() { return OxOsgConversionTool(); }
  static OxOsgConversionTool testObject() { return OxOsgConversionTool(); }
};

#endif
