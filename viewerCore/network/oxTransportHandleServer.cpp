// The server half of the viewer command protocol: reading a command message
// and telling the commands apart.

#include <sstream>

#include "foundCore/oxPrint.h"
#include "viewerCore/network/oxTransportHandle.h"
#include "xml/oxXmlReader.h"

namespace {

/// The command words, in the order they are compared.
char const* const CommandWords[] = {"TERMINATE",
                                    "SEND_END_PLACEMENT",
                                    "TIME_NO_STATE",
                                    "TIME_RETURN_STATE",
                                    "PROP_RESULT",
                                    "LOAD_SYSTEM_FROM_FILE",
                                    "LOAD_SYSTEM_FROM_CLIENT",
                                    "LOAD_SYSTEM_FROM_SERVER",
                                    "LOAD_END_EFFECTOR_SET",
                                    "LOAD_DESIRED_FORCE_VECTOR",
                                    "JOINT_ANGLE_VECTOR",
                                    "BASE_POSITION_VECTOR",
                                    "GET_COLLISION_DATA",
                                    "SEND_GUIDE_FRAME"};

bool isStartEvent(int event) { return event == 1 || event == 3; }

}  // namespace

bool OxTransportHandle::handleClient() const {
  char const* const name = "handleClient";
  std::string message;
  if (!receive(message) || message.empty()) return false;
  std::istringstream stream(message);
  if (stream.fail()) {
    Ox::Print::instance().write(4, "%s: failed to create stream from client data\n", name);
    return false;
  }
  OxXmlReader reader("TRANSPORT", stream);
  if (!isStartEvent(reader.readXml())) {
    Ox::Print::instance().write(4, "Client connection closed.\n");
    return false;
  }
  if (!reader.versionFlag()) {
    Ox::Print::instance().write(4, "xml reader version incompatibility\n");
    return false;
  }
  std::string const& word = reader.element().localName();
  if (word == CommandWords[0]) {
    // Answers "TERMINATE" while the link is still up, then closes it.
    setNetworkMode(Local);
    return false;
  }
  for (char const* known : CommandWords)
    if (word == known) return true;
  Ox::Print::instance().write(4, "OxTransportHandle::handleClient(): Message ID is not allowed.\n");
  return true;
}
