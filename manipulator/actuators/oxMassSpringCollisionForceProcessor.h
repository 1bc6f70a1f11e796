#ifndef OX_MANIPULATOR_OXMASSSPRINGCOLLISIONFORCEPROCESSOR_H
#define OX_MANIPULATOR_OXMASSSPRINGCOLLISIONFORCEPROCESSOR_H

#include <cstdint>
#include <optional>
#include <string>

#include "foundCore/oxOrientation.h"
#include "foundCore/oxVector.h"
#include "geometry/spatial/oxGeneralForce.h"
#include "geometry/spatial/oxGeneralMotion.h"
#include "manipulator/actuators/oxBaseCollisionForceProcessor.h"
#include "manipulator/actuators/oxContactRegion.h"
#include "manipulator/actuators/oxContactTwist.h"
#include "manipulator/actuators/oxDissipativeForceInput.h"
#include "manipulator/actuators/oxDissipativeForceOutput.h"
#include "manipulator/actuators/oxShapeCollisionEvent.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "manipulator/state/oxExternalForceDescription.h"
#include "xml/oxXmlBasicType.h"

class OxDataMap;
class OxManipulatorActivePositionState;
class OxManipulatorActiveState;
class OxManipulatorLink;
class OxShape;
class OxShapeProximityData;
class OxShapeStateCacheKey;

/// The mass-spring contact model. Two bodies that interpenetrate by |delta|
/// along the unit normal n (system axes, from body 1 towards body 2) are
/// pushed apart by a spring k |delta|^e and a damper c on the approach
/// speed, never pulled together. The same law spread over an estimated
/// contact patch gives a torsional response, blended in with the weight
/// torsionalRepulsionContributionFactor times the patches' alignment.
/// With useFriction on, the friction model of the held container adds
/// friction; the stick state of each shape pair lives in its proximity data.
///
/// k, c and e of a contact come from the two surfaces' property maps
/// ("oxSurfaceTensionSpringConstant", "oxSurfaceTensionDamperConstant",
/// "oxSurfaceTensionSpringExponent"), each falling back to the processor's
/// default: k and c combine as two in series, e as the mean. A contact that
/// points to its shape pair's materials record takes k, c, e and the
/// friction coefficients from it while the pair's materials stay the same,
/// and resolves them into it otherwise.
///
/// Wrenches named P (repulsion), Q (friction) and G (patch) are about the
/// origin of the body's primary frame in primary-frame axes.
///
/// The two contact regions, the friction input and output records, the two
/// collision events, the force description and the bodies' repulsion,
/// friction and summed wrenches are work space of this object: every member
/// that a contact uses is set anew for each contact. So one object serves
/// one simulation at a time; copies start with work space of their own.
class OxMassSpringCollisionForceProcessor : public OxBaseCollisionForceProcessor {
public:
  OxMassSpringCollisionForceProcessor() = default;
  OxMassSpringCollisionForceProcessor(OxMassSpringCollisionForceProcessor const& other);
  OxMassSpringCollisionForceProcessor& operator=(OxMassSpringCollisionForceProcessor const& other);
  ~OxMassSpringCollisionForceProcessor() override;

  bool operator==(OxMassSpringCollisionForceProcessor const& other) const;
  bool operator!=(OxMassSpringCollisionForceProcessor const& other) const { return !(*this == other); }

  OxXmlObject* clone() const override;
  bool selfTest() const override;
  bool xmlInit() override;
  bool read(OxXmlReader& reader) override;
  bool write(OxXmlWriter& writer) const override;
  bool equality(OxXmlObject const* other) const override;
  OxXmlObject* newObject() const override;
  void registerComponents() override;
  OxToken token() const override { return classToken(); }

  /// One contact: the contact and friction wrenches of both links, re-expressed
  /// in each link's DH frame and added to its external force (unless a shape
  /// bypasses dynamics), a shape collision event per body, the external
  /// force descriptions (forces summed, application point the
  /// force-weighted mean of the contacts' points) and the pair's proximity
  /// data marked valid. A contact without both links, both shapes, its
  /// proximity data, the bodies' active states or their external-force
  /// entries is skipped after a message: nothing is recorded for it.
  /// Always true.
  bool process(OxCollisionDescriptor const& contact, OxSystemActiveState& state,
               OxXmlVectorType<OxManipulatorExternalForce>& externalForces,
               double const& time) const override;

  virtual bool useFriction() const { return m_useFriction.value(); }
  virtual void setUseFriction(bool on) { m_useFriction.value() = on; }
  virtual double torsionalRepulsionContributionFactor() const { return m_torsionalFactor.value(); }
  virtual void setTorsionalRepulsionContributionFactor(double f) { m_torsionalFactor.value() = f; }
  virtual double defaultSpringExponent() const { return m_defaultSpringExponent.value(); }
  virtual void setDefaultSpringExponent(double const& e) { m_defaultSpringExponent.value() = e; }
  virtual double defaultSpringConstant() const { return m_defaultSpringConstant.value(); }
  virtual void setDefaultSpringConstant(double const& k) { m_defaultSpringConstant.value() = k; }
  virtual double defaultDamperConstant() const { return m_defaultDamperConstant.value(); }
  virtual void setDefaultDamperConstant(double const& c) { m_defaultDamperConstant.value() = c; }

  /// Adds f = R^-1 force (R the link's primary orientation in system) and
  /// point x f to `accumulated` and stores them with the point in `event`.
  virtual bool applyForceToLink(OxManipulatorLink const& link, OxManipulatorActivePositionState& position,
                                OxVector const& point, OxVector const& force, OxGeneralForce& accumulated,
                                OxShapeCollisionEvent& event) const;
  /// The contact patch of each body (frame in its primary frame, moments)
  /// from the pair's recorded penetration points: up to four distinct points
  /// per body. A body without points keeps its region. Always true.
  virtual bool estimateContactSurface(OxVector const& n, OxCoordinateSystemTransformation const& T_1,
                                      OxCoordinateSystemTransformation const& T_2, OxShapeProximityData& data,
                                      OxContactRegion& region_1, OxContactRegion& region_2) const;
  /// The normal force N (system axes) and the repulsion wrenches; the outputs
  /// stay untouched without both links or without penetration. Always true.
  virtual bool computeRepulsionForce(OxCollisionDescriptor const& contact, OxShapeStateCacheKey const& key_1,
                                     OxShapeStateCacheKey const& key_2, OxContactRegion const& region_1,
                                     OxContactRegion const& region_2, OxSystemActiveState& state, OxVector& N,
                                     OxGeneralForce& P_1, OxGeneralForce& P_2) const;
  /// The friction wrenches from the held friction model, reading and updating
  /// the stick state in `data`. No friction without a model or both links.
  /// Always true; `time` is not used.
  virtual bool computeFrictionForce(OxCollisionDescriptor const& contact, OxShapeStateCacheKey const& key_1,
                                    OxShapeStateCacheKey const& key_2, double const& time, OxVector const& N,
                                    OxSystemActiveState& state, OxShapeProximityData& data,
                                    OxGeneralForce& Q_1, OxGeneralForce& Q_2) const;
  /// The material at a point of the shape; "metal" without a shape.
  virtual std::string const& impactedSurfaceType(OxShape const* shape, unsigned int const& pointIndex) const;
  /// Eigen-decomposition of [[a, c], [c, b]]: lambda1 >= lambda2, and
  /// (cosine, sine) the unit eigenvector of lambda1 ((1, 0) when they are
  /// equal).
  virtual void calculatePrincipalMoments(double const& a, double const& b, double const& c, double& cosine,
                                         double& sine, double& lambda1, double& lambda2) const;

  /// The surface property map of `surfaceType` from the link's shape, else
  /// from the link's own property sets. The point index is not consulted.
  bool lookupSurfaceProperty(OxManipulatorLink const& link, unsigned int const& shapeIndex,
                             unsigned int const& pointIndex, std::string const& surfaceType,
                             OxDataMap const*& out) const;
  /// k_1 k_2 / (k_1 + k_2) with the guard against a zero sum.
  double getSpringConstant(OxDataMap const*& map_1, OxDataMap const*& map_2) const;
  /// c_1 c_2 / (c_1 + c_2); exactly 0 when the sum is 0.
  double getDamperConstant(OxDataMap const*& map_1, OxDataMap const*& map_2) const;
  /// (e_1 + e_2) / 2.
  double getSpringExponent(OxDataMap const*& map_1, OxDataMap const*& map_2) const;
  /// out = -k |depth|^e n.
  bool computeSpringForceResponse(OxVector const& n, double const& depth, double const& k, double const& e,
                                  OxVector& out) const;
  /// out = c ((relative contact velocity of body 1 to body 2) . n) n, the
  /// velocity and the normal compared in the same axes; n in system axes,
  /// r_2 the contact point in primary frame 2.
  bool computeDamperForceResponse(OxVector const& n, OxGeneralMotion const& v_1, OxGeneralMotion const& v_2,
                                  OxCoordinateSystemTransformation const& T_1,
                                  OxCoordinateSystemTransformation const& T_2, OxVector const& r_2,
                                  double const& c, OxVector& out) const;
  /// The patch response: eight points of the smaller patch pressed into the
  /// other patch's plane with the spring and damper; G_1, G_2 the wrenches
  /// and w the alignment weight (0 when the patches do not face). Always true.
  bool computeTorsionalForceResponse(OxVector const& n, OxContactRegion const& region_1,
                                     OxContactRegion const& region_2, double const& k, double const& c,
                                     OxGeneralMotion const& v_1, OxGeneralMotion const& v_2,
                                     OxCoordinateSystemTransformation const& T_1,
                                     OxCoordinateSystemTransformation const& T_2, OxGeneralForce& G_1,
                                     OxGeneralForce& G_2, double& w) const;

  static OxToken const& classToken();
  static OxXmlObject* creator() { return new OxMassSpringCollisionForceProcessor(); }
  static OxMassSpringCollisionForceProcessor nullObject() { return OxMassSpringCollisionForceProcessor(); }
  /// A default processor holding the friction model's test object.
  static OxMassSpringCollisionForceProcessor testObject();

  /// The material of a body without a shape at hand.
  static std::string const m_theDefualtMaterialType;

private:
  /// estimateContactSurface's patches. A body without points keeps its
  /// region, or gets the default region when `resetEmpty`.
  void estimatePatches(OxVector const& n, OxCoordinateSystemTransformation const& T_1,
                       OxCoordinateSystemTransformation const& T_2, OxShapeProximityData& data,
                       OxContactRegion& region_1, OxContactRegion& region_2, bool resetEmpty) const;
  /// What a default region holds.
  static void resetRegion(OxContactRegion& region);

  OxXmlBasicType<bool> m_useFriction{false};
  OxXmlBasicType<double> m_torsionalFactor{0.5};
  OxXmlBasicType<double> m_defaultSpringConstant{10000.0};
  OxXmlBasicType<double> m_defaultDamperConstant{10.0};
  OxXmlBasicType<double> m_defaultSpringExponent{1.0};
  // Kept from contact to contact: building and destroying these records
  // cost more than setting their members.
  mutable OxDissipativeForceInput m_frictionInput;
  mutable OxDissipativeForceOutput m_frictionOutput;
  mutable OxContactRegion m_regions[2];
  mutable OxShapeCollisionEvent m_events[2];
  mutable OxExternalForceDescription m_description;
  mutable OxGeneralForce m_repulsion[2];
  mutable OxGeneralForce m_friction[2];
  mutable OxGeneralForce m_wrenches[2];
  /// One-point patch frames by their normal's bits: a resting contact meets
  /// the same normal step after step, and its frame costs a normalisation
  /// and a matrix-to-quaternion conversion. A normal takes the slot its bits
  /// hash to, replacing the one there.
  struct PointPatchFrame {
    std::uint64_t normalBits[3] = {0u, 0u, 0u};
    OxOrientation frame;
    bool kept = false;
  };
  static unsigned int const PointPatchFrameSlots = 16;
  mutable PointPatchFrame m_pointPatchFrames[PointPatchFrameSlots];
  /// What the repulsion of the contact in hand leaves its friction: the two
  /// primary frames it read and the placements derived from them, the
  /// contact's motion derived with them, the bodies' materials (the shapes'
  /// own names, null until named), and whether it selected the pair's
  /// materials record for them.
  struct ContactScratch {
    /// What process() looked up for the contact it hands the repulsion: its
    /// shapes, active states and primary frames, for that contact, state
    /// and keys (the objects themselves) only.
    struct LookedUp {
      OxCollisionDescriptor const* contact = nullptr;
      OxSystemActiveState const* state = nullptr;
      OxShapeStateCacheKey const* key_1 = nullptr;
      OxShapeStateCacheKey const* key_2 = nullptr;
      OxShape const* shapes[2] = {nullptr, nullptr};
      OxManipulatorActiveState* states[2] = {nullptr, nullptr};
      OxCoordinateSystemTransformation const* frames[2] = {nullptr, nullptr};
    } lookedUp;
    OxCoordinateSystemTransformation const* primaryFrames[2] = {nullptr, nullptr};
    std::optional<OxContactTwist::FramePair> frames;
    std::optional<OxContactTwist::ContactMotion> motion;
    std::string const* materials[2] = {nullptr, nullptr};
    bool materialsSelected = false;

    /// Drops what the repulsion of the last contact left.
    void forgetRepulsion() {
      primaryFrames[0] = primaryFrames[1] = nullptr;
      frames.reset();
      motion.reset();
      materials[0] = materials[1] = nullptr;
      materialsSelected = false;
    }
  };
  // Work space like the members above: setting what a contact reads costs
  // less than building it afresh.
  mutable ContactScratch m_contactScratch;
  // Offered by process() for the length of one contact, null otherwise.
  mutable ContactScratch* m_scratch = nullptr;
};

#endif
