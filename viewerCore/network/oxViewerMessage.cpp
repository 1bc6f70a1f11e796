#include "viewerCore/network/oxViewerMessage.h"

namespace {

std::string const NoText;

}  // namespace

OxViewerMessage::OxViewerMessage() : m_buffer(NoText), m_stream(&m_buffer) {}

OxViewerMessage::OxViewerMessage(std::string const& text) : OxViewerMessage() { read(text); }

void OxViewerMessage::read(std::string const& text) {
  m_reader.close();
  m_buffer = OxTextViewBuffer(text);
  // The state the last message's reading left (end of input) goes.
  m_stream.clear();
  m_reader.open("TRANSPORT", m_stream);
}

void OxViewerMessage::finish() { m_reader.close(); }
