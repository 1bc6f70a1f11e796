#include "render/oxTextureParameters.h"
// The header of the Qt window holds Qt types: it compiles for an application
// that links this library alone.
#include "render/oxWindowImplQt.h"

int main() { return OxTextureParameters() == OxTextureParameters() ? 0 : 1; }
