// Front-to-back compositing of the volume along the view ray. A sample's
// value (already scaled) above the inflection threshold picks its colour from
// the look-up table and adds opacity in proportion to lutFactor.
uniform sampler3D texture0;
uniform sampler1D texture1;
uniform vec3 texSize;
uniform vec3 scaleFactor;
uniform float lutFactor;
uniform vec3 inflection;
varying vec3 entry;
varying vec3 direction;

void main() {
  float cells = max(texSize.x, max(texSize.y, texSize.z));
  float stepLength = 0.5 / cells;
  vec3 stepVector = normalize(direction) * stepLength;
  vec3 position = entry;
  vec4 colour = vec4(0.0);
  for (int i = 0; i < 1024; ++i) {
    if (any(lessThan(position, vec3(0.0))) || any(greaterThan(position, vec3(1.0))) || colour.a > 0.99) break;
    float value = texture3D(texture0, position).r;
    float density = max(value - inflection.x, 0.0);
    float alpha = clamp(density * lutFactor * stepLength, 0.0, 1.0);
    vec3 lutColour = texture1D(texture1, clamp(value, 0.0, 1.0)).rgb;
    colour.rgb += (1.0 - colour.a) * alpha * lutColour;
    colour.a += (1.0 - colour.a) * alpha;
    position += stepVector;
  }
  if (colour.a < 0.01) discard;
  gl_FragColor = vec4(colour.rgb / colour.a, colour.a);
}
