/*
 * Finds out what the current OpenGL context can do and loads the extension functions the rest of
 * the renderer calls. OxGL::init reads the version and extension strings through a replaceable
 * driver table, resolves the entry points group by group and records each usable group as a bit in
 * supportStatus. isSupported answers from those bits, opening a hidden window first when nothing
 * has been recorded yet. The pointers and the bits are static, so all windows share them and the
 * latest successful init decides the bits. Code should test the bit of a group before calling
 * through its pointers.
 */
#include "render/oxGL.h"

#include <GL/glx.h>

#include <cstdio>
#include <cstring>

#include "foundCore/oxPrint.h"
#include "render/oxSimpleWindow.h"

namespace {

char const* currentGlString(GLenum name) { return reinterpret_cast<char const*>(glGetString(name)); }

GLenum currentGlError() { return glGetError(); }

// The GLX query needs a display, and there is none without a current context; null then means no
// extensions. Only screen 0 is asked.
char const* currentGlxExtensions() {
  Display* display = glXGetCurrentDisplay();
  return display ? glXQueryExtensionsString(display, 0) : nullptr;
}

OxGL::Proc glxProcAddress(char const* name) {
  return glXGetProcAddress(reinterpret_cast<GLubyte const*>(name));
}

// A null list counts as having no extensions, so callers can pass a driver's answer straight in.
bool has(char const* extensions, char const* name) { return extensions && std::strstr(extensions, name); }

}  // namespace

// Zero means that no probe has succeeded or started; a finished init always sets at least the
// Probed bit.
unsigned int OxGL::supportStatus = 0;
// Everything init and printGLError ask of the driver goes through this table, so replacing it lets
// them run against other functions.
OxGL::Driver OxGL::s_driver = {currentGlString, currentGlError, currentGlxExtensions, glxProcAddress};

// Each pointer stays null until init resolves it. Calling through one before that, or without its
// support bit, can crash.
PFNGLTEXIMAGE3DPROC OxGL::glTexImage3D = nullptr;
PFNGLDRAWBUFFERSARBPROC OxGL::glDrawBuffersARB = nullptr;
PFNGLACTIVETEXTUREARBPROC OxGL::glActiveTextureARB = nullptr;
PFNGLMULTITEXCOORD2FARBPROC OxGL::glMultiTexCoord2fARB = nullptr;
PFNGLCLAMPCOLORARBPROC OxGL::glClampColorARB = nullptr;
PFNGLATTACHOBJECTARBPROC OxGL::glAttachObjectARB = nullptr;
PFNGLCOMPILESHADERARBPROC OxGL::glCompileShaderARB = nullptr;
PFNGLCREATEPROGRAMOBJECTARBPROC OxGL::glCreateProgramObjectARB = nullptr;
PFNGLCREATESHADEROBJECTARBPROC OxGL::glCreateShaderObjectARB = nullptr;
PFNGLDELETEOBJECTARBPROC OxGL::glDeleteObjectARB = nullptr;
PFNGLDETACHOBJECTARBPROC OxGL::glDetachObjectARB = nullptr;
PFNGLGETATTACHEDOBJECTSARBPROC OxGL::glGetAttachedObjectsARB = nullptr;
PFNGLGETHANDLEARBPROC OxGL::glGetHandleARB = nullptr;
PFNGLGETINFOLOGARBPROC OxGL::glGetInfoLogARB = nullptr;
PFNGLGETOBJECTPARAMETERIVARBPROC OxGL::glGetObjectParameterivARB = nullptr;
PFNGLGETUNIFORMLOCATIONARBPROC OxGL::glGetUniformLocationARB = nullptr;
PFNGLLINKPROGRAMARBPROC OxGL::glLinkProgramARB = nullptr;
PFNGLSHADERSOURCEARBPROC OxGL::glShaderSourceARB = nullptr;
PFNGLUNIFORM1IARBPROC OxGL::glUniform1iARB = nullptr;
PFNGLUNIFORM2IARBPROC OxGL::glUniform2iARB = nullptr;
PFNGLUNIFORM1FARBPROC OxGL::glUniform1fARB = nullptr;
PFNGLUNIFORM1FVARBPROC OxGL::glUniform1fvARB = nullptr;
PFNGLUNIFORM2FARBPROC OxGL::glUniform2fARB = nullptr;
PFNGLUNIFORM2FVARBPROC OxGL::glUniform2fvARB = nullptr;
PFNGLUNIFORM3FARBPROC OxGL::glUniform3fARB = nullptr;
PFNGLUSEPROGRAMOBJECTARBPROC OxGL::glUseProgramObjectARB = nullptr;
PFNGLVALIDATEPROGRAMARBPROC OxGL::glValidateProgramARB = nullptr;
PFNGLBINDBUFFERARBPROC OxGL::glBindBufferARB = nullptr;
PFNGLDELETEBUFFERSARBPROC OxGL::glDeleteBuffersARB = nullptr;
PFNGLGENBUFFERSARBPROC OxGL::glGenBuffersARB = nullptr;
PFNGLISBUFFERARBPROC OxGL::glIsBufferARB = nullptr;
PFNGLBUFFERDATAARBPROC OxGL::glBufferDataARB = nullptr;
PFNGLMAPBUFFERARBPROC OxGL::glMapBufferARB = nullptr;
PFNGLUNMAPBUFFERARBPROC OxGL::glUnmapBufferARB = nullptr;
PFNGLGETBUFFERPARAMETERIVARBPROC OxGL::glGetBufferParameterivARB = nullptr;
PFNGLGETBUFFERPOINTERVARBPROC OxGL::glGetBufferPointervARB = nullptr;
PFNGLGENQUERIESARBPROC OxGL::glGenQueriesARB = nullptr;
PFNGLBEGINQUERYARBPROC OxGL::glBeginQueryARB = nullptr;
PFNGLENDQUERYARBPROC OxGL::glEndQueryARB = nullptr;
PFNGLGETQUERYOBJECTIVARBPROC OxGL::glGetQueryObjectivARB = nullptr;
PFNGLGETQUERYOBJECTUIVARBPROC OxGL::glGetQueryObjectuivARB = nullptr;
PFNGLBINDFRAMEBUFFEREXTPROC OxGL::glBindFramebufferEXT = nullptr;
PFNGLBINDRENDERBUFFEREXTPROC OxGL::glBindRenderbufferEXT = nullptr;
PFNGLCHECKFRAMEBUFFERSTATUSEXTPROC OxGL::glCheckFramebufferStatusEXT = nullptr;
PFNGLDELETEFRAMEBUFFERSEXTPROC OxGL::glDeleteFramebuffersEXT = nullptr;
PFNGLDELETERENDERBUFFERSEXTPROC OxGL::glDeleteRenderbuffersEXT = nullptr;
PFNGLFRAMEBUFFERRENDERBUFFEREXTPROC OxGL::glFramebufferRenderbufferEXT = nullptr;
PFNGLFRAMEBUFFERTEXTURE2DEXTPROC OxGL::glFramebufferTexture2DEXT = nullptr;
PFNGLGENFRAMEBUFFERSEXTPROC OxGL::glGenFramebuffersEXT = nullptr;
PFNGLGENRENDERBUFFERSEXTPROC OxGL::glGenRenderbuffersEXT = nullptr;
PFNGLISFRAMEBUFFEREXTPROC OxGL::glIsFramebufferEXT = nullptr;
PFNGLISRENDERBUFFEREXTPROC OxGL::glIsRenderbufferEXT = nullptr;
PFNGLRENDERBUFFERSTORAGEEXTPROC OxGL::glRenderbufferStorageEXT = nullptr;
PFNGLPROGRAMPARAMETERIEXTPROC OxGL::glProgramParameteriEXT = nullptr;
PFNGLCLEARCOLORIUIEXTPROC OxGL::glClearColorIuiEXT = nullptr;
PFNGLTEXPARAMETERIIVEXTPROC OxGL::glTexParameterIivEXT = nullptr;
PFNGLTEXPARAMETERIUIVEXTPROC OxGL::glTexParameterIuivEXT = nullptr;
PFNGLGETTEXPARAMETERIIVEXTPROC OxGL::glGetTexParameterIivEXT = nullptr;
PFNGLGETTEXPARAMETERIUIVEXTPROC OxGL::glGetTexParameterIuivEXT = nullptr;
PFNGLUNIFORM1UIEXTPROC OxGL::glUniform1uiEXT = nullptr;
PFNGLUNIFORM2UIEXTPROC OxGL::glUniform2uiEXT = nullptr;
PFNGLUNIFORM3UIEXTPROC OxGL::glUniform3uiEXT = nullptr;
PFNGLUNIFORM4UIEXTPROC OxGL::glUniform4uiEXT = nullptr;
PFNGLUNIFORM1UIVEXTPROC OxGL::glUniform1uivEXT = nullptr;
PFNGLUNIFORM2UIVEXTPROC OxGL::glUniform2uivEXT = nullptr;
PFNGLUNIFORM3UIVEXTPROC OxGL::glUniform3uivEXT = nullptr;
PFNGLUNIFORM4UIVEXTPROC OxGL::glUniform4uivEXT = nullptr;
PFNGLGETUNIFORMUIVEXTPROC OxGL::glGetUniformuivEXT = nullptr;
int (*OxGL::glSwapInterval)(int) = nullptr;

// Returns the built-in functions whatever setDriver has installed, so a caller can go back to them
// or reuse some in its own table.
OxGL::Driver const& OxGL::defaultDriver() {
  static Driver const driver = {currentGlString, currentGlError, currentGlxExtensions, glxProcAddress};
  return driver;
}

// Hands back the table it replaces so that the caller can restore it afterwards. Support bits and
// pointers already obtained are left as they are until the next init.
OxGL::Driver OxGL::setDriver(Driver const& driver) {
  Driver const previous = s_driver;
  s_driver = driver;
  return previous;
}

namespace {

/// Resolves one entry point into its pointer; false (and the pointer null)
/// when the driver does not know the name. Chained with && so that the first
/// failure of a group leaves the later pointers unresolved.
template <class Function>
bool resolveWith(Function& pointer, char const* name, OxGL::Driver const& driver) {
  pointer = reinterpret_cast<Function>(driver.procAddress(name));
  return pointer != nullptr;
}

}  // namespace

// Needs a current context, since the driver's strings come from it. False leaves supportStatus at
// zero; true means only that the strings could be read, not that any particular feature was found.
bool OxGL::init() {
  // Cleared first so that a failed init does not leave the bits of an earlier context behind. Bits
  // added with setExtension are dropped too.
  supportStatus = 0;
  auto resolve = [](auto& pointer, char const* name) { return resolveWith(pointer, name, s_driver); };

  char const* extensions = s_driver.glString(GL_EXTENSIONS);
  char const* version = s_driver.glString(GL_VERSION);
  int major = 0;
  int minor = 0;
  // Only the leading numbers are read: "2.1.2 vendor text" gives major 2 and minor 1. Missing
  // strings are how the absence of a current context shows itself here.
  if (!extensions || !version || std::sscanf(version, "%d.%d", &major, &minor) != 2) {
    Ox::Print::instance().write(4, "OpenGL has not been initialized yet.\n");
    return false;
  }
  // Collected in a local value and stored at the end, so later tests in this function can build on
  // earlier ones without publishing a half-finished answer.
  unsigned int status = 0;
  // An older version is reported but does not end the probe; the extensions are still examined.
  // Version 1.4 would get the Version12 bit instead.
  if (major == 1 && minor < 2) {
    Ox::Print::instance().write(5, "Don't have minimum level of OpenGL support.  Found %d.%d\n", 1, minor);
  } else if (major == 1) {
    status |= Version12;
  } else if (major == 2) {
    status |= Version2;
  }
  // Keeps the stored status nonzero even when no feature is found, so isSupported does not open a
  // window again for every question.
  status |= Probed;

  // A missing function is only reported; no support bit stands for 3D textures and the probe goes
  // on.
  if (!resolve(OxGL::glTexImage3D, "glTexImage3D")) {
    Ox::Print::instance().write(4, "This version of OpenGL doesn't support 3D textures.\n");
  }
  // Both names fill the same pointer, so callers need not know which variant the driver offers.
  // The ATI name is tried only when the ARB extension is absent or its function cannot be
  // resolved.
  if ((has(extensions, "GL_ARB_draw_buffers") && resolve(OxGL::glDrawBuffersARB, "glDrawBuffersARB")) ||
      (has(extensions, "GL_ATI_draw_buffers") && resolve(OxGL::glDrawBuffersARB, "glDrawBuffersATI"))) {
    status |= DrawBuffers;
  }
  // Multitexturing has no support bit; the two pointers are the only record of it, and the second
  // is tried only after the first resolves.
  if (has(extensions, "GL_ARB_multitexture") && resolve(OxGL::glActiveTextureARB, "glActiveTextureARB")) {
    resolve(OxGL::glMultiTexCoord2fARB, "glMultiTexCoord2fARB");
  }
  // Either extension is enough, and there is no function to resolve because float textures only
  // add formats.
  if (has(extensions, "GL_ARB_texture_float") || has(extensions, "GL_ATI_texture_float")) {
    status |= FloatTextures;
  }
  // Depends on the bit set just above, so this test has to come after it. Unclamped colour buffers
  // count only where float textures exist as well.
  if ((status & FloatTextures) && has(extensions, "GL_ARB_color_buffer_float") &&
      resolve(OxGL::glClampColorARB, "glClampColorARB")) {
    status |= FloatColorBuffers;
  }
  if (has(extensions, "GL_ARB_texture_non_power_of_two")) {
    status |= NonPowerOf2Textures;
  }
  if (has(extensions, "GL_ARB_texture_rectangle") || has(extensions, "GL_NV_texture_rectangle")) {
    status |= RectangleTextures;
  }
  // Needs the rectangle bit from the step before; the extension alone is not enough.
  if ((status & RectangleTextures) && has(extensions, "GL_NV_float_buffer")) {
    status |= FloatRectangleTextures;
  }
  // All four extensions and every function must be present for the single Shaders bit. The
  // extension names are tested before anything is resolved because glXGetProcAddress may return a
  // non-null address even for a function the context does not support. One failure leaves the bit
  // off, though functions resolved before it keep their pointers; the bit, not a pointer, says
  // whether the group can be used.
  if (has(extensions, "GL_ARB_shader_objects") && has(extensions, "GL_ARB_shading_language_100") &&
      has(extensions, "GL_ARB_fragment_shader") && has(extensions, "GL_ARB_vertex_shader") &&
      resolve(OxGL::glAttachObjectARB, "glAttachObjectARB") &&
      resolve(OxGL::glCompileShaderARB, "glCompileShaderARB") &&
      resolve(OxGL::glCreateProgramObjectARB, "glCreateProgramObjectARB") &&
      resolve(OxGL::glCreateShaderObjectARB, "glCreateShaderObjectARB") &&
      resolve(OxGL::glDeleteObjectARB, "glDeleteObjectARB") &&
      resolve(OxGL::glDetachObjectARB, "glDetachObjectARB") &&
      resolve(OxGL::glGetAttachedObjectsARB, "glGetAttachedObjectsARB") &&
      resolve(OxGL::glGetHandleARB, "glGetHandleARB") && resolve(OxGL::glGetInfoLogARB, "glGetInfoLogARB") &&
      resolve(OxGL::glGetObjectParameterivARB, "glGetObjectParameterivARB") &&
      resolve(OxGL::glGetUniformLocationARB, "glGetUniformLocationARB") &&
      resolve(OxGL::glLinkProgramARB, "glLinkProgramARB") &&
      resolve(OxGL::glShaderSourceARB, "glShaderSourceARB") &&
      resolve(OxGL::glUniform1iARB, "glUniform1iARB") && resolve(OxGL::glUniform2iARB, "glUniform2iARB") &&
      resolve(OxGL::glUniform1fARB, "glUniform1fARB") && resolve(OxGL::glUniform1fvARB, "glUniform1fvARB") &&
      resolve(OxGL::glUniform2fARB, "glUniform2fARB") && resolve(OxGL::glUniform2fvARB, "glUniform2fvARB") &&
      resolve(OxGL::glUniform3fARB, "glUniform3fARB") &&
      resolve(OxGL::glUseProgramObjectARB, "glUseProgramObjectARB") &&
      resolve(OxGL::glValidateProgramARB, "glValidateProgramARB")) {
    status |= Shaders;
  }
  // The bit promises the whole set, mapping and queries included, so code that has checked it may
  // call any function of the group.
  if (has(extensions, "GL_ARB_vertex_buffer_object") && resolve(OxGL::glBindBufferARB, "glBindBufferARB") &&
      resolve(OxGL::glDeleteBuffersARB, "glDeleteBuffersARB") &&
      resolve(OxGL::glGenBuffersARB, "glGenBuffersARB") && resolve(OxGL::glIsBufferARB, "glIsBufferARB") &&
      resolve(OxGL::glBufferDataARB, "glBufferDataARB") && resolve(OxGL::glMapBufferARB, "glMapBufferARB") &&
      resolve(OxGL::glUnmapBufferARB, "glUnmapBufferARB") &&
      resolve(OxGL::glGetBufferParameterivARB, "glGetBufferParameterivARB") &&
      resolve(OxGL::glGetBufferPointervARB, "glGetBufferPointervARB")) {
    status |= VertexBufferObjects;
  }
  if (has(extensions, "GL_ARB_occlusion_query") && resolve(OxGL::glGenQueriesARB, "glGenQueriesARB") &&
      resolve(OxGL::glBeginQueryARB, "glBeginQueryARB") && resolve(OxGL::glEndQueryARB, "glEndQueryARB") &&
      resolve(OxGL::glGetQueryObjectivARB, "glGetQueryObjectivARB") &&
      resolve(OxGL::glGetQueryObjectuivARB, "glGetQueryObjectuivARB")) {
    status |= OcclusionQueries;
  }
  // This is the bit OxFrameBufferObject::init and OxFBOWindow ask for before they use these
  // functions. The delete functions belong to the group, so whatever can be generated can also be
  // deleted.
  if (has(extensions, "GL_EXT_framebuffer_object") &&
      resolve(OxGL::glBindFramebufferEXT, "glBindFramebufferEXT") &&
      resolve(OxGL::glBindRenderbufferEXT, "glBindRenderbufferEXT") &&
      resolve(OxGL::glCheckFramebufferStatusEXT, "glCheckFramebufferStatusEXT") &&
      resolve(OxGL::glDeleteFramebuffersEXT, "glDeleteFramebuffersEXT") &&
      resolve(OxGL::glDeleteRenderbuffersEXT, "glDeleteRenderbuffersEXT") &&
      resolve(OxGL::glFramebufferRenderbufferEXT, "glFramebufferRenderbufferEXT") &&
      resolve(OxGL::glFramebufferTexture2DEXT, "glFramebufferTexture2DEXT") &&
      resolve(OxGL::glGenFramebuffersEXT, "glGenFramebuffersEXT") &&
      resolve(OxGL::glGenRenderbuffersEXT, "glGenRenderbuffersEXT") &&
      resolve(OxGL::glIsFramebufferEXT, "glIsFramebufferEXT") &&
      resolve(OxGL::glIsRenderbufferEXT, "glIsRenderbufferEXT") &&
      resolve(OxGL::glRenderbufferStorageEXT, "glRenderbufferStorageEXT")) {
    status |= FrameBufferObjects;
  }
  if (has(extensions, "GL_EXT_geometry_shader4") &&
      resolve(OxGL::glProgramParameteriEXT, "glProgramParameteriEXT")) {
    status |= GeometryShaders;
  }
  // The bit covers the integer clear colour and the parameter functions for signed and unsigned
  // values.
  if (has(extensions, "GL_EXT_texture_integer") && resolve(OxGL::glClearColorIuiEXT, "glClearColorIuiEXT") &&
      resolve(OxGL::glTexParameterIivEXT, "glTexParameterIivEXT") &&
      resolve(OxGL::glTexParameterIuivEXT, "glTexParameterIuivEXT") &&
      resolve(OxGL::glGetTexParameterIivEXT, "glGetTexParameterIivEXT") &&
      resolve(OxGL::glGetTexParameterIuivEXT, "glGetTexParameterIuivEXT")) {
    status |= IntegerTextures;
  }
  // Separate from Shaders: a context may have shaders and still lack unsigned uniforms, so code
  // using them must ask for both bits.
  if (has(extensions, "GL_EXT_gpu_shader4") && resolve(OxGL::glUniform1uiEXT, "glUniform1uiEXT") &&
      resolve(OxGL::glUniform2uiEXT, "glUniform2uiEXT") &&
      resolve(OxGL::glUniform3uiEXT, "glUniform3uiEXT") &&
      resolve(OxGL::glUniform4uiEXT, "glUniform4uiEXT") &&
      resolve(OxGL::glUniform1uivEXT, "glUniform1uivEXT") &&
      resolve(OxGL::glUniform2uivEXT, "glUniform2uivEXT") &&
      resolve(OxGL::glUniform3uivEXT, "glUniform3uivEXT") &&
      resolve(OxGL::glUniform4uivEXT, "glUniform4uivEXT") &&
      resolve(OxGL::glGetUniformuivEXT, "glGetUniformuivEXT")) {
    status |= UnsignedUniforms;
  }
  // Swap control is a window system extension, so it is looked up in the GLX list, not the GL one.
  // That list can be null, in which case the bit stays off.
  if (has(s_driver.glxExtensions(), "GLX_SGI_swap_control") &&
      resolve(OxGL::glSwapInterval, "glXSwapIntervalSGI")) {
    status |= SwapControl;
  }
  // Replaces the whole status rather than adding to it, so the bits describe just the context
  // probed here.
  supportStatus = status;
  return true;
}

// The first question may open and close a window, which makes it much dearer than later ones.
// Later questions only compare bits.
bool OxGL::isSupported(unsigned int mask) {
  if (supportStatus == 0) {
    // Set first so that questions asked while the probe window opens do not
    // start another probe.
    supportStatus = Probed;
    // The probe lives only for this block; the answer survives it in supportStatus. Hiding it
    // before init keeps it from appearing on the screen.
    OxSimpleWindow probe;
    probe.setHideWindow(true);
    probe.init();
  }
  // Every bit of the mask must be set: asking for Shaders and FrameBufferObjects together is false
  // when just one is there. A mask of 0 is always true.
  return (mask & supportStatus) == mask;
}

// Only ever adds bits and resolves no function, so the matching pointers must already be set if
// they are going to be called.
void OxGL::setExtension(unsigned int bits) { supportStatus |= bits; }

// The smallest power of two not below n: 5 gives 8 and 64 stays 64. Zero is returned for 0 and for
// values whose answer would not fit in 32 bits.
unsigned int OxGL::powerOf2(unsigned int n) {
  if (n <= 2) {
    return n;
  }
  // Without this limit the shift below would push the only set bit out, leaving 0, and the loop
  // would never end.
  if (n > 0x80000000u) {
    return 0;
  }
  // Values up to 2 have already been returned, so 4 is the smallest answer left: 3 stops here at
  // once, while 100 goes through 8, 16, 32 and 64 to 128.
  unsigned int power = 4;
  while (power < n) {
    power <<= 1;
  }
  return power;
}

// The result says whether things are well: true when no error was pending, false after one has
// been printed. The file and line are the caller's, used only in the message.
bool OxGL::printGLError(char const* file, unsigned int line) {
  // glGetError also clears the flag it returns, so the same error is not reported again by the
  // next call, and it shows a problem from any GL call since the last check, not just the latest
  // one.
  GLenum const error = s_driver.glError();
  if (error == GL_NO_ERROR) {
    return true;
  }
  char const* text = "(null)";
  switch (error) {
    case GL_INVALID_ENUM:
      text = "Invalid enum";
      break;
    case GL_INVALID_VALUE:
      text = "Invalid value";
      break;
    case GL_INVALID_OPERATION:
      text = "Invalid operation";
      break;
    case GL_STACK_OVERFLOW:
      text = "Stack Overflow";
      break;
    case GL_STACK_UNDERFLOW:
      text = "Stack Underflow";
      break;
    case GL_OUT_OF_MEMORY:
      text = "Out of Memory";
      break;
    case GL_TABLE_TOO_LARGE:
      text = "Table too large";
      break;
    // Codes not listed above, such as GL_INVALID_FRAMEBUFFER_OPERATION_EXT, keep the "(null)" text
    // but are still reported and still return false.
    default:
      break;
  }
  Ox::Print::instance().write(4, "OpenGL Error: File %s, line %d: %s\n", file, static_cast<int>(line), text);
  return false;
}
