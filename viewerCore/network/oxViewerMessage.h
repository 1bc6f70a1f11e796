#ifndef OX_VIEWERCORE_NETWORK_OXVIEWERMESSAGE_H
#define OX_VIEWERCORE_NETWORK_OXVIEWERMESSAGE_H

#include <istream>
#include <string>

#include "xml/oxTextViewBuffer.h"
#include "xml/oxXmlReader.h"

/// One received command message and the reader on it. The reader takes the
/// text in place, without copying it into a string stream, so `text` must
/// outlive the message and stay unchanged. The reader is named "TRANSPORT":
/// a network document includes no files and loads no code.
class OxViewerMessage {
public:
  explicit OxViewerMessage(std::string const& text);
  OxViewerMessage(OxViewerMessage const&) = delete;
  OxViewerMessage& operator=(OxViewerMessage const&) = delete;

  /// False when the stream on the text could not be set up.
  bool streamReady() const { return !m_stream.fail(); }
  OxXmlReader& reader() { return m_reader; }

private:
  OxTextViewBuffer m_buffer;
  std::istream m_stream;
  OxXmlReader m_reader;
};

#endif
