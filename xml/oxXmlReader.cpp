/*
 * Delivers the events of a document and of the documents it includes as one continuous sequence. A
 * stack holds one file reader per open document: readXml() takes events from the top, pushes a
 * reader when it meets an include element and pops it when that document ends, so the caller sees
 * neither. The other queries are forwarded to the top reader and return a neutral value when
 * nothing is open. m_ownedStreams runs parallel to the stack, and both must be pushed and popped
 * together. The version is checked on the first event delivered after a document is opened.
 */
#include "xml/oxXmlReader.h"

#include <cstdlib>
#include <fstream>
#include <typeinfo>

#include "foundCore/oxPrint.h"
#include "stream/oxHttpStream.h"
#include "xml/oxXmlFileReader.h"
#include "xml/oxXmlFileReaderEvent.h"

namespace {

// These two outlive every call, so the accessors that return references have something valid to
// refer to when no document is open.
OxToken const NullToken;
std::string const NullString;
OxToken const IncludeToken("OxInclude");

// Searching backwards from position 0 can match only at position 0, so the rest of a long string
// is not scanned.
bool startsWith(std::string const& s, char const* prefix) { return s.rfind(prefix, 0) == 0; }

/// folder + "/" + name, without doubling the "/" of the root folder.
std::string inFolder(std::string const& folder, std::string const& name) {
  // Folder "/a" and name "b.xml" give "/a/b.xml"; folder "/" gives "/b.xml".
  return folder == "/" ? folder + name : folder + "/" + name;
}

// "2.1.0" gives "2". Without a dot, find() returns npos and the whole string is the major part.
std::string majorPart(std::string const& version) { return version.substr(0, version.find('.')); }

/// The reader, whose last event is `event`, stands on the start tag or empty
/// element of an include. The file readers are made here, all of that class
/// itself: their own element is read without a call.
[[gnu::always_inline]] inline bool namesInclude(OxXmlFileReader const& reader, int event) {
  if (event != 1 && event != 3) return false;
  // Most names differ from the include's in length.
  OxToken const& element = reader.OxXmlFileReader::element();
  return element.size() == IncludeToken.size() && element == IncludeToken;
}

}  // namespace

OxXmlReader::OxXmlReader()
    : m_versionCheckPending(true), m_versionFlag(true), m_factory(nullptr), m_checkIncludedRoot(false) {}

OxXmlReader::OxXmlReader(std::string const& name, std::istream& stream) : OxXmlReader() {
  open(name, stream);
}

OxXmlReader::~OxXmlReader() {
  while (!m_fileReaders.empty()) popTop();
}

// The stream stays the caller's and must live until close(). The kept tokenizer is reused only
// when no document is open; otherwise a new one goes on top of the stack and is read first.
void OxXmlReader::open(std::string const& name, std::istream& stream) {
  if (m_fileReaders.empty() && m_spare) {
    m_spare->restart(name, stream);
    m_fileReaders.push_back(std::move(m_spare));
  } else {
    m_fileReaders.push_back(std::make_unique<OxXmlFileReader>(name, stream));
  }
  m_ownedStreams.push_back(false);
  m_versionCheckPending = true;
  m_versionFlag = true;
  m_checkIncludedRoot = false;
}

// Pops the included documents first, so that the one left at the bottom is the main document. The
// record of badly formed included documents is cleared here and the stack is emptied, so
// wellFormed() has to be asked before this call; afterwards it returns true.
void OxXmlReader::close() {
  while (m_fileReaders.size() > 1) popTop();
  if (!m_fileReaders.empty()) {
    // The main document's stream is the caller's: its tokenizer is kept.
    m_fileReaders.back()->OxXmlFileReader::finish();
    m_spare = std::move(m_fileReaders.back());
    m_fileReaders.pop_back();
    m_ownedStreams.pop_back();
  }
  m_versionCheckPending = true;
  m_versionFlag = true;
  m_checkIncludedRoot = false;
  m_recoveredIncluded = false;
}

// Needs a non-empty stack. The well-formedness is noted before the reader is destroyed, since
// wellFormed() can later ask only the readers still on the stack. A stream supplied by the caller
// is not closed.
void OxXmlReader::popTop() {
  if (!m_fileReaders.back()->OxXmlFileReader::wellFormed()) m_recoveredIncluded = true;
  if (m_ownedStreams.back()) m_fileReaders.back()->OxXmlFileReader::close();
  m_fileReaders.pop_back();
  m_ownedStreams.pop_back();
}

// Needs at least two open documents, because the including one is used after the pop.
void OxXmlReader::endInclude() {
  popTop();
  // An include element written with its own end tag: that end tag belongs to
  // the include and must not end the enclosing element.
  OxXmlFileReader& including = *m_fileReaders.back();
  // The including reader has not moved since the include was opened, so its mode still tells how
  // the element was written: 1 for a start tag, whose end tag is still to come, and 3 for an empty
  // element, which leaves nothing to skip.
  if (including.mode() == 1 && including.element() == IncludeToken) including.nextMatchingEndTag();
}

// Returns the next event that is not part of the include mechanism, or 0 at the end of the main
// document or when none is open. One call may take several turns, for instance when an included
// document ends and the next element is another include.
int OxXmlReader::readXml() {
  if (m_fileReaders.empty()) return 0;
  for (;;) {
    // The tokenizer, made here, is of its class itself: its step is taken in
    // line.
    OxXmlFileReader& top = *m_fileReaders.back();
    int const event = top.readXmlInLine();
    // Only a start tag can open an include, only the end of a document close one.
    // Every start tag passes the include test: a reader of this very class
    // takes its own test in line, without the call through the table.
    bool again = false;
    if (event == 1 || event == 3)
      again = &typeid(*this) == &typeid(OxXmlReader)
                  ? namesInclude(top, event) && openInclude(top, event)
                  : openFileTest();
    else
      again = event == 0 && closeFileTest();
    // The stack or the position has changed: an include was opened or skipped, or an included
    // document ended. The next turn reads from whichever document is now on top.
    if (again) continue;
    if (m_versionCheckPending) {
      m_versionCheckPending = false;
      // Both flags are taken and cleared before the check, so that it runs once per opened
      // document and not on every element.
      bool const includedRoot = m_checkIncludedRoot;
      m_checkIncludedRoot = false;
      m_versionFlag = checkVersion();
      // Only an included document is dropped. When the main document is refused, its event is
      // still returned and the caller learns of the refusal from versionFlag().
      if (!m_versionFlag && includedRoot && m_fileReaders.size() > 1) {
        // A refused included document is left out; its message was given.
        endInclude();
        continue;
      }
    }
    // Neither the include tests that let the event through nor the version
    // check move the tokenizer: its mode is still the event it returned.
    return event;
  }
}

// Ends an included document and reports true so that reading continues in the including one. With
// a single document on the stack it returns false, which lets the final event 0 through to the
// caller.
bool OxXmlReader::closeFileTest() {
  if (m_fileReaders.size() <= 1 || m_fileReaders.back()->OxXmlFileReader::mode() != 0) return false;
  endInclude();
  return true;
}

bool OxXmlReader::openFileTest() {
  if (m_fileReaders.empty()) return false;
  OxXmlFileReader& reader = *m_fileReaders.back();
  int const event = reader.OxXmlFileReader::mode();
  return namesInclude(reader, event) && openInclude(reader, event);
}

// Handles the include element on which the reader stands. The result is true in every case,
// because the element is used up either by opening its document or by skipping it; a failed
// include costs a message and leaves out the content, but does not stop the reading.
bool OxXmlReader::openInclude(OxXmlFileReader& reader, int event) {
  m_versionCheckPending = true;
  bool hasType = false;
  bool hasHref = false;
  std::string path;
  Ox::Print& print = Ox::Print::instance();
  while (reader.remainingNumOfAttributes() > 0) {
    std::string const name = reader.attributeName().localName();
    if (name == "type") {
      // Reading the value also moves on to the next attribute. A value other than "simple" is
      // reported, and the include still goes ahead.
      if (reader.attributeValue() != "simple")
        print.write(4, "OxXmlReader Error: XLink 'type' needs to be simple.\n\tFile: %s\n\tLine: %d\n",
                    reader.filename().c_str(), reader.lineCountOfFile());
      hasType = true;
    } else if (name == "href") {
      std::string const href = reader.attributeValue();
      path = resolveHref(href);
      hasHref = true;
    } else {
      print.write(
          4,
          "OxXmlReader Error: attribute name can only be simple and href, not %s.\n\tFile: %s\n\tLine: %d\n",
          name.c_str(), reader.filename().c_str(), reader.lineCountOfFile());
      // The value is not used; the call steps past the attribute, without which the loop would not
      // end.
      reader.attributeValue();
    }
  }

  if (!hasType || !hasHref) {
    print.write(4, "OxXmlReader Error: XLink syntax not correct.\n\tFile: %s\n\tLine: %d\n",
                reader.filename().c_str(), reader.lineCountOfFile());
  } else if (!path.empty()) {
    std::istream* stream = openStream(path);
    if (!stream || stream->bad() || stream->fail()) {
      print.write(4, "OxXmlReader Error: not able to open file: %s\n", path.c_str());
      // No file reader has taken the stream yet, so it is freed here; deleting a null pointer does
      // nothing.
      delete stream;
    } else {
      m_fileReaders.push_back(std::make_unique<OxXmlFileReader>(path, *stream));
      // Marks the stream as one made here, so that popTop() closes it along with its document.
      m_ownedStreams.push_back(true);
      // Tells readXml() that the next version check concerns an included root, which may be
      // dropped on its own.
      m_checkIncludedRoot = true;
      return true;
    }
  }
  // Skips whatever the unused include element encloses. An empty element (event 3) has no end tag,
  // and looking for one would run into the enclosing element.
  if (event == 1) reader.nextMatchingEndTag();
  return true;
}

// The caller owns the returned stream and has to test its state, since a file that cannot be
// opened still yields a stream object. Binary mode passes the bytes on without line-end
// translation.
std::istream* OxXmlReader::openStream(std::string const& path) const {
  if (startsWith(path, "http://")) return new OxIfHttpStream(path.c_str(), std::ios_base::in);
  return new std::ifstream(path.c_str(), std::ios::in | std::ios::binary);
}

// Turns an href into the full name of the document to open, relative to the including document.
// Within "/models/robot/main.xml", the href "parts/arm.xml" splits into "parts" and "arm.xml", the
// folder becomes "/models/robot/parts", and the result is "/models/robot/parts/arm.xml". A refused
// include is reported and gives an empty string.
std::string OxXmlReader::resolveHref(std::string const& href) const {
  OxXmlFileReader const& reader = *m_fileReaders.back();
  std::string const& including = reader.filename();
  std::string url, dir, file, includingUrl, includingDir, includingFile;
  parseHref(href, url, dir, file);
  parseHref(including, includingUrl, includingDir, includingFile);
  // A name directly in the root folder ("/arm.xml") splits with an empty
  // folder, which stands for the root.
  if (url.empty() && dir.empty() && startsWith(href, "/")) dir = "/";
  if (includingUrl.empty() && includingDir.empty() && startsWith(including, "/")) includingDir = "/";
  Ox::Print& print = Ox::Print::instance();

  // Applies only when both names carry a server. A relative href has none and passes, and a local
  // document may name any server.
  if (!includingUrl.empty() && !url.empty() && url != includingUrl) {
    print.write(4,
                "OxXmlReader Error: include of %s refused: a document read from %s includes only from that "
                "server.\n\tFile: %s\n\tLine: %d\n",
                href.c_str(), includingUrl.c_str(), including.c_str(), reader.lineCountOfFile());
    return std::string();
  }
  // An href without a server is looked up on the including document's server. One with its own
  // server already names its folder from the server's root, so the including folder must not be
  // put in front of it.
  if (url.empty())
    url = includingUrl;
  else
    includingDir.clear();
  // Tested after the server was inherited, so an empty url now really means a local file. These
  // names stand for documents that did not come from a file; they may still include over HTTP.
  if (url.empty() && (including == "buffer" || including == "TCP" || including == "TRANSPORT")) {
    print.write(4,
                "OxXmlReader Error: include of %s refused: a document read from a buffer or a socket "
                "includes no local files.\n\tFile: %s\n\tLine: %d\n",
                href.c_str(), including.c_str(), reader.lineCountOfFile());
    return std::string();
  }
  bool const absolute = startsWith(dir, "c:") || startsWith(dir, "C:") || startsWith(dir, "/");
  // The case of an empty dir is separate because inFolder() would otherwise leave a trailing "/"
  // on the folder, doubled once the file name is added.
  if (!absolute && !includingDir.empty()) dir = dir.empty() ? includingDir : inFolder(includingDir, dir);
  std::string path;
  // Exactly one "/" must follow the server: a dir such as "/lib" brings its own, while "lib" or an
  // empty dir needs one added.
  if (!url.empty()) path = startsWith(dir, "/") ? url : url + "/";
  path += dir.empty() ? file : inFolder(dir, file);

  // Looks through the whole stack, main document included, so both a document including itself and
  // a longer cycle are caught. Names are compared as text; a cycle that spells its path
  // differently each round passes here and ends at the depth limit below.
  for (auto const& open : m_fileReaders)
    if (open->filename() == path) {
      print.write(
          4, "OxXmlReader Error: include of %s refused: %s is already being read.\n\tFile: %s\n\tLine: %d\n",
          href.c_str(), path.c_str(), including.c_str(), reader.lineCountOfFile());
      return std::string();
    }
  // The main document counts towards the limit: at most MaxIncludeDepth documents, including it,
  // are open when includes are nested.
  if (m_fileReaders.size() >= MaxIncludeDepth) {
    print.write(
        4,
        "OxXmlReader Error: include of %s refused: more than %d nested documents.\n\tFile: %s\n\tLine: %d\n",
        href.c_str(), static_cast<int>(MaxIncludeDepth), including.c_str(), reader.lineCountOfFile());
    return std::string();
  }
  return path;
}

// Splits a name into server, folder and file, each left empty when absent. "parts/arm.xml" gives
// dir "parts" and file "arm.xml"; for an HTTP name, url keeps the prefix and the server without
// the "/" that follows. Both kinds of slash separate folders.
void OxXmlReader::parseHref(std::string const& s, std::string& url, std::string& dir,
                            std::string& file) const {
  url.clear();
  dir.clear();
  file.clear();
  if (startsWith(s, "http://")) {
    url = s;
    std::size_t const split = s.find_first_of("\\/", 7);
    if (split != std::string::npos) {
      file = s.substr(split + 1);
      url = s.substr(0, split);
    }
  } else {
    file = s;
  }
  if (!file.empty()) {
    // For "/arm.xml" the split is at 0 and dir becomes empty, just as for "arm.xml"; resolveHref()
    // tells the two apart by looking at the href again.
    std::size_t const split = file.find_last_of("\\/");
    if (split != std::string::npos) {
      dir = file.substr(0, split);
      file = file.substr(split + 1);
    }
  }
}

// Judges the element on which the current reader stands. With OxVersion "2.0.0", version "2.1.0"
// passes silently, "1.4.0" passes with a message, and "3.0.0" is refused with the same message. An
// element without a version attribute is accepted.
bool OxXmlReader::checkVersion() {
  m_versionFlag = true;
  if (m_fileReaders.empty()) return m_versionFlag;
  OxXmlFileReader& reader = *m_fileReaders.back();
  if ((reader.mode() != 1 && reader.mode() != 3) || reader.attributeName(OxXml::OxVersionToken).empty())
    return m_versionFlag;
  std::string const version = reader.attributeValue(OxXml::OxVersionToken);
  if (version == OxVersion || majorPart(version) == majorPart(OxVersion)) return m_versionFlag;
  Ox::Print::instance().write(4,
                              "OxXmlObject::isVersionCompatible warning: Input file version (v%s) is not "
                              "equal with code base version (v%s).\n",
                              version.c_str(), OxVersion.c_str());
  // strtol stops at the first dot, so the major parts are compared as numbers: 10 ranks above 9,
  // which a text comparison would reverse. Text that does not start with a number counts as 0.
  if (std::strtol(version.c_str(), nullptr, 10) > std::strtol(OxVersion.c_str(), nullptr, 10))
    m_versionFlag = false;
  return m_versionFlag;
}

bool OxXmlReader::versionFlag() const { return m_versionFlag; }

// Covers the included documents already closed, through the flag kept by popTop(), as well as
// those still open. The answer reflects what has been read so far, so it is final only once
// reading has ended.
bool OxXmlReader::wellFormed() const {
  if (m_recoveredIncluded) return false;
  for (auto const& fileReader : m_fileReaders)
    if (!fileReader->wellFormed()) return false;
  return true;
}

// Only the pointer is kept, and the destructor does not delete it, so the factory must outlive its
// use through this reader.
void OxXmlReader::setFactoryPointer(OxBaseXmlFactory const* factory) { m_factory = factory; }

OxBaseXmlFactory const* OxXmlReader::factoryPointer() const { return m_factory; }

// Forwarding to the current document. The file readers are all made here,
// of that class itself: their operations are called by name, not looked up
// in the table.

int OxXmlReader::mode() const {
  return m_fileReaders.empty() ? 0 : m_fileReaders.back()->OxXmlFileReader::mode();
}

OxToken const& OxXmlReader::element() const {
  return m_fileReaders.empty() ? NullToken : m_fileReaders.back()->OxXmlFileReader::element();
}

OxToken const& OxXmlReader::attributeName() const {
  return m_fileReaders.empty() ? NullToken : m_fileReaders.back()->OxXmlFileReader::attributeName();
}

OxToken const& OxXmlReader::attributeName(OxToken const& name) const {
  return m_fileReaders.empty() ? NullToken : m_fileReaders.back()->OxXmlFileReader::attributeName(name);
}

std::string const& OxXmlReader::attributeValue() {
  return m_fileReaders.empty() ? NullString : m_fileReaders.back()->OxXmlFileReader::attributeValue();
}

std::string const& OxXmlReader::attributeValue(OxToken const& name) {
  return m_fileReaders.empty() ? NullString : m_fileReaders.back()->OxXmlFileReader::attributeValue(name);
}

unsigned int OxXmlReader::numOfAttributes() const {
  return m_fileReaders.empty() ? 0 : m_fileReaders.back()->OxXmlFileReader::numOfAttributes();
}

unsigned int OxXmlReader::remainingNumOfAttributes() const {
  return m_fileReaders.empty() ? 0 : m_fileReaders.back()->OxXmlFileReader::remainingNumOfAttributes();
}

std::string const& OxXmlReader::content() {
  return m_fileReaders.empty() ? NullString : m_fileReaders.back()->OxXmlFileReader::content();
}

std::string const& OxXmlReader::contentByWord() {
  return m_fileReaders.empty() ? NullString : m_fileReaders.back()->OxXmlFileReader::contentByWord();
}

// Without an open document the result is false and both pointers are left as they were, so they
// may be used only after a true result.
bool OxXmlReader::contentWord(char const*& begin, char const*& end) {
  return !m_fileReaders.empty() && m_fileReaders.back()->OxXmlFileReader::contentWord(begin, end);
}

bool OxXmlReader::remainingContent(char const*& begin, char const*& end) const {
  return !m_fileReaders.empty() && m_fileReaders.back()->OxXmlFileReader::remainingContent(begin, end);
}

void OxXmlReader::takeContentTo(char const* to) {
  if (!m_fileReaders.empty()) m_fileReaders.back()->OxXmlFileReader::takeContentTo(to);
}

int OxXmlReader::contentCount() const {
  return m_fileReaders.empty() ? 0 : m_fileReaders.back()->OxXmlFileReader::contentCount();
}

bool OxXmlReader::isContentAvailable() const {
  return !m_fileReaders.empty() && m_fileReaders.back()->OxXmlFileReader::isContentAvailable();
}

void OxXmlReader::setContentVectorFlag(bool flag) {
  if (!m_fileReaders.empty()) m_fileReaders.back()->OxXmlFileReader::setContentVectorFlag(flag);
}

// While an include is being read, this and the line count refer to the included document, so
// messages point to the place where the text really stands.
std::string const& OxXmlReader::filename() const {
  return m_fileReaders.empty() ? NullString : m_fileReaders.back()->OxXmlFileReader::filename();
}

int OxXmlReader::lineCountOfFile() const {
  return m_fileReaders.empty() ? 0 : m_fileReaders.back()->OxXmlFileReader::lineCountOfFile();
}

// Moves the current tokenizer directly, past the include test in readXml(): include elements
// inside the skipped part are not opened.
bool OxXmlReader::nextMatchingEndTag() {
  return !m_fileReaders.empty() && m_fileReaders.back()->OxXmlFileReader::nextMatchingEndTag();
}

// The text comes from the current document alone; since readXml() is not involved, this class does
// not replace include elements within it.
std::string const& OxXmlReader::getChildrenAsString() {
  return m_fileReaders.empty() ? NullString : m_fileReaders.back()->OxXmlFileReader::getChildrenAsString();
}

// Inside an include this is the stream of the included document, which popTop() closes when that
// document ends, so the pointer should not be kept across readXml().
std::istream* OxXmlReader::stream() const {
  return m_fileReaders.empty() ? nullptr : m_fileReaders.back()->OxXmlFileReader::stream();
}

// Like the other fast calls below, this goes straight to the tokenizer: no include is opened, no
// ended document is popped and no version is checked. It therefore suits only places where the
// next item is known to lie in the current document.
std::string const& OxXmlReader::getComplexStartTagFast() {
  return m_fileReaders.empty() ? NullString : m_fileReaders.back()->OxXmlFileReader::getComplexStartTagFast();
}

std::string const& OxXmlReader::getSimpleStartTagFast() {
  return m_fileReaders.empty() ? NullString : m_fileReaders.back()->OxXmlFileReader::getSimpleStartTagFast();
}

bool OxXmlReader::attributeText(char const*& begin, char const*& end) {
  return !m_fileReaders.empty() && m_fileReaders.back()->OxXmlFileReader::attributeText(begin, end);
}

std::string const& OxXmlReader::getAttributeValueFast() {
  return m_fileReaders.empty() ? NullString : m_fileReaders.back()->OxXmlFileReader::getAttributeValueFast();
}

std::string const& OxXmlReader::getLastAttributeValueFast() {
  return m_fileReaders.empty() ? NullString
                               : m_fileReaders.back()->OxXmlFileReader::getLastAttributeValueFast();
}

std::string const& OxXmlReader::getContentByWordFast() {
  return m_fileReaders.empty() ? NullString : m_fileReaders.back()->OxXmlFileReader::getContentByWordFast();
}

void OxXmlReader::getEndTagFast() {
  if (!m_fileReaders.empty()) m_fileReaders.back()->OxXmlFileReader::getEndTagFast();
}
