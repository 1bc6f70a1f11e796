#ifndef OX_RENDER_OXSHADER_H
#define OX_RENDER_OXSHADER_H

#include <memory>
#include <string>

class OxGLContext;

/// One GLSL program of up to three shader objects (vertex, geometry,
/// fragment) through the ARB shader-object entry points, in the context
/// current when it is built. Compile and link logs are reported. Nothing
/// works without shader-object support: the loads, `enable` and `disable`
/// answer false. The program and the shader objects it replaces or holds
/// at destruction are deleted in that context (OxGLContext); handles of a
/// context that has closed are forgotten when the next object is made.
class OxShader {
public:
  enum ShaderType : unsigned int {
    VertexShader = 0x8B31,    ///< GL_VERTEX_SHADER_ARB
    GeometryShader = 0x8DD9,  ///< GL_GEOMETRY_SHADER_EXT
    FragmentShader = 0x8B30,  ///< GL_FRAGMENT_SHADER_ARB
  };

  OxShader() = default;
  virtual ~OxShader();
  /// One holder per GL object: a copy would delete them twice.
  OxShader(OxShader const&) = delete;
  OxShader& operator=(OxShader const&) = delete;

  /// Whether the context has shader objects; once true, stays true.
  virtual bool init();
  /// Finds the file on the file search path and loads its text. False,
  /// reported, when it cannot be opened.
  virtual bool loadShaderFromFile(std::string const& file, ShaderType type);
  /// Compiles the source into a new object of the type, which replaces the
  /// held one of that kind; the log is reported. Whether it compiled.
  virtual bool loadShaderFromString(std::string const& source, ShaderType type);
  /// `base` + ".frag" as the fragment shader, then, when that loaded,
  /// `base` + ".vert" as the vertex shader. Neither attaches nor links.
  virtual bool loadShaders(std::string const& base);
  /// Builds the program from the held objects (detaching what an earlier
  /// build attached) and, with `link`, links it and answers `enable()`.
  /// False without any shader object.
  virtual bool attach(bool link);
  /// Uses the program, linking it once more when it is not linked. False,
  /// with the program's log, when it does not link.
  virtual bool enable() const;
  /// Uses no program.
  virtual bool disable() const;
  /// The uniform's location, -1 reported when the program has none of that
  /// name; 0 without shader-object support.
  virtual int getUniformLocation(char const* name) const;
  virtual unsigned int getProgramId() const;
  /// Reports the object's log, labelled by the type ("Program" for a value
  /// that names no shader type); nothing for an empty log.
  virtual void printInfoLog(unsigned int object, ShaderType type) const;

  static std::string getVertexShader();
  /// Transforms the vertex and passes texture units 0 (through its texture
  /// matrix) and 1 on.
  static std::string const defaultVertexShader;

private:
  /// Forgets the handles of a context that has closed; with none held, the
  /// objects made next belong to the context current now.
  void takeCurrentContext();
  /// Deletes `object` in the context the objects were made in.
  void deleteObject(unsigned int object) const;

  unsigned int m_program = 0;
  unsigned int m_fragment = 0;
  unsigned int m_geometry = 0;
  unsigned int m_vertex = 0;
  bool m_initialised = false;
  std::weak_ptr<OxGLContext> m_context;
};

#endif
