/*
 * Computes on the processor what shaders do with vectors, matrices and volume textures. `tex3D`
 * clamps the coordinate, turns each axis into two neighbouring texels and a fraction, then copies
 * one texel or blends eight. `rotate` leaves the multiplication to GL and so needs a current
 * context, while `makeRot` works on the stored floats alone.
 */
#include "render/oxRenderShader.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

namespace OxRenderShader {

namespace {

double const kDegreesPerRadian = 57.29577951308232;

/// Degrees of an angle in radians, brought into [0, 360) by one correction.
float toDegrees(double radians) {
  double degrees = radians * kDegreesPerRadian;
  // One correction is enough because `atan2` stays within half a turn either way: -90 becomes 270.
  if (degrees < 0.0) {
    degrees += 360.0;
  } else if (degrees >= 360.0) {
    degrees -= 360.0;
  }
  return static_cast<float>(degrees);
}

/// The two texels around the coordinate on an axis of n texels and the
/// fraction between them.
struct AxisSample {
  int low;
  int high;
  double fraction;
};

AxisSample sampleAxis(int n, float u) {
  double const scaled = n * static_cast<double>(u);
  AxisSample sample;
  // With n = 4, u = 0.4 scales to 1.6: low 1, high 2, fraction 0.6. At u = 1 it scales to 4, and
  // both indices are held at 3, the last texel.
  sample.low = std::min(n - 1, static_cast<int>(scaled));
  sample.high = std::min(n - 1, static_cast<int>(std::ceil(scaled)));
  sample.fraction = scaled - sample.low;
  return sample;
}

/// NaN counts as 0.
float clamp01(float u) { return !(u > 0.0f) ? 0.0f : (u >= 1.0f ? 1.0f : u); }

}  // namespace

bool any(vecT3<bool> const& v) { return v.x || v.y || v.z; }

bool all(vecT3<bool> const& v) { return v.x && v.y && v.z; }

void matT4<float>::rotate(vecT3<float> const& angles) {
  GLint mode = GL_MODELVIEW;
  glGetIntegerv(GL_MATRIX_MODE, &mode);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  glRotatef(angles.x, 1.0f, 0.0f, 0.0f);
  glRotatef(angles.y, 0.0f, 1.0f, 0.0f);
  glRotatef(angles.z, 0.0f, 0.0f, 1.0f);
  glMultMatrixf(m);
  glGetFloatv(GL_MODELVIEW_MATRIX, m);
  glPopMatrix();
  glMatrixMode(static_cast<GLenum>(mode));
}

void matT4<float>::makeRot(vecT3<float>& angles) const {
  double theta = 0.0;
  if (m[2] != 0.0f) {
    theta = std::atan2(-m[2], m[10]);
  } else if (m[10] < 0.0f) {
    theta = M_PI;
  }
  double const c = std::cos(theta);
  double const s = std::sin(theta);
  // With this theta, x is the length of (m[2], m[10]) and so not negative, which keeps the angle
  // about x within 90 degrees of zero: 0 to 90, or 270 upwards.
  double const x = m[10] * c - m[2] * s;
  angles.x = toDegrees(std::atan2(m[6], x));
  angles.y = toDegrees(theta);
  angles.z = toDegrees(std::atan2(m[1] * c + m[9] * s, m[0] * c + m[8] * s));
}

Texture3::Texture3(vecT3<int> size, int components, float* data)
    : size(size), components(components), data(data) {}

vecT3<float> const& Texture3::tex3D(vecT3<float> const& coordinate) const {
  static vecT3<float> result;
  result = vecT3<float>();
  // A volume without texels has nothing to look up.
  if (!data || components <= 0 || size.x <= 0 || size.y <= 0 || size.z <= 0) {
    return result;
  }
  AxisSample const axes[3] = {sampleAxis(size.x, clamp01(coordinate.x)),
                              sampleAxis(size.y, clamp01(coordinate.y)),
                              sampleAxis(size.z, clamp01(coordinate.z))};
  // Components the volume lacks keep the zero that `result` was reset to; those past the third are
  // ignored.
  int const produced = std::min(components, 3);
  float* out[3] = {&result.x, &result.y, &result.z};
  auto texel = [this](int i, int j, int k) {
    return data + static_cast<long>(components) *
                      (i + static_cast<long>(size.x) * (j + static_cast<long>(size.y) * k));
  };
  vecT3<bool> const same = {axes[0].low == axes[0].high, axes[1].low == axes[1].high,
                            axes[2].low == axes[2].high};
  // Each axis has a single candidate texel, so the nearest and the blended lookup would both give
  // this one.
  if (all(same)) {
    float const* t = texel(axes[0].low, axes[1].low, axes[2].low);
    for (int c = 0; c < produced; ++c) {
      *out[c] = t[c];
    }
    return result;
  }
  if (!linearInterpolation) {
    int index[3];
    for (int a = 0; a < 3; ++a) {
      // A fraction of exactly 0.5 takes the lower texel.
      index[a] = axes[a].fraction > 0.5 ? axes[a].high : axes[a].low;
    }
    float const* t = texel(index[0], index[1], index[2]);
    for (int c = 0; c < produced; ++c) {
      *out[c] = t[c];
    }
    return result;
  }
  // Bit a of `corner` picks the high texel on axis a: corner 5 is high on x and z, low on y, and
  // weighs fx * (1 - fy) * fz. The eight weights add up to 1, also where low and high coincide.
  for (int corner = 0; corner < 8; ++corner) {
    int index[3];
    double weight = 1.0;
    for (int a = 0; a < 3; ++a) {
      bool const high = (corner >> a) & 1;
      index[a] = high ? axes[a].high : axes[a].low;
      weight *= high ? axes[a].fraction : 1.0 - axes[a].fraction;
    }
    float const* t = texel(index[0], index[1], index[2]);
    for (int c = 0; c < produced; ++c) {
      *out[c] += static_cast<float>(weight * t[c]);
    }
  }
  return result;
}

}  // namespace OxRenderShader
