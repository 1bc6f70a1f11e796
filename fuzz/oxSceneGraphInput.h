#ifndef OX_FUZZ_OXSCENEGRAPHINPUT_H
#define OX_FUZZ_OXSCENEGRAPHINPUT_H

// The input of the scene-graph visitor target, shared with its seeds: bytes
// that build a scene graph in memory, one command a byte (mod 5):
//   0 group       opens a group under the open node
//   1 transform   opens a matrix transform: translation (3 values), angle
//                 (1), axis (3), scale (3)
//   2 close       closes the open node (never the root)
//   3 geode       adds a geode: its state, then 1 + (byte mod 3) geometries
//   4 share       adds the last geode again under the open node
// A geometry: vertex array kind and length, vertex indices, normals,
// texture coordinates, up to three primitive sets, its state. A state:
// material and texture bits, texture units and modes. Every length is one
// byte; values are bytes mapped to (b - 128) / 8; indices and ranges are
// signed 16-bit, so they can reach anywhere. Bytes past the end read 0.

#include <cstddef>
#include <cstdint>
#include <osg/Geode>
#include <osg/Geometry>
#include <osg/Group>
#include <osg/Image>
#include <osg/Material>
#include <osg/MatrixTransform>
#include <osg/Texture2D>
#include <string>
#include <vector>

namespace OxFuzz {

class SceneGraphInput {
public:
  /// At most this many commands are read.
  static constexpr unsigned int TheMaxCommands = 64;

  SceneGraphInput(std::uint8_t const* data, std::size_t size) : m_data(data), m_size(size) {}

  osg::ref_ptr<osg::Group> build() {
    osg::ref_ptr<osg::Group> root = new osg::Group();
    std::vector<osg::Group*> open{root.get()};
    osg::ref_ptr<osg::Geode> last;
    for (unsigned int c = 0; c < TheMaxCommands && m_at < m_size; ++c) {
      switch (byte() % 5) {
        case 0: {
          osg::ref_ptr<osg::Group> group = new osg::Group();
          open.back()->addChild(group.get());
          open.push_back(group.get());
          break;
        }
        case 1: {
          osg::Vec3d const t(value(), value(), value());
          double const angle = value();
          osg::Vec3d const axis(value(), value(), value());
          osg::Vec3d const s(value(), value(), value());
          osg::ref_ptr<osg::MatrixTransform> placed = new osg::MatrixTransform(
              osg::Matrixd::scale(s) * osg::Matrixd::rotate(angle, axis) * osg::Matrixd::translate(t));
          open.back()->addChild(placed.get());
          open.push_back(placed.get());
          break;
        }
        case 2:
          if (open.size() > 1) open.pop_back();
          break;
        case 3: {
          last = new osg::Geode();
          setState(*last);
          unsigned int const geometries = 1 + byte() % 3;
          for (unsigned int g = 0; g < geometries; ++g) last->addDrawable(geometry().get());
          open.back()->addChild(last.get());
          break;
        }
        default:
          if (last) open.back()->addChild(last.get());
      }
    }
    return root;
  }

private:
  std::uint8_t byte() { return m_at < m_size ? m_data[m_at++] : 0; }
  int signed16() {
    int const low = byte();
    return static_cast<std::int16_t>(low | (byte() << 8));
  }
  float value() { return (byte() - 128) / 8.0f; }

  template <class Array>
  osg::ref_ptr<Array> vec3Array(unsigned int n) {
    osg::ref_ptr<Array> array = new Array();
    for (unsigned int i = 0; i < n; ++i)
      array->push_back(typename Array::ElementDataType(value(), value(), value()));
    return array;
  }

  // Indices attached to an array as its user data, where the scene graph
  // keeps per-array indices: none, integers or unsigned integers.
  void attachIndices(osg::Array& array) {
    unsigned int const kind = byte() % 3;
    if (kind == 0) return;
    unsigned int const n = byte();
    if (kind == 1) {
      osg::ref_ptr<osg::IntArray> indices = new osg::IntArray();
      for (unsigned int i = 0; i < n; ++i) indices->push_back(signed16());
      array.setUserData(indices.get());
    } else {
      osg::ref_ptr<osg::UIntArray> indices = new osg::UIntArray();
      for (unsigned int i = 0; i < n; ++i) indices->push_back(static_cast<unsigned int>(signed16()));
      array.setUserData(indices.get());
    }
  }

  osg::Array::Binding binding() {
    static osg::Array::Binding const bindings[] = {
        osg::Array::BIND_UNDEFINED, osg::Array::BIND_OFF, osg::Array::BIND_OVERALL,
        osg::Array::BIND_PER_PRIMITIVE_SET, osg::Array::BIND_PER_VERTEX};
    return bindings[byte() % 5];
  }

  osg::ref_ptr<osg::Geometry> geometry() {
    osg::ref_ptr<osg::Geometry> g = new osg::Geometry();
    unsigned int const kind = byte() % 4;
    unsigned int const n = byte();
    osg::ref_ptr<osg::Array> vertices;
    if (kind <= 1) vertices = vec3Array<osg::Vec3Array>(n);
    if (kind == 2) vertices = new osg::Vec2Array(n);
    if (kind == 3) vertices = vec3Array<osg::Vec3dArray>(n);
    attachIndices(*vertices);
    g->setVertexArray(vertices.get());

    unsigned int const normals = byte() % 3;
    if (normals > 0) {
      unsigned int const count = byte();
      osg::ref_ptr<osg::Array> array;
      if (normals == 1) array = vec3Array<osg::Vec3Array>(count);
      if (normals == 2) array = new osg::Vec4Array(count);
      attachIndices(*array);
      g->setNormalArray(array.get(), binding());
    }
    unsigned int const texture = byte() % 3;
    if (texture > 0) {
      unsigned int const count = byte();
      osg::ref_ptr<osg::Array> array;
      if (texture == 1) {
        osg::ref_ptr<osg::Vec2Array> uv = new osg::Vec2Array();
        for (unsigned int i = 0; i < count; ++i) uv->push_back(osg::Vec2(value(), value()));
        array = uv;
      }
      if (texture == 2) array = vec3Array<osg::Vec3Array>(count);
      g->setTexCoordArray(0, array.get());
    }

    unsigned int const sets = byte() % 4;
    for (unsigned int s = 0; s < sets; ++s) g->addPrimitiveSet(primitiveSet().get());
    if (byte() % 2 == 1) setState(*g);
    return g;
  }

  osg::ref_ptr<osg::PrimitiveSet> primitiveSet() {
    unsigned int const type = byte() % 5;
    GLenum const mode = byte() % 16;
    if (type == 0) {
      int const first = signed16();
      int count = signed16();
      // A count of up to 2^30, so that sets far past any vertex list come.
      if (byte() % 2 == 1) count *= 1 << 15;
      return new osg::DrawArrays(mode, first, count);
    }
    if (type == 1) {
      osg::ref_ptr<osg::DrawArrayLengths> set = new osg::DrawArrayLengths(mode, signed16());
      unsigned int const runs = byte() % 8;
      for (unsigned int r = 0; r < runs; ++r) set->push_back(signed16());
      return set;
    }
    unsigned int const n = byte();
    if (type == 2) {
      osg::ref_ptr<osg::DrawElementsUShort> set = new osg::DrawElementsUShort(mode);
      for (unsigned int i = 0; i < n; ++i) set->push_back(static_cast<unsigned short>(signed16()));
      return set;
    }
    if (type == 3) {
      osg::ref_ptr<osg::DrawElementsUByte> set = new osg::DrawElementsUByte(mode);
      for (unsigned int i = 0; i < n; ++i) set->push_back(byte());
      return set;
    }
    osg::ref_ptr<osg::DrawElementsUInt> set = new osg::DrawElementsUInt(mode);
    for (unsigned int i = 0; i < n; ++i) set->push_back(static_cast<unsigned int>(signed16()));
    return set;
  }

  // Bit 0 a material, bit 1 a texture on 1 + (byte mod 2) units, with or
  // without its modes, on or off, with or without an image.
  void setState(osg::Node& node) {
    unsigned int const bits = byte() % 4;
    if (bits == 0) return;
    osg::StateSet* const state = node.getOrCreateStateSet();
    if (bits & 1) {
      osg::ref_ptr<osg::Material> material = new osg::Material();
      material->setDiffuse(osg::Material::FRONT_AND_BACK, osg::Vec4(value(), value(), value(), value()));
      material->setShininess(osg::Material::FRONT_AND_BACK, value());
      state->setAttribute(material.get());
    }
    if (bits & 2) {
      unsigned int const units = 1 + byte() % 2;
      unsigned int const how = byte();
      osg::ref_ptr<osg::Texture2D> texture = new osg::Texture2D();
      if (how & 1) {
        osg::ref_ptr<osg::Image> image = new osg::Image();
        image->setFileName("texture" + std::to_string(how) + ".png");
        texture->setImage(image.get());
      }
      texture->setFilter(osg::Texture::MIN_FILTER,
                         (how & 2) ? osg::Texture::NEAREST_MIPMAP_LINEAR : osg::Texture::LINEAR);
      for (unsigned int u = 0; u < units; ++u) {
        if (how & 4)
          state->setTextureAttribute(u, texture.get());
        else
          state->setTextureAttributeAndModes(u, texture.get(),
                                             (how & 8) ? osg::StateAttribute::OFF : osg::StateAttribute::ON);
      }
    }
  }

  std::uint8_t const* m_data;
  std::size_t m_size;
  std::size_t m_at = 0;
};

}  // namespace OxFuzz

#endif
