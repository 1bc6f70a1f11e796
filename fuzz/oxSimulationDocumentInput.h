/*
 * Ties the name of each document class to a function that makes an empty object of it and one that
 * makes filled samples. The target takes an entry, builds the root token from its name and hands
 * its maker to the round trip; the samples supply objects from which valid documents can be
 * written. The table is built once, on the first call, while objects are made only when an entry's
 * function is called. An entry's position is part of the input format, so moving or removing one
 * changes which class a stored input selects.
 */
#ifndef OX_FUZZ_OXSIMULATIONDOCUMENTINPUT_H
#define OX_FUZZ_OXSIMULATIONDOCUMENTINPUT_H

// The classes that the simulation-document target reads documents into,
// shared with its seed generator: the input's first byte picks one (modulo
// their number), the rest is the document.

#include <functional>
#include <memory>
#include <vector>

#include "grasping/oxManipulatorGraspingModule.h"
#include "imageSensor/oxColorImageSensor.h"
#include "imageSensor/oxColorImageSensorDescriptor.h"
#include "imageSensor/oxDefectivePixelsNoise.h"
#include "imageSensor/oxFixedPatternNoise.h"
#include "imageSensor/oxGaussianBlur.h"
#include "imageSensor/oxImageSensorVector.h"
#include "imageSensor/oxRandomNoise.h"
#include "imageSensor/oxSensorNoiseVector.h"
#include "imageSensor/oxSyntheticColorImageSensor.h"
#include "imageSensor/oxSyntheticImageSensorDescriptor.h"
#include "simulation/control/oxControlInputConverterContainer.h"
#include "simulation/control/oxFeedforwardManipJointController.h"
#include "simulation/control/oxIndividualJointController.h"
#include "simulation/control/oxJointControllerSystem.h"
#include "simulation/control/oxJointControllerSystemContainer.h"
#include "simulation/control/oxManipJointController.h"
#include "simulation/control/oxManipJointControllerVector.h"
#include "simulation/deformation/oxCuttingProcessor.h"
#include "simulation/deformation/oxDeformationProcessorContainer.h"
#include "simulation/deformation/oxDeformationProcessorInput.h"
#include "simulation/deformation/oxInsertionProcessor.h"
#include "simulation/deformation/oxMethodOfFiniteSphereProcessor.h"
#include "simulation/deformation/oxRadiusOfInfluenceDeformationProcessor.h"
#include "simulation/deformation/oxRegionsOfVisibleTwitchProcessor.h"
#include "simulation/dynamics/oxActuatorDynSimulator.h"
#include "simulation/dynamics/oxIndDynSimulator.h"
#include "simulation/dynamics/oxManipulatorControlInput.h"
#include "simulation/integrators/oxAdamsBashforthMoulton.h"
#include "simulation/integrators/oxIntegratorContainer.h"
#include "simulation/oxSimTokens.h"
#include "simulation/oxSystemSimulation.h"
#include "simulation/viewer/oxViewerParameters.h"
#include "simulationAnalysis/capture/oxDataCaptureTypeVector.h"
#include "simulationAnalysis/capture/oxDisplaySystemDataCapture.h"
#include "simulationAnalysis/capture/oxReachTargetDataCaptureType.h"
#include "simulationAnalysis/capture/oxSystemDataCapture.h"
#include "simulationAnalysis/storage/oxSystemDataStorage.h"
#include "simulationAnalysis/storage/oxSystemDataVector.h"
#include "simulationAnalysis/writers/oxOutputWriterVector.h"

namespace OxFuzz {

// One row of the table. The functions return base-class pointers, so the target needs no knowledge
// of the concrete class until it looks for integrators, simulators or data vectors with
// dynamic_cast.
struct SimulationKind {
  // The target appends this to OxSimNamespace to form the root token of the document, so it has to
  // be the element name the class is read under, not the C++ class name. The pointer is not owned;
  // the table uses string literals, which live as long as the program.
  char const* name;
  // Gives a new default-constructed object on each call, owned by the caller. The round trip needs
  // this because the written text is read into a fresh object, where nothing left from the first
  // read could hide a lost field.
  std::function<std::unique_ptr<OxXmlObject>()> make;
  // Builds its objects anew on each call. The fuzz target never calls it, so the samples cost
  // nothing while fuzzing.
  std::function<std::vector<std::unique_ptr<OxXmlObject>>()> samples;
};

// Copies each object to the heap behind a base-class pointer. T has to be named when the argument
// is a braced list, since a template parameter cannot be deduced from one. The copy is made as
// exactly T, so a list of a base class would lose the derived part of its elements; each entry
// therefore passes its own concrete class.
template <class T>
std::vector<std::unique_ptr<OxXmlObject>> simulationSamples(std::vector<T> const& objects) {
  std::vector<std::unique_ptr<OxXmlObject>> samples;
  for (T const& o : objects) samples.push_back(std::make_unique<T>(o));
  return samples;
}

/// A synthetic sensor with every noise kind, small enough for the target's
/// lowered caps.
inline OxSyntheticColorImageSensor smallSyntheticSensor() {
  // 8 by 6 gives 48 pixels, far below the side cap of 1024 and the table cap of 1 << 14 = 16384
  // values that the target sets at start-up.
  OxSyntheticColorImageSensor small(8, 6, 30.0);
  OxSensorNoiseVector models = OxSensorNoiseVector::testObject();
  // The cast is unchecked and relies on the test object holding the defective-pixel model at index
  // 3; if that list is reordered, this index must follow. It binds a reference, so the setters
  // below change the element inside the vector.
  auto& defects = static_cast<OxDefectivePixelsNoise&>(models[3]);
  // 4 dead and 5 hot pixels make 9 defects, which fit among the 48 pixels.
  defects.setNumDeadPixels(4);
  defects.setNumHotPixels(5);
  // Handed over only after the counts are lowered, so the sensor gets the reduced numbers even if
  // it keeps a copy.
  small.setSensorNoiseVector(models);
  return small;
}

// The table has 32 entries, so each is picked by eight of the 256 byte values: byte 37 gives 37 %
// 32 = 5, the deformation processor container. Appending a 33rd entry keeps bytes 0 to 31 as they
// are but moves the higher ones, with 37 then giving 4, the manipulator control input.
inline std::vector<SimulationKind> const& simulationKinds() {
  // A static local of an inline function is one object for the whole program and is initialised
  // once, so calling this for every input costs no rebuild.
  static std::vector<SimulationKind> const theKinds = {
      {"individualDynamicSimulator",
       [] { return std::unique_ptr<OxXmlObject>(new OxIndividualDynamicSimulator()); },
       [] {
         // The time step stays that of the test object. It matters to the target, which steps a
         // simulator only when its step lies above 1e-6 and below 1.0.
         OxIndividualDynamicSimulator arbi = OxIndividualDynamicSimulator::testObject();
         arbi.setSimulationType(OxIndividualDynamicSimulator::arbi);
         arbi.setIntegrationOrder(4);
         arbi.setStateVariableBound(10.0);
         return simulationSamples<OxIndividualDynamicSimulator>(
             {OxIndividualDynamicSimulator::testObject(), arbi});
       }},
      {"actuatorDynamicSimulator",
       [] { return std::unique_ptr<OxXmlObject>(new OxActuatorDynamicSimulator()); },
       [] {
         return simulationSamples<OxActuatorDynamicSimulator>({OxActuatorDynamicSimulator::testObject()});
       }},
      {"integratorContainer", [] { return std::unique_ptr<OxXmlObject>(new OxIntegratorContainer()); },
       [] { return simulationSamples<OxIntegratorContainer>({OxIntegratorContainer::testObject()}); }},
      {"adamsBashforthMoulton", [] { return std::unique_ptr<OxXmlObject>(new OxAdamsBashforthMoulton()); },
       [] {
         OxAdamsBashforthMoulton motion;
         // The target calls both the vector forms and the rigid-motion form on any integrator it
         // reads, so this sample also meets the forms that do not match its type.
         motion.setIntegrationType(OxBaseIntegrator::GENERAL_MOTION);
         // A multistep method draws on earlier steps; the target's six rounds are more than this
         // order of 3.
         motion.setIntegrationOrder(3);
         return simulationSamples<OxAdamsBashforthMoulton>({OxAdamsBashforthMoulton(), motion});
       }},
      {"manipulatorControlInput",
       [] { return std::unique_ptr<OxXmlObject>(new OxManipulatorControlInput()); },
       [] {
         return simulationSamples<OxManipulatorControlInput>({OxManipulatorControlInput::testObject()});
       }},
      {"deformationProcessorContainer",
       [] { return std::unique_ptr<OxXmlObject>(new OxDeformationProcessorContainer()); },
       [] {
         // One container per processor kind, each filled in place below. The size has to grow with
         // any kind added, as the indices are written out.
         std::vector<OxDeformationProcessorContainer> containers(5);
         containers[0].setTopElement(OxRadiusOfInfluenceDeformationProcessor::testObject());
         containers[1].setTopElement(OxMethodOfFiniteSphereProcessor::testObject());
         containers[2].setTopElement(OxCuttingProcessor::testObject());
         containers[3].setTopElement(OxInsertionProcessor::testObject());
         // Filled by hand with a single region size and a single vertex id, so that both lists
         // appear in the document with an element in them.
         OxRegionsOfVisibleTwitchProcessor twitch;
         OxRegionsOfVisibleTwitchProcessor::RealVector sizes(1, OxXmlBasicType<double>(0.2));
         twitch.setSizesOfRegion(sizes);
         OxRegionsOfVisibleTwitchProcessor::VertexIdVector ids(1, OxXmlBasicType<unsigned short>(7));
         twitch.setControlPtsIdOnRVT(ids);
         containers[4].setTopElement(twitch);
         return simulationSamples<OxDeformationProcessorContainer>(containers);
       }},
      {"radiusOfInfluenceDeformationProcessor",
       [] { return std::unique_ptr<OxXmlObject>(new OxRadiusOfInfluenceDeformationProcessor()); },
       [] {
         // The first container above holds this class as its top element; here it is the document
         // root itself, which takes a different way through reading.
         OxRadiusOfInfluenceDeformationProcessor marking;
         marking.setActivateTextureMarking(true);
         marking.setMarkerColor(OxColor(1, 0, 0, 1));
         marking.setMarkerThickness(2);
         return simulationSamples<OxRadiusOfInfluenceDeformationProcessor>({marking});
       }},
      {"deformationProcessorInput",
       [] { return std::unique_ptr<OxXmlObject>(new OxDeformationProcessorInput()); },
       [] {
         OxDeformationProcessorInput input;
         // Point A is given by position and point B by index, so one sample covers both ways of
         // naming a point.
         input.setPointA(OxVector(1, 2, 3));
         input.setPointIndexB(12);
         input.setResetDeformation(true);
         return simulationSamples<OxDeformationProcessorInput>({input});
       }},
      {"individualJointController",
       [] { return std::unique_ptr<OxXmlObject>(new OxIndividualJointController()); },
       [] {
         // Starts from the test object and changes just the lower output limit and the gain flag,
         // which makes the two samples differ in these fields alone.
         OxIndividualJointController limited = OxIndividualJointController::testObject();
         limited.setMinimumOutput(-3.0);
         limited.setUseExplicitGainsIgnoreDampingRatioAndFrequency(true);
         return simulationSamples<OxIndividualJointController>(
             {OxIndividualJointController::testObject(), limited});
       }},
      {"feedforwardManipulatorJointController",
       [] { return std::unique_ptr<OxXmlObject>(new OxFeedforwardManipulatorJointController()); },
       [] {
         return simulationSamples<OxFeedforwardManipulatorJointController>(
             {OxFeedforwardManipulatorJointController::testObject(),
              OxFeedforwardManipulatorJointController::testObject2()});
       }},
      {"manipulatorJointControllerVector",
       [] { return std::unique_ptr<OxXmlObject>(new OxManipulatorJointControllerVector()); },
       [] {
         // Mixes two controller classes in one vector, so the reader has to tell the class of each
         // element instead of assuming one for all.
         OxManipulatorJointControllerVector both;
         both.pushBack(OxManipulatorJointController::testObject());
         both.pushBack(OxFeedforwardManipulatorJointController::testObject2());
         return simulationSamples<OxManipulatorJointControllerVector>(
             {OxManipulatorJointControllerVector::testObject(), both});
       }},
      {"jointControllerSystemContainer",
       [] { return std::unique_ptr<OxXmlObject>(new OxJointControllerSystemContainer()); },
       [] {
         OxJointControllerSystem noisy = OxJointControllerSystem::testObject();
         noisy.setSensorNoiseFlag(true);
         // One outer list holding two values of 0.01. The same lists serve positions and
         // velocities, and the flag above is set with them so that the document carries both the
         // switch and its data.
         OxJointControllerSystem::SigmaLists sigmas(
             1, OxJointControllerSystem::RealVector(2, OxXmlBasicType<double>(0.01)));
         noisy.setJointPositionOneSigmas(sigmas);
         noisy.setJointVelocityOneSigmas(sigmas);
         // The document class is the container, so the changed system has to be placed in one; the
         // test object beside it is a container already.
         OxJointControllerSystemContainer held;
         held.setTopElement(noisy);
         return simulationSamples<OxJointControllerSystemContainer>(
             {OxJointControllerSystemContainer::testObject(), held});
       }},
      {"controlInputConverterContainer",
       [] { return std::unique_ptr<OxXmlObject>(new OxControlInputConverterContainer()); },
       [] {
         return simulationSamples<OxControlInputConverterContainer>(
             {OxControlInputConverterContainer::testObject()});
       }},
      {"viewerParameters", [] { return std::unique_ptr<OxXmlObject>(new OxViewerParameters()); },
       [] {
         // The default object beside it gives a sparse document, while this one adds a nested
         // object, an enumeration value and a string. The target runs no exercise on viewer
         // parameters, so for it the directory is only text to carry through.
         OxViewerParameters plotted = OxViewerParameters::testObject();
         plotted.setDataPlotParameters(OxDataPlotParameters::testObject());
         plotted.setInitialControlMode(OxViewerParameters::centerOfInterest);
         plotted.setOutputDirectory("runs");
         return simulationSamples<OxViewerParameters>({OxViewerParameters(), plotted});
       }},
      {"systemDataCapture", [] { return std::unique_ptr<OxXmlObject>(new OxSystemDataCapture()); },
       [] {
         OxSystemDataCapture twoManipulators = OxSystemDataCapture::testObject();
         OxManipulatorDataCapture second;
         second.setManipulatorIndex(2);
         // The accessor gives access to the vector inside second, which is filled before second is
         // added; the capture thus receives it complete even if it stores a copy.
         second.endEffectorDataCaptureVector().pushBack(OxEndEffectorDataCapture::testObject());
         twoManipulators.addManipulatorDataCapture(second);
         twoManipulators.setLabel("Storage");
         return simulationSamples<OxSystemDataCapture>({OxSystemDataCapture(), twoManipulators});
       }},
      {"dataCaptureTypeVector", [] { return std::unique_ptr<OxXmlObject>(new OxDataCaptureTypeVector()); },
       [] {
         // One type of every kind, the reach target with its tolerances.
         OxDataCaptureTypeVector every;
         // Asks for levels 0, 1 and 2 and joins their kinds into one vector. The bound is fixed
         // here, so a further level would have to be added by hand.
         for (unsigned int level = 0; level < 3; ++level) {
           OxDataCaptureTypeVector const kinds = OxDataCaptureTypeVector::kindsOfLevel(level);
           for (unsigned int i = 0; i < kinds.size(); ++i) every.pushBack(kinds[i]);
         }
         // Built apart from the loop because the loop pushes its entries just as they come, with
         // no chance to set tolerances on them.
         OxReachTargetDataCaptureType reach;
         reach.setTranslationTolerance(0.01);
         reach.setOrientationTolerance(0.02);
         every.pushBack(reach);
         return simulationSamples<OxDataCaptureTypeVector>({OxDataCaptureTypeVector(), every});
       }},
      {"displaySystemDataCapture",
       [] { return std::unique_ptr<OxXmlObject>(new OxDisplaySystemDataCapture()); },
       [] {
         OxDisplaySystemDataCapture bars = OxDisplaySystemDataCapture::testObject();
         // The plot type is the only difference from the first sample, so the pair isolates that
         // field.
         bars.setPlotType(OxDisplaySystemDataCapture::barChart);
         return simulationSamples<OxDisplaySystemDataCapture>(
             {OxDisplaySystemDataCapture::testObject(), bars});
       }},
      {"outputWriterVector", [] { return std::unique_ptr<OxXmlObject>(new OxOutputWriterVector()); },
       [] { return simulationSamples<OxOutputWriterVector>({OxOutputWriterVector::testObject()}); }},
      {"generalStorage", [] { return std::unique_ptr<OxXmlObject>(new OxSystemDataStorage()); },
       [] {
         OxSystemDataStorage indexed = OxSystemDataStorage::testObject();
         indexed.setPathPointIndex(7);
         return simulationSamples<OxSystemDataStorage>({OxSystemDataStorage(), indexed});
       }},
      {"systemDataVector", [] { return std::unique_ptr<OxXmlObject>(new OxSystemDataVector()); },
       [] { return simulationSamples<OxSystemDataVector>({OxSystemDataVector::testObject()}); }},
      {"manipulatorGraspingModule",
       [] { return std::unique_ptr<OxXmlObject>(new OxManipulatorGraspingModule()); },
       [] {
         return simulationSamples<OxManipulatorGraspingModule>({OxManipulatorGraspingModule::testObject()});
       }},
      {"imageSensorVector", [] { return std::unique_ptr<OxXmlObject>(new OxImageSensorVector()); },
       [] {
         // Holds a plain and a synthetic sensor, so elements of different classes follow each
         // other in one document. The synthetic one comes from the helper to stay small.
         OxImageSensorVector sensors;
         sensors.pushBack(OxColorImageSensor::testObject());
         sensors.pushBack(smallSyntheticSensor());
         return simulationSamples<OxImageSensorVector>({sensors});
       }},
      {"simulation", [] { return std::unique_ptr<OxXmlObject>(new OxSystemSimulation()); },
       [] { return simulationSamples<OxSystemSimulation>({OxSystemSimulation::testObject()}); }},
      {"colorImageSensor", [] { return std::unique_ptr<OxXmlObject>(new OxColorImageSensor()); },
       [] { return simulationSamples<OxColorImageSensor>({OxColorImageSensor::testObject()}); }},
      {"syntheticColorImageSensor",
       [] { return std::unique_ptr<OxXmlObject>(new OxSyntheticColorImageSensor()); },
       [] { return simulationSamples<OxSyntheticColorImageSensor>({smallSyntheticSensor()}); }},
      {"colorImageSensorDescriptor",
       [] { return std::unique_ptr<OxXmlObject>(new OxColorImageSensorDescriptor()); },
       [] {
         return simulationSamples<OxColorImageSensorDescriptor>({OxColorImageSensorDescriptor::testObject()});
       }},
      {"syntheticImageSensorDescriptor",
       [] { return std::unique_ptr<OxXmlObject>(new OxSyntheticImageSensorDescriptor()); },
       [] {
         return simulationSamples<OxSyntheticImageSensorDescriptor>(
             {OxSyntheticImageSensorDescriptor::testObject()});
       }},
      {"sensorNoiseVector", [] { return std::unique_ptr<OxXmlObject>(new OxSensorNoiseVector()); },
       [] { return simulationSamples<OxSensorNoiseVector>({OxSensorNoiseVector::testObject()}); }},
      {"defectivePixelsNoise", [] { return std::unique_ptr<OxXmlObject>(new OxDefectivePixelsNoise()); },
       [] {
         OxDefectivePixelsNoise drawn = OxDefectivePixelsNoise::testObject();
         // Initialised against a sensor before it is copied, so the sample holds what init sets up
         // and not only the settings. The defect counts stay those of the test object here, hence
         // 32 by 24 = 768 pixels instead of the 48 used with the lowered counts.
         drawn.init(OxColorImageSensor(32, 24, 30.0));
         return simulationSamples<OxDefectivePixelsNoise>({drawn});
       }},
      {"fixedPatternNoise", [] { return std::unique_ptr<OxXmlObject>(new OxFixedPatternNoise()); },
       [] {
         OxFixedPatternNoise drawn = OxFixedPatternNoise::testObject();
         // Fixed-pattern noise varies from pixel to pixel, so 4 by 3 = 12 pixels keep the drawn
         // pattern, and any document written from it, short.
         drawn.init(OxColorImageSensor(4, 3, 30.0));
         return simulationSamples<OxFixedPatternNoise>({drawn});
       }},
      {"gaussianBlur", [] { return std::unique_ptr<OxXmlObject>(new OxGaussianBlur()); },
       [] { return simulationSamples<OxGaussianBlur>({OxGaussianBlur::testObject()}); }},
      {"randomNoise", [] { return std::unique_ptr<OxXmlObject>(new OxRandomNoise()); },
       [] { return simulationSamples<OxRandomNoise>({OxRandomNoise::testObject()}); }},
  };
  // The reference stays valid until the program ends, so callers can keep it, or a reference to
  // one of its entries, without copying.
  return theKinds;
}

}  // namespace OxFuzz

#endif
