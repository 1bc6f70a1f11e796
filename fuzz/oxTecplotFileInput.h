#ifndef OX_FUZZ_OXTECPLOTFILEINPUT_H
#define OX_FUZZ_OXTECPLOTFILEINPUT_H

// The byte layout of the Tecplot grid target, shared by the target and its
// seed generator: three files separated by NUL bytes,
//
//   configuration \0 data file \0 colour table
//
// (a missing part is an empty file). The configuration is written as
// "grid.stec", the data file as "grid.dat" and the colour table as "lut.xml",
// side by side in the scratch folder, so a configuration naming grid.dat and
// lut.xml reads all three.

#include <string>

namespace OxFuzz {

struct TecplotFileInput {
  std::string configuration;
  std::string data;
  std::string lut;

  static TecplotFileInput parse(char const* bytes, std::size_t size) {
    TecplotFileInput input;
    std::string* parts[] = {&input.configuration, &input.data, &input.lut};
    std::size_t part = 0;
    for (std::size_t i = 0; i < size; ++i) {
      if (bytes[i] == '\0' && part < 2)
        ++part;
      else
        parts[part]->push_back(bytes[i]);
    }
    return input;
  }

  std::string bytes() const { return configuration + '\0' + data + '\0' + lut; }
};

}  // namespace OxFuzz

#endif
