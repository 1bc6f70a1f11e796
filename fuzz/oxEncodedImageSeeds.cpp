// Seeds of the encoded image target: the self-test objects' BMP and JPEG
// bytes behind their format byte.

#include <string>

#include "fuzz/support/oxFuzzSupport.h"
#include "sensCore/files/oxBase64.h"
#include "sensCore/files/oxEncodedImage.h"

namespace {

void makeSeeds(OxFuzz::SeedWriter& seeds) {
  seeds.add("bmp", std::string(1, '\0') + Base64::decode(OxEncodedImage::testObjectBmp().encodedText()));
  seeds.add("jpeg",
            std::string(1, '\1') + Base64::decode(OxEncodedImage::testObjectJpegComp().encodedText()));
  OxEncodedImage grey(1, 0, 9, 4);
  grey.encodeImage(OxEncodedImage::BMP);
  seeds.add("grey-bmp", std::string(1, '\0') + Base64::decode(grey.encodedText()));
  grey.encodeImage(OxEncodedImage::JPEG_COMP);
  seeds.add("grey-jpeg", std::string(1, '\1') + Base64::decode(grey.encodedText()));
}

}  // namespace

OX_FUZZ_SEEDS_MAIN(makeSeeds)
