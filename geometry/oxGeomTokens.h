/*
 * Builds one namespace string during start-up and, from it, one constant per XML name, each being
 * the namespace followed by a local name. The constants serve in two roles: OxBox, for instance,
 * returns OxBoxToken as the tag of its own element and registers its members under
 * OxBoxExtentsToken and OxPrimaryFrameToken. Because the variables are inline, the source files
 * that include the header share one object per name. The namespace string has to stay above the
 * tokens, since they are initialised from it in order of appearance. The text in quotes, not the
 * C++ name, is what the XML side sees.
 */
#ifndef OX_GEOMETRY_OXGEOMTOKENS_H
#define OX_GEOMETRY_OXGEOMTOKENS_H

#include "xml/oxToken.h"

/// Namespace string and element tokens of the geometry library's elements
/// (lines, segments, planes, rectangles, triangles, circles). Element tokens
/// carry the namespace.
namespace OxGeom {

// The trailing # lets a local name follow directly, so the token for "box" ends in "mn#box". A
// namespace-scope object elsewhere that reads a token in its own initialiser must be defined below
// the include of this header, or the token may not be built yet.
inline std::string const OxGeomNamespace = OxXml::OxNamespaceBase + "mn#";

// Members of the geometric elements.
inline OxToken const OxPointToken = OxGeomNamespace + "point";
inline OxToken const OxUnitVectorToken = OxGeomNamespace + "unitVector";
// The numbering matches the segment parameter used by OxBox: 0 at endpoint0 and 1 at endpoint1.
// Swapping the two strings would reverse a segment's direction in documents, and with it the
// distance that a segment cast records.
inline OxToken const OxEndpoint0Token = OxGeomNamespace + "endpoint0";
inline OxToken const OxEndpoint1Token = OxGeomNamespace + "endpoint1";
inline OxToken const OxPlaneBasePointToken = OxGeomNamespace + "planeBasePoint";
inline OxToken const OxPlaneNormalVectorToken = OxGeomNamespace + "planeNormalVector";
inline OxToken const OxRectangleOriginToken = OxGeomNamespace + "rectangleOrigin";
inline OxToken const OxRectangleEdge0Token = OxGeomNamespace + "rectangleEdge0";
inline OxToken const OxRectangleEdge1Token = OxGeomNamespace + "rectangleEdge1";
inline OxToken const OxTriangleOriginToken = OxGeomNamespace + "triangleOrigin";
inline OxToken const OxTriangleEdge0Token = OxGeomNamespace + "triangleEdge0";
inline OxToken const OxTriangleEdge1Token = OxGeomNamespace + "triangleEdge1";
inline OxToken const OxPlaneToken = OxGeomNamespace + "plane";
// This name carries no shape prefix and is distinct from "radius0" and "radius1" further down; the
// three are separate strings.
inline OxToken const OxRadiusToken = OxGeomNamespace + "radius";

// Document elements of the elements written on their own.
inline OxToken const OxLineToken = OxGeomNamespace + "line";
inline OxToken const OxLineSegmentToken = OxGeomNamespace + "lineSegment";
inline OxToken const OxRectangleToken = OxGeomNamespace + "rectangle";
// Easily confused with OxTriangleToken below: this one is "geometricTriangle", that one is the
// facet record "triangle". Exchanging them still compiles but changes the tag.
inline OxToken const OxGeomTriangleToken = OxGeomNamespace + "geometricTriangle";
inline OxToken const OxCircleToken = OxGeomNamespace + "circle";
inline OxToken const OxPlanarVectorToken = OxGeomNamespace + "planarVector";
inline OxToken const OxShapePointEventToken = OxGeomNamespace + "shapePointEvent";

// Facet records of the physical extents.
inline OxToken const OxPointIndicesToken = OxGeomNamespace + "pointIndices";
inline OxToken const OxNormalIndicesToken = OxGeomNamespace + "normalIndices";
inline OxToken const OxRasterMapPointIndicesToken = OxGeomNamespace + "rasterMapPointIndices";
inline OxToken const OxSurfaceKeyToken = OxGeomNamespace + "surfaceKey";
inline OxToken const OxPolygonToken = OxGeomNamespace + "polygon";
inline OxToken const OxPolygonWithKeyToken = OxGeomNamespace + "polygonWithKey";
inline OxToken const OxLineAndNeighborsToken = OxGeomNamespace + "lineAndNeighbors";
inline OxToken const OxTriangleToken = OxGeomNamespace + "triangle";
// Shape framework: the shape members, the containers and the query records.
inline OxToken const OxSurfacesToken = OxGeomNamespace + "surfaces";
inline OxToken const OxDetailLevelToken = OxGeomNamespace + "detailLevel";
inline OxToken const OxShapeSurfacePropertyToken = OxGeomNamespace + "shapeSurfaceProperty";
inline OxToken const OxShapeIdentifierToken = OxGeomNamespace + "shapeIdentifier";
inline OxToken const OxDeformableToken = OxGeomNamespace + "deformable";
inline OxToken const OxCanDeformToken = OxGeomNamespace + "canDeform";
inline OxToken const OxUseAABBToken = OxGeomNamespace + "useAABB";
inline OxToken const OxBypassDynamicsToken = OxGeomNamespace + "bypassDynamics";
inline OxToken const OxShapeContainerToken = OxGeomNamespace + "shapeContainer";
inline OxToken const OxShapeVectorToken = OxGeomNamespace + "shapeVector";
// A different string from OxAxisAlignedBoundingBoxToken, which is "axisAlignedBoundingBox"; the
// two do not stand in for each other.
inline OxToken const OxBoundingBoxToken = OxGeomNamespace + "boundingBox";
inline OxToken const OxShapeProximityDescriptorToken = OxGeomNamespace + "shapeProximityDescriptor";
inline OxToken const OxShapeProximityDataToken = OxGeomNamespace + "shapeProximityData";
inline OxToken const OxComputeDistanceFlagToken = OxGeomNamespace + "computeDistanceFlag";
inline OxToken const OxComputeIntersectionVolumeFlagToken = OxGeomNamespace + "computeIntersectionVolumeFlag";
inline OxToken const OxProcessingModeToken = OxGeomNamespace + "processingMode";
inline OxToken const OxShapeQueryDescriptorToken = OxGeomNamespace + "shapeQueryDescriptor";
inline OxToken const OxShapeQueryResultToken = OxGeomNamespace + "shapeQueryResult";
inline OxToken const OxShapeQueryDataToken = OxGeomNamespace + "shapeQueryData";
inline OxToken const OxSystemShapeProximityStateToken = OxGeomNamespace + "systemShapeProximityState";

// Physical extents: the base members and the polygon mesh.
inline OxToken const OxIsConvexToken = OxGeomNamespace + "isConvex";
inline OxToken const OxPointsToken = OxGeomNamespace + "points";
inline OxToken const OxNormalsToken = OxGeomNamespace + "normals";
inline OxToken const OxRasterMapPointsToken = OxGeomNamespace + "rasterMapPoints";
inline OxToken const OxTipPointIndexToken = OxGeomNamespace + "tipPointIndex";
inline OxToken const OxEndPointIndexToken = OxGeomNamespace + "endPointIndex";
inline OxToken const OxPolygonPhysicalExtentToken = OxGeomNamespace + "polygonPhysicalExtent";
inline OxToken const OxTrianglePhysicalExtentToken = OxGeomNamespace + "trianglePhysicalExtent";
inline OxToken const OxSurfaceKeyTriangleVectorPairVectorToken =
    OxGeomNamespace + "surfaceKeyTriangleVectorPairVector";
inline OxToken const OxCuttingPhysicalExtentToken = OxGeomNamespace + "cuttingPhysicalExtent";
inline OxToken const OxGridPhysicalExtentToken = OxGeomNamespace + "gridPhysicalExtent";
// The string is plain "indices", without the brick prefix of the constant, so searching a document
// for "brickIndices" finds nothing. The next token, "data", is shortened in the same way, while
// the brick names from "brickCellSize" on keep the prefix.
inline OxToken const OxBrickIndicesToken = OxGeomNamespace + "indices";
inline OxToken const OxBrickDataToken = OxGeomNamespace + "data";
inline OxToken const OxBricksToken = OxGeomNamespace + "bricks";
inline OxToken const OxBrickCellSizeToken = OxGeomNamespace + "brickCellSize";
inline OxToken const OxBrickMinSizeToken = OxGeomNamespace + "brickMinSize";
inline OxToken const OxBrickMaxSizeToken = OxGeomNamespace + "brickMaxSize";
inline OxToken const OxBrickLutScaleToken = OxGeomNamespace + "brickLutScale";
inline OxToken const OxBrickDataFormatToken = OxGeomNamespace + "brickDataFormat";
inline OxToken const OxBrickInflectionToken = OxGeomNamespace + "brickInflection";
inline OxToken const OxBrickLutTableToken = OxGeomNamespace + "brickLutTable";
// Differs from OxSurfaceKeyTriangleVectorPairVectorToken above in one word of the string, Polygon
// in place of Triangle.
inline OxToken const OxSurfaceKeyPolygonVectorPairVectorToken = OxGeomNamespace + "surfaceKeyPolygonVectorPairVector";

// Convex distance, bounding boxes, sweep-and-prune and the sphere and capsule
// primitives.
inline OxToken const OxAbbMinExtentToken = OxGeomNamespace + "abbMinExtent";
// Both the constant and its string spell "abb", unlike "useAABB" above. Correcting the spelling in
// the string would change the XML name.
inline OxToken const OxAbbMaxExtentToken = OxGeomNamespace + "abbMaxExtent";
inline OxToken const OxAxisAlignedBoundingBoxToken = OxGeomNamespace + "axisAlignedBoundingBox";
inline OxToken const OxBoxTreeToken = OxGeomNamespace + "boxTree";
inline OxToken const OxIntervalIntersectionProcessorToken = OxGeomNamespace + "intervalIntersectionProcessor";
inline OxToken const OxCenterToken = OxGeomNamespace + "center";
inline OxToken const OxSphereToken = OxGeomNamespace + "sphere";
inline OxToken const OxCapsuleToken = OxGeomNamespace + "capsule";
inline OxToken const OxLozengeToken = OxGeomNamespace + "lozenge";

// The tetrahedron primitive.
inline OxToken const OxTetrahedronToken = OxGeomNamespace + "tetrahedron";
inline OxToken const OxTetrahedronV0Token = OxGeomNamespace + "tetrahedronV0";
// These edges count from 1 to 3, whereas the rectangle and triangle edges above count from 0. Code
// that builds names from an index has to allow for the shift.
inline OxToken const OxTetrahedronEdge1Token = OxGeomNamespace + "tetrahedronEdge1";
inline OxToken const OxTetrahedronEdge2Token = OxGeomNamespace + "tetrahedronEdge2";
inline OxToken const OxTetrahedronEdge3Token = OxGeomNamespace + "tetrahedronEdge3";

// The box and ellipsoid primitives.
inline OxToken const OxBoxToken = OxGeomNamespace + "box";
// OxBox registers its half-extents under this name, so a box 2 units wide carries 1 here, not 2.
inline OxToken const OxBoxExtentsToken = OxGeomNamespace + "boxExtents";
// For a box this frame is the only carrier of centre and orientation in a document. The axes have
// no token; OxBox::read() derives them from the frame.
inline OxToken const OxPrimaryFrameToken = OxGeomNamespace + "primaryFrame";
inline OxToken const OxEllipsoidToken = OxGeomNamespace + "ellipsoid";
// XML names are case-sensitive, so the capital letter at the end of this string and of the two
// after it is part of the name.
inline OxToken const OxEllipsoidAToken = OxGeomNamespace + "ellipsoidA";
inline OxToken const OxEllipsoidBToken = OxGeomNamespace + "ellipsoidB";
inline OxToken const OxEllipsoidCToken = OxGeomNamespace + "ellipsoidC";

// The half-space, cylinder and cone primitives.
inline OxToken const OxHalfSpaceToken = OxGeomNamespace + "halfSpace";
inline OxToken const OxHalfSpaceBasePointToken = OxGeomNamespace + "halfSpaceBasePoint";
// The string ends in "NormalVector" although the constant says only Normal, in line with
// "planeNormalVector" above.
inline OxToken const OxHalfSpaceNormalToken = OxGeomNamespace + "halfSpaceNormalVector";
inline OxToken const OxCylinderToken = OxGeomNamespace + "cylinder";
inline OxToken const OxConeToken = OxGeomNamespace + "cone";
inline OxToken const OxRadius0Token = OxGeomNamespace + "radius0";
inline OxToken const OxRadius1Token = OxGeomNamespace + "radius1";

// Shape expressions: the union and the intersection.
inline OxToken const OxExtentUnionToken = OxGeomNamespace + "extentUnion";
inline OxToken const OxExtentIntersectionToken = OxGeomNamespace + "extentIntersection";

// Root elements of the self-test documents of classes that have no element of their own.
inline OxToken const OxClosestPointCacheToken = OxGeomNamespace + "closestPointCache";
inline OxToken const OxBbTreeHeuristicToken = OxGeomNamespace + "bbTreeHeuristic";
// The singular "brick" is a separate name from "bricks" above; the one letter is the whole
// difference between the two tags.
inline OxToken const OxBrickToken = OxGeomNamespace + "brick";

}  // namespace OxGeom

#endif
