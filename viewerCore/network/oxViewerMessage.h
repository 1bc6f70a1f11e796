#ifndef OX_VIEWERCORE_NETWORK_OXVIEWERMESSAGE_H
#define OX_VIEWERCORE_NETWORK_OXVIEWERMESSAGE_H

#include <istream>
#include <string>

#include "xml/oxTextViewBuffer.h"
#include "xml/oxXmlReader.h"

/// One received command message and the reader on it. The reader takes the
/// text in place, without copying it into a string stream, so `text` must
/// outlive the message's reading and stay unchanged. The reader is named
/// "TRANSPORT": a network document includes no files and loads no code.
///
/// One message object can read message after message: each `read` starts a
/// reader afresh on the new text, reusing the storage of the one before.
class OxViewerMessage {
public:
  /// No text yet: the reader gives no events until `read`.
  OxViewerMessage();
  explicit OxViewerMessage(std::string const& text);
  OxViewerMessage(OxViewerMessage const&) = delete;
  OxViewerMessage& operator=(OxViewerMessage const&) = delete;

  /// Reads `text` in place as a new message; the one before is finished
  /// first.
  void read(std::string const& text);
  /// Ends the message as destroying it would: the reader's end-of-reading
  /// messages appear now, and the text is no longer needed.
  void finish();

  /// False when the stream on the text could not be set up.
  bool streamReady() const { return !m_stream.fail(); }
  OxXmlReader& reader() { return m_reader; }

private:
  OxTextViewBuffer m_buffer;
  std::istream m_stream;
  OxXmlReader m_reader;
};

#endif
