#include "vrml97/oxDebugParseInfoHandler.h"

#include <boost/spirit/include/classic_tree_to_xml.hpp>

#include "vrml97/oxVrml97Grammar.h"

void OxDebugParseInfoHandler::operator()(OxVrml97Parser::Iterator /*first*/, OxVrml97Parser::Iterator last,
                                         OxVrml97Parser::ParseInfo const& info) const {
  if (info.full) {
    boost::spirit::classic::basic_tree_to_xml<char>(m_stream, info.trees, std::string(),
                                                    OxVrml97Grammar::ruleNames());
    return;
  }
  if (info.match) m_stream << info.length << " characters were consumed!" << std::endl;
  OxVrml97Parser::Iterator it = info.stop;
  for (unsigned count = 0; it != last && count < 150; ++it, ++count) m_stream << *it;
  m_stream << '\n';
}
