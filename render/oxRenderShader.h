#ifndef OX_RENDER_OXRENDERSHADER_H
#define OX_RENDER_OXRENDERSHADER_H

/// Processor-side counterparts of shader types: three-component vectors, a
/// 4 x 4 matrix with rotations, `any` and `all`, and a three-dimensional
/// float texture with a lookup, which holds volume data.
namespace OxRenderShader {

template <class T>
struct vecT3 {
  T x{};
  T y{};
  T z{};
};

/// At least one of the three is true.
bool any(vecT3<bool> const& v);
/// All three are true.
bool all(vecT3<bool> const& v);

template <class T>
struct matT4;

/// 16 floats in GL's column-major order: element k is column k / 4, row
/// k mod 4.
template <>
struct matT4<float> {
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  /// Rx . Ry . Rz . M for angles in degrees, computed on the current
  /// context's model-view stack (which is left as it was).
  void rotate(vecT3<float> const& angles);
  /// Angles in degrees, each in [0, 360), about x, y and z, read from the
  /// matrix's rotation.
  void makeRot(vecT3<float>& angles) const;
};

/// A volume of nx x ny x nz texels of `components` floats each; texel
/// (i, j, k) starts at components x (i + nx x (j + ny x k)). The data is
/// not owned.
class Texture3 {
public:
  Texture3(vecT3<int> size, int components, float* data);

  /// The texel at the coordinate (each clamped to [0, 1], NaN taken as 0;
  /// zero for a volume without texels or data), its first three
  /// components at most: the nearest one on the axes where the coordinate
  /// lies between texels, or the trilinear blend of the eight around it
  /// with linear interpolation on. On an axis of n texels the coordinate u
  /// lies between texels floor(n u) and ceil(n u) (both at most n - 1) at
  /// the fraction n u - floor(n u). The result is one static vector that
  /// every call overwrites: not reentrant.
  vecT3<float> const& tex3D(vecT3<float> const& coordinate) const;

  vecT3<int> size;
  int components;
  float* data;
  bool linearInterpolation = false;
};

}  // namespace OxRenderShader

#endif
