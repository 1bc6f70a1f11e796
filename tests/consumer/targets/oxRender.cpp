#include "render/oxTextureParameters.h"

int main() { return OxTextureParameters() == OxTextureParameters() ? 0 : 1; }
