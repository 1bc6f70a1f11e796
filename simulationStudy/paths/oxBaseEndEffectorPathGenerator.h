#ifndef OX_SIMULATIONSTUDY_PATHS_OXBASEENDEFFECTORPATHGENERATOR_H
#define OX_SIMULATIONSTUDY_PATHS_OXBASEENDEFFECTORPATHGENERATOR_H

#include "control/endEffectors/oxManipEndEffectorPlacement.h"
#include "xml/oxXmlBasicType.h"
#include "xml/oxXmlCompoundType.h"
#include "xml/oxXmlVectorType.h"

/// Produces, for one end-effector of one manipulator, a timed sequence of
/// desired placements: the simulation times and, for each time, the desired
/// end-effector placements of every manipulator of the system (the inputs a
/// study takes).
class OxBaseEndEffectorPathGenerator : public OxXmlCompoundType {
public:
  typedef OxXmlVectorType<OxXmlBasicType<double> > Times;
  typedef OxXmlVectorType<OxManipulatorEndEffectorPlacement> SystemPlacement;
  typedef OxXmlVectorType<SystemPlacement> Path;

  OxBaseEndEffectorPathGenerator() = default;
  OxBaseEndEffectorPathGenerator(OxBaseEndEffectorPathGenerator const& other) = default;
  OxBaseEndEffectorPathGenerator& operator=(OxBaseEndEffectorPathGenerator const& other) = default;
  ~OxBaseEndEffectorPathGenerator() override;

  virtual OxToken token() const = 0;
  /// Fills both outputs; path entry k holds one placement per manipulator
  /// for times[k]. False when the path could not be generated in full.
  virtual bool generateSimulationTimesAndEndEffectorPath(Times& times, Path& path) = 0;

  void registerComponents() override {}
};

#endif
