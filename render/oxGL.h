#ifndef OX_RENDER_OXGL_H
#define OX_RENDER_OXGL_H

#include <GL/gl.h>
#include <GL/glext.h>

/// The GL capabilities of the context opened last, and the extension entry
/// points, which are never linked directly: each is a static pointer named
/// like the GL function, resolved whenever a window opens, and called only
/// after its capability bit was found. All members are process-wide and used
/// on the thread that owns the GL contexts.
class OxGL {
public:
  /// Capability bits of `supportStatus`.
  enum Capability : unsigned int {
    Probed = 0x1,  ///< set once the GL strings could be read
    SwapControl = 0x2,
    NonPowerOf2Textures = 0x8,
    Shaders = 0x10,
    FloatTextures = 0x20,
    FloatColorBuffers = 0x40,
    FrameBufferObjects = 0x80,
    VertexBufferObjects = 0x100,
    DrawBuffers = 0x200,
    RectangleTextures = 0x400,
    FloatRectangleTextures = 0x800,
    GeometryShaders = 0x1000,
    OcclusionQueries = 0x2000,
    IntegerTextures = 0x4000,
    UnsignedUniforms = 0x8000,
    Version12 = 0x10000000,  ///< GL 1.2 to 1.x
    Version2 = 0x30000000,   ///< GL 2.x
  };

  using Proc = void (*)();

  /// Where `init` and `printGLError` read the context: its strings, its
  /// error, the GLX extension string of the current display and entry points
  /// by name. The default reads the current GL context through GL and GLX;
  /// a program replaces it to describe another driver.
  struct Driver {
    /// glGetString: GL_EXTENSIONS or GL_VERSION; null when unavailable.
    char const* (*glString)(GLenum name);
    /// glGetError.
    GLenum (*glError)();
    /// glXQueryExtensionsString of screen 0 of the current display; null
    /// without a current display.
    char const* (*glxExtensions)();
    /// glXGetProcAddress; null when the name cannot be resolved.
    Proc (*procAddress)(char const* name);
  };

  static Driver const& defaultDriver();
  /// Installs `driver` and returns the one it replaces.
  static Driver setDriver(Driver const& driver);

  /// Rebuilds `supportStatus` from the current context and resolves the entry
  /// points of every capability it offers. False, with the mask 0, when the
  /// context's strings cannot be read ("OpenGL has not been initialized
  /// yet.").
  static bool init();
  /// Whether every bit of `mask` is supported. Before anything is known a
  /// hidden window of the selected implementation type is opened to probe.
  static bool isSupported(unsigned int mask);
  static void setExtension(unsigned int bits);
  /// n for 0, 1 and 2; otherwise the smallest power of two not below n, and
  /// 0 above 2^31 where no 32-bit power of two reaches n.
  static unsigned int powerOf2(unsigned int n);
  /// Reads one pending GL error; reports it with the caller's place and
  /// returns false, or returns true when there was none.
  static bool printGLError(char const* file, unsigned int line);

  static unsigned int supportStatus;

  static PFNGLTEXIMAGE3DPROC glTexImage3D;
  static PFNGLDRAWBUFFERSARBPROC glDrawBuffersARB;
  static PFNGLACTIVETEXTUREARBPROC glActiveTextureARB;
  static PFNGLMULTITEXCOORD2FARBPROC glMultiTexCoord2fARB;
  static PFNGLCLAMPCOLORARBPROC glClampColorARB;

  static PFNGLATTACHOBJECTARBPROC glAttachObjectARB;
  static PFNGLCOMPILESHADERARBPROC glCompileShaderARB;
  static PFNGLCREATEPROGRAMOBJECTARBPROC glCreateProgramObjectARB;
  static PFNGLCREATESHADEROBJECTARBPROC glCreateShaderObjectARB;
  static PFNGLDELETEOBJECTARBPROC glDeleteObjectARB;
  static PFNGLDETACHOBJECTARBPROC glDetachObjectARB;
  static PFNGLGETATTACHEDOBJECTSARBPROC glGetAttachedObjectsARB;
  static PFNGLGETHANDLEARBPROC glGetHandleARB;
  static PFNGLGETINFOLOGARBPROC glGetInfoLogARB;
  static PFNGLGETOBJECTPARAMETERIVARBPROC glGetObjectParameterivARB;
  static PFNGLGETUNIFORMLOCATIONARBPROC glGetUniformLocationARB;
  static PFNGLLINKPROGRAMARBPROC glLinkProgramARB;
  static PFNGLSHADERSOURCEARBPROC glShaderSourceARB;
  static PFNGLUNIFORM1IARBPROC glUniform1iARB;
  static PFNGLUNIFORM2IARBPROC glUniform2iARB;
  static PFNGLUNIFORM1FARBPROC glUniform1fARB;
  static PFNGLUNIFORM1FVARBPROC glUniform1fvARB;
  static PFNGLUNIFORM2FARBPROC glUniform2fARB;
  static PFNGLUNIFORM2FVARBPROC glUniform2fvARB;
  static PFNGLUNIFORM3FARBPROC glUniform3fARB;
  static PFNGLUSEPROGRAMOBJECTARBPROC glUseProgramObjectARB;
  static PFNGLVALIDATEPROGRAMARBPROC glValidateProgramARB;

  static PFNGLBINDBUFFERARBPROC glBindBufferARB;
  static PFNGLDELETEBUFFERSARBPROC glDeleteBuffersARB;
  static PFNGLGENBUFFERSARBPROC glGenBuffersARB;
  static PFNGLISBUFFERARBPROC glIsBufferARB;
  static PFNGLBUFFERDATAARBPROC glBufferDataARB;
  static PFNGLMAPBUFFERARBPROC glMapBufferARB;
  static PFNGLUNMAPBUFFERARBPROC glUnmapBufferARB;
  static PFNGLGETBUFFERPARAMETERIVARBPROC glGetBufferParameterivARB;
  static PFNGLGETBUFFERPOINTERVARBPROC glGetBufferPointervARB;

  static PFNGLGENQUERIESARBPROC glGenQueriesARB;
  static PFNGLBEGINQUERYARBPROC glBeginQueryARB;
  static PFNGLENDQUERYARBPROC glEndQueryARB;
  static PFNGLGETQUERYOBJECTIVARBPROC glGetQueryObjectivARB;
  static PFNGLGETQUERYOBJECTUIVARBPROC glGetQueryObjectuivARB;

  static PFNGLBINDFRAMEBUFFEREXTPROC glBindFramebufferEXT;
  static PFNGLBINDRENDERBUFFEREXTPROC glBindRenderbufferEXT;
  static PFNGLCHECKFRAMEBUFFERSTATUSEXTPROC glCheckFramebufferStatusEXT;
  static PFNGLDELETEFRAMEBUFFERSEXTPROC glDeleteFramebuffersEXT;
  static PFNGLDELETERENDERBUFFERSEXTPROC glDeleteRenderbuffersEXT;
  static PFNGLFRAMEBUFFERRENDERBUFFEREXTPROC glFramebufferRenderbufferEXT;
  static PFNGLFRAMEBUFFERTEXTURE2DEXTPROC glFramebufferTexture2DEXT;
  static PFNGLGENFRAMEBUFFERSEXTPROC glGenFramebuffersEXT;
  static PFNGLGENRENDERBUFFERSEXTPROC glGenRenderbuffersEXT;
  static PFNGLISFRAMEBUFFEREXTPROC glIsFramebufferEXT;
  static PFNGLISRENDERBUFFEREXTPROC glIsRenderbufferEXT;
  static PFNGLRENDERBUFFERSTORAGEEXTPROC glRenderbufferStorageEXT;

  static PFNGLPROGRAMPARAMETERIEXTPROC glProgramParameteriEXT;

  static PFNGLCLEARCOLORIUIEXTPROC glClearColorIuiEXT;
  static PFNGLTEXPARAMETERIIVEXTPROC glTexParameterIivEXT;
  static PFNGLTEXPARAMETERIUIVEXTPROC glTexParameterIuivEXT;
  static PFNGLGETTEXPARAMETERIIVEXTPROC glGetTexParameterIivEXT;
  static PFNGLGETTEXPARAMETERIUIVEXTPROC glGetTexParameterIuivEXT;

  static PFNGLUNIFORM1UIEXTPROC glUniform1uiEXT;
  static PFNGLUNIFORM2UIEXTPROC glUniform2uiEXT;
  static PFNGLUNIFORM3UIEXTPROC glUniform3uiEXT;
  static PFNGLUNIFORM4UIEXTPROC glUniform4uiEXT;
  static PFNGLUNIFORM1UIVEXTPROC glUniform1uivEXT;
  static PFNGLUNIFORM2UIVEXTPROC glUniform2uivEXT;
  static PFNGLUNIFORM3UIVEXTPROC glUniform3uivEXT;
  static PFNGLUNIFORM4UIVEXTPROC glUniform4uivEXT;
  static PFNGLGETUNIFORMUIVEXTPROC glGetUniformuivEXT;

  /// glXSwapIntervalSGI: the number of retraces a swap waits for.
  static int (*glSwapInterval)(int interval);

private:
  static Driver s_driver;
};

#endif
