#ifndef OX_CONVERTSYSTEM_CONVERSION_OXCONVERSIONTOOL_H
#define OX_CONVERTSYSTEM_CONVERSION_OXCONVERSIONTOOL_H

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "convertSystem/conversion/oxConversionTypes.h"
#include "geometry/meshes/oxPolygonWithKey.h"
#include "geometry/spatial/oxPlanarVector.h"
#include "geometry/spatial/oxXmlVectorVector.h"
#include "manipulator/actuators/oxJointActuator.h"
#include "manipulator/dynamics/oxRigidBodyMassProperties.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxLinkKinematicsContainer.h"
#include "manipulator/model/oxManipulatorLink.h"
#include "manipulator/model/oxManipulatorSystem.h"
#include "manipulator/state/oxManipSysState.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "visualization/oxVisualizableStatedSystem.h"
#include "xml/oxXmlVectorType.h"

struct OxVARN_TolvanePartInfo;
struct OxVARN_Socket;

/// Turns a robot given as text files into a system document: a system file
/// (links, joints, mass properties, actuators, gravity), a state file (joint
/// positions and rates) and the link geometry as one point-polygon file, one
/// ASE or ASC file per link (a serial chain), or one 3DS file per link with
/// a parent per link (a tree). Body lists hold the base first: entry 0 is the
/// base, entry i the link i-1.
///
/// Every conversion starts from cleared result members. Input that ends
/// early or holds text where numbers belong fails the conversion with a
/// message naming the file; so does a listed geometry file that cannot be
/// opened or read (except that the ASE path lets a "NULL" entry go without
/// geometry), and, on the 3DS path, an entry whose parent breaks the tree.
/// Counts read from the files never size a table: tables grow as values
/// come. Messages go to Ox::Print with type 4.
///
/// A plain class; derived tools rely on the order of the virtual operations.
class OxConversionTool : public OxConversionTypes {
public:
  OxConversionTool();
  /// Copies arguments, baseName, rateLimits and the input names of the
  /// messages; everything else default.
  OxConversionTool(OxConversionTool const& other);
  virtual ~OxConversionTool();
  /// Copies arguments, baseName, rateLimits and the input names of the
  /// messages; the rest stays the target's.
  OxConversionTool& operator=(OxConversionTool const& other);

  /// Stores the list, then convertPointPolygon with it.
  virtual bool convert(std::vector<std::string> const& arguments);
  /// The last argument is a base name: reads base + ".sys", ".state", ".pp".
  virtual bool convertPointPolygon(std::vector<std::string> const& arguments);
  /// Streams opened by the caller; the result is assigned only on success.
  virtual bool loadAndConvertPointPolygon(std::ifstream& system, std::ifstream& state,
                                          std::ifstream& pointPolygon, OxVisualizableStatedSystem& result);
  /// ASE names are opened as folder + name (nothing inserted).
  virtual bool loadAndConvertASE(std::ifstream& system, std::ifstream& state, std::ifstream& aseList,
                                 std::ifstream& textureList, std::string const& folder,
                                 OxVisualizableStatedSystem& result);
  /// 3DS names are opened as folder + name (nothing inserted).
  virtual bool loadAndConvert3DS(std::ifstream& system, std::ifstream& state, std::ifstream& list,
                                 std::string const& folder, OxVisualizableStatedSystem& result);
  /// Reads base + ".sys", ".state", ".pasc", ".txtr".
  virtual bool convertASC(std::vector<std::string> const& arguments);
  /// Reads base + ".sys", ".state", ".pase", ".txtr".
  virtual bool convertASE(std::vector<std::string> const& arguments);
  /// Modular-robot parts (built in oxConversionToolParts.cpp). A part whose
  /// dimensions are not finite, or a prism too large for finite facet
  /// normals, is refused with a message.
  virtual bool convertVarnLink(OxVARN_TolvanePartInfo const& part, OxManipulatorLink& link) const;
  virtual bool convertVarnVisualizableStatedSystem(OxVARN_TolvanePartInfo const* parts,
                                                   OxVARN_Socket const* sockets, unsigned int const& count,
                                                   OxVisualizableStatedSystem& result) const;
  virtual bool selfTest() const;

  virtual bool loadPointPolygon(std::ifstream& system, std::ifstream& state, std::ifstream& pointPolygon);
  virtual bool loadASC(std::ifstream& system, std::ifstream& state, std::ifstream& ascList,
                       std::ifstream& textureList);
  virtual bool loadASE(std::ifstream& system, std::ifstream& state, std::ifstream& aseList,
                       std::ifstream& textureList, std::string const& folder);
  virtual bool load3DS(std::ifstream& system, std::ifstream& state, std::ifstream& list,
                       std::string const& folder);
  /// Loads entry `index` of the 3DS list into `link`, then its subtree (with
  /// an explicit stack, however deep the tree); `index` ends past the
  /// subtree. True when entries remain that are outside the subtree, false
  /// when the list is exhausted. A 3DS file that cannot be read marks the
  /// conversion failed (after the 3DS loader's message).
  virtual bool recursiveManipulatorLoader(unsigned int& index, std::vector<std::string> const& names,
                                          std::vector<std::string> const& parents, std::string const& folder,
                                          std::vector<double> const& scales,
                                          MassPropertiesVector const& massProperties,
                                          KinematicsVector const& kinematics,
                                          FrameVector const& primaryFrames, ActuatorVector const& actuators,
                                          OxIndividualManipulator& link);
  /// Reads the system and state tables (see oxSystemStateTablesReader.h);
  /// false with a message when a file ends early or holds a bad value.
  virtual bool loadSystemAndState(std::ifstream& system, std::ifstream& state, unsigned int& n,
                                  MassPropertiesVector& massProperties, KinematicsVector& kinematics,
                                  FrameVector& primaryFrames, ActuatorVector& actuators, OxVector& gravity,
                                  std::vector<double>& positions, std::vector<double>& velocities);
  /// One point-polygon block, appended; false with a message when it ends early.
  virtual bool readPointsAndPolygons(std::ifstream& stream, OxXmlVectorVector& points, Polygons& polygons);
  virtual bool readASC(std::ifstream& stream, OxXmlVectorVector& points, RasterPoints& rasterPoints,
                       Polygons& polygons);
  virtual bool readASE(OxVector scale, std::ifstream& stream, OxXmlVectorVector& points,
                       RasterPoints& rasterPoints, Polygons& polygons);
  virtual bool buildStatedSystem(MassPropertiesVector const& massProperties,
                                 KinematicsVector const& kinematics, FrameVector const& primaryFrames,
                                 ActuatorVector const& actuators, OxVector const& gravity,
                                 std::vector<double> const& positions, std::vector<double> const& velocities,
                                 BodyPoints const& points, BodyRasterPoints const& rasterPoints,
                                 BodyPolygons const& polygons, std::vector<std::string> const& textureNames);
  virtual bool buildState(std::vector<double> const& positions, std::vector<double> const& velocities);
  virtual bool buildManipulator(MassPropertiesVector const& massProperties,
                                KinematicsVector const& kinematics, FrameVector const& primaryFrames,
                                ActuatorVector const& actuators, BodyPoints const& points,
                                BodyRasterPoints const& rasterPoints, BodyPolygons const& polygons,
                                std::vector<std::string> const& textureNames,
                                OxIndividualManipulator& manipulator);
  virtual OxManipulatorLink buildLink(OxRigidBodyMassProperties const& massProperties,
                                      OxLinkKinematicsContainer const& kinematics,
                                      OxCoordinateSystemTransformation const& primaryFrame,
                                      OxJointActuator const& actuator, OxXmlVectorVector const& points,
                                      RasterPoints const& rasterPoints, Polygons const& polygons,
                                      std::string const& textureName, unsigned int index);
  virtual bool buildVisualizableStatedSystem();

  /// Names used in the messages of the system and state readers when the
  /// streams come from the caller (the convert operations set them).
  void setInputNames(std::string const& systemName, std::string const& stateName);

  std::vector<std::string> const& arguments() const { return m_arguments; }
  std::vector<double> const& rateLimits() const { return m_rateLimits; }
  OxVisualizableStatedSystem const& visualizableStatedSystem() const { return m_visualizableStatedSystem; }
  OxStatedSystem const& statedSystem() const { return m_statedSystem; }
  OxManipulatorSystem const& manipulatorSystem() const { return m_manipulatorSystem; }
  OxManipulatorSystemState const& systemState() const { return m_systemState; }
  OxIndividualManipulator const& manipulator() const { return m_manipulator; }
  std::string const& baseName() const { return m_baseName; }
  OxXmlVectorType<OxManipulatorLink> const& partLinks() const { return m_partLinks; }

protected:
  /// Gives the link of one entry of the 3DS list its geometry (shape, label,
  /// base placement); false when the entry's file cannot be read.
  using EntryGeometryLoader = std::function<bool(unsigned int entry, OxIndividualManipulator& link)>;

  /// Empties the result members before a conversion.
  void clearResults();
  /// The tree walk of recursiveManipulatorLoader (same arguments and result),
  /// each entry's geometry from `loadGeometry`. An entry whose geometry
  /// cannot be read stays in the tree without shape and marks the
  /// conversion failed.
  bool loadEntryTree(unsigned int& index, std::vector<std::string> const& names,
                     std::vector<std::string> const& parents, MassPropertiesVector const& massProperties,
                     KinematicsVector const& kinematics, FrameVector const& primaryFrames,
                     ActuatorVector const& actuators, OxIndividualManipulator& link,
                     EntryGeometryLoader const& loadGeometry);

  std::vector<std::string> m_arguments;
  std::vector<double> m_rateLimits;
  OxVisualizableStatedSystem m_visualizableStatedSystem;
  OxStatedSystem m_statedSystem;
  OxManipulatorSystem m_manipulatorSystem;
  OxManipulatorSystemState m_systemState;
  OxIndividualManipulator m_manipulator;
  std::string m_baseName;
  /// Changed by the const part conversion.
  mutable OxXmlVectorType<OxManipulatorLink> m_partLinks;

private:
  /// Clears the results and reads the tables: how every conversion starts.
  bool startConversion(std::ifstream& system, std::ifstream& state, Tables& tables);
  /// The stated system of the tables and the links' geometry.
  bool buildFromTables(Tables const& tables, BodyPoints const& points, BodyRasterPoints const& rasterPoints,
                       BodyPolygons const& polygons, std::vector<std::string> const& textureNames);

  /// Opens base + extension, with the could-not-load message on failure.
  static bool openInput(std::ifstream& stream, std::string const& name);
  /// Stores the list and the base name; false on an empty list.
  bool takeArguments(std::vector<std::string> const& arguments);

  std::string m_systemName;
  std::string m_stateName;
  /// Set by the 3DS tree loading when a geometry file could not be read.
  bool m_geometryFailed = false;
};

#endif
