/*
 * Builds the one table through which a document is read into many different classes. An entry
 * makes an empty object to read into, makes a filled sample to write seeds from, and may hold a
 * function that uses the object afterwards. The target picks the entry, compares the two written
 * texts and only then runs that function, which may therefore change the object. The catalogue
 * class covers the value and container templates, while the exercise functions query read objects
 * through their own counts, some of them stopping with fail where those counts disagree. Seeds and
 * target must see the same entries in the same order.
 */
#ifndef OX_FUZZ_OXXMLOBJECTKINDS_H
#define OX_FUZZ_OXXMLOBJECTKINDS_H

// The classes that the XML object target reads documents into, shared with
// its seed generator: the input's first byte picks one (modulo their number),
// the rest is the document. Each kind makes an empty object and a filled
// sample that the seeds are written from.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "control/endEffectors/oxEndEffectorSet.h"
#include "control/endEffectors/oxEndEffectorVector.h"
#include "control/force/oxDesiredForce.h"
#include "control/force/oxForceControlSystem.h"
#include "control/force/oxForceControllerParameters.h"
#include "control/force/oxSensorProcessorContainer.h"
#include "control/position/oxPosContContainer.h"
#include "control/position/oxPosContSystem.h"
#include "control/position/oxPosContSystemWithAcc.h"
#include "control/paths/oxGuideFramePath.h"
#include "control/paths/oxStatePath.h"
#include "convert/sceneGraph/oxSystemOsgLoader.h"
#include "convert/sceneGraph/oxSystemOsgS3dsLoader.h"
#include "convert/dted/oxSystemDtedLoader.h"
#include "convert/dted/oxSystemSdtedLoader.h"
#include "fuzz/support/oxFuzzSupport.h"
#include "geometry/elements/oxCircle.h"
#include "geometry/elements/oxGeomTriangle.h"
#include "geometry/elements/oxLine.h"
#include "geometry/elements/oxLineSegment.h"
#include "geometry/elements/oxPlane.h"
#include "geometry/elements/oxRectangle.h"
#include "geometry/elements/oxShapePointEvent.h"
#include "geometry/primitives/oxCapsule.h"
#include "geometry/primitives/oxSphere.h"
#include "geometry/spatial/oxGeneralForce.h"
#include "geometry/spatial/oxGeneralMotion.h"
#include "geometry/spatial/oxPlanarVector.h"
#include "geometry/spatial/oxSpatialMatrix.h"
#include "geometry/spatial/oxXmlOrientation.h"
#include "geometry/spatial/oxXmlVector.h"
#include "geometry/spatial/oxXmlVectorVector.h"
#include "grasping/decisionTree/oxGraspingDecisionTreeContainer.h"
#include "grasping/decisionTree/oxGraspingDecisionTreeFactory.h"
#include "grasping/oxHandGraspingModule.h"
#include "grasping/oxObjectGraspingModule.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "matrixUtilities/oxReArray.h"
#include "rendCore/window/oxRenderWindowParameters.h"
#include "sensCore/camera/oxCameraData.h"
#include "sensCore/camera/oxCameraDataFromFile.h"
#include "sensCore/camera/oxCameraInterfaceContainer.h"
#include "sensCore/files/oxEncodedImage.h"
#include "sensCore/files/oxRealImageConversionParameters.h"
#include "sensCore/files/oxSpatialGrid.h"
#include "sensCore/image/oxImage.h"
#include "sensCore/image/oxImageBlock.h"
#include "sensCore/image/oxImagePoint.h"
#include "sensCore/image/oxImageRectangle.h"
#include "sensCore/image/oxImageRegion.h"
#include "sensCore/image/oxPixel.h"
#include "sensCore/image/oxSensorData.h"
#include "sensCore/oxSensCoreLimits.h"
#include "sensCore/text/oxTextDescriptor.h"
#include "simulation/oxSystemSimulation.h"
#include "simulationStudy/modifications/oxLinkKinematicsModification.h"
#include "simulationStudy/modifications/oxRunTimeSimulationModificationVector.h"
#include "simulationStudy/modifications/oxSimulationModificationVector.h"
#include "simulationStudy/modifications/oxStateRandomModification.h"
#include "simulationStudy/modifications/oxSurfacePropertyModification.h"
#include "simulationStudy/modifications/oxSystemRandomModification.h"
#include "simulationStudy/paths/oxBoxEndEffectorPathGenerator.h"
#include "simulationStudy/studies/oxComprehensiveStudy.h"
#include "simulationStudy/studies/oxReachabilityStudy.h"
#include "tests/xml/oxXmlContainerTestKinds.h"
#include "visualization/oxColor.h"
#include "walking/oxEePlacementConverterVector.h"
#include "walking/oxPosContSystemWithConv.h"
#include "walking/oxTrajGeneratorVector.h"
#include "visualization/oxDisplayOptions.h"
#include "visualization/oxDisplayOptionsParameters.h"
#include "visualization/oxGuiObjectParameters.h"
#include "visualization/oxIntegerColor.h"
#include "visualization/oxJointLimitDisplayParameters.h"
#include "visualization/oxLight.h"
#include "visualization/oxLightParameters.h"
#include "visualization/oxPovParameters.h"
#include "visualization/oxRenderParameters.h"
#include "visualization/oxVisualizationParameters.h"
#include "xml/oxXmlBasicType.h"
#include "xml/oxXmlCompoundType.h"
#include "xml/oxXmlEnumType.h"
#include "xml/oxXmlMapType.h"
#include "xml/oxXmlPairType.h"
#include "xml/oxXmlSetType.h"
#include "xml/oxXmlVectorType.h"

namespace OxFuzz {

// Puts a plain name into the library's XML namespace. The catalogue's components and the root
// element both get their tokens here, so they share that namespace.
inline OxToken catalogueToken(char const* name) { return OxToken(OxXml::OxXmlNamespace + name); }

/// One member of each value and container template, as attributes and as
/// elements, so that one document reaches them all.
class OxFuzzCatalogue : public OxXmlCompoundType {
public:
  using Reals = OxXmlVectorType<OxXmlBasicType<double> >;
  using RealArray = OxXmlVectorType<OxXmlVectorType<OxXmlBasicType<double> > >;
  using Names = OxXmlVectorType<OxXmlBasicType<std::string> >;
  using RealMap = OxXmlMapType<OxXmlBasicType<std::string>, OxXmlBasicType<double> >;
  using NestedMap = OxXmlMapType<OxXmlBasicType<std::string>, RealMap>;
  using NamedCount = OxXmlPairType<OxXmlBasicType<std::string>, OxXmlBasicType<unsigned int> >;
  using Indices = OxXmlSetType<OxXmlBasicType<unsigned int> >;

  // flag, count and joint are written as attributes and the other members as child elements, as
  // registerComponents decides.
  OxXmlBasicType<bool> flag;
  OxXmlBasicType<int> count;
  OxXmlBasicType<unsigned char> small;
  OxXmlBasicType<double> real;
  OxXmlBasicType<std::string> label;
  OxXmlEnumType<unsigned int> joint;
  Reals reals;
  RealArray array;
  Names names;
  RealMap map;
  NestedMap nested;
  NamedCount pair;
  Indices indices;
  // The sample puts a box and a sphere in this one vector, unlike the vectors above, whose
  // elements share one class.
  OxTestShapeVector shapes;
  OxTestShapeHolder holder;

  void registerComponents() override {
    // The base class registers first, then this class hands over the addresses of its own members.
    // The registered pointers are valid only while this object lives, and a member left out here
    // takes no part in the document.
    OxXmlCompoundType::registerComponents();
    joint.setEnumString(0, "rotational");
    joint.setEnumString(1, "prismatic");
    registerAttributeComponent(catalogueToken("flag"), &flag);
    registerAttributeComponent(catalogueToken("count"), &count);
    registerAttributeComponent(catalogueToken("joint"), &joint);
    registerComponent(catalogueToken("small"), &small);
    registerComponent(catalogueToken("real"), &real);
    registerComponent(catalogueToken("label"), &label);
    registerComponent(catalogueToken("reals"), &reals);
    registerComponent(catalogueToken("array"), &array);
    registerComponent(catalogueToken("names"), &names);
    registerComponent(catalogueToken("map"), &map);
    registerComponent(catalogueToken("nested"), &nested);
    registerComponent(catalogueToken("pair"), &pair);
    registerComponent(catalogueToken("indices"), &indices);
    registerComponent(catalogueToken("shapes"), &shapes);
    registerComponent(catalogueToken("holder"), &holder);
  }
  OxXmlObject* clone() const override { return new OxFuzzCatalogue(*this); }
  OxXmlObject* newObject() const override { return new OxFuzzCatalogue; }
  bool selfTest() const override { return true; }
  bool equality(OxXmlObject const* other) const override {
    // Only the class is compared. dynamic_cast gives null for a null pointer or another class, so
    // both yield false, while two catalogues with different values count as equal. The target
    // compares written texts instead.
    return dynamic_cast<OxFuzzCatalogue const*>(other) != nullptr;
  }

  // Fills every member, so that a seed written from it reaches each component. Several values sit
  // far out in the range of their type or need care when written as text.
  static OxFuzzCatalogue sample() {
    OxFuzzCatalogue c;
    c.flag.setValue(true);
    c.count.setValue(-7);
    c.joint.setValue(1);
    c.small.setValue(200);
    c.real.setValue(0.1);
    // The characters < and & cannot stand as they are in XML text, so the writer has to escape
    // them and the reader has to restore them.
    c.label.setValue("a <label> & \"more\"");
    // 1e300 is a valid double but far beyond the range of a float, so a detour through float would
    // lose it.
    for (double v : {1.5, -2.0, 1e300}) c.reals.pushBack(OxXmlBasicType<double>(v));
    c.array.resize(2);
    // The rows must exist before they are indexed, hence the resize. The result is 1, 2, 3 in row
    // 0 and 2, 4, 6 in row 1, so swapped rows would show in the text.
    for (unsigned int i = 0; i < 2; ++i)
      for (double v : {1.0, 2.0, 3.0}) c.array[i].pushBack(OxXmlBasicType<double>(v * (i + 1)));
    for (char const* name : {"first", "second"}) c.names.pushBack(OxXmlBasicType<std::string>(name));
    c.map.add(OxXmlBasicType<std::string>("k"), OxXmlBasicType<double>(3.25));
    c.map.add(OxXmlBasicType<std::string>("l"), OxXmlBasicType<double>(-1));
    c.nested.add(OxXmlBasicType<std::string>("inner"), c.map);
    c.pair = NamedCount(OxXmlBasicType<std::string>("n"), OxXmlBasicType<unsigned int>(4));
    for (unsigned int i : {3u, 1u, 4u}) c.indices.add(OxXmlBasicType<unsigned int>(i));
    c.shapes.pushBack(OxTestBox(1.0));
    c.shapes.pushBack(OxTestSphere(0.5));
    c.holder.setElement(OxTestSphere(2.0));
    return c;
  }
};

// An entry is plain data built by brace initialisation, so the order of the fields matters. The
// name is a bare pointer and must point to text that outlives the table, as a literal does. An
// exerciser gets the object as the common base and casts it down with an unchecked static_cast, so
// it may only be given an object from its own entry.
struct XmlObjectKind {
  char const* name;
  // Returns a new default-constructed object on every call, owned by the caller; a round trip
  // needs a fresh one for its second read.
  std::function<std::unique_ptr<OxXmlObject>()> make;
  std::function<std::unique_ptr<OxXmlObject>()> sample;
  /// Optional: queries the read object the way its users do, for readers
  /// whose data later serve as indices.
  std::function<void(OxXmlObject&)> exercise = nullptr;
};

/// A read hand grasps a sphere, a capsule and a box, the third with an index
/// past the objects, and hands out every output.
inline void exerciseHandGrasp(OxHandGraspingModule& hand) {
  // Built once on the first call and const, so every read hand meets the same scene without paying
  // for the shapes again.
  static OxStatedSystem const scene = [] {
    OxStatedSystem s;
    s.addShapeAsManipulator(OxSphere(OxVector(0, 0, 0), 0.045, 3), OxCoordinateSystemTransformation(),
                            "sphere");
    s.addShapeAsManipulator(OxCapsule(OxLineSegment(OxVector(0, 0, 0), OxVector(0, 0, 0.2)), 0.03),
                            OxCoordinateSystemTransformation(), "capsule");
    return s;
  }();
  OxGraspDescriptor request;
  for (char const* type : {"fingertip", "newAlgorithm"}) {
    request.graspType = type;
    // Object 0 is the sphere and 1 the capsule; only two shapes were added, so 2 lies just past
    // them.
    for (unsigned int object = 0; object < 3; ++object) {
      // The result is not looked at: the outputs below are requested even after a refused grasp,
      // so a hand without one has to answer them too.
      hand.calculateGrasp(request, scene, object, scene, 0);
      bool changed = false;
      for (double progress : {0.0, 0.5, 1.0}) {
        hand.endEffectorSet(progress, changed);
        hand.endEffectorPositions(progress);
      }
      hand.endEffectorSetForForceControl();
      hand.endEffectorPositionsForForceControl();
      hand.graspForces();
    }
  }
}

/// The camera frame of a read point of view (which may hold any numbers, NaN
/// included), its inverse and a move along the view line.
inline void exercisePointOfView(OxPovParameters& pov) {
  // View and distance are both taken before the setter changes pov, so the object gets back values
  // that belong together.
  OxCoordinateSystemTransformation const view = pov.viewTransformation();
  double const distance = pov.viewDistance();
  pov.setFromViewTransformationAndDistance(view, distance);
  // The two calls cover both signs of the factor and both values of the flag. No result is
  // compared, since NaN would fail any equality test.
  pov.addDistanceFactor(0.5, true);
  pov.addDistanceFactor(-0.5, false);
}

/// Display options whose three flag tables have different shapes, as a
/// document may give them.
inline OxDisplayOptions displayOptionsSample() {
  OxDisplayOptions options;
  // The sizes come first, because the flags set below must lie inside them. Manipulator 0 gets 4
  // links and manipulator 1 gets 2, so flags (0, 3) and (1, 1) address the last link of each.
  options.setFlagsManipulatorSize(2);
  options.setFlagsLinkSize(0, 4);
  options.setFlagsLinkSize(1, 2);
  options.setEndDisplayFlag(0, 3);
  options.setCollisionDisplayFlag(1, 1);
  // This 1 by 1 table covers only the first link of the first manipulator. It replaces the joint
  // limit flags alone, which gives tables that disagree in size: 1 row here, 2 manipulators in the
  // others.
  OxDisplayFlagTable shortTable;
  shortTable.resize(1);
  shortTable[0].resize(1);
  shortTable[0][0] = true;
  options.setJointLimitDisplayFlagVec2D(shortTable);
  options.setCollisionDisplayOptionParas(OxDisplayOptionsParameters::testObject());
  options.setJointLimitDisplayOptionParas(OxJointLimitDisplayParameters::testObject());
  return options;
}

/// Asks for the highlight of every flag the end-effector table has, and one
/// past each row, at a time when every category with frequency 1 shows.
inline void exerciseDisplayOptions(OxDisplayOptions& options) {
  OxDisplayFlagTable const& table = options.endDisplayFlagVec2D();
  options.setTime(0.75);
  // The <= adds one index past the table, and the 64 caps both loops. With rows of 4 and 2 links
  // the queries are 5 for manipulator 0, 3 for manipulator 1 and 1 for the missing manipulator 2,
  // 9 in all.
  for (unsigned int m = 0; m <= table.size() && m < 64; ++m) {
    // The row past the end counts as 0 links, so table[m] is never read there and link 0 is still
    // asked for.
    unsigned int const links = m < table.size() ? table[m].size() : 0;
    for (unsigned int l = 0; l <= links && l < 64; ++l) {
      options.setManipIndex(m);
      options.setLinkIndex(l);
      float rgba[4] = {0, 0, 0, 0};
      options.getDisplayColor(rgba);
    }
  }
}

/// What velocity control asks of a set read from a document: its index lists
/// drive every stacking operation.
inline void exerciseEndEffectorSet(OxEndEffectorSet const& set) {
  unsigned int const rows = set.allDoc();
  // Each row has to be either hard or soft: with 6 hard and 3 soft rows, allDoc must be 9.
  if (set.hardDoc() + set.softDoc() != rows) fail("an end-effector set's hard and soft rows do not add up");
  if (set.allConstraintIndices().size() != set.size()) fail("an end-effector set lost track of its end-effectors");
  OxManipulatorEndEffectorVelocity velocity = set.allCompatibleZeroVelocity();
  if (velocity.doc() != rows) fail("an end-effector set's zero velocity does not fit its rows");
  // The column gets exactly the row count that the velocity was just checked for, so
  // setAllVelocityFromColumn receives two arguments of matching size.
  OxReArray column;
  column.setToZeros(rows, 1);
  set.setAllVelocityFromColumn(velocity, column);
  OxReArray weights;
  set.getAllErrorWeights(weights);
  set.relativeLinkData(set.size());
}

/// Plays a path read from a document forward, once straight and once
/// repeating, as the viewer plays path files.
template <class Path, class Out, class Query>
void playPath(Path& path, Query query) {
  Out out;
  for (bool repeat : {false, true}) {
    path.setRepeatPath(repeat);
    // -1 lies before the start, 1e3 lies past the end of any path shorter than that, and the rest
    // fall on small times. The same list runs with repeating off and on, so both ways of treating
    // a time beyond the path are reached.
    for (double t : {-1.0, 0.0, 0.25, 0.5, 1.0, 2.5, 1e3}) query(path, t, out);
  }
}

/// Every byte and bit that the sizes of read sensor data claim, through the
/// accessors and the pointers.
inline void exerciseSensorData(OxSensorData& data) {
  // Adds up every byte read below, and the final test uses it, so the reads have a result that
  // matters and cannot be dropped as unused.
  unsigned int sum = 0;
  unsigned char const* const bytes = data.multibytePointer();
  // The claimed size alone bounds this loop, as it does the next one. A claim larger than the
  // array would make it read past the end, which a memory checker reports.
  for (unsigned int k = 0; k < data.multibyteArraySize(); ++k) sum += bytes[k];
  unsigned char const* const bits = data.subbytePointer();
  for (unsigned int k = 0; k < data.subbyteArraySize(); ++k) sum += bits[k];
  // The <= asks for one value past the last, which the accessors have to answer without reading
  // outside the data; the 64 keeps large images cheap.
  for (unsigned int i = 0; i <= data.numValues() && i < 64; ++i) {
    sum += data.multibyteValue(i, 0);
    sum += data.subbyteBit(i, 0);
  }
  std::vector<double> values;
  // copyDataTo has to give one double for each byte of the multibyte array.
  data.copyDataTo(values);
  if (values.size() != data.multibyteArraySize() || sum == 0xffffffffu)
    fail("sensor data lost bytes its sizes claim");
}

/// A read image: every byte, its flipped round trip, a cut of its far corner
/// and its RGB form.
inline void exerciseImage(OxImage& image) {
  exerciseSensorData(image);
  if (image.copyFromOrToFlipped(false)) {
    // The copy is taken after the first call and before the second, and the tolerance of 0 allows
    // no pixel to differ afterwards.
    OxImage before = image;
    image.copyFromFlippedIfNeeded();
    if (!image.approxEq(before, 0)) fail("an image's flipped round trip changed it");
  }
  // Width and height must be nonzero: the block's far corner subtracts 1 from each, which on 0
  // would give a coordinate outside the image.
  if (image.imageWidth() > 0 && image.imageHeight() > 0) {
    OxImage part;
    // Both corners belong to the block. An image of 5 by 4 pixels gives (2, 2) to (4, 3), a part
    // of 3 by 2, and one of 1 by 1 gives (0, 0) twice, which is still one pixel.
    OxImageBlock const farQuarter(OxPixel(image.imageWidth() / 2, image.imageHeight() / 2),
                                  OxPixel(image.imageWidth() - 1, image.imageHeight() - 1));
    if (!image.getSubimage(farQuarter, part)) fail("an image refused a block it contains");
    image.setSubimage(OxPixel(0, 0), part);
  }
  // An image without bytes may claim billions of pixels: the conversion
  // refuses what its RGB form would take beyond the caps.
  bool const fits = std::uint64_t(image.numValues()) * 3 <= OxSensCoreLimits::maxPixelBytes();
  // The two must agree both ways: refusing an image that fits fails as much as converting one that
  // does not. With a cap of 16,777,216 bytes, 5,592,405 values fit with 16,777,215 bytes and one
  // more does not. The multiplication is done in 64 bits, since 2,000,000,000 values times 3 would
  // wrap in 32.
  if (image.convertSelfToRGB() != fits) fail("the RGB conversion ignored the image caps");
  if (fits) exerciseSensorData(image);
}

template <class T>
XmlObjectKind kindOf(char const* name) {
  // T needs a default constructor, a copy constructor and a static testObject. exercise keeps its
  // null default, so a class whose read values need to be queried has to have an entry of its own.
  return {name, [] { return std::unique_ptr<OxXmlObject>(new T()); },
          [] { return std::unique_ptr<OxXmlObject>(new T(T::testObject())); }};
}

// The position is the kind's number: a first byte of 0x01 picks "transformation", and 0x81 picks
// it too, with the compressed entry point. Inserting an entry moves all later ones, so seeds made
// earlier then pick other classes. Only seven bits select, so an entry beyond the 128th could not
// be reached.
inline std::vector<XmlObjectKind> const& xmlObjectKinds() {
  static std::vector<XmlObjectKind> const kinds = {
      {"catalogue", [] { return std::unique_ptr<OxXmlObject>(new OxFuzzCatalogue()); },
       [] { return std::unique_ptr<OxXmlObject>(new OxFuzzCatalogue(OxFuzzCatalogue::sample())); }},
      kindOf<OxCoordinateSystemTransformation>("transformation"),
      {"vectorList", [] { return std::unique_ptr<OxXmlObject>(new OxXmlVectorVector()); },
       [] { return std::unique_ptr<OxXmlObject>(new OxXmlVectorVector(3, OxVector(1, -2, 0.5))); }},
      {"realArray", [] { return std::unique_ptr<OxXmlObject>(new OxFuzzCatalogue::RealArray()); },
       [] {
         return std::unique_ptr<OxXmlObject>(new OxFuzzCatalogue::RealArray(OxFuzzCatalogue::sample().array));
       }},
      {"shapeVector", [] { return std::unique_ptr<OxXmlObject>(new OxTestShapeVector()); },
       [] { return std::unique_ptr<OxXmlObject>(new OxTestShapeVector(OxFuzzCatalogue::sample().shapes)); }},
      {"shapeHolder", [] { return std::unique_ptr<OxXmlObject>(new OxTestShapeHolder()); },
       [] { return std::unique_ptr<OxXmlObject>(new OxTestShapeHolder(OxFuzzCatalogue::sample().holder)); }},
      kindOf<OxLine>("line"),
      kindOf<OxLineSegment>("lineSegment"),
      kindOf<OxPlane>("plane"),
      kindOf<OxRectangle>("rectangle"),
      kindOf<OxGeomTriangle>("triangle"),
      kindOf<OxCircle>("circle"),
      kindOf<OxShapePointEvent>("shapePointEvent"),
      kindOf<OxXmlVector>("vector"),
      kindOf<OxXmlOrientation>("orientation"),
      kindOf<OxGeneralMotion>("motion"),
      kindOf<OxGeneralForce>("force"),
      kindOf<OxSpatialMatrix>("spatialMatrix"),
      kindOf<OxPlanarVector>("planarVector"),
      kindOf<OxColor>("color"),
      kindOf<OxIntegerColor>("integerColor"),
      {"povParameters", [] { return std::unique_ptr<OxXmlObject>(new OxPovParameters()); },
       [] { return std::unique_ptr<OxXmlObject>(new OxPovParameters(OxPovParameters::testObject())); },
       [](OxXmlObject& object) { exercisePointOfView(static_cast<OxPovParameters&>(object)); }},
      kindOf<OxLight>("light"),
      kindOf<OxLightParameters>("lightParameters"),
      kindOf<OxRenderParameters>("renderParameters"),
      kindOf<OxGUIObjectParameters>("guiObjectParameters"),
      kindOf<OxDisplayOptionsParameters>("displayOptionsParameters"),
      kindOf<OxJointLimitDisplayParameters>("jointLimitDisplayParameters"),
      {"displayOptions", [] { return std::unique_ptr<OxXmlObject>(new OxDisplayOptions()); },
       [] { return std::unique_ptr<OxXmlObject>(new OxDisplayOptions(displayOptionsSample())); },
       [](OxXmlObject& object) { exerciseDisplayOptions(static_cast<OxDisplayOptions&>(object)); }},
      {"visualizationParameters",
       [] { return std::unique_ptr<OxXmlObject>(new OxVisualizationParameters()); },
       [] {
         OxVisualizationParameters p = OxVisualizationParameters::testObject();
         // Replaces the test object's display options with the ones whose tables differ in shape,
         // so this kind covers them nested in a larger document.
         p.setDisplayOptions(displayOptionsSample());
         return std::unique_ptr<OxXmlObject>(new OxVisualizationParameters(p));
       },
       [](OxXmlObject& object) {
         // The exerciser sets time and indices, so it works on a copy and leaves the read
         // parameters as they were.
         OxDisplayOptions options = static_cast<OxVisualizationParameters&>(object).displayOptions();
         exerciseDisplayOptions(options);
       }},
      kindOf<OxEndEffectorVector>("endEffectorVector"),
      {"endEffectorSet", [] { return std::unique_ptr<OxXmlObject>(new OxEndEffectorSet()); },
       [] { return std::unique_ptr<OxXmlObject>(new OxEndEffectorSet(OxEndEffectorSet::testObject())); },
       [](OxXmlObject& object) { exerciseEndEffectorSet(static_cast<OxEndEffectorSet&>(object)); }},
      kindOf<OxDesiredForce>("desiredForce"),
      kindOf<OxForceControllerParameters>("forceControllerParameters"),
      kindOf<OxSensorProcessorContainer>("sensorProcessorContainer"),
      {"forceControlSystem", [] { return std::unique_ptr<OxXmlObject>(new OxForceControlSystem()); },
       [] { return std::unique_ptr<OxXmlObject>(new OxForceControlSystem(OxForceControlSystem::testObject())); },
       [](OxXmlObject& object) {
         // The tables are built from what was read; a step without a stated
         // system must refuse, not index them.
         auto& system = static_cast<OxForceControlSystem&>(object);
         system.init();
         // The position control system passed in is default-constructed, and nothing the call
         // gives back is checked: it only has to return.
         system.calculatePlacementVector(OxPositionControlSystem(), 0.01);
       }},
      {"statePath", [] { return std::unique_ptr<OxXmlObject>(new OxStatePath()); },
       [] { return std::unique_ptr<OxXmlObject>(new OxStatePath(OxStatePath::testObject())); },
       [](OxXmlObject& object) {
         playPath<OxStatePath, OxManipulatorSystemState>(
             static_cast<OxStatePath&>(object), [](OxStatePath& p, double t, OxManipulatorSystemState& out) {
               p.getState(t, out, OxStatePath::LINEAR_INTERPOLATION);
             });
       }},
      {"guideFramePath", [] { return std::unique_ptr<OxXmlObject>(new OxGuideFramePath()); },
       [] { return std::unique_ptr<OxXmlObject>(new OxGuideFramePath(OxGuideFramePath::testObject())); },
       [](OxXmlObject& object) {
         playPath<OxGuideFramePath, OxGuideFramePath::Placements>(
             static_cast<OxGuideFramePath&>(object),
             [](OxGuideFramePath& p, double t, OxGuideFramePath::Placements& out) {
               p.getFrameVec(t, out, OxGuideFramePath::LINEAR_INTERPOLATION);
               // The second mode writes into the same out, so at each time both ways of sampling
               // run in turn over one result.
               p.getFrameVec(t, out, OxGuideFramePath::NEAREST_SAMPLE);
             });
       }},
      {"positionControlContainer", [] { return std::unique_ptr<OxXmlObject>(new OxPositionControlContainer()); },
       [] {
         OxPositionControlContainer container;
         // The container holds one control system of a class chosen at run time; the sample's
         // class is only one of those a document may name.
         container.setElement(OxPositionControlSystemWithAcceleration::testObject());
         return std::unique_ptr<OxXmlObject>(new OxPositionControlContainer(container));
       },
       [](OxXmlObject& object) {
         // Whatever kind was read, a step without a stated system must refuse.
         OxManipulatorSystemState state;
         static_cast<OxPositionControlContainer&>(object).calculateState(0.01, state);
       }},
      kindOf<OxObjectGraspingModule>("objectGraspingModule"),
      {"graspingDecisionTree",
       [] { return std::unique_ptr<OxXmlObject>(new OxGraspingDecisionTreeContainer()); },
       [] {
         return std::unique_ptr<OxXmlObject>(
             new OxGraspingDecisionTreeContainer(OxGraspingDecisionTreeFactory::halvikHandGraspingTree()));
       },
       [](OxXmlObject& object) {
         OxHandGraspingModule hand;
         // A tree alone has no grasp to calculate, so it is put into a default hand, and the same
         // queries run as for a hand read whole.
         hand.setDecisionTree(static_cast<OxGraspingDecisionTreeContainer&>(object));
         exerciseHandGrasp(hand);
       }},
      {"handGraspingModule", [] { return std::unique_ptr<OxXmlObject>(new OxHandGraspingModule()); },
       [] {
         return std::unique_ptr<OxXmlObject>(new OxHandGraspingModule(OxHandGraspingModule::testObject()));
       },
       [](OxXmlObject& object) { exerciseHandGrasp(static_cast<OxHandGraspingModule&>(object)); }},
      {"simulationModificationVector",
       [] { return std::unique_ptr<OxXmlObject>(new OxSimulationModificationVector()); },
       [] {
         OxSimulationModificationVector modifications = OxSimulationModificationVector::testObject();
         // Four more classes join the test object's elements, so one document holds a mixed vector
         // and the empty simulation below meets each of them.
         modifications.pushBack(OxLinkKinematicsModification::testObject());
         modifications.pushBack(OxStateRandomModification::testObject());
         modifications.pushBack(OxSurfacePropertyModification::testObject());
         modifications.pushBack(OxSystemRandomModification::testObject());
         return std::unique_ptr<OxXmlObject>(new OxSimulationModificationVector(modifications));
       },
       [](OxXmlObject& object) {
         // Indices read from the document address nothing in an empty
         // simulation: every element must refuse, not index.
         OxSystemSimulation simulation;
         static_cast<OxSimulationModificationVector&>(object).modifySimulation(simulation);
       }},
      {"runTimeSimulationModificationVector",
       [] { return std::unique_ptr<OxXmlObject>(new OxRunTimeSimulationModificationVector()); },
       [] {
         return std::unique_ptr<OxXmlObject>(
             new OxRunTimeSimulationModificationVector(OxRunTimeSimulationModificationVector::testObject()));
       },
       [](OxXmlObject& object) {
         OxSystemSimulation simulation;
         auto& modifications = static_cast<OxRunTimeSimulationModificationVector&>(object);
         // One simulation serves all three times, so a later call meets whatever the earlier ones
         // left in it.
         for (double t : {0.0, 1.0, 1e9}) modifications.modifySimulation(t, simulation);
       }},
      {"boxEndEffectorPathGenerator",
       [] { return std::unique_ptr<OxXmlObject>(new OxBoxEndEffectorPathGenerator()); },
       [] {
         return std::unique_ptr<OxXmlObject>(
             new OxBoxEndEffectorPathGenerator(OxBoxEndEffectorPathGenerator::testObject()));
       },
       [](OxXmlObject& object) {
         // Extents, resolutions and ranges from the document decide the size.
         OxBoxEndEffectorPathGenerator::Times times;
         OxBoxEndEffectorPathGenerator::Path path;
         static_cast<OxBoxEndEffectorPathGenerator&>(object).generateSimulationTimesAndEndEffectorPath(times, path);
       }},
      {"trajectoryGeneratorVector", [] { return std::unique_ptr<OxXmlObject>(new OxTrajectoryGeneratorVector()); },
       [] {
         return std::unique_ptr<OxXmlObject>(new OxTrajectoryGeneratorVector(OxTrajectoryGeneratorVector::testObject()));
       },
       [](OxXmlObject& object) {
         // Whatever the generators read, a trajectory stays bounded.
         auto& generators = static_cast<OxTrajectoryGeneratorVector&>(object);
         OxBaseTrajectoryGenerator::Samples samples;
         // Start, end and the two numbers are fixed, so a trajectory that grows too long can only
         // owe it to what the generator read.
         OxCoordinateSystemTransformation const start, end(OxVector(1.0, 0.0, 0.0));
         for (unsigned int i = 0; i < generators.size(); ++i)
           generators[i].generateTrajectory(start, end, 1.0, 0.01, samples);
       }},
      kindOf<OxEndEffectorPlacementConverterVector>("endEffectorPlacementConverterVector"),
      {"walkingPositionControlContainer",
       [] { return std::unique_ptr<OxXmlObject>(new OxPositionControlContainer()); },
       [] {
         OxPositionControlContainer container;
         // Only the sample differs from the positionControlContainer entry: the same container
         // class is read, but the seed starts from the system with a converter.
         container.setElement(OxPositionControlSystemWithConverter::testObject());
         return std::unique_ptr<OxXmlObject>(new OxPositionControlContainer(container));
       },
       [](OxXmlObject& object) {
         OxManipulatorSystemState state;
         static_cast<OxPositionControlContainer&>(object).calculateState(0.01, state);
       }},
      // Studies are read and written only: their runs take as many steps as
      // the document's times and intervals ask for.
      kindOf<OxBasicStudyVector>("basicStudyVector"),
      kindOf<OxReachabilityStudy>("reachabilityStudy"),
      kindOf<OxComprehensiveStudy>("comprehensiveStudy"),
      // The image core; its pixel arrays are sized by the document, within
      // the caps the target lowers.
      {"sensorData", [] { return std::unique_ptr<OxXmlObject>(new OxSensorData()); },
       [] { return std::unique_ptr<OxXmlObject>(new OxSensorData(OxSensorData::testObject())); },
       [](OxXmlObject& object) { exerciseSensorData(static_cast<OxSensorData&>(object)); }},
      {"image", [] { return std::unique_ptr<OxXmlObject>(new OxImage()); },
       [] { return std::unique_ptr<OxXmlObject>(new OxImage(OxImage::testObject())); },
       [](OxXmlObject& object) { exerciseImage(static_cast<OxImage&>(object)); }},
      kindOf<OxPixel>("pixel"),
      kindOf<OxImagePoint>("imagePoint"),
      kindOf<OxImageBlock>("imageBlock"),
      kindOf<OxImageRectangle>("imageRectangle"),
      kindOf<OxImageRegion>("imageRegion"),
      // Images as Base64 text of BMP or JPEG bytes, decoded when read.
      {"encodedImageBmp", [] { return std::unique_ptr<OxXmlObject>(new OxEncodedImage()); },
       [] { return std::unique_ptr<OxXmlObject>(new OxEncodedImage(OxEncodedImage::testObjectBmp())); },
       [](OxXmlObject& object) { exerciseImage(static_cast<OxImage&>(object)); }},
      {"encodedImageJpeg", [] { return std::unique_ptr<OxXmlObject>(new OxEncodedImage()); },
       [] { return std::unique_ptr<OxXmlObject>(new OxEncodedImage(OxEncodedImage::testObjectJpegComp())); },
       [](OxXmlObject& object) { exerciseImage(static_cast<OxImage&>(object)); }},
      kindOf<OxRealImageConversionParameters>("realImageConversionParameters"),
      {"spatialGrid", [] { return std::unique_ptr<OxXmlObject>(new OxSpatialGrid()); },
       [] { return std::unique_ptr<OxXmlObject>(new OxSpatialGrid(OxSpatialGrid::testObject())); },
       [](OxXmlObject& object) {
         OxSpatialGrid const& grid = static_cast<OxSpatialGrid&>(object);
         OxRealImageConversionParameters parameters;
         // The grid derives the parameters from its own content and createImage then uses them, so
         // they must be filled first.
         grid.constructConversionParameters(parameters);
         OxImage image;
         grid.createImage(parameters, image);
         exerciseImage(image);
       }},
      // The scene-graph loaders' documents (empty elements; nothing is loaded).
      kindOf<OxSystemOsgLoader>("systemOsgLoader"),
      kindOf<OxSystemOsgS3dsLoader>("systemOsgS3dsLoader"),
      // Terrain loaders: only the loader base's members are written.
      kindOf<OxSystemDtedLoader>("systemDtedLoader"),
      kindOf<OxSystemSdtedLoader>("systemSdtedLoader"),
      kindOf<OxTextDescriptor>("textDescriptor"),
      kindOf<OxCameraData>("cameraData"),
      kindOf<OxCameraDataFromFile>("cameraDataFromFile"),
      kindOf<OxCameraInterfaceContainer>("cameraInterfaceContainer"),
      kindOf<OxRenderWindowParameters>("renderWindowParameters"),
  };
  return kinds;
}

/// The root element every kind is written under.
inline OxToken const& xmlObjectRoot() {
  // Seeds and reads have to agree on this root; the static makes each call return the same token.
  static OxToken const root = catalogueToken("sample");
  return root;
}

}  // namespace OxFuzz

#endif
