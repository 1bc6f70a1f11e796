// Seeds of the messenger line target: the lines the client sends for a
// transport's own commands (what the stand-in answers), chunks as the
// transport writes them, and a few lying or foreign ones.

#include <string>

#include "fuzz/support/oxFuzzSupport.h"
#include "tests/transport/messenger/oxRecordingSession.h"
#include "transport/messenger/oxSkype.h"

namespace {

// Connects a transport to a scripted session, turns the writes that session records into incoming
// READ lines, then adds fixed replies. Each seed is text with one client line per newline, since
// the target splits its input there. A failed connection returns before any seed is added.
void makeSeeds(OxFuzz::SeedWriter& seeds) {
  auto* session = new OxRecordingSession;
  session->script = oxClientAnswers;
  OxComm::Transports::Skype transport("bob", "app", session);
  if (!transport.connect(1000)) return;
  // Drops what connecting recorded, so that the loop below sees the write's commands. One without
  // " bob:1 " would make find give npos, and npos + 7 wraps to 6, cutting at an unrelated place.
  session->clearCommands();
  transport.write(std::string(65010, 'm'), 1000);
  std::string reads;
  for (auto const& command : session->commands()) {
    // Skips the 7 characters of " bob:1 ", so "WRITE bob:1 [0]x" leaves "[0]x".
    std::string const chunk = command.substr(command.find(" bob:1 ") + 7);
    reads += "#read300 ALTER APPLICATION app READ bob:1 " + chunk + "\n";
  }
  seeds.add("written-chunks", reads);
  std::string answers;
  for (char const* command :
       {"#createapp CREATE APPLICATION app", "#connectapp ALTER APPLICATION app CONNECT bob",
        "#write5: ALTER APPLICATION app WRITE bob:1 [0]x",
        "#disconnect ALTER APPLICATION app DISCONNECT bob:1", "#deleteapp DELETE APPLICATION app"})
    for (auto const& line : oxClientAnswers(command)) answers += line + "\n";
  seeds.add("lifecycle", answers);
  seeds.add(
      "reassembly",
      "#read1 ALTER APPLICATION app READ bob:1 [2]abc\n#read2 ALTER APPLICATION app READ bob:1 [0]de\n");
  // Bracketed numbers at odds with the text: 9 before three characters, 2^32 - 1, a negative one,
  // and reversed brackets.
  seeds.add("lying",
            "#read1 ALTER APPLICATION app READ bob:1 [9]abc\n#read2 ALTER APPLICATION app READ bob:1 "
            "[4294967295]de\n"
            "#read3 ALTER APPLICATION app READ bob:1 [-1]x\n#read4 ALTER APPLICATION app READ bob:1 ]0[\n");
  seeds.add("foreign",
            "APPLICATION app STREAMS mallory:1 bob:2\nAPPLICATION app CONNECTING mallory\n"
            "#read1 ALTER APPLICATION app READ mallory:1 [0]x\nAPPLICATION app DATAGRAM bob:2 hi\n"
            "APPLICATION app RECEIVED bob:2=3\n#write1: ALTER APPLICATION app WRITE mallory:1\n"
            "APPLICATION app SENDING bob:2=1\nAPPLICATION app SENDING \n");
}

}  // namespace

OX_FUZZ_SEEDS_MAIN(makeSeeds)
