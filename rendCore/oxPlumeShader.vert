// Ray casting of a grid volume: each fragment of the volume's box marches
// from where the view ray enters the box. Texture coordinates on unit 0 give
// the vertex's place in the unit cube of the volume.
varying vec3 entry;
varying vec3 direction;
uniform vec3 scaleFactor;

void main() {
  entry = gl_MultiTexCoord0.xyz;
  vec4 eye = gl_ModelViewMatrixInverse * vec4(0.0, 0.0, 0.0, 1.0);
  // The ray from the eye through the vertex, in unit-cube coordinates.
  direction = (gl_Vertex.xyz - eye.xyz / eye.w) / scaleFactor;
  gl_Position = gl_ModelViewProjectionMatrix * gl_Vertex;
}
