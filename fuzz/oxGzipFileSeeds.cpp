// Seeds of the gzip file target: documents written by the gzip output
// stream (one member, and two written one after the other), a plain file, a
// cut-off member and one with bytes after it, each behind buffer-size bytes.

#include <string>

#include "fuzz/support/oxFuzzSupport.h"
#include "stream/oxGzStream.h"

namespace {

std::string readFile(std::string const& path) {
  std::string bytes;
  if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) bytes.append(buffer, n);
    std::fclose(f);
  }
  return bytes;
}

std::string gzipped(std::string const& text) {
  std::string const path = OxFuzz::scratchFolder() + "/seed.gz";
  {
    OxOfGzStream out(path.c_str());
    out << text;
  }
  return readFile(path);
}

void makeSeeds(OxFuzz::SeedWriter& seeds) {
  std::string document = "<?xml version=\"1.0\"?>\n<simulation>\n";
  for (int i = 0; i < 200; ++i)
    document += "  <link name=\"link" + std::to_string(i) + "\" mass=\"" + std::to_string(0.5 + i) + "\"/>\n";
  document += "</simulation>\n";
  std::string const member = gzipped(document);
  std::string const small = gzipped("<default/>\n");
  seeds.add("member", '\0' + member);
  seeds.add("twoMembers", std::string(1, '\x05') + small + member);
  seeds.add("plain", std::string(1, '\x02') + document);
  seeds.add("cutOff", std::string(1, '\x07') + member.substr(0, member.size() - 5));
  seeds.add("trailingBytes", std::string(1, '\x03') + small + "after");
}

}  // namespace

OX_FUZZ_SEEDS_MAIN(makeSeeds)
