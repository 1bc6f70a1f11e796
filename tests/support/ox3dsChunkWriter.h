#ifndef OX_TESTS_SUPPORT_OX3DSCHUNKWRITER_H
#define OX_TESTS_SUPPORT_OX3DSCHUNKWRITER_H

#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

/// Writes 3DS chunk trees into memory (little-endian): begin() opens a chunk,
/// end() closes the innermost one and fills in its length, so the tests, the
/// fuzz seeds and the benchmark generator build files chunk by chunk.
class Ox3dsChunkWriter {
public:
  struct Object {
    std::string name;
    std::vector<float> vertices;            ///< x, y, z a vertex
    std::vector<std::uint16_t> faces;       ///< a, b, c a face
    std::vector<float> textureCoordinates;  ///< u, v a vertex; none when empty
    std::string material;                   ///< face material group; none when empty
  };

  void begin(std::uint16_t id) {
    m_open.push_back(m_bytes.size());
    u16(id);
    u32(0);
  }
  void end() {
    std::size_t const start = m_open.back();
    m_open.pop_back();
    std::uint32_t const length = static_cast<std::uint32_t>(m_bytes.size() - start);
    for (int i = 0; i < 4; ++i) m_bytes[start + 2 + i] = static_cast<char>((length >> (8 * i)) & 0xFF);
  }

  void u8(std::uint8_t v) { m_bytes.push_back(static_cast<char>(v)); }
  void u16(std::uint16_t v) {
    u8(v & 0xFF);
    u8(v >> 8);
  }
  void u32(std::uint32_t v) {
    u16(v & 0xFFFF);
    u16(v >> 16);
  }
  void f32(float v) {
    std::uint32_t bits;
    std::memcpy(&bits, &v, 4);
    u32(bits);
  }
  /// The string and its terminating zero.
  void string(std::string const& s) {
    m_bytes.append(s);
    u8(0);
  }
  void raw(std::string const& bytes) { m_bytes.append(bytes); }

  /// A chunk holding a 24-bit colour and, when asked, its gamma-corrected copy.
  void byteColor(std::uint16_t id, std::uint8_t r, std::uint8_t g, std::uint8_t b, bool withGamma) {
    begin(id);
    begin(0x0011);
    u8(r), u8(g), u8(b);
    end();
    if (withGamma) {
      begin(0x0012);
      u8(255 - r), u8(255 - g), u8(255 - b);
      end();
    }
    end();
  }
  void floatColor(std::uint16_t id, float r, float g, float b) {
    begin(id);
    begin(0x0010);
    f32(r), f32(g), f32(b);
    end();
    end();
  }
  /// A percentage as a 16-bit integer (0x0030) or as a 4-byte real (0x0031).
  void percentage(std::uint16_t id, std::uint16_t value) {
    begin(id);
    begin(0x0030);
    u16(value);
    end();
    end();
  }
  void floatPercentage(std::uint16_t id, float value) {
    begin(id);
    begin(0x0031);
    f32(value);
    end();
    end();
  }
  void nameChunk(std::uint16_t id, std::string const& name) {
    begin(id);
    string(name);
    end();
  }

  /// The main chunk with its version and the editor chunk with its mesh
  /// version; close both with endFile().
  void beginFile(bool meshVersion = true) {
    begin(0x4D4D);
    begin(0x0002);
    u32(3);
    end();
    begin(0x3D3D);
    if (meshVersion) {
      begin(0x3D3E);
      u32(3);
      end();
    }
  }
  void endFile() {
    end();
    end();
  }

  void object(Object const& o) {
    begin(0x4000);
    string(o.name);
    begin(0x4100);
    begin(0x4110);
    u16(static_cast<std::uint16_t>(o.vertices.size() / 3));
    for (float v : o.vertices) f32(v);
    end();
    if (!o.textureCoordinates.empty()) {
      begin(0x4140);
      u16(static_cast<std::uint16_t>(o.textureCoordinates.size() / 2));
      for (float v : o.textureCoordinates) f32(v);
      end();
    }
    begin(0x4120);
    std::uint16_t const faces = static_cast<std::uint16_t>(o.faces.size() / 3);
    u16(faces);
    for (std::size_t f = 0; f < faces; ++f) {
      u16(o.faces[3 * f]), u16(o.faces[3 * f + 1]), u16(o.faces[3 * f + 2]);
      u16(7);
    }
    if (!o.material.empty()) {
      begin(0x4130);
      string(o.material);
      u16(faces);
      for (std::uint16_t f = 0; f < faces; ++f) u16(f);
      end();
    }
    begin(0x4150);  // smoothing groups, stepped over
    for (std::size_t f = 0; f < faces; ++f) u32(1);
    end();
    end();
    end();
    end();
  }

  std::string const& bytes() const { return m_bytes; }
  bool writeFile(std::string const& path) const { return writeFile(path, m_bytes); }
  static bool writeFile(std::string const& path, std::string const& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
  }

private:
  std::string m_bytes;
  std::vector<std::size_t> m_open;
};

#endif
