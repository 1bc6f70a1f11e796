/*
 * Copies changed facets of a mesh into OSG vertex arrays in place, keeps extra drawables for the
 * facets a cut creates, and sets up off-screen painting of marking lines. `update` runs
 * `writeFacets` first and goes on to the cut groups only when that pass succeeds. Drawable g
 * belongs to group g of the extent and new-facet group i follows at `numberOfGroups()` + i, so the
 * methods depend on the order of the drawables. `m_cutFacetCounts` remembers what was last drawn,
 * and `m_examinedGeometries` keeps marking from being set up twice.
 */
#include "rendCore/scene/oxRenderDeformationShape.h"

#include <algorithm>
#include <osg/BlendFunc>
#include <osg/Geometry>
#include <osg/Material>
#include <osg/PolygonMode>
#include <osg/Texture2D>

#include "foundCore/oxPrint.h"
#include "geometry/meshes/oxCuttingPhysicalExtent.h"
#include "manipulator/model/oxDataMap.h"
#include "rendCore/scene/oxMaterialProperties.h"
#include "rendCore/scene/oxTextureMarkingCallbacks.h"

namespace {

// A display list would go on replaying the vertices it was compiled from, whereas a buffer object
// is uploaded again once its array is dirtied.
void useBufferObjects(osg::Geometry& geometry) {
  geometry.setUseDisplayList(false);
  geometry.setUseVertexBufferObjects(true);
}

void setVertex(osg::Vec3Array& array, unsigned int index, OxVector const& v) {
  array[index].set(static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.z));
}

}  // namespace

// The loop reaches the drawables that exist once the base constructor has run. Cut geometries come
// later and get the same treatment in `fillCutGeometry`, which tests the DEFORMABLE attribute set
// here.
OxRenderDeformationShape::OxRenderDeformationShape(OxBasePhysicalExtent const* extent,
                                                   SurfaceMap const& surfaces)
    : OxRenderShape(extent, surfaces) {
  setAttribute(OxRenderTypes::DEFORMABLE);
  for (unsigned int i = 0; i < getNumDrawables(); ++i)
    if (osg::Geometry* geometry = getDrawable(i)->asGeometry()) useBufferObjects(*geometry);
}

OxRenderDeformationShape::~OxRenderDeformationShape() { m_examinedGeometries.clear(); }

// Writing through an array leaves OSG unaware of the change. `dirty()` raises the array's modified
// count, which triggers the upload, and `dirtyBound()` discards the cached box, since culling
// against the old one could drop a shape that has moved into view.
void OxRenderDeformationShape::dirtyGeometry(osg::Geometry& geometry) {
  if (osg::Array* vertices = geometry.getVertexArray()) vertices->dirty();
  if (osg::Array* normals = geometry.getNormalArray()) normals->dirty();
  if (osg::Array* coordinates = geometry.getTexCoordArray(0)) coordinates->dirty();
  geometry.dirtyDisplayList();
  geometry.dirtyBound();
}

// The geometry is entered in the map before any test, so it is examined once whatever the outcome,
// and a failure is not reported at every frame. The marking camera hangs under the node's first
// parent, so the node has to be in the scene graph before its first write.
void OxRenderDeformationShape::examineForMarking(osg::Geometry& geometry, OxTriPhysicalExtent const& extent) {
  if (!m_examinedGeometries.insert(std::make_pair(&geometry, true)).second) return;
  OxGeometryOverwriteDescriptor const& descriptor = extent.geometryOverwriteDescriptor();
  if (!descriptor.isActivatedForMarking().value() || descriptor.overWritten()) return;
  osg::StateSet* state = geometry.getStateSet();
  osg::Texture const* texture =
      state != nullptr
          ? dynamic_cast<osg::Texture const*>(state->getTextureAttribute(0, osg::StateAttribute::TEXTURE))
          : nullptr;
  osg::Texture2D* marking = nullptr;
  if (texture != nullptr)
    marking = createTextureMarkingRenderer(texture, getNumParents() > 0 ? getParent(0) : nullptr, &extent);
  if (marking == nullptr) {
    Ox::Print::instance().write(4,
                                "OxRenderDeformationShape::updateDeformation - unable to update texture.\n");
    return;
  }
  // `state` cannot be null here, because a marking texture is only made from a texture found in
  // it. The state set takes the reference that keeps the new texture alive.
  state->setTextureAttributeAndModes(0, marking, osg::StateAttribute::ON);
}

void OxRenderDeformationShape::update(OxBasePhysicalExtent* extent) {
  if (extent == nullptr) return;
  bool written = false;
  if (!writeFacets(*extent, false, written)) return;

  auto const* cutting = dynamic_cast<OxCuttingPhysicalExtent const*>(extent);
  // An extent without cuts is finished here. `written` stays false when no facet was modified, and
  // the flag is then left alone.
  if (cutting == nullptr) {
    if (written) extent->setModIsCleanedUp(true);
    return;
  }
  OxTriPhysicalExtent::SurfKeyTriVecPairVector const& cuts = cutting->newFacetAfterCut();
  unsigned int const n = cuts.size();
  if (n == 0 || cuts[n - 1].second().size() == 0) return;
  unsigned int const groupCount = extent->numberOfGroups();
  // Groups are visited in ascending order, and each step leaves a drawable at index d before the
  // next group is placed. With two extent groups and new-facet counts 0 and 5, group 0 gets a
  // placeholder at drawable 2, and group 1 then lands on drawable 3.
  for (unsigned int i = 0; i < n; ++i) {
    unsigned int const d = groupCount + i;
    if (d < getNumDrawables()) {
      // A change is recognised by the facet count alone; a group whose count equals the recorded
      // one is not rebuilt.
      if (cuts[i].second().size() != cutFacetCount(i)) updateCutting(d, i, cutting);
    } else if (!addCuttingGroup(i, cutting) && getNumDrawables() == d) {
      // A placeholder keeps drawable groupCount + i on group i, so that a
      // later group is not drawn in an earlier one's place.
      osg::ref_ptr<osg::Geometry> empty = new osg::Geometry;
      fillCutGeometry(*empty, i, *cutting);
      addDrawable(empty.get());
    }
  }
}

void OxRenderDeformationShape::updateWhole(OxBasePhysicalExtent* extent) {
  bool written = false;
  if (extent != nullptr) writeFacets(*extent, true, written);
}

// Successive entries of one group share a single lookup of geometry and arrays, kept in the locals
// below. Each early return leaves `written` as the caller passed it, so callers start it at false.
bool OxRenderDeformationShape::writeFacets(OxBasePhysicalExtent const& extent, bool whole, bool& written) {
  // A triangle mesh is read as it is: its shared triangle form would cost
  // an allocation per frame.
  boost::shared_ptr<OxTriPhysicalExtent const> fan;
  auto const* own = dynamic_cast<OxTriPhysicalExtent const*>(&extent);
  if (own == nullptr) fan = triangleForm(&extent);
  if (own == nullptr && !fan) return false;
  OxTriPhysicalExtent const& mesh = own != nullptr ? *own : *fan;
  OxBasePhysicalExtent::FacetPairVector every;
  if (whole) {
    OxTriPhysicalExtent::SurfKeyTriVecPairVector const& all = mesh.surfKeyTriVecPairVector();
    for (unsigned int g = 0; g < all.size(); ++g)
      for (unsigned int f = 0; f < all[g].second().size(); ++f)
        every.pushBack(OxBasePhysicalExtent::FacetPair(g, f));
  }
  OxBasePhysicalExtent::FacetPairVector const& modified = whole ? every : extent.modifiedFacetIndices();
  OxXmlVectorVector const& points = mesh.points();
  OxXmlVectorVector const& normals = mesh.normals();
  OxBasePhysicalExtent::RasterMapPoints const& raster = mesh.rasterMapPoints();
  OxTriPhysicalExtent::SurfKeyTriVecPairVector const& groups = mesh.surfKeyTriVecPairVector();
  unsigned int const pointCount = points.size();
  unsigned int const normalCount = normals.size();
  unsigned int const rasterCount = raster.size();
  bool const uv = rasterCount != 0;

  osg::Geometry* geometry = nullptr;
  osg::Vec3Array* vertices = nullptr;
  osg::Vec3Array* vertexNormals = nullptr;
  osg::Vec2Array* coordinates = nullptr;
  OxTriPhysicalExtent::TriangleVector const* facets = nullptr;
  unsigned int lastGroup = 0;
  unsigned int const count = modified.size();
  for (unsigned int e = 0; e < count; ++e) {
    unsigned int const g = modified[e].first().value();
    unsigned int const f = modified[e].second().value();
    // The null test covers the first entry, as `lastGroup` starts at 0, which is also a valid
    // group. For the entries (0,3), (0,4), (2,1) the lookup runs at the first and third, and
    // geometry 0 is dirtied when group 2 is reached.
    if (geometry == nullptr || g != lastGroup) {
      // Every geometry written is dirtied, not only the last one.
      if (geometry != nullptr) dirtyGeometry(*geometry);
      geometry = g < getNumDrawables() && g < groups.size() ? getDrawable(g)->asGeometry() : nullptr;
      vertices = geometry != nullptr ? dynamic_cast<osg::Vec3Array*>(geometry->getVertexArray()) : nullptr;
      vertexNormals =
          geometry != nullptr ? dynamic_cast<osg::Vec3Array*>(geometry->getNormalArray()) : nullptr;
      coordinates =
          geometry != nullptr ? dynamic_cast<osg::Vec2Array*>(geometry->getTexCoordArray(0)) : nullptr;
      if (geometry == nullptr || vertices == nullptr || vertexNormals == nullptr ||
          (uv && coordinates == nullptr)) {
        Ox::Print::instance().write(
            4, "OxRenderDeformationShape::update - group %u has no geometry to update.\n", g);
        geometry = nullptr;
        return false;
      }
      examineForMarking(*geometry, mesh);
      facets = &groups[g].second();
      lastGroup = g;
    }
    // Triangles do not share vertices: facet f owns slots 3f to 3f + 2. Facet 4 uses 12 to 14 and
    // needs arrays of at least 15. The facet count is tested first, and `triangle` is only taken
    // once f is known to be in range.
    bool fits = f < facets->size() && vertices->size() >= 3 * f + 3 && vertexNormals->size() >= 3 * f + 3 &&
                (!uv || coordinates->size() >= 3 * f + 3);
    OxTriangle const* triangle = fits ? &(*facets)[f] : nullptr;
    for (unsigned int k = 0; fits && k < 3; ++k)
      fits = triangle->pointIndex(k) < pointCount && triangle->normalIndex(k) < normalCount &&
             (!uv || triangle->rasterMapIndex(k) < rasterCount);
    if (!fits) {
      Ox::Print::instance().write(4,
                                  "OxRenderDeformationShape::update - facet %u of group %u lies past its "
                                  "geometry or mesh.\n",
                                  f, g);
      // Earlier facets of this geometry may already have been written, and those changes still
      // have to reach the buffers.
      dirtyGeometry(*geometry);
      return false;
    }
    for (unsigned int k = 0; k < 3; ++k) {
      unsigned int const vertex = 3 * f + k;
      setVertex(*vertices, vertex, points[triangle->pointIndex(k)]);
      setVertex(*vertexNormals, vertex, normals[triangle->normalIndex(k)]);
      if (uv) {
        OxPlanarVector const& point = raster[triangle->rasterMapIndex(k)];
        (*coordinates)[vertex].set(static_cast<float>(point.x()), static_cast<float>(point.y()));
      }
    }
  }
  if (geometry != nullptr) dirtyGeometry(*geometry);
  written = geometry != nullptr;
  return true;
}

unsigned int OxRenderDeformationShape::cutFacetCount(unsigned int group) const {
  return group < m_cutFacetCounts.size() ? m_cutFacetCounts[group] : 0;
}

// Serves new and existing drawables alike, as the arrays, the state set and the primitive set are
// all replaced. The indices point into the extent's new points and normals, not into its regular
// mesh arrays.
bool OxRenderDeformationShape::fillCutGeometry(osg::Geometry& geometry, unsigned int group,
                                               OxCuttingPhysicalExtent const& extent) {
  OxTriPhysicalExtent::TriangleVector const& triangles = extent.newFacetAfterCut()[group].second();
  OxXmlVectorVector const& points = extent.newPointsForNewFacetAfterCut();
  OxXmlVectorVector const& normals = extent.newNormalsForNewFacetAfterCut();
  unsigned int const pointCount = points.size();
  unsigned int const normalCount = normals.size();
  unsigned int m = triangles.size();
  bool valid = true;
  // Indices are checked before the arrays are filled. One bad triangle rejects the whole group,
  // and m = 0 then gives empty arrays and a draw call of 0 vertices.
  for (unsigned int t = 0; valid && t < m; ++t)
    for (unsigned int k = 0; k < 3; ++k)
      if (triangles[t].pointIndex(k) >= pointCount || triangles[t].normalIndex(k) >= normalCount)
        valid = false;
  if (!valid) {
    Ox::Print::instance().write(4,
                                "OxRenderDeformationShape::addCuttingGroup - a triangle of group %u indexes "
                                "past the new points or normals.\n",
                                group);
    m = 0;
  }

  osg::ref_ptr<osg::Vec3Array> vertices = new osg::Vec3Array(3 * m);
  osg::ref_ptr<osg::Vec3Array> vertexNormals = new osg::Vec3Array(3 * m);
  for (unsigned int t = 0; t < m; ++t)
    for (unsigned int k = 0; k < 3; ++k) {
      setVertex(*vertices, 3 * t + k, points[triangles[t].pointIndex(k)]);
      setVertex(*vertexNormals, 3 * t + k, normals[triangles[t].normalIndex(k)]);
    }
  geometry.setVertexArray(vertices.get());
  geometry.setNormalArray(vertexNormals.get(), osg::Array::BIND_PER_VERTEX);

  OxMaterialProperties material;
  material.load(OxDataMap::redColor());
  osg::ref_ptr<osg::Vec4Array> colours = new osg::Vec4Array(1);
  material.getDiffuseColor((*colours)[0]);
  geometry.setColorArray(colours.get(), osg::Array::BIND_OVERALL);
  osg::ref_ptr<osg::StateSet> state = new osg::StateSet;
  material.setState(state.get());
  geometry.setStateSet(state.get());
  if (isAttributeSet(OxRenderTypes::DEFORMABLE)) useBufferObjects(geometry);

  // On a refill the old primitive set would still ask for the former number of vertices, which may
  // exceed the new arrays.
  geometry.removePrimitiveSet(0, geometry.getNumPrimitiveSets());
  geometry.addPrimitiveSet(new osg::DrawArrays(osg::PrimitiveSet::TRIANGLES, 0, static_cast<GLsizei>(3 * m)));
  if (m_cutFacetCounts.size() <= group) m_cutFacetCounts.resize(group + 1, 0);
  // The group's real count is stored, not m, even when the group was rejected. `update` then sees
  // no difference and does not rebuild and report the same bad group at every frame.
  m_cutFacetCounts[group] = triangles.size();
  return valid;
}

bool OxRenderDeformationShape::addCuttingGroup(unsigned int group, OxCuttingPhysicalExtent const* extent) {
  if (extent == nullptr || group >= extent->newFacetAfterCut().size()) {
    Ox::Print::instance().write(4, "OxRenderDeformationShape::addCuttingGroup - no new-facet group %u.\n",
                                group);
    return false;
  }
  unsigned int const m = extent->newFacetAfterCut()[group].second().size();
  if (m_cutFacetCounts.size() <= group) m_cutFacetCounts.resize(group + 1, 0);
  // The count is recorded before the empty test, so that `update` notices when the group later
  // gains triangles.
  m_cutFacetCounts[group] = m;
  if (m == 0) {
    Ox::Print::instance().write(4, "OxRenderDeformationShape::addCuttingGroup - no triangles to add\n");
    return false;
  }
  osg::ref_ptr<osg::Geometry> geometry = new osg::Geometry;
  bool const valid = fillCutGeometry(*geometry, group, *extent);
  // Kept even when empty, so that drawable indices stay on their groups.
  addDrawable(geometry.get());
  return valid;
}

void OxRenderDeformationShape::updateCutting(unsigned int drawable, unsigned int group,
                                             OxCuttingPhysicalExtent const* extent) {
  osg::Geometry* geometry = drawable < getNumDrawables() ? getDrawable(drawable)->asGeometry() : nullptr;
  if (geometry == nullptr || extent == nullptr || group >= extent->newFacetAfterCut().size()) {
    Ox::Print::instance().write(4,
                                "OxRenderDeformationShape::updateCutting - no drawable %u or new-facet group "
                                "%u.\n",
                                drawable, group);
    return;
  }
  fillCutGeometry(*geometry, group, *extent);
  geometry->dirtyDisplayList();
  geometry->dirtyBound();
}

// The camera draws the unmarked texture on a unit square together with a red line, and the result
// lands in the image of a cloned texture. The line's update callback is given the extent, the
// post-draw callback both textures.
osg::Texture2D* OxRenderDeformationShape::createTextureMarkingRenderer(osg::Texture const* texture,
                                                                       osg::Group* parent,
                                                                       OxTriPhysicalExtent const* extent) {
  auto const* shapeTexture = dynamic_cast<osg::Texture2D const*>(texture);
  if (shapeTexture == nullptr || parent == nullptr) {
    Ox::Print::instance().write(4, "Bad texture for marking.\n");
    return nullptr;
  }
  // The geometry's own state set holds the texture; marking writes its image.
  auto* shape = const_cast<osg::Texture2D*>(shapeTexture);
  int width = shape->getTextureWidth();
  int height = shape->getTextureHeight();
  if ((width == 0 || height == 0) && shape->getImage() != nullptr) {
    width = shape->getImage()->s();
    height = shape->getImage()->t();
  }
  if (width <= 0 || height <= 0) {
    Ox::Print::instance().write(4, "Bad texture for marking.\n");
    return nullptr;
  }

  osg::ref_ptr<osg::Texture2D> marking =
      static_cast<osg::Texture2D*>(shape->clone(osg::CopyOp::DEEP_COPY_ALL));
  marking->setDataVariance(osg::Object::DYNAMIC);

  // The quad spans 0 to 1 in x and z at y = 0. The camera below looks along +y with z up, so x
  // runs right, z runs up, and the 0 to 1 orthographic view covers the quad exactly.
  osg::ref_ptr<osg::Geometry> quad = osg::createTexturedQuadGeometry(
      osg::Vec3(0, 0, 0), osg::Vec3(1, 0, 0), osg::Vec3(0, 0, 1), 0.0f, 0.0f, 1.0f, 1.0f);
  osg::StateSet* quadState = quad->getOrCreateStateSet();
  quadState->setTextureAttributeAndModes(0, shape, osg::StateAttribute::ON);
  quadState->setMode(GL_LIGHTING, osg::StateAttribute::OFF);
  quadState->setMode(GL_DEPTH_TEST, osg::StateAttribute::OFF);

  osg::ref_ptr<osg::Geometry> line = new osg::Geometry;
  line->setVertexArray(new osg::Vec3Array(2));
  osg::ref_ptr<osg::Vec4Array> lineColour = new osg::Vec4Array(1);
  (*lineColour)[0].set(1, 0, 0, 1);
  line->setColorArray(lineColour.get(), osg::Array::BIND_OVERALL);
  line->addPrimitiveSet(new osg::DrawArrays(osg::PrimitiveSet::LINES, 0, 2));
  osg::StateSet* lineState = line->getOrCreateStateSet();
  lineState->setMode(GL_LIGHTING, osg::StateAttribute::OFF);
  lineState->setMode(GL_DEPTH_TEST, osg::StateAttribute::OFF);
  line->setUpdateCallback(new OxTextureMarkingUpdateCallback(extent));

  osg::ref_ptr<osg::Geode> geode = new osg::Geode;
  geode->addDrawable(quad.get());
  geode->addDrawable(line.get());

  osg::ref_ptr<osg::Camera> camera = new osg::Camera;
  camera->setClearMask(GL_COLOR_BUFFER_BIT);
  camera->setClearColor(osg::Vec4(1, 0, 0, 1));
  camera->setProjectionMatrixAsOrtho2D(0, 1, 0, 1);
  // With an absolute frame the transforms above `parent` do not move the view of the quad.
  camera->setReferenceFrame(osg::Transform::ABSOLUTE_RF);
  camera->setViewMatrixAsLookAt(osg::Vec3(0, -1, 0), osg::Vec3(0, 0, 0), osg::Vec3(0, 0, 1));
  camera->setViewport(0, 0, width, height);
  camera->setRenderOrder(osg::Camera::PRE_RENDER, 0);
  camera->setRenderTargetImplementation(osg::Camera::FRAME_BUFFER_OBJECT);
  osg::ref_ptr<osg::Image> image = new osg::Image;
  image->allocateImage(width, height, 1, GL_RGB, GL_UNSIGNED_BYTE, 1);
  // `allocateImage` does not clear its memory. Rows are packed to one byte, so the size is 3 *
  // width * height, and the texture starts out black.
  std::fill_n(image->data(), image->getTotalSizeInBytes(), 0);
  marking->setImage(image.get());
  // Attaching an image makes OSG read the rendered pixels back into it after the pass. As
  // `marking` has the same image, it receives the marked picture.
  camera->attach(osg::Camera::COLOR_BUFFER, image.get());
  camera->setPostDrawCallback(new OxTextureMarkingDrawCallback(shape, marking.get()));
  camera->addChild(geode.get());
  parent->addChild(camera.get());
  // The caller puts the texture into the geometry's state set, which then
  // holds the reference that keeps it.
  return marking.release();
}

// A fresh state set is built at each call, so anything set on the node's previous one is dropped.
// OVERRIDE makes these settings win over those in the geometries' own state sets.
void OxRenderDeformationShape::updateAlpha(float alpha) {
  osg::ref_ptr<osg::StateSet> state = new osg::StateSet;
  osg::ref_ptr<osg::Material> material = new osg::Material;
  material->setAlpha(osg::Material::FRONT_AND_BACK, alpha);
  material->setShininess(osg::Material::FRONT_AND_BACK, 5.0f);
  state->setAttributeAndModes(material.get(), osg::StateAttribute::ON | osg::StateAttribute::OVERRIDE);
  state->setAttributeAndModes(new osg::PolygonMode(osg::PolygonMode::FRONT, osg::PolygonMode::FILL),
                              osg::StateAttribute::ON | osg::StateAttribute::OVERRIDE);
  state->setMode(GL_LIGHTING, osg::StateAttribute::ON | osg::StateAttribute::OVERRIDE);
  state->setTextureMode(0, GL_TEXTURE_2D, osg::StateAttribute::ON | osg::StateAttribute::INHERIT);
  state->setAttributeAndModes(
      new osg::BlendFunc(osg::BlendFunc::SRC_ALPHA, osg::BlendFunc::ONE_MINUS_SRC_ALPHA),
      osg::StateAttribute::ON | osg::StateAttribute::OVERRIDE);
  // This bin is drawn after the opaque shapes and sorted back to front, as blending needs the
  // colours behind to be in place.
  state->setRenderingHint(osg::StateSet::TRANSPARENT_BIN);
  setStateSet(state.get());
}
