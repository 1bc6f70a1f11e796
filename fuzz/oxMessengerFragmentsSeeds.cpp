// Seeds of the messenger fragment target: commands of 7, 20 and 45
// characters cut into fragments as the session sends them.

#include <string>

#include "fuzz/support/oxFuzzSupport.h"
#include "transport/messenger/oxSkypeFragments.h"

namespace {

void makeSeeds(OxFuzz::SeedWriter& seeds) {
  for (std::string const& command : {std::string("#3 PING"), std::string("#1 NAME abcdefghijkl"),
                                     std::string("#connectapp ALTER APPLICATION app CONNECT bob")}) {
    std::string bytes;
    char piece[OxComm::Transports::SkypeFragments::Size] = {0};
    std::size_t position = 0;
    while (position <= command.size()) {
      position += OxComm::Transports::SkypeFragments::fill(command, position, piece);
      bytes.append(piece, sizeof piece);
    }
    seeds.add("command" + std::to_string(command.size()), bytes);
  }
}

}  // namespace

OX_FUZZ_SEEDS_MAIN(makeSeeds)
