#ifndef OX_SIMULATION_DEFORMATION_OXDEFORMATIONCONTACT_H
#define OX_SIMULATION_DEFORMATION_OXDEFORMATIONCONTACT_H

#include <string>

#include "foundCore/oxVector.h"
#include "xml/oxXmlVectorType.h"

class OxBasePhysicalExtent;
class OxColor;
class OxDataMap;
class OxDeformationProcessorInput;
class OxDeformationState;
class OxManipulatorLink;
class OxShape;
class OxShapeStateCacheKey;
class OxStatedSystem;
class OxSystemActiveState;

/// The steps that every deformation processor takes on a contact of shapes
/// A and B: finding the deformable working copies, the meshes, the surface
/// maps, the stiffnesses and the split of the gap between the two bodies.
namespace OxDeformationContact {

typedef OxXmlVectorType<OxDeformationState> DeformationStates;

/// Below this distance (m) two contact points count as one: there is no
/// direction to push along, and the contact is skipped rather than
/// dividing by the distance.
constexpr double theTinyGap = 1e-12;

/// What the opening steps of a contact found: the working copies (null
/// for a body that cannot deform), whether the pair has just touched, B's
/// contact point in A's frame, the gap from A's point to it, and the two
/// bodies' shares of that gap.
struct Opening {
  OxShape* defA = nullptr;
  OxShape* defB = nullptr;
  bool firstCollision = false;
  OxVector qB;
  OxVector dA;
  double dist = 0.0;
  double sA = 0.0;
  double sB = 0.0;
};

/// How a processor goes on after the opening steps.
enum class Next { Fail, Done, Deform };

/// The opening steps of every processor that splits a gap: manipulator
/// check (Fail), working copies, first contact, nothing deformable (Done),
/// contact geometry, the surface maps (Fail when one is missing and there
/// is no `fallback`), a tiny gap outside a restore (Done: nothing to push
/// along) and the split by stiffness (not on a restore).
Next open(OxDeformationProcessorInput const& input, OxSystemActiveState& activeState, DeformationStates& states,
          char const* owner, OxDataMap const* fallback, Opening& out);

/// The stated system's deformation states, made its own before a processor
/// changes them, so that other holders of a copy (a rewind copy) keep their
/// meshes; the own states go on from the deformation reached so far.
/// Allocates only when the states were shared.
DeformationStates& ownDeformationStates(OxStatedSystem& statedSystem);

/// Both keys name a manipulator that has a deformation state.
bool manipulatorsInRange(OxDeformationProcessorInput const& input, DeformationStates const& states);
/// The working copy of the key's shape, null when it cannot deform.
OxShape* deformableShape(DeformationStates& states, OxShapeStateCacheKey const& key);
/// The model's own (undeformed) shape of the key.
OxShape const* originalShape(DeformationStates const& states, OxShapeStateCacheKey const& key);
/// The pair has just come into contact; false when the proximity database
/// holds no record for it.
bool firstCollision(OxSystemActiveState& activeState, OxShapeStateCacheKey const& a,
                    OxShapeStateCacheKey const& b);
/// The model link of the key's deformation entry (the last entry for the
/// base, -2); null without one.
OxManipulatorLink const* link(DeformationStates const& states, OxShapeStateCacheKey const& key);

/// The surface map of a contact: the material is `material` or, when the
/// link has a shape at `shapeIndex`, that shape's surface at the vertex;
/// the shape's own map first, then the link's lookup, then `fallback`.
/// False, with `map` null, when none holds it and `fallback` is null.
bool lookupSurface(OxManipulatorLink const* link, unsigned int shapeIndex, unsigned int vertexIndex,
                   std::string const& material, OxDataMap const* fallback, OxDataMap const*& map);
/// The map of the default processors' surface: colours, shininess and a
/// surface-tension spring constant of 800, built once.
OxDataMap const& defaultSurfaceMap();
/// The body's stiffness: "oxSurfaceTensionSpringConstant", failing that
/// "springConstant", failing that 1 (also without a map).
double stiffness(OxDataMap const* map);
/// The shares sA + sB = dist of the gap; the stiffer body takes the
/// smaller one, a body that cannot deform or is infinitely stiff none. A sum
/// kA + kB <= 0 or NaN, or two infinite constants, have no ratio: the shares
/// are equal and `owner` names the class in the message.
void splitGap(double dist, double kA, double kB, bool deformA, bool deformB, char const* owner, double& sA,
              double& sB);

/// The deformed and the undeformed mesh of a deformable shape; records the
/// key as the active state's modified shape. False (nothing recorded) when
/// `deformable` is null; the meshes may still be null.
bool meshes(OxShape* deformable, OxShape const* original, OxShapeStateCacheKey const& key,
            OxSystemActiveState& activeState, OxBasePhysicalExtent*& deformed,
            OxBasePhysicalExtent const*& rest);
/// Puts the mesh back at its rest vertices with no modified facets, and
/// clears its texture marking when `clearMarking` is set.
void restore(OxBasePhysicalExtent& deformed, OxBasePhysicalExtent const& rest, bool clearMarking);

/// Draws the texture marker of a contact on a triangle mesh: a line that
/// follows the contact, or with `cross` a small cross at it. `own` is the
/// mesh's contact point and `other` the other body's, both in the mesh's
/// frame. False for a mesh that is not a triangle mesh, or when the mesh
/// draws nothing (a new line only records its start).
bool markTexture(OxBasePhysicalExtent& deformed, OxBasePhysicalExtent const& rest, bool cross,
                 bool firstCollision, unsigned int vertex, OxVector const& own, OxVector const& other,
                 OxColor const& color, double thickness);
/// Marks the texture first when `mark` is set (and then leaves the
/// vertices at rest), then dents the mesh around `other` by `displacement`
/// within `radius`. False when marking or denting fails.
bool markAndDent(OxBasePhysicalExtent& deformed, OxBasePhysicalExtent const& rest, bool mark, bool cross,
                 bool firstCollision, unsigned int vertex, OxVector const& own, OxVector const& other,
                 double radius, OxVector const& displacement, OxColor const& color, double thickness);

/// Body B of a contact that is dented: on a release its meshes go back to
/// rest (markings cleared); otherwise it is marked when `mark` is set (a
/// line, or a cross with `cross`) and dented around A's contact point seen
/// in B's frame, by B's share of the gap. True when handled, also when B
/// cannot deform or has no meshes; false when marking or denting fails.
bool restoreOrDentB(OxDeformationProcessorInput const& input, OxSystemActiveState& activeState,
                    DeformationStates& states, Opening const& opening, bool mark, bool cross, double radius,
                    OxColor const& color, double thickness);

}  // namespace OxDeformationContact

#endif
