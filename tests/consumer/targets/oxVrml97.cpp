/*
 * Expects nesting depth 3: two nested braces and the bracket inside them.
 */
#include "vrml97/oxVrml97Parser.h"

int main() { return OxVrml97Parser::nestingDepth("Shape { geometry Box { size [ 1 2 3 ] } }") == 3 ? 0 : 1; }
