#include "viewerCore/network/oxViewerMessage.h"

OxViewerMessage::OxViewerMessage(std::string const& text)
    : m_buffer(text), m_stream(&m_buffer), m_reader("TRANSPORT", m_stream) {}
