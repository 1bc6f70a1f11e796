/*
 * Writes a parse result to the stream, choosing between the tree and a short excerpt.
 */
#include "vrml97/oxDebugParseInfoHandler.h"

#include <ostream>

#include "vrml97/oxVrml97TreeXml.h"

void OxDebugParseInfoHandler::operator()(OxVrml97Parser::Iterator /*first*/, OxVrml97Parser::Iterator last,
                                         OxVrml97Parser::ParseInfo const& info) const {
  if (info.full) {
    oxVrml97WriteTreeXml(m_stream, info.trees);
    return;
  }
  if (info.match) m_stream << info.length << " characters were consumed!" << std::endl;
  OxVrml97Parser::Iterator it = info.stop;
  // The list rewinds to the start of the top-level statement that failed, so the error itself may
  // lie deeper.
  for (unsigned count = 0; it != last && count < 150; ++it, ++count) m_stream << *it;
  m_stream << '\n';
}
