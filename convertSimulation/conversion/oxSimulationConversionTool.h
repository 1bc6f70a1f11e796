#ifndef OX_CONVERTSIMULATION_CONVERSION_OXSIMULATIONCONVERSIONTOOL_H
#define OX_CONVERTSIMULATION_CONVERSION_OXSIMULATIONCONVERSIONTOOL_H

#include <fstream>
#include <string>
#include <vector>

#include "control/position/oxPosContSystem.h"
#include "control/velocity/oxVelocityControlSystem.h"
#include "convertSystem/conversion/oxConversionTypes.h"
#include "foundCore/oxVector.h"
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
#include "simulation/control/oxJointControllerSystem.h"
#include "simulation/dynamics/oxDynSimulatorSystem.h"
#include "simulation/oxSystemSimulation.h"
#include "xml/oxXmlVectorType.h"

/// Builds a ready-to-run simulation from a robot given as text tables and
/// mesh files sharing one base name: the system file (".sys"), the state file
/// (".state") and the link geometry as ASE files named in a list (".pase",
/// with the texture list ".txtr"), ASC files named in a list (".pasc", with
/// ".txtr"), one point-polygon file (".pp"), or a tree of 3DS files named in
/// a list the caller opens. The robot becomes one manipulator whose links
/// "link-0", "link-1", ... form a serial chain under the base "manipulator"
/// (a tree on the 3DS path), with velocity control of one end-effector on the
/// first leaf, position control, switched-off PD joint controllers and one
/// dynamic simulator, all with the time step 0.004.
///
/// Geometry lists hold n + 1 entries for n links: entry 0 the base, entry
/// j + 1 link j. Every conversion starts from cleared results (including the
/// rate limits). A system or state file that ends early or holds text where
/// a number belongs, a geometry list that runs out of entries, and a listed
/// ASE, ASC, point-polygon or 3DS geometry that cannot be opened or read
/// fail the conversion with a message (type 4); an ASE entry "NULL" has no
/// geometry, and on the 3DS path an entry whose parent is not on the path
/// from the base to the entry before it fails too.
///
/// Not an XML object. The built objects stay in the protected members; every
/// step is a virtual operation called through the virtual table, in a fixed
/// order, so a derived tool can replace any one of them.
class OxSimulationConversionTool : public OxConversionTypes {
public:
  OxSimulationConversionTool();
  /// Copies the file names, the rate limits, the output base name and the
  /// input names of the messages; the built objects of the copy are default
  /// ones.
  OxSimulationConversionTool(OxSimulationConversionTool const& other);
  virtual ~OxSimulationConversionTool();
  /// Copies the file names, the output base name, the rate limits and the
  /// input names of the messages; the target's built objects stay as they
  /// were.
  OxSimulationConversionTool& operator=(OxSimulationConversionTool const& other);

  /// Writes the output base name + ".xml" with the root element "default":
  /// the simulation ("simulation") or, with the flag, its stated system with
  /// the sample visualization parameters ("visualizableStatedSystem").
  /// False with a message when the file cannot be opened or written.
  virtual bool writeResults(bool asVisualizableStatedSystem);
  /// Stores the names, then convertPointPolygon with them.
  virtual bool convert(std::vector<std::string> const& names);
  /// The last name is the base name: reads base + ".sys", ".state", ".pp".
  /// False for no names or when a file is missing (each one reported).
  virtual bool convertPointPolygon(std::vector<std::string> const& names);
  /// Streams opened by the caller; `out` is assigned the simulation only on success.
  virtual bool loadAndConvertPointPolygon(std::ifstream& system, std::ifstream& state,
                                          std::ifstream& pointPolygon, OxSystemSimulation& out);
  /// ASE names are opened as pathPrefix + name (nothing inserted).
  virtual bool loadAndConvertASE(std::ifstream& system, std::ifstream& state, std::ifstream& aseList,
                                 std::ifstream& textureNames, std::string const& pathPrefix,
                                 OxSystemSimulation& out);
  /// 3DS names are opened as path + name (nothing inserted).
  virtual bool loadAndConvert3DS(std::ifstream& system, std::ifstream& state, std::ifstream& list3ds,
                                 std::string const& path, OxSystemSimulation& out);
  /// Reads base + ".sys", ".state", ".pasc", ".txtr".
  virtual bool convertASC(std::vector<std::string> const& names);
  /// Reads base + ".sys", ".state", ".pase", ".txtr".
  virtual bool convertASE(std::vector<std::string> const& names);
  virtual bool selfTest() const;

  virtual bool loadPointPolygon(std::ifstream& system, std::ifstream& state, std::ifstream& pointPolygon);
  virtual bool loadASC(std::ifstream& system, std::ifstream& state, std::ifstream& ascList,
                       std::ifstream& textureNames);
  /// A texture list that is not open leaves every texture name empty.
  virtual bool loadASE(std::ifstream& system, std::ifstream& state, std::ifstream& aseList,
                       std::ifstream& textureNames, std::string const& pathPrefix);
  virtual bool load3DS(std::ifstream& system, std::ifstream& state, std::ifstream& list3ds,
                       std::string const& path);
  /// Loads entry `index` of the 3DS list into `link`, then its subtree (the
  /// following entries whose parent names the entry); `index` ends past the
  /// subtree. True when it stopped at an entry outside the subtree, false at
  /// the end of the list.
  virtual bool recursiveManipulatorLoader(unsigned int& index, std::vector<std::string> const& fileNames,
                                          std::vector<std::string> const& parentNames,
                                          std::string const& path, std::vector<double> const& scales,
                                          MassPropertiesVector const& massProperties,
                                          KinematicsVector const& kinematics,
                                          FrameVector const& primaryFrames, ActuatorVector const& actuators,
                                          OxIndividualManipulator& link);
  /// The system and state tables (see convertSystem/conversion/
  /// oxSystemStateTablesReader.h); also fills m_RateLimits when the system
  /// file has them. False with a message when a file is short or bad.
  virtual bool loadSystemAndState(std::ifstream& system, std::ifstream& state, unsigned int& n,
                                  MassPropertiesVector& massProperties, KinematicsVector& kinematics,
                                  FrameVector& primaryFrames, ActuatorVector& actuators, OxVector& upGravity,
                                  std::vector<double>& jointPositions, std::vector<double>& jointVelocities);
  /// One point-polygon block, appended; false with a message when it is cut short.
  virtual bool readPointsAndPolygons(std::ifstream& pointPolygon, OxXmlVectorVector& points,
                                     Polygons& polygons);
  /// One ASC file, appended; false with a message when a record is cut short.
  virtual bool readASC(std::ifstream& asc, OxXmlVectorVector& points, RasterPoints& rasterMapPoints,
                       Polygons& polygons);
  /// One ASE file, scaled, appended; false with a message when a record is cut short.
  virtual bool readASE(OxVector scale, std::ifstream& ase, OxXmlVectorVector& points,
                       RasterPoints& rasterMapPoints, Polygons& polygons);
  virtual bool buildStatedSystem(MassPropertiesVector const& massProperties,
                                 KinematicsVector const& kinematics, FrameVector const& primaryFrames,
                                 ActuatorVector const& actuators, OxVector const& upGravity,
                                 std::vector<double> const& jointPositions,
                                 std::vector<double> const& jointVelocities, BodyPoints const& points,
                                 BodyRasterPoints const& rasterMapPoints, BodyPolygons const& polygons,
                                 std::vector<std::string> const& textureNames);
  virtual bool buildSystem(MassPropertiesVector const& massProperties, KinematicsVector const& kinematics,
                           FrameVector const& primaryFrames, ActuatorVector const& actuators,
                           OxVector const& upGravity, BodyPoints const& points,
                           BodyRasterPoints const& rasterMapPoints, BodyPolygons const& polygons,
                           std::vector<std::string> const& textureNames);
  /// Positions and velocities of joints beyond the lists' lengths are 0.
  virtual bool buildState(std::vector<double> const& jointPositions,
                          std::vector<double> const& jointVelocities);
  /// Geometry or texture entries missing from too short lists are empty.
  virtual bool buildManipulator(MassPropertiesVector const& massProperties,
                                KinematicsVector const& kinematics, FrameVector const& primaryFrames,
                                ActuatorVector const& actuators, BodyPoints const& points,
                                BodyRasterPoints const& rasterMapPoints, BodyPolygons const& polygons,
                                std::vector<std::string> const& textureNames);
  virtual OxManipulatorLink buildLink(OxRigidBodyMassProperties const& massProperties,
                                      OxLinkKinematicsContainer const& kinematics,
                                      OxCoordinateSystemTransformation const& primaryFrame,
                                      OxJointActuator const& actuator, OxXmlVectorVector const& points,
                                      RasterPoints const& rasterMapPoints, Polygons const& polygons,
                                      std::string const& textureName, unsigned int index);
  virtual bool buildVelocityControlSystem();
  virtual bool buildPositionControlSystem();
  virtual bool buildJointControllerSystem();
  virtual bool buildDynamicSimulatorSystem();
  virtual bool buildSimulation();

  /// The names the system and state readers give their files in messages;
  /// the conversions by base name set them, stream conversions may.
  void setInputNames(std::string const& systemName, std::string const& stateName);

  static OxSimulationConversionTool testObject();
  static OxSimulationConversionTool nullObject();

protected:
  /// Empties every built object and the rate limits: how a conversion starts.
  void clearResults();

  std::vector<std::string> m_FileNames;
  std::vector<double> m_RateLimits;
  OxStatedSystem m_StatedSystem;
  OxManipulatorSystem m_System;
  OxManipulatorSystemState m_SystemState;
  OxIndividualManipulator m_Manipulator;
  OxVelocityControlSystem m_VelocityControlSystem;
  OxPositionControlSystem m_PositionControlSystem;
  OxJointControllerSystem m_JointControllerSystem;
  OxDynamicSimulatorSystem m_DynamicSimulatorSystem;
  OxSystemSimulation m_Simulation;
  std::string m_OutputBaseName;

private:
  /// Clears the results and reads the tables: how every conversion starts.
  bool startConversion(std::ifstream& system, std::ifstream& state, Tables& tables);
  /// The stated system of the tables and the links' geometry.
  bool buildFromTables(Tables const& tables, BodyPoints const& points,
                       BodyRasterPoints const& rasterMapPoints, BodyPolygons const& polygons,
                       std::vector<std::string> const& textureNames);

  /// Stores the names and takes the last as the base name; false when empty.
  bool takeNames(std::vector<std::string> const& names);
  /// Opens one file of the set, with the could-not-load message on failure.
  static bool openInput(std::ifstream& stream, std::string const& name);

  std::string m_systemName;
  std::string m_stateName;
  /// Set by the 3DS tree loading when a 3DS file could not be read.
  bool m_geometryFailed = false;
};

#endif
