#ifndef OX_VRML97_OXDEBUGPARSEINFOHANDLER_H
#define OX_VRML97_OXDEBUGPARSEINFOHANDLER_H

#include <ostream>

#include "vrml97/oxVrml97Parser.h"

/// A parse handler that writes what a parse gave to a stream: the whole tree
/// as XML after a complete parse, otherwise how far the parse got. The
/// stream must outlive the handler.
class OxDebugParseInfoHandler {
public:
  explicit OxDebugParseInfoHandler(std::ostream& stream) : m_stream(stream) {}

  void operator()(OxVrml97Parser::Iterator first, OxVrml97Parser::Iterator last,
                  OxVrml97Parser::ParseInfo const& info) const;

private:
  std::ostream& m_stream;
};

#endif
