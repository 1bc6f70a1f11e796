// Seeds of the VRML97 target: the bodies of small files (the header line is
// the target's), covering every statement kind, value form and escape.

#include "fuzz/support/oxFuzzSupport.h"

namespace {

// Adjacent literals join into one body, so a line of the file ends only where \n is written.
void makeSeeds(OxFuzz::SeedWriter& seeds) {
  seeds.add("shape",
            "Shape { appearance Appearance { material Material { diffuseColor 1 0 0 } }\n"
            "  geometry DEF B Box { size 1 2 3 } }\n");
  // The written newline after the comment matters: a VRML comment runs to the end of its line and
  // would otherwise take in the Transform.
  seeds.add("transform",
            "# comment\nTransform { translation 1 2 3 rotation 0 1 0 1.57 children [\n"
            "  USE B, Shape { geometry Sphere { radius 0.5 } } ] }\n");
  seeds.add("faces",
            "IndexedFaceSet { coord Coordinate { point [ 0 0 0, 1 0.5 0, 0 1 0 ] }\n"
            "  coordIndex [ 0 1 2 -1 0x1F ] solid TRUE texCoord NULL }\n");
  seeds.add("proto",
            "PROTO P [ field SFFloat size 1 exposedField MFVec3f v [ ] eventOut SFTime t ] {\n"
            "  EXTERNPROTO E [ eventIn SFBool go field SFNode n ] [ \"e.wrl\" \"f.wrl\" ]\n"
            "  Group { children [ ] } USE X }\n");
  // The doubled backslashes keep the escapes for the parser under test: the text it receives holds
  // \x41, \" and \101 inside the string.
  seeds.add("script",
            "Script { eventIn SFBool go IS start field SFString s \"a\\x41\\\"b\\101\" url \"s.js\" }\n"
            "ROUTE T.fraction_changed TO I.set_fraction\n");
  seeds.add("one-field-bodies",
            "Shape { geometry Cylinder { radius 0.5 } }\n"
            "Shape { geometry IndexedFaceSet { coord Coordinate { point [ 0 0 0, 1 0 0, 0 1 0 ] } } }\n");
  seeds.add("empty-bodies",
            "Group { }\nTransform { children [ ] }\nShape { appearance Appearance { } geometry Box { } }\n"
            "Script { }\n");
  // _hip-ROOT and _knee are instances of the Joint prototype declared just before them, and the
  // last Transform reuses _knee through USE, after its DEF.
  seeds.add("proto-joints",
            "PROTO Joint [ exposedField SFVec3f translation 0 0 0 exposedField MFNode children [ ] ] {\n"
            "  Transform { translation IS translation children IS children } }\n"
            "PROTO Site [ ] { Group { } }\nEXTERNPROTO Ext [ ] [ \"x.wrl\" ]\n"
            "DEF _hip-ROOT Joint { children [ Shape { geometry Box { size 1 1 1 } }\n"
            "  DEF _knee Joint { translation 0 -1 0 children [ Site { } ] } ] }\n"
            "Transform { children USE _knee }\n");
  // The image is 2 wide and 1 high with 3 components, so exactly 2 pixel values follow before
  // repeatS starts the next field.
  seeds.add("image",
            "Shape { appearance Appearance { material Material { diffuseColor 0 1 0 }\n"
            "  texture PixelTexture { image 2 1 3 0xFF0000 0x00FF00 repeatS FALSE } }\n"
            "  geometry Box { size 1 1 1 } }\n");
  seeds.add("nested",
            "Transform { children [ Transform { children [ Transform { children [\n"
            "  Inline { url [ \"a.wrl\" ] } ] } ] } ] }\n");
}

}  // namespace

OX_FUZZ_SEEDS_MAIN(makeSeeds)
