/*
 * Builds the constant names under which the manipulator library's values appear in XML, plus plain
 * string keys for surface descriptions. A shared prefix is made first from the XML library's base;
 * element tokens append a local name to it, while the vector and quaternion attributes and the
 * surface keys are bare literals. Classes hand these constants to the XML layer, as
 * OxSystemEnvironment does when it registers its members and names its document element in the
 * self test. The definitions are inline const objects, so including files share one instance of
 * each, and the prefix has to stay ahead of the tokens built from it.
 */
#ifndef OX_MANIPULATOR_OXMANIPTOKENS_H
#define OX_MANIPULATOR_OXMANIPTOKENS_H

#include "xml/oxToken.h"

/// Namespace string and token constants of the manipulator library. Element
/// tokens carry the namespace; attribute tokens carry none.
namespace OxManip {

// Must stay above the first token that uses it: inline variables defined in the same order in the
// including translation units are initialised in that order. Being a std::string, it also makes
// the + valid, since two string literals cannot be added. With "mn#" appended to the base,
// OxEnvironmentToken ends in "mn#environment". Changing this one suffix renames the namespaced
// tokens together, and documents carrying the former names no longer match them.
inline std::string const OxManipNamespace = OxXml::OxNamespaceBase + "mn#";

// Vector and quaternion attributes.
inline OxToken const OxVectorXToken = "x";
// In XML an unprefixed attribute belongs to no namespace, even when its element does and a default
// namespace is declared. Prepending OxManipNamespace here would therefore produce a different
// name, and a plain y="1" in a document would no longer match the token.
inline OxToken const OxVectorYToken = "y";
inline OxToken const OxVectorZToken = "z";
// Components are numbered 0 to 3. XML gives attributes no order, so the digit in the name, not the
// place in the tag, tells the four apart; exchanging two strings would exchange two components
// without any type error.
inline OxToken const OxQuaternion0Token = "q0";
inline OxToken const OxQuaternion1Token = "q1";
inline OxToken const OxQuaternion2Token = "q2";
inline OxToken const OxQuaternion3Token = "q3";

// Parts of motions, forces, matrices and transformations.
inline OxToken const OxLinearToken = OxManipNamespace + "linear";
// A general name, as is "linear": motions and forces can both use the pair for their two halves,
// and the enclosing element tells which quantity is meant. Changing the string for one user
// changes it for the others too.
inline OxToken const OxAngularToken = OxManipNamespace + "angular";
// Rows count from 0, so a matrix of three rows ends at "row2". Unlike x, y and z these names carry
// the namespace, which makes a row a child element that can hold a vector's attributes of its own.
inline OxToken const OxRow0Token = OxManipNamespace + "row0";
inline OxToken const OxRow1Token = OxManipNamespace + "row1";
inline OxToken const OxRow2Token = OxManipNamespace + "row2";
inline OxToken const OxOrientationToken = OxManipNamespace + "orientation";
inline OxToken const OxTranslationToken = OxManipNamespace + "translation";

// Document elements of the spatial value types when written on their own.
inline OxToken const OxXmlVectorToken = OxManipNamespace + "xmlVector";
// The xml prefix is part of the local name. An orientation written on its own is "xmlOrientation",
// whereas as part of a larger value it is "orientation", the string of OxOrientationToken. The two
// are not interchangeable.
inline OxToken const OxXmlOrientationToken = OxManipNamespace + "xmlOrientation";
inline OxToken const OxXmlVectorVectorToken = OxManipNamespace + "xmlVectorVector";
inline OxToken const OxGeneralMotionToken = OxManipNamespace + "generalMotion";
inline OxToken const OxGeneralForceToken = OxManipNamespace + "generalForce";
inline OxToken const OxSpatialMatrixToken = OxManipNamespace + "spatialMatrix";
// Easily confused with OxCoordinateSystemTransformToken further down. This value ends in
// "Transformation" and is the document element of the type; the other ends in "Transform" and is
// the name under which OxSystemEnvironment registers its member. Either constant compiles in
// either place, so a mix-up shows up as an element name that does not match.
inline OxToken const OxCoordinateSystemTransformationToken =
    OxManipNamespace + "coordinateSystemTransformation";

// Mass properties, articulated-body inertia and dynamics.
inline OxToken const OxJxxToken = OxManipNamespace + "jXX";
// An inertia tensor is symmetric, so six names cover its nine entries: three on the diagonal and
// three off it. The off-diagonal names spell their axes in ascending order, so the yx entry shares
// "jXY" with the xy entry and there is no "jYX".
inline OxToken const OxJyyToken = OxManipNamespace + "jYY";
inline OxToken const OxJzzToken = OxManipNamespace + "jZZ";
inline OxToken const OxJxyToken = OxManipNamespace + "jXY";
inline OxToken const OxJxzToken = OxManipNamespace + "jXZ";
inline OxToken const OxJyzToken = OxManipNamespace + "jYZ";
inline OxToken const OxSecondMomentToken = OxManipNamespace + "secondMoment";
inline OxToken const OxMassToken = OxManipNamespace + "mass";
// In mechanics the first moment is mass times the offset of the centre of mass: 2 kg at 0.5 m
// gives 1 kg m. The name is thus no synonym for the centre of mass, which would be the 0.5 m.
inline OxToken const OxFirstMomentToken = OxManipNamespace + "firstMoment";
inline OxToken const OxRigidBodyMassPropertiesToken = OxManipNamespace + "rigidBodyMassProperties";
inline OxToken const OxLinearMatrixToken = OxManipNamespace + "linearMatrix";
inline OxToken const OxAngularMatrixToken = OxManipNamespace + "angularMatrix";
inline OxToken const OxCrossMatrixToken = OxManipNamespace + "crossMatrix";
inline OxToken const OxIsRigidToken = OxManipNamespace + "isRigid";
// Has the same value as OxBiasToken below, so two constants stand for one element name. A lookup
// by name cannot tell the inertia class from the bias force; the surrounding element has to.
// OxInertiaToken has a different value, which lets an inertia and a bias stand side by side under
// one parent without a clash.
inline OxToken const OxArticulatedBodyInertiaToken = OxManipNamespace + "articulatedBodyInertia";
inline OxToken const OxInertiaToken = OxManipNamespace + "inertia";
// Documents store the bias force under the inertia class's local name.
inline OxToken const OxBiasToken = OxManipNamespace + "articulatedBodyInertia";
inline OxToken const OxArticulatedBodyDynamicsToken = OxManipNamespace + "articulatedBodyDynamics";

// Link identifiers and reference descriptions.
inline OxToken const OxManipulatorLinkIdToken = OxManipNamespace + "manipulatorLinkId";
inline OxToken const OxManipulatorIdToken = OxManipNamespace + "manipulatorId";
inline OxToken const OxLinkIdToken = OxManipNamespace + "linkId";
// Link attachments, the constraint tool and label-associated maps.
inline OxToken const OxLinkAttachmentToken = OxManipNamespace + "linkAttachment";
inline OxToken const OxFrameToken = OxManipNamespace + "frame";
inline OxToken const OxManipulatorConstraintToolToken = OxManipNamespace + "manipulatorConstraintTool";
inline OxToken const OxManipulatorConstraintsToken = OxManipNamespace + "manipulatorConstraints";
inline OxToken const OxLabelAssociatedRealMapToken = OxManipNamespace + "labelAssociatedRealMap";
// Three names in this group differ by a few letters: "labelAssociatedRealMap" has Associated,
// while "labelAssociationMap" and "labelAssociationIdentifierMap" have Association. Check the
// whole string when picking one, since the compiler accepts any of them.
inline OxToken const OxLabelAssociationMapToken = OxManipNamespace + "labelAssociationMap";
inline OxToken const OxLabelAssociationIdentifierMapToken = OxManipNamespace + "labelAssociationIdentifierMap";
inline OxToken const OxManipulatorReferenceDescriptionToken =
    OxManipNamespace + "manipulatorReferenceDescription";
inline OxToken const OxIsManipulatorReferencedToken = OxManipNamespace + "isManipulatorReferenced";
inline OxToken const OxReferencedManipulatorLabelToken = OxManipNamespace + "referencedManipulatorLabel";
inline OxToken const OxLinkReferenceDescriptionToken = OxManipNamespace + "linkReferenceDescription";
// The link names do not mirror the manipulator names. There the flag and the label both speak of
// the manipulator, "isManipulatorReferenced" and "referencedManipulatorLabel"; here the flag
// speaks of a shape and the label of a link.
inline OxToken const OxIsShapeReferencedToken = OxManipNamespace + "isShapeReferenced";
inline OxToken const OxReferencedLinkLabelToken = OxManipNamespace + "referencedLinkLabel";

// Joint actuators.
inline OxToken const OxCompositeJointActuatorToken = OxManipNamespace + "compositeJointActuator";
// Data maps: the six maps, the document element and the well-known keys of
// surface descriptions.
inline OxToken const OxStringMapToken = OxManipNamespace + "stringMap";
// The six maps run from "stringMap" to "dataMapMap". The shorter "dataMap" that follows them is
// the document element and not a seventh map, so the doubled Map in OxDataMapMapToken is
// significant.
inline OxToken const OxIntegerMapToken = OxManipNamespace + "integerMap";
inline OxToken const OxRealMapToken = OxManipNamespace + "realMap";
inline OxToken const OxIntegerVectorMapToken = OxManipNamespace + "integerVectorMap";
inline OxToken const OxRealVectorMapToken = OxManipNamespace + "realVectorMap";
inline OxToken const OxDataMapMapToken = OxManipNamespace + "dataMapMap";
inline OxToken const OxDataMapToken = OxManipNamespace + "dataMap";

// Map keys rather than element names, hence plain strings without the namespace: the text to look
// up is exactly "oxAmbientRed". A colour is spread over four entries, red, green, blue and alpha,
// so a map can hold part of a colour, and code that reads one has to allow for a channel that is
// absent.
inline std::string const OxAmbientRedToken = "oxAmbientRed";
inline std::string const OxAmbientGreenToken = "oxAmbientGreen";
inline std::string const OxAmbientBlueToken = "oxAmbientBlue";
inline std::string const OxAmbientAlphaToken = "oxAmbientAlpha";
inline std::string const OxDiffuseRedToken = "oxDiffuseRed";
inline std::string const OxDiffuseGreenToken = "oxDiffuseGreen";
inline std::string const OxDiffuseBlueToken = "oxDiffuseBlue";
inline std::string const OxDiffuseAlphaToken = "oxDiffuseAlpha";
inline std::string const OxSpecularRedToken = "oxSpecularRed";
inline std::string const OxSpecularGreenToken = "oxSpecularGreen";
inline std::string const OxSpecularBlueToken = "oxSpecularBlue";
inline std::string const OxSpecularAlphaToken = "oxSpecularAlpha";
inline std::string const OxEmissionRedToken = "oxEmissionRed";
inline std::string const OxEmissionGreenToken = "oxEmissionGreen";
inline std::string const OxEmissionBlueToken = "oxEmissionBlue";
inline std::string const OxEmissionAlphaToken = "oxEmissionAlpha";
inline std::string const OxShininessToken = "oxShininess";
inline std::string const OxRenderBothSidesToken = "oxRenderBothSides";
inline std::string const OxBlendTextureToken = "oxBlendTexture";
inline std::string const OxTextureFilenameToken = "oxTextureFilename";
// The three texture keys from here are OxToken while their neighbours are std::string, yet they
// too carry no namespace. The GL in the constants' names does not appear in the strings:
// OxGLTextureMinFilterToken has the value "oxTextureMinFilter". Searching a document for the C++
// name finds nothing.
inline OxToken const OxGLTextureEnvironmentModeToken = "oxTextureEnvironmentMode";
inline OxToken const OxGLTextureMinFilterToken = "oxTextureMinFilter";
inline OxToken const OxGLTextureMagFilterToken = "oxTextureMagFilter";
// Five keys describe the surface spring: an exponent, a spring and a damper constant, then a
// torsional spring and a torsional damper constant. The torsional pair has no exponent key of its
// own here.
inline std::string const OxSurfaceTensionSpringExponentToken = "oxSurfaceTensionSpringExponent";
inline std::string const OxSurfaceTensionSpringConstantToken = "oxSurfaceTensionSpringConstant";
inline std::string const OxSurfaceTensionDamperConstantToken = "oxSurfaceTensionDamperConstant";
inline std::string const OxSurfaceTensionTorsionalSpringConstantToken =
    "oxSurfaceTensionTorsionalSpringConstant";
inline std::string const OxSurfaceTensionTorsionalDamperConstantToken =
    "oxSurfaceTensionTorsionalDamperConstant";

// Link kinematics: the container, its three kinds and their members.
inline OxToken const OxLinkKinematicsContainerToken = OxManipNamespace + "linkKinematicsContainer";
inline OxToken const OxDenavitHartenbergToken = OxManipNamespace + "denavitHartenberg";
inline OxToken const OxScrewTypeLinkToken = OxManipNamespace + "screwTypeLink";
inline OxToken const OxQuadrilateralTypeLinkToken = OxManipNamespace + "quadrilateralTypeLink";
inline OxToken const OxPrimaryFrameToken = OxManipNamespace + "primaryFrame";
inline OxToken const OxJointTypeToken = OxManipNamespace + "jointType";
inline OxToken const OxDhTypeToken = OxManipNamespace + "dhType";
inline OxToken const OxPrecursorToken = OxManipNamespace + "precursor";
// The Dh of the constant is dropped from the string, so this element is simply "a" and its full
// name ends in "mn#a". Short as they are, the four names from here to "theta" are elements and not
// attributes. The namespace is what keeps them from being mistaken for bare names like "x".
inline OxToken const OxDhAToken = OxManipNamespace + "a";
inline OxToken const OxDhDToken = OxManipNamespace + "d";
inline OxToken const OxDhAlphaToken = OxManipNamespace + "alpha";
inline OxToken const OxDhThetaToken = OxManipNamespace + "theta";
inline OxToken const OxPitchToken = OxManipNamespace + "pitch";
inline OxToken const OxNominalSliderLengthToken = OxManipNamespace + "nominalSliderLength";
inline OxToken const OxD1LengthToken = OxManipNamespace + "d1Length";
inline OxToken const OxD2LengthToken = OxManipNamespace + "d2Length";
inline OxToken const OxOppositeLengthToken = OxManipNamespace + "oppositeLength";
inline OxToken const OxZDistanceAToken = OxManipNamespace + "zDistanceA";
inline OxToken const OxZDistanceBToken = OxManipNamespace + "zDistanceB";
inline OxToken const OxZDistanceCToken = OxManipNamespace + "zDistanceC";

// Bound objects of four-bar slider joints.
inline OxToken const OxGeneralBoundObjectShapeContainerToken = OxManipNamespace + "shapeContainer";
inline OxToken const OxLinkIndentifierToken = OxManipNamespace + "linkIndentifier";
// Each slider arrangement has two names with its own letters: OA and CB for the fixed slider, B
// and C for the pivoted one. The letters do not carry over, so there is no pivoted "OA" and no
// fixed "B".
inline OxToken const OxQuadrilateralFixedSliderJointOAObjectToken =
    OxManipNamespace + "quadrilateralFixedSliderJointOAObject";
inline OxToken const OxQuadrilateralFixedSliderJointCBObjectToken =
    OxManipNamespace + "quadrilateralFixedSliderJointCBObject";
inline OxToken const OxQuadrilateralPivotedSliderJointBObjectToken =
    OxManipNamespace + "quadrilateralPivotedSliderJointBObject";
inline OxToken const OxQuadrilateralPivotedSliderJointCObjectToken =
    OxManipNamespace + "quadrilateralPivotedSliderJointCObject";

// System environment.
inline OxToken const OxEnvironmentToken = OxManipNamespace + "environment";
// OxSystemEnvironment registers its two members under this name and the next, with
// OxEnvironmentToken as the document element in its self test. The members are named by role and
// not by type: the vector is "upGravityVector", although its class has "xmlVector" for use on its
// own.
inline OxToken const OxCoordinateSystemTransformToken = OxManipNamespace + "coordinateSystemTransform";
// Up means opposite to the pull. With the sample value (0, 9.8, 0) bodies fall along negative y;
// storing the downward vector (0, -9.8, 0) under this name would make them rise.
inline OxToken const OxUpGravityVectorToken = OxManipNamespace + "upGravityVector";

// Joint-space states.
inline OxToken const OxPositionStateToken = OxManipNamespace + "positionState";
inline OxToken const OxJointPositionsToken = OxManipNamespace + "jointPositions";
inline OxToken const OxVelocityStateToken = OxManipNamespace + "velocityState";
inline OxToken const OxJointVelocitiesToken = OxManipNamespace + "jointVelocities";
inline OxToken const OxGeneralVelocityToken = OxManipNamespace + "generalVelocity";
inline OxToken const OxManipulatorSystemStateToken = OxManipNamespace + "manipulatorSystemState";
// Plural names for the lists in a system state, one letter away from "positionState" and
// "velocityState", which name a single state. Using the singular constant for a list gives a valid
// token but the wrong element.
inline OxToken const OxPositionStatesToken = OxManipNamespace + "positionStates";
inline OxToken const OxVelocityStatesToken = OxManipNamespace + "velocityStates";
inline OxToken const OxTimeToken = OxManipNamespace + "time";
inline OxToken const OxAccelerationStateToken = OxManipNamespace + "accelerationState";
inline OxToken const OxJointAccelerationsToken = OxManipNamespace + "jointAccelerations";
inline OxToken const OxGeneralAccelerationToken = OxManipNamespace + "generalAcceleration";
inline OxToken const OxManipulatorTorqueToken = OxManipNamespace + "manipulatorTorque";
inline OxToken const OxJointTorquesToken = OxManipNamespace + "jointTorques";
inline OxToken const OxActuatorStateToken = OxManipNamespace + "actuatorState";
inline OxToken const OxActuatorOutputTorquesToken = OxManipNamespace + "actuatorOutputTorques";
// Motor quantities have names apart from "jointPositions" and "jointVelocities" because a joint
// that flexes lets the motor and the link move differently. With a flexible joint one set cannot
// stand in for the other.
inline OxToken const OxMotorPositionsToken = OxManipNamespace + "motorPositions";
inline OxToken const OxMotorVelocitiesToken = OxManipNamespace + "motorVelocities";
inline OxToken const OxMotorAccelerationsToken = OxManipNamespace + "motorAccelerations";
inline OxToken const OxNonRigidActuatorFlagsToken = OxManipNamespace + "nonRigidActuatorFlags";
inline OxToken const OxActuatorSpringDamperCentersToken = OxManipNamespace + "actuatorSpringDamperCenters";
inline OxToken const OxActuatorStaticFrictionModesToken = OxManipNamespace + "actuatorStaticFrictionModes";
// This name and "actuatorReverseMotionPositions" refer to earlier motion. Such history cannot be
// worked out from the present positions and velocities, so a saved state that leaves it out cannot
// give it back on reading.
inline OxToken const OxActuatorLastVelocitiesToken = OxManipNamespace + "actuatorLastVelocities";
inline OxToken const OxActuatorReverseMotionPositionsToken = OxManipNamespace + "actuatorReverseMotionPositions";
inline OxToken const OxPowerConverterStatesToken = OxManipNamespace + "powerConverterStates";
inline OxToken const OxManipulatorExternalForceToken = OxManipNamespace + "manipulatorExternalForce";
inline OxToken const OxLinkGeneralForcesToken = OxManipNamespace + "linkGeneralForces";
inline OxToken const OxBaseGeneralForceToken = OxManipNamespace + "baseGeneralForce";
inline OxToken const OxExternalForceDescriptionToken = OxManipNamespace + "externalForceDescription";

// Link tree, manipulator, deformable link, point events, joint springs and dampers.
inline OxToken const OxManipulatorLinkToken = OxManipNamespace + "manipulatorLink";
inline OxToken const OxIdentifierToken = OxManipNamespace + "identifier";
inline OxToken const OxChildLinksToken = OxManipNamespace + "childLinks";
inline OxToken const OxJointActuatorToken = OxManipNamespace + "jointActuator";
inline OxToken const OxJointActuatorContainerToken = OxManipNamespace + "jointActuatorContainer";
// Not the same string as OxRigidBodyMassPropertiesToken, whose value is "rigidBodyMassProperties".
// This shorter name says what the element is to its link.
inline OxToken const OxMassPropertiesToken = OxManipNamespace + "massProperties";
inline OxToken const OxSpringPropertiesToken = OxManipNamespace + "springProperties";
inline OxToken const OxDamperPropertiesToken = OxManipNamespace + "damperProperties";
inline OxToken const OxIsDeformableToken = OxManipNamespace + "isDeformable";
// The ending is the short Vec, while names such as "generalBoundObjectVector" spell out Vector.
// The abbreviation is part of the element name, so lengthening it for consistency would change the
// document format.
inline OxToken const OxDeformedShapeIndexVecToken = OxManipNamespace + "deformedShapeIndexVec";
inline OxToken const OxIndividualManipulatorToken = OxManipNamespace + "individualManipulator";
inline OxToken const OxAbsoluteBoundingSphereToken = OxManipNamespace + "absoluteBoundingSphere";
inline OxToken const OxIsFixedBaseToken = OxManipNamespace + "isFixedBase";
inline OxToken const OxOptimizeOnLoadToken = OxManipNamespace + "optimizeOnLoad";
inline OxToken const OxIsControllableToken = OxManipNamespace + "isControllable";
inline OxToken const OxGeneralBoundObjectVectorToken = OxManipNamespace + "generalBoundObjectVector";
inline OxToken const OxDeformableManipulatorLinkToken = OxManipNamespace + "deformableManipulatorLink";
inline OxToken const OxMassPropertiesMorphedToken = OxManipNamespace + "massPropertiesMorphed";
// DH is in capitals here, in contrast to the lower-case "dhFrame" of the active states. XML names
// are case-sensitive, so "massPropertiesInDhFrameMorphed" would be another element.
inline OxToken const OxMassPropertiesInDHFrameMorphedToken = OxManipNamespace + "massPropertiesInDHFrameMorphed";
inline OxToken const OxLinkKinematicsMorphedToken = OxManipNamespace + "linkKinematicsMorphed";
// This name and the next hold the same words in a different order: "shapeMorphedVector" and
// "morphedShapeVector" are two separate elements. Neither can replace the other, and a text search
// for one does not find the other.
inline OxToken const OxShapeMorphedVectorToken = OxManipNamespace + "shapeMorphedVector";
inline OxToken const OxMorphedShapeVectorToken = OxManipNamespace + "morphedShapeVector";
inline OxToken const OxManipulatorPointEventToken = OxManipNamespace + "manipulatorPointEvent";
inline OxToken const OxLinkPointEventToken = OxManipNamespace + "linkPointEvent";
inline OxToken const OxShapeIdToken = OxManipNamespace + "shapeId";
// Collision events of shapes and the system-level broad-phase and collision
// caches.
inline OxToken const OxShapeCollisionEventToken = OxManipNamespace + "shapeCollisionEvent";
inline OxToken const OxCollisionNormalToken = OxManipNamespace + "collisionNormal";
inline OxToken const OxCollisionPointPrimaryFrameToken = OxManipNamespace + "collisionPointPrimaryFrame";
// Has the same value as OxLinkCollisionForceToken in the link interactions group,
// "linkCollisionForce". The two constants keep the uses apart in C++, but in a document the
// surrounding element alone distinguishes them. A change to one string leaves the other as it was.
inline OxToken const OxLinkCollisionForceMemberToken = OxManipNamespace + "linkCollisionForce";
inline OxToken const OxPenetrationDepthToken = OxManipNamespace + "penetrationDepth";
inline OxToken const OxImpactedLinkIdToken = OxManipNamespace + "impactedLinkId";
inline OxToken const OxImpactedManipulatorIdToken = OxManipNamespace + "impactedManipulatorId";
inline OxToken const OxImpactedShapeIdToken = OxManipNamespace + "impactedShapeId";
// Shapes are numbered 1 and 2, whereas matrix rows and quaternion components count from 0. The
// digit says which shape of the pair is meant; it is not the index itself, which is the element's
// content.
inline OxToken const OxClosestPointIndexShape1Token = OxManipNamespace + "closestPointIndexShape1";
inline OxToken const OxClosestPointIndexShape2Token = OxManipNamespace + "closestPointIndexShape2";
inline OxToken const OxSystemActiveBoundingBoxStateToken = OxManipNamespace + "systemActiveBoundingBoxState";
inline OxToken const OxSystemActiveCollisionStateToken = OxManipNamespace + "systemActiveCollisionState";
// Contact records, friction lookup and the friction and collision force
// processors.
inline OxToken const OxContactRegionToken = OxManipNamespace + "contactRegion";
inline OxToken const OxContactFrameToken = OxManipNamespace + "contactFrame";
inline OxToken const OxMomentXToken = OxManipNamespace + "momentX";
inline OxToken const OxMomentYToken = OxManipNamespace + "momentY";
inline OxToken const OxMomentZToken = OxManipNamespace + "momentZ";
inline OxToken const OxCollisionDescriptorToken = OxManipNamespace + "collisionDescriptor";
inline OxToken const OxLinkCollisionEventToken = OxManipNamespace + "linkCollisionEvent";
inline OxToken const OxFrictionCoefficientLookupToolToken = OxManipNamespace + "frictionCoefficientLookupTool";
inline OxToken const OxKineticFrictionMapToken = OxManipNamespace + "kineticFrictionMap";
inline OxToken const OxTangentialStaticFrictionMapToken = OxManipNamespace + "tangentialStaticFrictionMap";
inline OxToken const OxNormalStaticFrictionMapToken = OxManipNamespace + "normalStaticFrictionMap";
inline OxToken const OxViscousFrictionMapToken = OxManipNamespace + "viscousFrictionMap";
// The string ends in "Map" although the constant's name does not: the value is
// "rotationalFrictionScaleFactorMap". That puts it in line with the four friction maps before it
// and keeps it apart from the default scale factor below.
inline OxToken const OxRotationalFrictionScaleFactorToken = OxManipNamespace + "rotationalFrictionScaleFactorMap";
// The five maps above are matched by five defaults, in another order. Kinetic, tangential static,
// normal static and viscous friction have default coefficients, and the rotational scale factor
// map goes with "defaultAngularFrictionScaleFactor". A new kind of friction would need a name in
// both series to keep them matched.
inline OxToken const OxDefaultLinearKineticFrictionCoefficientToken =
    OxManipNamespace + "defaultLinearKineticFrictionCoefficient";
inline OxToken const OxDefaultAngularFrictionScaleFactorToken = OxManipNamespace + "defaultAngularFrictionScaleFactor";
inline OxToken const OxDefaultLinearNormalStaticFrictionCoefficientToken =
    OxManipNamespace + "defaultLinearNormalStaticFrictionCoefficient";
inline OxToken const OxDefaultLinearTangentialStaticFrictionCoefficientToken =
    OxManipNamespace + "defaultLinearTangentialStaticFrictionCoefficient";
inline OxToken const OxDefaultViscousFrictionCoefficientToken = OxManipNamespace + "defaultViscousFrictionCoefficient";
inline OxToken const OxDissipativeForceProcessorToken = OxManipNamespace + "dissipativeForceProcessor";
inline OxToken const OxDissipativeForceProcessorContainerToken =
    OxManipNamespace + "dissipativeForceProcessorContainer";
// Static, kinetic and viscous friction have a flag each instead of one shared mode, so a document
// can state any combination, such as kinetic on with static and viscous off.
inline OxToken const OxComputeStaticFrictionFlagToken = OxManipNamespace + "computeStaticFrictionFlag";
inline OxToken const OxComputeKineticFrictionFlagToken = OxManipNamespace + "computeKineticFrictionFlag";
inline OxToken const OxComputeViscousFrictionFlagToken = OxManipNamespace + "computeViscousFrictionFlag";
inline OxToken const OxLinearStaticFrictionModelMaxDistanceErrorToken =
    OxManipNamespace + "linearStaticFrictionModelMaxDistanceError";
// The name fixes which way round the ratio goes: normal over tangential. A normal spring of 1000
// and a tangential one of 500 make it 2, while the inverse, 0.5, would describe a tangential
// spring twice as stiff as the normal one.
inline OxToken const OxLinearStaticFrictionModelNormalToTangentialSpringRatioToken =
    OxManipNamespace + "linearStaticFrictionModelNormalToTangentialSpringRatio";
inline OxToken const OxAngularStaticFrictionModelMaxAngularErrorToken =
    OxManipNamespace + "angularStaticFrictionModelMaxAngularError";
inline OxToken const OxMassSpringCollisionForceProcessorToken = OxManipNamespace + "massSpringCollisionForceProcessor";
inline OxToken const OxUseFrictionToken = OxManipNamespace + "useFriction";
inline OxToken const OxTorsionalRepulsionContributionFactorToken =
    OxManipNamespace + "torsionalRepulsionContributionFactor";
inline OxToken const OxDefaultSpringExponentToken = OxManipNamespace + "defaultSpringExponent";
inline OxToken const OxSpringConstantToken = OxManipNamespace + "springConstant";
inline OxToken const OxWeightingFactorsToken = OxManipNamespace + "weightingFactors";
inline OxToken const OxSpringOffsetsToken = OxManipNamespace + "springOffsets";
inline OxToken const OxAssociatedJointsToken = OxManipNamespace + "associatedJoints";
inline OxToken const OxDamperConstantToken = OxManipNamespace + "damperConstant";

// Active states: the per-manipulator caches of link frames, motions, forces,
// mass and articulation data.
inline OxToken const OxLinkPositionStateToken = OxManipNamespace + "linkPositionState";
inline OxToken const OxDhFrameToken = OxManipNamespace + "dhFrame";
// Active states are caches, so flags go with the values. A frame stored without its flag could not
// be told from a stale one. The location in the system and the joint transform have separate
// flags, which lets one be out of date while the other still holds.
inline OxToken const OxLocationInSystemValidToken = OxManipNamespace + "locationInSystemValid";
inline OxToken const OxDhTransformValidToken = OxManipNamespace + "dhTransformValid";
inline OxToken const OxManipulatorActivePositionStateToken = OxManipNamespace + "manipulatorActivePositionState";
// Links come as a plural list and the base as a single element beside it, "linkPositionStates" and
// "basePositionState". The velocity, force, mass and articulation caches follow the same pattern,
// so the base is not one of the entries in the link list.
inline OxToken const OxLinkPositionStatesToken = OxManipNamespace + "linkPositionStates";
inline OxToken const OxBasePositionStateToken = OxManipNamespace + "basePositionState";
inline OxToken const OxLinkVelocityStateToken = OxManipNamespace + "linkVelocityState";
inline OxToken const OxDhFrameVelocityInLocalToken = OxManipNamespace + "dhFrameVelocityInLocal";
inline OxToken const OxDhFrameVelocityInSystemToken = OxManipNamespace + "dhFrameVelocityInSystem";
inline OxToken const OxPrimaryFrameVelocityInSystemToken = OxManipNamespace + "primaryFrameVelocityInSystem";
// The three flags follow the order of the three velocities above but turn the words round:
// "localDhValid" goes with "dhFrameVelocityInLocal", "systemDhValid" with
// "dhFrameVelocityInSystem" and "systemPrimaryValid" with "primaryFrameVelocityInSystem".
// Appending Valid to a velocity's name does not give its flag.
inline OxToken const OxLocalDhValidToken = OxManipNamespace + "localDhValid";
inline OxToken const OxSystemDhValidToken = OxManipNamespace + "systemDhValid";
inline OxToken const OxSystemPrimaryValidToken = OxManipNamespace + "systemPrimaryValid";
inline OxToken const OxManipulatorActiveVelocityStateToken = OxManipNamespace + "manipulatorActiveVelocityState";
inline OxToken const OxLinkVelocityStatesToken = OxManipNamespace + "linkVelocityStates";
inline OxToken const OxBaseVelocityStateToken = OxManipNamespace + "baseVelocityState";
inline OxToken const OxLinkAccelerationStateToken = OxManipNamespace + "linkAccelerationState";
// Lacks the dh that the matching velocity has: "frameAccelerationInLocal" against
// "dhFrameVelocityInLocal". Deriving an acceleration name from a velocity name by swapping one
// word therefore fails here and for the system variant.
inline OxToken const OxFrameAccelerationInLocalToken = OxManipNamespace + "frameAccelerationInLocal";
inline OxToken const OxFrameAccelerationInSystemToken = OxManipNamespace + "frameAccelerationInSystem";
inline OxToken const OxPrimaryFrameAccelerationInSystemToken = OxManipNamespace + "primaryFrameAccelerationInSystem";
inline OxToken const OxManipulatorActiveAccelerationStateToken = OxManipNamespace + "manipulatorActiveAccelerationState";
// The link list is plain "accelerationStates" and not "linkAccelerationStates", unlike the lists
// of the other five caches. The base element keeps the usual form, "baseAccelerationState".
inline OxToken const OxAccelerationStatesToken = OxManipNamespace + "accelerationStates";
inline OxToken const OxBaseAccelerationStateToken = OxManipNamespace + "baseAccelerationState";
inline OxToken const OxLinkForceStateToken = OxManipNamespace + "linkForceState";
inline OxToken const OxDhFrameForceInLocalToken = OxManipNamespace + "dhFrameForceInLocal";
inline OxToken const OxLinkMassStateToken = OxManipNamespace + "linkMassState";
inline OxToken const OxCrbiToken = OxManipNamespace + "crbi";
inline OxToken const OxCrbiValidToken = OxManipNamespace + "crbiValid";
inline OxToken const OxLinkArticulationStateToken = OxManipNamespace + "linkArticulationState";
inline OxToken const OxArbdToken = OxManipNamespace + "arbd";
// In this group a flag is the value's name plus Valid, so "arbd" pairs with "arbdValid" and
// "supplementalJointAcceleration" with "supplementalJointAccelerationValid". Three flags for three
// values allow them to go stale one at a time.
inline OxToken const OxArbdValidToken = OxManipNamespace + "arbdValid";
inline OxToken const OxSupplementalDhAccelerationToken = OxManipNamespace + "supplementalDhAcceleration";
inline OxToken const OxSupplementalDhAccelerationValidToken = OxManipNamespace + "supplementalDhAccelerationValid";
inline OxToken const OxSupplementalJointAccelerationToken = OxManipNamespace + "supplementalJointAcceleration";
inline OxToken const OxSupplementalJointAccelerationValidToken = OxManipNamespace + "supplementalJointAccelerationValid";
inline OxToken const OxManipulatorActiveForceStateToken = OxManipNamespace + "manipulatorActiveForceState";
inline OxToken const OxLinkForceStatesToken = OxManipNamespace + "linkForceStates";
inline OxToken const OxBaseForceStateToken = OxManipNamespace + "baseForceState";
inline OxToken const OxManipulatorActiveMassStateToken = OxManipNamespace + "manipulatorActiveMassState";
inline OxToken const OxLinkMassStatesToken = OxManipNamespace + "linkMassStates";
inline OxToken const OxBaseMassStateToken = OxManipNamespace + "baseMassState";
inline OxToken const OxManipulatorActiveArticulationStateToken = OxManipNamespace + "manipulatorActiveArticulationState";
inline OxToken const OxLinkArticulationStatesToken = OxManipNamespace + "linkArticulationStates";
inline OxToken const OxBaseArticulationStateToken = OxManipNamespace + "baseArticulationState";
inline OxToken const OxManipulatorActiveStateToken = OxManipNamespace + "manipulatorActiveState";
// The six names from here are short forms without the manipulator prefix: "activePositionState"
// here, "manipulatorActivePositionState" for the element declared further up. The long form names
// the state itself and the short form its place inside the combined active state.
inline OxToken const OxActivePositionStateToken = OxManipNamespace + "activePositionState";
inline OxToken const OxActiveVelocityStateToken = OxManipNamespace + "activeVelocityState";
inline OxToken const OxActiveAccelerationStateToken = OxManipNamespace + "activeAccelerationState";
inline OxToken const OxActiveForceStateToken = OxManipNamespace + "activeForceState";
inline OxToken const OxActiveMassStateToken = OxManipNamespace + "activeMassState";
inline OxToken const OxActiveArticulationStateToken = OxManipNamespace + "activeArticulationState";

// Manipulator system, collision exclusions and self-collision link maps.
inline OxToken const OxManipulatorSystemToken = OxManipNamespace + "manipulatorSystem";
inline OxToken const OxManipulatorsToken = OxManipNamespace + "manipulators";
// The constant says Map but the string says Set: the element is "systemCollisionExclusionSet". The
// three exclusion maps after it do have Map in their strings, so the difference has to be kept
// when names are copied.
inline OxToken const OxSystemCollisionExclusionMapToken = OxManipNamespace + "systemCollisionExclusionSet";
inline OxToken const OxManipulatorExclusionMapToken = OxManipNamespace + "manipulatorExclusionMap";
inline OxToken const OxLinkManipulatorExclusionMapToken = OxManipNamespace + "linkManipulatorExclusionMap";
inline OxToken const OxLinkLinkExclusionMapToken = OxManipNamespace + "linkLinkExclusionMap";
// The string shortens the first word to "manip", unlike "manipulatorExclusionMap" above. The
// element name cannot be derived from the constant's name.
inline OxToken const OxManipulatorSelfCollisionLinkMapToken = OxManipNamespace + "manipSelfCollisionLinkMap";

// Joint actuators: mechanical components, manufacturer records and power
// converters (the old actuator's "jointActuator" and "jointActuatorContainer"
// are their classes' tokens; "inertia" is shared with the mass properties).
inline OxToken const OxMechanicalActuatorComponentContainerToken = OxManipNamespace + "oxMechanicalActuatorComponentContainer";
inline OxToken const OxPowerConverterContainerToken = OxManipNamespace + "powerConverterContainer";
inline OxToken const OxPrimeMoverManufacturerDataToken = OxManipNamespace + "primeMoverManufacturerData";
inline OxToken const OxGearheadManufacturerDataVectorToken = OxManipNamespace + "gearheadManufacturerDataVector";
inline OxToken const OxManufacturerToken = OxManipNamespace + "manufacturer";
inline OxToken const OxPartNumberToken = OxManipNamespace + "partNumber";
// This string and that of the component container keep a lower-case ox prefix,
// "oxMechanicalActuatorComponent", which element names in the rest of this header do not have. The
// namespace still comes first, so the full name ends in "mn#oxMechanicalActuatorComponent".
inline OxToken const OxMechanicalActuatorComponentToken = OxManipNamespace + "oxMechanicalActuatorComponent";
inline OxToken const OxFrictionCoefficientToken = OxManipNamespace + "frictionCoefficient";
inline OxToken const OxGearRatioToken = OxManipNamespace + "gearRatio";
// Two separate limits, like "minTorque" and "maxTorque" below, rather than one magnitude. A range
// can thus be lopsided, for example -0.5 to 2, which a single symmetric bound could not express.
inline OxToken const OxLowerLimitToken = OxManipNamespace + "lowerLimit";
inline OxToken const OxUpperLimitToken = OxManipNamespace + "upperLimit";
inline OxToken const OxMaxOutputRateToken = OxManipNamespace + "maxOutputRate";
inline OxToken const OxStopperZoneToken = OxManipNamespace + "stopperZone";
inline OxToken const OxStopperSpringCoefficientToken = OxManipNamespace + "stopperSpringCoefficient";
inline OxToken const OxStopperDampingCoefficientToken = OxManipNamespace + "stopperDampingCoefficient";
inline OxToken const OxStaticCoulombFrictionToken = OxManipNamespace + "staticCoulombFriction";
inline OxToken const OxKineticCoulombFrictionPercentageToken = OxManipNamespace + "kineticCoulombFrictionPercentage";
inline OxToken const OxStaticCoulombSpringCoefficientToken = OxManipNamespace + "staticCoulombSpringCoefficient";
inline OxToken const OxStaticCoulombDamperCoefficientToken = OxManipNamespace + "staticCoulombDamperCoefficient";
inline OxToken const OxLimitingVelocityStickRegionToken = OxManipNamespace + "limitingVelocityStickRegion";
inline OxToken const OxIsRigidJointToken = OxManipNamespace + "isRigidJoint";
inline OxToken const OxJointFlexibilityStiffnessToken = OxManipNamespace + "jointFlexibilityStiffness";
inline OxToken const OxJointFlexibilityDampingToken = OxManipNamespace + "jointFlexibilityDamping";
inline OxToken const OxBacklashToken = OxManipNamespace + "backlash";
inline OxToken const OxMaxEfficiencyToken = OxManipNamespace + "maxEfficiency";
inline OxToken const OxMinTorqueToken = OxManipNamespace + "minTorque";
inline OxToken const OxMaxTorqueToken = OxManipNamespace + "maxTorque";
inline OxToken const OxPassThroughPowerConverterToken = OxManipNamespace + "passThroughPowerConverter";
inline OxToken const OxDcElectricMotorToken = OxManipNamespace + "dcElectricMotor";
inline OxToken const OxHydraulicCylinderToken = OxManipNamespace + "hydraulicCylinder";
inline OxToken const OxArmatureInductanceToken = OxManipNamespace + "armatureInductance";
inline OxToken const OxArmatureResistanceToken = OxManipNamespace + "armatureResistance";
// In SI units a DC motor's torque constant and its back-EMF constant are the same number: 0.05 N m
// per ampere is also 0.05 V s per radian. Data sheet values in other units lose that equality and
// need converting first.
inline OxToken const OxTorqueConstantToken = OxManipNamespace + "torqueConstant";
inline OxToken const OxNoLoadSpeedToken = OxManipNamespace + "noLoadSpeed";
inline OxToken const OxNoLoadCurrentToken = OxManipNamespace + "noLoadCurrent";
inline OxToken const OxStallTorqueToken = OxManipNamespace + "stallTorque";
inline OxToken const OxFluidBulkModulusToken = OxManipNamespace + "fluidBulkModulus";
inline OxToken const OxFluidDensityToken = OxManipNamespace + "fluidDensity";
inline OxToken const OxSupplyPressureToken = OxManipNamespace + "supplyPressure";
inline OxToken const OxDrainPressureToken = OxManipNamespace + "drainPressure";
inline OxToken const OxDischargeCoefficientToken = OxManipNamespace + "dischargeCoefficient";
inline OxToken const OxFlowAreaGradientToken = OxManipNamespace + "flowAreaGradient";
inline OxToken const OxMaxValveOpeningToken = OxManipNamespace + "maxValveOpening";
// The digits 1 and 2 mark the two sides of the cylinder and must agree between areas and volumes.
// The areas often differ because a rod fills part of one side: at 1,000,000 Pa, 0.002 square
// metres gives 2000 N but 0.0015 gives 1500 N. Exchanging the digits would exchange those forces.
inline OxToken const OxEffectiveArea1Token = OxManipNamespace + "effectiveArea1";
inline OxToken const OxEffectiveArea2Token = OxManipNamespace + "effectiveArea2";
inline OxToken const OxFluidVolume1Token = OxManipNamespace + "fluidVolume1";
inline OxToken const OxFluidVolume2Token = OxManipNamespace + "fluidVolume2";
inline OxToken const OxMaxFluidLengthToken = OxManipNamespace + "maxFluidLength";

// Deformation states.
inline OxToken const OxDeformationStateToken = OxManipNamespace + "deformationState";

// Stated system: the document, its processing parameters, the propagation
// records and the system active state.
inline OxToken const OxStatedSystemToken = OxManipNamespace + "statedSystem";
inline OxToken const OxKinematicsConversionToolToken = OxManipNamespace + "kinematicsConversionTool";
// "system" and "state" are short names that get their meaning from the stated system around them.
// They are not the elements "manipulatorSystem" and "manipulatorSystemState", which have constants
// of their own.
inline OxToken const OxSystemToken = OxManipNamespace + "system";
inline OxToken const OxStateToken = OxManipNamespace + "state";
inline OxToken const OxProcessingParametersToken = OxManipNamespace + "processingParameters";
// The pair follows the same scheme as "system" above: "processingParameters" is the short name
// inside a parent, and "systemProcessingParameters" the full one. They differ by one word and are
// separate elements.
inline OxToken const OxSystemProcessingParametersToken = OxManipNamespace + "systemProcessingParameters";
// GJK refines a distance estimate step by step, and rounding can keep it from settling on nearly
// degenerate shapes. An upper bound on the steps makes the loop end; a very low one can stop it
// before the distance is accurate.
inline OxToken const OxMaxGjkIterationsToken = OxManipNamespace + "maxGjkIterations";
inline OxToken const OxPropagationResultDataToken = OxManipNamespace + "propagationResultData";
inline OxToken const OxHitJointLimitToken = OxManipNamespace + "hitJointLimit";
inline OxToken const OxHitSingularityToken = OxManipNamespace + "hitSingularity";
inline OxToken const OxCollisionOccurredToken = OxManipNamespace + "collisionOccurred";
inline OxToken const OxCollidedLinkToken = OxManipNamespace + "collidedLink";
inline OxToken const OxOtherCollidedLinkToken = OxManipNamespace + "otherCollidedLink";
inline OxToken const OxOtherCollidedManipulatorToken = OxManipNamespace + "otherCollidedManipulator";
inline OxToken const OxSystemPointEventToken = OxManipNamespace + "systemPointEvent";
inline OxToken const OxContactPointToken = OxManipNamespace + "contactPoint";
inline OxToken const OxCheckForCollisionsToken = OxManipNamespace + "checkForCollisions";
inline OxToken const OxCollisionDetectionToleranceToken = OxManipNamespace + "collisionDetectionTolerance";
inline OxToken const OxCollisionDetectionFidelityToken = OxManipNamespace + "collisionDetectionFidelity";
inline OxToken const OxSystemActiveStateToken = OxManipNamespace + "systemActiveState";
inline OxToken const OxManipulatorActiveStateVectorToken = OxManipNamespace + "manipulatorActiveStateVector";

// Random variations of link properties, systems and states.
inline OxToken const OxLinkKinematicsRandomVariationToken = OxManipNamespace + "linkKinematicsRandomVariation";
inline OxToken const OxMassPropertyRandomVariationToken = OxManipNamespace + "massPropertyRandomVariation";
inline OxToken const OxSurfacePropertyRandomVariationToken = OxManipNamespace + "surfacePropertyRandomVariation";
inline OxToken const OxJointActuatorRandomVariationToken = OxManipNamespace + "jointActuatorRandomVariation";
inline OxToken const OxLinkPropertyRandomVariationToken = OxManipNamespace + "linkPropertyRandomVariation";
inline OxToken const OxTranslationRandomVariationToken = OxManipNamespace + "translationRandomVariation";
inline OxToken const OxAngleRandomVariationToken = OxManipNamespace + "angleRandomVariation";
inline OxToken const OxMassRandomVariationToken = OxManipNamespace + "massRandomVariation";
inline OxToken const OxSurfaceMaterialToken = OxManipNamespace + "surfaceMaterial";
inline OxToken const OxTensionSpringConstantRandomVariationToken =
    OxManipNamespace + "tensionSpringConstantRandomVariation";
inline OxToken const OxTensionDamperConstantRandomVariationToken =
    OxManipNamespace + "tensionDamperConstantRandomVariation";
// The default has its own name, distinct from "springConstant", and so does the damper's. A
// document can then hold a general value next to specific ones without two elements of one name.
inline OxToken const OxDefaultSpringConstantToken = OxManipNamespace + "defaultSpringConstant";
inline OxToken const OxDefaultDamperConstantToken = OxManipNamespace + "defaultDamperConstant";
inline OxToken const OxTorqueRandomVariationToken = OxManipNamespace + "torqueRandomVariation";
inline OxToken const OxPositionRandomVariationToken = OxManipNamespace + "positionRandomVariation";
inline OxToken const OxVelocityRandomVariationToken = OxManipNamespace + "velocityRandomVariation";
inline OxToken const OxSurfacePropertyRandomVariationVectorToken =
    OxManipNamespace + "surfacePropertyRandomVariationVector";
inline OxToken const OxSystemRandomVariationToken = OxManipNamespace + "systemRandomVariation";
inline OxToken const OxManipulatorRandomVariationVectorToken = OxManipNamespace + "manipulatorRandomVariationVector";
inline OxToken const OxDefaultLinkPropertyRandomVariationToken =
    OxManipNamespace + "defaultLinkPropertyRandomVariation";
inline OxToken const OxPositionStateRandomVariationToken = OxManipNamespace + "positionStateRandomVariation";
inline OxToken const OxVelocityStateRandomVariationToken = OxManipNamespace + "velocityStateRandomVariation";
// The string itself ends in "Token": the element is "stateRandomVariationToken", unlike
// "positionStateRandomVariation" and its neighbours. Documents written with this constant contain
// that ending, so trimming it would keep them from matching.
inline OxToken const OxStateRandomVariationToken = OxManipNamespace + "stateRandomVariationToken";
// One sigma is a standard deviation, not a limit. For a normal distribution about 68 percent of
// draws lie within one sigma and 99.7 percent within three, so 0.01 rarely gives a deviation
// beyond 0.03. Entering a full tolerance here would spread the results far too widely. The plural
// holds values for several joints; the default beside it is a single value.
inline OxToken const OxJointPositionOneSigmasToken = OxManipNamespace + "jointPositionOneSigmas";
inline OxToken const OxDefaultJointPositionOneSigmaToken = OxManipNamespace + "defaultJointPositionOneSigma";
inline OxToken const OxBasePositionOneSigmaToken = OxManipNamespace + "basePositionOneSigma";
// Angle and position have separate sigmas because their units differ: one number cannot serve as
// both a length and an angle. The base's linear and angular velocities are split for the same
// reason.
inline OxToken const OxBaseAngleOneSigmaToken = OxManipNamespace + "baseAngleOneSigma";
inline OxToken const OxJointVelocityOneSigmasToken = OxManipNamespace + "jointVelocityOneSigmas";
inline OxToken const OxDefaultJointVelocityOneSigmaToken = OxManipNamespace + "defaultJointVelocityOneSigma";
inline OxToken const OxBaseLinearVelocityOneSigmaToken = OxManipNamespace + "baseLinearVelocityOneSigma";
inline OxToken const OxBaseAngularVelocityOneSigmaToken = OxManipNamespace + "baseAngularVelocityOneSigma";
inline OxToken const OxPositionStateRandomVariationsToken = OxManipNamespace + "positionStateRandomVariations";
inline OxToken const OxVelocityStateRandomVariationsToken = OxManipNamespace + "velocityStateRandomVariations";
// The defaults are singular, while "positionStateRandomVariations" and
// "velocityStateRandomVariations" above are plural lists. Position and velocity have a default
// each, so one can be given without the other.
inline OxToken const OxDefaultPositionStateRandomVariationToken =
    OxManipNamespace + "defaultPositionStateRandomVariation";
inline OxToken const OxDefaultVelocityStateRandomVariationToken =
    OxManipNamespace + "defaultVelocityStateRandomVariation";

// Link interactions: the system's interaction list, the link collision force
// and its processor container, springs and dampers between links, latched
// doors.
inline OxToken const OxLinkInteractionsVectorToken = OxManipNamespace + "linkInteractionsVector";
inline OxToken const OxLinkCollisionForceToken = OxManipNamespace + "linkCollisionForce";
inline OxToken const OxCollisionForceContainerToken = OxManipNamespace + "collisionForceContainer";
inline OxToken const OxCollisionBvhPrecisionLevelToken = OxManipNamespace + "collisionBvhPrecisionLevel";
inline OxToken const OxSpringAndDamperBetweenLinksToken = OxManipNamespace + "springAndDamperBetweenLinks";
inline OxToken const OxLinearSpringConstantToken = OxManipNamespace + "linearSpringConstant";
inline OxToken const OxAngularSpringConstantToken = OxManipNamespace + "angularSpringConstant";
inline OxToken const OxLinearSpringOffsetToken = OxManipNamespace + "linearSpringOffset";
inline OxToken const OxAngularSpringOffsetToken = OxManipNamespace + "angularSpringOffset";
inline OxToken const OxLinearDamperConstantToken = OxManipNamespace + "linearDamperConstant";
inline OxToken const OxAngularDamperConstantToken = OxManipNamespace + "angularDamperConstant";
// One and Two name the ends of the connection and are not index values. An end is described by
// three names together: "manipulatorOneIndex", "linkOneIndex" and "frameOffsetOne" for the first,
// and the Two names for the second. Mixing the series would attach the spring to the wrong link or
// at the wrong frame.
inline OxToken const OxManipulatorOneIndexToken = OxManipNamespace + "manipulatorOneIndex";
inline OxToken const OxManipulatorTwoIndexToken = OxManipNamespace + "manipulatorTwoIndex";
inline OxToken const OxLinkOneIndexToken = OxManipNamespace + "linkOneIndex";
inline OxToken const OxLinkTwoIndexToken = OxManipNamespace + "linkTwoIndex";
inline OxToken const OxFrameOffsetOneToken = OxManipNamespace + "frameOffsetOne";
inline OxToken const OxFrameOffsetTwoToken = OxManipNamespace + "frameOffsetTwo";
inline OxToken const OxLatchedDoorLinksToken = OxManipNamespace + "latchedDoorLinks";
inline OxToken const OxLatchTypeToken = OxManipNamespace + "latchType";
inline OxToken const OxDoorLinkIdToken = OxManipNamespace + "doorLinkId";
inline OxToken const OxHandleLinkIdToken = OxManipNamespace + "handleLinkId";
inline OxToken const OxUnlatchingAngleLowerBoundToken = OxManipNamespace + "unlatchingAngleLowerBound";
inline OxToken const OxUnlatchingAngleUpperBoundToken = OxManipNamespace + "unlatchingAngleUpperBound";
inline OxToken const OxClosedDoorAngleLowerBoundToken = OxManipNamespace + "closedDoorAngleLowerBound";
inline OxToken const OxClosedDoorAngleUpperBoundToken = OxManipNamespace + "closedDoorAngleUpperBound";

}  // namespace OxManip

#endif
