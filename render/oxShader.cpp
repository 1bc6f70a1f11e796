/*
 * Builds a GLSL program in steps: the load functions compile source into shader objects, `attach`
 * joins them into a program, and `enable` links it if need be and puts it to use. The load
 * functions call `init` themselves, whereas `enable`, `disable` and `getUniformLocation` only read
 * the flag it sets. The remembered context changes only while no handle is held. Deletions go
 * through `OxGLContext::release`, so they may run later than the call that asked for them.
 */
#include "render/oxShader.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <fstream>
#include <iterator>
#include <new>
#include <vector>

#include "foundCore/oxFileUtil.h"
#include "foundCore/oxPrint.h"
#include "render/oxGL.h"
#include "render/oxGLContext.h"

std::string const OxShader::defaultVertexShader =
    "void main(){  gl_Position = ftransform();  gl_TexCoord[0] = gl_TextureMatrix[0] * gl_MultiTexCoord0;  "
    "gl_TexCoord[1] = gl_MultiTexCoord1;}";

std::string OxShader::getVertexShader() { return defaultVertexShader; }

OxShader::~OxShader() {
  // The program goes first, since GL only flags a shader for deletion while it is still attached
  // to a program.
  for (unsigned int const object : {m_program, m_vertex, m_geometry, m_fragment}) {
    if (object) {
      deleteObject(object);
    }
  }
}

void OxShader::takeCurrentContext() {
  if (OxGLContext::isGone(m_context)) {
    // Zeroed rather than deleted, because the same numbers may name other objects in the context
    // current now.
    m_program = 0;
    m_fragment = 0;
    m_geometry = 0;
    m_vertex = 0;
  }
  // A handle still held pins `m_context`, as that is where it has to be deleted.
  if (!m_program && !m_fragment && !m_geometry && !m_vertex) {
    m_context = OxGLContext::current();
  }
}

void OxShader::deleteObject(unsigned int object) const {
  // The lambda captures the number and not `this`, because it may run after the shader is
  // destroyed.
  OxGLContext::release(m_context, [object] {
    if (OxGL::glDeleteObjectARB) {
      OxGL::glDeleteObjectARB(object);
    }
  });
}

bool OxShader::init() {
  // Success is remembered, while a failure is probed again on the next call.
  if (!m_initialised && OxGL::isSupported(OxGL::Shaders)) {
    m_initialised = true;
  }
  return m_initialised;
}

bool OxShader::loadShaderFromString(std::string const& source, ShaderType type) {
  if (!init()) {
    return false;
  }
  unsigned int* held = nullptr;
  switch (type) {
    case VertexShader:
      held = &m_vertex;
      break;
    case GeometryShader:
      held = &m_geometry;
      break;
    case FragmentShader:
      held = &m_fragment;
      break;
    default:
      Ox::Print::instance().write(4, "OxShader: Invalid ShaderType\n");
      return false;
  }
  takeCurrentContext();
  GLhandleARB const object = OxGL::glCreateShaderObjectARB(type);
  // If both numbers are equal, a deletion would hit the object just made.
  if (*held && *held != object) {
    deleteObject(*held);
  }
  *held = object;
  GLcharARB const* text = source.c_str();
  // Without a length array GL reads the text up to its first zero byte, so a source that contains
  // one ends there.
  OxGL::glShaderSourceARB(object, 1, &text, nullptr);
  OxGL::glCompileShaderARB(object);
  GLint status = 0;
  OxGL::glGetObjectParameterivARB(object, GL_OBJECT_COMPILE_STATUS_ARB, &status);
  printInfoLog(object, type);
  // The object stays held even when it did not compile, and a later `attach` would attach it;
  // callers have to heed this result.
  return status == 1;
}

bool OxShader::loadShaderFromFile(std::string const& file, ShaderType type) {
  std::string const path = OxFileUtil::findFile(file);
  std::ifstream in;
  if (!path.empty()) {
    in.open(path, std::ios::binary);
  }
  // A file that was not found leaves the stream closed, so it is reported just like one that
  // cannot be opened.
  if (!in.is_open()) {
    Ox::Print::instance().write(4, "OxShader::loadShaderFromFile - can't open %s.\n", file.c_str());
    return false;
  }
  std::string const text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return loadShaderFromString(text, type);
}

bool OxShader::loadShaders(std::string const& base) {
  return loadShaderFromFile(base + ".frag", FragmentShader) &&
         loadShaderFromFile(base + ".vert", VertexShader);
}

bool OxShader::attach(bool link) {
  takeCurrentContext();
  if (!m_fragment && !m_vertex && !m_geometry) {
    return false;
  }
  if (!m_program) {
    m_program = OxGL::glCreateProgramObjectARB();
  } else if (OxGL::glGetHandleARB(GL_PROGRAM_OBJECT_ARB) == 0) {
    // A program of its own in place of the one held, which nothing uses.
    deleteObject(m_program);
    m_program = OxGL::glCreateProgramObjectARB();
  } else {
    // Some program is in use, possibly this one, so it is kept and emptied. Without the detaching,
    // a replaced shader would stay in the program, and attaching one that is already there is a GL
    // error.
    GLint count = 0;
    OxGL::glGetObjectParameterivARB(m_program, GL_OBJECT_ATTACHED_OBJECTS_ARB, &count);
    GLhandleARB attached[10] = {};
    GLsizei fetched = 0;
    OxGL::glGetAttachedObjectsARB(m_program, count < 10 ? count : 10, &fetched, attached);
    for (GLsizei k = 0; k < fetched && k < 10; ++k) {
      OxGL::glDetachObjectARB(m_program, attached[k]);
    }
  }
  for (unsigned int const object : {m_vertex, m_geometry, m_fragment}) {
    if (object) {
      OxGL::glAttachObjectARB(m_program, object);
    }
  }
  if (!link) {
    return true;
  }
  OxGL::glLinkProgramARB(m_program);
  // `enable` checks the link status, so its answer also covers a failed link, and on success the
  // program is left in use.
  return enable();
}

bool OxShader::enable() const {
  if (!m_initialised) {
    return false;
  }
  GLint linked = 0;
  OxGL::glGetObjectParameterivARB(m_program, GL_OBJECT_LINK_STATUS_ARB, &linked);
  // A program attached with `link` false gets its first link here.
  if (linked != 1) {
    OxGL::glLinkProgramARB(m_program);
    OxGL::glGetObjectParameterivARB(m_program, GL_OBJECT_LINK_STATUS_ARB, &linked);
  }
  if (linked != 1) {
    // Using a program that did not link draws nothing sensible, or fails
    // with a GL error: say why instead.
    printInfoLog(m_program, static_cast<ShaderType>(GL_PROGRAM_OBJECT_ARB));
    return false;
  }
  OxGL::glUseProgramObjectARB(m_program);
  return true;
}

bool OxShader::disable() const {
  if (!m_initialised) {
    return false;
  }
  OxGL::glUseProgramObjectARB(0);
  return true;
}

int OxShader::getUniformLocation(char const* name) const {
  if (!m_initialised) {
    return 0;
  }
  GLint const location = OxGL::glGetUniformLocationARB(m_program, name);
  // -1 also stands for a uniform that is declared but unused, which the linker may drop. GL
  // ignores values set at location -1.
  if (location == -1) {
    Ox::Print::instance().write(4, "OxShader: No such uniform named \"%s\"\n", name);
  }
  return location;
}

unsigned int OxShader::getProgramId() const { return m_program; }

void OxShader::printInfoLog(unsigned int object, ShaderType type) const {
  GLint length = 0;
  OxGL::glGetObjectParameterivARB(object, GL_OBJECT_INFO_LOG_LENGTH_ARB, &length);
  // The length counts the closing zero, so 1 means an empty log.
  if (length < 2) {
    return;
  }
  std::vector<GLcharARB> log;
  try {
    log.resize(static_cast<std::size_t>(length));
  } catch (std::bad_alloc const&) {
    Ox::Print::instance().write(4, "OxShader: Could not allocate InfoLog buffer\n");
    return;
  }
  GLsizei written = 0;
  OxGL::glGetInfoLogARB(object, length, &written, log.data());
  // The buffer starts out zeroed and its last byte is set to zero again, so the text printed below
  // ends inside it however much GL wrote.
  log.back() = '\0';
  char const* label = "Program";
  switch (type) {
    case VertexShader:
      label = "Vertex";
      break;
    case GeometryShader:
      label = "Geometry";
      break;
    case FragmentShader:
      label = "Fragment";
      break;
    default:
      break;
  }
  Ox::Print::instance().write(4, "OxShader: %s Shader InfoLog:\n%s\n\n", label, log.data());
}
